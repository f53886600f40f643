// The library's one registration call (see engine/scene/TypeRegistry.h): every type it defines,
// under the name scene data uses, and its other wiring.
#include "engine/Registration.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Skybox.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/WebCamTexture.h"
#include "engine/render/detail/Registration.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// The strings match the class names today, but they are what scene data refers to. If a C++ class
// is renamed, its string has to stay as it is for existing data to keep resolving.
void RegisterRenderLibrary() {
  RegisterType<Camera, Behaviour>("Camera");
  RegisterType<Light, Behaviour>("Light");
  // Names Renderer as its second type although Renderer's own entry comes further down, so the
  // list is not ordered with such types first.
  RegisterType<LineRenderer, Renderer>("LineRenderer");
  RegisterType<TrailRenderer, Renderer>("TrailRenderer");
  RegisterType<Material, Object>("Material");
  RegisterType<Mesh, Object>("Mesh");
  // Paired with Component, as MeshFilter is, whereas Camera, Light and Renderer are paired with
  // Behaviour.
  RegisterType<ParticleSystem, Component>("ParticleSystem");
  RegisterType<ParticleSystemRenderer, Renderer>("ParticleSystemRenderer");
  RegisterType<RenderTexture, Texture>("RenderTexture");
  RegisterType<Renderer, Behaviour>("Renderer");
  RegisterType<MeshFilter, Component>("MeshFilter");
  RegisterType<MeshRenderer, Renderer>("MeshRenderer");
  RegisterType<SkinnedMeshRenderer, Renderer>("SkinnedMeshRenderer");
  RegisterType<Shader, Object>("Shader");
  RegisterType<Skybox, Behaviour>("Skybox");
  RegisterType<SpriteMask, Behaviour>("SpriteMask");
  RegisterType<SpriteRenderer, Renderer>("SpriteRenderer");
  RegisterType<Texture2D, Texture>("Texture2D");
  RegisterType<WebCamTexture, Texture>("WebCamTexture");
  // The two detail calls come after the whole type list, so every type above is already registered
  // when they run. Keep new RegisterType lines above them to preserve that.
  detail::RegisterRenderResourceLoaders();
  detail::RegisterRenderAnimationProperties();
}

}  // namespace engine
