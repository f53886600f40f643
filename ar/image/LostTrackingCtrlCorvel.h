// LostTrackingCtrlCorvel: the lost-tracking view. While the AR engine does not track the globe,
// the globe content stays in front of the camera and touch turns and zooms the view.
//
//   auto* view = content->AddComponent<LostTrackingCtrlCorvel>();
//   view->earthObject = content;            // before the view starts
//   view->trackingStatus = true;            // the owner says whether the target is tracked
//   view->DoTracking();                     // found: the globe only masks ("DepthMask")
//   view->UndoTracking();                   // lost: the globe is lit again ("Standard")
//
// The view moves the camera object "ARCamera" on a sphere of radius followLength around
// TargetPosition and keeps the globe at the centre of the main camera's view at that distance.
// A one-finger drag turns the camera (the globe keeps its world rotation, so it appears to turn
// on screen); two fingers moving against each other change the distance, clamped to
// [lenMin, lenMax]. Touch is ignored while trackingStatus is set, and whenever the first touch is
// over the user interface.
//
// A pinch step divides by the finger distance of the previous step; when there is none (0, as
// before any pinch), the step only starts the pinch, so a distance of 0 never gives infinite or
// NaN camera distances.
//
// Without the object "ARCamera" or without earthObject the view has nothing to move and does
// nothing. Registered as "LostTrackingCtrlCorvel"; scene data may call UpdateCameraView,
// DoTracking, UndoTracking and InitEarth.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tasks/Task.h"

namespace engine {
class MeshRenderer;
}

namespace globe {

class LostTrackingCtrlCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("LostTrackingCtrlCorvel")
  static void Reflect(engine::TypeBuilder<LostTrackingCtrlCorvel>& t);

  engine::Ref<engine::GameObject> FollowCamera;  // the scene object "ARCamera"
  float lastScrollWheel = 0;
  float lastTouchDistance = 0;
  float mX = 0;
  float mY = 0;
  float lenMin = 40;
  float lenMax = 300;
  float followLength = 600;
  float scrollFactor = 150;
  float sensitivity = 10;
  float dragFactor = 4.5f;
  engine::Vector3 cameraLen{0, 0, -600};
  engine::Vector3 TargetPosition;
  engine::Quaternion TargetRoation = engine::Quaternion::identity();
  bool trackingStatus = false;
  bool m_LostChangeShader = true;
  engine::Ref<engine::Transform> EarthTransform;
  engine::Ref<engine::MeshRenderer> EarthRenderer;
  // Called with the camera's new position after every placement.
  engine::Event<engine::Vector3> OnUpdate;
  engine::Ref<engine::GameObject> earthObject;
  std::vector<engine::Color> earthMaterialStartColor;
  std::vector<engine::Color> earthMaterialEndColor;

  void Start() override;
  void Update() override;

  // Touch: one finger turns, two fingers moving apart or together zoom. Nothing while tracked.
  void handleTouches();
  // Mouse: the held primary button turns, the wheel zooms. Nothing while tracked.
  void handleClicks();
  // Turns the camera by mX, mY and re-places it; the globe keeps its world rotation.
  void rotateView();
  // Places the camera at followLength from TargetPosition and the globe at the view's centre.
  void zoomView();
  // The target is found: the globe's materials become "DepthMask" (when m_LostChangeShader).
  void DoTracking();
  // The target is lost: the globe's materials are lit ("Standard") again (when m_LostChangeShader),
  // so the globe handed to this view shows instead of only masking.
  void UndoTracking();
  // Sizes for the scene, the globe lit again and faded in, and the camera eased into place.
  void NoTracking(const std::string& trackerName, float scale);
  // Distances and drag speed for the device and the scene (trackerName is not used).
  void FitEarthSize(const std::string& trackerName, float scale);
  // Task: eases the camera (and the globe's colours) to the target pose over duration seconds.
  engine::Task LerpCamera(float duration);
  // Re-places camera and globe after three end-of-frames, without turning.
  void UpdateCameraView();
  engine::Task UpdateCameraViewIntenal();
  void SetParams(float followLength, float dragFactor, float minLen);
  void SetParamsOnAndroid(float followLength, float dragFactorPhone, float dragFactorPad, float minLen);
  void SetParamsOniOS(float followLength, float dragFactoriPhone, float dragFactoriPad, float minLen);
  // Whether the active scene's name is exactly name.
  bool IsMatchScene(const std::string& name);
  // Takes the globe's transform and surface renderer from earthObject.
  void InitEarth();

 private:
  // The drag factor for this device: pad when the display is larger than 6 inches.
  static float DeviceFactor(float phone, float pad);
  void SetEarthShader(const char* shaderName);
};

}  // namespace globe
