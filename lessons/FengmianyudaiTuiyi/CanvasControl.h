// The rain-belt shift lesson's CanvasControl: the month buttons drive the lesson. A press stops the
// canvas's own animation (the hint that runs until the first press), moves the month arrow
// "Yuefen/Jiantou" beside the month column, fades in the month's rain area under "Map/Yuqu" (every
// other area hidden at once) and shows the month's caption through the caption lesson frame's
// CTController on the same object (lessons/subtitle, row kFengmianyudaiTuiyi), which loads the
// captions and the click and selects nothing when loading ends.
//
// The buttons pass the month's English name (the August button passes "Auguest", as the scenes
// have always bound it); June and July share one rain area and caption. A name the table does not
// know stops the hint and changes nothing else.
//
// Registered as "FengmianyudaiTuiyi.CanvasControl" (fadeInDuration; method OnMonthClick). Main
// loop only.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tasks/Task.h"
#include "lessons/subtitle/SubtitleFrame.h"

namespace globe::fengmianyudai {

struct Month {
  std::string_view name;     // the month button's argument
  std::string_view rainKey;  // the caption's ID and the rain area's name under "Map/Yuqu"
  float arrowY;              // the month arrow's vertical anchored position
};

inline constexpr Month kMonths[] = {
    {"May", "Wuyue", 206},        {"June", "Liuqiyue", -27}, {"July", "Liuqiyue", -27},
    {"Auguest", "Qibayue", -272}, {"September", "Jiuyue", -430},
};

// The month of a button's argument, or null.
const Month* FindMonth(std::string_view name);

// The alpha of a fade that has run `elapsed` of `duration` seconds, within [0, 1]; a duration of
// 0 or less is over at once.
float FadeAlpha(float elapsed, float duration);

class CanvasControl : public subtitle::CanvasControl {
 public:
  float fadeInDuration = 1;
  engine::Ref<engine::Animator> animator;
  std::map<std::string, std::string> monthDic;  // month name -> rain key

  void Awake() override;
  void OnMonthClick(const std::string& month);

  static void Reflect(engine::TypeBuilder<CanvasControl>& t);

 private:
  engine::Task FadeIn(std::string rainKey);
  engine::TaskHandle fade_;
};

}  // namespace globe::fengmianyudai
