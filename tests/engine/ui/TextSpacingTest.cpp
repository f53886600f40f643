// Letter and line spacing as a mesh modifier: the columns and lines it finds in a vertex stream,
// and a UI text's characters moved by it (and not when it is off or zero).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/TestFont.h"
#include "engine/ui/TextSpacing.h"
#include "tests/engine/ui/UITestUtil.h"

namespace engine {
namespace {

using namespace engine::uitest;

class TextSpacingTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SetDefaultFont(std::make_shared<TestFont>());
    Screen::SetResolution(1000, 800);
    canvas = MakeCanvas();
  }
  void TearDown() override {
    SetDefaultFont(nullptr);
    EngineTest::TearDown();
  }
  // A stream of 10-unit cells starting at these x, all on y 0..10.
  static std::vector<UIVertex> Cells(const std::vector<float>& xs) {
    std::vector<UIVertex> out;
    for (float x : xs)
      for (Vector2 p : {Vector2(x, 10), Vector2(x + 10, 10), Vector2(x + 10, 0), Vector2(x + 10, 0), Vector2(x, 0),
                        Vector2(x, 10)}) {
        UIVertex v;
        v.position = Vector3(p.x, p.y, 0);
        out.push_back(v);
      }
    return out;
  }
  Canvas* canvas = nullptr;
};

TEST_F(TextSpacingTest, ColumnsAndLinesComeFromTheCharactersPositions) {
  auto* spacing = GameObject::Create("Spacing")->AddComponent<ui::TextSpacing>();
  struct Case {
    const char* what;
    float sx, sy;
    std::vector<float> xs;
    std::vector<Vector2> shifts;  // of each character
  };
  const std::vector<Case> cases = {
      {"zero spacings leave the stream", 0, 0, {0, 20, 40}, {{0, 0}, {0, 0}, {0, 0}}},
      {"one line of characters far apart: columns 1, 2, 3", 5, 3, {0, 20, 40}, {{0, 0}, {5, 0}, {10, 0}}},
      {"a character back at the start begins line 2", 5, 3, {0, 20, 40, 0, 20}, {{0, 0}, {5, 0}, {10, 0}, {0, -3}, {5, -3}}},
      {"10 units right of the line's start is still a new line", 5, 3, {0, 10, 21}, {{0, 0}, {0, -3}, {5, -3}}},
      {"a character 10.5 units right stays on the line", 4, 0, {0, 10.5f}, {{0, 0}, {4, 0}}},
  };
  for (const Case& c : cases) {
    spacing->spacing_x = c.sx;
    spacing->spacing_y = c.sy;
    std::vector<UIVertex> stream = Cells(c.xs);
    const std::vector<UIVertex> before = stream;
    spacing->ModifyMesh(stream);
    ASSERT_EQ(stream.size(), before.size()) << c.what;
    for (size_t i = 0; i < stream.size(); ++i) {
      const Vector3 d = stream[i].position - before[i].position;
      EXPECT_FLOAT_EQ(d.x, c.shifts[i / 6].x) << c.what << ", vertex " << i;
      EXPECT_FLOAT_EQ(d.y, c.shifts[i / 6].y) << c.what << ", vertex " << i;
    }
  }
  std::vector<UIVertex> empty;
  spacing->ModifyMesh(empty);
  EXPECT_TRUE(empty.empty());
}

TEST_F(TextSpacingTest, ATextsCharactersMoveByTheSpacingWhileItIsOn) {
  RectTransform* rt = MakeBox(canvas->transform(), "Text", Rect(0, 0, 300, 200));
  auto* text = rt->gameObject()->AddComponent<ui::Text>();
  text->SetFontSize(20);  // TestFont: 20 px per CJK character, 24 per line
  text->SetText("中国\n地形");
  const std::vector<UIVertex> plain = text->CharacterVertices();
  ASSERT_EQ(plain.size(), 5u * 6u) << "the line break has its cell too";
  EXPECT_FLOAT_EQ(plain[6].position.x - plain[0].position.x, 20);
  EXPECT_TRUE(text->CharacterOffsets().empty()) << "no modifier";

  auto* spacing = rt->gameObject()->AddComponent<ui::TextSpacing>();
  EXPECT_TRUE(text->CharacterOffsets().empty()) << "zero spacings";
  spacing->spacing_x = 6;
  spacing->spacing_y = 4;
  const std::vector<Vector2> offsets = text->CharacterOffsets();
  ASSERT_EQ(offsets.size(), 5u);
  // 中 column 1; 国 column 2; the line break at 40 stays on line 1 (column 3); 地 starts line 2.
  const std::vector<Vector2> want = {{0, 0}, {6, 0}, {12, 0}, {0, -4}, {6, -4}};
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_FLOAT_EQ(offsets[i].x, want[i].x) << i;
    EXPECT_FLOAT_EQ(offsets[i].y, want[i].y) << i;
  }
  spacing->SetEnabled(false);
  EXPECT_TRUE(text->CharacterOffsets().empty()) << "switched off";
}

}  // namespace
}  // namespace engine
