/*
 * Loads scalable font faces through FreeType, measures their glyphs and renders them to 8-bit
 * coverage bitmaps. Each face keeps one size-independent entry per character, which the metrics,
 * kerning and raster calls look up and scale. A character the face lacks goes to the default font,
 * then to a Latin font, and ends as a drawn box. Two process-wide states, each with its own mutex,
 * hold the loaded faces and the default font. The default font's mutex may be held while
 * FreeType's is taken, so the reverse order must not occur.
 */
#include "engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/text/TestFont.h"

namespace engine {

namespace {

// FreeType's library and faces are not thread-safe; one lock serialises every call into them and
// guards the per-face glyph caches. Never held while calling into another font or the log.
// Intentionally never destroyed: fonts may be released by other static objects at exit.
struct FreeTypeState {
  std::mutex mutex;
  FT_Library library = nullptr;
  // Holds strong references, so a loaded font outlives its last user and a later Load of the same
  // file and face returns the same object.
  std::map<std::pair<std::string, int>, std::shared_ptr<Font>> cache;

  FreeTypeState() {
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
  }
};

FreeTypeState& FreeType() {
  static FreeTypeState* state = new FreeTypeState();
  return *state;
}

// Glyph metrics in font units, independent of the size.
struct UnscaledGlyph {
  FT_UInt index = 0;  // 0: the face has no glyph for the character
  float advance = 0.0f;
  float bearingX = 0.0f;
  float bearingY = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

// Resolves symlinks and dot segments so that different spellings of one file share a cache entry.
// If that fails, the path is used as given.
std::string CacheKeyPath(const std::string& path) {
  std::error_code ec;
  std::filesystem::path canonical = std::filesystem::weakly_canonical(path, ec);
  return ec ? path : canonical.string();
}

}  // namespace

namespace {
// Characters that rightly have no ink: spaces and invisible format characters.
bool IsBlankCharacter(char32_t c) {
  return c == U' ' || c == U'\t' || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200F) ||
         (c >= 0x2028 && c <= 0x202F) || c == 0x205F || c == 0x2060 || c == 0x3000 || c == 0xFEFF || c < 0x20;
}
// A mapped glyph with an empty outline for a character that should show ink: some fonts map
// characters they do not draw (wqy-microhei's third-tone pinyin vowels), so it counts as missing
// and the fallback font draws it.
bool DrawsNothing(FT_GlyphSlot slot, char32_t codepoint) {
  // Reads the slot filled by the last FT_Load_Glyph, so call it only after a successful load.
  return slot->format == FT_GLYPH_FORMAT_OUTLINE && slot->outline.n_points == 0 && !IsBlankCharacter(codepoint);
}
}  // namespace

struct Font::Impl {
  std::string path;
  int faceIndex = 0;
  FT_Face face = nullptr;
  float unitsPerEm = 1.0f;
  // Also holds misses, as entries with index 0, so a missing character is searched for only once.
  std::unordered_map<char32_t, UnscaledGlyph> glyphs;

  ~Impl() {
    if (face != nullptr) FT_Done_Face(face);
  }

