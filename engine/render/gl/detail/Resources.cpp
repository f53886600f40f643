// GPU copies of meshes, textures and render textures, the screen's framebuffer, read-back and
// releases. Uploads happen when an asset's version() differs from the one uploaded last.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/detail/Backend.h"

namespace engine::gl::detail {
namespace {

// Keeps GPU objects in step with the engine's assets and wraps the GL calls for state, streamed
// geometry and read-back. An asset's GpuSlot holds a key into one of the backend's tables, the
// serial of the backend that made the entry and the version uploaded last. MeshFor, TextureFor and
// TargetFor trust the key only under their own serial, make a missing entry and upload when the
// versions differ; the release functions drop the entry and reset the slot. bound_ remembers the
// target being drawn into, so that work on other framebuffers can put it back.
uint32_t NextSerial() {
  static uint32_t serial = 0;
  // The first backend gets 1, the next 2. A slot filled by an earlier backend thus fails the
  // serial check, even where its key number also exists in the new backend's tables.
  return ++serial;
}

// Records into the VAO bound at the time, with the buffer then bound to GL_ARRAY_BUFFER as the
// source, so both must be bound before the call. With a buffer bound, the pointer argument is a
// byte offset into it.
void SetupVertexLayout() {
  const GLsizei stride = sizeof(Vertex);
  gl.EnableVertexAttribArray(0);
  gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, px)));
  gl.EnableVertexAttribArray(1);
  gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, nx)));
  gl.EnableVertexAttribArray(2);
  gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
  gl.EnableVertexAttribArray(3);
  gl.VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
}

GLint WrapOf(TextureWrapMode m, bool mirrorClamp) {
  switch (m) {
    case TextureWrapMode::Repeat: return GL_REPEAT;
    case TextureWrapMode::Clamp: return GL_CLAMP_TO_EDGE;
    case TextureWrapMode::Mirror: return GL_MIRRORED_REPEAT;
    // GL_MIRROR_CLAMP_TO_EDGE is core from desktop GL 4.4 on. The fallback looks the same for
    // coordinates from -1 to 1 but goes on mirroring outside them, where the real mode holds the
    // edge.
    case TextureWrapMode::MirrorOnce: return mirrorClamp ? GL_MIRROR_CLAMP_TO_EDGE : GL_MIRRORED_REPEAT;
  }
  return GL_REPEAT;
}

// Acts on the texture bound to GL_TEXTURE_2D on the active unit.
void ApplySampling(const TextureSampling& s, bool mips, bool mirrorClamp) {
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapOf(s.wrapModeU, mirrorClamp));
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapOf(s.wrapModeV, mirrorClamp));
  GLint mag = s.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  // Without mip levels the min filter must not be a mipmap one: GL would treat the texture as
  // incomplete and not sample it properly. Trilinear then comes down to GL_LINEAR.
  GLint min = mag;
  if (mips) {
    switch (s.filterMode) {
      case FilterMode::Point: min = GL_NEAREST_MIPMAP_NEAREST; break;
      case FilterMode::Bilinear: min = GL_LINEAR_MIPMAP_NEAREST; break;
      case FilterMode::Trilinear: min = GL_LINEAR_MIPMAP_LINEAR; break;
    }
  }
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
}

void DeleteTarget(GpuTarget& t) {
  if (t.fbo) gl.DeleteFramebuffers(1, &t.fbo);
  if (t.color) gl.DeleteTextures(1, &t.color);
  if (t.depthStencil) gl.DeleteRenderbuffers(1, &t.depthStencil);
  // Clearing the names makes a second call harmless, and the zero checks above let a target that
  // was never made pass through.
  t = GpuTarget{};
}

