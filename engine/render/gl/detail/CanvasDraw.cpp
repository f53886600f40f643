// Canvases, their graphics and the immediate-mode GUI.
//
// A canvas is drawn in the space of its root: every graphic's geometry is built in the root's
// local space (so RectMask2D clip rectangles compare there, whatever the canvas's pose) and drawn
// with the root's local-to-world matrix: an overlay's world is the screen in pixels, a camera
// canvas sits at planeDistance in front of its camera, a world canvas wherever it is.
//   Image       Simple, Sliced (nine slices from the sprite's borders), Tiled (drawn as Simple),
//               Filled (horizontal, vertical, radial 90/180/360)
//   RawImage    its texture's uvRect
//   Text        one quad per glyph from the glyph atlas, rasterised at the pixels the canvas
//               covers on its target, so text stays crisp at any canvas scale
//   Shadow, Outline   offset copies in the effect colour under the graphic
// Masks: a Mask's graphic increments the stencil where it draws (and shows only with
// showMaskGraphic); the graphics below it draw where the stencil holds their mask depth; after
// its subtree the mask's geometry decrements the stencil again. RectMask2D clips in the shader.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/detail/Backend.h"
#include "engine/scene/Transform.h"
#include "engine/text/Font.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/detail/UIPass.h"

namespace engine::gl::detail {
namespace {

// CPU-side triangles of one piece before it is drawn. Vertices are already transformed by the
// matrix given to AddVertex, and idx counts from this piece's own first vertex. texture is a
// borrowed pointer, and atlas says the uvs point into the glyph atlas instead.
struct Geometry {
  std::vector<Vertex> v;
  std::vector<uint32_t> idx;
  Texture* texture = nullptr;
  bool atlas = false;
};

Material* UIMaterial() { return DefaultUIMaterial(); }

// Places a point of the z = 0 plane through the matrix. The normal stays (0, 0, -1) whatever the
// matrix does, because only the position is transformed.
void AddVertex(Geometry& g, const Matrix4x4& to, float x, float y, float u, float v, Color c) {
  Vector3 p = to.MultiplyPoint3x4(Vector3(x, y, 0));
  g.v.push_back(Vertex{p.x, p.y, p.z, 0, 0, -1, u, v, c.r, c.g, c.b, c.a});
}

// Appends four corners in the order bottom-left, top-left, top-right, bottom-right, with (u0, v0)
// belonging to (x0, y0). Callers may therefore pass v0 larger than v1 to turn the picture over, as
// the text code does.
void AddQuad(Geometry& g, const Matrix4x4& to, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
             float v1, Color c) {
  auto base = static_cast<uint32_t>(g.v.size());
  AddVertex(g, to, x0, y0, u0, v0, c);
  AddVertex(g, to, x0, y1, u0, v1, c);
  AddVertex(g, to, x1, y1, u1, v1, c);
  AddVertex(g, to, x1, y0, u1, v0, c);
  // Indices are relative to the vertices already in g: a quad added after two others has base 8
  // and yields 8 9 10 and 8 10 11.
  for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) g.idx.push_back(base + k);
}

// --- UTF-8 to code points by UTF-16 index ------------------------------------------------------------

std::vector<char32_t> CodepointsByUtf16(const std::string& s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    // A lead byte that matches none of the patterns below keeps this replacement character and is
    // stepped over as a single byte, so the loop moves on for any input.
    char32_t cp = 0xFFFD;
    int n = 1;
    if (b < 0x80) cp = b;
    else if ((b >> 5) == 6) cp = b & 0x1F, n = 2;
    else if ((b >> 4) == 14) cp = b & 0x0F, n = 3;
    else if ((b >> 3) == 30) cp = b & 0x07, n = 4;
    // A sequence cut off by the end of the string counts as one bad byte, which keeps the loop
    // below from reading past the end.
    if (i + n > s.size()) n = 1, cp = 0xFFFD;
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += static_cast<size_t>(n);
    out.push_back(cp);
    if (cp >= 0x10000) out.push_back(0);  // the second unit of a surrogate pair
  }
  return out;
}

