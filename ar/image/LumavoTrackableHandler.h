// LumavoTrackableHandler: puts a lesson's globe model on the physical globe through an image
// target, and hands it to the lost-tracking view (LostTrackingCtrlCorvel) when the globe is lost.
//
// The scene binds its image target's found and lost events (the DefaultObserverEventHandler's
// OnTargetFound / OnTargetLost) to OnTrackingFound and OnTrackingLost:
//
//   { "type": "DefaultObserverEventHandler", "fields": {
//       "OnTargetFound": [ {"target": {"ref": 7}, "component": "LumavoTrackableHandler", "method": "OnTrackingFound"} ],
//       "OnTargetLost":  [ {"target": {"ref": 7}, "component": "LumavoTrackableHandler", "method": "OnTrackingLost"} ] } }
//
// First frame: the model (ModeContent) is hidden; Root is the handler object's child "Earth", where
// the model sits while tracked. The first handler creates the shared lost-tracking view on its
// model; the view lives with the model, and a later handler creates a new one once it is gone
// (the static is a weak handle, so a view destroyed with its scene no longer counts as existing).
// When poluSurface is set and scanEffect is not, the scan effect "prefabs/scaneffect" is placed
// under the surface (or the one already under it is taken).
//
// Found: the model moves under Root. Unless the view reports tracking already, the model is hidden,
// the scan effect plays on the surface and the model (with the pop-up of its show animations)
// appears halfway through it; otherwise the model shows at once. The view is then told it tracks.
// Lost: without a tracking view the model is hidden (and a scan effect still running is stopped,
// so that its middle does not show the model again); otherwise it goes, where it is in the world,
// under the main camera, the view takes over touch and the globe is lit again (it only masked the
// real globe while tracked, and would not show in front of the camera).
//
// SetToLostMode shows the model through the lost-tracking view at once: found, then lost 0.02 s
// later. It works once per scene start: after any found it does nothing.
// Registered as "LumavoTrackableHandler"; scene data may call OnTrackingFound, OnTrackingLost,
// SetToLostMode and SetComponentsEnabled.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class MeshRenderer;
}

namespace globe {

class LostTrackingCtrlCorvel;
class LoadTexCorvel;
class ARShowAnimationCorvel;

class LumavoTrackableHandler : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("LumavoTrackableHandler")
  static void Reflect(engine::TypeBuilder<LumavoTrackableHandler>& t);

  // Seconds between SetToLostMode's found and its lost.
  static constexpr float kLostModeDelay = 0.02f;
  // The built-in scan effect placed under the globe surface, and its scale there.
  static constexpr const char* kScanEffectPath = "prefabs/scaneffect";
  static constexpr float kScanEffectScale = 0.2f;

  engine::Ref<engine::GameObject> ModeContent;
  std::vector<engine::Ref<engine::GameObject>> decorations;
  bool enableLostTracking = true;
  bool lostChangeShader = true;
  engine::Ref<engine::Transform> EarthObject;
  engine::Ref<engine::Transform> Root;
  engine::Ref<engine::MeshRenderer> poluSurface;
  engine::Ref<LoadTexCorvel> scanEffect;
  std::vector<engine::Ref<ARShowAnimationCorvel>> aRShowAnimations;

  // The lost-tracking view shared by every handler; empty once it has been destroyed.
  static engine::Ref<LostTrackingCtrlCorvel>& LostTrackingCtrl();
  // Set by the first found; cleared when a handler starts.
  static bool& found_already();

  void Start() override;

  // Enables or disables every renderer and collider of the model and the decorations.
  void SetComponentsEnabled(bool enabled);
  void SetToLostMode();
  void OnTrackingFound();
  void OnTrackingLost();

 private:
  // The view, when it exists.
  static LostTrackingCtrlCorvel* View();
  void SetEnabledBelow(engine::GameObject* go, bool enabled);
  // Halfway through the scan effect: the model and its pop-ups appear.
  void ShowAfterScan();
};

}  // namespace globe
