// The thermal circulation board ("ThermalCirculation"): a 2-D board with two tabs. The air
// pressure tab (btn_Qiya) plays one timeline; the thermal circulation tab (btn_Relihuanliu) builds
// its diagram in steps, one timeline per step button: a step press shows the earlier steps
// finished, plays its own from the start and leaves the later ones reset; the play-all button
// starts the steps at 0, 5, 8 and 11 s. The information panel slides in from the side with the
// pressed name's text (the data file "ThermalCirculation_Data/data.xml", read by the board
// frame's loader) and the name's narration "ThermalCirculation_Audio/<name>.ogg" plays.
//
// Start-up: the holes are aligned, every timeline initialised and the first tab's started; the
// loader reads the data, then the click "ThermalCirculation_Audio/clickAudio.mp3" is loaded and
// the buttons are bound with it (a click that fails leaves them silent but bound): home, replay,
// panel toggle, both tabs, play-all and each step button, each registered with its sprite pair. A
// button listed twice is registered and bound once and the rest still bind. Then the first tab is
// chosen and the mask goes.
//
// Play-all plays the first four step timelines there are: with fewer, it plays those. Narration
// requests race; only the latest press's clip plays.
//
// Registered as "ThermalCirculationUIManager" and "ThermalCirculationDatas"; its handlers are
// callable by name. Main loop only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tasks/Task.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/lessonkit/TimeUIControllerUtil.h"
#include "frame/lessonkit/UIAlignUtil.h"
#include "lessons/board/BoardLesson.h"

namespace globe::thermal {

// The board frame's loader row: "ThermalCirculation_Data/data.xml" (not zoomed: no touch values).
inline constexpr board::BoardRow kThermalCirculation{"ThermalCirculation", 0, false, 0};
using ThermalCirculationDatas = board::BoardDatasOf<kThermalCirculation>;

class ThermalCirculationUIManager final : public UIAlignUtil {
 public:
  ENGINE_TYPE_NAME("ThermalCirculationUIManager")

  struct ClickSpriteArr {
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Sprite> Normal;
    engine::Ref<engine::Sprite> Selected;
    static void Reflect(engine::StructBuilder<ClickSpriteArr>& s);
  };

  // --- fields (declaration order) ---
  engine::Ref<engine::RectTransform> Mask;
  engine::Ref<engine::RectTransform> homeBtn;
  engine::Ref<engine::RectTransform> toogleBtn;
  engine::Ref<engine::RectTransform> audioBtn;
  engine::Ref<engine::RectTransform> content0Recttransform;
  engine::Ref<engine::RectTransform> content1Recttransform;
  engine::Ref<TimeUIControllerUtil> content0_TimeC;
  std::vector<engine::Ref<TimeUIControllerUtil>> timeUIControllers;
  engine::Ref<engine::RectTransform> btn_Qiya;
  engine::Ref<engine::RectTransform> btn_Relihuanliu;
  engine::Ref<engine::RectTransform> btn_global;
  std::vector<ClickSpriteArr> clickSpriteArrs;
  bool is_GlobalAniStart = false;
  std::vector<engine::Ref<engine::RectTransform>> btn_otherRects;
  bool isToogleInitState = false;
  engine::Ref<engine::ui::Text> textInfoContent;
  engine::Ref<engine::RectTransform> InfoRectTransform;
  engine::Color selectedColor = engine::Color::white();
  engine::Color unSelectedColor = engine::Color::white();
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<board::BoardDatas> thermalCirculationDatas;
  std::map<engine::RectTransform*, ClickSpriteArr> regBtnSpriteDic;

  void Start() override;
  void Init();
  void BtnToogleInfoEvent(engine::GameObject* image);
  void BtnQiyaEvent(engine::GameObject* image);
  void BtnReliEvent();
  void BottomBtnEvent(engine::GameObject* image);
  void BtnBottomGlobalEvent(engine::GameObject* image);
  void ClickEvent(engine::GameObject* image);
  const ClickSpriteArr* GetClickSpriteArrByRectTransform(engine::RectTransform* r) const;
  engine::Task UpdateTextRectSize();
  engine::Task BtnAllAnimationPlay();
  // Registers a button with its sprite pair; false when it is registered already.
  bool Register(engine::RectTransform* button);

  static void Reflect(engine::TypeBuilder<ThermalCirculationUIManager>& t);

 private:
  void OnDataLoaded();
  engine::Task LoadClickThenBind();
  void Bind(engine::AudioClip* click);
  void ShowSprites(engine::RectTransform* chosen);
  engine::TaskHandle allAnimation_;
  int narrationRequest_ = 0;
};

}  // namespace globe::thermal
