// CorvelTrackableHandler: the AR hub of a globe overlay scene.
//
// One per overlay scene, on the object "ObjectTarget" beside the model-target loader
// (DynamicLoadDatasetCorvel) and the 3-D viewer (CorvelARControlHandler). It owns the overlay's
// content (the globe model and what the overlay puts on it) plus optional decorations, and moves
// them between three modes:
//   3-D mode      the AR camera behaviour is off; the content hangs in front of "ARCamera" at
//                 cameraLen() and the viewer turns and zooms it. Entered by SetToLostMode().
//   scan mode     the AR camera behaviour is on, the content is hidden and the next lost report is
//                 swallowed (a fresh tracking session always reports lost first). SetToScanMode().
//   tracked mode  the globe was found: the content sits on the model target, its surface drawn with
//                 "DepthMask" so the camera picture of the real globe shows through; it is shown
//                 0.45 s after the found, once the scan effect has had its moment.
//
//   handler->polySurface = earth->transform()->Find("Earth002/polySurface4")
//                              ->gameObject()->GetComponent<engine::MeshRenderer>();
//   handler->SetModelContent(earth);          // hidden, LoadCompleted
//   handler->SetToLostMode();                 // OnFound(""), SendTrackableState(true), OnLost("")
//
// Callbacks are multicast engine::Event fields: += adds beside the others, = replaces them all.
// Order per transition:
//   content set / target arrives with content   LoadCompleted
//   SetToLostMode with content                  OnFound, SendTrackableState(EasyVR), OnLost
//   handled lost                                SendTrackableState(EasyVR), OnLost
//   SetToScanMode                               OnScanMode
//   found                                       ScanEffect(polySurface), SendTrackableState(true), OnFound
// When the handler is destroyed, SendTrackableState, OnFound, OnLost and ScanEffect drop their
// subscribers; LoadCompleted and OnScanMode keep theirs.
//
// The slide into 3-D mode lasts about 0.15 s; a found, or a newer slide, stops a slide that is
// still running, so content that has just been put on the globe is never dragged back in front of
// the camera. Likewise a newer found (or any lost) cancels the pending 0.45 s show of an earlier
// found.
//
// The steps it shares with its lesson twin (slide, facade, shader swap, target placement) are in
// ar/shared/HubSteps.h, with the shaders "Standard" and "DepthMask" and the two durations.
//
// Registered as "CorvelTrackableHandler"; scene data can set polySurface, _augmentationObject,
// _decorations and bind SetToLostMode, SetToScanMode, HandleFound, HandleLost, LoadMapImage.
// Main loop only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ar/AR.h"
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

class CorvelTrackableHandler : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("CorvelTrackableHandler")
  static void Reflect(engine::TypeBuilder<CorvelTrackableHandler>& t);

  // The globe surface inside the content ("Earth002/polySurface4"); material 0 carries the
  // northern map, material 1 the southern. Set by the overlay before it sets the content.
  engine::Ref<engine::MeshRenderer> polySurface;
  // Set when scan mode is entered; the next lost report only clears it.
  bool firstLost = false;

  // --- callbacks ---------------------------------------------------------------------------------
  engine::Event<> OnScanMode;
  // Whether the content is shown (EasyVR), after every handled found and lost.
  engine::Event<bool> SendTrackableState;
  // Tracker name, always "". OnFound is also raised when 3-D mode is entered.
  engine::Event<std::string> OnFound;
  engine::Event<std::string> OnLost;
  // The globe surface (may be null) for the overlay's scan effect, on every found.
  engine::Event<engine::MeshRenderer*> ScanEffect;
  // Content was set, or the model target arrived after the content.
  engine::Event<> LoadCompleted;

  // --- properties --------------------------------------------------------------------------------
  engine::GameObject* ModelContent() const { return _augmentationObject.get(); }
  // Hides the new content and the decorations (lit shader), stores it, enables the stored target,
  // then raises LoadCompleted.
  void SetModelContent(engine::GameObject* content);

  engine::ar::ModelTargetBehaviour* modelTarget() const { return _modelTarget.get(); }
  // With content set raises LoadCompleted, else disables the target; then stores it.
  void SetModelTarget(engine::ar::ModelTargetBehaviour* target);

  const std::vector<engine::Ref<engine::GameObject>>& decorations() const { return _decorations; }
  // Stores the array, then hides content and decorations (lit shader).
  void SetDecorations(std::vector<engine::Ref<engine::GameObject>> decorations);

  // Distance of the content in front of the camera in 3-D mode: 0.55, or 1.2 in "SolarSystem".
  float cameraLen() const { return _cameraLen; }

  // The content may be shown outside tracking. Setting true hides the mask's scanning panel.
  bool EasyVR() const { return _easyVR; }
  void SetEasyVR(bool value);
  // The physical globe is tracked. Setting true also sets EasyVR and hides the scanning panel.
  bool ShowVR() const { return _showVR; }
  void SetShowVR(bool value);

  // --- modes -------------------------------------------------------------------------------------
  // Enter 3-D mode: AR camera behaviour off; with content, OnFound("") and the lost path.
  void SetToLostMode();
  // Enter scan mode: AR camera behaviour on, content hidden, next lost swallowed, OnScanMode.
  void SetToScanMode();
  // The AR engine found the globe.
  void HandleFound();
  // The AR engine lost the globe (also the second half of SetToLostMode).
  void HandleLost();

  // --- steps -------------------------------------------------------------------------------------
  // Activates content and decorations, switches every renderer and collider in them (inactive
  // descendants included) to visible, and gives the surface's materials the named shader (not in
  // "SunMoonSystem").
  void SetModelFacade(const std::string& shaderName, bool visible, engine::GameObject* content,
                      const std::vector<engine::Ref<engine::GameObject>>& decorations);
  // Reloads the two map textures of the globe surface ("CorvelCommonTexture/9131/map{n,s}.jpg").
  void LoadMapImage();
  // Hides the mode mask's scanning panel "ARModeMask/MaskBox/UI" when it exists.
  static void RemoveMaskIfNeeds();
  // Whether the active scene is named sceneName (ordinal).
  static bool IsMatchScene(const std::string& sceneName);
  // Waits the given seconds of scaled time, then runs action.
  engine::Task DelayExecute(std::function<void()> action, float seconds);
  // The slide into 3-D mode: under "ARCamera", from viewport (1, 1, 2 cameraLen) to
  // (0.5, 0.5, cameraLen), one point a frame.
  engine::Task SetGameObjPosition(engine::Ref<engine::GameObject> content);
  // World points of a viewport slide: n = floor(duration / frame time) steps, n + 1 points from
  // start to target; the target alone when a frame is at least as long as the slide (a frame time
  // of 0 counts as such). Through the main camera; none without one.
  static std::vector<engine::Vector3> LerpPosition(engine::Vector3 start, engine::Vector3 target, float duration);

  // Whether the slide into 3-D mode is still running (for tests and the viewer).
  bool IsSliding() const { return slideTask_.running(); }

  void Awake() override;
  void OnDestroy() override;

 private:
  void StartSlide();

  engine::Ref<engine::GameObject> _augmentationObject;
  engine::Ref<engine::ar::ModelTargetBehaviour> _modelTarget;
  bool _easyVR = false;
  bool _showVR = false;
  std::vector<engine::Ref<engine::GameObject>> _decorations;
  float _cameraLen = 0.55f;

  engine::TaskHandle slideTask_;
  engine::TaskHandle showTask_;
};

}  // namespace globe
