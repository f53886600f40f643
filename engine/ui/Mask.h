// Mask and RectMask2D: clip the elements below to a rectangle.
//
// Both refuse raycasts outside their rectangle for everything under them (and for their own
// graphic). Mask clips drawing to its graphic's shape (showMaskGraphic: whether that graphic is
// drawn too); RectMask2D clips to its rectangle shrunk by padding (left, bottom, right, top), and
// the renderer reads the clip rectangle of an element from ClipRectFor.
#pragma once

#include "engine/ui/Graphic.h"

namespace engine::ui {

class Mask : public UIBehaviour, public ICanvasRaycastFilter {
 public:
  ENGINE_TYPE_NAME("Mask")

  bool showMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool on);
  Graphic* graphic() const { return GetComponent<Graphic>(); }
  // Enabled, active and with a graphic to mask with.
  bool MaskEnabled() const { return IsActive() && graphic() != nullptr; }
  bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) override;

  static void Reflect(TypeBuilder<Mask>& t);

 private:
  bool showMaskGraphic_ = true;
};

class RectMask2D : public UIBehaviour, public ICanvasRaycastFilter {
 public:
  ENGINE_TYPE_NAME("RectMask2D")

  // left, bottom, right, top; positive values shrink the clip area.
  Vector4 padding = Vector4(0, 0, 0, 0);
  // The clip area in the own local space.
  Rect rect();
  bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) override;
  // The intersection of the clip areas of the enabled RectMask2Ds above t, in the world space of
  // t's canvas (x, y); false when there is none.
  static bool ClipRectFor(Transform* t, Rect& clip);

  static void Reflect(TypeBuilder<RectMask2D>& t);
};

}  // namespace engine::ui
