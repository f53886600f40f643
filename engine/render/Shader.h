// Shader: a built-in way of drawing, chosen by name.
//
//   Shader* s = Shader::Find("Unlit/Texture");      // null, and a warning, for an unknown name
//   Shader* lit = Shader::FindOrFallback(name);     // content: the magenta error shader instead
//
// Content names shaders; it never supplies shader code. Each built-in shader is a description the
// GPU backend turns into a program: its `program` (what the fragment stage computes), the
// properties a material of it carries (name, type, default value), and its render state (queue,
// blending, depth write and test, culling, colour write mask). The backend reads the description;
// nothing here knows a GPU API.
//
// Built-in names (aliases share a program but keep their own name):
//   Standard, Standard (Specular setup), Legacy Shaders/Diffuse, Diffuse, Mobile/Diffuse,
//     Legacy Shaders/VertexLit, Legacy Shaders/Bumped Diffuse         lit, opaque (Geometry)
//   Legacy Shaders/Transparent/Diffuse                                lit, alpha blended
//   Unlit/Texture, Unlit/Color, Unlit/Transparent, Unlit/Transparent Cutout, Mobile/Unlit (Supports Lightmap)
//   Sprites/Default, UI/Default, GUI/Text Shader
//   Globe/DayNight            lit, opaque: a globe's day map (_DayTex) lit by the directional
//                             lights where they reach, its night map (_MainTex) where they do not,
//                             blended across a narrow twilight band
//   EarthMotion/SunLit        unlit by the scene: _MainTex * _Color shaded by the sun direction
//                             _CustomLight (world, towards the sun; zero: not shaded), dimmed
//                             by _LightValue below 1 (a highlight switched off), and cut to a
//                             disc about the mesh's y axis of _Percent of its unit half-width
//   Globe/Hemispheres         unlit, alpha blended: a shell's halves tinted by _BottomColor/_TopColor
//                             (below/above its local y = 0) and _WestColor/_EastColor (either
//                             side of its local x = 0), each transparent until its alpha rises
//   Lessons/MaskedFlow        unlit, alpha blended: _MainTex * _Color shifted by _FlowSpeed (a texture
//                             offset per unit) times _CachedTime, shown where _MaskTex's alpha is
//                             (white: everywhere), for the parts of a diagram that flow or are revealed
//   DepthMask                 writes depth only (colour mask 0) in queue Geometry-10 (1990), so
//                             it is drawn before the ordinary content and hides what lies behind
//                             it while the camera picture (drawn earlier, as background) shows
//   Skybox/Panoramic (_MainTex, _Tint, _Exposure, _Rotation), Skybox/6 Sided, Skybox/Cubemap
//   Particles/Standard Unlit, Legacy Shaders/Particles/Alpha Blended, Legacy Shaders/Particles/Additive,
//     Mobile/Particles/Alpha Blended, Mobile/Particles/Additive
//   Hidden/InternalErrorShader  the visible fallback: solid magenta
//
// Render state may follow a material's properties, as the original's Standard shader does with
// _SrcBlend, _DstBlend, _ZWrite and (here also) _Cull: the state's *Property fields name them, and
// Material::renderState() resolves them (blending is on unless the factors are One, Zero; the
// material's render queue replaces the shader's). Built-in shaders live for the whole run (they are made
// again after a process reset); Register adds or replaces a shader by name.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// The original's render queues.
struct RenderQueue {
  static constexpr int Background = 1000;
  static constexpr int Geometry = 2000;
  static constexpr int AlphaTest = 2450;
  static constexpr int GeometryLast = 2500;
  static constexpr int Transparent = 3000;
  static constexpr int Overlay = 4000;
};

// The numbers are the original's (materials store them as floats, e.g. _SrcBlend).
enum class BlendFactor { Zero = 0, One = 1, DstColor = 2, SrcColor = 3, OneMinusDstColor = 4, SrcAlpha = 5,
                         OneMinusSrcColor = 6, DstAlpha = 7, OneMinusDstAlpha = 8, SrcAlphaSaturate = 9,
                         OneMinusSrcAlpha = 10 };
enum class CullMode { Off = 0, Front = 1, Back = 2 };
enum class CompareFunction { Disabled = 0, Never = 1, Less = 2, Equal = 3, LessEqual = 4, Greater = 5,
                             NotEqual = 6, GreaterEqual = 7, Always = 8 };
