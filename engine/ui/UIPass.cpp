// The UI pass and the UI layer's frame systems (see detail/UIPass.h).
//
// A tree nothing marked (UIPass.h, "Layout marks") is neither placed nor laid out again, so a
// frame in which the UI did not change does no layout work.
#include "engine/ui/detail/UIPass.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "engine/core/ProcessState.h"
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

struct Watched {
  Ref<UIBehaviour> behaviour;
  std::array<float, UIBehaviour::kMaxLayoutSettings> last{};
  int count = -1;  // not read yet
};

struct Marks {
  std::vector<Ref<Transform>> dirtyRoots;  // hierarchy roots of trees marked since their pass
  bool all = true;
  bool passing = false;  // the pass is placing and laying out: its own changes mark nothing
  std::vector<Watched> watched;
  int64_t laidOut = 0;
};

Marks& M() {
  static Marks* m = [] {
    RegisterProcessReset([] {
      M().dirtyRoots.clear();
      M().watched.clear();
      M().all = true;
      M().passing = false;
    });
    return new Marks();
  }();
  return *m;
}

bool TakeMark(Transform* root) {
  auto& roots = M().dirtyRoots;
  for (auto it = roots.begin(); it != roots.end(); ++it) {
    if (it->get() == root) {
      roots.erase(it);
      return true;
    }
  }
  return false;
}

// Settings written straight into public fields show up as a difference from the last pass.
void CheckWatchedSettings() {
  auto& w = M().watched;
  std::erase_if(w, [](const Watched& x) { return !x.behaviour; });
  std::array<float, UIBehaviour::kMaxLayoutSettings> now{};
  for (Watched& x : w) {
    int n = std::min(x.behaviour->LayoutSettings(now.data()), UIBehaviour::kMaxLayoutSettings);
    if (n != x.count || std::memcmp(now.data(), x.last.data(), sizeof(float) * static_cast<size_t>(n)) != 0) {
      if (x.count >= 0) MarkLayoutDirty(x.behaviour->transform());
      x.last = now;
      x.count = n;
    }
  }
}

}  // namespace

void MarkLayoutDirty(Transform* t) {
  Marks& m = M();
  if (m.passing || m.all || !t) return;
  Transform* root = t->root();
  for (const auto& r : m.dirtyRoots)
    if (r.get() == root) return;
  m.dirtyRoots.emplace_back(root);
}

void WatchLayoutSettings(UIBehaviour* b) {
  auto& w = M().watched;
  for (const Watched& x : w)
    if (x.behaviour.get() == b) return;
  Watched x;
  x.behaviour = b;
  x.count = std::min(b->LayoutSettings(x.last.data()), UIBehaviour::kMaxLayoutSettings);
  w.push_back(x);
}

void UnwatchLayoutSettings(UIBehaviour* b) {
  std::erase_if(M().watched, [b](const Watched& x) { return !x.behaviour || x.behaviour.get() == b; });
}

int64_t canvasTreesLaidOut() { return M().laidOut; }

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

void UpdateCanvases(bool force) {
  Marks& m = M();
  CheckWatchedSettings();
  std::vector<Canvas*> canvases = Canvas::ActiveCanvases();
  // Scalers and root rectangles first: what they change marks the trees it moves.
  for (Canvas* c : canvases) {
    if (!c->alive() || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    for (CanvasScaler* s : c->GetComponents<CanvasScaler>())
      if (s->isActiveAndEnabled()) s->Handle();
    c->UpdateRootRect();
  }
  bool all = force || m.all;
  m.all = false;
  for (Canvas* c : canvases) {
    if (!c->alive() || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    Transform* root = c->transform()->root();
    if (!TakeMark(root) && !all) continue;
    // Another canvas of the same tree is laid out with it: the mark stays for it this pass.
    if (!all) m.dirtyRoots.emplace_back(root);
    struct Passing {
      Marks& m;
      explicit Passing(Marks& marks) : m(marks) { m.passing = true; }
      ~Passing() { m.passing = false; }
    } passing(m);
    if (RectTransform* rt = c->rectTransform()) rt->ForceUpdateRectTransforms();
    LayoutRebuilder::RebuildLayoutRoots(c->transform());
    ++m.laidOut;
  }
  // Marks of trees without a canvas, and of the trees just laid out, end here.
  m.dirtyRoots.clear();
}

void EventSystemPass() {
  UpdateCanvases();
  EventSystem::ProcessCurrent();
}

void LayoutPass() {
  UpdateCanvases();
  Canvas::willRenderCanvases();
}

}  // namespace engine::ui::detail
