// The OpenGL backend's internals: GPU copies of the data model's assets, the built-in programs,
// and the passes of a frame. Internal to engine/render/gl; the public face is Graphics.h.
//
// Handles: a Mesh, Texture2D or RenderTexture carries a GpuSlot. The backend stores its own key
// in slot.id and the device's serial number in slot.aux, so a slot filled by an earlier device
// (closed since, its GL objects gone with its context) reads as "not uploaded" to a new one.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/detail/Context.h"
#include "engine/render/gl/detail/GlApi.h"

namespace engine {
class Camera;
class Canvas;
class Material;
class Mesh;
class Renderer;
class RenderTexture;
class Texture;
class Texture2D;
class IFont;
class TextMesh;
struct GUIDrawCommand;
namespace ui {
class Graphic;
}
}  // namespace engine

namespace engine::gl::detail {

// Vertex layout of every draw: position, normal, uv, colour (attributes 0..3).
struct Vertex {
  float px, py, pz;
  float nx, ny, nz;
  float u, v;
  float r, g, b, a;
};

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  struct Part {
    GLenum mode = GL_TRIANGLES;
    GLsizei first = 0;  // index offset
    GLsizei count = 0;
  };
  std::vector<Part> parts;  // one per submesh
};

struct GpuTexture {
  GLuint tex = 0;
  int width = 0, height = 0;
};

// A framebuffer with a colour texture and a depth-stencil buffer (render textures, the screen).
struct GpuTarget {
  GLuint fbo = 0, color = 0, depthStencil = 0;
  int width = 0, height = 0;
  bool complete = false;  // the framebuffer can be drawn into and read (false when the driver refused it)
};

// Uniform locations of one program (-1 where the program does not use one).
// The texture unit of DAY_NIGHT's day map (0 is the main texture, 1 to 6 the sky's faces).
constexpr int kDayTexUnit = 7;
// The texture unit of MASKED_FLOW's mask.
constexpr int kMaskTexUnit = 8;

struct Program {
  GLuint id = 0;
  GLint mvp = -1, model = -1, normalMatrix = -1, mainTexST = -1, color = -1, mainTex = -1, texMode = -1, cutoff = -1, fill = -1,
        clipOn = -1, clipRect = -1, ambient = -1, lightCount = -1, lightPos = -1, lightColor = -1,
        lightParams = -1, lightDir = -1, cameraPos = -1, gloss = -1, emission = -1, invViewProj = -1, tint = -1,
        exposure = -1, rotation = -1, premultiply = -1, dayTex = -1,
        customLight = -1, lightValue = -1, percent = -1;
  GLint bottomColor = -1, topColor = -1, westColor = -1, eastColor = -1;  // Hemispheres
  GLint maskTex = -1, flowOffset = -1;                                    // MaskedFlow
};

// What a draw needs to know about the view.
struct View {
  Matrix4x4 viewProj;
  Matrix4x4 view;
  Matrix4x4 proj;
  Vector3 position;
  Vector3 forward = Vector3(0, 0, 1), right = Vector3(1, 0, 0), up = Vector3(0, 1, 0);
  const Camera* camera = nullptr;  // null for screen overlays
  float viewportHeight = 1;        // pixels
};

// The per-draw extras that do not come from the material.
struct DrawExtras {
  Texture* mainTextureOverride = nullptr;  // sprites draw their sprite's texture
  bool atlas = false;                      // the texture is the glyph atlas (coverage in red)
  bool clip = false;
  Vector4 clipRect;                        // xMin, yMin, xMax, yMax in model space
  int layer = 0;                           // for the lights' culling masks
};

class GlyphAtlas;

class Backend final : public RenderBackend {
 public:
  explicit Backend(std::unique_ptr<Context> context);
  ~Backend() override;

  // --- RenderBackend ---
  bool ReadPixels(RenderTexture* source, int x, int y, int width, int height, std::vector<Color32>& out) override;
  void ReleaseMesh(GpuSlot& slot) override;
  void ReleaseTexture(GpuSlot& slot) override;
  void ReleaseRenderTexture(RenderTexture& rt) override;

  Context& context() { return *context_; }
  const std::string& description() const { return description_; }
  bool gles() const { return context_->gles(); }

  // --- a frame ---
  // Cameras in depth order with the canvases they show, then the overlay canvases.
  void RenderFrame();
  // Draws this frame's immediate-mode GUI once (before any read of the screen or presenting).
  void FinishScreen();
  // Shows the screen in the window (no-op headless).
  void Present();
  // The screen's pixels, RGBA bottom row first, alpha 255.
  bool ReadScreen(std::vector<Color32>& out, int& width, int& height);
  int64_t framesDrawn() const { return framesDrawn_; }

