// One frame of the 3-D world: the screen is cleared to black, then every enabled camera draws
// in depth order into its target (the screen or a render texture): its clear (skybox, solid
// colour, depth, nothing) within its viewport, its background texture (the AR camera picture)
// filling the viewport, cropped to keep its aspect, then its renderers and the canvases it shows,
// opaque queues first (front to back), then the transparent ones (back to front, by sorting
// layer and order first). "DepthMask" (queue 1990) thus writes its depth before the content it
// hides. Overlay canvases go on top after all cameras; the immediate-mode GUI last, once the
// OnGUI hooks have run (FinishScreen).
#include <algorithm>
#include <cmath>

#include "engine/core/Boundary.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Skybox.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/detail/Backend.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Canvas.h"

namespace engine::gl::detail {
namespace {

// A material without "_FillAmount" draws its whole mesh.
constexpr float kNoFill = 1e30f;

// Whether the box lies wholly outside one clip plane of viewProj.
bool Culled(const Matrix4x4& viewProj, const Bounds& b) {
  // Takes the eight corners of the box to clip space and counts, for each of the six planes, how
  // many lie beyond it. The test errs towards drawing: a box that is out of view but straddles two
  // planes is kept.
  Vector3 mn = b.min(), mx = b.max();
  int outside[6] = {0, 0, 0, 0, 0, 0};
  // The three low bits of i choose the corner, one per axis: i = 5 (binary 101) gives mx.x, mn.y,
  // mx.z.
  for (int i = 0; i < 8; ++i) {
    Vector4 p = viewProj * Vector4((i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z, 1.0f);
    // Compared against w without dividing by it. With a perspective projection a corner behind the
    // camera has a negative w, and a division would throw it onto the opposite side.
    outside[0] += p.x < -p.w;
    outside[1] += p.x > p.w;
    outside[2] += p.y < -p.w;
    outside[3] += p.y > p.w;
    outside[4] += p.z < -p.w;
    outside[5] += p.z > p.w;
  }
  // The eight corners must be beyond the same plane. Four beyond the left plane and four beyond
  // the top one prove nothing, as the box may still cross the view.
  for (int n : outside)
    if (n == 8) return true;
  return false;
}


// A camera's background picture over its clear: the whole viewport, the picture's aspect kept by
// cropping its longer side (centred), as a phone shows its camera. Depth is left as cleared, so
// everything the camera draws lands on top.
void DrawBackground(Backend& b, Texture& picture, int viewportWidth, int viewportHeight) {
  // A picture without a size yet, or an empty viewport, draws nothing; the divisions below rely on
  // this.
  if (picture.width() <= 0 || picture.height() <= 0 || viewportWidth <= 0 || viewportHeight <= 0) return;
  float pictureAspect = static_cast<float>(picture.width()) / static_cast<float>(picture.height());
  float viewAspect = static_cast<float>(viewportWidth) / static_cast<float>(viewportHeight);
  float su = 1.0f, sv = 1.0f;
  // su and sv are the parts of the picture that are shown. A 1920x1080 picture (1.778) in a
  // 1080x1920 viewport (0.5625) gives su = 0.316 and sv = 1: the full height and the middle third
  // or so of the width.
  if (pictureAspect > viewAspect) su = viewAspect / pictureAspect;
  else sv = pictureAspect / viewAspect;
  const Program& prog = b.ProgramFor(ShaderProgram::UnlitTexture);
  gl.UseProgram(prog.id);
  Matrix4x4 id = Matrix4x4::identity();
  // The quad's corners are already in clip coordinates, so the matrix must leave them as they are.
  gl.UniformMatrix4fv(prog.mvp, 1, GL_FALSE, id.data());
  if (prog.model >= 0) gl.UniformMatrix4fv(prog.model, 1, GL_FALSE, id.data());
  if (prog.normalMatrix >= 0) gl.UniformMatrix4fv(prog.normalMatrix, 1, GL_FALSE, id.data());
  if (prog.texMode >= 0) gl.Uniform1i(prog.texMode, 0);
  if (prog.clipOn >= 0) gl.Uniform1i(prog.clipOn, 0);
  if (prog.cutoff >= 0) gl.Uniform1f(prog.cutoff, -1.0f);
  if (prog.color >= 0) gl.Uniform4f(prog.color, 1, 1, 1, 1);
  // Scale in the first two values, offset in the last two. Half of what is cropped goes to either
  // side: with su = 0.316 the picture is read from u = 0.342 to 0.658.
  gl.Uniform4f(prog.mainTexST, su, sv, (1.0f - su) * 0.5f, (1.0f - sv) * 0.5f);
  gl.ActiveTexture(GL_TEXTURE0);
  gl.BindTexture(GL_TEXTURE_2D, b.TextureFor(&picture, "black"));
  ShaderRenderState st;
  st.zTest = CompareFunction::Disabled;
  st.zWrite = false;
  st.cull = CullMode::Off;
  st.blend = false;
  b.ApplyState(st);
  // The corners of clip space with texture coordinates from 0 to 1. The winding does not matter,
  // since culling is off.
  std::vector<Vertex> quad = {{-1, -1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1},
                              {1, -1, 0, 0, 0, 0, 1, 0, 1, 1, 1, 1},
                              {1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1},
                              {-1, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1}};
  b.DrawVertices(quad, {0, 1, 2, 0, 2, 3});
}

// The texture name the shader declares for this property, handed to TextureFor along with the
// material's own texture. Without a material, a shader or such a property it is "white", which
// leaves a multiplied colour unchanged.
std::string DefaultTextureOf(const Material* m, const std::string& prop) {
  if (m && m->shader())
    if (const ShaderProperty* p = m->shader()->FindProperty(prop)) return p->defaultTexture;
  return "white";
}

}  // namespace

// One entry in a camera's draw list: either a canvas, or a renderer with one of its materials and
// the submesh that material covers. A mesh with three materials therefore makes three entries,
// which can land in different queues.
struct Backend::Item {
  Renderer* renderer = nullptr;
  Canvas* canvas = nullptr;
  Material* material = nullptr;
  int submesh = 0;
  // The first sort key; the layer, order and distance below matter just between entries of the
  // same queue.
  int queue = RenderQueue::Geometry;
  bool transparent = false;
  int sortingLayer = 0, sortingOrder = 0;
  // Measured along the camera's forward axis from its position, not in a straight line; for a
  // canvas tied to the camera it is the canvas's plane distance.
  float distance = 0;
  size_t order = 0;
};

// Makes the material's program current and fills its uniforms and texture units for one draw; the
// caller sets the render state and issues the draw itself. A uniform location below zero means the
// program has no such uniform. The values from extras (atlas, clip rectangle, layer, texture
// override) belong to the draw rather than to the material.
const Program& Backend::BindMaterial(const Material* m, const View& view, const Matrix4x4& model,
                                     const DrawExtras& extras) {
  // A missing material or shader still draws, with the Error program.
  ShaderProgram p = m && m->shader() ? m->shader()->program() : ShaderProgram::Error;
  const Program& prog = ProgramFor(p);
  gl.UseProgram(prog.id);
  Matrix4x4 mvp = view.viewProj * model;
  gl.UniformMatrix4fv(prog.mvp, 1, GL_FALSE, mvp.data());
  if (prog.model >= 0) gl.UniformMatrix4fv(prog.model, 1, GL_FALSE, model.data());
  if (prog.normalMatrix >= 0) {
    // Normals need the inverse transpose to stay perpendicular under uneven scale: with a scale of
    // (2, 1, 1) the normal (1, 1, 0) must become (0.5, 1, 0), not (2, 1, 0).
    Matrix4x4 n = model.inverse().transpose();
    gl.UniformMatrix4fv(prog.normalMatrix, 1, GL_FALSE, n.data());
  }
  if (prog.texMode >= 0) gl.Uniform1i(prog.texMode, extras.atlas ? 1 : 0);
  if (prog.clipOn >= 0) gl.Uniform1i(prog.clipOn, extras.clip ? 1 : 0);
  if (prog.clipRect >= 0) gl.Uniform4f(prog.clipRect, extras.clipRect.x, extras.clipRect.y, extras.clipRect.z, extras.clipRect.w);
  // Without a material the matrices and the clipping are set, but no colour, texture or cutoff.
  if (!m) return prog;

  // The main colour: what each program multiplies by.
  Color color = Color::white();
  if (p == ShaderProgram::Particles && m->HasProperty("_TintColor")) {
    // The tint is doubled, so a middle grey of 0.5 leaves the texture's colour as it is and
    // brighter tints lighten it.
    color = m->GetColor("_TintColor") * 2.0f;
  } else if (m->HasProperty("_Color") || m->vectorValues().count("_Color")) {
    // Also reached when the shader does not declare "_Color" but the material carries a value of
    // that name.
    color = m->GetColor("_Color");
  }
  if (p == ShaderProgram::Sprite && m->HasProperty("_RendererColor")) color = color * m->GetColor("_RendererColor");
  if (prog.color >= 0) gl.Uniform4f(prog.color, color.r, color.g, color.b, color.a);

  // The main texture on unit 0 (the glyph atlas for text).
  gl.ActiveTexture(GL_TEXTURE0);
  if (extras.atlas) {
    gl.BindTexture(GL_TEXTURE_2D, atlas_->texture());
  } else {
    // A sprite passes its own texture as the override; with a null override the material's
    // "_MainTex" is used.
    Texture* t = extras.mainTextureOverride ? extras.mainTextureOverride : m->GetTexture("_MainTex");
    gl.BindTexture(GL_TEXTURE_2D, TextureFor(t, DefaultTextureOf(m, "_MainTex")));
  }
  Vector2 scale = m->GetTextureScale("_MainTex"), offset = m->GetTextureOffset("_MainTex");
  if (prog.mainTexST >= 0) gl.Uniform4f(prog.mainTexST, scale.x, scale.y, offset.x, offset.y);

  // Alpha test: cut-out programs, and Standard with _ALPHATEST_ON.
  float cutoff = -1.0f;
  const ShaderRenderState state = m->renderState();
  if ((p == ShaderProgram::Standard && m->IsKeywordEnabled("_ALPHATEST_ON")) ||
      (p == ShaderProgram::UnlitTransparent && !state.blend && m->HasProperty("_Cutoff")))
    cutoff = m->GetFloat("_Cutoff");
  // Just above zero: the faintest visible 8-bit alpha, 1/255 or about 0.004, is still over this
  // threshold, while an alpha of 0 is under it.
  if (p == ShaderProgram::UI && m->GetFloat("_UseUIAlphaClip") > 0.5f) cutoff = 0.001f;
  if (prog.cutoff >= 0) gl.Uniform1f(prog.cutoff, cutoff);
  // "_FillAmount" 1 draws the whole sprite; the margin keeps u = 1 itself drawn.
  if (prog.fill >= 0) gl.Uniform1f(prog.fill, m->HasProperty("_FillAmount") ? m->GetFloat("_FillAmount") : kNoFill);
  // A source factor of One adds the colour without scaling it by alpha in the blend, so the
  // program is told to account for alpha itself.
  if (prog.premultiply >= 0)
    gl.Uniform1i(prog.premultiply, state.blend && state.srcBlend == BlendFactor::One ? 1 : 0);

  // The Bind functions write uniforms into the program that is current, so they must come after
  // UseProgram above.
  if (p == ShaderProgram::SunLit) BindSunLit(prog, m);
  if (p == ShaderProgram::DayNight) {
    // The second texture goes on its own unit, then unit 0 is made active again, so that this
    // function ends with unit 0 selected whichever program is used.
    gl.ActiveTexture(GL_TEXTURE0 + kDayTexUnit);
    gl.BindTexture(GL_TEXTURE_2D, TextureFor(m->GetTexture("_DayTex"), DefaultTextureOf(m, "_DayTex")));
    gl.ActiveTexture(GL_TEXTURE0);
  }
  if (p == ShaderProgram::Hemispheres) BindHemispheres(prog, m);
  if (p == ShaderProgram::MaskedFlow) {
    BindMaskedFlow(prog, m);
    gl.ActiveTexture(GL_TEXTURE0 + kMaskTexUnit);
    gl.BindTexture(GL_TEXTURE_2D, TextureFor(m->GetTexture("_MaskTex"), DefaultTextureOf(m, "_MaskTex")));
    gl.ActiveTexture(GL_TEXTURE0);
  }
  if (p == ShaderProgram::Standard || p == ShaderProgram::DayNight) {
    Color amb = RenderSettings::ambientLight();
    gl.Uniform3f(prog.ambient, amb.r, amb.g, amb.b);
    gl.Uniform3f(prog.cameraPos, view.position.x, view.position.y, view.position.z);
    gl.Uniform1f(prog.gloss, m->HasProperty("_Glossiness") ? m->GetFloat("_Glossiness") : 0.0f);
    // Without the "_EMISSION" keyword the emission is sent as black, even if the material holds an
    // emission colour; otherwise the value from an earlier material would stay in the program.
    Color e = m->IsKeywordEnabled("_EMISSION") ? m->GetColor("_EmissionColor") : Color::black();
    gl.Uniform3f(prog.emission, e.r, e.g, e.b);
    // Room for four lights. The first four in the order of allLights() that suit the object are
    // taken, not the nearest or the brightest.
    Vector4 pos[4], col[4], params[4], dir[4];
    int n = 0;
    for (Light* l : Light::allLights()) {
      if (n == 4) break;
      // The light must include the object's layer in its mask: layer 5 needs bit 32. The & 31
      // keeps the shift within the integer. A light skipped here does not use up one of the four
      // places.
      if (l->type() == LightType::Area || !(l->cullingMask() & (1 << (extras.layer & 31)))) continue;
      Transform* t = l->transform();
      Vector3 f = t->forward();
      if (l->type() == LightType::Directional) {
        // A w of 0 marks a direction, pointing towards the light and thus against its forward
        // axis; a w of 1 below marks a position.
        pos[n] = Vector4(-f.x, -f.y, -f.z, 0.0f);
      } else {
        Vector3 at = t->position();
        pos[n] = Vector4(at.x, at.y, at.z, 1.0f);
      }
      Color c = l->color() * l->intensity();
      col[n] = Vector4(c.r, c.g, c.b, 1.0f);
      bool spot = l->type() == LightType::Spot;
      // Range, cosine of half the cone angle, and a flag for spot lights. A spot angle of 60
      // degrees gives cos(30) = 0.866.
      params[n] = Vector4(l->range(), std::cos(l->spotAngle() * 0.5f * Mathf::Deg2Rad), spot ? 1.0f : 0.0f, 0.0f);
      dir[n] = Vector4(f.x, f.y, f.z, 0.0f);
      ++n;
    }
    gl.Uniform1i(prog.lightCount, n);
    if (n > 0) {
      // Passing the address of the first x relies on Vector4 being four floats in a row, so that n
      // vectors read as 4n floats.
      gl.Uniform4fv(prog.lightPos, n, &pos[0].x);
      gl.Uniform4fv(prog.lightColor, n, &col[0].x);
      gl.Uniform4fv(prog.lightParams, n, &params[0].x);
      gl.Uniform4fv(prog.lightDir, n, &dir[0].x);
    }
  }
  return prog;
}

// Fills the viewport with one triangle whose pixels are turned into view directions by the inverse
// view-projection. A material whose program is not one of the three sky programs draws nothing,
// and the background colour cleared before it stays.
void Backend::DrawSkybox(const Material& sky, const View& view) {
  ShaderProgram p = sky.shader() ? sky.shader()->program() : ShaderProgram::Error;
  if (p != ShaderProgram::SkyboxPanoramic && p != ShaderProgram::SkyboxSixSided && p != ShaderProgram::SkyboxCubemap)
    return;
  const Program& prog = ProgramFor(p);
  gl.UseProgram(prog.id);
  // The sky turns with the camera but never moves: the view without its translation.
  Matrix4x4 rot = view.view;
  rot.m03 = rot.m13 = rot.m23 = 0.0f;
  Matrix4x4 inv = (view.proj * rot).inverse();
  gl.UniformMatrix4fv(prog.invViewProj, 1, GL_FALSE, inv.data());
  Matrix4x4 id = Matrix4x4::identity();
  gl.UniformMatrix4fv(prog.normalMatrix, 1, GL_FALSE, id.data());
  gl.Uniform4f(prog.mainTexST, 1, 1, 0, 0);
  gl.Uniform3f(prog.cameraPos, 0, 0, 0);
  Color tint = sky.GetColor("_Tint");
  gl.Uniform4f(prog.tint, tint.r, tint.g, tint.b, tint.a);
  gl.Uniform1f(prog.exposure, sky.GetFloat("_Exposure"));
  gl.Uniform1f(prog.rotation, sky.GetFloat("_Rotation") * Mathf::Deg2Rad);
  gl.ActiveTexture(GL_TEXTURE0);
  gl.BindTexture(GL_TEXTURE_2D, TextureFor(sky.GetTexture("_MainTex"), "grey"));
  if (p == ShaderProgram::SkyboxSixSided) {
    // The order fixes the texture units: "_FrontTex" goes on unit 1 and so on up to "_DownTex" on
    // unit 6, while unit 0 holds the main texture. Reordering the names would swap the faces.
    const char* faces[6] = {"_FrontTex", "_BackTex", "_LeftTex", "_RightTex", "_UpTex", "_DownTex"};
    for (int i = 0; i < 6; ++i) {
      gl.ActiveTexture(GL_TEXTURE1 + i);
      gl.BindTexture(GL_TEXTURE_2D, TextureFor(sky.GetTexture(faces[i]), "grey"));
    }
    gl.ActiveTexture(GL_TEXTURE0);
  }
  ShaderRenderState s = sky.renderState();
  // The sky comes right after the clear and leaves the depth alone, so geometry at whatever
  // distance covers it. These settings replace those of the material in a copy.
  s.zTest = CompareFunction::Disabled;
  s.zWrite = false;
  s.cull = CullMode::Off;
  s.blend = false;
  ApplyState(s);
  // One oversized triangle covers the whole viewport: its long edge runs from (3, -1) to (-1, 3)
  // and passes exactly through the corner (1, 1).
  std::vector<Vertex> tri = {{-1, -1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1},
                             {3, -1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1},
                             {-1, 3, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1}};
  DrawVertices(tri, {0, 1, 2});
}

// Draws one entry of the sorted list, choosing the way by the renderer's actual type. Mesh
// renderers go through drawMesh with their own matrix; strips, sprites and particles build their
// geometry anew for this draw and go through drawDynamic.
void Backend::DrawItem(const Item& item, const View& view) {
  // A canvas entry has neither renderer nor material, so it must be dealt with before those are
  // used.
  if (item.canvas) {
    DrawCanvas(*item.canvas, view, false);
    return;
  }
  Renderer* r = item.renderer;
  Material* m = item.material;
  DrawExtras extras;
  extras.layer = r->gameObject()->layer();
  ShaderRenderState state = m->renderState();

  auto drawMesh = [&](const Mesh& mesh, const Matrix4x4& model) {
    GpuMesh* gm = MeshFor(mesh);
    // The submesh was chosen from the mesh's own count, taken as at least 1; the uploaded mesh may
    // have no part at that index.
    if (!gm || item.submesh >= static_cast<int>(gm->parts.size())) return;
    const GpuMesh::Part& part = gm->parts[item.submesh];
    if (part.count == 0) return;
    ApplyState(state);
    // A mirroring transform turns the winding over.
    bool mirrored = model.determinant() < 0.0f;
    // Clockwise is the usual front face here. It is put back after the draw, or the next
    // unmirrored mesh would be culled the wrong way round.
    if (mirrored) gl.FrontFace(GL_CCW);
    BindMaterial(m, view, model, extras);
    gl.BindVertexArray(gm->vao);
    // part.first counts indices, while GL wants a byte offset: a part starting at index 36 begins
    // at byte 144.
    gl.DrawElements(part.mode, part.count, GL_UNSIGNED_INT,
                    reinterpret_cast<void*>(static_cast<uintptr_t>(part.first) * sizeof(uint32_t)));
    gl.BindVertexArray(0);
    if (mirrored) gl.FrontFace(GL_CW);
    // RenderFrame clears this flag for the frame; one camera that gets as far as drawing the
    // renderer is enough to set it.
    r->SetIsVisible(true);
  };
  auto drawDynamic = [&](const DynamicGeometry& g) {
    if (g.indices.empty()) return;
    ApplyState(state);
    // The identity is passed because the built vertices are used as world positions.
    BindMaterial(m, view, Matrix4x4::identity(), extras);
    DrawDynamic(g);
    r->SetIsVisible(true);
  };

  if (auto* mr = dynamic_cast<MeshRenderer*>(r)) {
    if (Mesh* mesh = mr->drawnMesh()) drawMesh(*mesh, mr->localToWorldMatrix());
  } else if (auto* smr = dynamic_cast<SkinnedMeshRenderer*>(r)) {
    if (Mesh* mesh = smr->skinnedMesh()) drawMesh(*mesh, smr->localToWorldMatrix());
  } else if (auto* strip = dynamic_cast<StripRenderer*>(r)) {
    DynamicGeometry g;
    strip->BuildGeometry(view.position, g);
    drawDynamic(g);
  } else if (auto* sr = dynamic_cast<SpriteRenderer*>(r)) {
    DynamicGeometry g;
    sr->BuildGeometry(g);
    // The lambda holds extras by reference, so setting the override here, before the call, is
    // enough for BindMaterial to see it.
    extras.mainTextureOverride = sr->sprite() ? sr->sprite()->texture() : nullptr;
    drawDynamic(g);
  } else if (auto* label = dynamic_cast<TextMesh*>(r)) {
    DrawTextMesh(*label, view);
  } else if (auto* pr = dynamic_cast<ParticleSystemRenderer*>(r)) {
    if (pr->renderMode() == ParticleSystemRenderMode::None) return;
    DynamicGeometry g;
    // The camera's right and up axes go in, so the geometry depends on the view and cannot be
    // shared between cameras.
    pr->BuildGeometry(view.right, view.up, g);
    drawDynamic(g);
  }
}

// Draws the world as one camera sees it: bind the target, clear the camera's part of it, draw sky
// and background, collect what it shows into a list, sort the list and draw it. It may run several
// times a frame, so it sets the GL state it needs rather than counting on what the camera before
// left.
void Backend::RenderCamera(Camera& camera) {
  GpuTarget* target = camera.targetTexture() ? TargetFor(camera.targetTexture(), true) : &Screen();
  if (!target || !target->fbo) return;
  BindTarget(*target);
  Rect pr = camera.pixelRect();
  // Both edges are rounded, not the position and the width, so neighbouring viewports meet without
  // a gap. If a target 1001 pixels wide is split in half, both cameras put the shared edge 500.5
  // at 501. Clamping keeps the rectangle inside the target.
  int x0 = std::clamp(static_cast<int>(std::lround(pr.x)), 0, target->width);
  int y0 = std::clamp(static_cast<int>(std::lround(pr.y)), 0, target->height);
  int x1 = std::clamp(static_cast<int>(std::lround(pr.x + pr.width)), 0, target->width);
  int y1 = std::clamp(static_cast<int>(std::lround(pr.y + pr.height)), 0, target->height);
  // With nothing left of the rectangle the camera neither clears nor draws.
  if (x1 <= x0 || y1 <= y0) return;
  gl.Viewport(x0, y0, x1 - x0, y1 - y0);
  gl.Scissor(x0, y0, x1 - x0, y1 - y0);
  // A clear ignores the viewport but obeys the scissor, so without this the camera would wipe the
  // whole target.
  gl.Enable(GL_SCISSOR_TEST);

  View view;
  view.camera = &camera;
  view.view = camera.worldToCameraMatrix();
  view.proj = camera.projectionMatrix();
  view.viewProj = view.proj * view.view;
  Transform* ct = camera.transform();
  view.position = ct->position();
  view.forward = ct->forward();
  view.right = ct->right();
  view.up = ct->up();
  view.viewportHeight = static_cast<float>(y1 - y0);

  // Clear.
  gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // Clears obey the write masks as well. A material drawn earlier with depth writes off would
  // otherwise keep the depth buffer from being cleared.
  gl.DepthMask(GL_TRUE);
  gl.StencilMask(0xFF);
  gl.ClearDepthf(1.0f);
  gl.ClearStencil(0);
  Material* sky = nullptr;
  switch (camera.clearFlags()) {
    case CameraClearFlags::Skybox:
      // Falls through to the colour clear, so depth and stencil are cleared too and the background
      // colour shows if there is no sky to draw.
      sky = RenderSettings::SkyboxFor(&camera);
      [[fallthrough]];
    case CameraClearFlags::SolidColor: {
      Color bg = camera.backgroundColor();
      gl.ClearColor(bg.r, bg.g, bg.b, bg.a);
      gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
      break;
    }
    case CameraClearFlags::Depth:
      // The colour stays, so this camera's content is laid over what earlier cameras drew.
      gl.Clear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
      break;
    case CameraClearFlags::Nothing:
      break;
  }
  if (sky) DrawSkybox(*sky, view);
  if (Texture* picture = camera.backgroundTexture()) {
    // A camera never samples the texture it draws into.
    if (picture != camera.targetTexture()) DrawBackground(*this, *picture, x1 - x0, y1 - y0);
  }

  // What this camera draws.
  std::vector<Item> items;
  // The depth along the view axis: a point 4 units ahead and 3 to the right has depth 4, not 5. It
  // is negative behind the camera.
  auto depthOf = [&](const Vector3& p) { return Vector3::Dot(p - view.position, view.forward); };
  for (Renderer* r : Renderer::allRenderers()) {
    GameObject* go = r->gameObject();
    if (!go || !camera.DrawsLayer(go->layer())) continue;
    int submeshes = 1;
    if (auto* mr = dynamic_cast<MeshRenderer*>(r)) {
      Mesh* mesh = mr->drawnMesh();
      if (!mesh) continue;
      // A mesh that reports no submeshes is counted as having one, which keeps the index below
      // from becoming -1.
      submeshes = std::max(1, mesh->subMeshCount());
      // The frustum test is made for MeshRenderer; the other kinds join the list without it.
      if (Culled(view.viewProj, r->bounds())) continue;
    } else if (auto* smr = dynamic_cast<SkinnedMeshRenderer*>(r)) {
      if (!smr->sharedMesh()) continue;
      submeshes = std::max(1, smr->sharedMesh()->subMeshCount());
    }
    bool meshLike = dynamic_cast<MeshRenderer*>(r) || dynamic_cast<SkinnedMeshRenderer*>(r);
    std::vector<Material*> mats = r->sharedMaterials();
    // 3-D text labels draw their glyphs with the UI material unless given one.
    if (dynamic_cast<TextMesh*>(r) && (mats.empty() || !mats[0])) mats = {DefaultUIMaterial()};
    // One depth serves all the materials of a renderer, so those in the same queue tie and the
    // stable sort keeps them in material order.
    float d = depthOf(r->bounds().center);
    for (size_t i = 0; i < mats.size(); ++i) {
      Material* m = mats[i];
      // An empty slot draws nothing but still counts, so the materials after it stay with their
      // own submeshes.
      if (!m) continue;
      // Renderers without a mesh use the first material; if that slot is empty they are not drawn.
      if (!meshLike && i > 0) break;
      Item it;
      it.renderer = r;
      it.material = m;
      // Surplus materials draw the last submesh again: two submeshes with three materials give the
      // submeshes 0, 1, 1.
      it.submesh = std::min(static_cast<int>(i), submeshes - 1);
      ShaderRenderState st = m->renderState();
      it.queue = st.queue;
      it.transparent = st.queue > RenderQueue::GeometryLast;
      it.sortingLayer = r->sortingLayerValue();
      it.sortingOrder = r->sortingOrder();
      it.distance = d;
      it.order = items.size();
      items.push_back(it);
    }
  }
  for (Canvas* c : Canvas::RootCanvasesInDrawOrder()) {
    if (!c->isActiveAndEnabled()) continue;
    bool shows = false;
    float d = 0;
    // A world-space canvas is seen by the cameras whose mask includes its layer; one tied to a
    // camera is drawn by that camera alone, whatever its layer.
    if (c->renderMode() == RenderMode::WorldSpace) {
      shows = camera.DrawsLayer(c->gameObject()->layer());
      d = depthOf(c->transform()->position());
    } else if (c->renderMode() == RenderMode::ScreenSpaceCamera && c->worldCamera() == &camera) {
      shows = true;
      d = c->planeDistance();
    }
    if (!shows) continue;
    Item it;
    it.canvas = c;
    // Canvases are sorted among the transparent renderers. The sorting layer keeps its default 0,
    // so a renderer in a higher layer of this queue is drawn after them whatever its distance.
    it.queue = RenderQueue::Transparent;
    it.transparent = true;
    it.sortingOrder = c->sortingOrder();
    it.distance = d;
    it.order = items.size();
    items.push_back(it);
  }
  // Two entries that reach the second test share a queue, so a's transparency stands for both.
  // Opaque ones at depths 2 and 5 are drawn 2 first, to let the depth test reject hidden pixels;
  // transparent ones are drawn 5 first, since blending needs what lies behind. Full ties keep the
  // order of collection.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.transparent) {
      if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
      if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
      return a.distance > b.distance;
    }
    return a.distance < b.distance;
  });
  // The scissor confined the clear; from here on the viewport keeps the triangles within the
  // camera's part.
  gl.Disable(GL_SCISSOR_TEST);
  for (const Item& it : items) {
    Guard("drawing", [&] { return it.renderer ? it.renderer->name() : std::string("canvas"); }, [&] { DrawItem(it, view); });
  }
}

