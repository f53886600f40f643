// Scene files name a text's alignment and overflow modes by name.
#include <gtest/gtest.h>

#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/ui/UITestUtil.h"

namespace engine {
namespace {

// Loads a small scene from text and checks that a Text component's enum fields come out of it with
// the right values. The scene passes through SceneFile::LoadText into the scene created just
// before, and the loaded label is then found by its name and read through its getters.
class TextFieldNamesTest : public testing::EngineTest {};

TEST_F(TextFieldNamesTest, AlignmentAndOverflowReadByName) {
  SceneManager::CreateScene("Test");
  auto r = SceneFile::LoadText(R"({"objects": [{"id": 1, "name": "Label", "transform": {"type": "RectTransform"},
      "components": [{"type": "Text", "fields": {"text": "中国", "alignment": "MiddleCenter",
                                                 "horizontalOverflow": "Overflow", "verticalOverflow": 1}}]}]})",
                               "names.scene");
  ASSERT_TRUE(r.Ok());
  EXPECT_TRUE(r.Diagnostics().empty()) << (r.Diagnostics().empty() ? "" : r.Diagnostics()[0]);
  auto* text = GameObject::Find("Label")->GetComponent<ui::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->alignment(), TextAnchor::MiddleCenter);
  EXPECT_EQ(text->horizontalOverflow(), HorizontalWrapMode::Overflow);
  // The scene gives this field as the number 1 while the other two use names, so both spellings
  // have to read as enumerators.
  EXPECT_EQ(text->verticalOverflow(), VerticalWrapMode::Overflow);
}

}  // namespace
}  // namespace engine
