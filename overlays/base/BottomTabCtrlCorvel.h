// BottomTabCtrlCorvel: the country tab bar of the countries overlay (the country's Chinese name,
// the six tab buttons, the textured 3-D flag, the picture area and the three sound buttons), and
// the country-name narration several overlays share.
//
// InitBottomTab shows a country: the flag takes exactly the sprite's part of its atlas, the
// layout decides which tab buttons are present and which tab opens:
//   BGJCFM  all six, opens the encyclopaedia     BGC  overview and cities, opens the overview
//   BGJFM   all but cities, opens encyclopaedia  BG   overview only, opens the overview
// Each tab stops all clips, shows its panel (text, overview or cities), raises its button (a
// 0.141 s slide from the button raised before; pressing the raised one starts none) and sets the
// sound buttons: "btnCn" and "btnEn" show for a shown country on the encyclopaedia, sights, dress
// and food tabs, "btnVoice" only on its encyclopaedia tab; the 3-D flag shows on the
// encyclopaedia, overview and cities tabs, and hides whenever the bar hides.
//
// The narration operations each play a clip of the country named clipName through the audio
// service and call callback when it has played; none stops other clips.
//   PlayCountryCn   "StateAudios/cn/" + clipName + ".ogg"
//   PlayCountryEn   "StateAudios/en/" + clipName + ".wav"
//   PlayCountryPs   "StateAudios/ps/" + clipName + ".ogg"
//
// Registered as "BottomTabCtrlCorvel" with the scene fields Button_BK, Button_GK, Button_JD,
// Button_CS, Button_FS, Button_MS, m_StateRender, TabShow, TabShow_ChengShi and TabShow_GK.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Sequence.h"
#include "overlays/base/CountryPanelsCorvel.h"

namespace globe {

class BottomTabCtrlCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("BottomTabCtrlCorvel")
  static void Reflect(engine::TypeBuilder<BottomTabCtrlCorvel>& t);

  using Action = std::function<void()>;
  static void PlayCountryCn(const std::string& clipName, Action callback);
  static void PlayCountryEn(const std::string& clipName, Action callback);
  static void PlayCountryPs(const std::string& clipName, Action callback);

  engine::Ref<engine::RectTransform> Button_BK, Button_GK, Button_JD, Button_CS, Button_FS, Button_MS;
  engine::Ref<engine::Renderer> m_StateRender;
  engine::Ref<engine::GameObject> TabShow, TabShow_ChengShi, TabShow_GK;
  static StateBottomTabType currentTabType;

  engine::Ref<engine::ui::Text> m_Title_C;
  engine::Ref<engine::ui::Image> m_StateImage;
  engine::Ref<engine::GameObject> m_BtnCn, m_BtnEn, m_BtnVoice;
  std::optional<CountryModeItemCorvel> m_Item;
  engine::Ref<engine::RectTransform> m_selectimage;

  void Init(ButtonControllerCorvel* registry);
  void InitBottomTab(BottomTabType layout, const CountryModeItemCorvel& item);
  void ShowBaikeTab(engine::GameObject* button);
  void ShowGaiKuangTab(engine::GameObject* button);
  void ShowJingDianTab(engine::GameObject* button);
  void ShowChengShiTab(engine::GameObject* button);
  void ShowFuShiTab(engine::GameObject* button);
  void ShowMeiShiTab(engine::GameObject* button);
  void ShowBottomTabBg(StateBottomTabType tab);
  void SetImageActive(engine::RectTransform* button, bool active);
  void PlaySoundCn(engine::GameObject* button);
  void PlaySoundEn(engine::GameObject* button);
  void PlayIntroDuction(engine::GameObject* button);
  // The 3-D flag stands before the camera, outside the bar: it hides with the bar.
  void OnDisable() override;

 private:
  // The text panel's component, when the text panel carries one.
  StateTabShowOneCorvel* TextPanel() const;
  void ShowPanels(bool overview, bool text, bool cities);
  void TextTab(StateBottomTabType tab, const char* log);
  engine::Sequence m_Sequence;
};

}  // namespace globe
