/*
 * Runs a two-tab teaching board in which button presses drive timelines, tab and sprite states, a
 * sliding text panel and narration. Start prepares the timelines and begins a chain of loads, data
 * first and then the click sound, which ends in Bind; Bind fills regBtnSpriteDic before it chooses
 * the first tab, because the tab handlers show or hide the buttons found there. Both tabs and the
 * step buttons end in ClickEvent, which uses the pressed object's name as the key for text and
 * narration. Play-all runs as a coroutine whose handle is kept so that a later press can stop it.
 */
#include "lessons/thermalcirculation/ThermalCirculation.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"
#include "frame/lessonkit/StudentConstants.h"
#include "frame/lessonkit/Util.h"

using namespace engine;

namespace globe::thermal {

namespace {
constexpr const char* kAudioGroup = "ThermalCirculation_Audio/";
void Show(const Ref<RectTransform>& r, bool on) {
  if (r) r->gameObject()->SetActive(on);
}
// Gives null for an empty reference as well as for an object without an Image, so callers need one
// test before they set a colour.
ui::Image* ImageOf(const Ref<RectTransform>& r) { return r ? r->GetComponent<ui::Image>() : nullptr; }
}  // namespace

void ThermalCirculationUIManager::ClickSpriteArr::Reflect(StructBuilder<ClickSpriteArr>& s) {
  s.Field("rectTransform", &ClickSpriteArr::rectTransform).Field("Normal", &ClickSpriteArr::Normal)
      .Field("Selected", &ClickSpriteArr::Selected);
}

// The two state flags, the loader reference and regBtnSpriteDic are not listed here: they are
// run-time state, filled or changed by the handlers.
void ThermalCirculationUIManager::Reflect(TypeBuilder<ThermalCirculationUIManager>& t) {
  using C = ThermalCirculationUIManager;
  t.Field("Mask", &C::Mask).Field("homeBtn", &C::homeBtn).Field("toogleBtn", &C::toogleBtn)
      .Field("audioBtn", &C::audioBtn).Field("content0Recttransform", &C::content0Recttransform)
      .Field("content1Recttransform", &C::content1Recttransform).Field("content0_TimeC", &C::content0_TimeC)
      .Field("timeUIControllers", &C::timeUIControllers).Field("btn_Qiya", &C::btn_Qiya)
      .Field("btn_Relihuanliu", &C::btn_Relihuanliu).Field("btn_global", &C::btn_global)
      .Field("clickSpriteArrs", &C::clickSpriteArrs).Field("btn_otherRects", &C::btn_otherRects)
      .Field("textInfoContent", &C::textInfoContent).Field("InfoRectTransform", &C::InfoRectTransform)
      .Field("selectedColor", &C::selectedColor).Field("unSelectedColor", &C::unSelectedColor)
      .Field("audioSource", &C::audioSource)
      .Method("Init", &C::Init).Method("BtnToogleInfoEvent", &C::BtnToogleInfoEvent)
      .Method("BtnQiyaEvent", &C::BtnQiyaEvent).Method("BtnReliEvent", &C::BtnReliEvent)
      .Method("BottomBtnEvent", &C::BottomBtnEvent).Method("BtnBottomGlobalEvent", &C::BtnBottomGlobalEvent)
      .Method("ClickEvent", &C::ClickEvent);
}

void ThermalCirculationUIManager::Start() {
  AdaptiveUI();
  // Each timeline is initialised before the first Play, and the buttons do nothing until Bind,
  // which runs after both loads.
  if (content0_TimeC) content0_TimeC->Init();
  for (const auto& player : timeUIControllers)
    if (player) player->Init();
  if (content0_TimeC) content0_TimeC->Play(-1);
  Init();
  thermalCirculationDatas = Ref<board::BoardDatas>(gameObject()->AddComponent<ThermalCirculationDatas>());
  Ref<ThermalCirculationUIManager> self(this);
  // The read can end after this object is gone, so the callback tests its reference before using
  // it.
  thermalCirculationDatas->ReadData([self] { if (self) self->OnDataLoaded(); });
}

void ThermalCirculationUIManager::Init() {
  Show(content0Recttransform, true);
  Show(content1Recttransform, false);
  if (InfoRectTransform) InfoRectTransform->SetAnchoredPosition({0, InfoRectTransform->anchoredPosition().y});
}

// The loader's callback is a plain function and cannot await, so the rest of the start-up
// continues in a coroutine.
void ThermalCirculationUIManager::OnDataLoaded() { StartCoroutine(LoadClickThenBind()); }

Task ThermalCirculationUIManager::LoadClickThenBind() {
  Ref<AudioClip> click;
  // The callback writes to the local click by reference. That holds because this coroutine awaits
  // the load, which keeps the local alive until the clip has arrived.
  Task load = Util::LoadFileFromAddress<AudioClip>(std::string(kAudioGroup) + "clickAudio.mp3",
                                                   [&click](AudioClip* c) { click = Ref<AudioClip>(c); });
  co_await std::move(load);
  if (!click) Log::Warning(std::string(kAudioGroup) + "clickAudio.mp3 did not load: the board's buttons stay silent");
  Bind(click.get());
}

bool ThermalCirculationUIManager::Register(RectTransform* button) {
  // The map's keys double as the record of what is bound: a null or already known button returns
  // false, and the caller then skips its binding.
  if (!button || regBtnSpriteDic.count(button)) return false;
  const ClickSpriteArr* pair = GetClickSpriteArrByRectTransform(button);
  // A button without a sprite pair is still entered, with empty sprites. It is then shown and
  // hidden with its tab, while ShowSprites leaves its picture alone.
  regBtnSpriteDic[button] = pair ? *pair : ClickSpriteArr{Ref<RectTransform>(button), {}, {}};
  return true;
}

void ThermalCirculationUIManager::Bind(AudioClip* click) {
  Ref<ThermalCirculationUIManager> self(this);
  // Handlers that pass a function here act from the press animation's callback; the panel toggle
  // and the step buttons pass nullptr and act at once.
  auto pulseThen = [](RectTransform* r, std::function<void()> then) { Util::GlobalUIClickAnimation(r, std::move(then)); };
  if (homeBtn) {
    Ref<RectTransform> r = homeBtn;
    Util::SetEventTriggerAction(homeBtn->gameObject(), [r, pulseThen](ui::PointerEventData*) {
      pulseThen(r.get(), [] { SceneManager::LoadScene(StudentConstants::STUDENT_DOWNLOAD_MANAGER); });
    }, click);
  }
  if (audioBtn) {
    Ref<RectTransform> r = audioBtn;
    Util::SetEventTriggerAction(audioBtn->gameObject(), [self, r, pulseThen](ui::PointerEventData*) {
      if (r) Log::Info("ThermalCirculation: replay " + r->gameObject()->name());
      pulseThen(r.get(), [self] {
        // Replays whatever clip ClickEvent last set; before the first narration has loaded there
        // may be none, hence the test.
        if (self && self->audioSource && self->audioSource->clip()) self->audioSource->Play();
      });
    }, click);
  }
  if (toogleBtn) {
    Ref<RectTransform> r = toogleBtn;
    Util::SetEventTriggerAction(toogleBtn->gameObject(), [self, r, pulseThen](ui::PointerEventData*) {
      pulseThen(r.get(), nullptr);
      if (self && r) self->BtnToogleInfoEvent(r->gameObject());
    }, click);
  }
  if (btn_Qiya) {
    Ref<RectTransform> r = btn_Qiya;
    Util::SetEventTriggerAction(btn_Qiya->gameObject(), [self, r, pulseThen](ui::PointerEventData*) {
      pulseThen(r.get(), [self, r] { if (self && r) self->BtnQiyaEvent(r->gameObject()); });
    }, click);
  }
  if (btn_Relihuanliu) {
    Ref<RectTransform> r = btn_Relihuanliu;
    Util::SetEventTriggerAction(btn_Relihuanliu->gameObject(), [self, r, pulseThen](ui::PointerEventData*) {
      pulseThen(r.get(), [self] { if (self) self->BtnReliEvent(); });
    }, click);
  }
  // Play-all is registered ahead of the steps, so if it also stood in btn_otherRects it would keep
  // this binding and be skipped below.
  if (Register(btn_global.get())) {
    Ref<RectTransform> r = btn_global;
    Util::SetEventTriggerAction(btn_global->gameObject(), [self, r, pulseThen](ui::PointerEventData*) {
      pulseThen(r.get(), [self, r] { if (self && r) self->BtnBottomGlobalEvent(r->gameObject()); });
    }, click);
  }
  for (const auto& step : btn_otherRects) {
    // A button listed twice is bound once; the others still bind.
    if (!Register(step.get())) continue;
    Ref<RectTransform> r = step;
    Util::SetEventTriggerAction(step->gameObject(), [self, r, pulseThen](ui::PointerEventData*) {
      pulseThen(r.get(), nullptr);
      if (self && r) self->BottomBtnEvent(r->gameObject());
    }, click);
  }
  // Comes after all registration, since it hides the registered buttons; the mask goes last, once
  // the board is in its first state.
  if (btn_Qiya) BtnQiyaEvent(btn_Qiya->gameObject());
  Show(Mask, false);
}

const ThermalCirculationUIManager::ClickSpriteArr* ThermalCirculationUIManager::GetClickSpriteArrByRectTransform(
    RectTransform* r) const {
  for (const ClickSpriteArr& pair : clickSpriteArrs)
    if (pair.rectTransform.get() == r) return &pair;
  return nullptr;
}

void ThermalCirculationUIManager::BtnQiyaEvent(GameObject* image) {
  Show(content0Recttransform, true);
  Show(content1Recttransform, false);
  // The play-all and step buttons belong to the other tab, and regBtnSpriteDic holds exactly
  // those.
  for (auto& [button, pair] : regBtnSpriteDic) button->gameObject()->SetActive(false);
  if (auto* i = ImageOf(btn_Qiya)) i->SetColor(selectedColor);
  if (auto* i = ImageOf(btn_Relihuanliu)) i->SetColor(unSelectedColor);
  for (const auto& player : timeUIControllers)
    if (player) player->ResetAll();
  if (content0_TimeC) {
    content0_TimeC->ResetAll();
    content0_TimeC->Play(-1);
  }
  ClickEvent(image);
}

void ThermalCirculationUIManager::BtnReliEvent() {
  Show(content0Recttransform, false);
  Show(content1Recttransform, true);
  for (auto& [button, pair] : regBtnSpriteDic) button->gameObject()->SetActive(true);
  if (auto* i = ImageOf(btn_Qiya)) i->SetColor(unSelectedColor);
  if (auto* i = ImageOf(btn_Relihuanliu)) i->SetColor(selectedColor);
  for (const auto& player : timeUIControllers)
    if (player) player->ResetAll();
  if (content0_TimeC) content0_TimeC->ResetAll();
  // Opening this tab counts as a press of the first step, which brings its timeline, sprite, text
  // and narration. With no first step, text and narration stay as they were.
  if (!btn_otherRects.empty() && btn_otherRects.front()) BottomBtnEvent(btn_otherRects.front()->gameObject());
}

void ThermalCirculationUIManager::ShowSprites(RectTransform* chosen) {
  for (auto& [button, pair] : regBtnSpriteDic) {
    auto* image = button->GetComponent<ui::Image>();
    // One pass sets the chosen button to Selected and the others to Normal, so no earlier choice
    // has to be remembered.
    Sprite* sprite = button == chosen ? pair.Selected.get() : pair.Normal.get();
    if (image && sprite) image->SetSprite(sprite);
  }
}

void ThermalCirculationUIManager::BottomBtnEvent(GameObject* image) {
  if (!image) return;
  RectTransform* pressed = RectTransform::From(image->transform());
  // Stays -1 when the pressed object is not a listed step; then every timeline is reset and none
  // plays.
  int k = -1;
  for (size_t i = 0; i < btn_otherRects.size(); ++i)
    if (btn_otherRects[i].get() == pressed) {
      k = static_cast<int>(i);
      break;
    }
  // Play-all is stopped before the resets; otherwise its pending wait would end later and start
  // another step over the one just chosen.
  if (is_GlobalAniStart) {
    if (allAnimation_) StopCoroutine(allAnimation_);
    is_GlobalAniStart = false;
  }
  for (size_t i = 0; i < timeUIControllers.size(); ++i) {
    TimeUIControllerUtil* player = timeUIControllers[i].get();
    if (!player) continue;
    player->ResetAll();
    // With five timelines and step index 2 pressed, 0 and 1 get Play(10000), 2 gets Play(-1), and
    // 3 and 4 stay reset. The cast to int matters: compared as unsigned, a k of -1 would be larger
    // than every index.
    if (static_cast<int>(i) < k) player->Play(10000);
    else if (static_cast<int>(i) == k) player->Play(-1);
  }
  ShowSprites(pressed);
  ClickEvent(image);
}

void ThermalCirculationUIManager::BtnBottomGlobalEvent(GameObject*) {
  for (const auto& player : timeUIControllers)
    if (player) player->ResetAll();
  // A second press during a run drops the old coroutine first, so two sequences never start steps
  // side by side.
  if (allAnimation_) StopCoroutine(allAnimation_);
  allAnimation_ = StartCoroutine(BtnAllAnimationPlay());
  ShowSprites(btn_global.get());
  if (InfoRectTransform) {
    // The slide is killed before the position is set, or its next update would pull the panel
    // back. An x of the full height is 79 beyond the place where the toggle parks it.
    DOKill(InfoRectTransform.get());
    InfoRectTransform->SetAnchoredPosition({InfoRectTransform->rect().height, InfoRectTransform->anchoredPosition().y});
  }
}

Task ThermalCirculationUIManager::BtnAllAnimationPlay() {
  is_GlobalAniStart = true;
  // The steps start at 0, 5, 8 and 11 s; with fewer players, those there are.
  static constexpr float kWaitAfter[] = {5, 3, 3};
  const size_t steps = std::min<size_t>(4, timeUIControllers.size());
  for (size_t i = 0; i < steps; ++i) {
    if (timeUIControllers[i]) timeUIControllers[i]->Play(-1);
    // No wait follows the last step: three timelines start at 0, 5 and 8 s. An empty entry still
    // takes up its wait, so the later steps keep their times.
    if (i + 1 < steps) co_await WaitForSeconds(kWaitAfter[i]);
  }
}

void ThermalCirculationUIManager::ClickEvent(GameObject* image) {
  if (!image) return;
  const std::string name = image->name();
  if (thermalCirculationDatas) {
    auto it = thermalCirculationDatas->infoDic.find(name);
    // A name without an entry leaves the text and panel unchanged, but its narration is still
    // requested below.
    if (it != thermalCirculationDatas->infoDic.end()) {
      if (textInfoContent) textInfoContent->SetText(it->second.Content);
      StartCoroutine(UpdateTextRectSize());
    }
  }
  if (audioSource && audioSource->clip()) audioSource->Pause();
  // Numbers the requests: if press 1's clip arrives after press 2, its 1 no longer equals the
  // counter's 2 and the clip is dropped.
  const int request = ++narrationRequest_;
  Ref<ThermalCirculationUIManager> self(this);
  StartCoroutine(Util::LoadFileFromAddress<AudioClip>(std::string(kAudioGroup) + name + ".ogg", [self, request](AudioClip* clip) {
    // Only the latest press's narration plays.
    if (!self || request != self->narrationRequest_ || !self->audioSource) return;
    self->audioSource->SetClip(clip);
    self->audioSource->Play();
  }));
}

void ThermalCirculationUIManager::BtnToogleInfoEvent(GameObject* image) {
  if (!InfoRectTransform) return;
  const float h = InfoRectTransform->rect().height;
  if (image) DOKill(image->transform());
  // Running tweens end before new ones start, so a quick second press turns the panel round from
  // where it is.
  DOKill(InfoRectTransform.get());
  const bool wasOpen = isToogleInitState;
  isToogleInitState = !wasOpen;
  if (image) DOLocalRotate(image->transform(), wasOpen ? Vector3(0, 0, -180) : Vector3(0, 0, 0), 0.2f);
  Show(audioBtn, isToogleInitState);
  // Open is x 0. Closed is the height less 79: a height of 600 gives 521.
  DOAnchorPosX(InfoRectTransform.get(), isToogleInitState ? 0.0f : h - 79, 0.75f);
}

Task ThermalCirculationUIManager::UpdateTextRectSize() {
  // The text was set in this same frame; waiting for its end lets the layout catch up before the
  // height is read.
  co_await WaitForEndOfFrame();
  if (!InfoRectTransform) co_return;
  const float h0 = InfoRectTransform->rect().height;
  if (toogleBtn) DOKill(toogleBtn.get());
  DOKill(InfoRectTransform.get());
  if (toogleBtn) {
    if (isToogleInitState) DOLocalRotate(toogleBtn.get(), Vector3(0, 0, 0), 0.2f);
    else toogleBtn->SetLocalEulerAngles(Vector3(0, 0, 0));
  }
  float textHeight = 0;
  if (textInfoContent)
    if (RectTransform* r = RectTransform::From(textInfoContent->transform())) textHeight = r->rect().height;
  // The text's height sets the panel's x size, and the y size keeps the height read above: a text
  // 350 high gives 550, no text gives 200.
  InfoRectTransform->SetSizeDelta({std::max(textHeight + 200, 200.0f), h0});
  Show(audioBtn, true);
  // New text always opens the panel, even one the user had closed, so the flag and the replay
  // button are set to match.
  isToogleInitState = true;
  DOAnchorPosX(InfoRectTransform.get(), 0, 0.75f);
}

}  // namespace globe::thermal
