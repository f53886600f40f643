/*
 * Stores a material's overrides of its shader's properties and resolves what is drawn from the two
 * together. Getters look for a stored value first, then for the default the shader declares, then
 * for a neutral value. Setters call Touch() after a change. renderState() lays property values and
 * the queue over the shader's own state, and FromText() builds a material from JSON through the
 * same setters, after choosing the shader they consult.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/SubAssets.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/SceneFile.h"

namespace engine {

// A null shader becomes the error shader. Later readers still check the reference for null before
// using it.
Material::Material(Shader* shader) : shader_(shader ? shader : Shader::ErrorShader()) {}

Material* Material::Create(Shader* shader, const std::string& name) {
  auto m = std::make_unique<Material>(shader);
  m->SetName(name);
  // Ownership passes to the registry and the caller gets a plain pointer, unlike FromText(), whose
  // caller owns the result.
  return ObjectRegistry::Adopt(std::move(m));
}

Material* Material::Create(const Material& source) {
  auto m = std::make_unique<Material>(source.shader());
  m->SetName(source.name());
  m->vectors_ = source.vectors_;
  m->floats_ = source.floats_;
  m->textures_ = source.textures_;
  m->keywords_ = source.keywords_;
  // A full copy takes the shader and the queue override as well, which
  // CopyPropertiesFromMaterial() leaves alone.
  m->renderQueue_ = source.renderQueue_;
  return ObjectRegistry::Adopt(std::move(m));
}

void Material::SetShader(Shader* shader) {
  // Setting null or the current shader does nothing, so a custom render queue survives it. A real
  // change drops that override but keeps all stored property values, including ones the new shader
  // does not declare.
  if (!shader || shader == shader_.get()) return;
  shader_ = Ref<Shader>(shader);
  renderQueue_ = -1;
  Touch();
}

const ShaderProperty* Material::Declared(const std::string& name) const {
  Shader* s = shader_.get();
  return s ? s->FindProperty(name) : nullptr;
}

// Colours live in the vector map, so a colour and a vector of the same name are one value.
void Material::SetColor(const std::string& name, Color c) { SetVector(name, Vector4(c.r, c.g, c.b, c.a)); }

Color Material::GetColor(const std::string& name) const { return Color(GetVector(name)); }

namespace {
// "_MainTex_ST" names the scale and offset of "_MainTex" as one vector (scale.xy, offset.xy).
bool TextureOfST(const std::string& name, std::string& texture) {
  // "_MainTex_ST" gives "_MainTex". The bare name "_ST" is refused, since it would leave an empty
  // texture name.
  if (name.size() <= 3 || name.compare(name.size() - 3, 3, "_ST") != 0) return false;
  texture = name.substr(0, name.size() - 3);
  return true;
}
}  // namespace

void Material::SetVector(const std::string& name, Vector4 v) {
  std::string tex;
  // The suffix counts only when the rest names a texture already stored here or declared by the
  // shader; otherwise the value is kept as an ordinary vector. Setting "_MainTex_ST" to (2, 2,
  // 0.5, 0) gives scale (2, 2) and offset (0.5, 0).
  if (TextureOfST(name, tex) && (textures_.count(tex) || (Declared(tex) && Declared(tex)->type == ShaderPropertyType::Texture))) {
    textures_[tex].scale = Vector2(v.x, v.y);
    textures_[tex].offset = Vector2(v.z, v.w);
    Touch();
    return;
  }
  vectors_[name] = v;
  Touch();
}

Vector4 Material::GetVector(const std::string& name) const {
  std::string tex;
  // Must use the same test as SetVector(), or a scale and offset written there would not be found
  // here.
  if (TextureOfST(name, tex) && (textures_.count(tex) || (Declared(tex) && Declared(tex)->type == ShaderPropertyType::Texture))) {
    Vector2 s = GetTextureScale(tex), o = GetTextureOffset(tex);
    return Vector4(s.x, s.y, o.x, o.y);
  }
  if (auto it = vectors_.find(name); it != vectors_.end()) return it->second;
  if (const ShaderProperty* p = Declared(name))
    if (p->type == ShaderPropertyType::Color || p->type == ShaderPropertyType::Vector) return p->defaultValue;
  return Vector4();
}

void Material::SetFloat(const std::string& name, float v) {
  floats_[name] = v;
  Touch();
}

float Material::GetFloat(const std::string& name) const {
  if (auto it = floats_.find(name); it != floats_.end()) return it->second;
  // Scalar defaults sit in the x component of the declared vector. A property declared with
  // another type yields 0.
  if (const ShaderProperty* p = Declared(name))
    if (p->type == ShaderPropertyType::Float || p->type == ShaderPropertyType::Range || p->type == ShaderPropertyType::Int)
      return p->defaultValue.x;
  return 0.0f;
}

void Material::SetTexture(const std::string& name, Texture* t) {
  textures_[name].texture = Ref<Texture>(t);
  Touch();
}

Texture* Material::GetTexture(const std::string& name) const {
  auto it = textures_.find(name);
  // Null means that no texture is set; the shader's named default, such as "white", is not
  // resolved here.
  return it == textures_.end() ? nullptr : it->second.texture.get();
}

void Material::SetTextureOffset(const std::string& name, Vector2 offset) {
  textures_[name].offset = offset;
  Touch();
}

Vector2 Material::GetTextureOffset(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? Vector2(0, 0) : it->second.offset;
}

void Material::SetTextureScale(const std::string& name, Vector2 scale) {
  textures_[name].scale = scale;
  Touch();
}

Vector2 Material::GetTextureScale(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? Vector2(1, 1) : it->second.scale;
}

// Asks the shader alone: a value stored under an undeclared name does not count.
bool Material::HasProperty(const std::string& name) const { return Declared(name) != nullptr; }

int Material::renderQueue() const {
  // A negative value means no override, so the shader's queue applies.
  if (renderQueue_ >= 0) return renderQueue_;
  Shader* s = shader_.get();
  return s ? s->renderQueue() : RenderQueue::Geometry;
}

void Material::SetRenderQueue(int queue) {
  renderQueue_ = queue < 0 ? -1 : queue;
  Touch();
}

void Material::EnableKeyword(const std::string& keyword) {
  // Touch() runs only if the set really changed, so repeated calls cost no update.
  if (keywords_.insert(keyword).second) Touch();
}

void Material::DisableKeyword(const std::string& keyword) {
  if (keywords_.erase(keyword)) Touch();
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
  if (&other == this) return;
  vectors_ = other.vectors_;
  floats_ = other.floats_;
  textures_ = other.textures_;
  keywords_ = other.keywords_;
  Touch();
}

ShaderRenderState Material::renderState() const {
  Shader* s = shader_.get();
  ShaderRenderState st = s ? s->state() : ShaderRenderState{};
  // True when the shader declares the property or a value was stored for it. out may be written
  // even when the result is false, so callers use it only on true.
  auto prop = [this](const std::string& n, float& out) {
    if (n.empty()) return false;
    out = GetFloat(n);
    return HasProperty(n) || floats_.count(n) > 0;
  };
  float v = 0;
  bool blendDriven = false;
  if (prop(st.srcBlendProperty, v)) { st.srcBlend = static_cast<BlendFactor>(static_cast<int>(v)); blendDriven = true; }
  if (prop(st.dstBlendProperty, v)) { st.dstBlend = static_cast<BlendFactor>(static_cast<int>(v)); blendDriven = true; }
  // One and Zero replace the target outright, so blending is switched off for that pair. If
  // neither factor comes from a property, the shader's own blend flag stands; if just one does,
  // the other factor is the shader's.
  if (blendDriven) st.blend = !(st.srcBlend == BlendFactor::One && st.dstBlend == BlendFactor::Zero);
  if (prop(st.zWriteProperty, v)) st.zWrite = v != 0.0f;
  if (prop(st.cullProperty, v)) st.cull = static_cast<CullMode>(static_cast<int>(v));
  st.queue = renderQueue();
  // Overrides the shader's flag, so moving a material to another queue also changes how it is
  // sorted.
  st.transparentSort = st.queue > RenderQueue::GeometryLast;
  return st;
}

// --- material files -------------------------------------------------------------------------------

std::unique_ptr<Material> Material::FromText(const std::string& text, const std::string& name, SerialContext& ctx) {
  Result<Json> parsed = SceneFile::Parse(text, ctx.file);
  if (!parsed) {
    ctx.errors.push_back(parsed.Error());
    // Only unparsable text or a non-object root gives null. Later errors are recorded in ctx and
    // loading goes on, so a returned material may still have errors beside it.
    return nullptr;
  }
  const Json& doc = *parsed;
  if (!doc.is_object()) {
    ctx.Error("a material file is a JSON object");
    return nullptr;
  }
  std::string shaderName = "Standard";
  if (auto s = doc.find("shader"); s != doc.end()) {
    if (s->is_string()) shaderName = s->get<std::string>();
    else ctx.Error("\"shader\" must be a shader name");
  }
  // An unknown shader is content's mistake, not a broken file: warned, drawn in magenta.
  auto m = std::make_unique<Material>(Shader::FindOrFallback(shaderName, ctx.file));
  // The name comes from the argument; a "name" key in the file is accepted below but not read.
  m->SetName(name);

  // A missing section is fine. Each property is read under a field scope such as "colors._Color".
  auto section = [&](const char* key, auto&& readOne) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (!it->is_object()) {
      ctx.Error(std::string("\"") + key + "\" must be an object of property names");
      return;
    }
    for (auto& [prop, value] : it->items()) {
      SerialContext::FieldScope scope(ctx, std::string(key) + "." + prop);
      readOne(prop, value);
    }
  };
  for (auto& [k, v] : doc.items()) {
    static const std::set<std::string> known = {"shader", "renderQueue", "keywords", "colors", "floats",
                                                "ints", "vectors", "textures", "name"};
    if (!known.count(k)) ctx.Error("unknown key '" + k + "'");
  }
  if (auto q = doc.find("renderQueue"); q != doc.end()) {
    int queue = -1;
    FieldCodec<int>::Read(queue, *q, ctx);
    // Negatives collapse to -1, as in SetRenderQueue().
    m->renderQueue_ = queue < 0 ? -1 : queue;
  }
  if (auto k = doc.find("keywords"); k != doc.end()) {
    std::vector<std::string> kw;
    FieldCodec<std::vector<std::string>>::Read(kw, *k, ctx);
    // Passing through a set drops duplicate keywords.
    m->keywords_ = {kw.begin(), kw.end()};
  }
  section("colors", [&](const std::string& prop, const Json& value) {
    // Starts from the current value, which is the shader's default if nothing is stored yet, so
    // any part the codec leaves untouched keeps it.
    Color c = m->GetColor(prop);
    FieldCodec<Color>::Read(c, value, ctx);
    m->SetColor(prop, c);
  });
  // Runs after "colors", so a name given in both ends up with the vector. It runs before
  // "textures", so a scale or offset there replaces one given here as "_MainTex_ST".
  section("vectors", [&](const std::string& prop, const Json& value) {
    Vector4 v = m->GetVector(prop);
    FieldCodec<Vector4>::Read(v, value, ctx);
    m->SetVector(prop, v);
  });
  section("floats", [&](const std::string& prop, const Json& value) {
    float f = m->GetFloat(prop);
    FieldCodec<float>::Read(f, value, ctx);
    m->SetFloat(prop, f);
  });
  section("ints", [&](const std::string& prop, const Json& value) {
    int i = m->GetInt(prop);
    FieldCodec<int>::Read(i, value, ctx);
    m->SetInt(prop, i);
  });
  section("textures", [&](const std::string& prop, const Json& value) {
    Material* raw = m.get();
    auto readTexture = [&](const Json& ref) {
      Ref<Texture2D> tex;
      FieldCodec<Ref<Texture2D>>::Read(tex, ref, ctx);
      raw->SetTexture(prop, tex.get());
    };
    if (value.is_string()) {
      // A plain string is shorthand for an asset reference, so both forms take the same path.
      readTexture(Json{{"asset", value.get<std::string>()}});
      return;
    }
    if (!value.is_object()) {
      ctx.Error("expected a texture path or {\"texture\": reference, \"scale\": [x, y], \"offset\": [x, y]}");
      return;
    }
    for (auto& [k, v] : value.items()) {
      if (k == "texture") {
        readTexture(v);
      } else if (k == "scale" || k == "offset") {
        // Scale and offset are read and stored separately, so giving one keeps the other and the
        // order of keys does not matter.
        Vector2 s = k == "scale" ? raw->GetTextureScale(prop) : raw->GetTextureOffset(prop);
        FieldCodec<Vector2>::Read(s, v, ctx);
        if (k == "scale") raw->SetTextureScale(prop, s);
        else raw->SetTextureOffset(prop, s);
      } else {
        ctx.Error("unknown key '" + k + "' of a texture property");
      }
    }
  });
  return m;
}

void FieldCodec<Ref<Material>>::Read(Ref<Material>& v, const Json& j, SerialContext& ctx) {
  // Read and Write share one codec and must stay paired, so that a written reference can be read
  // back.
  detail::SubAssetRefCodec<Material>::Read(v, j, ctx);
}

Json FieldCodec<Ref<Material>>::Write(const Ref<Material>& v, SerialContext& ctx) {
  return detail::SubAssetRefCodec<Material>::Write(v, ctx);
}

}  // namespace engine