// Fills t even when the framebuffer is incomplete, so a failed target still has to go through
// DeleteTarget. The new texture, renderbuffer and framebuffer are left bound and bound_ is not
// touched, so a caller in the middle of a pass must bind its own target again.
bool MakeTarget(GpuTarget& t, int w, int h, const void* pixels, const TextureSampling& sampling, bool mirrorClamp) {
  t.width = w;
  t.height = h;
  gl.GenTextures(1, &t.color);
  gl.BindTexture(GL_TEXTURE_2D, t.color);
  // Pixel store settings belong to the context, and other uploads may have changed this one. RGBA8
  // rows are multiples of four bytes, so 4 means no padding between rows.
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  ApplySampling(sampling, false, mirrorClamp);
  gl.GenRenderbuffers(1, &t.depthStencil);
  gl.BindRenderbuffer(GL_RENDERBUFFER, t.depthStencil);
  gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
  gl.GenFramebuffers(1, &t.fbo);
  gl.BindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depthStencil);
  bool ok = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  t.complete = ok;
  if (!pixels) {
    gl.ClearColor(0, 0, 0, 0);
    // glClear is limited by the scissor rectangle, so the test goes off first. It stays off
    // afterwards; code that wants it must enable it again.
    gl.Disable(GL_SCISSOR_TEST);
    gl.Clear(GL_COLOR_BUFFER_BIT);
  }
  return ok;
}

GLenum BlendOf(BlendFactor f) {
  switch (f) {
    case BlendFactor::Zero: return GL_ZERO;
    case BlendFactor::One: return GL_ONE;
    case BlendFactor::DstColor: return GL_DST_COLOR;
    case BlendFactor::SrcColor: return GL_SRC_COLOR;
    case BlendFactor::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
    case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::DstAlpha: return GL_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case BlendFactor::SrcAlphaSaturate: return GL_SRC_ALPHA_SATURATE;
    case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
  }
  return GL_ONE;
}

GLenum DepthOf(CompareFunction f) {
  switch (f) {
    case CompareFunction::Never: return GL_NEVER;
    case CompareFunction::Less: return GL_LESS;
    case CompareFunction::Equal: return GL_EQUAL;
    case CompareFunction::LessEqual: return GL_LEQUAL;
    case CompareFunction::Greater: return GL_GREATER;
    case CompareFunction::NotEqual: return GL_NOTEQUAL;
    case CompareFunction::GreaterEqual: return GL_GEQUAL;
    // Whatever is not listed above ends here, Disabled included, though ApplyState switches the
    // depth test off for Disabled without asking.
    default: return GL_ALWAYS;
  }
}

}  // namespace

// The context must already be current, since the body calls GL at once. The parameter has been
// moved from by then, so the body goes through context_.
Backend::Backend(std::unique_ptr<Context> context) : context_(std::move(context)), serial_(NextSerial()) {
  auto str = [](GLenum e) {
    const GLubyte* s = gl.GetString(e);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  std::string version = str(GL_VERSION);
  description_ = version + " / " + str(GL_RENDERER) + " via " + context_->kind();
  int major = 0, minor = 0;
  // A desktop version string starts with the numbers: "4.6.0" gives 4 and 6 and turns mirrorClamp_
  // on, "3.3.0" leaves it off. An ES string starts with words and is not parsed; if parsing fails,
  // both numbers stay 0 and the fallback wrap mode is used.
  if (!gles()) std::sscanf(version.c_str(), "%d.%d", &major, &minor);
  mirrorClamp_ = !gles() && (major > 4 || (major == 4 && minor >= 4));
  gl.GenVertexArrays(1, &streamVao_);
  gl.GenBuffers(1, &streamVbo_);
  gl.GenBuffers(1, &streamEbo_);
  // The VAO comes first because the element buffer binding is stored in it; UploadStream and
  // DrawStreamed count on finding streamEbo_ there.
  gl.BindVertexArray(streamVao_);
  gl.BindBuffer(GL_ARRAY_BUFFER, streamVbo_);
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamEbo_);
  SetupVertexLayout();
  gl.BindVertexArray(0);
  // Front faces run clockwise on the screen, as the data model's meshes are wound.
  gl.FrontFace(GL_CW);
  atlas_ = std::make_unique<GlyphAtlas>();
}

Backend::~Backend() {
  // GL deletes names in whichever context is current, so this one has to be made current before
  // anything is freed.
  context_->MakeCurrent();
  // Destroyed by hand while the context is current, instead of later with the other members.
  atlas_.reset();
  for (auto& [k, m] : meshes_) {
    gl.DeleteVertexArrays(1, &m.vao);
    gl.DeleteBuffers(1, &m.vbo);
    gl.DeleteBuffers(1, &m.ebo);
  }
  for (auto& [k, t] : textures_) gl.DeleteTextures(1, &t.tex);
  for (auto& [k, t] : targets_) DeleteTarget(t);
  DeleteTarget(screen_);
  for (auto& [p, prog] : programs_)
    if (prog.id) gl.DeleteProgram(prog.id);
  gl.DeleteVertexArrays(1, &streamVao_);
  gl.DeleteBuffers(1, &streamVbo_);
  gl.DeleteBuffers(1, &streamEbo_);
}

