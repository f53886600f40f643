#include "engine/ui/LayoutUtility.h"

#include <climits>
#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"

ENGINE_REGISTER_TYPE(engine::ui::LayoutElement, engine::ui::UIBehaviour, "LayoutElement")
ENGINE_REGISTER_TYPE(engine::ui::ContentSizeFitter, engine::ui::UIBehaviour, "ContentSizeFitter")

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

void ContentSizeFitter::HandleSelfFittingAlongAxis(int axis) {
  FitMode fit = axis == 0 ? horizontalFit : verticalFit;
  if (fit == FitMode::Unconstrained) return;
  RectTransform* rt = rectTransform();
  if (!rt) return;
  float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
  rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

void ContentSizeFitter::SetLayoutHorizontal() { HandleSelfFittingAlongAxis(0); }
void ContentSizeFitter::SetLayoutVertical() { HandleSelfFittingAlongAxis(1); }

// --- LayoutUtility -----------------------------------------------------------------------------------

namespace {

template <typename I>
std::vector<I*> EnabledOf(GameObject* go) {
  std::vector<I*> out;
  for (Component* c : go->components()) {
    if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
    if (auto* i = dynamic_cast<I*>(c)) out.push_back(i);
  }
  return out;
}

}  // namespace

float LayoutUtility::GetLayoutProperty(RectTransform* rect, float (*property)(const ILayoutElement&), float defaultValue) {
  if (!rect) return 0.0f;
  float value = defaultValue;
  int maxPriority = INT_MIN;
  for (ILayoutElement* e : EnabledOf<ILayoutElement>(rect->gameObject())) {
    int priority = e->layoutPriority();
    if (priority < maxPriority) continue;
    float prop = property(*e);
    if (prop < 0) continue;
    if (priority > maxPriority) {
      value = prop;
      maxPriority = priority;
    } else if (prop > value) {
      value = prop;
    }
  }
  return value;
}

float LayoutUtility::GetMinSize(RectTransform* rect, int axis) {
  return axis == 0 ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f)
                   : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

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

bool HasLayoutGroup(GameObject* go) { return !EnabledOf<ILayoutGroup>(go).empty(); }

// Children first: a parent's sizes come from its children's.
void PerformCalculation(RectTransform* rect, bool horizontal) {
  if (!rect || !rect->alive()) return;
  auto elements = EnabledOf<ILayoutElement>(rect->gameObject());
  if (elements.empty() && !HasLayoutGroup(rect->gameObject())) return;
  for (Transform* c : std::vector<Transform*>(rect->children()))
    if (c->alive()) PerformCalculation(dynamic_cast<RectTransform*>(c), horizontal);
  for (ILayoutElement* e : elements) {
    if (horizontal) e->CalculateLayoutInputHorizontal();
    else e->CalculateLayoutInputVertical();
  }
}

// Parents first: children are placed in their parent's final rectangle.
void PerformControl(RectTransform* rect, bool horizontal) {
  if (!rect || !rect->alive()) return;
  auto controllers = EnabledOf<ILayoutController>(rect->gameObject());
  if (controllers.empty()) return;
  for (ILayoutController* c : controllers)
    if (dynamic_cast<ILayoutSelfController*>(c)) horizontal ? c->SetLayoutHorizontal() : c->SetLayoutVertical();
  for (ILayoutController* c : controllers)
    if (!dynamic_cast<ILayoutSelfController*>(c)) horizontal ? c->SetLayoutHorizontal() : c->SetLayoutVertical();
  for (Transform* c : std::vector<Transform*>(rect->children()))
    if (c->alive()) PerformControl(dynamic_cast<RectTransform*>(c), horizontal);
}

void Rebuild(RectTransform* root) {
  PerformCalculation(root, true);
  PerformControl(root, true);
  PerformCalculation(root, false);
  PerformControl(root, false);
}

void FindRoots(Transform* t, std::vector<Ref<RectTransform>>& roots) {
  if (!t->gameObject()->activeInHierarchy()) return;
  if (auto* rt = dynamic_cast<RectTransform*>(t)) {
    bool controlled = !EnabledOf<ILayoutController>(rt->gameObject()).empty();
    Transform* p = rt->parent();
    bool parentGroup = p && dynamic_cast<RectTransform*>(p) && HasLayoutGroup(p->gameObject());
    if (controlled && !parentGroup) roots.emplace_back(rt);
  }
  for (Transform* c : t->children())
    if (c->alive()) FindRoots(c, roots);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
  if (!rect) return;
  rect->EnsurePlaced();
  Rebuild(rect);
}

void LayoutRebuilder::RebuildLayoutRoots(Transform* tree) {
  if (!tree) return;
  std::vector<Ref<RectTransform>> roots;
  FindRoots(tree, roots);
  for (auto& r : roots)
    if (r) Rebuild(r.get());
}

}  // namespace engine::ui
