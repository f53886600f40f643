/*
 * Keeps the CPU side of render textures: the read target, a pool of temporaries, and each
 * texture's pixel buffer with its created flag. The target and the pool live in one process-wide
 * state that a process reset empties. A texture starts without pixels; Create or WritePixels
 * allocates them, Release drops them, and a later Create starts again from transparent black.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace engine {
namespace {

struct RenderTextureState {
  Ref<RenderTexture> active;
  std::vector<Ref<RenderTexture>> pool;
};

RenderTextureState& S() {
  static RenderTextureState s;
  // This initialiser runs once, so the reset hook is registered a single time however often S() is
  // called.
  static bool registered = [] {
    RegisterProcessReset([] {
      S().active.reset();
      S().pool.clear();
    });
    return true;
  }();
  (void)registered;
  return s;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : Texture(width, height), depth_(depth), format_(format) {}

RenderTexture* RenderTexture::Create(int width, int height, int depth, RenderTextureFormat format,
                                     const std::string& name) {
  if (width <= 0 || height <= 0)
    throw ArgumentError("RenderTexture: width and height must be positive (" + std::to_string(width) + "x" +
                        std::to_string(height) + ")");
  auto rt = std::make_unique<RenderTexture>(width, height, depth, format);
  rt->SetName(name);
  return ObjectRegistry::Adopt(std::move(rt));
}

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depth, RenderTextureFormat format) {
  auto& pool = S().pool;
  // A Ref to a destroyed texture tests false; dropping those first lets the loop below use r.get()
  // unchecked.
  std::erase_if(pool, [](const Ref<RenderTexture>& r) { return !r; });
  for (auto& r : pool) {
    RenderTexture* rt = r.get();
    // All four values must match exactly: a free 256x256 texture does not serve a 256x128 request.
    // A reused texture still holds whatever its last user left in it.
    if (!rt->inUse_ && rt->width() == width && rt->height() == height && rt->depth_ == depth && rt->format_ == format) {
      rt->inUse_ = true;
      return rt;
    }
  }
  RenderTexture* rt = Create(width, height, depth, format, "TempBuffer");
  rt->temporary_ = true;
  rt->inUse_ = true;
  pool.push_back(Ref<RenderTexture>(rt));
  return rt;
}

void RenderTexture::ReleaseTemporary(RenderTexture* rt) {
  if (!rt || !rt->alive()) return;
  if (!rt->temporary_) {
    Log::Error("RenderTexture.ReleaseTemporary: the texture was not made by GetTemporary", rt->name());
    return;
  }
  // The texture stays in the pool with its pixels, ready for GetTemporary to hand out again.
  rt->inUse_ = false;
}

RenderTexture* RenderTexture::active() { return S().active.get(); }
void RenderTexture::SetActive(RenderTexture* rt) { S().active = Ref<RenderTexture>(rt); }

void RenderTexture::SetWidth(int w) {
  if (w == width()) return;
  // The buffer was sized for the old width, so it goes before the size changes; the next Create
  // allocates one that fits.
  if (created_) Release();
  SetSize(w, height());
}

void RenderTexture::SetHeight(int h) {
  if (h == height()) return;
  if (created_) Release();
  SetSize(width(), h);
}

void RenderTexture::SetDepth(int d) {
  if (d == depth_) return;
  if (created_) Release();
  depth_ = d;
}

void RenderTexture::SetFormat(RenderTextureFormat f) {
  if (f == format_) return;
  if (created_) Release();
  format_ = f;
}

void RenderTexture::SetAntiAliasing(int samples) {
  if (samples == antiAliasing_) return;
  if (created_) Release();
  antiAliasing_ = std::max(1, samples);
}

bool RenderTexture::Create() {
  if (!created_) Recreate();
  return true;
}

bool RenderTexture::WritePixels(const std::vector<Color32>& pixels) {
  if (pixels.size() != static_cast<size_t>(width()) * height()) return false;
  Create();
  pixels_ = pixels;
  ++pixelsVersion_;
  return true;
}

void RenderTexture::Recreate() {
  pixels_.assign(static_cast<size_t>(width()) * height(), Color32(0, 0, 0, 0));
  created_ = true;
}

void RenderTexture::Release() {
  // Makes a second call harmless, such as the one at destruction after an explicit Release.
  if (!created_) return;
  if (RenderBackend* b = RenderBackend::current()) b->ReleaseRenderTexture(*this);
  pixels_.clear();
  created_ = false;
}

void RenderTexture::DiscardContents() {
  if (created_) std::fill(pixels_.begin(), pixels_.end(), Color32(0, 0, 0, 0));
}

void RenderTexture::OnObjectDestroyed() {
  Release();
}

}  // namespace engine