// Glyph quads of a laid-out text whose layout rectangle's top-left corner is (left, top) (y up),
// in units where the font size is `size`; glyphs are rasterised at size * rasterScale pixels.
// False when the atlas had to start again meanwhile (the caller builds the text once more).
bool EmitText(GlyphAtlas& atlas, Geometry& g, const std::string& text, const TextLayout& layout, const IFont& font,
              float size, float rasterScale, float left, float top, Color color, const Matrix4x4& to,
              const std::vector<Vector2>& offsets = {}) {
  // The reset count is taken before the first glyph lookup, since any Get below may empty the
  // atlas and leave the uvs already written in g pointing at replaced glyphs.
  int resets = atlas.resets();
  std::vector<char32_t> cps = CodepointsByUtf16(text);
  float k = std::clamp(rasterScale, 0.05f, 16.0f);
  float pixelSize = std::clamp(size * k, 1.0f, 256.0f);
  // k is worked out again from the clamped pixel size, because glyph bitmaps are measured in those
  // pixels and the divisions by k must bring them back to layout units. With size 100 and scale 4,
  // pixelSize is cut from 400 to 256 and k becomes 2.56, so the text keeps its size and only loses
  // sharpness.
  k = pixelSize / std::max(size, 1e-3f);
  for (size_t i = 0; i < layout.characters.size(); ++i) {
    const CharInfo& ci = layout.characters[i];
    // Characters on lines the layout does not show, or with no line at all, get no quad. This also
    // keeps the index into layout.lines from being negative.
    if (ci.line < 0 || ci.line >= layout.visibleLineCount) continue;
    if (ci.index < 0 || static_cast<size_t>(ci.index) >= cps.size()) continue;
    char32_t cp = cps[static_cast<size_t>(ci.index)];
    // Control characters, the space, the no-break space and the ideographic space draw nothing, so
    // they are kept from taking up atlas entries. The 0 placed after a surrogate pair is dropped
    // here too.
    if (cp <= 0x20 || cp == 0xA0 || cp == 0x3000) continue;
    const GlyphAtlas::Glyph& gl = atlas.Get(font, cp, pixelSize);
    if (gl.width <= 0 || gl.height <= 0) continue;
    const LineInfo& line = layout.lines[static_cast<size_t>(ci.line)];
    // A mesh modifier (engine/ui/MeshModifier.h) moves the whole character.
    const Vector2 shift = i < offsets.size() ? offsets[i] : Vector2();
    float x0 = left + ci.x + gl.left / k + shift.x;
    // baselineY grows downwards from the top of the layout while y here grows upwards, so it is
    // subtracted. The bitmap's top offset is then added to go up from the baseline.
    float yTop = top - line.baselineY + gl.top / k + shift.y;
    // v1 goes with the lower edge and v0 with the upper one, because the atlas stores the bitmap's
    // top row at v0.
    AddQuad(g, to, x0, yTop - gl.height / k, x0 + gl.width / k, yTop, gl.u0, gl.v1, gl.u1, gl.v0, color);
  }
  g.atlas = true;
  return atlas.resets() == resets;
}

// --- images ------------------------------------------------------------------------------------------

struct UvRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// Turns the sprite's pixel rectangle into 0..1 texture coordinates. A rectangle from (64, 0) to
// (128, 32) in a 256 x 128 texture gives u 0.25..0.5 and v 0..0.25. Without a sprite, or with a
// texture of no size, the whole 0..1 range is returned and nothing is divided by zero.
UvRect SpriteUv(const Sprite* s) {
  UvRect uv;
  if (!s || !s->texture() || s->texture()->width() <= 0 || s->texture()->height() <= 0) return uv;
  float tw = static_cast<float>(s->texture()->width()), th = static_cast<float>(s->texture()->height());
  const Rect& r = s->textureRect();
  return {r.xMin() / tw, r.yMin() / th, r.xMax() / tw, r.yMax() / th};
}

// A point of the rectangle and its uv, by linear mapping.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Fills a sector of the rectangle with triangles around center, which must lie inside it or on its
// border. Angles are in degrees, counter-clockwise from +x with y up, and a negative sweep runs
// clockwise. Each uv follows from the point's place in the rectangle, so the fan uncovers the
// picture without turning or stretching it.
void AddFan(Geometry& g, const Matrix4x4& to, const Rect& r, const UvRect& uv, Color c, Vector2 center,
            float startDeg, float sweepDeg) {
  auto uvOf = [&](Vector2 p, float& u, float& v) {
    u = Lerp(uv.u0, uv.u1, r.width != 0 ? (p.x - r.xMin()) / r.width : 0);
    v = Lerp(uv.v0, uv.v1, r.height != 0 ? (p.y - r.yMin()) / r.height : 0);
  };
  // The ray from the centre at an angle to the rectangle's edge.
  auto edge = [&](float deg) {
    float a = deg * Mathf::Deg2Rad;
    Vector2 d(std::cos(a), std::sin(a));
    // t becomes the distance to the nearest side the ray heads for. From the centre (50, 50) of a
    // 100 x 100 square at 45 degrees, both sides give about 70.7 and the point is the corner (100,
    // 100).
    float t = 1e30f;
    // The 1e-6 thresholds matter when the centre lies on a side, as in the 180 and 90 degree
    // fills. At 180 degrees the sine comes out as a tiny non-zero number, and dividing the zero
    // distance to the bottom side by it would give t = 0 and collapse the point onto the centre.
    if (d.x > 1e-6f) t = std::min(t, (r.xMax() - center.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.xMin() - center.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.yMax() - center.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.yMin() - center.y) / d.y);
    if (t > 1e29f) t = 0;
    return Vector2(center.x + d.x * t, center.y + d.y * t);
  };
  // One step covers at most 3 degrees, so a sweep of 270 makes 90 triangles. The minimum of one
  // step keeps the division by steps valid for a very small sweep.
  int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweepDeg) / 3.0f)));
  auto base = static_cast<uint32_t>(g.v.size());
  float u, v;
  uvOf(center, u, v);
  AddVertex(g, to, center.x, center.y, u, v, c);
  for (int i = 0; i <= steps; ++i) {
    Vector2 p = edge(startDeg + sweepDeg * i / steps);
    uvOf(p, u, v);
    AddVertex(g, to, p.x, p.y, u, v, c);
    if (i > 0) {
      // Rim point i is stored at base + 1 + i, after the centre, so the triangle closing step i
      // uses base + i for the previous rim point and base + i + 1 for the new one.
      g.idx.push_back(base);
      g.idx.push_back(base + static_cast<uint32_t>(i));
      g.idx.push_back(base + static_cast<uint32_t>(i) + 1);
    }
  }
}