// Draws the whole frame into the screen target, without showing it: Present does that later, after
// FinishScreen has added the GUI.
void Backend::RenderFrame() {
  context_->MakeCurrent();
  // Cleared before the cameras run, as drawing merely sets the flag; a renderer no camera draws
  // stays invisible for this frame.
  for (Renderer* r : Renderer::allRenderers()) r->SetIsVisible(false);
  GpuTarget& screen = Screen();
  BindTarget(screen);
  gl.Disable(GL_SCISSOR_TEST);
  // The masks may still be those of the last draw of the frame before, and the clear obeys them.
  gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gl.DepthMask(GL_TRUE);
  gl.StencilMask(0xFF);
  gl.ClearColor(0, 0, 0, 1);
  gl.ClearDepthf(1.0f);
  gl.ClearStencil(0);
  gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

  for (Camera* cam : Camera::allCameras()) {
    if (cam && cam->alive()) RenderCamera(*cam);
  }

  // Overlays, and camera canvases without a usable camera, on top of everything.
  GpuTarget& s = Screen();
  // The last camera may have drawn into a render texture or into part of the screen, so the target
  // and the full viewport are set again.
  BindTarget(s);
  gl.Viewport(0, 0, s.width, s.height);
  View overlay;
  // One unit is one pixel, with the origin at the bottom left; the deep near and far range keeps
  // canvas content with a z offset from being clipped.
  overlay.proj = Matrix4x4::Ortho(0, static_cast<float>(s.width), 0, static_cast<float>(s.height), -100000.0f, 100000.0f);
  overlay.viewProj = overlay.proj;
  overlay.position = Vector3(s.width / 2.0f, s.height / 2.0f, -100000.0f);
  overlay.viewportHeight = static_cast<float>(s.height);
  for (Canvas* c : Canvas::RootCanvasesInDrawOrder()) {
    if (!c->isActiveAndEnabled()) continue;
    bool asOverlay = c->renderMode() == RenderMode::ScreenSpaceOverlay;
    if (c->renderMode() == RenderMode::ScreenSpaceCamera) {
      Camera* cam = c->worldCamera();
      // A canvas whose camera is unset or gone matches no camera in RenderCamera, so it is drawn
      // here instead of vanishing.
      asOverlay = !cam || !cam->alive();
    }
    if (!asOverlay) continue;
    Guard("drawing", [c] { return c->name(); }, [&] { DrawCanvas(*c, overlay, true); });
  }
  // Tells FinishScreen that this frame still needs its GUI.
  guiPending_ = true;
  ++framesDrawn_;
}

