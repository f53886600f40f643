// The ocean-current lesson's own classes: the current groups that each caption button switches on
// the globe. The lesson is the AR caption lesson (lessons/subtitle, row kOceanCurrentNew, on the AR
// frame's row of the same name); beside the globe it loads the effects model "Effects", whose path
// groups of flow arrows (frame/flow: GloblePathControllerCorvel, the arrows hand over to waiting
// ones and run themselves from the first time a group is switched on) are the currents.
//
//   OceanCurrentPartControllerCorvel  on the object that holds the caption buttons: loads
//                                     "Effects", switches groups and the globe's area labels
//   CTButton                          a caption button with its groups (paths under "Effects")
//                                     and its area label (a child of the globe's "TextMesh")
//   CTController                      the caption controller, whose ordered start loads captions,
//                                     globe and effects side by side and enters 3-D mode once all
//                                     three have ended, in that order
//
// A button without groups shows every group and every area label; a button with groups shows only
// those and its own label. Until the effects have arrived a press switches texts and labels only.
// "Effects" is placed under the globe as soon as both are there, keeping its own local pose, so the
// currents stay on the globe in 3-D mode, on a tracked globe and while it turns; until then it
// waits at the top level. A group path or label name that names nothing is skipped.
//
// Registered as "OceanCurrentNew.OceanCurrentPartControllerCorvel" (methods OpenAll, CloseAll),
// "OceanCurrentNew.CTButton" (partCtrl, partNames, areaTextName; methods OnClick, Disable, OpenPart)
// and "OceanCurrentNew.CTController". Main loop only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tasks/Task.h"
#include "frame/flow/FlowArrows.h"
#include "lessons/subtitle/SubtitleFrame.h"

namespace globe::oceancurrentnew {

class OceanCurrentPartControllerCorvel : public engine::MonoBehaviour {
 public:
  std::vector<engine::Ref<GloblePathControllerCorvel>> allParts;
  std::vector<engine::Ref<engine::GameObject>> area3dText;

  void Awake() override;
  // Task: loads the effects model; when it arrives it becomes "Effects" with every group off.
  engine::Task LoadModel();
  void OpenAll();
  void CloseAll();
  void OpenPart(const std::vector<engine::Ref<GloblePathControllerCorvel>>& parts,
                const std::function<void()>& afterFunc = nullptr);

  engine::GameObject* effects() const { return effects_.get(); }

  static void Reflect(engine::TypeBuilder<OceanCurrentPartControllerCorvel>& t);

 private:
  void EffectsLoaded(engine::GameObject* effects);
  // Puts "Effects" under the globe once both are there.
  void FollowGlobe();
  engine::Ref<engine::GameObject> effects_;
};

class CTButton : public subtitle::CTButtonOf<subtitle::rows::kOceanCurrentNew> {
 public:
  // --- scene data ---
  engine::Ref<OceanCurrentPartControllerCorvel> partCtrl;
  std::vector<std::string> partNames;
  std::string areaTextName;
  // --- run time ---
  std::vector<engine::Ref<GloblePathControllerCorvel>> part;
  engine::Ref<engine::GameObject> areaText;

  void Awake() override;
  // Shows the button's groups and area label, or everything for a button without groups.
  void OpenPart();
  // Fills part from partNames under effects.
  void FindParts(engine::GameObject* effects);

  static void Reflect(engine::TypeBuilder<CTButton>& t);

 protected:
  void ShowOwnEffects() override { OpenPart(); }
};

class CTController : public subtitle::CTControllerOf<subtitle::rows::kOceanCurrentNew> {
 protected:
  engine::TaskHandle StartEffectsLoad() override;
};

}  // namespace globe::oceancurrentnew
