// Material: a shader and the values of its properties.
//
//   Material* m = Material::Create(Shader::Find("Standard"), "Globe");
//   m->SetColor("_Color", Color::red());            // or m->SetColor(Color::red())
//   m->SetMainTexture(earth);                       // "_MainTex"
//   m->SetTextureScale("_MainTex", {2, 1});         // "_MainTex_ST" as the backend sees it
//   Material* copy = Material::Create(*m);          // the original's `new Material(m)`
//
// Properties are kept by name, as the original keeps them: colours and vectors share one store
// (SetColor then GetVector reads the same four numbers), ints are floats (SetInt stores a float),
// textures carry a scale and an offset (the "_ST" vector: GetVector("_MainTex_ST") is
// (scale.x, scale.y, offset.x, offset.y), and SetVector sets both). Reading a property the material never
// set gives the shader's declared default, else zero (textures: null, scale 1). HasProperty asks
// the shader's declaration. Changing the shader keeps the values (names that the new shader also
// declares take effect) and drops a custom render queue, as the original does; setting a null
// shader is ignored, so a failed Shader::Find leaves a material as it was.
//
// Materials are assets: renderers share them (Renderer::sharedMaterial) until a renderer's
// material() makes its own instance (engine/render/Renderer.h). Every change bumps version().
//
// Material files (".mat", loaded by Resources as Material) are JSON:
//   { "shader": "Standard",                         // an unknown name: the error shader, warned
//     "renderQueue": -1,                            // optional; -1 = the shader's queue
//     "keywords": ["_EMISSION"],
//     "colors":   {"_Color": [1, 0.5, 0, 1]},       // any colour form of scene files ("#FF8000")
//     "floats":   {"_Glossiness": 0.2},
//     "ints":     {"_Mode": 0},
//     "vectors":  {"_Params": [0, 1, 2, 3]},
//     "textures": {"_MainTex": {"texture": {"asset": "Textures/earth"}, "scale": [1, 1], "offset": [0, 0]},
//                  "_BumpMap": "Textures/earth_normal"} }   // a bare string: a built-in resource path
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

struct MaterialTexture {
  Ref<Texture> texture;
  Vector2 scale = Vector2(1, 1);
  Vector2 offset = Vector2(0, 0);
};

class Material final : public Object {
 public:
  ENGINE_TYPE_NAME("Material")

  // A material of a shader (null: the error shader), owned by the engine.
  static Material* Create(Shader* shader, const std::string& name = {});
  // A copy of source (shader, every property, keywords, render queue, name), owned by the engine.
  static Material* Create(const Material& source);
  // Parses a material file (see the top of this file); errors are recorded in ctx (whose asset
  // hooks resolve texture references). Null only for text that is not a JSON object.
  static std::unique_ptr<Material> FromText(const std::string& text, const std::string& name, SerialContext& ctx);

  explicit Material(Shader* shader);
  std::string TypeName() const override { return "Material"; }

  Shader* shader() const { return shader_.get(); }
  // Null is ignored (the material keeps its shader).
  void SetShader(Shader* shader);

  // --- the main colour and texture ---
  Color color() const { return GetColor("_Color"); }
  void SetColor(Color c) { SetColor("_Color", c); }
  Texture* mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(Texture* t) { SetTexture("_MainTex", t); }
  Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void SetMainTextureOffset(Vector2 o) { SetTextureOffset("_MainTex", o); }
  Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
  void SetMainTextureScale(Vector2 s) { SetTextureScale("_MainTex", s); }

  // --- properties by name ---
  void SetColor(const std::string& name, Color c);
  Color GetColor(const std::string& name) const;
  void SetVector(const std::string& name, Vector4 v);
  Vector4 GetVector(const std::string& name) const;
  void SetFloat(const std::string& name, float v);
  float GetFloat(const std::string& name) const;
  void SetInt(const std::string& name, int v) { SetFloat(name, static_cast<float>(v)); }
  int GetInt(const std::string& name) const { return static_cast<int>(GetFloat(name)); }
  void SetTexture(const std::string& name, Texture* t);
  Texture* GetTexture(const std::string& name) const;
  void SetTextureOffset(const std::string& name, Vector2 offset);
  Vector2 GetTextureOffset(const std::string& name) const;
  void SetTextureScale(const std::string& name, Vector2 scale);
  Vector2 GetTextureScale(const std::string& name) const;
  // Whether the shader declares the property.
  bool HasProperty(const std::string& name) const;

  // --- queue and keywords ---
  // The material's queue, or the shader's when none is set.
  int renderQueue() const;
  // -1 goes back to the shader's queue.
  void SetRenderQueue(int queue);
  // True when a queue of the material's own replaces the shader's.
  bool hasCustomRenderQueue() const { return renderQueue_ >= 0; }
  void EnableKeyword(const std::string& keyword);
  void DisableKeyword(const std::string& keyword);
  bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) > 0; }
  std::vector<std::string> shaderKeywords() const { return {keywords_.begin(), keywords_.end()}; }

  // Takes every property value and keyword of other (not its shader).
  void CopyPropertiesFromMaterial(const Material& other);

  // --- for the backend ---
  // The shader's render state with the material's queue and property-driven fields applied.
  ShaderRenderState renderState() const;
  // The stored values (properties the material never set are not listed: use the getters).
  const std::map<std::string, Vector4>& vectorValues() const { return vectors_; }
  const std::map<std::string, float>& floatValues() const { return floats_; }
  const std::map<std::string, MaterialTexture>& textureValues() const { return textures_; }
  // Bumped by every change.
  uint64_t version() const { return version_; }

 private:
  void Touch() { ++version_; }
  const ShaderProperty* Declared(const std::string& name) const;

  Ref<Shader> shader_;
  std::map<std::string, Vector4> vectors_;
  std::map<std::string, float> floats_;
  std::map<std::string, MaterialTexture> textures_;
  std::set<std::string> keywords_;
  int renderQueue_ = -1;
  uint64_t version_ = 1;
};

// Scene files refer to a model's materials by sub-asset key (engine/render/SubAssets.h).
template <>
struct FieldCodec<Ref<Material>> {
  static void Read(Ref<Material>& v, const Json& j, SerialContext& ctx);
  static Json Write(const Ref<Material>& v, SerialContext& ctx);
};

}  // namespace engine
