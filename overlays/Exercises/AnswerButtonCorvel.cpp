/*
 * Drives one answer button: it finds its child objects by name, passes a click on to OnClick and
 * shows the answer as right, wrong or neutral. Init fills the references that SetState and the
 * picture setters use, so it has to run before them. A child that is not found is skipped, not
 * treated as an error.
 */
#include "overlays/Exercises/AnswerButtonCorvel.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"


namespace globe {

namespace {

constexpr float kFlashDuration = 0.7f;
constexpr int kFlashes = 5;
constexpr float kPunchDuration = 0.25f;

void SetShown(const engine::Ref<engine::Transform>& t, bool shown) {
  if (t) t->gameObject()->SetActive(shown);
}

// Alpha 0 at once, then five balanced flashes up to opaque white (an odd count ends opaque).
void FlashIn(const engine::Ref<engine::Transform>& t) {
  if (!t) return;
  auto* image = t->GetComponent<engine::ui::Image>();
  if (!image) return;
  image->SetColor(engine::Color(1, 1, 1, 0));
  engine::DOColor(image, engine::Color(1, 1, 1, 1), kFlashDuration).SetEase(engine::Ease::Flash, kFlashes, 0);
}

void SetPicture(engine::ui::Image* image, engine::Sprite* sprite) {
  if (!image) return;
  image->SetOverrideSprite(sprite);
  // The native size comes from the sprite in use, so this must follow the override.
  image->SetNativeSize();
}

}  // namespace

void AnswerButtonCorvel::Reflect(engine::TypeBuilder<AnswerButtonCorvel>& t) {
  t.Method("OnXuanXiangBtnClick", &AnswerButtonCorvel::OnXuanXiangBtnClick);
}

void AnswerButtonCorvel::Init() {
  wrongBG = transform()->Find("WrongBG");
  rightBG = transform()->Find("RightBG");
  rightIcon = transform()->Find("RightIcon");
  xuanxiangBtn = transform()->Find("xuanxiang");
  background = GetComponent<engine::ui::Image>();
  // The option's picture sits on the child, while background is the image on the button's own
  // object.
  xuanxiang = xuanxiangBtn ? xuanxiangBtn->GetComponent<engine::ui::Image>() : nullptr;
  SetState(State::NONE);
}

// Each call adds one more listener, so it should run once per button; after a second call one
// press would report twice.
void AnswerButtonCorvel::RegisterEvent() {
  if (auto* button = GetComponent<engine::ui::Button>()) button->onClick.AddListener([this] { OnXuanXiangBtnClick(); });
}

void AnswerButtonCorvel::OnXuanXiangBtnClick() {
  // Passes the button itself, so one handler can serve several buttons and tell them apart. With
  // no handler set, a click does nothing.
  if (OnClick) OnClick(this);
}

// RIGHT and WRONG only switch their own marks on and do not clear the other's. Going from one to
// the other without NONE in between would leave both backgrounds shown.
void AnswerButtonCorvel::SetState(State state) {
  switch (state) {
    case State::RIGHT:
      SetShown(rightBG, true);
      FlashIn(rightBG);
      SetShown(rightIcon, true);
      if (rightIcon) {
        // A punch still under way would be taken as the normal scale by the next one.
        engine::DORewind(rightIcon.get(), true);
        engine::DOPunchScale(rightIcon.get(), {1, 1, 1}, kPunchDuration, 10, 1);
      }
      break;
    case State::WRONG:
      SetShown(wrongBG, true);
      FlashIn(wrongBG);
      break;
    case State::NONE:
      SetShown(wrongBG, false);
      SetShown(rightBG, false);
      SetShown(rightIcon, false);
      break;
  }
}

void AnswerButtonCorvel::SetButtonBG(engine::Sprite* sprite) { SetPicture(background.get(), sprite); }

void AnswerButtonCorvel::SetXuanXiangBG(engine::Sprite* sprite) { SetPicture(xuanxiang.get(), sprite); }

void AnswerButtonCorvel::SetInteractable(bool on) {
  if (auto* button = GetComponent<engine::ui::Button>()) button->SetInteractable(on);
}

// Also false when the object has no Button, so false does not prove that one was disabled.
bool AnswerButtonCorvel::interactable() const {
  auto* button = GetComponent<engine::ui::Button>();
  return button && button->interactable();
}

}  // namespace globe