// Bits of the colour write mask.
struct ColorWriteMask {
  static constexpr int Alpha = 1, Blue = 2, Green = 4, Red = 8, All = 15;
};

// What the fragment stage computes; the backend has one program per value.
enum class ShaderProgram {
  Standard,        // lit: _Color * _MainTex, ambient + lights; _Cutoff with _ALPHATEST_ON; _EmissionColor
  UnlitTexture,    // _MainTex
  UnlitColor,      // _Color
  UnlitTransparent,// _MainTex with its alpha
  Sprite,          // _MainTex * _Color * vertex colour
  UI,              // _MainTex * _Color * vertex colour, with the UI's clip rect and stencil properties
  Text,            // _Color * vertex colour, alpha from _MainTex's alpha (a glyph atlas)
  DepthOnly,       // no colour, depth only
  SkyboxPanoramic, // equirectangular _MainTex around the camera * _Tint * _Exposure, turned by _Rotation
  SkyboxSixSided,  // six face textures
  SkyboxCubemap,   // _Tex (a cube map; drawn as _Tint when the backend has none)
  Particles,       // _MainTex * _Color * vertex colour
  DayNight,        // lit _DayTex * _Color on the side the directional lights face, _MainTex elsewhere
  SunLit,          // _MainTex * _Color shaded by _CustomLight, dimmed by _LightValue, cut by _Percent
  Hemispheres,     // _BottomColor/_TopColor by the sign of the mesh's local y, _WestColor/_EastColor over them by x
  MaskedFlow,      // _MainTex * _Color shifted by _FlowSpeed * _CachedTime, its alpha times _MaskTex's alpha
  Error,           // solid magenta
};

enum class ShaderPropertyType { Color, Vector, Float, Range, Texture, Int };

struct ShaderProperty {
  std::string name;            // "_Color"
  ShaderPropertyType type = ShaderPropertyType::Float;
  Vector4 defaultValue;        // colours as (r, g, b, a); floats and ints in x
  std::string defaultTexture;  // for textures: "white", "black", "grey", "bump" or "" (none)
  float rangeMin = 0, rangeMax = 0;  // for Range
  std::string description;
};

struct ShaderRenderState {
  int queue = RenderQueue::Geometry;
  bool blend = false;
  BlendFactor srcBlend = BlendFactor::One;
  BlendFactor dstBlend = BlendFactor::Zero;
  bool zWrite = true;
  CompareFunction zTest = CompareFunction::LessEqual;
  CullMode cull = CullMode::Back;
  int colorMask = ColorWriteMask::All;
  // Properties that override the fields above when the material has them ("" = none).
  std::string srcBlendProperty, dstBlendProperty, zWriteProperty, cullProperty;
  bool lit = false;                  // uses the lights and the ambient colour
  bool transparentSort = false;      // drawn back to front (queues above GeometryLast)
};

struct ShaderDesc {
  std::string name;
  ShaderProgram program = ShaderProgram::Standard;
  std::vector<ShaderProperty> properties;
  ShaderRenderState state;
};

class Shader final : public Object {
 public:
  ENGINE_TYPE_NAME("Shader")

  // The shader of this name, or null with a logged warning.
  static Shader* Find(const std::string& name);
  // The shader of this name, or the error shader with a logged warning (for names from content).
  static Shader* FindOrFallback(const std::string& name, const std::string& context = {});
  // Whether a shader of this name exists (no warning).
  static bool Exists(const std::string& name);
  // The magenta fallback ("Hidden/InternalErrorShader").
  static Shader* ErrorShader();
  // Adds or replaces a shader by name (tests, the backend's own shaders); returns it.
  static Shader* Register(ShaderDesc desc);
  // Every shader name known, sorted.
  static std::vector<std::string> Names();

  // The description the backend draws with.
  const ShaderDesc& desc() const { return desc_; }
  ShaderProgram program() const { return desc_.program; }
  const ShaderRenderState& state() const { return desc_.state; }
  // The default render queue of materials using it.
  int renderQueue() const { return desc_.state.queue; }
  // A declared property, or null.
  const ShaderProperty* FindProperty(const std::string& name) const;
  int GetPropertyCount() const { return static_cast<int>(desc_.properties.size()); }
  // False for the error shader.
  bool isSupported() const { return desc_.program != ShaderProgram::Error; }

  explicit Shader(ShaderDesc desc);

 private:
  ShaderDesc desc_;
};

}  // namespace engine