// --- meshes ------------------------------------------------------------------------------------

GpuMesh* Backend::MeshFor(const Mesh& mesh) {
  GpuSlot& slot = mesh.gpu();
  GpuMesh* gm = nullptr;
  // Key 0 stands for no entry. Both the serial and the lookup must agree before the entry is
  // reused; otherwise a new one is made and the slot overwritten.
  if (slot.aux == serial_ && slot.id) {
    auto it = meshes_.find(slot.id);
    if (it != meshes_.end()) gm = &it->second;
  }
  if (!gm) {
    uint32_t key = nextKey_++;
    gm = &meshes_[key];
    gl.GenVertexArrays(1, &gm->vao);
    gl.GenBuffers(1, &gm->vbo);
    gl.GenBuffers(1, &gm->ebo);
    gl.BindVertexArray(gm->vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, gm->vbo);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gm->ebo);
    SetupVertexLayout();
    gl.BindVertexArray(0);
    slot.id = key;
    slot.aux = serial_;
    // Forces the upload below, as long as version() is not 0 for a mesh with data.
    slot.uploadedVersion = 0;
  }
  if (slot.uploadedVersion == mesh.version()) return gm;

  const auto& pos = mesh.vertices();
  const auto& nor = mesh.normals();
  const auto& uv = mesh.uv();
  const auto& col = mesh.colors();
  std::vector<Vertex> verts(pos.size());
  for (size_t i = 0; i < pos.size(); ++i) {
    Vertex& v = verts[i];
    // Defaults for missing attributes: normal (0, 0, -1), texture coordinates 0 and white. A
    // normal, uv or colour list is used only if it is exactly as long as the positions; any other
    // length counts as missing, so no index runs past its end.
    v = Vertex{pos[i].x, pos[i].y, pos[i].z, 0, 0, -1, 0, 0, 1, 1, 1, 1};
    if (nor.size() == pos.size()) v.nx = nor[i].x, v.ny = nor[i].y, v.nz = nor[i].z;
    if (uv.size() == pos.size()) v.u = uv[i].x, v.v = uv[i].y;
    if (col.size() == pos.size()) v.r = col[i].r, v.g = col[i].g, v.b = col[i].b, v.a = col[i].a;
  }
  std::vector<uint32_t> indices;
  gm->parts.clear();
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    const std::vector<int>& idx = mesh.GetIndices(s);
    GpuMesh::Part part;
    // All submeshes share one index buffer, and a part is a range in it. After six triangle
    // indices, a submesh of two quads (eight indices) gets first 6 and count 12.
    part.first = static_cast<GLsizei>(indices.size());
    switch (mesh.GetTopology(s)) {
      case MeshTopology::Triangles:
        part.mode = GL_TRIANGLES;
        for (int i : idx) indices.push_back(static_cast<uint32_t>(i));
        break;
      case MeshTopology::Quads:
        part.mode = GL_TRIANGLES;
        // Splits each quad along its 0-2 diagonal, keeping the winding: 4, 5, 6, 7 becomes 4, 5, 6
        // and 4, 6, 7. An incomplete quad at the end is dropped, so ten indices yield two quads.
        for (size_t q = 0; q + 3 < idx.size(); q += 4)
          for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<uint32_t>(idx[q + k]));
        break;
      case MeshTopology::Lines: part.mode = GL_LINES; break;
      case MeshTopology::LineStrip: part.mode = GL_LINE_STRIP; break;
      case MeshTopology::Points: part.mode = GL_POINTS; break;
    }
    // Lines, strips and points are copied as they are; the two triangle cases have already added
    // theirs.
    if (part.mode != GL_TRIANGLES)
      for (int i : idx) indices.push_back(static_cast<uint32_t>(i));
    part.count = static_cast<GLsizei>(indices.size()) - part.first;
    gm->parts.push_back(part);
  }
  // Binding the VAO also brings back its element buffer, so the index upload below reaches
  // gm->ebo. The array buffer is not part of that state and is bound separately.
  gl.BindVertexArray(gm->vao);
  gl.BindBuffer(GL_ARRAY_BUFFER, gm->vbo);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex)), verts.data(),
                mesh.isDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                mesh.isDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
  gl.BindVertexArray(0);
  // Set only after the upload, so the next call with the same version returns early.
  slot.uploadedVersion = mesh.version();
  return gm;
}