  // Caller holds FreeType().mutex.
  const UnscaledGlyph& Lookup(char32_t codepoint) {
    // References into an unordered_map survive later insertions, so a returned entry stays valid
    // while other characters are looked up.
    auto it = glyphs.find(codepoint);
    if (it != glyphs.end()) return it->second;
    UnscaledGlyph g;
    g.index = FT_Get_Char_Index(face, codepoint);
    // FT_LOAD_NO_SCALE yields metrics in font units, which lets one cached entry serve every pixel
    // size.
    if (g.index != 0 && FT_Load_Glyph(face, g.index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0 &&
        !DrawsNothing(face->glyph, codepoint)) {
      const FT_Glyph_Metrics& m = face->glyph->metrics;
      g.advance = static_cast<float>(m.horiAdvance);
      g.bearingX = static_cast<float>(m.horiBearingX);
      g.bearingY = static_cast<float>(m.horiBearingY);
      g.width = static_cast<float>(m.width);
      g.height = static_cast<float>(m.height);
    } else {
      // Clears the index too, so a glyph that fails to load or draws nothing is treated as missing
      // by every caller and reaches the fallback.
      g = UnscaledGlyph{};
    }
    return glyphs.emplace(codepoint, g).first->second;
  }

  // Factor from font units to pixels: at 16 px with 2048 units per em it is 1/128, so an advance
  // of 1024 units becomes 8 px.
  float Scale(float pixelSize) const { return pixelSize / unitsPerEm; }
};

float IFont::GetKerning(char32_t, char32_t, float) const { return 0.0f; }

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Font::~Font() {
  // FT_Done_Face runs in the Impl destructor, so the Impl is released here under the lock instead
  // of by the member's own destruction after it. The last reference to a Font must therefore not
  // be dropped while this mutex is held.
  std::lock_guard lock(FreeType().mutex);
  impl_.reset();
}

std::shared_ptr<Font> Font::Load(const std::string& path, int faceIndex) {
  FreeTypeState& ft = FreeType();
  // Failures only fill in this text inside the locked block; it is logged after the lock is
  // released. They are not cached, so a later call tries the file again.
  std::string error;
  {
    std::lock_guard lock(ft.mutex);
    auto key = std::make_pair(CacheKeyPath(path), faceIndex);
    if (auto it = ft.cache.find(key); it != ft.cache.end()) return it->second;
    FT_Face face = nullptr;
    if (ft.library == nullptr) {
      error = "FreeType could not be initialised";
    } else if (faceIndex < 0 || FT_New_Face(ft.library, path.c_str(), faceIndex, &face) != 0) {
      error = "cannot load face " + std::to_string(faceIndex) + " of font file '" + path + "'";
    } else if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
      // No Impl owns the face yet, so it must be closed by hand.
      FT_Done_Face(face);
      error = "font file '" + path + "' has no scalable outlines";
    } else {
      auto impl = std::make_unique<Impl>();
      impl->path = path;
      impl->faceIndex = faceIndex;
      impl->face = face;
      impl->unitsPerEm = static_cast<float>(face->units_per_EM);
      std::shared_ptr<Font> font(new Font(std::move(impl)));
      ft.cache.emplace(key, font);
      return font;
    }
  }
  Log::Error("Font: " + error);
  return nullptr;
}

int Font::FaceCount(const std::string& path) {
  FreeTypeState& ft = FreeType();
  std::lock_guard lock(ft.mutex);
  if (ft.library == nullptr) return 0;
  FT_Face face = nullptr;
  // Face index -1 only probes the file: num_faces is set, no face is loaded.
  if (FT_New_Face(ft.library, path.c_str(), -1, &face) != 0) return 0;
  int count = static_cast<int>(face->num_faces);
  FT_Done_Face(face);
  return count;
}

const std::vector<std::string>& Font::SystemFontPaths() {
  static const std::vector<std::string> paths = {
      "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
      "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
      "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
      "/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc",
      "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
      "/usr/share/fonts/truetype/arphic/uming.ttc",
      "/usr/share/fonts/truetype/arphic/ukai.ttc",
  };
  return paths;
}

std::shared_ptr<Font> Font::LoadSystemFont() {
  for (const std::string& path : SystemFontPaths()) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) continue;
    // A file that exists but does not load is passed over for the next path; for collections, face
    // 0 is taken.
    if (auto font = Load(path, 0)) return font;
  }
  return nullptr;
}

const std::string& Font::Path() const { return impl_->path; }
int Font::FaceIndex() const { return impl_->faceIndex; }

std::string Font::Name() const {
  // FreeType leaves family_name null when the font has none, and a std::string must not be built
  // from null.
  return impl_->face->family_name != nullptr ? impl_->face->family_name : "";
}

bool Font::HasGlyph(char32_t codepoint) const {
  std::lock_guard lock(FreeType().mutex);
  return impl_->Lookup(codepoint).index != 0;
}

LineMetrics Font::GetLineMetrics(float pixelSize) const {
  const float scale = impl_->Scale(pixelSize);
  const FT_Face face = impl_->face;
  LineMetrics m;
  m.ascent = static_cast<float>(face->ascender) * scale;
  // FreeType's descender is normally negative, below the baseline, so the sign is flipped: -200
  // units at 20 px with 1000 units per em gives a descent of 4.
  m.descent = -static_cast<float>(face->descender) * scale;
  m.lineHeight = static_cast<float>(face->height) * scale;
  return m;
}

