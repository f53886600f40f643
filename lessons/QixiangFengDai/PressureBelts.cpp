/*
 * Turns presses on scene sprites into explanations with sound, shown in a sliding panel, on cards,
 * or both. Btn2DSpriteBtn filters out presses that belong to the UI and raises onClick;
 * BtnsControlls maps that to an entry of btns, fills the panel and hands the same entry to any
 * QiyaYx card it shows. The panel's state lies in isClosing (the side it is on or heading for),
 * isAn (an arrow slide is running) and originalPanelY (the open position), which Start must record
 * before anything slides. QFActionAn is separate and only initialises a time controller.
 */
#include "lessons/QixiangFengDai/PressureBelts.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"

namespace globe {

namespace {
// A missing object and an object without a Button both give null, so callers need one test.
engine::ui::Button* ButtonOf(engine::GameObject* go) { return go ? go->GetComponent<engine::ui::Button>() : nullptr; }
}  // namespace

// --- Btn2DSpriteBtn ---

void Btn2DSpriteBtn::Reflect(engine::TypeBuilder<Btn2DSpriteBtn>& t) { t.Field("onClick", &Btn2DSpriteBtn::onClick); }

// The first query covers the mouse pointer; a touch has to be asked about by its finger id, and
// only the first touch is examined. Without an event system no press counts as being over the UI.
bool Btn2DSpriteBtn::PointerOverUI() {
  engine::ui::EventSystem* events = engine::ui::EventSystem::current();
  if (!events) return false;
  if (events->IsPointerOverGameObject()) return true;
  return engine::Input::touchCount() > 0 && events->IsPointerOverGameObject(engine::Input::GetTouch(0).fingerId);
}

void Btn2DSpriteBtn::OnMouseDown() {
  // Without this test a press on a panel lying over a sprite would also trigger the sprite.
  if (PointerOverUI()) return;
  onClick.Invoke();
}

// --- QiyaYx ---

void QiyaYx::Reflect(engine::TypeBuilder<QiyaYx>& t) {
  t.Field("audioSource", &QiyaYx::audioSource);
}

// The children are found by name, so "close" and "audioBtn" have to match the card's hierarchy; a
// missing one just leaves that function out.
void QiyaYx::Start() {
  engine::Ref<QiyaYx> self(this);
  if (engine::Transform* close = transform()->Find("close"))
    if (engine::ui::Button* b = ButtonOf(close->gameObject()))
      b->onClick.AddListener([self] {
        if (!self) return;
        if (self->audioSource) self->audioSource->Stop();
        self->gameObject()->SetActive(false);
      });
  if (engine::Transform* replay = transform()->Find("audioBtn"))
    if (engine::ui::Button* b = ButtonOf(replay->gameObject()))
      b->onClick.AddListener([self] {
        if (self && self->audioSource) self->audioSource->Play();
      });
}

// Fills the card from an entry and starts its sound at once. The children "image", "title" and
// "content" are each optional, and the title gets a colon: "A" is shown as "A:".
void QiyaYx::SetData(const DetailContent& entry) {
  if (audioSource) {
    audioSource->SetClip(entry.audioClip.get());
    audioSource->Play();
  }
  gameObject()->SetActive(true);
  if (engine::Transform* image = transform()->Find("image"))
    if (auto* img = image->GetComponent<engine::ui::Image>()) img->SetSprite(entry.sprite.get());
  if (engine::Transform* title = transform()->Find("title"))
    if (auto* txt = title->GetComponent<engine::ui::Text>()) txt->SetText(entry.title + ":");
  if (engine::Transform* content = transform()->Find("content"))
    if (auto* txt = content->GetComponent<engine::ui::Text>()) txt->SetText(entry.text);
}

// --- BtnsControlls ---

void BtnsControlls::Reflect(engine::TypeBuilder<BtnsControlls>& t) {
  // isClosing is scene data, so the scene decides whether the panel begins in its lowered
  // position.
  t.Field("btns", &BtnsControlls::btns)
      .Field("popupPanel", &BtnsControlls::popupPanel)
      .Field("text", &BtnsControlls::text)
      .Field("audioBtn", &BtnsControlls::audioBtn)
      .Field("Arrow", &BtnsControlls::Arrow)
      .Field("audioSource", &BtnsControlls::audioSource)
      .Field("ClickAudio", &BtnsControlls::ClickAudio)
      .Field("animationDuration", &BtnsControlls::animationDuration)
      .Field("moveDistance", &BtnsControlls::moveDistance)
      .Field("isClosing", &BtnsControlls::isClosing)
      .Method("Popup", &BtnsControlls::Popup);
}

void BtnsControlls::Start() {
  engine::Ref<BtnsControlls> self(this);
  for (size_t i = 0; i < btns.size(); ++i) {
    Btn2DSpriteBtn* sprite = btns[i].btn ? btns[i].btn->GetComponent<Btn2DSpriteBtn>() : nullptr;
    // Skipping an entry does not shift the others: each listener keeps its own index i into btns.
    if (!sprite) continue;
    // By index: the list is scene data and does not change after start-up.
    sprite->onClick.AddListener([self, i] {
      if (self && i < self->btns.size()) self->ClickFun(self->btns[i]);
    });
  }
  if (popupPanel) {
    // Stays hidden until an entry is pressed; ClickFun activates it.
    popupPanel->gameObject()->SetActive(false);
    originalPanelY = popupPanel->anchoredPosition().y;
    // With an authored y of 100 and moveDistance 300 the closed position is -200. Both ends derive
    // from originalPanelY, so repeated slides do not drift.
    const float y = isClosing ? originalPanelY - moveDistance : originalPanelY;
    popupPanel->SetAnchoredPosition({popupPanel->anchoredPosition().x, y});
    if (engine::ui::Button* arrow = Arrow ? Arrow->GetComponent<engine::ui::Button>() : nullptr)
      arrow->onClick.AddListener([self] {
        if (self) self->Popup();
      });
    if (engine::ui::Button* replay = ButtonOf(audioBtn.get()))
      replay->onClick.AddListener([self] {
        if (self && self->audioSource) self->audioSource->Play();
      });
  }
  if (ClickAudio) {
    // A source of its own, so the click sound does not replace the clip held by audioSource.
    click = gameObject()->AddComponent<engine::AudioSource>();
    click->SetPlayOnAwake(false);
    click->SetClip(ClickAudio.get());
  }
}

void BtnsControlls::PlayClick() {
  if (click) click->Play();
}

void BtnsControlls::ClickFun(const DetailContent& entry) {
  PlayClick();
  if (popupPanel) {
    popupPanel->gameObject()->SetActive(true);
    if (text) text->SetText(entry.text);
    // Set before handleAn, which starts playback of whatever clip the source holds.
    if (audioSource) audioSource->SetClip(entry.audioClip.get());
    // Records the panel as open, so the next arrow press closes it whichever state it was in.
    isClosing = false;
    handleAn(false);
  }
  // Runs with or without a panel. An object that has no QiyaYx is simply activated, and objects
  // shown by an earlier entry are not hidden here.
  for (const engine::Ref<engine::GameObject>& shown : entry.showObj) {
    if (!shown) continue;
    shown->SetActive(true);
    if (QiyaYx* card = shown->GetComponent<QiyaYx>()) card->SetData(entry);
  }
}

// Closing pauses the narration, while opening stops it first so that it plays from the beginning.
// The arrow turns only when the slide has ended: 180 degrees for closed, 0 for open.
void BtnsControlls::handleAn(bool close) {
  if (audioSource) {
    if (close) {
      audioSource->Pause();
    } else {
      audioSource->Stop();
      audioSource->Play();
    }
  }
  const float target = close ? originalPanelY - moveDistance : originalPanelY;
  engine::Log::Info("panel target y " + engine::ToString(target));
  if (!popupPanel) return;
  // An entry may open the panel while an arrow slide runs: both tweens run on, the newer one
  // (updated last) decides the position and, ending last, the arrow's turn.
  engine::Ref<BtnsControlls> self(this);
  engine::DOAnchorPosY(popupPanel.get(), target, animationDuration).OnComplete([self, close] {
    if (!self) return;
    if (self->Arrow) self->Arrow->SetLocalEulerAngles({0, 0, close ? 180.0f : 0.0f});
    // Lets the arrow work again; until then Popup ignores presses.
    self->isAn = false;
  });
}

// The click sounds even for a press that is ignored during a slide. From an open panel isClosing
// turns true and the panel moves down by moveDistance; the next accepted press brings it back.
void BtnsControlls::Popup() {
  PlayClick();
  if (isAn) return;
  isAn = true;
  isClosing = !isClosing;
  handleAn(isClosing);
}

// --- QFActionAn ---

void QFActionAn::Reflect(engine::TypeBuilder<QFActionAn>& t) { t.Field("planeTimeC", &QFActionAn::planeTimeC); }

void QFActionAn::Start() {
  // Replaces any value from the scene data with the component on this same object; if there is
  // none, the field becomes null and Init is not called.
  planeTimeC = GetComponent<TimeUIControllerUtil>();
  if (planeTimeC) planeTimeC->Init();
}

}  // namespace globe
