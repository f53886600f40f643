// KnowledgeRow: what one knowledge-mask lesson module changes in the shared knowledge lesson
// (lessons/knowledge/KnowledgeLesson.h), and the table of the modules that use it.
//
// A knowledge-mask lesson repaints its globe's knowledge area with the two hemisphere textures of
// the chosen item and shows its canvas groups by one raised state flag at a time. Modules differ
// in their state flags' values (and which value the start raises), their list and texture
// folders, when they set themselves up, and what a chosen item opens: a detail panel behind a
// detail button, a sliding introduction panel at once, or that panel and a second-level panel
// (with per-button flag sets and an animator state per code).
#pragma once

#include <string_view>

namespace globe::knowledge {

// What choosing an item leads to.
enum class DetailMode {
  DetailButton,        // a detail button opens the detail panel (title, text, picture, narration)
  IntroductionPanel,   // after the click, the choice opens the introduction panel (text, narration)
  TwoLevelPanels,      // as IntroductionPanel, plus the second-level panel (title, text, detail and
                       // legend pictures); each button raises its own flag set, and the scene's
                       // animator plays the state named by the code
};

// The module's values of the state flags a lesson raises (0: the module has no such flag).
struct MaskFlags {
  int INIT;
  int AR_FOUND;
  int AR_LOST;
  int WITHOUT_DETAIL_BTN;
  int WITH_DETAIL_BTN;
  int DETAIL_DISPLAY;
  int DETAIL_HIDE;
};

struct KnowledgeRow {
  std::string_view module;         // the namespace of the module's scene types ("ThreeMajorReligions.KnowledgeBtnCanvas")
  std::string_view configGroup;    // the knowledge list: group + "data.xml"
  std::string_view textureFolder;  // an item's textures: folder + code + "/earthN.png" and "/earthS.png"
  std::string_view areaPath;       // the knowledge area's mesh renderer below the model content
  MaskFlags flags;
  DetailMode detail;
  bool firstFrameSetup = false;    // button canvas, mask control and panels set up on the first frame
};

namespace rows {
inline constexpr KnowledgeRow kThreeMajorReligions{
    .module = "ThreeMajorReligions", .configGroup = "ThreeMajorReligionsConfig/",
    .textureFolder = "ThreeMajorReligionsModel/ZongJiao/", .areaPath = "Earth002/knowledgeArea",
    .flags = {.INIT = 1, .AR_FOUND = 2, .AR_LOST = 4, .WITHOUT_DETAIL_BTN = 8, .WITH_DETAIL_BTN = 16,
              .DETAIL_DISPLAY = 32, .DETAIL_HIDE = 64},
    .detail = DetailMode::DetailButton};
inline constexpr KnowledgeRow kLanguageDistribution{
    .module = "LanguageDistribution", .configGroup = "LanguageDistributionConfig/",
    .textureFolder = "LanguageDistributionModel/WorldLanguages/", .areaPath = "Earth002/knowledgeArea",
    .flags = {.INIT = 1, .AR_FOUND = 2, .AR_LOST = 4, .WITHOUT_DETAIL_BTN = 8, .WITH_DETAIL_BTN = 16,
              .DETAIL_DISPLAY = 0, .DETAIL_HIDE = 0},
    .detail = DetailMode::IntroductionPanel};
// The two-level lesson raises each button's own flag set (legend 8, button column 16, introduction
// 32, second level 64); its start judges 16, the button column's flag.
inline constexpr KnowledgeRow kShiJieQiWen{
    .module = "ShiJieQiWen", .configGroup = "ShiJieQiWenConfig/", .textureFolder = "ShiJieQiWenModel/QiWen/",
    .areaPath = "Earth002/knowledgeArea",
    .flags = {.INIT = 16, .AR_FOUND = 0, .AR_LOST = 0, .WITHOUT_DETAIL_BTN = 0, .WITH_DETAIL_BTN = 0,
              .DETAIL_DISPLAY = 0, .DETAIL_HIDE = 0},
    .detail = DetailMode::TwoLevelPanels, .firstFrameSetup = true};
}  // namespace rows

}  // namespace globe::knowledge
