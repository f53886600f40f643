// SubtitleRow: what one caption lesson module changes in the shared caption lesson frame
// (lessons/subtitle/SubtitleFrame.h), and the rows of the modules that use the frame as it is.
//
// A caption lesson steps through its captions with a row of buttons; modules differ in where
// their narration lives, which keys show no caption (the overview), whether a pressed button
// shows a selection image, what a key does in the scene besides the caption (lights, a map
// animation) and whether the lesson has captions at all.
#pragma once

#include <string_view>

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
};

struct SubtitleRow {
  std::string_view module;       // the namespace of the module's scene types ("NeiWaiHe.CTController")
  std::string_view audioFolder;  // narration: folder + ID + ".ogg"; the click: folder + "click.mp3"
  bool hasCaptions;              // false: buttons, click and per-key objects only (no loader, no panel)
  Overview overview;
  std::string_view overviewKey;
  bool selectionImage;           // a pressed button shows its child "Select_Image"
  PerKey perKey;
  float retractHeight;           // the collapsed panel's vertical position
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
}  // namespace rows

inline constexpr const SubtitleRow* kSubtitleRows[] = {&rows::kEarthSizeAndShape, &rows::kTerrainTypes,
                                                       &rows::kNeiWaiHe, &rows::kJingHangYunHe};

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
