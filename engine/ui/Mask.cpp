/*
 * Implements the two masks' raycast tests and works out the clip rectangle that RectMask2D
 * components impose on an element. Disabled masks neither block raycasts nor clip.
 */
#include "engine/ui/Mask.h"

#include "engine/scene/Codecs.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

void Mask::Reflect(TypeBuilder<Mask>& t) { t.Field("showMaskGraphic", &Mask::showMaskGraphic_); }

void Mask::SetShowMaskGraphic(bool on) {
  if (showMaskGraphic_ == on) return;
  showMaskGraphic_ = on;
  if (Graphic* g = graphic()) g->SetMaterialDirty();
}

bool Mask::IsRaycastLocationValid(Vector2 sp, Camera* eventCamera) {
  if (!isActiveAndEnabled()) return true;
  return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), sp, eventCamera);
}

void RectMask2D::Reflect(TypeBuilder<RectMask2D>& t) { t.Field("padding", &RectMask2D::padding); }

// With x from -50 to 50, a left padding of 10 and a right padding of 20 leave -40 to 30.
Rect RectMask2D::rect() {
  Rect r = rectTransform()->rect();
  return Rect::MinMaxRect(r.xMin() + padding.x, r.yMin() + padding.y, r.xMax() - padding.z, r.yMax() - padding.w);
}

bool RectMask2D::IsRaycastLocationValid(Vector2 sp, Camera* eventCamera) {
  if (!isActiveAndEnabled()) return true;
  return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), sp, eventCamera, padding);
}

// Starts at t's parent, so a mask on t itself does not clip it. When the result is false, clip is
// left untouched.
bool RectMask2D::ClipRectFor(Transform* t, Rect& clip) {
  bool any = false;
  for (Transform* p = t ? t->parent() : nullptr; p; p = p->parent()) {
    for (RectMask2D* m : p->gameObject()->GetComponents<RectMask2D>()) {
      if (!m->isActiveAndEnabled()) continue;
      Rect local = m->rect();
      Vector3 a = m->transform()->TransformPoint(Vector3(local.xMin(), local.yMin(), 0.0f));
      Vector3 b = m->transform()->TransformPoint(Vector3(local.xMax(), local.yMax(), 0.0f));
      // A negative scale can swap the transformed corners, so minimum and maximum are sorted
      // again.
      Rect world = Rect::MinMaxRect(Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y));
      if (!any) {
        clip = world;
        any = true;
      } else {
        // Spans 0..100 and 50..200 leave 50..100. Masks that do not overlap still return true,
        // with the minimum above the maximum: 0..10 and 20..30 give 20 and 10.
        clip = Rect::MinMaxRect(Mathf::Max(clip.xMin(), world.xMin()), Mathf::Max(clip.yMin(), world.yMin()),
                                Mathf::Min(clip.xMax(), world.xMax()), Mathf::Min(clip.yMax(), world.yMax()));
      }
    }
  }
  return any;
}

}  // namespace engine::ui
