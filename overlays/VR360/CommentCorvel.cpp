/*
 * Fills the comment board's texts and slides it between its two anchored positions. Awake
 * completes the references and parks the board hidden; from then on a title tap goes through
 * OnTitleClik to DoShowOrHideAnimation, which is the one place that moves it. isHide records the
 * last finished position, and busy spans a running slide.
 */
#include "overlays/VR360/CommentCorvel.h"

#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "frame/common/ChineseTextAjusterCorvel.h"

namespace globe {

namespace {

// Yields null both for a missing child and for a child without the component, so callers need one
// test.
template <typename T>
T* ChildComponent(engine::Transform* root, const char* path) {
  engine::Transform* child = root->Find(path);
  return child ? child->GetComponent<T>() : nullptr;
}

}  // namespace

void CommentCorvel::Reflect(engine::TypeBuilder<CommentCorvel>& t) {
  t.Field("title", &CommentCorvel::title)
      .Field("titleButton", &CommentCorvel::titleButton)
      .Field("description", &CommentCorvel::description)
      .Field("hiddenAnchoredPos", &CommentCorvel::hiddenAnchoredPos)
      .Method("OnTitleClik", &CommentCorvel::OnTitleClik);
}

void CommentCorvel::Awake() {
  if (!title) title = ChildComponent<engine::ui::Text>(transform(), "Title/Text");
  if (!titleButton) titleButton = ChildComponent<engine::ui::Button>(transform(), "Title");
  if (!description) description = ChildComponent<engine::ui::Text>(transform(), "Description");
  engine::Ref<CommentCorvel> self(this);
  if (titleButton) titleButton->onClick.AddListener([self] {
    if (self) self->OnTitleClik();
  });
  if (auto* rt = dynamic_cast<engine::RectTransform*>(transform())) rt->SetAnchoredPosition(hiddenAnchoredPos);
  isHide = true;
  busy = false;
}

void CommentCorvel::SetComment(const std::string& name, const std::string& desc) {
  if (title) title->SetText(name);
  if (!description) return;
  // The raw text goes in first, because the adjuster works on the text component itself and its
  // result then replaces it.
  description->SetText(desc);
  if (auto* adjuster = description->GetComponent<ChineseTextAjusterCorvel>()) {
    // The line breaks follow the text's current wrap width.
    engine::Canvas::ForceUpdateCanvases();
    description->SetText(adjuster->Fix(description.get()));
  }
}

void CommentCorvel::OnTitleClik() { DoShowOrHideAnimation(!isHide); }

void CommentCorvel::DoShowOrHideAnimation(bool hide) {
  if (busy) return;
  auto* rt = dynamic_cast<engine::RectTransform*>(transform());
  // Leaving before busy is set matters: no slide would run to clear it again.
  if (!rt) return;
  busy = true;
  engine::Ref<CommentCorvel> self(this);
  engine::DOAnchorPos(rt, hide ? hiddenAnchoredPos : engine::Vector2(0, 0), kSlideSeconds).OnComplete([self, hide] {
    if (!self) return;
    // isHide flips here and not at the start, so it names the position the board has really
    // reached.
    self->busy = false;
    self->isHide = hide;
  });
}

}  // namespace globe
