// RenderTexture: a texture cameras draw into, and the current read target of ReadPixels.
//
//   auto* rt = RenderTexture::Create(512, 512, 24);
//   camera->SetTargetTexture(rt);                  // the camera draws into rt instead of the screen
//   RenderTexture::SetActive(rt);                  // Texture2D::ReadPixels now reads rt
//
// The GPU backend owns the real surface (created on first use, released by Release() or when the
// object is destroyed). Until a backend exists, a render texture is a CPU stand-in: a pixel
// buffer (transparent black when created) that ReadPixels reads and tests can fill. Size and
// format can change only while it is not created, as in the original (a change on a created
// texture releases it first).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"

namespace engine {

// The original's numbers.
enum class RenderTextureFormat { ARGB32 = 0, Depth = 1, ARGBHalf = 2, RGB565 = 4, ARGB4444 = 5, Default = 7,
                                 DefaultHDR = 9, ARGBFloat = 11, R8 = 16 };

class RenderTexture final : public Texture {
 public:
  ENGINE_TYPE_NAME("RenderTexture")

  // A render texture owned by the engine (not yet created on the GPU); depth is 0, 16, 24 or 32 bits.
  static RenderTexture* Create(int width, int height, int depth = 24,
                               RenderTextureFormat format = RenderTextureFormat::Default, const std::string& name = {});
  // A pooled texture of that description (a released one when one matches), and its return.
  static RenderTexture* GetTemporary(int width, int height, int depth = 0,
                                     RenderTextureFormat format = RenderTextureFormat::Default);
  static void ReleaseTemporary(RenderTexture* rt);

  // The read target of Texture2D::ReadPixels (null: the screen).
  static RenderTexture* active();
  static void SetActive(RenderTexture* rt);

  RenderTexture(int width, int height, int depth, RenderTextureFormat format);
  std::string TypeName() const override { return "RenderTexture"; }

  void SetWidth(int w);
  void SetHeight(int h);
  int depth() const { return depth_; }
  void SetDepth(int d);
  RenderTextureFormat format() const { return format_; }
  void SetFormat(RenderTextureFormat f);
  int antiAliasing() const { return antiAliasing_; }
  void SetAntiAliasing(int samples);
  bool useMipMap() const { return useMipMap_; }
  void SetUseMipMap(bool on) { useMipMap_ = on; }
  const TextureSampling& sampling() const { return sampling_; }
  void SetWrapMode(TextureWrapMode m) { sampling_.wrapModeU = sampling_.wrapModeV = m; }
  void SetFilterMode(FilterMode m) { sampling_.filterMode = m; }

  // Makes the surface exist (the backend creates the GPU side on first use); true on success.
  bool Create();
  // Frees the surface; it is made again on next use.
  void Release();
  bool IsCreated() const { return created_; }
  // Drops the contents (a hint; the stand-in clears to transparent black).
  void DiscardContents();

  // Replaces the contents with a picture of this size (bottom row first), e.g. a video frame;
  // the backend uploads it before the texture is next drawn. False (nothing changes) on a size
  // that does not match.
  bool WritePixels(const std::vector<Color32>& pixels);
  // Bumped by WritePixels: the backend compares it with what it uploaded.
  uint64_t pixelsVersion() const { return pixelsVersion_; }

  // --- the CPU stand-in and the backend's side ---
  // Pixels bottom row first (width * height once created).
  std::vector<Color32>& cpuPixels() { return pixels_; }
  const std::vector<Color32>& cpuPixels() const { return pixels_; }
  GpuSlot& gpu() const { return gpu_; }

 protected:
  void OnObjectDestroyed() override;

 private:
  void Recreate();
  int depth_ = 24;
  RenderTextureFormat format_ = RenderTextureFormat::Default;
  int antiAliasing_ = 1;
  bool useMipMap_ = false;
  bool created_ = false;
  bool temporary_ = false;
  bool inUse_ = false;
  TextureSampling sampling_ = {TextureWrapMode::Clamp, TextureWrapMode::Clamp, FilterMode::Bilinear, 1};
  std::vector<Color32> pixels_;
  uint64_t pixelsVersion_ = 0;
  mutable GpuSlot gpu_;
};

}  // namespace engine
