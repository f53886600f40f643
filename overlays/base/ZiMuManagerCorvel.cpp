/*
 * Fills the caption card from one item, fits the card to its text and runs the narration. Awake
 * finds the children, adds the animation and hides the panel; Regist then ties the buttons to the
 * handlers. Show stores the item in m_modeitem, sets the text, activates the panel and opens the
 * card, in that order, so that SetText can move the collapsed card at once while the panel is
 * still inactive. The stored item also decides whether a Show is a repeat and what the voice
 * buttons play.
 */
#include "overlays/base/ZiMuManagerCorvel.h"

#include <algorithm>

#include "engine/scene/Codecs.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "frame/common/AudioManagerCorvel.h"
#include "frame/common/ButtonControllerCorvel.h"
#include "overlays/base/ZiMuAnimationCorvel.h"

namespace globe {

namespace {
engine::Ref<ZiMuManagerCorvel>& Instance() {
  static engine::Ref<ZiMuManagerCorvel> ins;
  return ins;
}

engine::Transform* Child(engine::Transform* root, const char* path) { return root ? root->Find(path) : nullptr; }
}  // namespace

void ZiMuManagerCorvel::Reflect(engine::TypeBuilder<ZiMuManagerCorvel>& t) {
  t.Field("m_IsSingle", &ZiMuManagerCorvel::m_IsSingle).Field("m_IsRight", &ZiMuManagerCorvel::m_IsRight);
}

ZiMuManagerCorvel* ZiMuManagerCorvel::Ins() { return Instance().get(); }

void ZiMuManagerCorvel::Awake() {
  // The panel created last with m_IsSingle becomes the instance, replacing an earlier one.
  if (m_IsSingle) Instance() = engine::Ref<ZiMuManagerCorvel>(this);
  if (auto* bg = Child(transform(), "bg")) m_BgRect = dynamic_cast<engine::RectTransform*>(bg);
  if (auto* title = Child(transform(), "bg/title")) m_Title = title->gameObject()->GetComponent<engine::ui::Text>();
  if (auto* text = Child(transform(), "bg/showtext")) {
    m_TextRect = dynamic_cast<engine::RectTransform*>(text);
    m_ShowText = text->gameObject()->GetComponent<engine::ui::Text>();
    m_ChineseTextAjuster = text->gameObject()->GetComponent<ChineseTextAjusterCorvel>();
  }
  if (auto* voice = Child(transform(), "bg/btn/btn_voice")) m_VoiceBtn = voice->gameObject();
  if (auto* intro = Child(transform(), "bg/btn/btn_jianjievoice")) m_VoiceJianJieBtn = intro->gameObject();
  m_ZiMuAnimation = gameObject()->AddComponent<ZiMuAnimationCorvel>();
  m_ZiMuAnimation->Init(m_IsRight);
  gameObject()->SetActive(false);
}

void ZiMuManagerCorvel::OnDestroy() {
  // Clears the instance only while it is still this panel, so destroying a replaced panel leaves
  // the newer one registered.
  if (Instance().get() == this) Instance() = {};
}

void ZiMuManagerCorvel::Regist(ButtonControllerCorvel* btnctr) {
  if (!btnctr) return;
  engine::Ref<ZiMuManagerCorvel> self(this);
  if (m_VoiceBtn)
    btnctr->RegisterListenEvent(m_VoiceBtn, [self](engine::GameObject* go) { if (self) self->PlayAudioBaseOnSetting(go); });
  if (m_VoiceJianJieBtn)
    btnctr->RegisterListenEvent(m_VoiceJianJieBtn, [self](engine::GameObject* go) { if (self) self->VoiceClick(go); });
  if (m_ZiMuAnimation) m_ZiMuAnimation->Regist(btnctr);
}

void ZiMuManagerCorvel::Show(const ModeItemCorvel* item, bool playAudio) {
  if (!item) {
    m_modeitem.reset();
    Hide();
    return;
  }
  // Missing names compare as empty, so two unnamed items count as the same. Hide keeps m_modeitem,
  // so after a plain Hide this returns early for the same item; Show() without arguments brings
  // the panel back, and Show with null forgets the item.
  if (m_modeitem && m_modeitem->AssetName.value_or("") == item->AssetName.value_or("")) return;
  // The item is copied, so the caller's object need not outlive the call.
  m_modeitem = *item;
  SetText(*item);
  gameObject()->SetActive(true);
  if (m_ZiMuAnimation) m_ZiMuAnimation->CheckShow();
  if (playAudio) PlayAudioBaseOnSetting(nullptr);
}

void ZiMuManagerCorvel::Show() {
  gameObject()->SetActive(true);
  if (m_ZiMuAnimation) m_ZiMuAnimation->CheckShow();
  PlayAudioBaseOnSetting(nullptr);
}

void ZiMuManagerCorvel::CheckShow() {
  if (m_ZiMuAnimation) m_ZiMuAnimation->CheckShow();
}

void ZiMuManagerCorvel::SetText(const ModeItemCorvel& item) {
  if (m_Title) {
    engine::Log::Info(item.Chinese.value_or(""));
    m_Title->SetText(engine::Format("{0}\r\n{1}", item.Chinese.value_or(""), item.English.value_or("")));
  }
  float h = 0;
  if (m_ShowText) {
    m_ShowText->SetText(item.Describe.value_or(""));
    // Fix takes the text component, not a string, so the raw description is set first; its result
    // must be in place before the height is measured.
    if (m_ChineseTextAjuster) m_ShowText->SetText(m_ChineseTextAjuster->Fix(m_ShowText.get()));
    h = m_ShowText->preferredHeight();
  }
  if (m_TextRect) {
    m_TextRect->SetSizeDelta({m_TextRect->sizeDelta().x, h + 5});
    if (!m_IsRight) m_TextRect->SetAnchoredPosition({m_TextRect->anchoredPosition().x, -240});
  }
  // A text height of 200 makes the text box 205 high and the card 540: its height in the bottom
  // variant, while the right variant becomes 580 wide. Without a text component h stays 0 and the
  // result is 340.
  const float height = std::max(h + 340, 220.0f);
  if (m_BgRect) {
    if (m_IsRight) m_BgRect->SetSizeDelta({height + 40, m_BgRect->sizeDelta().y});
    else m_BgRect->SetSizeDelta({m_BgRect->sizeDelta().x, height});
  }
  // Comes after the resize because the collapsed position is computed from the card's current
  // size.
  if (m_ZiMuAnimation) m_ZiMuAnimation->SetAnchorPos();
}

void ZiMuManagerCorvel::Hide() {
  AudioManagerCorvel::StopAllClips();
  gameObject()->SetActive(false);
}

void ZiMuManagerCorvel::PlayAudio(const std::string& category, const std::string& clipName,
                                  std::function<void()> callback) {
  // The placeholders are in swapped order: category "cn" with module "Dinosaur" gives
  // "DinosaurAudios/cn/".
  const std::string group = engine::Format("{1}Audios/{0}/", category, moduleCategory);
  AudioManagerCorvel::PlayAudioClipInAssetBunle(group, clipName + ".ogg", std::move(callback));
}

void ZiMuManagerCorvel::PlayAudioBaseOnSetting(engine::GameObject*) {
  if (!m_modeitem) return;
  AudioManagerCorvel::StopAllClips();
  // The name is copied into the callback, so the English clip belongs to the same item as the
  // Chinese one even if m_modeitem changes in between. The Ref drops the second clip when the
  // panel is gone.
  const std::string name = m_modeitem->AssetName.value_or("");
  engine::Ref<ZiMuManagerCorvel> self(this);
  PlayAudio("cn", name, [self, name] {
    if (self) self->PlayAudio("en", name, nullptr);
  });
}

void ZiMuManagerCorvel::VoiceClick(engine::GameObject*) {
  // Before the first item, or after Show with null, there is nothing to narrate and clips already
  // playing are left alone.
  if (!m_modeitem) return;
  AudioManagerCorvel::StopAllClips();
  PlayAudio("ps", m_modeitem->AssetName.value_or(""), nullptr);
}

}  // namespace globe
