// AerospaceCtrlCorvel and AerospaceTouchCorvel: the aerospace overlay (scene "Aerospace", category
// "Aerospace"): spacecraft on and around the globe; a tap on one opens the detail panel with its
// texts, a turning detail model and the narration in Chinese and then English. A member of the
// template overlays (overlays/base/TemplateOverlayCorvel.h); its row says what differs:
//   - the item set "AerospaceData/ConfigAerospaceSet.xml", the globe of "AerospaceModels/", whose
//     child "Objects" (the spacecraft) is what the detail view hides: the globe itself stays;
//   - the load time "加载模型耗时" is logged after the hand-over and "获取到配置的资源了" when the
//     set arrives; the tracking state changes nothing here (the controller does not take it);
//   - a marker is a collider tagged "aerospace" (not behind the "UI" layer) whose parent is the
//     item (named by its AssetName) and whose parent's first child is named by the detail-model
//     id; the model comes from "AerospaceModels/LoadModels/<id>/1/";
//   - narration on open "cn" .ogg then "en" .wav; the buttons "cn" .ogg, "en" .wav, "ps" .ogg;
//   - "UIClose" also stops the scene's audio source; the picked marker is never hidden.
// The spacecraft turn and orbit with rocketAnimationCorvel, RotateObjectCorvel and
// SoloRotationCorvel.
//
// Registered as "AerospaceCtrlCorvel" and "AerospaceTouchCorvel" with the template's fields.
#pragma once

#include "frame/config/OverlaySetsCorvel.h"
#include "overlays/base/TemplateOverlayCorvel.h"

namespace globe {

inline constexpr TemplateOverlayRow kAerospaceRow{
    .category = "Aerospace",
    .dataGroup = "AerospaceData/",
    .dataFile = "ConfigAerospaceSet.xml",
    .globeGroup = "AerospaceModels/",
    .globePart = "Objects",
    .globeLog = "加载模型耗时",
    .setLog = "获取到配置的资源了",
    .followsTracking = false,
    .onOpen = {{{"cn", ".ogg"}, {"en", ".wav"}, {}}},
    .chinese = {"cn", ".ogg"},
    .english = {"en", ".wav"},
    .summary = {"ps", ".ogg"},
    .plainChineseTitle = false,
    .overridesEnableUIPanel = true,
    .pickLayer = "",
    .pickTag = "aerospace",
    .pickTestsUI = true,
    .pickParent = true,
    .detailId = DetailIdRule::FirstChildName,
    .idPrefix = "",
    .detailGroup = "AerospaceModels/LoadModels/{0}/1/",
    .fit = {2.0f, -0.16f, 1.32f, 2.0f},
    .addCollider = true,
    .enableAnimation = false,
    .hidesPickedWhenUntracked = false,
};

class AerospaceCtrlCorvel : public TemplateCtrlOf<kAerospaceRow, AerospaceSetCorvel, &AerospaceSetCorvel::Aerospaces> {
 public:
  ENGINE_TYPE_NAME("AerospaceCtrlCorvel")
};

class AerospaceTouchCorvel : public TemplateTouchOf<kAerospaceRow> {
 public:
  ENGINE_TYPE_NAME("AerospaceTouchCorvel")
};

}  // namespace globe