void Backend::ReleaseMesh(GpuSlot& slot) {
  // A slot that belongs to another backend, or to none, is left untouched: its key means nothing
  // in this table.
  if (slot.aux != serial_ || !slot.id) return;
  auto it = meshes_.find(slot.id);
  if (it != meshes_.end()) {
    context_->MakeCurrent();
    gl.DeleteVertexArrays(1, &it->second.vao);
    gl.DeleteBuffers(1, &it->second.vbo);
    gl.DeleteBuffers(1, &it->second.ebo);
    meshes_.erase(it);
  }
  slot = GpuSlot{};
}

// --- textures ------------------------------------------------------------------------------------

GLuint Backend::TextureFor(Texture* t, const std::string& defaultName) {
  // A null texture, given or returned by drawnTexture(), passes through both casts as null and
  // ends at the default.
  if (t) t = t->drawnTexture();
  if (auto* rt = dynamic_cast<RenderTexture*>(t)) {
    // Sampling a render texture before anything was drawn into it creates its target. This path
    // may return without binding the texture, unlike the one for Texture2D, so callers must bind
    // the returned name themselves.
    GpuTarget* target = TargetFor(rt, true);
    return target ? target->color : 0;
  }
  auto* t2 = dynamic_cast<Texture2D*>(t);
  if (!t2) {
    // An unset property, or a texture without pixels: the property's default.
    if (defaultName == "black") t2 = Texture2D::blackTexture();
    else if (defaultName == "grey" || defaultName == "gray") t2 = Texture2D::grayTexture();
    else if (defaultName == "bump") t2 = Texture2D::normalTexture();
    else t2 = Texture2D::whiteTexture();
  }
  GpuSlot& slot = t2->gpu();
  GpuTexture* gt = nullptr;
  if (slot.aux == serial_ && slot.id) {
    auto it = textures_.find(slot.id);
    if (it != textures_.end()) gt = &it->second;
  }
  if (!gt) {
    uint32_t key = nextKey_++;
    gt = &textures_[key];
    gl.GenTextures(1, &gt->tex);
    slot.id = key;
    slot.aux = serial_;
    slot.uploadedVersion = 0;
  }
  gl.BindTexture(GL_TEXTURE_2D, gt->tex);
  if (slot.uploadedVersion != t2->version()) {
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const void* px = t2->pixels32().data();
    // An unchanged size overwrites the existing storage; a new size needs TexImage2D, which
    // allocates again.
    if (gt->width == t2->width() && gt->height == t2->height()) {
      gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t2->width(), t2->height(), GL_RGBA, GL_UNSIGNED_BYTE, px);
    } else {
      gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t2->width(), t2->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
      gt->width = t2->width();
      gt->height = t2->height();
    }
    bool mips = t2->mipmapCount() > 1;
    // The mip levels are derived from level 0, so this has to follow the pixel upload and be
    // repeated for each new version.
    if (mips) gl.GenerateMipmap(GL_TEXTURE_2D);
    // Runs only with an upload: a changed filter or wrap mode reaches GL once version() changes.
    ApplySampling(t2->sampling(), mips, mirrorClamp_);
    slot.uploadedVersion = t2->version();
  }
  return gt->tex;
}

void Backend::ReleaseTexture(GpuSlot& slot) {
  if (slot.aux != serial_ || !slot.id) return;
  auto it = textures_.find(slot.id);
  if (it != textures_.end()) {
    context_->MakeCurrent();
    gl.DeleteTextures(1, &it->second.tex);
    textures_.erase(it);
  }
  slot = GpuSlot{};
}

// --- render targets ------------------------------------------------------------------------------

