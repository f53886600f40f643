// The UI pass and the UI layer's frame systems.
//
//   Input phase, after input sampling   "EventSystem": place and lay out every canvas tree, then
//                                       run the current event system (raycasts see this frame's
//                                       layout)
//   Animation phase                     "UI.CrossFades": colour and alpha fades of graphics
//   Render phase                        "UI": place and lay out again (changes made by Update and
//                                       LateUpdate show this frame), then Canvas::willRenderCanvases
#include "engine/ui/detail/UIPass.h"

#include "engine/scene/Frame.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutUtility.h"

namespace engine::ui::detail {
namespace {

bool IsSortingCanvas(Canvas* c) { return c->isRootCanvas() || c->overrideSorting(); }

void CollectDrawn(Transform* t, Canvas* sortingCanvas, std::vector<Graphic*>& out) {
  GameObject* go = t->gameObject();
  if (!go->activeInHierarchy()) return;
  for (Canvas* c : go->GetComponents<Canvas>())
    if (c != sortingCanvas && c->isActiveAndEnabled() && c->overrideSorting()) return;
  for (Graphic* g : go->GetComponents<Graphic>())
    if (g->isActiveAndEnabled()) out.push_back(g);
  for (Transform* child : t->children())
    if (child->alive()) CollectDrawn(child, sortingCanvas, out);
}

const bool kRegistered = [] {
  RegisterFrameSystems();
  return true;
}();

}  // namespace

Canvas* SortingCanvas(Canvas* c) {
  if (!c) return nullptr;
  if (IsSortingCanvas(c)) return c;
  for (Transform* t = c->transform()->parent(); t; t = t->parent())
    for (Canvas* p : t->gameObject()->GetComponents<Canvas>())
      if (p->isActiveAndEnabled() && IsSortingCanvas(p)) return p;
  return c->rootCanvas();
}

std::vector<Graphic*> GraphicsInDrawOrder(Canvas* sortingCanvas) {
  std::vector<Graphic*> out;
  if (sortingCanvas && sortingCanvas->isActiveAndEnabled()) CollectDrawn(sortingCanvas->transform(), sortingCanvas, out);
  return out;
}

void UpdateCanvases() {
  (void)kRegistered;
  for (Canvas* c : Canvas::ActiveCanvases()) {
    if (!c->alive() || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    for (CanvasScaler* s : c->GetComponents<CanvasScaler>())
      if (s->isActiveAndEnabled()) s->Handle();
    c->UpdateRootRect();
    if (RectTransform* rt = c->rectTransform()) rt->ForceUpdateRectTransforms();
    LayoutRebuilder::RebuildLayoutRoots(c->transform());
  }
}

void RegisterFrameSystems() {
  Frame::AddSystem(FramePhase::Input, "EventSystem", [] {
    UpdateCanvases();
    EventSystem::ProcessCurrent();
  });
  Frame::AddSystem(FramePhase::Animation, "UI.CrossFades", [] { Graphic::UpdateCrossFades(); });
  Frame::AddSystem(FramePhase::Render, "UI", [] {
    UpdateCanvases();
    Canvas::willRenderCanvases();
  });
}

}  // namespace engine::ui::detail
