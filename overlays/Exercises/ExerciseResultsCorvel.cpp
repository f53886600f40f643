/*
 * Shows a finished game's counts and time and turns a click on play-again into a call of onGG.
 * Show calls Init itself, so the panel needs no earlier set-up and finds its texts afresh each
 * time. The owner sets onGG and decides what a new game means; the panel only hides itself before
 * calling it.
 */
#include "overlays/Exercises/ExerciseResultsCorvel.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "frame/common/ButtonControllerCorvel.h"


namespace globe {

namespace {

// The path steps through children, so "BG/Pos1" is Pos1 below BG. A missing text gives null, which
// Put later skips.
engine::ui::Text* ChildText(engine::Transform* t, const char* path) {
  engine::Transform* c = t->Find(path);
  return c ? c->GetComponent<engine::ui::Text>() : nullptr;
}

void Put(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

}  // namespace

void ExerciseResultsCorvel::Reflect(engine::TypeBuilder<ExerciseResultsCorvel>& t) {
  t.Method("Hide", &ExerciseResultsCorvel::Hide);
}

void ExerciseResultsCorvel::Init() {
  pos1 = ChildText(transform(), "BG/Pos1");
  pos2 = ChildText(transform(), "BG/Pos2");
  pos3 = ChildText(transform(), "BG/Pos3");
  correct = ChildText(transform(), "BG/Correct");
  wrong = ChildText(transform(), "BG/Wrong");
  auto* buttons = GetComponentInParent<ButtonControllerCorvel>(true);
  // Show runs this after every game, so the same registry is skipped here; a different one would
  // get its own registration.
  if (!buttons || registeredWith_.get() == buttons) return;
  engine::Transform* playAgain = transform()->Find("BG/PlayAgain");
  if (!playAgain) return;
  buttons->RegisterListenEvent(engine::Ref<engine::GameObject>(playAgain->gameObject()),
                               [this](engine::GameObject* go) { OnPlayAgain(go); });
  // Remembered only after a successful registration, so a missing button or registry is looked for
  // again at the next Init.
  registeredWith_ = buttons;
}

void ExerciseResultsCorvel::Show(int correctCount, int wrongCount, const std::string& time) {
  Init();
  Put(correct, std::to_string(correctCount));
  Put(wrong, std::to_string(wrongCount));
  // A shorter string would make substr throw or leave a digit blank, so the old digits stay. "042"
  // fills the three texts with 0, 4 and 2.
  if (time.size() > 2) {
    Put(pos1, time.substr(0, 1));
    Put(pos2, time.substr(1, 1));
    Put(pos3, time.substr(2, 1));
  }
  // Switched on last, so the panel does not appear with the previous game's values.
  gameObject()->SetActive(true);
}

void ExerciseResultsCorvel::Hide() { gameObject()->SetActive(false); }

void ExerciseResultsCorvel::OnPlayAgain(engine::GameObject*) {
  Hide();
  if (onGG) onGG();
}

}  // namespace globe
