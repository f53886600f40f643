/*
 * Holds a texture's pixels on the CPU, bottom row first, and converts them to and from colours,
 * raw bytes, image files and the current read target. Pixels written from colours pass through
 * Keep, which reduces them to what the format can store, so reads show what was really kept. Image
 * files run top-down, so FlipRows sits between pixels_ and the codecs in both directions. Edits go
 * to pixels_ alone; Apply calls Touch after them, while Resize and LoadImage call it themselves.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SubAssets.h"
#include "engine/render/detail/ImageCodec.h"
#include "engine/scene/Codecs.h"

namespace engine {
namespace {

// Fills new and resized textures; it goes through Keep, so an RGB24 texture starts with alpha 255
// instead of 205.
constexpr Color32 kInitialGrey{205, 205, 205, 205};

// Counts the levels down to 1x1 by halving the longer side, rounding down: 5x3 goes 5, 2, 1 and
// gives 3 levels. Without a chain there is just the base level.
int MipCount(int w, int h, bool chain) {
  if (!chain) return 1;
  int n = 1;
  for (int s = std::max(w, h); s > 1; s /= 2) ++n;
  return n;
}

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }
Color32 ToColor32(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// Maps any texel coordinate into 0..n-1, the way the sampler's wrap mode would; an empty axis
// gives 0.
int WrapCoord(int v, int n, TextureWrapMode mode) {
  if (n <= 0) return 0;
  switch (mode) {
    case TextureWrapMode::Repeat: {
      int m = v % n;
      // The C++ remainder takes the sign of v, so negatives need the shift: with n = 4, v = -1
      // gives m = -1 and then 3.
      return m < 0 ? m + n : m;
    }
    case TextureWrapMode::Clamp:
      return std::clamp(v, 0, n - 1);
    case TextureWrapMode::Mirror: {
      // One period is the row forwards and then backwards. With n = 4, v = 5 lies in the backward
      // half and gives 8 - 1 - 5 = 2; v = -1 becomes 7 and gives 0.
      int period = 2 * n;
      int m = v % period;
      if (m < 0) m += period;
      return m < n ? m : period - 1 - m;
    }
    case TextureWrapMode::MirrorOnce:
      // Reflects once about the left edge, with -1 landing on 0 and -3 on 2; whatever is still
      // beyond the row is clamped.
      if (v < 0) v = -v - 1;
      return std::clamp(v, 0, n - 1);
  }
  return 0;
}

// Rows of a bottom-up pixel array in top-down order (files), or back: the same swap.
std::vector<Color32> FlipRows(const std::vector<Color32>& px, int w, int h) {
  std::vector<Color32> out(px.size());
  for (int y = 0; y < h; ++y)
    std::copy_n(px.begin() + static_cast<ptrdiff_t>(y) * w, w, out.begin() + static_cast<ptrdiff_t>(h - 1 - y) * w);
  return out;
}

// Makes a 4x4 texture of one colour on first use and keeps it in the caller's cache. A cache that
// reads null leads to a new texture. RGBA32 is used so that Keep stores the colour unchanged.
Texture2D* Solid(Ref<Texture2D>& cache, const char* name, Color32 c) {
  if (Texture2D* t = cache.get()) return t;
  Texture2D* t = Texture2D::Create(4, 4, TextureFormat::RGBA32, false, name);
  t->Fill(c);
  t->Apply();
  cache = Ref<Texture2D>(t);
  return t;
}

// The missing-renderer warning is given once per process (and again after a reset).
bool& ScreenReadWarned() {
  static bool warned = false;
  // The initialiser runs once, so one reset callback is registered; that callback clears the flag
  // through this same function.
  static bool registered = [] {
    RegisterProcessReset([] { ScreenReadWarned() = false; });
    return true;
  }();
  (void)registered;
  return warned;
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : Texture(width, height), format_(format), mipmapCount_(MipCount(width, height, mipChain)) {
  // pixels_ holds exactly width * height entries, which the index sums elsewhere rely on. Keep
  // reads format_, which the initialiser list has already set.
  pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Keep(kInitialGrey));
}

Texture2D* Texture2D::Create(int width, int height, TextureFormat format, bool mipChain, const std::string& name) {
  // The size is checked before construction because the constructor does not check it, and a
  // negative size cast to size_t would become a huge allocation.
  if (width <= 0 || height <= 0)
    throw ArgumentError("Texture2D: width and height must be positive (" + std::to_string(width) + "x" +
                        std::to_string(height) + ")");
  auto t = std::make_unique<Texture2D>(width, height, format, mipChain);
  t->SetName(name);
  return ObjectRegistry::Adopt(std::move(t));
}

// Returns a texture that the object registry does not know yet; FromImage shows the second step,
// Adopt. A decoding failure comes back as the reason text, and nothing is logged here.
Result<std::unique_ptr<Texture2D>> Texture2D::DecodeUnowned(const std::string& bytes, const std::string& name) {
  detail::DecodedImage img;
  std::string why;
  if (!detail::DecodeImage(bytes, img, why)) return Result<std::unique_ptr<Texture2D>>::Failure(why);
  auto t = std::make_unique<Texture2D>(img.width, img.height,
                                       img.kind == detail::ImageFileKind::Jpeg ? TextureFormat::RGB24 : TextureFormat::ARGB32,
                                       true);
  t->pixels_ = FlipRows(img.pixels, img.width, img.height);
  t->SetName(name);
  return Result<std::unique_ptr<Texture2D>>(std::move(t));
}

Texture2D* Texture2D::FromImage(const std::string& bytes, const std::string& name) {
  Result<std::unique_ptr<Texture2D>> t = DecodeUnowned(bytes, name);
  if (!t) {
    Log::Error("Texture2D: cannot decode '" + name + "': " + t.Error());
    return nullptr;
  }
  return ObjectRegistry::Adopt(std::move(*t));
}

Texture2D* Texture2D::whiteTexture() {
  static Ref<Texture2D> cache;
  return Solid(cache, "White", Color32(255, 255, 255, 255));
}
// Alpha is 0 too, so this black is fully transparent.
Texture2D* Texture2D::blackTexture() {
  static Ref<Texture2D> cache;
  return Solid(cache, "Black", Color32(0, 0, 0, 0));
}
Texture2D* Texture2D::grayTexture() {
  static Ref<Texture2D> cache;
  return Solid(cache, "Grey", Color32(128, 128, 128, 128));
}
// The bytes encode a normal pointing straight out of the surface: 128 is about 0 and 255 is 1 once
// mapped to -1..1.
Texture2D* Texture2D::normalTexture() {
  static Ref<Texture2D> cache;
  return Solid(cache, "NormalMap", Color32(128, 128, 255, 255));
}

// Gives the channels that the format lacks fixed values. RGB24 turns (10, 20, 30, 40) into (10,
// 20, 30, 255), and Alpha8 turns it into (255, 255, 255, 40).
Color32 Texture2D::Keep(Color32 c) const {
  switch (format_) {
    case TextureFormat::RGB24: return {c.r, c.g, c.b, 255};
    case TextureFormat::Alpha8: return {255, 255, 255, c.a};
    case TextureFormat::R8: return {c.r, 0, 0, 255};
    default: return c;
  }
}

// Wraps x and y in place, each by its own axis mode, so that y * width + x is a valid index
// afterwards. False means that the texture has no pixels.
bool Texture2D::Index(int& x, int& y) const {
  if (width() <= 0 || height() <= 0) return false;
  x = WrapCoord(x, width(), sampling_.wrapModeU);
  y = WrapCoord(y, height(), sampling_.wrapModeV);
  return true;
}

Color Texture2D::GetPixel(int x, int y) const {
  if (!Index(x, y)) return Color();
  return static_cast<Color>(pixels_[static_cast<size_t>(y) * width() + x]);
}

void Texture2D::SetPixel(int x, int y, Color color) {
  if (!Index(x, y)) return;
  pixels_[static_cast<size_t>(y) * width() + x] = Keep(ToColor32(color));
}

std::vector<Color> Texture2D::GetPixels() const { return GetPixels(0, 0, width(), height()); }

// Blocks are not wrapped as single pixels are: one that reaches over an edge is logged and gives
// an empty list. Colours come row by row, starting at the block's bottom row.
std::vector<Color> Texture2D::GetPixels(int x, int y, int bw, int bh) const {
  if (x < 0 || y < 0 || bw < 0 || bh < 0 || x + bw > width() || y + bh > height()) {
    Log::Error("Texture rectangle is out of bounds (" + std::to_string(x) + " + " + std::to_string(bw) + " > " +
                   std::to_string(width()) + " or " + std::to_string(y) + " + " + std::to_string(bh) + " > " +
                   std::to_string(height()) + ")",
               name());
    return {};
  }
  std::vector<Color> out;
  out.reserve(static_cast<size_t>(bw) * bh);
  for (int j = 0; j < bh; ++j)
    for (int i = 0; i < bw; ++i) out.push_back(static_cast<Color>(pixels_[static_cast<size_t>(y + j) * width() + x + i]));
  return out;
}

std::vector<Color32> Texture2D::GetPixels32() const { return pixels_; }

void Texture2D::SetPixels(const std::vector<Color>& colors) { SetPixels(0, 0, width(), height(), colors); }

void Texture2D::SetPixels(int x, int y, int bw, int bh, const std::vector<Color>& colors) {
  std::vector<Color32> c;
  c.reserve(colors.size());
  for (const Color& col : colors) c.push_back(ToColor32(col));
  SetPixels32(x, y, bw, bh, c);
}

void Texture2D::SetPixels32(const std::vector<Color32>& colors) { SetPixels32(0, 0, width(), height(), colors); }

// Both checks come before the first write, so a refused call leaves the pixels as they were.
// Colours beyond bw * bh are ignored.
void Texture2D::SetPixels32(int x, int y, int bw, int bh, const std::vector<Color32>& colors) {
  if (x < 0 || y < 0 || bw < 0 || bh < 0 || x + bw > width() || y + bh > height()) {
    Log::Error("Texture rectangle is out of bounds", name());
    return;
  }
  if (colors.size() < static_cast<size_t>(bw) * bh) {
    Log::Error("SetPixels: the array holds " + std::to_string(colors.size()) + " colours; the block needs " +
                   std::to_string(bw * bh),
               name());
    return;
  }
  // In a texture 8 wide, a block at (2, 1) with bw = 3 puts colour 4 (j = 1, i = 1) at index 2 * 8
  // + 2 + 1 = 19.
  for (int j = 0; j < bh; ++j)
    for (int i = 0; i < bw; ++i)
      pixels_[static_cast<size_t>(y + j) * width() + x + i] = Keep(colors[static_cast<size_t>(j) * bw + i]);
}

// Writes the base level only, tightly packed with no row padding, in the byte order that the
// format name gives. LoadRawTextureData reads the same layout, so the two switches must change
// together.
std::string Texture2D::GetRawTextureData() const {
  std::string out;
  int bpp = format_ == TextureFormat::RGB24 ? 3 : (format_ == TextureFormat::Alpha8 || format_ == TextureFormat::R8) ? 1 : 4;
  out.reserve(pixels_.size() * bpp);
  for (const Color32& c : pixels_) {
    switch (format_) {
      case TextureFormat::RGB24: out += {char(c.r), char(c.g), char(c.b)}; break;
      case TextureFormat::Alpha8: out += char(c.a); break;
      case TextureFormat::R8: out += char(c.r); break;
      case TextureFormat::ARGB32: out += {char(c.a), char(c.r), char(c.g), char(c.b)}; break;
      case TextureFormat::BGRA32: out += {char(c.b), char(c.g), char(c.r), char(c.a)}; break;
      case TextureFormat::RGBA32: out += {char(c.r), char(c.g), char(c.b), char(c.a)}; break;
    }
  }
  return out;
}

bool Texture2D::LoadRawTextureData(const std::string& bytes) {
  size_t bpp = format_ == TextureFormat::RGB24 ? 3 : (format_ == TextureFormat::Alpha8 || format_ == TextureFormat::R8) ? 1 : 4;
  // Too little data is refused before any pixel changes; surplus bytes are ignored.
  if (bytes.size() < pixels_.size() * bpp) {
    Log::Error("LoadRawTextureData: not enough data provided (will result in overread).", name());
    return false;
  }
  auto b = [&bytes](size_t i) { return static_cast<uint8_t>(bytes[i]); };
  for (size_t i = 0; i < pixels_.size(); ++i) {
    size_t o = i * bpp;
    Color32 c;
    // Each case yields what Keep would, so the result is stored directly. For ARGB32, the bytes
    // 255, 10, 20, 30 become r = 10, g = 20, b = 30, a = 255.
    switch (format_) {
      case TextureFormat::RGB24: c = {b(o), b(o + 1), b(o + 2), 255}; break;
      case TextureFormat::Alpha8: c = {255, 255, 255, b(o)}; break;
      case TextureFormat::R8: c = {b(o), 0, 0, 255}; break;
      case TextureFormat::ARGB32: c = {b(o + 1), b(o + 2), b(o + 3), b(o)}; break;
      case TextureFormat::BGRA32: c = {b(o + 2), b(o + 1), b(o), b(o + 3)}; break;
      case TextureFormat::RGBA32: c = {b(o), b(o + 1), b(o + 2), b(o + 3)}; break;
    }
    pixels_[i] = c;
  }
  return true;
}

void Texture2D::Fill(Color32 c) { std::fill(pixels_.begin(), pixels_.end(), Keep(c)); }

// Both flags are ignored. The pixel setters, Fill, LoadRawTextureData and ReadPixels do not call
// Touch, so a batch of edits needs one Apply at its end.
void Texture2D::Apply(bool, bool) { Touch(); }

bool Texture2D::Resize(int w, int h) { return Resize(w, h, format_, mipmapCount_ > 1); }

// The old pixels are not scaled or kept: the whole texture turns grey. A refused size leaves
// everything unchanged.
bool Texture2D::Resize(int w, int h, TextureFormat format, bool mipChain) {
  if (w <= 0 || h <= 0) {
    Log::Error("Texture2D.Resize: width and height must be positive", name());
    return false;
  }
  SetSize(w, h);
  format_ = format;
  mipmapCount_ = MipCount(w, h, mipChain);
  pixels_.assign(static_cast<size_t>(w) * h, Keep(kInitialGrey));
  Touch();
  return true;
}

// Decodes into a local image first, so a bad file leaves the texture intact. On success the file
// decides the size and format, and a mip chain is kept if there was one.
bool Texture2D::LoadImage(const std::string& bytes, bool) {
  detail::DecodedImage img;
  std::string why;
  if (!detail::DecodeImage(bytes, img, why)) {
    Log::Error("Texture2D.LoadImage: " + why, name());
    return false;
  }
  SetSize(img.width, img.height);
  format_ = img.kind == detail::ImageFileKind::Jpeg ? TextureFormat::RGB24 : TextureFormat::ARGB32;
  mipmapCount_ = MipCount(img.width, img.height, mipmapCount_ > 1);
  pixels_ = FlipRows(img.pixels, img.width, img.height);
  Touch();
  return true;
}

std::string Texture2D::EncodeToPNG() const {
  // Alpha8 goes out with four channels, as white with its alpha.
  int channels = format_ == TextureFormat::RGB24 ? 3 : format_ == TextureFormat::R8 ? 1 : 4;
  std::string out, why;
  if (!detail::EncodePng(width(), height(), FlipRows(pixels_, width(), height()), channels, out, why)) {
    Log::Error("EncodeToPNG: " + why, name());
    return {};
  }
  return out;
}

std::string Texture2D::EncodeToJPG(int quality) const {
  std::string out, why;
  if (!detail::EncodeJpeg(width(), height(), FlipRows(pixels_, width(), height()), std::clamp(quality, 1, 100), out, why)) {
    Log::Error("EncodeToJPG: " + why, name());
    return {};
  }
  return out;
}

// Copies a rectangle of the active render texture, or of the screen if none is active, to (destX,
// destY). Fractions in the rectangle are cut off towards zero.
void Texture2D::ReadPixels(const Rect& source, int destX, int destY, bool) {
  RenderTexture* rt = RenderTexture::active();
  if (rt) rt->Create();  // a read target is made on first use, as a draw target is
  int tw = rt ? rt->width() : Screen::width();
  int th = rt ? rt->height() : Screen::height();
  int x = static_cast<int>(source.x), y = static_cast<int>(source.y);
  int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
  // Clip to the read target, then to this texture.
  int x0 = std::max(x, 0), y0 = std::max(y, 0);
  int x1 = std::min(x + w, tw), y1 = std::min(y + h, th);
  // Reaching outside the read target is logged, but the part that lies inside is still copied.
  if (x0 != x || y0 != y || x1 != x + w || y1 != y + h)
    Log::Error("Trying to read pixel out of bounds", name());
  // Moves the destination by what was clipped, so the remaining pixels land where they would have:
  // x = -2 gives x0 = 0 and shifts destX from 0 to 2.
  destX += x0 - x;
  destY += y0 - y;
  if (destX < 0 || destY < 0) {
    Log::Error("ReadPixels: the destination lies outside the texture", name());
    return;
  }
  // Limits the copy to the room right of destX: with width 8, x0 = 0 and destX = 2, x1 is at most
  // 6.
  x1 = std::min(x1, x0 + width() - destX);
  y1 = std::min(y1, y0 + height() - destY);
  int cw = x1 - x0, ch = y1 - y0;
  if (cw <= 0 || ch <= 0) return;

  std::vector<Color32> block;
  RenderBackend* backend = RenderBackend::current();
  // A missing backend, a failed read or a block of the wrong size all lead to the fallback: opaque
  // black, replaced by the render texture's CPU pixels if they cover its full size.
  if (!backend || !backend->ReadPixels(rt, x0, y0, cw, ch, block) || block.size() != static_cast<size_t>(cw) * ch) {
    block.assign(static_cast<size_t>(cw) * ch, Color32(0, 0, 0, 255));
    if (rt && rt->cpuPixels().size() == static_cast<size_t>(tw) * th) {
      for (int j = 0; j < ch; ++j)
        for (int i = 0; i < cw; ++i)
          block[static_cast<size_t>(j) * cw + i] = rt->cpuPixels()[static_cast<size_t>(y0 + j) * tw + x0 + i];
    } else if (!rt && !ScreenReadWarned()) {
      ScreenReadWarned() = true;
      Log::Warning("ReadPixels: no renderer is installed; the screen reads as black");
    }
  }
  for (int j = 0; j < ch; ++j)
    for (int i = 0; i < cw; ++i)
      pixels_[static_cast<size_t>(destY + j) * width() + destX + i] = Keep(block[static_cast<size_t>(j) * cw + i]);
}

// The GPU copy is released through the backend current at that moment; with none installed,
// nothing is done.
void Texture2D::OnObjectDestroyed() {
  if (RenderBackend* b = RenderBackend::current()) b->ReleaseTexture(gpu_);
}

// Goes through the sub-asset codec so that a texture from inside a model can be read by its key;
// Write is the counterpart.
void FieldCodec<Ref<Texture2D>>::Read(Ref<Texture2D>& v, const Json& j, SerialContext& ctx) {
  detail::SubAssetRefCodec<Texture2D>::Read(v, j, ctx);
}

Json FieldCodec<Ref<Texture2D>>::Write(const Ref<Texture2D>& v, SerialContext& ctx) {
  return detail::SubAssetRefCodec<Texture2D>::Write(v, ctx);
}

}  // namespace engine

