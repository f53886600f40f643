/*
 * Steers a camera around the globe while the image target is not tracked. NoTracking begins that
 * view: it picks distance and limits for the active scene, makes the globe transparent, and starts
 * a coroutine that eases the camera into place while the globe fades in. From then on Update turns
 * drags into rotation and pinches into distance, and both end in zoomView, which derives the
 * camera position from TargetPosition, the camera's rotation and followLength. DoTracking and
 * UndoTracking only swap the globe's shader; the touch handling depends on trackingStatus, which
 * neither of them changes.
 */
#include "ar/image/LostTrackingCtrlCorvel.h"

#include <algorithm>
#include <cmath>

#include "ar/shared/HubSteps.h"
#include "ar/shared/ViewerSteps.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/SceneManager.h"
#include "frame/common/UtilitiesCorvel.h"

namespace globe {

using engine::Input;
using engine::Quaternion;
using engine::Time;
using engine::TouchPhase;
using engine::Vector3;

// The strings are the registered names, so odd spellings such as TargetRoation must stay as long
// as scene data refers to them.
void LostTrackingCtrlCorvel::Reflect(engine::TypeBuilder<LostTrackingCtrlCorvel>& t) {
  t.Field("FollowCamera", &LostTrackingCtrlCorvel::FollowCamera)
      .Field("lastScrollWheel", &LostTrackingCtrlCorvel::lastScrollWheel)
      .Field("lastTouchDistance", &LostTrackingCtrlCorvel::lastTouchDistance)
      .Field("mX", &LostTrackingCtrlCorvel::mX)
      .Field("mY", &LostTrackingCtrlCorvel::mY)
      .Field("lenMin", &LostTrackingCtrlCorvel::lenMin)
      .Field("lenMax", &LostTrackingCtrlCorvel::lenMax)
      .Field("followLength", &LostTrackingCtrlCorvel::followLength)
      .Field("scrollFactor", &LostTrackingCtrlCorvel::scrollFactor)
      .Field("sensitivity", &LostTrackingCtrlCorvel::sensitivity)
      .Field("dragFactor", &LostTrackingCtrlCorvel::dragFactor)
      .Field("cameraLen", &LostTrackingCtrlCorvel::cameraLen)
      .Field("TargetPosition", &LostTrackingCtrlCorvel::TargetPosition)
      .Field("TargetRoation", &LostTrackingCtrlCorvel::TargetRoation)
      .Field("trackingStatus", &LostTrackingCtrlCorvel::trackingStatus)
      .Field("m_LostChangeShader", &LostTrackingCtrlCorvel::m_LostChangeShader)
      .Field("EarthTransform", &LostTrackingCtrlCorvel::EarthTransform)
      .Field("EarthRenderer", &LostTrackingCtrlCorvel::EarthRenderer)
      .Field("earthObject", &LostTrackingCtrlCorvel::earthObject)
      .Field("earthMaterialStartColor", &LostTrackingCtrlCorvel::earthMaterialStartColor)
      .Field("earthMaterialEndColor", &LostTrackingCtrlCorvel::earthMaterialEndColor)
      .Method("UpdateCameraView", &LostTrackingCtrlCorvel::UpdateCameraView)
      .Method("DoTracking", &LostTrackingCtrlCorvel::DoTracking)
      .Method("UndoTracking", &LostTrackingCtrlCorvel::UndoTracking)
      .Method("InitEarth", &LostTrackingCtrlCorvel::InitEarth);
}

void LostTrackingCtrlCorvel::Start() {
  FollowCamera = engine::GameObject::Find("ARCamera");
  if (engine::GameObject* cam = FollowCamera.get()) {
    if (auto* c = cam->GetComponentInChildren<engine::Camera>(true)) c->SetFarClipPlane(3000);
  }
  InitEarth();
}

// Looks for the surface at its known path first and falls back to a mesh renderer found below the
// globe. EarthRenderer can still end up null, so its users check it. Without earthObject, both
// references keep their earlier values.
void LostTrackingCtrlCorvel::InitEarth() {
  engine::GameObject* earth = earthObject.get();
  if (!earth) return;
  EarthTransform = earth->transform();
  engine::MeshRenderer* surface = nullptr;
  if (engine::Transform* s = earth->transform()->Find(ardetail::kGlobeSurfacePath)) surface = s->GetComponent<engine::MeshRenderer>();
  if (!surface) surface = earth->GetComponentInChildren<engine::MeshRenderer>(true);
  EarthRenderer = surface;
}

void LostTrackingCtrlCorvel::Update() {
  if (ardetail::FirstTouchOverUI()) return;
  handleTouches();
}

void LostTrackingCtrlCorvel::handleTouches() {
  const int count = Input::touchCount();
  if (count == 0 || trackingStatus) return;
  const engine::Touch first = Input::GetTouch(0);
  if (count == 1 && first.phase == TouchPhase::Moved) {
    // Drag speed grows with distance to the power 1.5, so close views turn more finely. At
    // followLength 400 and dragFactor 50 this is 8000 * 50 / 10000 = 40; at 100 it is 1000 * 50 /
    // 10000 = 5.
    const float a = std::pow(followLength, 1.5f) * dragFactor / 10000.0f;
    mX = Input::GetAxis("Mouse X") * a;
    mY = Input::GetAxis("Mouse Y") * a;
    rotateView();
    return;
  }
  if (count < 2) return;
  // The camera is placed again only when the step reports a zoom; with any other result it stays
  // where it is.
  if (ardetail::StepPinch(first, Input::GetTouch(1), scrollFactor * Time::deltaTime(), lenMin, lenMax,
                          lastTouchDistance, followLength) == ardetail::PinchStep::Zoomed)
    zoomView();
}

void LostTrackingCtrlCorvel::handleClicks() {
  if (trackingStatus) return;
  if (Input::GetMouseButton(0)) {
    mX = Input::GetAxis("Mouse X") * 0.1f * followLength;
    mY = Input::GetAxis("Mouse Y") * 0.1f * followLength;
    rotateView();
  }
  const float w = Input::GetAxis("Mouse ScrollWheel") * 50;
  if (w != lastScrollWheel) {
    followLength -= w * scrollFactor * Time::deltaTime();
    followLength = engine::Mathf::Clamp(followLength, lenMin, lenMax);
    zoomView();
  }
  lastScrollWheel = w;
}

// Turns the camera about its own axes, then lets zoomView move it back onto the sphere around
// TargetPosition, which makes the turn an orbit. The globe's world rotation is read first and
// written back last, so it ends as it was even if moving the camera affects it.
void LostTrackingCtrlCorvel::rotateView() {
  engine::GameObject* cam = FollowCamera.get();
  if (!cam) return;
  engine::Transform* earth = EarthTransform.get();
  const Quaternion earthRotation = earth ? earth->rotation() : Quaternion::identity();
  const float dt = Time::deltaTime();
  cam->transform()->Rotate(Vector3(-mY * sensitivity * dt, mX * sensitivity * dt, 0), engine::Space::Self);
  zoomView();
  if (earth) earth->SetRotation(earthRotation);
}

// Sets the camera followLength behind TargetPosition along its current view direction: with no
// rotation and the target at the origin, a length of 400 gives (0, 0, -400). TargetRoation and
// cameraLen are stored as well, so a running LerpCamera, which reads them each frame, heads for
// the new pose. The globe is centred last because ViewportToWorldPoint depends on where the camera
// now is.
void LostTrackingCtrlCorvel::zoomView() {
  engine::GameObject* cam = FollowCamera.get();
  if (!cam) return;
  TargetRoation = cam->transform()->rotation();
  cameraLen = Vector3(0, 0, -followLength);
  const Vector3 position = TargetPosition + TargetRoation * cameraLen;
  cam->transform()->SetPosition(position);
  OnUpdate(position);
  engine::Camera* main = engine::Camera::main();
  if (engine::Transform* earth = EarthTransform.get(); earth && main)
    earth->SetPosition(main->ViewportToWorldPoint(Vector3(0.5f, 0.5f, followLength)));
}

void LostTrackingCtrlCorvel::SetEarthShader(const char* shaderName) {
  // A found can arrive before this view's first frame: take the globe now.
  if (!EarthRenderer && earthObject) InitEarth();
  if (m_LostChangeShader) ardetail::SetSurfaceShader(EarthRenderer.get(), shaderName);
}

void LostTrackingCtrlCorvel::DoTracking() { SetEarthShader(ardetail::kDepthMaskShader); }

void LostTrackingCtrlCorvel::UndoTracking() { SetEarthShader(ardetail::kLitShader); }

float LostTrackingCtrlCorvel::DeviceFactor(float phone, float pad) { return UtilitiesCorvel::IsPad() ? pad : phone; }

// For scale 1 the limits are 175 and 875. SolarSystem ignores scale: its distance is 400 * 2.52 =
// 1008, with limits of about 423 and 3689. PlantAndAnimalSystem shrinks all three values, giving
// 56, 24.5 and 122.5 at scale 1. Only SolarSystem sets a rotation; other scenes keep the
// TargetRoation they already have.
void LostTrackingCtrlCorvel::FitEarthSize(const std::string& /*trackerName*/, float scale) {
  followLength = 400;
  dragFactor = DeviceFactor(50, 24);
  lenMin = scale * 175;
  lenMax = lenMin * 5;
  if (IsMatchScene("SolarSystem")) {
    followLength *= 2.52f;
    lenMin = 0.7f * followLength * 0.6f;
    lenMax = 6.1f * followLength * 0.6f;
    TargetRoation = Quaternion::Euler(-94.946f, -57.503f, 61.493f);
  } else if (IsMatchScene("PlantAndAnimalSystem")) {
    followLength *= 0.14f;
    lenMin *= 0.14f;
    lenMax *= 0.14f;
  }
  if (engine::Transform* earth = EarthTransform.get()) TargetPosition = earth->position();
  cameraLen = Vector3(0, 0, -followLength);
}

// FitEarthSize must come first: it takes TargetPosition from the globe before the globe is moved
// here, and it sets the followLength used to place it.
void LostTrackingCtrlCorvel::NoTracking(const std::string& trackerName, float scale) {
  FitEarthSize(trackerName, scale);
  engine::MeshRenderer* surface = EarthRenderer.get();
  if (m_LostChangeShader && surface) {
    ardetail::SetSurfaceShader(surface, ardetail::kLitShader);
    std::vector<engine::Material*> mats = surface->materials();
    // Both lists run parallel to the materials; a null material keeps a default entry that is
    // never applied.
    earthMaterialStartColor.assign(mats.size(), engine::Color());
    earthMaterialEndColor.assign(mats.size(), engine::Color());
    for (size_t i = 0; i < mats.size(); ++i) {
      engine::Material* m = mats[i];
      if (!m) continue;
      const engine::Color c = m->color();
      // Only the alpha is replaced, so a material that is still half faded also starts at 0 and
      // ends at 1.
      earthMaterialStartColor[i] = engine::Color(c.r, c.g, c.b, 0);
      earthMaterialEndColor[i] = engine::Color(c.r, c.g, c.b, 1);
      m->SetColor(earthMaterialStartColor[i]);
    }
  }
  if (engine::Transform* earth = EarthTransform.get()) {
    earth->SetLocalScale(Vector3(142.5f, 142.5f, 142.5f));
    if (engine::Camera* main = engine::Camera::main())
      earth->SetPosition(main->ViewportToWorldPoint(Vector3(0.5f, 0.5f, followLength)));
  }
  StartCoroutine(LerpCamera(0.3f));
}

// The camera blends from its current pose, not from a stored start, so it closes in faster than
// linearly: with duration 0.3 and frames of 0.1 s, the first step covers a third of the way and
// the second two thirds of the rest. The colours blend between fixed ends, so their alpha rises
// evenly.
engine::Task LostTrackingCtrlCorvel::LerpCamera(float duration) {
  float t = 0;
  while (true) {
    t += Time::deltaTime();
    // A zero duration ends at once instead of dividing by it.
    const float f = duration > 0 ? t / duration : 2.0f;
    if (engine::GameObject* cam = FollowCamera.get()) {
      engine::Transform* ct = cam->transform();
      ct->SetRotation(Quaternion::Slerp(ct->rotation(), TargetRoation, f));
      ct->SetPosition(Vector3::Lerp(ct->position(), TargetPosition + TargetRoation * cameraLen, f));
    }
    if (m_LostChangeShader) {
      if (engine::MeshRenderer* surface = EarthRenderer.get()) {
        std::vector<engine::Material*> mats = surface->materials();
        // The material list is fetched anew each frame, so the shortest of the three sizes keeps
        // every index valid if it has changed since NoTracking.
        const size_t n = std::min({mats.size(), earthMaterialStartColor.size(), earthMaterialEndColor.size()});
        const float k = engine::Mathf::Clamp01(f);
        for (size_t i = 0; i < n; ++i) {
          if (!mats[i]) continue;
          mats[i]->SetColor(engine::Color::Lerp(earthMaterialStartColor[i], earthMaterialEndColor[i], k));
        }
      }
    }
    // Tested after the pose and colours are applied, so the last pass runs with f above 1 and
    // leaves the fade at its end colour.
    if (f > 1) co_return;
    co_await engine::NextFrame();
  }
}

void LostTrackingCtrlCorvel::UpdateCameraView() { StartCoroutine(UpdateCameraViewIntenal()); }

// After three frame ends, a rotation by zero leaves the view direction alone, and the zoomView
// inside rotateView places the camera for the current followLength.
engine::Task LostTrackingCtrlCorvel::UpdateCameraViewIntenal() {
  for (int i = 0; i < 3; ++i) co_await engine::WaitForEndOfFrame();
  mX = 0;
  mY = 0;
  rotateView();
}

// Only stores the values; the camera does not move until zoomView next runs, for example through
// UpdateCameraView. The upper limit is five times the lower, so minLen 100 allows up to 500.
void LostTrackingCtrlCorvel::SetParams(float followLength_, float dragFactor_, float minLen) {
  followLength = followLength_;
  dragFactor = dragFactor_;
  lenMin = minLen;
  lenMax = minLen * 5;
}

// Chooses the drag factor by phone or pad alone, without checking the platform; SetParamsOniOS
// works the same way.
void LostTrackingCtrlCorvel::SetParamsOnAndroid(float followLength_, float dragFactorPhone, float dragFactorPad,
                                                float minLen) {
  SetParams(followLength_, DeviceFactor(dragFactorPhone, dragFactorPad), minLen);
}

void LostTrackingCtrlCorvel::SetParamsOniOS(float followLength_, float dragFactoriPhone, float dragFactoriPad,
                                            float minLen) {
  SetParams(followLength_, DeviceFactor(dragFactoriPhone, dragFactoriPad), minLen);
}

bool LostTrackingCtrlCorvel::IsMatchScene(const std::string& name) {
  return engine::SceneManager::GetActiveScene().name() == name;
}

}  // namespace globe
