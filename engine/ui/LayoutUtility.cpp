/*
 * Answers layout size queries for one object and runs the rebuild that turns those sizes into
 * rectangles. Both queries and rebuild see components through the roles that enabled UI behaviours
 * report. In a rebuild, calculation walks make elements refresh their inputs, then control walks
 * let controllers such as ContentSizeFitter read them back through LayoutUtility and write sizes
 * to the RectTransform. RebuildLayoutRoots searches a tree for the places to start, while
 * ForceRebuildLayoutImmediate starts where it is told.
 */
#include "engine/ui/LayoutUtility.h"

#include <climits>
#include <vector>

#include "engine/scene/Codecs.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/detail/UIPass.h"

namespace engine::ui {

// --- LayoutElement, ContentSizeFitter --------------------------------------------------------------

void LayoutElement::Reflect(TypeBuilder<LayoutElement>& t) {
  t.Field("ignoreLayout", &LayoutElement::ignoreLayout_)
      .Field("minWidth", &LayoutElement::minWidth_)
      .Field("minHeight", &LayoutElement::minHeight_)
      .Field("preferredWidth", &LayoutElement::preferredWidth_)
      .Field("preferredHeight", &LayoutElement::preferredHeight_)
      .Field("flexibleWidth", &LayoutElement::flexibleWidth_)
      .Field("flexibleHeight", &LayoutElement::flexibleHeight_)
      .Field("layoutPriority", &LayoutElement::layoutPriority_);
}

void ContentSizeFitter::Reflect(TypeBuilder<ContentSizeFitter>& t) {
  t.Field("horizontalFit", &ContentSizeFitter::horizontalFit).Field("verticalFit", &ContentSizeFitter::verticalFit);
}

// Sizes one axis from the layout elements on the same object, so their inputs for that axis must
// have been calculated first. MinSize takes the minimum; any other mode except Unconstrained takes
// the preferred size.
void ContentSizeFitter::HandleSelfFittingAlongAxis(int axis) {
  FitMode fit = axis == 0 ? horizontalFit : verticalFit;
  if (fit == FitMode::Unconstrained) return;
  RectTransform* rt = rectTransform();
  if (!rt) return;
  float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
  // The cast relies on the enum having the values 0 and 1, since SetSizeWithCurrentAnchors turns
  // it back into a vector index.
  rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

void ContentSizeFitter::SetLayoutHorizontal() { HandleSelfFittingAlongAxis(0); }
void ContentSizeFitter::SetLayoutVertical() { HandleSelfFittingAlongAxis(1); }

// --- LayoutUtility -----------------------------------------------------------------------------------

namespace {

// Calls fn(behaviour, roles) for each enabled UI behaviour of the object, in component order.
template <typename Fn>
void ForEachEnabledUI(GameObject* go, Fn&& fn) {
  for (Component* c : go->components()) {
    UIBehaviour* b = UIBehaviour::From(c);
    if (b && b->isActiveAndEnabled()) fn(*b, b->layoutRoles());
  }
}

}  // namespace

// Scans the components once, keeping the best priority so far. A higher priority replaces the
// value even with a smaller one; an equal priority replaces it only with a larger one.
float LayoutUtility::GetLayoutProperty(RectTransform* rect, float (*property)(const ILayoutElement&), float defaultValue) {
  // A null rect gives 0, whatever defaultValue is.
  if (!rect) return 0.0f;
  float value = defaultValue;
  int maxPriority = INT_MIN;
  ForEachEnabledUI(rect->gameObject(), [&](UIBehaviour&, const LayoutRoles& roles) {
    ILayoutElement* e = roles.element;
    if (!e) return;
    int priority = e->layoutPriority();
    if (priority < maxPriority) return;
    float prop = property(*e);
    // A negative value must not raise maxPriority, or it would shut out lower priorities. With -1
    // at priority 1, then 40 and 60 at priority 0, the first is skipped, 40 is taken, and 60 wins.
    if (prop < 0) return;
    if (priority > maxPriority) {
      value = prop;
      maxPriority = priority;
    } else if (prop > value) {
      value = prop;
    }
  });
  return value;
}

float LayoutUtility::GetMinSize(RectTransform* rect, int axis) {
  return axis == 0 ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f)
                   : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

// Minimum and preferred size are looked up separately, so they may come from different components.
// A minimum of 50 with a preferred size of 30 gives 50.
float LayoutUtility::GetPreferredSize(RectTransform* rect, int axis) {
  if (axis == 0)
    return Mathf::Max(GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f),
                      GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f));
  return Mathf::Max(GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f),
                    GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f));
}

