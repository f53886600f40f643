// SolarTouchHandlerCorvel: the solar-system overlay's touch handler on "FollowerCamera" (the
// overlay is told in SolarSystemControllerCorvel.h).
//
// Creation loads the sun model "SolarSystemModels/TargetModels/sun.prefab" into the scene object
// "GameObject" and makes that container follow the trackable handler's content each time the
// content is set; the sun becomes the handler's decoration and its direct children, the orbit
// pivots, are rotateObjects. A tap on a body with a pick marker stops every orbit, turns its
// billboard off and hides its first child (its label); ShowTarget opens the controller's view and
// moves the body onto the stage tragetObject, spinning, at its stage scale. HideTarget brings it
// back to its orbit at the pose it had and starts the orbits again.
//
// The stage view: pitch 13.4 degrees, yaw -1, height -2.5, distance 50 at first, zoomed between
// 40 and 50; a new pick resets the angles but keeps the distance.
//
// Registered as "SolarTouchHandlerCorvel" (the base's fields and solarCtrl). Main loop only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Ref.h"
#include "overlays/base/TouchHandlerCorvel.h"

namespace engine {
class Prefab;
}

namespace globe {

class CorvelTrackableHandler;
class SolarSystemControllerCorvel;

class SolarTouchHandlerCorvel : public TouchHandlerCorvel {
 public:
  ENGINE_TYPE_NAME("SolarTouchHandlerCorvel")
  static void Reflect(engine::TypeBuilder<SolarTouchHandlerCorvel>& t);

  // The view around the stage.
  static constexpr float ViewPitch = 13.4f;
  static constexpr float ViewHeight = -2.5f;
  static constexpr float ViewLength = 50;
  static constexpr float ViewLengthInLocalConfig = 40;
  static constexpr float ViewLengthMin = 40;
  static constexpr float ViewLengthMax = 50;
  // On the stage: the body of ID 1 at a fixed scale, the others sized to this diagonal.
  static constexpr int FixedScaleId = 1;
  static constexpr float FixedScale = 90;
  static constexpr float StageDiagonal = 10;
  // The body that spins the other way.
  static constexpr int LeftSpinId = 3;

  // --- fields (declaration order) ---
  engine::Ref<CorvelTrackableHandler> defaultTrackable;
  engine::Vector3 tempPosition;
  engine::Quaternion tempRotation;
  engine::Vector3 tempScale;
  engine::Ref<SolarSystemControllerCorvel> solarCtrl;
  bool isTracking = false;
  std::vector<engine::Ref<engine::GameObject>> rotateObjects;  // the sun's direct children
  engine::Ref<engine::Camera> followerCamera;

  void Awake() override;
  void Start() override;
  void ShowTarget(Action done) override;
  void HideTarget(Action done) override;
  void resetView() override;
  bool SelectGameObject(engine::Vector2 position, const std::string& tagName, Action func) override;

  // Follower camera on exactly when enable is false; the selected body's billboard and first
  // child on exactly when it is true.
  void SetSelectedObj(bool enable);
  // Enables or disables the orbit of every element that has one.
  static void SetRotateObjects(const std::vector<engine::Ref<engine::GameObject>>& objects, bool enable);
  void OnTrakcerFound(const std::string& trackerName);
  bool GetisTrackingState() const { return isTracking; }
  void ConfigView();

  // The picked body's number (-1 before the first pick).
  int pickedId() const { return id; }

  // The uniform stage scale of a body of the marker's ID whose bounds' diagonal is diagonal;
  // nothing when it keeps its scale (bounds without a usable size).
  static std::optional<float> StageScale(int markerId, float diagonal);

  // The sun's arrival: put into "GameObject", made the handler's decoration, its children the
  // orbits; 3-D mode starts when the globe is already in.
  void OnSun(engine::Prefab* prefab);

 private:
  // The container "GameObject" follows the handler's content.
  void FollowContent();
};

}  // namespace globe
