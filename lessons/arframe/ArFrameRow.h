// ArFrameRow: what one AR globe lesson module changes in the shared AR lesson frame
// (lessons/arframe/ArFrame.h), and the table of the thirteen modules that carry the frame.
//
// The frame is the same in every module; a module differs only in its globe model's address and
// surface mesh, whether touches must reach 3-D colliders, who starts the model load, and which
// of its canvas groups the start, the entry into 3-D mode, a found globe and the home button
// show or hide. Knowledge, item-button and detail behaviour belongs to the module's own code,
// which builds on the frame's classes (the `buttonCanvas` column names the form it adds).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace globe::arframe {

// The canvas groups a lesson's CanvasControl can hold (its scene fields of the same names).
enum class Group { mainCanvas, legendCanvas, btnCanvas, detailCanvas, arBtnCanvas, eventBtnCanvas, LeftBottom,
                   btnRightTop, btnCenterBottom };

// A short fixed list of groups (a few per module at most).
struct Groups {
  std::array<Group, 4> items{};
  size_t count = 0;
  constexpr Groups() = default;
  template <class... G>
  constexpr Groups(G... g) : items{g...}, count(sizeof...(G)) {}
  constexpr const Group* begin() const { return items.data(); }
  constexpr const Group* end() const { return items.data() + count; }
};

// A group's alpha set when CanvasControl is created.
struct GroupAlpha {
  Group group;
  float alpha;
};

// The form of the module's BtnCanvas: simple is the mask load only; the others are the module's
// own additions on top of it.
enum class ButtonCanvas { Simple, Knowledge, KnowledgeWithDetail, KnowledgeOnFirstFrame, ItemButtonsWithDetail,
                          ItemButtonsBySprite };

struct ArFrameRow {
  std::string_view module;     // the namespace of the module's scene types ("EarthPlate.ARControl")
  std::string_view modelGroup;  // the globe model template's content address: group + name
  std::string_view modelName;
  bool raycaster;              // a physics raycaster joins "ARCamera" so touches reach 3-D colliders
  std::string_view meshPath;   // the globe surface's mesh renderer below the model instance
  bool loadsWhenCreated;       // false: the lesson's controller starts LoadModel() and enters 3-D mode
  ButtonCanvas buttonCanvas;
  bool judgesMasks;            // the knowledge lessons judge their masks instead of showing mainCanvas
  std::array<GroupAlpha, 4> start{};  // set after mainCanvas at creation, in order
  size_t startCount = 0;
  Groups plainAR;              // shown on entering 3-D mode
  bool plainARNeedsHandler;    // the plain-AR groups are shown only when the scene has the hub
  bool subscribesFound;        // false: a found globe changes none of the groups
  Groups found;                // shown when the globe is found (and by the entry into 3-D mode)
  Groups home;                 // hidden when the home button has been pressed
};

