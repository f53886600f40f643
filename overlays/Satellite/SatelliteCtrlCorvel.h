// SatelliteCtrlCorvel and SatelliteTouchCorvel: the satellites overlay (scene "Satellite",
// category "Satellite"): satellites around the globe; a tap on one opens its text panel, its 3-D
// detail model and the Chinese narration. A member of the template overlays
// (overlays/base/TemplateOverlayCorvel.h); its row says what differs:
//   - the item set "SatelliteData/ConfigSatelliteSet.xml", the globe of "SatelliteModels/";
//   - a marker is a collider tagged "satellite" (no "UI" layer test) whose parent is the item,
//     named by its AssetName; the detail-model id is "1_" + that name, so the model named after
//     the item comes from the one group "SatelliteModels/LoadModels/Prefabs/";
//   - the fitted model gets no collider and no animation;
//   - the panel's Chinese title shows the plain Chinese name, not the pinyin rendering;
//   - narration on open "cn"; the buttons "cn", "en", "ps", all .ogg;
//   - the tracking state switches additionalList, and closing a detail while the globe is not
//     tracked hides the picked satellite.
// The photo mode is not placed here: the satellites scene is not one of the photo scenes.
//
// Registered as "SatelliteCtrlCorvel" and "SatelliteTouchCorvel" with the template's fields.
#pragma once

#include "frame/config/OverlaySetsCorvel.h"
#include "overlays/base/TemplateOverlayCorvel.h"

namespace globe {

inline constexpr TemplateOverlayRow kSatelliteRow{
    .category = "Satellite",
    .dataGroup = "SatelliteData/",
    .dataFile = "ConfigSatelliteSet.xml",
    .globeGroup = "SatelliteModels/",
    .globePart = "",
    .globeLog = "",
    .setLog = "",
    .followsTracking = true,
    .onOpen = {{{"cn", ".ogg"}, {}, {}}},
    .chinese = {"cn", ".ogg"},
    .english = {"en", ".ogg"},
    .summary = {"ps", ".ogg"},
    .plainChineseTitle = true,
    .overridesEnableUIPanel = true,
    .pickLayer = "",
    .pickTag = "satellite",
    .pickTestsUI = false,
    .pickParent = true,
    .detailId = DetailIdRule::PrefixedName,
    .idPrefix = "1_",
    .detailGroup = "SatelliteModels/LoadModels/Prefabs/",
    .fit = {2.0f, -0.16f, 1.32f, 2.0f},
    .addCollider = false,
    .enableAnimation = false,
    .hidesPickedWhenUntracked = true,
};

class SatelliteCtrlCorvel : public TemplateCtrlOf<kSatelliteRow, SatelliteSetCorvel, &SatelliteSetCorvel::Satellites> {
 public:
  ENGINE_TYPE_NAME("SatelliteCtrlCorvel")
};

class SatelliteTouchCorvel : public TemplateTouchOf<kSatelliteRow> {
 public:
  ENGINE_TYPE_NAME("SatelliteTouchCorvel")
};

}  // namespace globe
