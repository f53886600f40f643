// TextHeightAutoResize: keeps a UI text's height equal to the height its content needs.
//
// At start it takes the text on its object, applies OnTextChanged once and then runs it whenever
// the text's geometry is marked for rebuilding (a new text, font or size), in the same call that
// changed it. OnTextChanged sets the y of the text rectangle's size to the text's preferred height
// at its current width, the x unchanged.
//
// Registered as "TextHeightAutoResize"; callable by name: OnTextChanged.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace globe {

class TextHeightAutoResize : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("TextHeightAutoResize")

  engine::Ref<engine::ui::Text> textComponent;  // taken at start

  void OnTextChanged();

  void Start() override;
  void OnDestroy() override;

  static void Reflect(engine::TypeBuilder<TextHeightAutoResize>& t);

 private:
  bool resizing_ = false;
};

}  // namespace globe
