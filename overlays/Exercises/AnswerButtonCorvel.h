// AnswerButtonCorvel: one answer button (A to D) of a quiz answer layout.
//
// It sits beside the toolkit's Button and Image of the button object and shows the verdict on its
// children: "RightBG" (flashes in over the right answer), "RightIcon" (a tick that punches in) and
// "WrongBG" (flashes in over a wrong answer); "xuanxiang" holds the option picture. The layout sets
// OnClick; the toolkit's click calls it directly (no press animation of the button registry).
//
// Registered as "AnswerButtonCorvel" (no scene fields: everything is found by name).
#pragma once

#include <cstdint>
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class Sprite;
class Transform;
namespace ui {
class Image;
}
}  // namespace engine

namespace globe {

class AnswerButtonCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("AnswerButtonCorvel")
  static void Reflect(engine::TypeBuilder<AnswerButtonCorvel>& t);

  enum class State : int32_t { RIGHT = 0, WRONG = 1, NONE = 2 };

  std::function<void(AnswerButtonCorvel*)> OnClick;
  engine::Ref<engine::Transform> wrongBG;
  engine::Ref<engine::Transform> rightBG;
  engine::Ref<engine::Transform> rightIcon;
  engine::Ref<engine::Transform> xuanxiangBtn;
  engine::Ref<engine::ui::Image> background;
  engine::Ref<engine::ui::Image> xuanxiang;

  void Awake() override { Init(); }
  void Start() override { RegisterEvent(); }

  // Finds the children and images, then shows no verdict.
  void Init();
  void RegisterEvent();
  void OnXuanXiangBtnClick();
  void SetState(State state);
  // The sprite as the image's override sprite, the image at its native size.
  void SetButtonBG(engine::Sprite* sprite);
  void SetXuanXiangBG(engine::Sprite* sprite);
  void SetInteractable(bool interactable);
  bool interactable() const;
};

}  // namespace globe
