// The fixture of the two mode-mask tests: the lessons' mask here, the overlays' in tests/ar/modes.
// Both masks come from their content templates and share the side-bar rule, checked once here.
#pragma once

#include <string>

#include "engine/platform/Screen.h"
#include "tests/ar/lesson/ArSceneTestSupport.h"

namespace artwin {

class ModeMaskTest : public ArSceneTest {
 protected:
  // A copy of the mask template at the scene root, named "ARModeMask" as the scenes name it.
  GameObject* PlaceMaskFrom(const std::string& templatePath) {
    GameObject* mask = PlaceTemplateFile(templatePath, "ARModeMask");
    EXPECT_NE(mask, nullptr) << templatePath;
    return mask;
  }
  static GameObject* Child(GameObject* mask, const std::string& path) {
    return mask->transform()->Find(path)->gameObject();
  }

  // Once the mask's first frame has run, each side bar is half as wide as the screen exceeds 2048
  // and 1536 high, whatever size the bars had before; the count-down stays visible.
  template <typename Mask>
  void ExpectSideBarsFillWhatTheScreenAddsBeyond2048(const std::string& templatePath) {
    struct Case {
      int width;
      float bar;
    } cases[] = {{2048, 0}, {2348, 150}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.width);
      Screen::SetResolution(c.width, 1536);
      GameObject* mask = PlaceMaskFrom(templatePath);
      ASSERT_NE(mask, nullptr);
      auto* self = mask->GetComponent<Mask>();
      self->left->SetSizeDelta(Vector2(7, 7));
      StepFrames(1);
      EXPECT_EQ(self->left->sizeDelta(), Vector2(c.bar, 1536));
      EXPECT_EQ(self->right->sizeDelta(), Vector2(c.bar, 1536));
      EXPECT_TRUE(self->timer->gameObject()->activeSelf());
      Object::Destroy(mask);
      StepFrames(1);
    }
    EXPECT_EQ(CountLogOfType(LogType::Error), 0) << LogText();
  }
};

}  // namespace artwin
