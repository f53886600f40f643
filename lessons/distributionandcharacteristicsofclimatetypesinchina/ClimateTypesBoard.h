// The climate-types board: a 2-D board (lessons/board) over a map of China whose region overlays
// are the top-level entries of one timeline (tropical 0, subtropical 1, temperate 2, temperate
// continental 3, plateau mountain 4). A region button keeps only its own entry active, shows only
// its overlay and replays the timeline; the all-regions button (and any press of a name that is
// not a region button) activates every entry. The pressed button's name keys the panel's text
// (the panel leaves the screen at once for a name without one) and the narration
// "<Module>_Audio/<name>.ogg"; the name "3-6-1" has no narration and only silences the last one.
//
// City buttons load the city's climate graph "<Module>_UI/<city name>.png" into the graph
// window's child "Img_curve" (pivot top-left), show the window and fill the graph in over 1 s
// after 0.5 s. While the window is shown, region presses only click; its close button switches
// it between shown and hidden.
//
// The loader, the start-up mask, the click, the panel toggle, replay and home are the board
// frame's; registered as "DistributionAndCharacteristicsOfClimateTypesInChinaUIManager" and
// "...Datas". Main loop only.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "lessons/board/BoardLesson.h"

namespace globe::board {

class DistributionAndCharacteristicsOfClimateTypesInChinaUIManager final : public BoardUIManager {
 public:
  ENGINE_TYPE_NAME("DistributionAndCharacteristicsOfClimateTypesInChinaUIManager")

  // The name that has no narration of its own.
  static constexpr const char* kSilentName = "3-6-1";

  // --- fields (declaration order, after the frame's) ---
  engine::Ref<engine::RectTransform> btn_all;
  engine::Ref<engine::RectTransform> btn_tropical;
  engine::Ref<engine::RectTransform> btn_subtropical;
  engine::Ref<engine::RectTransform> btn_temperate_zone;
  engine::Ref<engine::RectTransform> btn_temperate_continental;
  engine::Ref<engine::RectTransform> btn_plateau_mountainous;
  engine::Ref<engine::CanvasGroup> areaGroup_tropical;
  engine::Ref<engine::CanvasGroup> areaGroup_subtropical;
  engine::Ref<engine::CanvasGroup> areaGroup_temperate_zone;
  engine::Ref<engine::CanvasGroup> areaGroup_temperate_continental;
  engine::Ref<engine::CanvasGroup> areaGroup_plateau_mountainous;
  std::vector<engine::Ref<engine::RectTransform>> btn_city;
  engine::Ref<engine::RectTransform> imgCityRect;
  engine::Ref<engine::RectTransform> btn_CityRectClose;
  // The region buttons by object name with their entry index (-1 for btn_all); filled at start-up.
  std::map<std::string, std::pair<int, engine::Ref<engine::RectTransform>>> btnAppointDataDic;

  const BoardRow& Row() const override { return kDistributionAndCharacteristicsOfClimateTypesInChina; }

  // A region button (or btn_all) pressed with the image under the pointer.
  void ClickEvent(engine::GameObject* pressed);
  // A city button: loads and fills in its climate graph.
  void BtnCityEvent(engine::GameObject* pressed);

  static void Reflect(engine::TypeBuilder<DistributionAndCharacteristicsOfClimateTypesInChinaUIManager>& t);

 protected:
  BoardDatas* AddDatas() override;
  void OnDataLoaded() override;
  void BindButtons(engine::AudioClip* click) override;

 private:
  void OnCityClose(engine::GameObject* pressed);
};

}  // namespace globe::board
