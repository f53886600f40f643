// What the animation area (engine/anim) reaches through the render area:
//   - clips animate a renderer's material properties, "material.<property>[.part]": the
//     renderer's own copy of its first material (Renderer::material()), so other renderers that
//     share the material keep theirs; a colour or vector part changes only that part;
//   - clip references inside model templates are sub-asset keys ({"subasset": "<model>#animations/<i>"}).
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SubAssets.h"
#include "engine/render/detail/Registration.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

}  // namespace

void detail::RegisterRenderAnimationProperties() {
  AnimationProperties::Register(
      {"Renderer", "material.",
       [](Component& c, const std::string& base, const float* values, unsigned mask, bool whole) {
         auto* r = dynamic_cast<Renderer*>(&c);
         Material* m = r ? r->material() : nullptr;
         if (!m) return;
         const std::string property = base.substr(std::string("material.").size());
         if (whole) {
           m->SetFloat(property, values[0]);
           return;
         }
         Vector4 v = m->GetVector(property);
         float* parts[4] = {&v.x, &v.y, &v.z, &v.w};
         for (int p = 0; p < 4; ++p)
           if (mask & (1u << p)) *parts[p] = values[p];
         m->SetVector(property, v);
       }});
  detail::SetClipRefHooks(
      [](const Json& j, SerialContext& ctx, std::type_index type, const std::function<bool(Object*)>& assign,
         const std::function<void()>& clear) { detail::ReadAssetRef(j, ctx, type, assign, clear); },
      [](const Object* o, SerialContext& ctx) { return detail::WriteAssetRef(o, ctx); });
}

}  // namespace engine
