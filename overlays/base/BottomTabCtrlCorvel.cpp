/*
 * Runs the tab bar of one country: Init finds the child objects and binds the buttons,
 * InitBottomTab stores the item and opens a first tab, and each later press goes through one of
 * the Show...Tab handlers. A handler stops the clips, records the tab, sets the buttons and flag
 * through ShowBottomTabBg, and switches the panels. The text panel fills itself in ShowTab from
 * its own copy of the item, so it must be given the same country separately. m_selectimage
 * remembers the raised button between presses.
 */
#include "overlays/base/BottomTabCtrlCorvel.h"

#include <utility>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UITweens.h"
#include "frame/common/AudioManagerCorvel.h"
#include "frame/common/ButtonControllerCorvel.h"
#include "frame/common/Debuger.h"
#include "frame/common/ResourceLoaderCorvel.h"
#include "frame/common/UtilityCorvel.h"

namespace globe {

// Static, so all bars share one value; it holds the tab opened last on any of them.
StateBottomTabType BottomTabCtrlCorvel::currentTabType = StateBottomTabType::BaiKei;

void BottomTabCtrlCorvel::PlayCountryCn(const std::string& clipName, Action callback) {
  AudioManagerCorvel::PlayAudioClipInAssetBunle("StateAudios/cn/", clipName + ".ogg", std::move(callback));
}

void BottomTabCtrlCorvel::PlayCountryEn(const std::string& clipName, Action callback) {
  AudioManagerCorvel::PlayAudioClipInAssetBunle("StateAudios/en/", clipName + ".wav", std::move(callback));
}

void BottomTabCtrlCorvel::PlayCountryPs(const std::string& clipName, Action callback) {
  AudioManagerCorvel::PlayAudioClipInAssetBunle("StateAudios/ps/", clipName + ".ogg", std::move(callback));
}

void BottomTabCtrlCorvel::Reflect(engine::TypeBuilder<BottomTabCtrlCorvel>& t) {
  t.Field("Button_BK", &BottomTabCtrlCorvel::Button_BK)
      .Field("Button_GK", &BottomTabCtrlCorvel::Button_GK)
      .Field("Button_JD", &BottomTabCtrlCorvel::Button_JD)
      .Field("Button_CS", &BottomTabCtrlCorvel::Button_CS)
      .Field("Button_FS", &BottomTabCtrlCorvel::Button_FS)
      .Field("Button_MS", &BottomTabCtrlCorvel::Button_MS)
      .Field("m_StateRender", &BottomTabCtrlCorvel::m_StateRender)
      .Field("TabShow", &BottomTabCtrlCorvel::TabShow)
      .Field("TabShow_ChengShi", &BottomTabCtrlCorvel::TabShow_ChengShi)
      .Field("TabShow_GK", &BottomTabCtrlCorvel::TabShow_GK);
}

// Call this before InitBottomTab, which writes the title and hands the picture on only if they
// were found here. A missing child leaves its field as it was. Without a registry the children are
// still looked up, but no button is bound.
void BottomTabCtrlCorvel::Init(ButtonControllerCorvel* registry) {
  auto child = [&](const char* path) -> engine::GameObject* {
    engine::Transform* t = transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  };
  if (auto* title = child("Image_left_bg/title_ch")) m_Title_C = title->GetComponent<engine::ui::Text>();
  if (auto* image = child("Image_left_bg/stateSector")) m_StateImage = image->GetComponent<engine::ui::Image>();
  m_BtnCn = child("Image_left_bg/btnCn");
  m_BtnEn = child("Image_left_bg/btnEn");
  m_BtnVoice = child("Image_left_bg/btnVoice");
  if (!registry) return;
  engine::Ref<BottomTabCtrlCorvel> self(this);
  // Wraps a member handler as a listener that holds a Ref to the bar, so a press that arrives
  // after the bar is destroyed is ignored.
  auto bind = [&](void (BottomTabCtrlCorvel::*handler)(engine::GameObject*)) {
    return [self, handler](engine::GameObject* button) {
      if (self) (self.get()->*handler)(button);
    };
  };
  registry->RegisterListenEvent("btn_baike", bind(&BottomTabCtrlCorvel::ShowBaikeTab), true);
  registry->RegisterListenEvent("btn_gaikuang", bind(&BottomTabCtrlCorvel::ShowGaiKuangTab), true);
  registry->RegisterListenEvent("btn_jingdian", bind(&BottomTabCtrlCorvel::ShowJingDianTab), true);
  registry->RegisterListenEvent("btn_chengshi", bind(&BottomTabCtrlCorvel::ShowChengShiTab), true);
  registry->RegisterListenEvent("btn_fushi", bind(&BottomTabCtrlCorvel::ShowFuShiTab), true);
  registry->RegisterListenEvent("btn_meishi", bind(&BottomTabCtrlCorvel::ShowMeiShiTab), true);
  registry->RegisterListenEvent(m_BtnVoice, bind(&BottomTabCtrlCorvel::PlayIntroDuction));
  registry->RegisterListenEvent(m_BtnCn, bind(&BottomTabCtrlCorvel::PlaySoundCn));
  registry->RegisterListenEvent(m_BtnEn, bind(&BottomTabCtrlCorvel::PlaySoundEn));
}

void BottomTabCtrlCorvel::InitBottomTab(BottomTabType layout, const CountryModeItemCorvel& item) {
  // Stored before a tab is opened, because ShowBottomTabBg asks this item whether the country is
  // shown, and the sound buttons take the clip name from it.
  m_Item = item;
  if (m_Title_C) m_Title_C->SetText(TextOf(item.Chinese));
  // The flag shows the sprite's part of its atlas texture.
  engine::Sprite* flag = ResourceLoaderCorvel::LoadFromResources<engine::Sprite>("flag/" + TextOf(item.AssetName));
  // Pixels become fractions of the atlas. A 128 x 64 sprite at (256, 128) in a 1024 x 512 texture
  // gives the scale (0.125, 0.125) and the offset (0.25, 0.25). If the sprite, its texture or the
  // material is missing, the flag keeps the texture it had.
  if (flag && flag->texture() && m_StateRender && m_StateRender->material()) {
    engine::Texture* texture = flag->texture();
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    const engine::Rect r = flag->textureRect();
    engine::Material* material = m_StateRender->material();
    material->SetMainTexture(texture);
    material->SetMainTextureScale({r.width / w, r.height / h});
    material->SetMainTextureOffset({r.x / w, r.y / h});
  }
  struct Layout {
    bool bk, gk, jd, cs, fs, ms, baike;
  };
  // Switches the button's parent object rather than the button, so whatever else stands under that
  // parent appears and goes with it. A missing button or parent is skipped.
  auto present = [](const engine::Ref<engine::RectTransform>& button, bool on) {
    if (button && button->parent()) button->parent()->gameObject()->SetActive(on);
  };
  // Stays empty for a layout value outside the four cases; the buttons then keep their presence
  // and the encyclopaedia opens. BGC, for example, has baike false and opens the overview.
  std::optional<Layout> tabs;
  switch (layout) {
    case BottomTabType::BGJCFM: tabs = Layout{true, true, true, true, true, true, true}; break;
    case BottomTabType::BGC: tabs = Layout{false, true, false, true, false, false, false}; break;
    case BottomTabType::BGJFM: tabs = Layout{true, true, true, false, true, true, true}; break;
    case BottomTabType::BG: tabs = Layout{false, true, false, false, false, false, false}; break;
  }
  if (tabs) {
    present(Button_BK, tabs->bk);
    present(Button_GK, tabs->gk);
    present(Button_JD, tabs->jd);
    present(Button_CS, tabs->cs);
    present(Button_FS, tabs->fs);
    present(Button_MS, tabs->ms);
  }
  if (!tabs || tabs->baike) {
    ShowBaikeTab(nullptr);
  } else {
    ShowGaiKuangTab(nullptr);
  }
}

StateTabShowOneCorvel* BottomTabCtrlCorvel::TextPanel() const {
  return TabShow ? TabShow->GetComponent<StateTabShowOneCorvel>() : nullptr;
}

// Callers pass true for exactly one panel, so showing one hides the other two.
void BottomTabCtrlCorvel::ShowPanels(bool overview, bool text, bool cities) {
  UtilityCorvel::SetObjectActive(TabShow_GK, overview);
  UtilityCorvel::SetObjectActive(TabShow, text);
  UtilityCorvel::SetObjectActive(TabShow_ChengShi, cities);
}

void BottomTabCtrlCorvel::ShowBaikeTab(engine::GameObject*) {
  AudioManagerCorvel::StopAllClips();
  currentTabType = StateBottomTabType::BaiKei;
  ShowBottomTabBg(StateBottomTabType::BaiKei);
  if (auto* panel = TextPanel()) panel->ShowTab(StateBottomTabType::BaiKei, m_StateImage.get());
  ShowPanels(false, true, false);
}

void BottomTabCtrlCorvel::ShowGaiKuangTab(engine::GameObject*) {
  AudioManagerCorvel::StopAllClips();
  currentTabType = StateBottomTabType::GaiKuang;
  // For this tab ShowTab puts no text on the panel: it hides the picture and turns its own object
  // off. ShowPanels then brings up the overview.
  if (auto* panel = TextPanel()) panel->ShowTab(StateBottomTabType::GaiKuang, m_StateImage.get());
  ShowBottomTabBg(StateBottomTabType::GaiKuang);
  Debuger::Log("ShowGaiKuangTab");
  ShowPanels(true, false, false);
}

// The common path of the sights, dress and food tabs, which differ in the tab value and the log
// line. ShowTab comes last and fills the panel that ShowPanels has just made active.
void BottomTabCtrlCorvel::TextTab(StateBottomTabType tab, const char* log) {
  AudioManagerCorvel::StopAllClips();
  currentTabType = tab;
  ShowBottomTabBg(tab);
  Debuger::Log(log);
  ShowPanels(false, true, false);
  if (auto* panel = TextPanel()) panel->ShowTab(tab, m_StateImage.get());
}

void BottomTabCtrlCorvel::ShowJingDianTab(engine::GameObject*) { TextTab(StateBottomTabType::JingDian, "ShowJingDianTab"); }
void BottomTabCtrlCorvel::ShowFuShiTab(engine::GameObject*) { TextTab(StateBottomTabType::FuShi, "ShowFuShiTab"); }
void BottomTabCtrlCorvel::ShowMeiShiTab(engine::GameObject*) { TextTab(StateBottomTabType::MeiShi, "ShowMeiShiTab"); }

void BottomTabCtrlCorvel::ShowChengShiTab(engine::GameObject*) {
  AudioManagerCorvel::StopAllClips();
  currentTabType = StateBottomTabType::ChengShi;
  ShowBottomTabBg(StateBottomTabType::ChengShi);
  Debuger::Log("ShowChengShiTab");
  ShowPanels(false, false, true);
  if (auto* panel = TextPanel()) panel->ShowTab(StateBottomTabType::ChengShi, m_StateImage.get());
}

// Each tab maps to one row: the two name buttons, the voice button, the flag and the button to
// raise. For a shown country the sights tab gives names on, voice off and flag off. Without an
// item, shown is false and all three sound buttons are hidden.
void BottomTabCtrlCorvel::ShowBottomTabBg(StateBottomTabType tab) {
  const bool shown = m_Item && m_Item->IsShowCountry();
  struct Row {
    bool names, voice, flag;
    engine::RectTransform* raised;
  };
  // Starts with everything off and no button, so an unlisted tab value hides all and raises
  // nothing, as SetImageActive returns on null.
  Row row{};
  switch (tab) {
    case StateBottomTabType::BaiKei: row = {shown, shown, true, Button_BK.get()}; break;
    case StateBottomTabType::GaiKuang: row = {false, false, true, Button_GK.get()}; break;
    case StateBottomTabType::JingDian: row = {shown, false, false, Button_JD.get()}; break;
    case StateBottomTabType::ChengShi: row = {false, false, true, Button_CS.get()}; break;
    case StateBottomTabType::FuShi: row = {shown, false, false, Button_FS.get()}; break;
    case StateBottomTabType::MeiShi: row = {shown, false, false, Button_MS.get()}; break;
  }
  UtilityCorvel::SetObjectActive(m_BtnCn, row.names);
  UtilityCorvel::SetObjectActive(m_BtnEn, row.names);
  UtilityCorvel::SetObjectActive(m_BtnVoice, row.voice);
  if (m_StateRender && m_StateRender->transform()->parent())
    m_StateRender->transform()->parent()->gameObject()->SetActive(row.flag);
  SetImageActive(row.raised, true);
}

void BottomTabCtrlCorvel::SetImageActive(engine::RectTransform* button, bool) {
  // The button already raised needs no slide, so reopening its tab leaves it where it stands. The
  // bool argument is not used.
  if (!button || button == m_selectimage.get()) return;
  engine::Ref<BottomTabCtrlCorvel> self(this);
  engine::Ref<engine::RectTransform> target(button);
  // The lambda captures nothing and takes both Refs as parameters, because a coroutine copies its
  // parameters into its frame, whereas captures would be lost with the temporary closure at the
  // first suspension.
  StartCoroutine([](engine::Ref<BottomTabCtrlCorvel> self, engine::Ref<engine::RectTransform> target) -> engine::Task {
    co_await engine::NextFrame();
    // Either object may have been destroyed during the frame just waited.
    if (!self || !target) co_return;
    // A slide still running is replaced by the new one.
    if (self->m_Sequence.IsActive()) self->m_Sequence.Kill();
    engine::Sequence s = engine::Tweening::Sequence();
    // The two slides run together: the old button goes down to 5 while the new one rises to 100.
    // The first time no button is raised yet, and the new one slides alone.
    if (self->m_selectimage) s.Append(engine::DOAnchorPosY(self->m_selectimage.get(), 5, 0.141f));
    s.Join(engine::DOAnchorPosY(target.get(), 100, 0.141f));
    Debuger::Log("----------- 创建动画");
    s.OnComplete([self, target] {
      Debuger::Log("----------- ProcAnimation 播放完成 执行回调");
      if (self) self->m_selectimage = target;
      Debuger::Log("----------- ProcAnimation Completed");
    });
    s.OnKill([] { Debuger::Log("----------- ProcAnimation Killed"); });
    // Kept so that the next slide can find this one and kill it if it is still running.
    self->m_Sequence = s;
    Debuger::Log("----------- 等待完成。");
  }(self, target));
}

// The flag's parent is what ShowBottomTabBg switches too. Enabling the bar again does not bring
// the flag back by itself; the next tab opened sets it.
void BottomTabCtrlCorvel::OnDisable() {
  if (m_StateRender && m_StateRender->transform()->parent())
    m_StateRender->transform()->parent()->gameObject()->SetActive(false);
}

void BottomTabCtrlCorvel::PlaySoundCn(engine::GameObject*) {
  // The same condition decides in ShowBottomTabBg whether the name buttons may appear, so the
  // handler and the display agree.
  if (!m_Item || !m_Item->IsShowCountry()) return;
  AudioManagerCorvel::StopAllClips();
  PlayCountryCn(TextOf(m_Item->AssetName), nullptr);
}

void BottomTabCtrlCorvel::PlaySoundEn(engine::GameObject*) {
  if (!m_Item || !m_Item->IsShowCountry()) return;
  AudioManagerCorvel::StopAllClips();
  PlayCountryEn(TextOf(m_Item->AssetName), nullptr);
}

void BottomTabCtrlCorvel::PlayIntroDuction(engine::GameObject*) {
  if (!m_Item) return;
  AudioManagerCorvel::StopAllClips();
  PlayCountryPs(TextOf(m_Item->AssetName), nullptr);
}

}  // namespace globe
