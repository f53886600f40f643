// The main rivers lesson's CanvasControl: a press on a river's gauging station opens the data form
// "Form" with the river's yearly flow curve. The form's "Title" names the river ("长江年变化流量线"),
// its "SubTitle" the station ("武汉观测站"), and its animator plays the station's state (key +
// "Data", from the start), which shows that river's curve among the children of "Form/Data"; every
// curve is hidden first, so a press while the form is open replaces the curve, and a second press
// of the same station draws it again. A key the table does not know only hides the curves.
//
// Beside that the canvas has the caption lesson frame's home button (lessons/subtitle) and the map
// view (row kChineseMainRiversMap); the lesson has no captions and no narration.
//
// Registered as "ChineseMainRivers.CanvasControl" (methods ShowRiverFlowAmount, CloseDataForm).
// Main loop only.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "lessons/subtitle/SubtitleFrame.h"

namespace globe::mainrivers {

class RiverInfo {
 public:
  RiverInfo() = default;
  RiverInfo(std::string nameCN, std::string guancezhan) : NameCN(std::move(nameCN)), GuanCeZhan(std::move(guancezhan)) {}
  std::string NameCN;      // the river
  std::string GuanCeZhan;  // its gauging station
};

struct Station {
  std::string_view key;  // the station button's argument
  std::string_view river;
  std::string_view station;
};

inline constexpr Station kStations[] = {
    {"Wuhan", "长江", "武汉"},
    {"Haerbin", "松花江", "哈尔滨"},
    {"Huayuankou", "黄河", "花园口"},
    {"Wuzhou", "西江", "梧州"},
};

class CanvasControl : public subtitle::CanvasControl {
 public:
  engine::Ref<engine::Animator> dataAnimator;
  engine::Ref<engine::GameObject> form;
  std::map<std::string, RiverInfo> nameDic;

  void Awake() override;
  void ShowRiverFlowAmount(const std::string& name);
  void CloseDataForm();

  static void Reflect(engine::TypeBuilder<CanvasControl>& t);
};

}  // namespace globe::mainrivers
