// KnowledgeRow: what one knowledge-mask lesson module changes in the shared knowledge lesson
// (lessons/knowledge/KnowledgeLesson.h), and the table of the modules that use it.
//
// A knowledge-mask lesson repaints its globe's knowledge area with the two hemisphere textures of
// the chosen item and shows its canvas groups by one raised state flag at a time. Modules differ
// in their state flags' values (and which value the start raises), their list and texture
// folders, and what a chosen item opens: a detail panel behind a detail button, or nothing yet.
#pragma once

#include <string_view>

namespace globe::knowledge {

// What choosing an item leads to.
enum class DetailMode {
  DetailButton,  // a detail button opens the detail panel (title, text, picture, narration)
};

// The module's values of the state flags a lesson raises.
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
};

namespace rows {
inline constexpr KnowledgeRow kThreeMajorReligions{
    .module = "ThreeMajorReligions", .configGroup = "ThreeMajorReligionsConfig/",
    .textureFolder = "ThreeMajorReligionsModel/ZongJiao/", .areaPath = "Earth002/knowledgeArea",
    .flags = {.INIT = 1, .AR_FOUND = 2, .AR_LOST = 4, .WITHOUT_DETAIL_BTN = 8, .WITH_DETAIL_BTN = 16,
              .DETAIL_DISPLAY = 32, .DETAIL_HIDE = 64},
    .detail = DetailMode::DetailButton};
}  // namespace rows

}  // namespace globe::knowledge