// Adds the geometry of one image to g. Cases that build their own shape return, while those that
// break out of the outer switch end at the plain quad at the bottom: simple and tiled images, a
// sliced one without sprite or borders, and a radial fill that is full.
void BuildImage(ui::Image& img, const Matrix4x4& to, Color c, Geometry& g) {
  Sprite* s = img.overrideSprite();
  g.texture = s ? s->texture() : nullptr;
  UvRect uv = SpriteUv(s);
  Rect r = img.GetDrawingRect();
  if (r.width <= 0 || r.height <= 0) return;
  switch (img.type()) {
    case ui::Image::Type::Sliced: {
      Vector4 b = s ? s->border() : Vector4(0, 0, 0, 0);
      if (!s || (b.x == 0 && b.y == 0 && b.z == 0 && b.w == 0)) break;
      // Borders are in texture pixels: x left, y bottom, z right, w top. Dividing by pixelsPerUnit
      // turns them into canvas units, and a value of zero or less is replaced by 1 to keep the
      // division valid.
      float ppu = img.pixelsPerUnit();
      if (ppu <= 0) ppu = 1;
      float l = b.x / ppu, bo = b.y / ppu, ri = b.z / ppu, t = b.w / ppu;
      // Borders wider than the rectangle shrink in proportion.
      if (l + ri > r.width) {
        // Borders of 30 and 10 in a rectangle 20 wide give f = 0.5 and become 15 and 5. The inner
        // two x positions then meet, and the middle column is left out by the empty-cell test
        // below.
        float f = r.width / (l + ri);
        l *= f;
        ri *= f;
      }
      if (bo + t > r.height) {
        float f = r.height / (bo + t);
        bo *= f;
        t *= f;
      }
      float tw = static_cast<float>(std::max(1, s->texture() ? s->texture()->width() : 1));
      float th = static_cast<float>(std::max(1, s->texture() ? s->texture()->height() : 1));
      float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - ri, r.xMax()};
      float ys[4] = {r.yMin(), r.yMin() + bo, r.yMax() - t, r.yMax()};
      // The uv cuts use the borders in pixels, not the shrunken sizes, so a border that had to
      // shrink still shows all of its artwork, squeezed.
      float us[4] = {uv.u0, uv.u0 + b.x / tw, uv.u1 - b.z / tw, uv.u1};
      float vs[4] = {uv.v0, uv.v0 + b.y / th, uv.v1 - b.w / th, uv.v1};
      for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
          if (i == 1 && j == 1 && !img.fillCenter()) continue;
          if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
          AddQuad(g, to, xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1], c);
        }
      return;
    }
    case ui::Image::Type::Filled: {
      float amount = std::clamp(img.fillAmount(), 0.0f, 1.0f);
      if (amount <= 0) return;
      int origin = img.fillOrigin();
      switch (img.fillMethod()) {
        case ui::Image::FillMethod::Horizontal: {
          // The uv range is cut by the same fraction as the rectangle, so the fill reveals the
          // picture rather than squeezing it. A width of 200 at amount 0.25 draws 50 units with
          // the first quarter of the u range. Origin 1 keeps the right-hand part, any other value
          // the left.
          float w = r.width * amount, du = (uv.u1 - uv.u0) * amount;
          if (origin == 1) AddQuad(g, to, r.xMax() - w, r.yMin(), r.xMax(), r.yMax(), uv.u1 - du, uv.v0, uv.u1, uv.v1, c);
          else AddQuad(g, to, r.xMin(), r.yMin(), r.xMin() + w, r.yMax(), uv.u0, uv.v0, uv.u0 + du, uv.v1, c);
          return;
        }
        case ui::Image::FillMethod::Vertical: {
          // Same scheme as the horizontal fill, turned upright: origin 1 fills from the top edge
          // down, any other value from the bottom up.
          float h = r.height * amount, dv = (uv.v1 - uv.v0) * amount;
          if (origin == 1) AddQuad(g, to, r.xMin(), r.yMax() - h, r.xMax(), r.yMax(), uv.u0, uv.v1 - dv, uv.u1, uv.v1, c);
          else AddQuad(g, to, r.xMin(), r.yMin(), r.xMax(), r.yMin() + h, uv.u0, uv.v0, uv.u1, uv.v0 + dv, c);
          return;
        }
        default:
          break;
      }
      if (amount >= 1) break;
      // AddFan measures angles counter-clockwise, so a clockwise fill needs a negative sweep.
      float dir = img.fillClockwise() ? -1.0f : 1.0f;
      Vector2 center = r.center();
      float start = 0, total = 360;
      if (img.fillMethod() == ui::Image::FillMethod::Radial360) {
        const float starts[4] = {-90, 0, 90, 180};  // Bottom, Right, Top, Left
        start = starts[std::clamp(origin, 0, 3)];
      } else if (img.fillMethod() == ui::Image::FillMethod::Radial180) {
        total = 180;
        // A half-turn fill pivots on the middle of a side. An origin out of range is clamped to
        // the nearest entry, which keeps the table lookups in bounds.
        const Vector2 centers[4] = {{r.center().x, r.yMin()}, {r.xMin(), r.center().y}, {r.center().x, r.yMax()},
                                    {r.xMax(), r.center().y}};  // Bottom, Left, Top, Right
        // Start angles for the clockwise direction. From the bottom side the sweep goes from 180
        // (left) over 90 (up) to 0 (right). Counter-clockwise covers the same half from its other
        // end, hence the 180 subtracted below, which gives a start of 0.
        const float cw[4] = {180, 90, 0, -90};
        center = centers[std::clamp(origin, 0, 3)];
        start = cw[std::clamp(origin, 0, 3)];
        if (dir > 0) start -= 180;
      } else {
        total = 90;
        const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()},
                                    {r.xMax(), r.yMin()}};  // BottomLeft, TopLeft, TopRight, BottomRight
        // Clockwise start angles again, now for a quarter turn about a corner. At the bottom-left
        // corner with amount 0.5, the sweep starts at 90 (straight up) and ends at 45.
        // Counter-clockwise, it starts at 0 and also ends at 45, covering the other half.
        const float cw[4] = {90, 0, -90, 180};
        center = corners[std::clamp(origin, 0, 3)];
        start = cw[std::clamp(origin, 0, 3)];
        if (dir > 0) start -= 90;
      }
      AddFan(g, to, r, uv, c, center, start, dir * total * amount);
      return;
    }
    default:
      break;
  }
  AddQuad(g, to, r.xMin(), r.yMin(), r.xMax(), r.yMax(), uv.u0, uv.v0, uv.u1, uv.v1, c);
}

