/*
 * Shows and hides the sun-moon animation object and supplies one textured background plane in
 * front of the follower camera. The plane is built on the first call of Ins, and later calls
 * return the same one for as long as it lives. Hiding only deactivates an object, so it can be
 * shown again without being rebuilt.
 */
#include "overlays/SunMoon/SunMoonAnimationCorvel.h"

#include "engine/content/Resources.h"
#include "engine/core/Strings.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/SceneManager.h"
#include "overlays/SolarSystem/OverlaySceneBehavioursCorvel.h"

namespace globe {

namespace {
constexpr int kPlaneLayer = 10;
// The plane of the scene, forgotten when it is destroyed (a weak handle: never a dangling one).
engine::Ref<PlaneAlphaCorvel>& Instance() {
  static engine::Ref<PlaneAlphaCorvel> instance;
  return instance;
}
}  // namespace

void SunMoonAnimationCorvel::Reflect(engine::TypeBuilder<SunMoonAnimationCorvel>& t) {
  t.Field("buttonController", &SunMoonAnimationCorvel::buttonController)
      .Field("close", &SunMoonAnimationCorvel::close)
      .Method("Show", &SunMoonAnimationCorvel::Show)
      .Method("Hide", &SunMoonAnimationCorvel::Hide);
}

void SunMoonAnimationCorvel::Start() {
  if (!buttonController || !close) return;
  engine::Ref<SunMoonAnimationCorvel> self(this);
  // The listener may outlive this component, so it tests a Ref before hiding.
  buttonController->RegisterListenEvent(close, [self](engine::GameObject*) {
    if (self) self->Hide();
  });
}

void SunMoonAnimationCorvel::Show() { gameObject()->SetActive(true); }

void SunMoonAnimationCorvel::Hide() { gameObject()->SetActive(false); }

// Returns null when the camera is not there. Nothing is stored in that case, so a later call tries
// again; callers have to check the result.
PlaneAlphaCorvel* PlaneAlphaCorvel::Ins() {
  if (PlaneAlphaCorvel* plane = Instance().get()) return plane;
  engine::GameObject* cameraObject = engine::GameObject::Find("FollowerCamera");
  auto* camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr;
  if (!camera) return nullptr;
  engine::GameObject* go = engine::CreatePrimitive(engine::PrimitiveType::Plane);
  go->SetLayer(kPlaneLayer);
  go->transform()->SetParent(cameraObject->transform(), false);
  // Ten units inside the far plane, so that it is not clipped yet lies behind nearer objects: a
  // far plane of 1000 puts it at z = 990. The distance is taken once, so a later change of the far
  // plane does not move it.
  go->transform()->SetLocalPosition(engine::Vector3(0, 0, camera->farClipPlane() - 10));
  go->transform()->SetLocalScale(engine::Vector3(160, 1, 100));
  go->transform()->SetLocalEulerAngles(engine::Vector3(90, 0, 0));
  auto* plane = go->AddComponent<PlaneAlphaCorvel>();
  Instance() = plane;
  plane->Init(cameraObject);
  return plane;
}

void PlaneAlphaCorvel::Init(engine::GameObject* cameraObject) {
  const std::string scene = engine::SceneManager::GetActiveScene().name();
  bool white = false;
  // One match is enough, since white stays true once set. Scenes not in whiteScenes get the dark
  // image.
  for (const char* name : whiteScenes) white = white || scene == name;
  engine::Material* material = engine::Material::Create(engine::Shader::Find("Unlit/Texture"));
  material->SetMainTexture(engine::Resources::Load<engine::Texture2D>(white ? "PlaneImage" : "PlaneImage_Dark"));
  m_image = material;
  if (auto* controller = cameraObject->GetComponent<PlaneControllerCorvel>()) controller->SetPosY();
  if (auto* renderer = GetComponent<engine::MeshRenderer>()) renderer->SetSharedMaterial(material);
  transform()->Rotate(engine::Vector3(0, 0, 180));
}

void PlaneAlphaCorvel::Show() { gameObject()->SetActive(true); }

// The handle still points to the inactive plane, so Ins returns it hidden and does not show it.
void PlaneAlphaCorvel::Hide() { gameObject()->SetActive(false); }

void PlaneAlphaCorvel::OnDestroy() {
  // Only the current plane clears the handle, so the end of another instance does not make Ins
  // forget it.
  if (Instance().get() == this) Instance() = nullptr;
}

}  // namespace globe