float LayoutUtility::GetFlexibleSize(RectTransform* rect, int axis) {
  return axis == 0 ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f)
                   : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

// --- LayoutRebuilder -----------------------------------------------------------------------------------

namespace {

// The roles an object's enabled behaviours hold between them; the walks use it to decide whether
// to act and go deeper.
struct Present {
  bool element = false, controller = false, group = false;
};

Present RolesOn(GameObject* go) {
  Present p;
  ForEachEnabledUI(go, [&](UIBehaviour&, const LayoutRoles& r) {
    p.element |= r.element != nullptr;
    p.controller |= r.controller != nullptr;
    p.group |= r.group;
  });
  return p;
}

// Children first: a parent's sizes come from its children's.
void PerformCalculation(RectTransform* rect, bool horizontal) {
  if (!rect || !rect->alive()) return;
  Present here = RolesOn(rect->gameObject());
  // An object with neither role ends the walk, so nothing below it is calculated in this pass. A
  // child that is a plain Transform ends it too, because From gives null for it.
  if (!here.element && !here.group) return;
  const auto& children = rect->children();
  for (size_t i = 0; i < children.size(); ++i)
    if (children[i]->alive()) PerformCalculation(RectTransform::From(children[i]), horizontal);
  ForEachEnabledUI(rect->gameObject(), [&](UIBehaviour&, const LayoutRoles& r) {
    if (!r.element) return;
    if (horizontal) r.element->CalculateLayoutInputHorizontal();
    else r.element->CalculateLayoutInputVertical();
  });
}

// Parents first: children are placed in their parent's final rectangle; self controllers before
// groups.
void PerformControl(RectTransform* rect, bool horizontal) {
  if (!rect || !rect->alive()) return;
  // Control passes down only through controllers. A controller below an object without one is not
  // reached from here; RebuildRoots finds it as a root of its own.
  if (!RolesOn(rect->gameObject()).controller) return;
  // A group places its children by its own rectangle, so a fitter on the same object has to settle
  // that size first.
  for (bool self : {true, false}) {
    ForEachEnabledUI(rect->gameObject(), [&](UIBehaviour&, const LayoutRoles& r) {
      if (!r.controller || r.selfController != self) return;
      if (horizontal) r.controller->SetLayoutHorizontal();
      else r.controller->SetLayoutVertical();
    });
  }
  const auto& children = rect->children();
  for (size_t i = 0; i < children.size(); ++i)
    if (children[i]->alive()) PerformControl(RectTransform::From(children[i]), horizontal);
}

// Widths are final before vertical inputs are calculated, so a height that depends on the width,
// as with wrapped text, is worked out from the new width.
void Rebuild(RectTransform* root) {
  PerformCalculation(root, true);
  PerformControl(root, true);
  PerformCalculation(root, false);
  PerformControl(root, false);
}

// Rebuilds every layout root at or below t: a controlled element whose parent is no group.
void RebuildRoots(Transform* t, bool parentIsGroup) {
  // An inactive object cuts off its whole subtree.
  if (!t->gameObject()->activeInHierarchy()) return;
  RectTransform* rt = RectTransform::From(t);
  Present here = rt ? RolesOn(rt->gameObject()) : Present{};
  // Under a group, the group's own rebuild reaches this controller. A parent that is only a self
  // controller does not count as a group, so a controller below it is still a root.
  if (rt && here.controller && !parentIsGroup) {
    // Layout calls may destroy the object; the reference tells whether it still exists before its
    // children are read.
    Ref<RectTransform> keep(rt);
    Rebuild(rt);
    if (!keep) return;
  }
  const auto& children = t->children();
  for (size_t i = 0; i < children.size(); ++i)
    if (children[i]->alive()) RebuildRoots(children[i], rt && here.group);
}

}  // namespace

// Ancestors are placed first, because sizes below are worked out from their rectangles. On a rect
// without an enabled controller the control walks return at once.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
  if (!rect) return;
  rect->EnsurePlaced();
  Rebuild(rect);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) { detail::MarkLayoutDirty(rect); }

void LayoutRebuilder::RebuildLayoutRoots(Transform* tree) {
  if (!tree) return;
  Transform* p = tree->parent();
  // The walk may start in the middle of a hierarchy, so the parent's group role is looked up here;
  // otherwise a tree inside a group would be taken for a root.
  RebuildRoots(tree, p && RectTransform::From(p) && RolesOn(p->gameObject()).group);
}

}  // namespace engine::ui