// The renderer's tint multiplies only red, green and blue. Alpha is scaled by GetInheritedAlpha,
// so tint.a is not read here.
Color GraphicColor(ui::Graphic& g) {
  CanvasRenderer* cr = g.canvasRenderer();
  Color c = g.color();
  Color tint = cr->GetColor();
  return Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * cr->GetInheritedAlpha());
}

// The clip rectangle of the RectMask2Ds above t, in the root's local space.
bool ClipInRoot(Transform* t, const Matrix4x4& worldToRoot, Vector4& clip) {
  bool any = false;
  for (Transform* p = t ? t->parent() : nullptr; p; p = p->parent()) {
    for (ui::RectMask2D* m : p->gameObject()->GetComponents<ui::RectMask2D>()) {
      if (!m->isActiveAndEnabled()) continue;
      Rect local = m->rect();
      Matrix4x4 to = worldToRoot * m->transform()->localToWorldMatrix();
      Vector3 a = to.MultiplyPoint3x4(Vector3(local.xMin(), local.yMin(), 0));
      Vector3 b = to.MultiplyPoint3x4(Vector3(local.xMax(), local.yMax(), 0));
      // The corners are sorted again after the transform, since a negative scale swaps which of
      // them is the smaller.
      Vector4 r(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
      if (!any) clip = r;
      else clip = Vector4(std::max(clip.x, r.x), std::max(clip.y, r.y), std::min(clip.z, r.z), std::min(clip.w, r.w));
      any = true;
    }
  }
  return any;
}

// Screen pixels one unit of the root's local space covers, at the canvas's centre.
float PixelScale(const Matrix4x4& rootToWorld, const View& view, float viewportWidth) {
  Vector3 p0 = rootToWorld.MultiplyPoint3x4(Vector3(0, 0, 0));
  Vector3 p1 = rootToWorld.MultiplyPoint3x4(Vector3(0, 1, 0));
  Vector4 c0 = view.viewProj * Vector4(p0.x, p0.y, p0.z, 1);
  Vector4 c1 = view.viewProj * Vector4(p1.x, p1.y, p1.z, 1);
  // A point at or behind the camera plane has no usable projection, so a scale of 1 is returned
  // instead of dividing by w.
  if (c0.w <= 1e-6f || c1.w <= 1e-6f) return 1.0f;
  // Normalised device coordinates span 2 across the viewport, hence the division by 2. In a
  // viewport 1080 high, a step of 2/1080 is one pixel.
  float dx = (c1.x / c1.w - c0.x / c0.w) * viewportWidth / 2;
  float dy = (c1.y / c1.w - c0.y / c0.w) * view.viewportHeight / 2;
  float s = std::sqrt(dx * dx + dy * dy);
  return s > 0 ? s : 1.0f;
}

}  // namespace

// Made on the first call and held by the static reference from then on, so callers borrow the
// pointer. If creation gave null, the next call tries again.
Material* DefaultUIMaterial() {
  static Ref<Material> m;
  if (!m) m = Ref<Material>(Material::Create(Shader::Find("UI/Default"), "Default UI Material"));
  return m.get();
}

// --- glyph atlas -------------------------------------------------------------------------------------

GlyphAtlas::GlyphAtlas() {
  gl.GenTextures(1, &tex_);
  gl.BindTexture(GL_TEXTURE_2D, tex_);
  std::vector<uint8_t> zero(static_cast<size_t>(kSize) * kSize, 0);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // GL's default minifying filter expects mipmaps. This texture has only level 0 and would be
  // incomplete without a filter that does not use them.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlyphAtlas::~GlyphAtlas() {
  if (tex_) gl.DeleteTextures(1, &tex_);
}

void GlyphAtlas::Reset() {
  // Whoever holds geometry with the old glyphs draws it now.
  if (beforeReset_) {
    // The hook is taken out of the member while it runs and put back afterwards, so later resets
    // call it too. It has to run before the glyph table is cleared and before Get uploads over the
    // old texels, because the geometry it draws still samples them.
    std::function<void()> hook = std::move(beforeReset_);
    hook();
    beforeReset_ = std::move(hook);
  }
  glyphs_.clear();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  ++resets_;
}