  // --- shared by the passes ---
  const Program& ProgramFor(ShaderProgram p);
  GLuint TextureFor(Texture* t, const std::string& defaultName);
  GpuTarget* TargetFor(RenderTexture* rt, bool create);
  GpuTarget& Screen();
  void BindTarget(GpuTarget& target);
  GpuMesh* MeshFor(const Mesh& mesh);
  // Applies a shader state (blending, depth, culling, colour mask).
  void ApplyState(const ShaderRenderState& state);
  // Binds the material's program and values; returns the program.
  const Program& BindMaterial(const Material* material, const View& view, const Matrix4x4& model,
                              const DrawExtras& extras);
  // Streams CPU geometry (triangles) and draws it with the bound program.
  void DrawVertices(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices);
  // The same in two steps: one upload, then draws of index ranges of it (canvases).
  void UploadStream(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices);
  void DrawStreamed(uint32_t firstIndex, uint32_t count);
  // Uploads of streamed geometry since the device opened.
  int64_t streamUploads() const { return streamUploads_; }
  void DrawDynamic(const DynamicGeometry& geometry);
  GlyphAtlas& atlas() { return *atlas_; }

 private:
  struct Item;
  void RenderCamera(Camera& camera);
  void DrawSkybox(const Material& sky, const View& view);
  void DrawItem(const Item& item, const View& view);
  // Canvases (canvas passes live in CanvasDraw.cpp).
  void DrawCanvas(Canvas& root, const View& view, bool overlay);
  void DrawGui();
  void DrawTextMesh(TextMesh& label, const View& view);

  std::unique_ptr<Context> context_;
  std::string description_;
  uint32_t serial_ = 0;
  uint32_t nextKey_ = 1;
  std::unordered_map<uint32_t, GpuMesh> meshes_;
  std::unordered_map<uint32_t, GpuTexture> textures_;
  std::unordered_map<uint32_t, GpuTarget> targets_;
  std::map<ShaderProgram, Program> programs_;
  GpuTarget screen_;
  GLuint streamVao_ = 0, streamVbo_ = 0, streamEbo_ = 0;
  std::unique_ptr<GlyphAtlas> atlas_;
  bool guiPending_ = false;
  bool mirrorClamp_ = false;
  int64_t framesDrawn_ = 0;
  int64_t streamUploads_ = 0;
  GpuTarget* bound_ = nullptr;
};

// Glyphs of every font and size in one coverage texture (R8), packed in shelves; when it is
// full it starts again empty (text already drawn this frame is unaffected: every text draws as
// soon as its glyphs are in).
class GlyphAtlas {
 public:
  static constexpr int kSize = 1024;
  struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // v0: the bitmap's top row
    int width = 0, height = 0, left = 0, top = 0;
  };
  GlyphAtlas();
  ~GlyphAtlas();
  const Glyph& Get(const IFont& font, char32_t codepoint, float pixelSize);
  GLuint texture() const { return tex_; }
  // Times the atlas was emptied because it was full (tests).
  int resets() const { return resets_; }
  // Called just before the atlas empties (null: nothing), for geometry not yet drawn.
  void SetBeforeReset(std::function<void()> fn) { beforeReset_ = std::move(fn); }

 private:
  void Reset();
  struct Key {
    const IFont* font;
    char32_t codepoint;
    int size64;
    bool operator<(const Key& o) const {
      if (font != o.font) return font < o.font;
      if (codepoint != o.codepoint) return codepoint < o.codepoint;
      return size64 < o.size64;
    }
  };
  std::map<Key, Glyph> glyphs_;
  GLuint tex_ = 0;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  int resets_ = 0;
  std::function<void()> beforeReset_;
};

// The material canvases, the GUI and 3-D text labels draw with ("UI/Default").
Material* DefaultUIMaterial();

// The built-in GLSL of a program, for the context's dialect.
std::string VertexSource(ShaderProgram p, bool gles);
std::string FragmentSource(ShaderProgram p, bool gles);

// Programs kept in files of their own: their GLSL functions, placed after the shared fragment
// helpers and called from the shared main, and the binding of their own material values.
extern const char* const kSunLitFunctions;  // vec4 SunLit()
void BindSunLit(const Program& prog, const Material* m);
extern const char* const kHemispheresFunctions;  // vec4 Hemispheres()
void BindHemispheres(const Program& prog, const Material* m);
extern const char* const kMaskedFlowFunctions;  // vec4 MaskedFlow()
void BindMaskedFlow(const Program& prog, const Material* m);

}  // namespace engine::gl::detail
