/*
 * Turns a pointer position into hit results for one canvas. Raycast rejects points outside the
 * view, gathers the canvas's graphics that accept the point, sorts them top-most first and appends
 * a result for each that passes the facing and distance checks. The camera from eventCamera()
 * steers all of this: without one, facing is measured along the world's forward axis and distances
 * are 0; with one, a ray supplies both.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/platform/Screen.h"
#include "engine/scene/Codecs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/detail/UIPass.h"

namespace engine::ui {

void GraphicRaycaster::Reflect(TypeBuilder<GraphicRaycaster>& t) {
  t.Field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics)
      .Field("blockingObjects", &GraphicRaycaster::blockingObjects)
      .Field("blockingMask", &GraphicRaycaster::blockingMask);
}

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }

Camera* GraphicRaycaster::eventCamera() const {
  Canvas* c = canvas();
  if (!c || c->renderMode() == RenderMode::ScreenSpaceOverlay) return nullptr;
  return RectTransformUtility::Usable(c->worldCamera());
}

int GraphicRaycaster::sortOrderPriority() const {
  Canvas* c = canvas();
  if (c && c->renderMode() == RenderMode::ScreenSpaceOverlay) return c->sortingOrder();
  return BaseRaycaster::sortOrderPriority();
}

int GraphicRaycaster::renderOrderPriority() const {
  Canvas* c = canvas();
  if (c && c->renderMode() == RenderMode::ScreenSpaceOverlay) return c->rootCanvas()->renderOrder();
  return BaseRaycaster::renderOrderPriority();
}

void GraphicRaycaster::Raycast(PointerEventData& eventData, std::vector<RaycastResult>& results) {
  Canvas* c = canvas();
  if (!c || !c->isActiveAndEnabled()) return;
  Camera* cam = eventCamera();
  Vector2 position = eventData.position;

  // Outside the screen (or the camera's viewport) nothing is hit.
  Rect view = cam ? cam->pixelRect()
                  : Rect(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  // The edges count as inside: on a screen 1920 wide, x = 1920 still passes.
  if (position.x < view.xMin() || position.x > view.xMax() || position.y < view.yMin() || position.y > view.yMax()) return;

  Ray ray = RectTransformUtility::ScreenPointToRay(cam, position);
  // The sorting canvas's order can also hold graphics of nested canvases, which the loop skips
  // while keeping the index. If the second of three belongs to a nested canvas, the hits here get
  // depths 0 and 2.
  auto order = detail::GraphicsInDrawOrder(detail::SortingCanvas(c));
  struct Hit {
    Graphic* graphic;
    int depth;
  };
  std::vector<Hit> hits;
  for (size_t i = 0; i < order.size(); ++i) {
    Graphic* g = order[i];
    if (g->canvas() != c || !g->raycastTarget() || g->canvasRenderer()->cull) continue;
    if (!RectTransformUtility::RectangleContainsScreenPoint(g->rectTransform(), position, cam, g->raycastPadding)) continue;
    // Measures the graphic's own position, not the point that was hit.
    if (cam && cam->WorldToScreenPoint(g->rectTransform()->position()).z > cam->farClipPlane()) continue;
    if (g->Raycast(position, cam)) hits.push_back({g, static_cast<int>(i)});
  }
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.depth > b.depth; });

  for (const Hit& h : hits) {
    Transform* t = h.graphic->transform();
    Vector3 forward = t->forward();
    if (ignoreReversedGraphics) {
      bool facing = true;
      if (!cam) {
        // A graphic turned half round about the y axis has a forward of -z, so the product is -1
        // and it is dropped.
        facing = Vector3::Dot(Vector3::forward(), forward) > 0.0f;
      } else {
        facing = Vector3::Dot(t->position() - ray.origin, forward) >= 0.0f;
      }
      if (!facing) continue;
    }
    float distance = 0.0f;
    if (cam && c->renderMode() != RenderMode::ScreenSpaceOverlay) {
      // Intersects the ray with the graphic's plane. From the origin along +z, a graphic facing +z
      // at z = 10 gives 10 / 1 = 10. A ray parallel to the plane gets 0 instead of a division by
      // zero, and a plane behind the ray's origin is skipped.
      float denom = Vector3::Dot(forward, ray.direction);
      distance = denom == 0.0f ? 0.0f : Vector3::Dot(forward, t->position() - ray.origin) / denom;
      if (distance < 0.0f) continue;
    }
    RaycastResult r;
    r.gameObject = h.graphic->gameObject();
    r.module = this;
    r.distance = distance;
    r.screenPosition = position;
    r.displayIndex = c->targetDisplay;
    // Counts on from what the list already holds, since results are appended and never cleared
    // here.
    r.index = static_cast<float>(results.size());
    r.depth = h.depth;
    r.sortingLayer = 0;
    r.sortingOrder = c->sortingOrder();
    r.worldPosition = ray.origin + ray.direction * distance;
    r.worldNormal = -forward;
    results.push_back(r);
  }
}

}  // namespace engine::ui
