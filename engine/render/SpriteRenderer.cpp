/*
 * Turns a sprite into a four-vertex quad in world space. LocalQuad works out the corners for both
 * localBounds and BuildGeometry, so the bounds and the drawn quad agree, flips included.
 * BuildGeometry then adds texture coordinates, moves the corners to world space and tints them.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"

namespace engine {

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
  t.Field("sprite", &SpriteRenderer::sprite_)
      .Field("color", &SpriteRenderer::color_)
      .Field("flipX", &SpriteRenderer::flipX_)
      .Field("flipY", &SpriteRenderer::flipY_)
      .Field("drawMode", &SpriteRenderer::drawMode_)
      .Field("size", &SpriteRenderer::size_);
}

// The static Ref shares one material between all callers; when it reads null, the material is made
// again.
Material* SpriteRenderer::DefaultSpriteMaterial() {
  static Ref<Material> cache;
  if (Material* m = cache.get()) return m;
  Material* m = Material::Create(Shader::Find("Sprites/Default"), "Sprites-Default");
  cache = Ref<Material>(m);
  return m;
}

SpriteRenderer::SpriteRenderer() { materials_ = {Ref<Material>(DefaultSpriteMaterial())}; }

Vector2 SpriteRenderer::size() const {
  if (drawMode_ != SpriteDrawMode::Simple) return size_;
  Sprite* s = sprite_.get();
  return s ? s->rect().size() / s->pixelsPerUnit() : Vector2(0, 0);
}

// Returns false, leaving lo and hi untouched, when a division below would be by zero. A 100x50
// rect at 100 pixels per unit with pivot (50, 0) gives lo (-0.5, 0) and hi (0.5, 0.5).
bool SpriteRenderer::LocalQuad(Vector2& lo, Vector2& hi) const {
  Sprite* s = sprite_.get();
  if (!s || s->pixelsPerUnit() <= 0 || s->rect().width <= 0 || s->rect().height <= 0) return false;
  // The pivot as a fraction of the rect, so Sliced/Tiled sizes keep it in place.
  Vector2 pivot01(s->pivot().x / s->rect().width, s->pivot().y / s->rect().height);
  Vector2 sz = size();
  lo = Vector2(-pivot01.x * sz.x, -pivot01.y * sz.y);
  hi = lo + sz;
  // Mirroring about the pivot negates both ends and swaps them, so lo stays the minimum:
  // -0.25..0.75 becomes -0.75..0.25.
  if (flipX_) {
    float a = -hi.x, b = -lo.x;
    lo.x = a;
    hi.x = b;
  }
  if (flipY_) {
    float a = -hi.y, b = -lo.y;
    lo.y = a;
    hi.y = b;
  }
  return true;
}

Bounds SpriteRenderer::localBounds() const {
  Vector2 lo, hi;
  if (!LocalQuad(lo, hi)) return Bounds();
  Bounds b;
  b.SetMinMax(Vector3(lo.x, lo.y, 0), Vector3(hi.x, hi.y, 0));
  return b;
}

void SpriteRenderer::BuildGeometry(DynamicGeometry& out) const {
  out.Clear();
  Vector2 lo, hi;
  if (!LocalQuad(lo, hi)) return;
  Sprite* s = sprite_.get();
  Texture* tex = s->texture();
  float tw = tex && tex->width() > 0 ? static_cast<float>(tex->width()) : s->rect().width;
  float th = tex && tex->height() > 0 ? static_cast<float>(tex->height()) : s->rect().height;
  Rect r = s->rect();
  float u0 = r.x / tw, u1 = r.xMax() / tw, v0 = r.y / th, v1 = r.yMax() / th;
  // The corners stay ordered lo to hi, so the image is mirrored through its texture coordinates
  // and the winding stays clockwise.
  if (flipX_) std::swap(u0, u1);
  if (flipY_) std::swap(v0, v1);
  Matrix4x4 m = localToWorldMatrix();
  out.positions = {m.MultiplyPoint3x4({lo.x, lo.y, 0}), m.MultiplyPoint3x4({lo.x, hi.y, 0}),
                   m.MultiplyPoint3x4({hi.x, hi.y, 0}), m.MultiplyPoint3x4({hi.x, lo.y, 0})};
  out.uv = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
  out.colors.assign(4, color_);
  // Clockwise seen from -z: bottom-left, top-left, top-right, bottom-right.
  out.indices = {0, 1, 2, 0, 2, 3};
}

}  // namespace engine

