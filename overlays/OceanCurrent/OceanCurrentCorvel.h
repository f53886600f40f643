// The ocean-current overlay (scene "OceanCurrent"): the globe with current arrows that run along
// their paths and the 3-D labels of the ocean areas, a column of five area buttons and the
// subtitle panel with the overlay's introduction and its narration.
//
//   OceanCurrentUICorvel              the controller on the canvas: the globe hand-over, the item
//                                     set, the subtitle panel, the buttons and back
//   OceanCurrentPartControllerCorvel  loads "Effects" (the current paths, made by the content
//                                     builder from traced maps) and switches paths and labels
//   OceanCurrentPartCorvel            on each area button: its paths (by name under "Effects") and
//                                     its label (by name under the globe's "TextMesh")
//
// "Effects" is placed under the globe, so the currents stay on it when the globe is turned,
// tracked or moved; its paths run in its own space. Until the globe is there it waits at the top
// level. Loads land in any order: OpenAll tolerates what has not arrived. An area button naming a
// path or label that does not exist skips that name with one log line.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "frame/config/OverlaySetsCorvel.h"
#include "frame/flow/FlowArrows.h"
#include "overlays/base/UICtrlCorvel.h"

namespace globe {

class ButtonControllerCorvel;
class CorvelTrackableHandler;
class ZiMuManagerCorvel;

class OceanCurrentPartControllerCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("OceanCurrentPartControllerCorvel")
  static void Reflect(engine::TypeBuilder<OceanCurrentPartControllerCorvel>& t);

  std::vector<engine::Ref<GloblePathControllerCorvel>> allParts;
  std::vector<engine::Ref<engine::GameObject>> area3dText;

  void Awake() override;
  void OpenAll();
  void CloseAll();
  void OpenPart(const std::vector<engine::Ref<GloblePathControllerCorvel>>& parts, const std::function<void()>& afterFunc);

  engine::GameObject* effects() const { return effects_.get(); }

 private:
  void EffectsLoaded(engine::GameObject* effects);
  void GlobeLoaded();
  // Puts "Effects" under the globe once both are there, keeping its own local pose.
  void FollowGlobe();
  engine::Ref<engine::GameObject> effects_;
};

class OceanCurrentPartCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("OceanCurrentPartCorvel")
  static void Reflect(engine::TypeBuilder<OceanCurrentPartCorvel>& t);

  engine::Ref<OceanCurrentPartControllerCorvel> partCtrl;
  std::vector<std::string> partNames;
  std::vector<engine::Ref<GloblePathControllerCorvel>> part;
  std::string areaTextName;
  engine::Ref<engine::GameObject> areaText;

  void Awake() override;
  void OpenPart();
  // Fills part from partNames under effects; a name that names no path is skipped.
  void FindParts(engine::GameObject* effects);
};

class OceanCurrentUICorvel : public UICtrlCorvel {
 public:
  ENGINE_TYPE_NAME("OceanCurrentUICorvel")
  static void Reflect(engine::TypeBuilder<OceanCurrentUICorvel>& t);

  engine::Ref<ButtonControllerCorvel> btnCtrl;
  engine::Ref<engine::GameObject> rightBtns;
  engine::Ref<engine::GameObject> ziMu;
  std::optional<OceanCurrentSetCorvel> dataset;

  void Awake() override;

 private:
  ZiMuManagerCorvel* Panel();
  void ShowUI();
  void RegisterButtons();
};

}  // namespace globe
