// Small builders for UI tests: canvases, rectangles, buttons, and a component that records the
// events it receives.
#pragma once

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/UI.h"

namespace engine::uitest {

using namespace engine::ui;

// A root overlay canvas with a raycaster; with a reference resolution, a ScaleWithScreenSize scaler.
inline Canvas* MakeCanvas(const std::string& name = "Canvas", Vector2 reference = {}, float match = 0.5f,
                          int sortingOrder = 0) {
  GameObject* go = GameObject::Create(name);
  Canvas* c = go->AddComponent<Canvas>();
  c->SetSortingOrder(sortingOrder);
  if (reference.x > 0) {
    auto* s = go->AddComponent<CanvasScaler>();
    s->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    s->referenceResolution = reference;
    s->matchWidthOrHeight = match;
    s->Handle();
  }
  go->AddComponent<GraphicRaycaster>();
  return c;
}

// A rectangle under parent with anchors, pivot, size delta and anchored position.
inline RectTransform* MakeRect(Transform* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                               Vector2 pivot, Vector2 sizeDelta, Vector2 anchoredPosition = {}) {
  GameObject* go = GameObject::Create(name);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetParent(parent, false);
  rt->SetAnchorMin(anchorMin);
  rt->SetAnchorMax(anchorMax);
  rt->SetPivot(pivot);
  rt->SetSizeDelta(sizeDelta);
  rt->SetAnchoredPosition(anchoredPosition);
  return rt;
}

// A rectangle of size at a position (bottom-left anchored at the parent's bottom-left corner).
inline RectTransform* MakeBox(Transform* parent, const std::string& name, Rect r) {
  return MakeRect(parent, name, Vector2::zero(), Vector2::zero(), Vector2::zero(), r.size(), r.position());
}

inline Image* MakeImage(Transform* parent, const std::string& name, Rect r) {
  return MakeBox(parent, name, r)->gameObject()->AddComponent<Image>();
}

inline Button* MakeButton(Transform* parent, const std::string& name, Rect r) {
  Image* img = MakeImage(parent, name, r);
  return img->gameObject()->AddComponent<Button>();
}

inline EventSystem* MakeEventSystem() {
  GameObject* go = GameObject::Create("EventSystem");
  auto* es = go->AddComponent<EventSystem>();
  go->AddComponent<StandaloneInputModule>();
  return es;
}

// The world (screen) rectangle of a UI element from its corners.
inline Rect ScreenRect(RectTransform* rt) {
  auto c = rt->GetWorldCorners();
  return Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
}

// Compares two rectangles edge by edge within a thousandth of a unit.
#define EXPECT_RECT_NEAR(got, want)                          \
  do {                                                       \
    const ::engine::Rect g_ = (got), w_ = (want);            \
    EXPECT_NEAR(g_.xMin(), w_.xMin(), 1e-3) << "xMin";       \
    EXPECT_NEAR(g_.yMin(), w_.yMin(), 1e-3) << "yMin";       \
    EXPECT_NEAR(g_.xMax(), w_.xMax(), 1e-3) << "xMax";       \
    EXPECT_NEAR(g_.yMax(), w_.yMax(), 1e-3) << "yMax";       \
  } while (0)

// Records pointer events as "Name:Event" lines into a shared log.
class EventRecorder : public MonoBehaviour,
                      public IPointerEnterHandler,
                      public IPointerExitHandler,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler {
 public:
  static std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
  }
  void OnPointerEnter(PointerEventData&) override { Log().push_back(name() + ":enter"); }
  void OnPointerExit(PointerEventData&) override { Log().push_back(name() + ":exit"); }
  void OnPointerDown(PointerEventData&) override { Log().push_back(name() + ":down"); }
  void OnPointerUp(PointerEventData&) override { Log().push_back(name() + ":up"); }
  void OnPointerClick(PointerEventData& e) override { Log().push_back(name() + ":click" + std::to_string(e.clickCount)); }
};

}  // namespace engine::uitest
