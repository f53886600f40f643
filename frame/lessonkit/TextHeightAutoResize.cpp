/*
 * Couples the text's dirty-vertices callback to a resize, with a flag against re-entry and one
 * handler key shared by registration and removal.
 */
#include "frame/lessonkit/TextHeightAutoResize.h"

#include "engine/scene/Codecs.h"
#include "engine/ui/RectTransform.h"

namespace globe {

void TextHeightAutoResize::Reflect(engine::TypeBuilder<TextHeightAutoResize>& t) {
  t.Field("textComponent", &TextHeightAutoResize::textComponent)
      .Method("OnTextChanged", &TextHeightAutoResize::OnTextChanged);
}

void TextHeightAutoResize::Start() {
  textComponent = GetComponent<engine::ui::Text>();
  // Fits the text already present, for which no callback has come yet.
  OnTextChanged();
  if (engine::ui::Text* t = textComponent.get()) {
    // The callback tests this handle before use instead of relying on a raw pointer.
    engine::Ref<TextHeightAutoResize> self(this);
    t->RegisterDirtyVerticesCallback(
        [self] {
          if (self) self->OnTextChanged();
        },
        engine::HandlerKey{this, 0});
  }
}

void TextHeightAutoResize::OnDestroy() {
  // The key must equal the one used in Start, or the callback stays registered.
  if (engine::ui::Text* t = textComponent.get()) t->UnregisterDirtyVerticesCallback(engine::HandlerKey{this, 0});
}

void TextHeightAutoResize::OnTextChanged() {
  engine::ui::Text* t = textComponent.get();
  if (!t || resizing_) return;
  // A new size marks the geometry again; the height does not change the preferred height, so one
  // pass is enough.
  resizing_ = true;
  engine::RectTransform* rt = t->rectTransform();
  rt->SetSizeDelta(engine::Vector2(rt->sizeDelta().x, t->preferredHeight()));
  resizing_ = false;
}

}  // namespace globe
