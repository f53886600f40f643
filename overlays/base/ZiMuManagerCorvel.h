// ZiMuManagerCorvel: the subtitle panel, a caption card showing one overlay item over the AR
// view: the title (Chinese, then English on a second line), the description, a voice button (the
// Chinese then the English narration of the item) and an introduction button (its summary).
// Narration is "<moduleCategory>Audios/<cn|en|ps>/<AssetName>.ogg" through the audio service.
// The card slides open and collapsed (ZiMuAnimationCorvel, added when the panel is created);
// showing an item opens it, the toggle and scan mode collapse it.
//
// The panel's children: "bg" (the card), "bg/title", "bg/showtext" (with an optional
// ChineseTextAjusterCorvel), "bg/btn/btn_voice", "bg/btn/btn_jianjievoice",
// "bg/ShowOrHideBtn" with "jiantou_hide" and "jiantou_show". With m_IsSingle the panel is the
// process-wide instance Ins(). It deactivates itself when created, and shows when an item is.
// Showing the item already shown (same AssetName, case-sensitive) does nothing.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/common/ChineseTextAjusterCorvel.h"
#include "frame/config/ModeItemCorvel.h"

namespace globe {

class ButtonControllerCorvel;
class ZiMuAnimationCorvel;

class ZiMuManagerCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("ZiMuManagerCorvel")
  static void Reflect(engine::TypeBuilder<ZiMuManagerCorvel>& t);

  static ZiMuManagerCorvel* Ins();

  bool m_IsSingle = true;
  bool m_IsRight = false;
  engine::Ref<engine::RectTransform> m_BgRect;
  engine::Ref<engine::ui::Text> m_Title;
  engine::Ref<engine::RectTransform> m_TextRect;
  engine::Ref<engine::ui::Text> m_ShowText;
  engine::Ref<ChineseTextAjusterCorvel> m_ChineseTextAjuster;
  engine::Ref<engine::GameObject> m_VoiceBtn;
  engine::Ref<engine::GameObject> m_VoiceJianJieBtn;
  std::optional<ModeItemCorvel> m_modeitem;
  engine::Ref<ZiMuAnimationCorvel> m_ZiMuAnimation;
  std::string moduleCategory;

  void Awake() override;
  void OnDestroy() override;

  void Regist(ButtonControllerCorvel* btnctr);
  void Show(const ModeItemCorvel* item, bool playAudio);
  void Show();
  void CheckShow();
  void SetText(const ModeItemCorvel& item);
  void PlayAudioBaseOnSetting(engine::GameObject* sender);
  void Hide();
  void PlayAudio(const std::string& category, const std::string& clipName, std::function<void()> callback);
  void VoiceClick(engine::GameObject* sender);
};

}  // namespace globe
