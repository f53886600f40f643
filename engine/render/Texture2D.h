// Texture2D: an image with its pixels on the CPU, for the GPU backend to upload.
//
//   auto* tex = Texture2D::Create(256, 256, TextureFormat::RGB24, false);
//   tex->SetPixel(0, 0, Color::red());
//   tex->Apply();                                   // the backend uploads at its next draw
//   std::string png = tex->EncodeToPNG();
//   Texture2D* photo = Texture2D::Create(Screen::width(), Screen::height(), TextureFormat::RGB24, false);
//   photo->ReadPixels(Rect(0, 0, Screen::width(), Screen::height()), 0, 0);   // the screen's pixels
//
// Pixels are kept as Color32 whatever the format; the format says which channels carry
// information (RGB24 is opaque, Alpha8 keeps only alpha and reads white, R8 only red), what
// GetRawTextureData gives and how EncodeToPNG writes. Pixel (0, 0) is the bottom-left corner and
// arrays run row by row from the bottom, as in the original. Out-of-range coordinates of
// GetPixel/SetPixel wrap or clamp by wrapMode, as there.
//
// Changes reach the GPU only on Apply(), which bumps version(); the backend compares it with
// what it uploaded. A new texture is filled with the original's grey (205, 205, 205, 205).
//
// LoadImage takes PNG or JPEG bytes and replaces size and pixels: PNG becomes ARGB32, JPEG
// RGB24, as in the original. A file it cannot decode leaves the texture as it was and returns
// false (logged). ReadPixels copies from the current read target (RenderTexture::active() or
// the screen) through the installed RenderBackend.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// The original's numbers.
enum class TextureFormat { Alpha8 = 1, RGB24 = 3, RGBA32 = 4, ARGB32 = 5, R8 = 63, BGRA32 = 14 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2, MirrorOnce = 3 };
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };

// Sampling state of a texture, as the backend applies it.
struct TextureSampling {
  TextureWrapMode wrapModeU = TextureWrapMode::Repeat;
  TextureWrapMode wrapModeV = TextureWrapMode::Repeat;
  FilterMode filterMode = FilterMode::Bilinear;
  int anisoLevel = 1;
};

class Texture2D final : public Texture {
 public:
  ENGINE_TYPE_NAME("Texture2D")

  // A texture owned by the engine; a non-positive size raises ArgumentError.
  static Texture2D* Create(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true,
                           const std::string& name = {});
  // Decodes PNG or JPEG bytes into a new texture named name; null (logged) if they are neither.
  static Texture2D* FromImage(const std::string& bytes, const std::string& name);
  // The same without registering it with the engine (loaders adopt it themselves).
  static Result<std::unique_ptr<Texture2D>> DecodeUnowned(const std::string& bytes, const std::string& name);
  // Shared 4x4 textures the backend uses for unset texture properties.
  static Texture2D* whiteTexture();
  static Texture2D* blackTexture();
  static Texture2D* grayTexture();
  static Texture2D* normalTexture();

  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);
  std::string TypeName() const override { return "Texture2D"; }

  TextureFormat format() const { return format_; }
  // 1 without a mip chain, else the full chain's length.
  int mipmapCount() const { return mipmapCount_; }
  bool isReadable() const { return true; }

  // --- sampling state ---
  TextureWrapMode wrapMode() const { return sampling_.wrapModeU; }
  void SetWrapMode(TextureWrapMode m) { sampling_.wrapModeU = sampling_.wrapModeV = m; Touch(); }
  TextureWrapMode wrapModeU() const { return sampling_.wrapModeU; }
  void SetWrapModeU(TextureWrapMode m) { sampling_.wrapModeU = m; Touch(); }
  TextureWrapMode wrapModeV() const { return sampling_.wrapModeV; }
  void SetWrapModeV(TextureWrapMode m) { sampling_.wrapModeV = m; Touch(); }
  FilterMode filterMode() const { return sampling_.filterMode; }
  void SetFilterMode(FilterMode m) { sampling_.filterMode = m; Touch(); }
  int anisoLevel() const { return sampling_.anisoLevel; }
  void SetAnisoLevel(int level) { sampling_.anisoLevel = level; Touch(); }
  const TextureSampling& sampling() const { return sampling_; }

  // --- pixels (bottom-left origin) ---
  Color GetPixel(int x, int y) const;
  // Bilinear sample at normalised coordinates (wrapMode applies).
  void SetPixel(int x, int y, Color color);
  // The whole texture, or a block (an out-of-range block: logged error, empty result).
  std::vector<Color> GetPixels() const;
  std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
  std::vector<Color32> GetPixels32() const;
  // Replace the whole texture (the array must hold width * height colours) or a block.
  void SetPixels(const std::vector<Color>& colors);
  void SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors);
  void SetPixels32(const std::vector<Color32>& colors);
  void SetPixels32(int x, int y, int blockWidth, int blockHeight, const std::vector<Color32>& colors);
  // The pixels laid out in the format (RGB24: 3 bytes a pixel, Alpha8 and R8: 1, else 4 in the format's order).
  std::string GetRawTextureData() const;
  // Replaces the pixels from bytes in that layout; false (logged) on a wrong size.
  bool LoadRawTextureData(const std::string& bytes);
  // Fills with one colour (helper for generated textures).
  void Fill(Color32 c);

  // Uploads the changes: bumps version().
  void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
  // New size (and format); the pixels are reset to the initial grey. False for a bad size.
  bool Resize(int width, int height);
  bool Resize(int width, int height, TextureFormat format, bool mipChain);
  bool Reinitialize(int width, int height) { return Resize(width, height); }

  // --- files ---
  // Replaces the texture with a decoded PNG or JPEG; false (logged) if it cannot be decoded.
  bool LoadImage(const std::string& bytes, bool markNonReadable = false);
  std::string EncodeToPNG() const;
  // Quality 1..100 (clamped); alpha is dropped.
  std::string EncodeToJPG(int quality = 75) const;

  // Copies the rectangle source of the current read target (RenderTexture::active(), else the
  // screen) to (destX, destY) of this texture. A rectangle outside the target is clipped with a
  // logged error, as in the original.
  void ReadPixels(const Rect& source, int destX, int destY, bool recalculateMipMaps = true);

  // --- for the backend ---
  // Bumped by Apply, loads, resizes and sampling changes.
  uint64_t version() const { return version_; }
  // RGBA bytes, bottom row first: what the backend uploads when version() has changed.
  const std::vector<Color32>& pixels32() const { return pixels_; }
  GpuSlot& gpu() const { return gpu_; }

 protected:
  void OnObjectDestroyed() override;

 private:
  Color32 Keep(Color32 c) const;  // what the format keeps of a colour
  bool Index(int& x, int& y) const;
  void Touch() { ++version_; }

  TextureFormat format_ = TextureFormat::RGBA32;
  int mipmapCount_ = 1;
  TextureSampling sampling_;
  std::vector<Color32> pixels_;
  uint64_t version_ = 1;
  mutable GpuSlot gpu_;
};

template <>
struct FieldCodec<Ref<Texture2D>> {
  static void Read(Ref<Texture2D>& v, const Json& j, SerialContext& ctx);
  static Json Write(const Ref<Texture2D>& v, SerialContext& ctx);
};

}  // namespace engine