namespace {

// The Latin fallback after the default font: a font with full Latin, Greek and Cyrillic coverage.
std::shared_ptr<IFont> LatinFallback() {
  static std::once_flag once;
  static std::shared_ptr<IFont> font;
  // Runs once per process: if neither file loads, the result stays null and is not searched for
  // again. Load takes the FreeType mutex, so the caller must not hold it.
  std::call_once(once, [] {
    for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                             "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"}) {
      std::error_code ec;
      if (std::filesystem::exists(path, ec) && (font = Font::Load(path, 0))) break;
    }
  });
  return font;
}

// A fallback font answers for a character this font lacks: the default font, then the Latin one.
std::shared_ptr<IFont> FallbackFor(const IFont* font, char32_t codepoint) {
  // HasGlyph locks the FreeType mutex, which is not recursive, so callers release it first.
  // Skipping the asking font and requiring the glyph keeps fonts from handing a character back and
  // forth.
  for (std::shared_ptr<IFont> fallback : {DefaultFont(), LatinFallback()})
    if (fallback != nullptr && fallback.get() != font && fallback->HasGlyph(codepoint)) return fallback;
  return nullptr;
}

}  // namespace

GlyphMetrics Font::GetGlyphMetrics(char32_t codepoint, float pixelSize) const {
  {
    // The lock covers only this block, since the fallback search below takes it again.
    std::lock_guard lock(FreeType().mutex);
    const UnscaledGlyph& g = impl_->Lookup(codepoint);
    if (g.index != 0) {
      const float scale = impl_->Scale(pixelSize);
      return {g.advance * scale, g.bearingX * scale, g.bearingY * scale, g.width * scale, g.height * scale,
              GlyphSource::Font};
    }
  }
  if (auto fallback = FallbackFor(this, codepoint)) {
    GlyphMetrics m = fallback->GetGlyphMetrics(codepoint, pixelSize);
    // The fallback reports the glyph as its own, so the source is overwritten to tell the caller
    // that another font supplied it.
    m.source = GlyphSource::Fallback;
    return m;
  }
  return BoxGlyphMetrics(pixelSize);
}

float Font::GetKerning(char32_t left, char32_t right, float pixelSize) const {
  std::lock_guard lock(FreeType().mutex);
  const FT_Face face = impl_->face;
  if (!FT_HAS_KERNING(face)) return 0.0f;
  const FT_UInt l = impl_->Lookup(left).index;
  const FT_UInt r = impl_->Lookup(right).index;
  if (l == 0 || r == 0) return 0.0f;  // a fallback or box glyph does not kern with this face
  // FT_KERNING_UNSCALED returns font units, which are then scaled just like the advances.
  FT_Vector delta{};
  if (FT_Get_Kerning(face, l, r, FT_KERNING_UNSCALED, &delta) != 0) return 0.0f;
  return static_cast<float>(delta.x) * impl_->Scale(pixelSize);
}

GlyphBitmap Font::RasterizeGlyph(char32_t codepoint, float pixelSize) const {
  {
    // Held until the pixels are copied out: the size and the glyph slot belong to the shared face,
    // and the next load overwrites the slot.
    std::lock_guard lock(FreeType().mutex);
    const UnscaledGlyph& g = impl_->Lookup(codepoint);
    if (g.index != 0) {
      GlyphBitmap out;
      // Taken from the unscaled metrics, not the hinted slot, so it equals what GetGlyphMetrics
      // reports. It is set before the early returns, so a failed render still moves the pen.
      out.advance = g.advance * impl_->Scale(pixelSize);
      // FreeType sizes are in 1/64 units, so 16.5 px becomes 1056. At 72 dpi a point is one pixel,
      // which makes the character size the pixel size.
      const long size26_6 = std::lround(pixelSize * 64.0f);
      const FT_Face face = impl_->face;
      if (size26_6 < 1 || FT_Set_Char_Size(face, 0, size26_6, 72, 72) != 0 ||
          FT_Load_Glyph(face, g.index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0 ||
          FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        return out;
      }
      const FT_Bitmap& bitmap = face->glyph->bitmap;
      // Blank characters such as the space leave here, with an advance but no pixels.
      if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0) return out;
      out.width = static_cast<int>(bitmap.width);
      out.height = static_cast<int>(bitmap.rows);
      out.left = face->glyph->bitmap_left;
      out.top = face->glyph->bitmap_top;
      out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
      const int pitch = bitmap.pitch;
      // A negative pitch means the rows are stored bottom-up starting at the buffer's end.
      const unsigned char* firstRow = pitch >= 0 ? bitmap.buffer : bitmap.buffer - pitch * (out.height - 1);
      // Copies row by row because the pitch may include padding: with width 5 and pitch 8, only 5
      // bytes of each row are kept and the output is tightly packed.
      for (int y = 0; y < out.height; ++y) {
        const unsigned char* row = firstRow + static_cast<std::ptrdiff_t>(y) * pitch;
        std::copy(row, row + out.width, out.pixels.begin() + static_cast<std::ptrdiff_t>(y) * out.width);
      }
      int gray = bitmap.num_grays;
      if (gray != 256 && gray > 1) {
        // Stretches the levels to 0..255: with 5 levels, a value of 2 becomes 2 * 255 / 4 = 127.
        // The check for more than one level avoids dividing by zero.
        for (uint8_t& p : out.pixels) p = static_cast<uint8_t>(p * 255 / (gray - 1));
      }
      return out;
    }
  }
  // The lock is released by now, as the fallback takes it for its own lookup and rendering.
  if (auto fallback = FallbackFor(this, codepoint)) return fallback->RasterizeGlyph(codepoint, pixelSize);
  return RasterizeBoxGlyph(pixelSize);
}

