// 3-D labels: glyph quads and bounds placed by the anchor, sized by characterSize.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "engine/text/TestFont.h"
#include "engine/text/TextMesh.h"

namespace engine {
namespace {

class TextMeshTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SetDefaultFont(std::make_shared<TestFont>());
    SceneManager::CreateScene("Test");
  }
  void TearDown() override {
    SetDefaultFont(nullptr);
    EngineTest::TearDown();
  }
};

TEST_F(TextMeshTest, GlyphsAndBoundsFollowAnchorAndSize) {
  TextMesh* label = GameObject::Create("Label")->AddComponent<TextMesh>();
  label->SetText("a b中");
  label->SetFontSize(10);
  label->SetCharacterSize(1);  // one layout pixel = 0.1 units
  // Test font: Latin and space advance 5 px, CJK 10 px, line 12 px: the block is 25 x 12 px.
  Bounds b = label->localBounds();
  EXPECT_NEAR(b.size().x, 2.5f, 1e-4);
  EXPECT_NEAR(b.size().y, 1.2f, 1e-4);
  EXPECT_NEAR(b.max().y, 0, 1e-4) << "upper-left anchor: the block hangs below the origin";
  EXPECT_NEAR(b.min().x, 0, 1e-4);

  auto glyphs = label->BuildGlyphs();
  ASSERT_EQ(glyphs.size(), 3u) << "the space has no quad";
  EXPECT_EQ(glyphs[2].codepoint, U'中');
  EXPECT_NEAR(glyphs[2].bottomLeft.x, 1.5f, 1e-4);
  EXPECT_GT(glyphs[1].bottomLeft.x, glyphs[0].bottomLeft.x);

  label->SetAnchor(TextAnchor::MiddleCenter);
  label->SetCharacterSize(2);
  b = label->localBounds();
  EXPECT_NEAR(b.center.x, 0, 1e-4);
  EXPECT_NEAR(b.center.y, 0, 1e-4);
  EXPECT_NEAR(b.size().x, 5.0f, 1e-4);
}

TEST_F(TextMeshTest, EmptyTextHasNoGlyphs) {
  TextMesh* label = GameObject::Create("Label")->AddComponent<TextMesh>();
  EXPECT_TRUE(label->BuildGlyphs().empty());
}

}  // namespace
}  // namespace engine
