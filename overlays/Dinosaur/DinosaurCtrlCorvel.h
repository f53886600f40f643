// DinosaurCtrlCorvel and DinosaurTouchHandlerCorvel: the dinosaur overlay (scene "Dinosaur",
// category "Dinosaur"), the plainest member of the template overlays
// (overlays/base/TemplateOverlayCorvel.h); its row says what it uses in the template's places:
//   - the item set "DinosaurData/ConfigDinosaurSet.xml", the globe of "DinosaurModels/", hidden
//     whole while a detail is shown;
//   - a marker is a collider on the layer "dinosaurs" (no tag, no "UI" layer test), named with the
//     item's AssetName; its parent is named with the detail-model id, and the model comes from
//     "DinosaurModels/LoadModels/<id>/2/"; the fitted model's animation component is enabled;
//   - narration on open "cn"; the buttons "cn", "en", "ps", all .ogg;
//   - the tracking state switches additionalList, and closing a detail while the globe is not
//     tracked hides the picked marker;
//   - the controller keeps the root's (empty) EnableUIPanel: the touch handler calls the twin
//     enableUIPanel.
//
// Registered as "DinosaurCtrlCorvel" and "DinosaurTouchHandlerCorvel" with the template's fields.
#pragma once

#include "frame/config/OverlaySetsCorvel.h"
#include "overlays/base/TemplateOverlayCorvel.h"

namespace globe {

inline constexpr TemplateOverlayRow kDinosaurRow{
    .category = "Dinosaur",
    .dataGroup = "DinosaurData/",
    .dataFile = "ConfigDinosaurSet.xml",
    .globeGroup = "DinosaurModels/",
    .globePart = "",
    .globeLog = "",
    .setLog = "",
    .followsTracking = true,
    .onOpen = {{{"cn", ".ogg"}, {}, {}}},
    .chinese = {"cn", ".ogg"},
    .english = {"en", ".ogg"},
    .summary = {"ps", ".ogg"},
    .plainChineseTitle = false,
    .overridesEnableUIPanel = false,
    .pickLayer = "dinosaurs",
    .pickTag = "",
    .pickTestsUI = false,
    .pickParent = false,
    .detailId = DetailIdRule::ParentName,
    .idPrefix = "",
    .detailGroup = "DinosaurModels/LoadModels/{0}/2/",
    .fit = {2.0f, -0.16f, 1.32f, 2.0f},
    .addCollider = true,
    .enableAnimation = true,
    .hidesPickedWhenUntracked = true,
};

class DinosaurCtrlCorvel : public TemplateCtrlOf<kDinosaurRow, DinosaurSetCorvel, &DinosaurSetCorvel::Dinosaurs> {
 public:
  ENGINE_TYPE_NAME("DinosaurCtrlCorvel")
};

class DinosaurTouchHandlerCorvel : public TemplateTouchOf<kDinosaurRow> {
 public:
  ENGINE_TYPE_NAME("DinosaurTouchHandlerCorvel")
};

}  // namespace globe