namespace rows {
using enum Group;

inline constexpr ArFrameRow kEarthPlate{
    .module = "EarthPlate", .modelGroup = "EarthPlateModel/", .modelName = "TargetModels/Earth.prefab",
    .raycaster = false, .meshPath = "Earth_good", .loadsWhenCreated = true, .buttonCanvas = ButtonCanvas::Simple,
    .judgesMasks = false, .plainAR = {legendCanvas}, .plainARNeedsHandler = false, .subscribesFound = true,
    .found = {legendCanvas}, .home = {legendCanvas}};
inline constexpr ArFrameRow kContinentsAndOceans{
    .module = "ContinentsAndOceans", .modelGroup = "ContinentsAndOceansModel/",
    .modelName = "TargetModels/Earth.prefab", .raycaster = false, .meshPath = "Earth002/polySurface4",
    .loadsWhenCreated = true, .buttonCanvas = ButtonCanvas::Simple, .judgesMasks = false, .plainAR = {},
    .plainARNeedsHandler = false, .subscribesFound = false, .found = {}, .home = {}};
inline constexpr ArFrameRow kThreeMajorReligions{
    .module = "ThreeMajorReligions", .modelGroup = "ThreeMajorReligionsModel/",
    .modelName = "TargetModels/Earth.prefab", .raycaster = true, .meshPath = "Earth002/polySurface4",
    .loadsWhenCreated = true, .buttonCanvas = ButtonCanvas::KnowledgeWithDetail, .judgesMasks = true, .plainAR = {},
    .plainARNeedsHandler = false, .subscribesFound = true, .found = {}, .home = {}};
inline constexpr ArFrameRow kLanguageDistribution{
    .module = "LanguageDistribution", .modelGroup = "LanguageDistributionModel/",
    .modelName = "TargetModels/Earth.prefab", .raycaster = true, .meshPath = "Earth002/polySurface4",
    .loadsWhenCreated = true, .buttonCanvas = ButtonCanvas::Knowledge, .judgesMasks = true, .plainAR = {},
    .plainARNeedsHandler = false, .subscribesFound = true, .found = {}, .home = {}};
inline constexpr ArFrameRow kShiJieQiWen{
    .module = "ShiJieQiWen", .modelGroup = "ShiJieQiWenModel/", .modelName = "TargetModels/Earth.prefab",
    .raycaster = true, .meshPath = "Earth002/polySurface4", .loadsWhenCreated = true,
    .buttonCanvas = ButtonCanvas::KnowledgeOnFirstFrame, .judgesMasks = true, .plainAR = {},
    .plainARNeedsHandler = false, .subscribesFound = true, .found = {}, .home = {}};
inline constexpr ArFrameRow kEthnicityTraitsAndDistribution{
    .module = "EthnicityTraitsAndDistribution", .modelGroup = "EthnicityTraitsAndDistributionModel/",
    .modelName = "TargetModels/Earth.prefab", .raycaster = true, .meshPath = "Earth002/polySurface4",
    .loadsWhenCreated = true, .buttonCanvas = ButtonCanvas::ItemButtonsWithDetail, .judgesMasks = false,
    .start = {{{detailCanvas, 0}, {LeftBottom, 1}, {btnRightTop, 1}, {btnCenterBottom, 0}}}, .startCount = 4,
    .plainAR = {btnRightTop, LeftBottom}, .plainARNeedsHandler = true, .subscribesFound = false, .found = {},
    .home = {}};
inline constexpr ArFrameRow kSailingExplore{
    .module = "SailingExplore", .modelGroup = "SailingExploreModels/", .modelName = "TargetModels/Earth.prefab",
    .raycaster = true, .meshPath = "Earth002/polySurface4", .loadsWhenCreated = true,
    .buttonCanvas = ButtonCanvas::ItemButtonsBySprite, .judgesMasks = false,
    .start = {{{eventBtnCanvas, 1}, {arBtnCanvas, 1}, {detailCanvas, 0}}}, .startCount = 3,
    .plainAR = {eventBtnCanvas}, .plainARNeedsHandler = false, .subscribesFound = false, .found = {}, .home = {}};
inline constexpr ArFrameRow kVolcanicEarthquakeZone{
    .module = "VolcanicEarthquakeZone", .modelGroup = "VolcanicEarthquakeZonePrefabs/", .modelName = "Earth.prefab",
    .raycaster = true, .meshPath = "Earth_good", .loadsWhenCreated = true, .buttonCanvas = ButtonCanvas::Simple,
    .judgesMasks = false, .plainAR = {btnCanvas, detailCanvas}, .plainARNeedsHandler = false,
    .subscribesFound = true, .found = {btnCanvas, detailCanvas}, .home = {btnCanvas, detailCanvas}};
inline constexpr ArFrameRow kShijieRenkou{
    .module = "ShijieRenkou", .modelGroup = "ShijieRenkouModel/", .modelName = "Earth.prefab", .raycaster = false,
    .meshPath = "Earth_good", .loadsWhenCreated = true, .buttonCanvas = ButtonCanvas::Simple, .judgesMasks = false,
    .plainAR = {btnCanvas, detailCanvas, legendCanvas}, .plainARNeedsHandler = false, .subscribesFound = true,
    .found = {btnCanvas, detailCanvas, legendCanvas}, .home = {btnCanvas, detailCanvas, legendCanvas}};
inline constexpr ArFrameRow kShijieJiangshui{
    .module = "ShijieJiangshui", .modelGroup = "ShijieJiangshuiModel/", .modelName = "Earth.prefab",
    .raycaster = false, .meshPath = "Earth_good", .loadsWhenCreated = true, .buttonCanvas = ButtonCanvas::Simple,
    .judgesMasks = false, .plainAR = {btnCanvas, detailCanvas}, .plainARNeedsHandler = false,
    .subscribesFound = true, .found = {btnCanvas, detailCanvas}, .home = {btnCanvas, detailCanvas}};
inline constexpr ArFrameRow kPlateMovementEffect{
    .module = "PlateMovementEffect", .modelGroup = "PlateMovementEffectModel/",
    .modelName = "TargetModels/Earth.prefab", .raycaster = true, .meshPath = "Earth_good", .loadsWhenCreated = true,
    .buttonCanvas = ButtonCanvas::Simple, .judgesMasks = false, .plainAR = {btnCanvas},
    .plainARNeedsHandler = false, .subscribesFound = true, .found = {btnCanvas}, .home = {btnCanvas}};
inline constexpr ArFrameRow kCognizeTellurion{
    .module = "CognizeTellurion", .modelGroup = "CognizeTellurionModel/", .modelName = "TargetModels/Earth.prefab",
    .raycaster = false, .meshPath = "Earth_good", .loadsWhenCreated = false, .buttonCanvas = ButtonCanvas::Simple,
    .judgesMasks = false, .plainAR = {btnCanvas, detailCanvas}, .plainARNeedsHandler = false,
    .subscribesFound = true, .found = {btnCanvas, detailCanvas}, .home = {btnCanvas, detailCanvas}};
inline constexpr ArFrameRow kOceanCurrentNew{
    .module = "OceanCurrentNew", .modelGroup = "OceanCurrentNewPrefabs/", .modelName = "TargetModels/Earth.prefab",
    .raycaster = false, .meshPath = "Earth002/polySurface4", .loadsWhenCreated = false,
    .buttonCanvas = ButtonCanvas::Simple, .judgesMasks = false, .plainAR = {btnCanvas, detailCanvas},
    .plainARNeedsHandler = false, .subscribesFound = true, .found = {btnCanvas, detailCanvas},
    .home = {btnCanvas, detailCanvas}};
}  // namespace rows

// Every module that carries the frame, in the order of the lesson catalogue.
inline constexpr const ArFrameRow* kArFrameRows[] = {
    &rows::kEarthPlate,           &rows::kContinentsAndOceans,
    &rows::kThreeMajorReligions,  &rows::kLanguageDistribution,
    &rows::kShiJieQiWen,          &rows::kEthnicityTraitsAndDistribution,
    &rows::kSailingExplore,       &rows::kVolcanicEarthquakeZone,
    &rows::kShijieRenkou,         &rows::kShijieJiangshui,
    &rows::kPlateMovementEffect,  &rows::kCognizeTellurion,
    &rows::kOceanCurrentNew};

}  // namespace globe::arframe