GpuTarget* Backend::TargetFor(RenderTexture* rt, bool create) {
  if (!rt) return nullptr;
  GpuSlot& slot = rt->gpu();
  if (slot.aux == serial_ && slot.id) {
    auto it = targets_.find(slot.id);
    if (it != targets_.end()) {
      if (it->second.width == rt->width() && it->second.height == rt->height()) {
        // Drawing on the GPU does not touch this version, so what was drawn stays until new CPU
        // pixels arrive.
        if (slot.uploadedVersion != rt->pixelsVersion()) {
          // Pixels written on the CPU side (a video frame) replace what was drawn.
          gl.BindTexture(GL_TEXTURE_2D, it->second.color);
          gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
          gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, rt->width(), rt->height(), GL_RGBA, GL_UNSIGNED_BYTE,
                           rt->cpuPixels().data());
          slot.uploadedVersion = rt->pixelsVersion();
        }
        return &it->second;
      }
      DeleteTarget(it->second);
      targets_.erase(it);
    }
  }
  slot = GpuSlot{};
  // ReadPixels asks without creating, so reading a render texture that has no target here fails
  // instead of returning a blank picture.
  if (!create) return nullptr;
  rt->Create();
  uint32_t key = nextKey_++;
  GpuTarget* drawingInto = bound_;  // a texture first sampled mid-pass must not take over the pass
  // drawingInto may point into this same table and is used again after the insertion, so the
  // container must not move its elements when it grows.
  GpuTarget& t = targets_[key];
  // The first contents are the CPU stand-in's (transparent black unless a test filled it).
  bool havePixels = rt->cpuPixels().size() == static_cast<size_t>(rt->width()) * rt->height();
  if (!MakeTarget(t, rt->width(), rt->height(), havePixels ? rt->cpuPixels().data() : nullptr, rt->sampling(),
                  mirrorClamp_))
    Log::Error("OpenGL: the render texture's framebuffer is incomplete", rt->name());
  slot.id = key;
  slot.aux = serial_;
  // The pixels went in with MakeTarget; without this the next call would upload them again over
  // whatever was drawn since.
  slot.uploadedVersion = rt->pixelsVersion();
  if (drawingInto) BindTarget(*drawingInto);
  else bound_ = nullptr;
  return &t;
}

void Backend::ReleaseRenderTexture(RenderTexture& rt) {
  GpuSlot& slot = rt.gpu();
  if (slot.aux != serial_ || !slot.id) return;
  auto it = targets_.find(slot.id);
  if (it != targets_.end()) {
    context_->MakeCurrent();
    // Forgotten before the entry is erased, or bound_ would point at a destroyed target.
    if (bound_ == &it->second) bound_ = nullptr;
    DeleteTarget(it->second);
    targets_.erase(it);
  }
  slot = GpuSlot{};
}

GpuTarget& Backend::Screen() {
  // At least 1 by 1, so that a window of size zero still gets a valid framebuffer.
  int w = std::max(1, engine::Screen::width()), h = std::max(1, engine::Screen::height());
  if (screen_.fbo && screen_.width == w && screen_.height == h) return screen_;
  if (bound_ == &screen_) bound_ = nullptr;
  DeleteTarget(screen_);
  TextureSampling s{TextureWrapMode::Clamp, TextureWrapMode::Clamp, FilterMode::Bilinear, 1};
  if (!MakeTarget(screen_, w, h, nullptr, s, false)) Log::Error("OpenGL: the screen's framebuffer is incomplete");
  return screen_;
}

void Backend::BindTarget(GpuTarget& target) {
  gl.BindFramebuffer(GL_FRAMEBUFFER, target.fbo);
  // Keeps the address, so the target must stay where it is while bound. The viewport is not
  // changed here.
  bound_ = &target;
}

// --- read-back -----------------------------------------------------------------------------------

bool Backend::ReadPixels(RenderTexture* source, int x, int y, int width, int height, std::vector<Color32>& out) {
  context_->MakeCurrent();
  GpuTarget* target = nullptr;
  if (source) {
    target = TargetFor(source, false);
  } else {
    FinishScreen();
    target = &Screen();
  }
  // Nothing is read from a framebuffer the driver refused, and never more than the target holds.
  if (!target || !target->complete || x < 0 || y < 0 || width <= 0 || height <= 0 || width > target->width - x ||
      height > target->height - y)
    return false;
  static_assert(sizeof(Color32) == 4, "Color32 is four bytes");
  // Reached only once the checks have passed, so out is unchanged when the result is false. Its
  // rows run from the bottom up, as GL delivers them.
  out.resize(static_cast<size_t>(width) * height);
  gl.BindFramebuffer(GL_READ_FRAMEBUFFER, target->fbo);
  gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
  gl.ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
  // Only the read binding was moved, so drawing still goes to its target; this brings the two back
  // together.
  gl.BindFramebuffer(GL_READ_FRAMEBUFFER, bound_ ? bound_->fbo : 0);
  // The screen is opaque: what its alpha channel accumulated is no picture.
  if (!source)
    for (Color32& c : out) c.a = 255;
  return true;
}

