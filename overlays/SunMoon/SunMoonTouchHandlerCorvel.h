// SunMoonTouchHandlerCorvel: the sun-moon overlay's touch handler, on the follower camera.
//
// A short tap (not over the UI) casts a ray from the main camera; a hit on an object tagged
// "SunMoon" that carries a pick marker (FrameSelectCorvel) picks it, while no detail is shown.
// ShowTarget moves the picked object itself onto the orbit target: its pose remembered, parented
// to tragetObject at the origin, turned to look along world -x, the target scaled by 300 and the
// sun (the object named "sun") shrunk by 6 on top, so the sun shows 50 times and the moon 300
// times its size; then the item of the marker's ID fills the panel and its narration plays. No
// detail opens while a tip (an eclipse) is open. HideTarget (the controller's close runs it)
// puts the object back where it was, at its own scale; while the globe is not tracked, it is made
// invisible and untouchable again, like the rest of the untracked globe (the switcher is the
// scene's, or else the controller's, since the globe model brings it at run time).
//
// View values on its first frame: preMY 13.4, lookLength and lookLengthInLocalConfig 13,
// lenMin 8, lenMax 25, lookHeight -1.
//
// Registered as "SunMoonTouchHandlerCorvel" with the scene fields of TouchHandlerCorvel, UI,
// switcher and Mask.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "overlays/base/TouchHandlerCorvel.h"

namespace globe {

class SunMoonSystemUICorvel;
class SunMoonSystemSwitcherCorvel;

class SunMoonTouchHandlerCorvel : public TouchHandlerCorvel {
 public:
  ENGINE_TYPE_NAME("SunMoonTouchHandlerCorvel")
  static void Reflect(engine::TypeBuilder<SunMoonTouchHandlerCorvel>& t);

  static constexpr float kStageScale = 300.0f;
  static constexpr float kSunShrink = 6.0f;
  static constexpr const char* kPickTag = "SunMoon";

  // --- fields (declaration order) ---
  engine::Ref<SunMoonSystemUICorvel> UI;
  engine::Ref<SunMoonSystemSwitcherCorvel> switcher;
  engine::Ref<engine::GameObject> Mask;
  engine::Vector3 tempPosition;
  engine::Quaternion tempRotation;
  engine::Vector3 tempScale;

  void Start() override;

  void ShowTarget(Action func) override;
  void HideTarget(Action func) override;
  void resetView() override;
  bool SelectGameObject(engine::Vector2 position, const std::string& tagName, Action func) override;
  void ShowWikiById();
  void ConfigView();
  // A UI raycast of the event system at that point hits at least one element.
  static bool IsPointerOverUIObject(engine::Vector2 screenPosition);

  int pickedId() const { return id; }

 private:
  engine::Task DisableMaskOnLoad();
};

}  // namespace globe
