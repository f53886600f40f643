/*
 * Holds an image's sprite and fill settings and derives its pixel scale, preferred size and
 * drawing rectangle from them. The setters ignore unchanged values; a new sprite marks everything
 * dirty, while type and fill changes mark the vertices, which marks the layout too.
 */
#include "engine/ui/Image.h"

#include "engine/scene/Codecs.h"

namespace engine::ui {

void Image::Reflect(TypeBuilder<Image>& t) {
  t.Field("sprite", &Image::sprite_)
      .Field("type", &Image::type_)
      .Field("preserveAspect", &Image::preserveAspect_)
      .Field("fillCenter", &Image::fillCenter_)
      .Field("fillMethod", &Image::fillMethod_)
      .Field("fillAmount", &Image::fillAmount_)
      .Field("fillClockwise", &Image::fillClockwise_)
      .Field("fillOrigin", &Image::fillOrigin_)
      .Field("useSpriteMesh", &Image::useSpriteMesh)
      .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier)
      .Field("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold);
}

void Image::SetSprite(Sprite* s) {
  if (sprite_.get() == s) return;
  sprite_ = s;
  SetAllDirty();
}

void Image::SetOverrideSprite(Sprite* s) {
  if (overrideSprite_.get() == s) return;
  overrideSprite_ = s;
  SetAllDirty();
}

void Image::SetType(Type t) {
  if (type_ == t) return;
  type_ = t;
  SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod m) {
  if (fillMethod_ == m) return;
  fillMethod_ = m;
  // Origin numbers mean different edges or corners per method (3 is a corner for Radial90, but
  // Horizontal has only 0 and 1), so set the method before the origin.
  fillOrigin_ = 0;
  SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
  // Clamping before the comparison means that setting 1.5 on a full image changes nothing.
  float v = Mathf::Clamp01(amount);
  if (fillAmount_ == v) return;
  fillAmount_ = v;
  SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
  if (fillOrigin_ == origin) return;
  fillOrigin_ = origin;
  SetVerticesDirty();
}

float Image::pixelsPerUnit() {
  float spritePpu = 100.0f;
  if (Sprite* s = overrideSprite()) spritePpu = s->pixelsPerUnit();
  float reference = 100.0f;
  if (Canvas* c = canvas()) reference = c->referencePixelsPerUnit();
  // A sprite at 200 on a canvas at 100 gives 2, so 64 sprite pixels span 32 canvas units. A
  // missing sprite or canvas counts as 100.
  return spritePpu / reference;
}

Vector2 Image::PreferredSize() const {
  Sprite* s = overrideSprite();
  if (!s) return Vector2::zero();
  float ppu = const_cast<Image*>(this)->pixelsPerUnit();
  if (type_ == Type::Sliced || type_ == Type::Tiled) {
    const Vector4& b = s->border();
    bool hasBorder = b.x != 0 || b.y != 0 || b.z != 0 || b.w != 0;
    // A bordered image prefers just the room its borders need. Left and right borders of 10 with
    // ppu 1 and multiplier 2 give a width of 20 / 2 = 10.
    if (hasBorder) {
      float m = ppu * pixelsPerUnitMultiplier;
      return Vector2((b.x + b.z) / m, (b.y + b.w) / m);
    }
  }
  return s->rect().size() / ppu;
}

float Image::preferredWidth() const { return PreferredSize().x; }
float Image::preferredHeight() const { return PreferredSize().y; }

Rect Image::GetDrawingRect() {
  Rect r = GetPixelAdjustedRect();
  Sprite* s = overrideSprite();
  if (!s || !preserveAspect_ || (type_ != Type::Simple && type_ != Type::Filled)) return r;
  Vector2 size = s->rect().size();
  if (size.x <= 0 || size.y <= 0 || r.width <= 0 || r.height <= 0) return r;
  float spriteRatio = size.x / size.y;
  float rectRatio = r.width / r.height;
  Vector2 pivot = rectTransform()->pivot();
  // The side that would overflow is shrunk and the freed space is split by the pivot. A 2:1 sprite
  // in a 200 by 200 rectangle gets height 100, and with pivot.y 0.5 its y moves up by 50.
  if (spriteRatio > rectRatio) {
    float old = r.height;
    r.height = r.width * (1.0f / spriteRatio);
    r.y += (old - r.height) * pivot.y;
  } else {
    float old = r.width;
    r.width = r.height * spriteRatio;
    r.x += (old - r.width) * pivot.x;
  }
  return r;
}

void Image::SetNativeSize() {
  Sprite* s = overrideSprite();
  if (!s) return;
  float ppu = pixelsPerUnit();
  RectTransform* rt = rectTransform();
  // With both anchors together the rectangle no longer stretches with its parent, so sizeDelta is
  // the size itself.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta(Vector2(s->rect().width / ppu, s->rect().height / ppu));
  SetAllDirty();
}

}  // namespace engine::ui
