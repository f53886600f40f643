// LumavoModelTrackableHandler: the AR hub of an AR lesson scene, one per scene, on "ObjectTarget".
//
// The lesson twin of the overlay hub (ar/tracking/CorvelTrackableHandler.h). It owns the lesson's
// content (its globe model) and optional decorations and moves them between three modes:
//   3-D mode   the AR camera behaviour off, the content in front of "ARCamera" for the viewer
//              (LumavoARControlHandler) to turn and zoom: SetToLostMode, or a lost after a found
//   scan mode  the AR camera behaviour on, the content hidden until the globe is found:
//              SetToScanMode (the lessons' mask scan button)
//   tracked    the content on the globe's model target, its surface drawn with "DepthMask" so the
//              camera picture of the real globe shows through: HandleFound
//
//   hub->polySurface = globeModel->transform()->Find("Earth002/polySurface4")->GetComponent<MeshRenderer>();
//   hub->SetModelContent(globeModel);     // hidden, LoadCompleted
//   hub->SetToLostMode();                 // OnFound(""), then the slide in and OnLost("")
//
// Callbacks (multicast; `+=` adds, `=` replaces every earlier subscriber):
//   SetToLostMode with content   OnFound(""), OnLost("")
//   handled lost                 OnLost("")
//   SetToScanMode                OnScanMode
//   found                        ScanEffect(polySurface), OnFound(""); the content shows 0.45 s
//                                later if still tracked
//   content set, or the target   LoadCompleted
//   arriving after the content
// Unlike the overlay hub it has no SendTrackableState and no cameraLen (the 3-D distance is
// always 0.55), never touches a mask, and swaps the surface shader in every scene.
//
// The slide into 3-D mode puts the content under "ARCamera" and moves it from the viewport point
// (1, 1, 1.1) to (0.5, 0.5, 0.55) in about 0.15 s. A found, and every new slide, stops a slide
// that is still running, so two tasks never fight over the content; a found, and every handled
// lost, drops the delayed show of an earlier found. When the hub is destroyed OnFound, OnLost and
// ScanEffect lose their subscribers; LoadCompleted and OnScanMode keep theirs. The steps it shares
// with the overlay hub are in ar/shared/HubSteps.h.
//
// Registered as "LumavoModelTrackableHandler" with the fields polySurface, _augmentationObject,
// _modelTarget and _decorations; callable by name: SetToLostMode, SetToScanMode, HandleFound,
// HandleLost. Main loop only.
#pragma once

#include <string>
#include <vector>

#include "engine/ar/AR.h"
#include "engine/core/Event.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

class LumavoModelTrackableHandler : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("LumavoModelTrackableHandler")

  // The lessons' 3-D distance, the same in every scene: where the slide puts the content and the
  // distance the viewer goes back to on a lost.
  static constexpr float kCameraLen = 0.55f;

  // The globe surface of the content: target of the shader swaps and of the scan effect.
  // Material 0 carries the northern map, material 1 the southern one.
  engine::Ref<engine::MeshRenderer> polySurface;

  engine::Event<> OnScanMode;
  // The argument is always "".
  engine::Event<std::string> OnFound;
  engine::Event<std::string> OnLost;
  engine::Event<engine::MeshRenderer*> ScanEffect;
  engine::Event<> LoadCompleted;

  // Set when scan mode is entered; the next lost only clears it.
  bool firstLost = false;

  // --- properties ---
  engine::GameObject* ModelContent() const { return _augmentationObject.get(); }
  // Hides the new content and the decorations (lit shader), stores it, enables a stored model
  // target, then raises LoadCompleted.
  void SetModelContent(engine::GameObject* content);
  engine::ar::ModelTargetBehaviour* modelTarget() const { return _modelTarget.get(); }
  // With content set, raises LoadCompleted; without, disables the new target; then stores it.
  void SetModelTarget(engine::ar::ModelTargetBehaviour* target);
  const std::vector<engine::Ref<engine::GameObject>>& decorations() const { return _decorations; }
  // Stores the objects, then hides content and decorations (lit shader).
  void SetDecorations(std::vector<engine::Ref<engine::GameObject>> objects);

  // --- modes ---
  // Enters 3-D mode: the AR camera behaviour off (and firstLost cleared) when it exists; with
  // content, OnFound("") and the lost path.
  void SetToLostMode();
  // Enters scan mode: the AR camera behaviour on (and firstLost set) when it exists; content and
  // decorations hidden with the lit shader; OnScanMode.
  void SetToScanMode();
  // The AR engine found the globe.
  void HandleFound();
  // The AR engine lost the globe. Ignored while the stored target is disabled; the first lost
  // after scan mode only clears firstLost.
  void HandleLost();

  // Shows or hides content and decorations and gives the globe surface the named shader.
  void SetModelFacade(const std::string& shaderName, bool visible, engine::GameObject* content,
                      const std::vector<engine::Ref<engine::GameObject>>& decorations);

  // Internal flags, for tests and the lessons' diagnostics.
  bool EasyVR() const { return _easyVR; }
  bool ShowVR() const { return _showVR; }

  void OnDestroy() override;
  static void Reflect(engine::TypeBuilder<LumavoModelTrackableHandler>& t);

 private:
  void SetEasyVR(bool value) { _easyVR = value; }
  void SetShowVR(bool value) {
    if (value) _easyVR = true;
    _showVR = value;
  }
  // The slide into 3-D mode.
  engine::Task SetGameObjPosition(engine::Ref<engine::GameObject> content);
  // Shows the tracked content after the found's pause, if still tracked.
  engine::Task DelayedShow(float seconds);

  engine::Ref<engine::GameObject> _augmentationObject;
  engine::Ref<engine::ar::ModelTargetBehaviour> _modelTarget;
  bool _easyVR = false;
  bool _showVR = false;
  std::vector<engine::Ref<engine::GameObject>> _decorations;

  engine::TaskHandle slide_;
  engine::TaskHandle delayedShow_;
};

}  // namespace globe