// Returns the cached glyph, or rasterises and uploads it on first use. The reference stays valid
// until the next Reset clears the map, and any later Get may cause one, so use it or copy it
// before asking for another glyph.
const GlyphAtlas::Glyph& GlyphAtlas::Get(const IFont& font, char32_t codepoint, float pixelSize) {
  // Sizes are keyed in 1/64 pixel and the glyph is rasterised at that rounded size, so equal keys
  // mean equal bitmaps. A size of 12.3 gives 787.2, rounded to 787, and is drawn at 12.296875.
  Key key{&font, codepoint, static_cast<int>(std::lround(pixelSize * 64))};
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  GlyphBitmap bm = font.RasterizeGlyph(codepoint, key.size64 / 64.0f);
  Glyph g;
  g.width = bm.width;
  g.height = bm.height;
  g.left = bm.left;
  g.top = bm.top;
  // Only a bitmap that has an area, fits the atlas with its margin (at most 1022 pixels a side)
  // and carries enough pixels is uploaded. The last test keeps the upload from reading beyond the
  // buffer.
  if (bm.width > 0 && bm.height > 0 && bm.width + 2 <= kSize && bm.height + 2 <= kSize &&
      bm.pixels.size() >= static_cast<size_t>(bm.width) * bm.height) {
    // One pixel of air around each glyph keeps bilinear sampling from bleeding neighbours in.
    if (shelfX_ + bm.width + 2 > kSize) {
      // Opens a new shelf above the tallest glyph of the current one. With shelfX_ at 1000, a
      // glyph 30 wide would need 1032 of 1024 texels and so moves on to the next shelf.
      shelfY_ += shelfHeight_;
      shelfX_ = 0;
      shelfHeight_ = 0;
    }
    // Comes before the position is read, since a reset moves the shelf back to the origin and this
    // glyph becomes the first one in the emptied atlas.
    if (shelfY_ + bm.height + 2 > kSize) Reset();
    int x = shelfX_ + 1, y = shelfY_ + 1;
    gl.BindTexture(GL_TEXTURE_2D, tex_);
    // Bitmap rows are tightly packed and may have any width. With the default alignment of 4, GL
    // would expect padding after each row and shear the glyph. The default is restored after the
    // upload.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, x, y, bm.width, bm.height, GL_RED, GL_UNSIGNED_BYTE, bm.pixels.data());
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    shelfX_ += bm.width + 2;
    shelfHeight_ = std::max(shelfHeight_, bm.height + 2);
    g.u0 = static_cast<float>(x) / kSize;
    g.v0 = static_cast<float>(y) / kSize;
    g.u1 = static_cast<float>(x + bm.width) / kSize;
    g.v1 = static_cast<float>(y + bm.height) / kSize;
  } else {
    // A glyph that was not uploaded gets size zero, which tells callers to draw nothing. It is
    // cached like the others, so it is not rasterised again at every use.
    g.width = g.height = 0;
  }
  return glyphs_[key] = g;
}

// --- canvases ----------------------------------------------------------------------------------------