bool Backend::ReadScreen(std::vector<Color32>& out, int& width, int& height) {
  GpuTarget& s = Screen();
  width = s.width;
  height = s.height;
  return ReadPixels(nullptr, 0, 0, width, height, out);
}

// --- state and streaming -------------------------------------------------------------------------

void Backend::ApplyState(const ShaderRenderState& s) {
  if (s.blend) {
    gl.Enable(GL_BLEND);
    gl.BlendFunc(BlendOf(s.srcBlend), BlendOf(s.dstBlend));
  } else {
    gl.Disable(GL_BLEND);
  }
  if (s.zTest == CompareFunction::Disabled) {
    // With the depth test disabled GL writes no depth either, so zWrite has no effect in this
    // case, whatever DepthMask is given below.
    gl.Disable(GL_DEPTH_TEST);
  } else {
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(DepthOf(s.zTest));
  }
  gl.DepthMask(s.zWrite ? GL_TRUE : GL_FALSE);
  if (s.cull == CullMode::Off) {
    gl.Disable(GL_CULL_FACE);
  } else {
    gl.Enable(GL_CULL_FACE);
    // Which side is the back follows from the clockwise front face set in the constructor.
    gl.CullFace(s.cull == CullMode::Back ? GL_BACK : GL_FRONT);
  }
  gl.ColorMask((s.colorMask & ColorWriteMask::Red) != 0, (s.colorMask & ColorWriteMask::Green) != 0,
               (s.colorMask & ColorWriteMask::Blue) != 0, (s.colorMask & ColorWriteMask::Alpha) != 0);
}

void Backend::DrawVertices(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices) {
  if (vertices.empty() || indices.empty()) return;
  UploadStream(vertices, indices);
  DrawStreamed(0, static_cast<uint32_t>(indices.size()));
}

// Replaces the whole contents of the stream buffers. Draws already issued keep the old data, and
// DrawStreamed can then be called several times for different ranges of one upload.
void Backend::UploadStream(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices) {
  gl.BindVertexArray(streamVao_);
  gl.BindBuffer(GL_ARRAY_BUFFER, streamVbo_);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                GL_STREAM_DRAW);
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                GL_STREAM_DRAW);
  gl.BindVertexArray(0);
  ++streamUploads_;
}

void Backend::DrawStreamed(uint32_t firstIndex, uint32_t count) {
  if (count == 0) return;
  gl.BindVertexArray(streamVao_);
  // The last argument is a byte offset into the VAO's element buffer: firstIndex 6 gives 24.
  // Widening before the multiplication keeps a large index from wrapping at 32 bits on 64-bit
  // builds.
  gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                  reinterpret_cast<void*>(static_cast<uintptr_t>(firstIndex) * sizeof(uint32_t)));
  gl.BindVertexArray(0);
}

void Backend::DrawDynamic(const DynamicGeometry& g) {
  std::vector<Vertex> v(g.positions.size());
  for (size_t i = 0; i < v.size(); ++i) {
    const Vector3& p = g.positions[i];
    v[i] = Vertex{p.x, p.y, p.z, 0, 0, -1, 0, 0, 1, 1, 1, 1};
    // Checked per vertex, unlike in MeshFor: a list shorter than the positions still serves the
    // first vertices, and the rest keep the defaults above.
    if (i < g.uv.size()) v[i].u = g.uv[i].x, v[i].v = g.uv[i].y;
    if (i < g.colors.size()) v[i].r = g.colors[i].r, v[i].g = g.colors[i].g, v[i].b = g.colors[i].b, v[i].a = g.colors[i].a;
  }
  std::vector<uint32_t> idx;
  idx.reserve(g.indices.size());
  for (int i : g.indices)
    if (i >= 0 && static_cast<size_t>(i) < v.size()) idx.push_back(static_cast<uint32_t>(i));
  // Empty geometry needs no check here, as DrawVertices returns before uploading anything.
  DrawVertices(v, idx);
}

}  // namespace engine::gl::detail