// Draws the GUI at most once for each RenderFrame, however often it is called. The flag is dropped
// before drawing, so a failure in DrawGui does not make the next call repeat it.
void Backend::FinishScreen() {
  if (!guiPending_) return;
  guiPending_ = false;
  context_->MakeCurrent();
  DrawGui();
}

// Finishes the frame and shows it. Without a window it stops after the GUI, and the picture stays
// in the screen's framebuffer.
void Backend::Present() {
  FinishScreen();
  if (!context_->windowed()) return;
  int dw = 0, dh = 0;
  context_->DrawableSize(dw, dh);
  GpuTarget& s = Screen();
  gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // The scissor would cut both the clear and the blit, and the colour mask would limit the clear.
  gl.Disable(GL_SCISSOR_TEST);
  gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gl.ClearColor(0, 0, 0, 1);
  gl.Clear(GL_COLOR_BUFFER_BIT);
  if (dw > 0 && dh > 0) {
    // Scaled to fit, centred (the mouse is mapped back through the same placement).
    float scale = std::min(static_cast<float>(dw) / s.width, static_cast<float>(dh) / s.height);
    // An 800x1600 screen in a 1000x800 window has scale 0.5, is drawn 400x800 and starts at x =
    // 300, y = 0, with black bars on the left and right.
    int w = static_cast<int>(s.width * scale), h = static_cast<int>(s.height * scale);
    int x = (dw - w) / 2, y = (dh - h) / 2;
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, s.fbo);
    gl.BlitFramebuffer(0, 0, s.width, s.height, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  }
  context_->Swap();
  // The blit changed the framebuffer bindings directly, so the screen is bound again and bound_ is
  // brought into line with it.
  gl.BindFramebuffer(GL_FRAMEBUFFER, s.fbo);
  bound_ = &s;
}

}  // namespace engine::gl::detail