void Backend::DrawCanvas(Canvas& root, const View& view, bool overlay) {
  // The root's own graphics, then the nested canvases that sort on their own, by sorting order.
  std::vector<Canvas*> sorting = {&root};
  for (Canvas* c : Canvas::ActiveCanvases())
    if (c != &root && c->isActiveAndEnabled() && c->overrideSorting() && c->rootCanvas() == &root) sorting.push_back(c);
  // Sorting begins after the first entry, which keeps the root first whatever the orders of the
  // others. The stable sort leaves canvases of equal order as ActiveCanvases lists them.
  std::stable_sort(sorting.begin() + 1, sorting.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });

  Matrix4x4 rootToWorld = root.transform()->localToWorldMatrix();
  Matrix4x4 worldToRoot = rootToWorld.inverse();
  GLint vp[4] = {0, 0, 1, 1};
  // The viewport is read back from GL because View carries only its height, and PixelScale needs
  // the width as well.
  gl.GetIntegerv(GL_VIEWPORT, vp);
  float pixelScale = PixelScale(rootToWorld, view, static_cast<float>(vp[2]));

  Material* uiMat = UIMaterial();
  ShaderRenderState baseState = uiMat ? uiMat->renderState() : ShaderRenderState{};
  if (overlay) baseState.zTest = CompareFunction::Disabled;
  // Draw order alone decides what covers what within the canvas, so depth is not written. Culling
  // is off because mirrored scales and clockwise or counter-clockwise fans produce triangles of
  // either winding.
  baseState.zWrite = false;
  baseState.cull = CullMode::Off;

  // The write mask also applies to glClear, so it is opened first. Every canvas starts from a
  // stencil of zero, which the mask depths below count up from.
  gl.StencilMask(0xFF);
  gl.ClearStencil(0);
  gl.Clear(GL_STENCIL_BUFFER_BIT);
  gl.Enable(GL_STENCIL_TEST);

  // The whole canvas is built into one vertex and index buffer, uploaded once, then drawn in
  // runs: consecutive pieces with the same state (material, texture, clip, stencil, colour mask)
  // share one draw call. Only when the glyph atlas must start again are the runs so far drawn
  // first (the texts before it still need the glyphs it held).
  struct Run {
    uint32_t first = 0, count = 0;
    Material* material = nullptr;
    Texture* texture = nullptr;
    bool atlas = false;
    DrawExtras extras;
    GLenum stencilFunc = GL_ALWAYS;
    GLint stencilRef = 0;
    GLenum stencilPass = GL_KEEP;
    int colorMask = ColorWriteMask::All;
    // The clip rectangle counts only when clipping is on. The texture and atlas fields inside
    // extras are not compared, because flush overwrites them from the run's own fields.
    bool SameState(const Run& o) const {
      return material == o.material && texture == o.texture && atlas == o.atlas && extras.clip == o.extras.clip &&
             (!extras.clip || (extras.clipRect.x == o.extras.clipRect.x && extras.clipRect.y == o.extras.clipRect.y &&
                               extras.clipRect.z == o.extras.clipRect.z && extras.clipRect.w == o.extras.clipRect.w)) &&
             extras.layer == o.extras.layer && stencilFunc == o.stencilFunc && stencilRef == o.stencilRef &&
             stencilPass == o.stencilPass && colorMask == o.colorMask;
    }
  };
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<Run> runs;
  // The current stencil state, which add copies into each run. It has to be set before the add
  // call it is meant for.
  GLenum stencilFunc = GL_ALWAYS, stencilPass = GL_KEEP;
  GLint stencilRef = 0;

  // Appends a piece to the shared buffers and records how to draw it; nothing reaches GL until
  // flush. Pieces are only ever joined to the last run, so the drawing order is kept. Empty
  // geometry, such as a text of spaces, leaves no run and does not break up a batch.
  auto add = [&](const Geometry& geo, Material* mat, const DrawExtras& base, int colorMask) {
    if (geo.idx.empty()) return;
    auto offset = static_cast<uint32_t>(vertices.size());
    Run r;
    r.first = static_cast<uint32_t>(indices.size());
    r.count = static_cast<uint32_t>(geo.idx.size());
    r.material = mat;
    r.texture = geo.texture;
    r.atlas = geo.atlas;
    r.extras = base;
    r.stencilFunc = stencilFunc;
    r.stencilRef = stencilRef;
    r.stencilPass = stencilPass;
    r.colorMask = colorMask;
    vertices.insert(vertices.end(), geo.v.begin(), geo.v.end());
    // Indices are rebased onto the shared vertex buffer: with 4 vertices present, 0 1 2 becomes 4
    // 5 6.
    for (uint32_t i : geo.idx) indices.push_back(offset + i);
    if (!runs.empty() && runs.back().SameState(r) && runs.back().first + runs.back().count == r.first)
      runs.back().count += r.count;
    else
      runs.push_back(r);
  };
  // Draws the collected runs in order and empties the buffers, so the next add counts from zero.
  // It runs once at the end and also from within GlyphAtlas::Get when the atlas is full. The text
  // being built at that moment has not been added yet and is not drawn by it.
  auto flush = [&]() {
    if (runs.empty()) return;
    UploadStream(vertices, indices);
    for (const Run& r : runs) {
      gl.StencilFunc(r.stencilFunc, r.stencilRef, 0xFF);
      // The stencil changes only where both the stencil and the depth test pass, so a mask counts
      // just the pixels it would really draw.
      gl.StencilOp(GL_KEEP, GL_KEEP, r.stencilPass);
      ShaderRenderState st = r.material == uiMat ? baseState : r.material->renderState();
      if (overlay) st.zTest = CompareFunction::Disabled;
      // The run's colour mask replaces the material's, which is how a hidden mask writes the
      // stencil without showing.
      st.colorMask = r.colorMask;
      ApplyState(st);
      DrawExtras ex = r.extras;
      ex.mainTextureOverride = r.texture;
      ex.atlas = r.atlas;
      BindMaterial(r.material, view, rootToWorld, ex);
      DrawStreamed(r.first, r.count);
    }
    vertices.clear();
    indices.clear();
    runs.clear();
  };
  atlas_->SetBeforeReset(flush);
  // The hook refers to local variables of this function. Removing it in a destructor clears it on
  // every way out, and since this object is declared after the buffers it goes before them.
  struct AtlasHook {
    GlyphAtlas& atlas;
    ~AtlasHook() { atlas.SetBeforeReset(nullptr); }
  } hook{*atlas_};

  // A mask whose subtree is being drawn. Its geometry is kept because the same triangles must be
  // drawn a second time to take the stencil back down.
  struct MaskEntry {
    Transform* t;
    Geometry geo;
    Material* material;
    DrawExtras extras;
  };
  std::vector<MaskEntry> masks;
  // Closes the innermost mask. Where the stencil equals the current depth it is lowered by one,
  // with no colour written. For two nested masks, the inner one takes 2 back to 1, and the outer
  // one later takes 1 back to 0.
  auto popMask = [&]() {
    MaskEntry& e = masks.back();
    stencilFunc = GL_EQUAL;
    stencilRef = static_cast<GLint>(masks.size());
    stencilPass = GL_DECR;
    add(e.geo, e.material, e.extras, 0);
    masks.pop_back();
  };

  for (Canvas* sc : sorting) {
    for (ui::Graphic* g : ui::detail::GraphicsInDrawOrder(sc)) {
      Transform* t = g->transform();
      while (!masks.empty() && t != masks.back().t && !t->IsChildOf(masks.back().t)) popMask();
      CanvasRenderer* cr = g->canvasRenderer();
      if (cr->cull) continue;

      // Takes the graphic's local points into the root's space, so pieces from different
      // transforms can share one buffer and one model matrix.
      Matrix4x4 to = worldToRoot * t->localToWorldMatrix();
      Color color = GraphicColor(*g);
      Geometry geo;
      if (auto* img = dynamic_cast<ui::Image*>(g)) {
        BuildImage(*img, to, color, geo);
      } else if (auto* raw = dynamic_cast<ui::RawImage*>(g)) {
        Rect r = raw->rectTransform()->rect();
        Rect uv = raw->uvRect();
        geo.texture = raw->texture();
        AddQuad(geo, to, r.xMin(), r.yMin(), r.xMax(), r.yMax(), uv.xMin(), uv.yMin(), uv.xMax(), uv.yMax(), color);
      } else if (auto* text = dynamic_cast<ui::Text*>(g)) {
        const std::vector<Vector2> offsets = text->CharacterOffsets();
        const TextLayout& layout = text->cachedTextGenerator();
        std::shared_ptr<const IFont> font = text->ResolvedFont();
        Rect r = text->rectTransform()->rect();
        float size = static_cast<float>(text->resizedFontSize());
        // Pixels per root unit times the graphic's own vertical scale relative to the root, so a
        // text scaled up by 2 is rasterised at twice the size.
        float scale = pixelScale * to.lossyScale().y;
        // A second build is needed when the atlas emptied during the first, because the earlier
        // quads then hold uvs of glyphs that are gone. The geometry starts afresh each time to
        // drop them.
        for (int attempt = 0; attempt < 2; ++attempt) {
          geo = Geometry{};
          if (EmitText(*atlas_, geo, text->text(), layout, *font, size, scale, r.xMin(), r.yMax(), color, to, offsets))
            break;
        }
      }
      Material* mat = uiMat;
      if (Material* own = g->material(); own && own->shader()) mat = own;
      if (!mat) continue;

      DrawExtras extras;
      extras.layer = g->gameObject()->layer();
      extras.clip = ClipInRoot(t, worldToRoot, extras.clipRect);

      // The depth is taken before this graphic's own mask is pushed, so a mask is itself cut by
      // the masks around it. A graphic that is not maskable ignores the stencil.
      int level = static_cast<int>(masks.size());
      stencilFunc = g->maskable && level > 0 ? GL_EQUAL : GL_ALWAYS;
      stencilRef = level;
      stencilPass = GL_KEEP;

      // Shadow and Outline copies go under the graphic.
      for (ui::Shadow* s : g->gameObject()->GetComponents<ui::Shadow>()) {
        if (!s->isActiveAndEnabled() || geo.v.empty()) continue;
        Color ec = s->effectColor;
        if (s->useGraphicAlpha) ec.a *= color.a;
        std::vector<Vector2> offsets = {s->effectDistance};
        if (dynamic_cast<ui::Outline*>(s)) {
          Vector2 d = s->effectDistance;
          // An outline is four copies on the diagonals: a distance of (1, -1) gives (1, -1), (1,
          // 1), (-1, -1) and (-1, 1).
          offsets = {d, Vector2(d.x, -d.y), Vector2(-d.x, d.y), Vector2(-d.x, -d.y)};
        }
        for (Vector2 o : offsets) {
          Geometry copy = geo;
          // The vertices are already in root space while the distance is in the graphic's own
          // units. It is transformed as a direction, so that the graphic's position is not added a
          // second time.
          Vector3 shift = to.MultiplyVector(Vector3(o.x, o.y, 0));
          for (Vertex& v : copy.v) {
            v.px += shift.x;
            v.py += shift.y;
            v.pz += shift.z;
            v.r = ec.r;
            v.g = ec.g;
            v.b = ec.b;
            // The vertices already carry color.a, so scaling by the ratio leaves ec.a. With a
            // graphic alpha of 0.5 and an effect alpha of 0.5 under useGraphicAlpha, ec.a is 0.25
            // and 0.5 * 0.25 / 0.5 gives 0.25. A fully transparent graphic gets 0 instead of a
            // division by zero.
            v.a *= color.a > 0 ? ec.a / color.a : 0.0f;
          }
          add(copy, mat, extras, ColorWriteMask::All);
        }
      }

      ui::Mask* mask = nullptr;
      for (ui::Mask* m : g->gameObject()->GetComponents<ui::Mask>())
        if (m->MaskEnabled()) mask = m;
      if (mask) {
        // Set only after the shadow copies were added, so they do not widen the mask: only the
        // graphic's own shape raises the stencil.
        stencilPass = GL_INCR;
        add(geo, mat, extras, mask->showMaskGraphic() ? ColorWriteMask::All : 0);
        // The entry stays until a graphic outside the subtree of t arrives or the canvas ends. A
        // mask with empty geometry is pushed as well: the stencil is never raised for it, so the
        // maskable graphics below it fail the test and stay hidden.
        masks.push_back({t, std::move(geo), mat, extras});
      } else {
        add(geo, mat, extras, ColorWriteMask::All);
      }
    }
  }
  while (!masks.empty()) popMask();
  // Has to follow the last popMask, which only queues its triangles.
  flush();
  gl.Disable(GL_STENCIL_TEST);
  // The last run may have been a mask with colour writes off. Left that way, later draws and
  // clears would leave the colour buffer unchanged.
  gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// --- 3-D text labels ----------------------------------------------------------------------------------