// --- Default font ---------------------------------------------------------------------------------

namespace {

// The override wins while it is set; the system font is kept beside it and returns when the
// override is cleared.
struct DefaultFontState {
  std::mutex mutex;
  std::shared_ptr<IFont> override;
  std::shared_ptr<IFont> system;
  bool searched = false;
};

DefaultFontState& DefaultState() {
  static DefaultFontState* state = new DefaultFontState();
  return *state;
}

}  // namespace

std::shared_ptr<IFont> DefaultFont() {
  DefaultFontState& state = DefaultState();
  bool missing = false;
  std::shared_ptr<IFont> font;
  {
    std::lock_guard lock(state.mutex);
    // Returning before the search means that no system font is loaded while an override is in
    // place.
    if (state.override != nullptr) return state.override;
    if (!state.searched) {
      // Set whatever the outcome, so the search and the warning about a missing font happen at
      // most once.
      state.searched = true;
      state.system = Font::LoadSystemFont();
      if (state.system == nullptr) {
        state.system = std::make_shared<TestFont>();
        missing = true;
      }
    }
    font = state.system;
  }
  // Logged outside the lock, so a log handler that asks for the default font does not block on
  // this mutex.
  if (missing) Log::Warning("Font: no CJK system font found; text is laid out with the fixed-advance test font");
  return font;
}

void SetDefaultFont(std::shared_ptr<IFont> font) {
  DefaultFontState& state = DefaultState();
  std::lock_guard lock(state.mutex);
  // A null font removes the override, and DefaultFont goes back to the system font.
  state.override = std::move(font);
}

// --- Box glyph ------------------------------------------------------------------------------------

GlyphMetrics BoxGlyphMetrics(float pixelSize) {
  // Fixed shares of the size: at 20 px the advance is 12, the box 10 by 14, its left bearing 1 and
  // its top 14 above the baseline.
  return {0.6f * pixelSize, 0.05f * pixelSize, 0.7f * pixelSize, 0.5f * pixelSize, 0.7f * pixelSize, GlyphSource::Box};
}

GlyphBitmap RasterizeBoxGlyph(float pixelSize) {
  GlyphBitmap out;
  // Written as a negation so that NaN is refused along with zero and negative sizes.
  if (!(pixelSize > 0.0f)) return out;
  out.advance = 0.6f * pixelSize;
  // At least one pixel each way, so a tiny size still leaves a mark.
  out.width = std::max(1, static_cast<int>(std::lround(0.5f * pixelSize)));
  out.height = std::max(1, static_cast<int>(std::lround(0.7f * pixelSize)));
  out.left = static_cast<int>(std::lround(0.05f * pixelSize));
  // A top equal to the height rests the box on the baseline.
  out.top = out.height;
  // The outline thickens with the size: 1 px at 20 px (1.25 rounded), 3 px at 40 px (2.5 rounded
  // up).
  const int stroke = std::max(1, static_cast<int>(std::lround(pixelSize / 16.0f)));
  out.pixels.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      bool edge = x < stroke || y < stroke || x >= out.width - stroke || y >= out.height - stroke;
      if (edge) out.pixels[static_cast<size_t>(y) * out.width + x] = 255;
    }
  }
  return out;
}

}  // namespace engine
