#include "engine/render/Shader.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/render/detail/BuiltInShaders.h"
#include "engine/scene/Ref.h"

namespace engine {
namespace {

constexpr const char* kErrorShaderName = "Hidden/InternalErrorShader";

ShaderProperty Col(const char* name, Color c) {
  return {name, ShaderPropertyType::Color, Vector4(c.r, c.g, c.b, c.a), {}, 0, 0, {}};
}
ShaderProperty Vec(const char* name, Vector4 v) { return {name, ShaderPropertyType::Vector, v, {}, 0, 0, {}}; }
ShaderProperty Flt(const char* name, float v) { return {name, ShaderPropertyType::Float, Vector4(v, 0, 0, 0), {}, 0, 0, {}}; }
ShaderProperty Rng(const char* name, float v, float lo, float hi) {
  return {name, ShaderPropertyType::Range, Vector4(v, 0, 0, 0), {}, lo, hi, {}};
}
ShaderProperty Tex(const char* name, const char* def) { return {name, ShaderPropertyType::Texture, {}, def, 0, 0, {}}; }

ShaderRenderState Opaque(int queue = RenderQueue::Geometry) {
  ShaderRenderState s;
  s.queue = queue;
  return s;
}

ShaderRenderState Blended(BlendFactor src, BlendFactor dst, CullMode cull = CullMode::Back) {
  ShaderRenderState s;
  s.queue = RenderQueue::Transparent;
  s.blend = true;
  s.srcBlend = src;
  s.dstBlend = dst;
  s.zWrite = false;
  s.cull = cull;
  s.transparentSort = true;
  return s;
}

ShaderRenderState Sky() {
  ShaderRenderState s;
  s.queue = RenderQueue::Background;
  s.zWrite = false;
  s.cull = CullMode::Off;
  return s;
}

std::vector<ShaderDesc> BuiltIns() {
  std::vector<ShaderDesc> out;
  auto add = [&out](std::string name, ShaderProgram p, std::vector<ShaderProperty> props, ShaderRenderState st) {
    out.push_back({std::move(name), p, std::move(props), std::move(st)});
  };

  // The Standard shader: its blend and depth state follow _SrcBlend/_DstBlend/_ZWrite, which the
  // original's editor sets for the Fade and Transparent modes; here _Cull follows the same pattern
  // for double-sided model materials.
  std::vector<ShaderProperty> standard = {
      Col("_Color", Color::white()), Tex("_MainTex", "white"), Rng("_Cutoff", 0.5f, 0, 1),
      Rng("_Glossiness", 0.5f, 0, 1), Rng("_GlossMapScale", 1, 0, 1), Rng("_Metallic", 0, 0, 1),
      Tex("_MetallicGlossMap", "white"), Flt("_BumpScale", 1), Tex("_BumpMap", "bump"),
      Rng("_OcclusionStrength", 1, 0, 1), Tex("_OcclusionMap", "white"), Col("_EmissionColor", Color::black()),
      Tex("_EmissionMap", "white"), Flt("_Mode", 0), Flt("_SrcBlend", 1), Flt("_DstBlend", 0), Flt("_ZWrite", 1),
      Flt("_Cull", 2)};
  ShaderRenderState standardState = Opaque();
  standardState.lit = true;
  standardState.srcBlendProperty = "_SrcBlend";
  standardState.dstBlendProperty = "_DstBlend";
  standardState.zWriteProperty = "_ZWrite";
  standardState.cullProperty = "_Cull";
  add("Standard", ShaderProgram::Standard, standard, standardState);
  add("Standard (Specular setup)", ShaderProgram::Standard, standard, standardState);

  std::vector<ShaderProperty> diffuse = {Col("_Color", Color::white()), Tex("_MainTex", "white")};
  ShaderRenderState lit = Opaque();
  lit.lit = true;
  for (const char* n : {"Legacy Shaders/Diffuse", "Diffuse", "Mobile/Diffuse", "Legacy Shaders/VertexLit"})
    add(n, ShaderProgram::Standard, diffuse, lit);
  add("Legacy Shaders/Bumped Diffuse", ShaderProgram::Standard,
      {Col("_Color", Color::white()), Tex("_MainTex", "white"), Tex("_BumpMap", "bump")}, lit);
  ShaderRenderState litBlend = Blended(BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha);
  litBlend.lit = true;
  add("Legacy Shaders/Transparent/Diffuse", ShaderProgram::Standard, diffuse, litBlend);
  // A globe that shows day and night by the light: the night map is the main texture, so content
  // that swaps a globe's main textures swaps its night side.
  add("Globe/DayNight", ShaderProgram::DayNight,
      {Col("_Color", Color::white()), Tex("_MainTex", "black"), Tex("_DayTex", "white")}, lit);
  // The earth-motion lessons light their earth from a sun direction they compute themselves
  // (the orbiting earth is not where a scene light would put the terminator), switch their city
  // lines' highlight and grow and shrink their polar covers: all three through material values.
  add("EarthMotion/SunLit", ShaderProgram::SunLit,
      {Col("_Color", Color::white()), Tex("_MainTex", "white"), Vec("_CustomLight", Vector4(0, 0, 0, 0)),
       Rng("_LightValue", 1, 0, 1), Rng("_Percent", 1, 0, 1)},
      Opaque());

  add("Unlit/Texture", ShaderProgram::UnlitTexture, {Tex("_MainTex", "white")}, Opaque());
  add("Mobile/Unlit (Supports Lightmap)", ShaderProgram::UnlitTexture, {Tex("_MainTex", "white")}, Opaque());
  add("Unlit/Color", ShaderProgram::UnlitColor, {Col("_Color", Color::white())}, Opaque());
  add("Unlit/Transparent", ShaderProgram::UnlitTransparent, {Tex("_MainTex", "white")},
      Blended(BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha));
  add("Unlit/Transparent Cutout", ShaderProgram::UnlitTransparent,
      {Tex("_MainTex", "white"), Rng("_Cutoff", 0.5f, 0, 1)}, Opaque(RenderQueue::AlphaTest));

  // Sprites blend premultiplied colour, as the original's default sprite shader does.
  add("Sprites/Default", ShaderProgram::Sprite,
      {Tex("_MainTex", "white"), Col("_Color", Color::white()), Flt("PixelSnap", 0),
       Col("_RendererColor", Color::white()), Vec("_Flip", Vector4(1, 1, 1, 1)), Tex("_AlphaTex", ""),
       Flt("_EnableExternalAlpha", 0)},
      Blended(BlendFactor::One, BlendFactor::OneMinusSrcAlpha, CullMode::Off));
  // A sprite drawn from its left edge up to "_FillAmount" of its width (a head that shrinks away).
  add("Sprites/Fill", ShaderProgram::Sprite,
      {Tex("_MainTex", "white"), Col("_Color", Color::white()), Col("_RendererColor", Color::white()),
       Rng("_FillAmount", 1, 0, 1)},
      Blended(BlendFactor::One, BlendFactor::OneMinusSrcAlpha, CullMode::Off));
  add("UI/Default", ShaderProgram::UI,
      {Tex("_MainTex", "white"), Col("_Color", Color::white()), Flt("_StencilComp", 8), Flt("_Stencil", 0),
       Flt("_StencilOp", 0), Flt("_StencilWriteMask", 255), Flt("_StencilReadMask", 255), Flt("_ColorMask", 15),
       Flt("_UseUIAlphaClip", 0)},
      Blended(BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, CullMode::Off));
  add("GUI/Text Shader", ShaderProgram::Text, {Tex("_MainTex", "white"), Col("_Color", Color::white())},
      Blended(BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, CullMode::Off));

  // Depth only, one step before the opaque content: whatever lies behind it is hidden, and
  // nothing of its own shows (the camera picture drawn before it stays visible).
  ShaderRenderState mask = Opaque(RenderQueue::Geometry - 10);
  mask.colorMask = 0;
  add("DepthMask", ShaderProgram::DepthOnly, {}, mask);

  std::vector<ShaderProperty> skyCommon = {Col("_Tint", Color(0.5f, 0.5f, 0.5f, 0.5f)), Rng("_Exposure", 1, 0, 8),
                                           Rng("_Rotation", 0, 0, 360)};
  auto sky = [&](std::vector<ShaderProperty> extra) {
    std::vector<ShaderProperty> p = skyCommon;
    p.insert(p.end(), extra.begin(), extra.end());
    return p;
  };
  add("Skybox/Panoramic", ShaderProgram::SkyboxPanoramic,
      sky({Tex("_MainTex", "grey"), Flt("_Mapping", 1), Flt("_ImageType", 0), Flt("_MirrorOnBack", 0),
           Flt("_Layout", 0)}),
      Sky());
  add("Skybox/6 Sided", ShaderProgram::SkyboxSixSided,
      sky({Tex("_FrontTex", "grey"), Tex("_BackTex", "grey"), Tex("_LeftTex", "grey"), Tex("_RightTex", "grey"),
           Tex("_UpTex", "grey"), Tex("_DownTex", "grey")}),
      Sky());
  add("Skybox/Cubemap", ShaderProgram::SkyboxCubemap, sky({Tex("_Tex", "grey")}), Sky());

  // Particle shaders colour by _Color; the legacy ones declare _TintColor instead, which the
  // backend doubles, as they did.
  add("Particles/Standard Unlit", ShaderProgram::Particles,
      {Tex("_MainTex", "white"), Col("_Color", Color::white()), Rng("_Cutoff", 0.5f, 0, 1)},
      Blended(BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, CullMode::Off));
  std::vector<ShaderProperty> legacyParticles = {Col("_TintColor", Color(0.5f, 0.5f, 0.5f, 0.5f)),
                                                 Tex("_MainTex", "white"), Rng("_InvFade", 1, 0.01f, 3)};
  add("Legacy Shaders/Particles/Alpha Blended", ShaderProgram::Particles, legacyParticles,
      Blended(BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, CullMode::Off));
  add("Legacy Shaders/Particles/Additive", ShaderProgram::Particles, legacyParticles,
      Blended(BlendFactor::SrcAlpha, BlendFactor::One, CullMode::Off));
  add("Mobile/Particles/Alpha Blended", ShaderProgram::Particles, {Tex("_MainTex", "white")},
      Blended(BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, CullMode::Off));
  add("Mobile/Particles/Additive", ShaderProgram::Particles, {Tex("_MainTex", "white")},
      Blended(BlendFactor::SrcAlpha, BlendFactor::One, CullMode::Off));

  // The shaders described in files of their own.
  out.push_back(detail::HemispheresShader());
  out.push_back(detail::MaskedFlowShader());

  add(kErrorShaderName, ShaderProgram::Error, {}, Opaque());
  return out;
}

struct ShaderTable {
  std::map<std::string, ShaderDesc> builtIn;     // permanent
  std::map<std::string, ShaderDesc> registered;  // added at run time; cleared by a reset
  std::map<std::string, Ref<Shader>> live;
};

ShaderTable& T() {
  static ShaderTable t = [] {
    ShaderTable table;
    for (ShaderDesc& d : BuiltIns()) {
      std::string key = d.name;
      table.builtIn.emplace(std::move(key), std::move(d));
    }
    return table;
  }();
  static bool registered = [] {
    RegisterProcessReset([] {
      T().registered.clear();
      T().live.clear();
    });
    return true;
  }();
  (void)registered;
  return t;
}

const ShaderDesc* DescOf(const std::string& name) {
  auto& t = T();
  if (auto it = t.registered.find(name); it != t.registered.end()) return &it->second;
  if (auto it = t.builtIn.find(name); it != t.builtIn.end()) return &it->second;
  return nullptr;
}

// The live shader object for a name, made on first use (and again after a reset).
Shader* Get(const std::string& name) {
  auto& t = T();
  if (auto it = t.live.find(name); it != t.live.end())
    if (Shader* s = it->second.get()) return s;
  const ShaderDesc* d = DescOf(name);
  if (!d) return nullptr;
  Shader* s = ObjectRegistry::Adopt(std::make_unique<Shader>(*d));
  t.live[name] = Ref<Shader>(s);
  return s;
}

}  // namespace

Shader::Shader(ShaderDesc desc) : desc_(std::move(desc)) { name_ = desc_.name; }

Shader* Shader::Find(const std::string& name) {
  Shader* s = Get(name);
  if (!s) Log::Warning("Shader '" + name + "' not found");
  return s;
}

Shader* Shader::FindOrFallback(const std::string& name, const std::string& context) {
  if (Shader* s = Get(name)) return s;
  Log::Warning("Shader '" + name + "' is not a built-in shader; drawing with " + kErrorShaderName, context);
  return ErrorShader();
}

bool Shader::Exists(const std::string& name) { return DescOf(name) != nullptr; }

Shader* Shader::ErrorShader() { return Get(kErrorShaderName); }

Shader* Shader::Register(ShaderDesc desc) {
  auto& t = T();
  std::string name = desc.name;
  t.registered[name] = std::move(desc);
  if (auto it = t.live.find(name); it != t.live.end()) {
    if (Shader* old = it->second.get()) old->desc_ = t.registered[name];
    else t.live.erase(it);
  }
  return Get(name);
}

std::vector<std::string> Shader::Names() {
  std::vector<std::string> out;
  for (auto& [n, d] : T().builtIn) out.push_back(n);
  for (auto& [n, d] : T().registered)
    if (!T().builtIn.count(n)) out.push_back(n);
  std::sort(out.begin(), out.end());
  return out;
}

const ShaderProperty* Shader::FindProperty(const std::string& name) const {
  for (const ShaderProperty& p : desc_.properties)
    if (p.name == name) return &p;
  return nullptr;
}

}  // namespace engine