void Backend::DrawTextMesh(TextMesh& label, const View& view) {
  Material* mat = UIMaterial();
  if (!mat) return;
  std::shared_ptr<const IFont> font;
  if (!label.font().empty()) font = Font::Load(label.font());
  if (!font) font = DefaultFont();
  // Vertices stay in the label's local space, and the label's matrix is applied as the model
  // matrix when the material is bound.
  Matrix4x4 id = Matrix4x4::identity();
  Geometry geo;
  for (int attempt = 0; attempt < 2; ++attempt) {
    geo = Geometry{};
    geo.atlas = true;
    // Same two-attempt scheme as for canvas text: if the count moved during the build, the quads
    // made before the reset hold stale uvs and the label is built again.
    int resets = atlas_->resets();
    for (const TextMesh::Glyph& g : label.BuildGlyphs()) {
      const GlyphAtlas::Glyph& a = atlas_->Get(*font, g.codepoint, g.pixelSize);
      if (a.width <= 0 || a.height <= 0) continue;
      Vector3 p = g.bottomLeft;
      auto base = static_cast<uint32_t>(geo.v.size());
      Color c = label.color();
      AddVertex(geo, id, p.x, p.y, a.u0, a.v1, c);
      AddVertex(geo, id, p.x, p.y + g.size.y, a.u0, a.v0, c);
      AddVertex(geo, id, p.x + g.size.x, p.y + g.size.y, a.u1, a.v0, c);
      AddVertex(geo, id, p.x + g.size.x, p.y, a.u1, a.v1, c);
      // AddVertex works in the z = 0 plane, so the depth of the glyph is written into its four
      // vertices afterwards.
      for (Vertex* v = &geo.v[base]; v != geo.v.data() + geo.v.size(); ++v) v->pz = p.z;
      for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) geo.idx.push_back(base + k);
    }
    if (atlas_->resets() == resets) break;
  }
  if (geo.idx.empty()) return;
  ShaderRenderState st = mat->renderState();
  // The depth test stays as the material sets it, unlike in the GUI pass, so with a testing
  // material nearer geometry can hide the label. Only depth writing and culling are turned off,
  // which leaves the text visible from behind.
  st.zWrite = false;
  st.cull = CullMode::Off;
  ApplyState(st);
  DrawExtras ex;
  ex.atlas = true;
  ex.layer = label.gameObject()->layer();
  BindMaterial(mat, view, label.localToWorldMatrix(), ex);
  DrawVertices(geo.v, geo.idx);
  // Reached only when at least one glyph was drawn; a label with nothing to draw returns earlier
  // and is not marked visible.
  label.SetIsVisible(true);
}

