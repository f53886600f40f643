// CommentCorvel: the comment board at the bottom of the panorama screen. A tap on its title slides
// it up to show the panorama's name and description, or back down to hiddenAnchoredPos, in
// 0.282 s; taps during a slide are ignored, not queued.
//
// Registered as "CommentCorvel"; scene fields: title ("Title/Text"), titleButton ("Title"),
// description ("Description", with a ChineseTextAjusterCorvel beside it), hiddenAnchoredPos.
// Unset references are taken from those children when the board is created.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace globe {

class CommentCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("CommentCorvel")
  static void Reflect(engine::TypeBuilder<CommentCorvel>& t);

  static constexpr float kSlideSeconds = 0.282f;

  engine::Ref<engine::ui::Text> title;
  engine::Ref<engine::ui::Button> titleButton;
  engine::Ref<engine::ui::Text> description;
  engine::Vector2 hiddenAnchoredPos{0, -680};
  bool isHide = true;
  bool busy = false;

  void Awake() override;
  void SetComment(const std::string& name, const std::string& desc);
  void OnTitleClik();
  void DoShowOrHideAnimation(bool hide);
};

}  // namespace globe
