// SubtitleRow: what one caption lesson module changes in the shared caption lesson frame
// (lessons/subtitle/SubtitleFrame.h), and the rows of the modules that use the frame as it is.
//
// A caption lesson steps through its captions with a row of buttons; modules differ in where
// their narration lives, which keys show no caption (the overview), whether a pressed button
// shows a selection image, what a key does in the scene besides the caption (lights, a map
// animation) and whether the lesson has captions at all.
//
// The AR caption lessons join this frame to the AR globe lesson frame (lessons/arframe): their
// row names the module's AR frame row (`arGlobe`), whose ARControl, BtnCanvas and CanvasControl
// they use, and says when the caption set starts (a found globe, the entry into 3-D mode), what a
// key does on the globe model, and the few points in which their buttons and panel differ.
#pragma once

#include <string_view>

#include "lessons/arframe/ArFrameRow.h"

namespace globe::subtitle {

// Which keys show no caption.
enum class Overview {
  Key,     // the key `overviewKey`
  AllBut,  // every key except `overviewKey`
  None,
};

// What a key does in the scene besides the caption.
enum class PerKey {
  HidePreviousLight,  // the previous key's child of "Lights" is hidden
  TerrainLights,      // the key's child of "Lights" is shown; the previous one hidden unless it is the overview
  MapAnimation,       // the animator of the controller's child "Map" plays the state named by the key
  EffectChild,        // the key's child of "Earth/Earth_effects" shown, the previous key's hidden
  ButtonEffect,       // each button's own object "Earth/Earth_good/<earthEffectName>" shows while selected
  EffectsAnimator,    // the animator of the globe's effects group plays the state named by the key
  Nothing,            // the caption only (the module's own code does the rest)
};

// When the caption set (InitData) starts.
enum class CaptionStart {
  DataLoaded,       // once the captions and the click have loaded
  Found,            // on every found of the scene's hub (the entry into 3-D mode raises one too)
  FoundAndPlainAR,  // on every found and on every entry into 3-D mode
};

// The caption panel's layout.
enum class PanelForm {
  Template,       // heights by line count, collapsed to retractHeight, 0.3 s tweens
  Sequence,       // y 0 with a caption and -150 without; collapsed to 80 minus its height in 0.25 s
  SequenceAtTop,  // the sequence form with every caption, an empty one too, at y 0
  Raised,         // the start height for up to two lines, 54 higher for each line beyond; collapsed
                  // to retractHeight, 0.3 s tweens
};

constexpr bool IsSequence(PanelForm f) { return f == PanelForm::Sequence || f == PanelForm::SequenceAtTop; }

struct SubtitleRow {
  std::string_view module;       // the namespace of the module's scene types ("NeiWaiHe.CTController")
  std::string_view audioFolder;  // narration: folder + ID + ".ogg"; the click: folder + "click.mp3"
  bool hasCaptions;              // false: buttons, click and per-key objects only (no loader, no panel)
  Overview overview;
  std::string_view overviewKey;
  bool selectionImage;           // a pressed button shows its child "Select_Image"
  PerKey perKey;
  float retractHeight;           // the collapsed panel's vertical position
  // --- the AR caption lessons (the plain rows keep these defaults) ---
  const arframe::ArFrameRow* arGlobe = nullptr;  // the module's AR frame row
  CaptionStart start = CaptionStart::DataLoaded;
  PanelForm panel = PanelForm::Template;
  bool delayByClick = false;     // a start with the click loaded sets the narration delay to its length
  bool storedKey = false;        // a press uses the key its button was given, not the binding's argument
  bool disableTweens = true;     // a deselected button's label returns to scale 1 and spacing 0
  bool enablesImage = true;      // the selection image's component is switched on too, not only its object
  bool loadsClick = true;        // lessons without captions: whether they load the click at all
  bool homeButton = false;       // the controller's own homeButton leaves without the fade
  bool firstKeyFromList = false;  // the start selects the first caption of the list (then sets its
                                  // text and narration once more), not the first button
  bool detailPanel = false;      // captions marked hasPanel show in the controller's child "Panel";
                                 // the overview shows every effect of the group
  std::string_view effectsGroup = "Earth_effects";  // EffectsAnimator: the globe's child with the animator
  // A lesson whose one panel stands alone (no controller): the panel loads audioFolder + panelClip
  // and the click itself and, once both loads have ended, places itself and starts both together.
  std::string_view panelClip = "";
  // A lesson driven by its own CanvasControl (lessons/<Module>), which registers it; a shown caption
  // also makes the panel's canvas group opaque, and an expanded empty caption stands as one line.
  bool ownCanvas = false;
  // The panel collapses when the scene's hub enters scan mode (an expanded one only).
  bool retractsOnScan = false;
  // The module's own CTController and CTButton (lessons/<Module>, which registers them): the
  // controller's ordered start also waits for the module's effects load, after the globe's, and a
  // pressed button shows its own effects between its change and its selection image.
  bool ownButtons = false;
};

namespace rows {
inline constexpr SubtitleRow kEarthSizeAndShape{
    .module = "EarthSizeAndShape", .audioFolder = "EarthSizeAndShapeAudio/", .hasCaptions = true,
    .overview = Overview::Key, .overviewKey = "quanju", .selectionImage = false,
    .perKey = PerKey::HidePreviousLight, .retractHeight = -85};
inline constexpr SubtitleRow kTerrainTypes{
    .module = "TerrainTypes", .audioFolder = "TerrainTypesAudio/", .hasCaptions = true, .overview = Overview::Key,
    .overviewKey = "quanju", .selectionImage = true, .perKey = PerKey::TerrainLights, .retractHeight = -85};
inline constexpr SubtitleRow kNeiWaiHe{
    .module = "NeiWaiHe", .audioFolder = "NeiWaiHeAudio/", .hasCaptions = true, .overview = Overview::AllBut,
    .overviewKey = "NeiWaiLiuQu", .selectionImage = true, .perKey = PerKey::MapAnimation, .retractHeight = -85};
inline constexpr SubtitleRow kJingHangYunHe{
    .module = "JingHangYunHe", .audioFolder = "JingHangYunHeAudio/", .hasCaptions = false,
    .overview = Overview::None, .overviewKey = "", .selectionImage = true, .perKey = PerKey::MapAnimation,
    .retractHeight = -85};

// The AR caption lessons.
inline constexpr SubtitleRow kShijieRenkou{
    .module = "ShijieRenkou", .audioFolder = "ShijieRenkouAudio/", .hasCaptions = true, .overview = Overview::Key,
    .overviewKey = "zongti", .selectionImage = true, .perKey = PerKey::EffectChild, .retractHeight = -280,
    .arGlobe = &arframe::rows::kShijieRenkou, .start = CaptionStart::Found, .panel = PanelForm::Sequence};
inline constexpr SubtitleRow kVolcanicEarthquakeZone{
    .module = "VolcanicEarthquakeZone", .audioFolder = "VolcanicEarthquakeZoneAudio/", .hasCaptions = true,
    .overview = Overview::Key, .overviewKey = "2-4-1", .selectionImage = true, .perKey = PerKey::ButtonEffect,
    .retractHeight = -85, .arGlobe = &arframe::rows::kVolcanicEarthquakeZone,
    .start = CaptionStart::FoundAndPlainAR, .delayByClick = true, .storedKey = true, .enablesImage = false,
    .homeButton = true};
inline constexpr SubtitleRow kShijieJiangshui{
    .module = "ShijieJiangshui", .audioFolder = "ShijieJiangshuiAudio/", .hasCaptions = true,
    .overview = Overview::Key, .overviewKey = "2-9-0", .selectionImage = true, .perKey = PerKey::EffectsAnimator,
    .retractHeight = -85, .arGlobe = &arframe::rows::kShijieJiangshui, .start = CaptionStart::FoundAndPlainAR,
    .detailPanel = true};
inline constexpr SubtitleRow kCognizeTellurion{
    .module = "CognizeTellurion", .audioFolder = "CognizeTellurionAudio/", .hasCaptions = true,
    .overview = Overview::Key, .overviewKey = "1-5-4", .selectionImage = true, .perKey = PerKey::EffectsAnimator,
    .retractHeight = -85, .arGlobe = &arframe::rows::kCognizeTellurion, .start = CaptionStart::FoundAndPlainAR,
    .delayByClick = true, .storedKey = true, .firstKeyFromList = true};
inline constexpr SubtitleRow kPlateMovementEffect{
    .module = "PlateMovementEffect", .audioFolder = "", .hasCaptions = false, .overview = Overview::None,
    .overviewKey = "", .selectionImage = true, .perKey = PerKey::EffectsAnimator, .retractHeight = -85,
    .arGlobe = &arframe::rows::kPlateMovementEffect, .start = CaptionStart::FoundAndPlainAR, .storedKey = true,
    .disableTweens = false, .loadsClick = false, .homeButton = true, .effectsGroup = "EarthEffects"};

inline constexpr SubtitleRow kOceanCurrentNew{
    .module = "OceanCurrentNew", .audioFolder = "OceanCurrentNewAudio/", .hasCaptions = true,
    .overview = Overview::None, .overviewKey = "", .selectionImage = true, .perKey = PerKey::Nothing,
    .retractHeight = -280, .arGlobe = &arframe::rows::kOceanCurrentNew, .start = CaptionStart::FoundAndPlainAR,
    .panel = PanelForm::SequenceAtTop, .delayByClick = true, .storedKey = true, .enablesImage = false,
    .firstKeyFromList = true, .retractsOnScan = true, .ownButtons = true};

// The celestial bodies lesson: its controller and buttons are its own
// (lessons/CelestialBodiesSystem); it takes the frame's caption panel with this row.
inline constexpr SubtitleRow kCelestialBodiesSystem{
    .module = "CelestialBodiesSystem", .audioFolder = "celestialbodiessystem_voice/", .hasCaptions = true,
    .overview = Overview::None, .overviewKey = "", .selectionImage = false, .perKey = PerKey::Nothing,
    .retractHeight = -130, .panel = PanelForm::Raised, .delayByClick = true, .homeButton = true};

// The map lessons.
inline constexpr SubtitleRow kFengmianyudaiTuiyi{
    .module = "FengmianyudaiTuiyi", .audioFolder = "FengmianYudaiTuiyiAudio/", .hasCaptions = true,
    .overview = Overview::None, .overviewKey = "", .selectionImage = false, .perKey = PerKey::Nothing,
    .retractHeight = -280, .ownCanvas = true};
inline constexpr SubtitleRow kPollutantsSpread{
    .module = "PollutantsSpreadEffectByOceanCurrent", .audioFolder = "PollutantsSpreadEffectByOceanCurrentAudio/",
    .hasCaptions = true, .overview = Overview::None, .overviewKey = "", .selectionImage = false,
    .perKey = PerKey::Nothing, .retractHeight = -85, .panelClip = "g3_2_6.ogg"};
}  // namespace rows

inline constexpr const SubtitleRow* kSubtitleRows[] = {&rows::kEarthSizeAndShape, &rows::kTerrainTypes,
                                                       &rows::kNeiWaiHe,          &rows::kJingHangYunHe,
                                                       &rows::kShijieRenkou,      &rows::kVolcanicEarthquakeZone,
                                                       &rows::kShijieJiangshui,   &rows::kPlateMovementEffect,
                                                       &rows::kCognizeTellurion,  &rows::kPollutantsSpread,
                                                       &rows::kFengmianyudaiTuiyi, &rows::kOceanCurrentNew};

// Whether key shows no caption in the row's module.
constexpr bool IsOverviewKey(const SubtitleRow& row, std::string_view key) {
  switch (row.overview) {
    case Overview::Key: return key == row.overviewKey;
    case Overview::AllBut: return key != row.overviewKey;
    case Overview::None: return false;
  }
  return false;
}

}  // namespace globe::subtitle