// --- the immediate-mode GUI ---------------------------------------------------------------------------

void Backend::DrawGui() {
  const std::vector<GUIDrawCommand>& commands = GUI::drawCommands();
  if (commands.empty()) return;
  Material* mat = UIMaterial();
  if (!mat) return;
  GpuTarget& s = Screen();
  BindTarget(s);
  gl.Viewport(0, 0, s.width, s.height);
  // Scissor and stencil settings from earlier passes would otherwise cut the GUI.
  gl.Disable(GL_SCISSOR_TEST);
  gl.Disable(GL_STENCIL_TEST);
  View view;
  // One unit is one pixel with y up, which is why EmitText is called below with a raster scale of
  // 1.
  view.proj = Matrix4x4::Ortho(0, static_cast<float>(s.width), 0, static_cast<float>(s.height), -1.0f, 1.0f);
  view.viewProj = view.proj;
  view.viewportHeight = static_cast<float>(s.height);
  ShaderRenderState st = mat->renderState();
  st.zTest = CompareFunction::Disabled;
  st.zWrite = false;
  st.cull = CullMode::Off;
  Matrix4x4 id = Matrix4x4::identity();
  float H = static_cast<float>(s.height);
  // Each background and each text is drawn as soon as it is built, so no geometry is waiting when
  // a later glyph empties the atlas and no reset hook is needed.
  auto flush = [&](const Geometry& geo) {
    if (geo.idx.empty()) return;
    ApplyState(st);
    DrawExtras ex;
    ex.mainTextureOverride = geo.texture;
    ex.atlas = geo.atlas;
    BindMaterial(mat, view, id, ex);
    DrawVertices(geo.v, geo.idx);
  };
  std::shared_ptr<IFont> font = DefaultFont();
  for (const GUIDrawCommand& c : commands) {
    // GUI rectangles run from the top-left corner, y down.
    float x0 = c.rect.x, x1 = c.rect.x + c.rect.width;
    // Flips y: on a screen 1080 high, a rectangle at y 10 with height 30 runs from yTop 1070 down
    // to yBottom 1040.
    float yTop = H - c.rect.y, yBottom = H - c.rect.y - c.rect.height;
    if (c.kind != GUIDrawCommand::Kind::Label) {
      Geometry bg;
      Texture* tex = c.style.normal.background.get();
      // A background texture is drawn in its own colours. Without one, a flat grey stands in,
      // chosen by kind and state, with active taking precedence over hover. The command's two
      // colours multiply either one.
      Color base = tex ? Color::white()
                       : (c.kind == GUIDrawCommand::Kind::Box ? Color(0, 0, 0, 0.5f)
                          : c.active                          ? Color(0.18f, 0.18f, 0.18f, 0.9f)
                          : c.hover                           ? Color(0.38f, 0.38f, 0.38f, 0.9f)
                                                              : Color(0.28f, 0.28f, 0.28f, 0.9f));
      bg.texture = tex;
      AddQuad(bg, id, x0, yBottom, x1, yTop, 0, 0, 1, 1, base * c.backgroundColor * c.color);
      flush(bg);
    }
    if (c.text.empty()) continue;
    TextSettings ts;
    ts.font = font.get();
    ts.fontSize = static_cast<float>(c.style.EffectiveFontSize());
    // Padding larger than the rectangle gives a width of 0 rather than a negative one.
    ts.width = std::max(0.0f, c.rect.width - c.style.padding.horizontal());
    ts.height = std::max(0.0f, c.rect.height - c.style.padding.vertical());
    ts.horizontalOverflow = c.style.wordWrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
    ts.verticalOverflow = VerticalWrapMode::Overflow;
    ts.alignment = c.style.alignment;
    TextLayout layout = LayoutText(c.text, ts);
    Geometry text;
    // Builds the text again if the atlas emptied on the way, as in DrawCanvas.
    for (int attempt = 0; attempt < 2; ++attempt) {
      text = Geometry{};
      if (EmitText(*atlas_, text, c.text, layout, *font, ts.fontSize, 1.0f, x0 + c.style.padding.left,
                   yTop - c.style.padding.top, c.TextColor(), id))
        break;
    }
    flush(text);
  }
}

}  // namespace engine::gl::detail
