/*
 * Tracks the enabled canvases, orders the root ones for drawing and gives screen-space roots their
 * size, pose and scale. A canvas is a root when no active canvas sits above it; nested ones take
 * the scale factor and, unless overridden, the sorting order from above. OnEnable and the setters
 * call UpdateRootRect for an active root, while enabling and disabling also mark the layout dirty.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/ProcessState.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Codecs.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/detail/UIPass.h"

namespace engine {

Event<> Canvas::willRenderCanvases;

namespace {

std::vector<Ref<Canvas>>& Registry() {
  static std::vector<Ref<Canvas>>* r = [] {
    // The reset empties the list but keeps the vector, which is never deleted, so Registry stays
    // usable afterwards.
    RegisterProcessReset([] { Registry().clear(); });
    return new std::vector<Ref<Canvas>>();
  }();
  return *r;
}

Canvas* ParentCanvas(const Canvas* c) {
  // Starts above the canvas's own object and skips disabled canvases, so a nested canvas becomes a
  // root when those above it are disabled.
  for (Transform* t = c->transform()->parent(); t; t = t->parent())
    for (Canvas* p : t->gameObject()->GetComponents<Canvas>())
      if (p->isActiveAndEnabled()) return p;
  return nullptr;
}

}  // namespace

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
  t.Field("renderMode", &Canvas::renderMode_)
      .Field("worldCamera", &Canvas::worldCamera_)
      .Field("planeDistance", &Canvas::planeDistance_)
      .Field("sortingOrder", &Canvas::sortingOrder_)
      .Field("overrideSorting", &Canvas::overrideSorting_)
      .Field("pixelPerfect", &Canvas::pixelPerfect)
      .Field("targetDisplay", &Canvas::targetDisplay)
      .Field("sortingLayerName", &Canvas::sortingLayerName)
      .Field("scaleFactor", &Canvas::scaleFactor_)
      .Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit_);
}

RectTransform* Canvas::rectTransform() const { return RectTransform::From(transform()); }

void Canvas::Awake() {
  if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  auto& r = Registry();
  std::erase_if(r, [&](const Ref<Canvas>& c) { return !c || c.get() == this; });
  r.push_back(this);
  ui::detail::MarkLayoutDirty(transform());
  if (isRootCanvas()) UpdateRootRect();
  if (RectTransform* rt = rectTransform()) rt->ForceUpdateRectTransforms();
}

void Canvas::OnDisable() {
  std::erase_if(Registry(), [&](const Ref<Canvas>& c) { return !c || c.get() == this; });
  ui::detail::MarkLayoutDirty(transform());
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
  std::vector<Canvas*> out;
  // Walks a copy, so a change to the registry during the loop cannot invalidate it.
  for (auto& c : std::vector<Ref<Canvas>>(Registry()))
    if (c && c->isActiveAndEnabled()) out.push_back(c.get());
  return out;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
  std::vector<Canvas*> roots;
  for (Canvas* c : ActiveCanvases())
    if (c->isRootCanvas()) roots.push_back(c);
  // Overlay canvases go last whatever their order: overlay 0, camera 5 and camera 2 come out as
  // camera 2, camera 5, overlay 0. Ties keep the order of enabling.
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) {
    bool ao = a->renderMode() == RenderMode::ScreenSpaceOverlay;
    bool bo = b->renderMode() == RenderMode::ScreenSpaceOverlay;
    if (ao != bo) return !ao;
    return a->sortingOrder() < b->sortingOrder();
  });
  return roots;
}

void Canvas::SetRenderMode(RenderMode mode) {
  if (renderMode_ == mode) return;
  renderMode_ = mode;
  if (isActiveAndEnabled() && isRootCanvas()) UpdateRootRect();
}

void Canvas::SetWorldCamera(Camera* camera) {
  worldCamera_ = camera;
  if (isActiveAndEnabled() && isRootCanvas()) UpdateRootRect();
}

void Canvas::SetPlaneDistance(float d) {
  planeDistance_ = d;
  if (isActiveAndEnabled() && isRootCanvas()) UpdateRootRect();
}

int Canvas::sortingOrder() const {
  if (overrideSorting_ || !gameObject()) return sortingOrder_;
  // Climbs parent by parent until a canvas overrides sorting or has no parent canvas.
  if (Canvas* p = ParentCanvas(this)) return p->sortingOrder();
  return sortingOrder_;
}

float Canvas::scaleFactor() const {
  // The root's own rootCanvas is itself, so the recursion ends after one step.
  if (gameObject())
    if (Canvas* root = rootCanvas(); root && root != this) return root->scaleFactor();
  return scaleFactor_;
}

void Canvas::SetScaleFactor(float factor) {
  if (scaleFactor_ == factor) return;
  scaleFactor_ = factor;
  if (isActiveAndEnabled() && isRootCanvas()) UpdateRootRect();
}

float Canvas::referencePixelsPerUnit() const {
  if (gameObject())
    if (Canvas* root = rootCanvas(); root && root != this) return root->referencePixelsPerUnit();
  return referencePixelsPerUnit_;
}

bool Canvas::isRootCanvas() const { return !gameObject() || ParentCanvas(this) == nullptr; }

Canvas* Canvas::rootCanvas() const {
  const Canvas* c = this;
  while (Canvas* p = ParentCanvas(c)) c = p;
  return const_cast<Canvas*>(c);
}

Rect Canvas::pixelRect() const {
  const Canvas* root = rootCanvas();
  // Without a usable camera, a camera canvas falls back to the whole screen.
  if (root->renderMode_ == RenderMode::ScreenSpaceCamera)
    if (Camera* cam = RectTransformUtility::Usable(root->worldCamera())) return cam->pixelRect();
  return Rect(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

int Canvas::renderOrder() const {
  auto roots = RootCanvasesInDrawOrder();
  auto it = std::find(roots.begin(), roots.end(), rootCanvas());
  // A root that is not enabled is absent from the list and gets 0, the same as the first root.
  return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
}

void Canvas::UpdateRootRect() {
  RectTransform* rt = rectTransform();
  if (!rt || renderMode_ == RenderMode::WorldSpace) return;
  // A scale of zero or less counts as 1, since s divides the size below.
  float s = scaleFactor_ > 0.0f ? scaleFactor_ : 1.0f;
  Rect pixels = pixelRect();
  Vector3 position(pixels.x + pixels.width / 2, pixels.y + pixels.height / 2, 0.0f);
  Quaternion rotation = Quaternion::identity();
  float worldScale = s;
  if (renderMode_ == RenderMode::ScreenSpaceCamera) {
    float unit = 1.0f;
    // With s = 2 and a unit of 0.01, worldScale becomes 0.02; if placement fails it stays at s.
    if (RectTransformUtility::PlaceCanvas(worldCamera(), planeDistance_, position, rotation, unit)) worldScale = s * unit;
  }
  // Both anchors on one point make sizeDelta the full size: 1920 by 1080 pixels at s = 2 give 960
  // by 540, which the scale of 2 brings back to full size.
  rt->SetAnchorMin(Vector2::zero());
  rt->SetAnchorMax(Vector2::zero());
  rt->SetPivot(Vector2(0.5f, 0.5f));
  rt->SetSizeDelta(Vector2(pixels.width / s, pixels.height / s));
  if (Transform* parent = rt->parent()) {
    // Set only what differs: a pose change marks the tree for layout.
    if (!(rt->position() == position)) rt->SetPosition(position);
    if (!(rt->rotation() == rotation)) rt->SetRotation(rotation);
    Vector3 ps = parent->lossyScale();
    // Divides out the parent's scale: a worldScale of 2 under a parent scale of 4 needs 0.5
    // locally. A zero parent axis gives 0 instead of a division by zero.
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    Vector3 scale(div(worldScale, ps.x), div(worldScale, ps.y), div(worldScale, ps.z));
    if (!(rt->localScale() == scale)) rt->SetLocalScale(scale);
  } else {
    if (!(rt->localScale() == Vector3(worldScale, worldScale, worldScale)))
      rt->SetLocalScale(Vector3(worldScale, worldScale, worldScale));
    if (!(rt->localRotation() == rotation)) rt->SetLocalRotation(rotation);
    Vector3 lp = rt->localPosition();
    if (lp.x != position.x || lp.y != position.y || lp.z != position.z) rt->SetLocalPosition(position);
  }
}

void Canvas::ForceUpdateCanvases() { ui::detail::UpdateCanvases(true); }

}  // namespace engine
