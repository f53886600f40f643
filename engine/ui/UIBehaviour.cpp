/*
 * Finds out once which layout interfaces a component has, and starts or stops the tracking of its
 * settings.
 */
#include "engine/ui/UIBehaviour.h"

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/UIPass.h"

namespace engine::ui {

RectTransform* UIBehaviour::rectTransform() const { return RectTransform::From(transform()); }

const LayoutRoles& UIBehaviour::layoutRoles() const {
  // The casts see the full type only after construction; a call from a base constructor would
  // cache null roles for good.
  if (!rolesKnown_) {
    auto* self = const_cast<UIBehaviour*>(this);
    roles_.element = dynamic_cast<ILayoutElement*>(self);
    roles_.controller = dynamic_cast<ILayoutController*>(self);
    roles_.selfController = dynamic_cast<ILayoutSelfController*>(self) != nullptr;
    roles_.group = dynamic_cast<ILayoutGroup*>(self) != nullptr;
    roles_.ignorer = dynamic_cast<ILayoutIgnorer*>(self);
    rolesKnown_ = true;
  }
  return roles_;
}

void UIBehaviour::WatchLayoutSettings(bool on) {
  if (on) detail::WatchLayoutSettings(this);
  else detail::UnwatchLayoutSettings(this);
  // Marked both ways, as the layout changes when the behaviour joins and when it leaves.
  detail::MarkLayoutDirty(transform());
}

}  // namespace engine::ui
