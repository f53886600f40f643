// ExerciseResultsCorvel: the quiz's results panel: the right and wrong counts ("BG/Correct",
// "BG/Wrong"), the time's three digits ("BG/Pos1".."BG/Pos3") and the play-again button
// "BG/PlayAgain", registered with the button registry of this object or a parent.
//
// The play-again button is registered once, however often the panel is shown: the registry
// chains the handlers of a button registered again, which would make the n-th panel start n
// games at once.
//
// Registered as "ExerciseResultsCorvel" (no scene fields).
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace globe {

class ButtonControllerCorvel;

class ExerciseResultsCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("ExerciseResultsCorvel")
  static void Reflect(engine::TypeBuilder<ExerciseResultsCorvel>& t);

  std::function<void()> onGG;
  engine::Ref<engine::ui::Text> pos1, pos2, pos3;
  engine::Ref<engine::ui::Text> correct;
  engine::Ref<engine::ui::Text> wrong;

  void Init();
  void Show(int correctCount, int wrongCount, const std::string& time);
  void Hide();
  void OnPlayAgain(engine::GameObject* button);

 private:
  // The registry the play-again button was registered with.
  engine::Ref<ButtonControllerCorvel> registeredWith_;
};

}  // namespace globe
