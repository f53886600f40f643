// RenderBackend: what the GPU backend installs so that the data model can reach the GPU.
//
// The render data model (cameras, renderers, materials, meshes, textures) lives on the CPU and
// knows no GPU API. A backend draws it (see engine/render/Render.h, "What a backend reads") and
// installs itself here for the few calls that must go the other way:
//   - ReadPixels: Texture2D::ReadPixels copies from the current read target, which is
//     RenderTexture::active() or, when that is null, the screen's back buffer;
//   - Release*: an asset that owns GPU objects is being destroyed.
// Without a backend, ReadPixels reads a render texture's CPU stand-in and the screen as opaque
// black (logged once), and releases do nothing.
//
// The backend stays installed across process resets (it is the machine, not test state).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

class RenderTexture;

// What the GPU backend keeps for an asset: its own handles and the version it uploaded last.
struct GpuSlot {
  uint32_t id = 0;
  uint32_t aux = 0;
  uint64_t uploadedVersion = 0;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  // Reads width x height pixels from (x, y) (bottom-left origin) of source, or of the screen
  // when source is null, into out (row by row from the bottom). The rectangle lies inside the
  // target. False if the backend cannot read it (the caller then keeps the pixels it had).
  virtual bool ReadPixels(RenderTexture* source, int x, int y, int width, int height, std::vector<Color32>& out) = 0;
  // GPU objects of a mesh, texture or render texture that is being destroyed or released.
  virtual void ReleaseMesh(GpuSlot& /*slot*/) {}
  virtual void ReleaseTexture(GpuSlot& /*slot*/) {}
  virtual void ReleaseRenderTexture(RenderTexture& /*rt*/) {}

  // The installed backend, or null.
  static RenderBackend* current();
  // Installs a backend (null removes it).
  static void Install(std::shared_ptr<RenderBackend> backend);
};

}  // namespace engine
