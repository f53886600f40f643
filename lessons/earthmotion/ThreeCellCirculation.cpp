/*
 * Runs a sphere under the user's hand, a set of flowing arrows and a switch between two views.
 * Each frame the sphere reads the pointer, turns and scales itself, then aims its labels again.
 * The arrows scroll by endless tweens tagged with their component, and that tag is how they are
 * stopped. The view switch is split over two components that share one model copy: ThreeARbtn
 * makes it and hands it over, and ARInitControll destroys it when it is next enabled.
 */
#include "lessons/earthmotion/ThreeCellCirculation.h"

#include <algorithm>
#include <cmath>

#include "engine/ar/AR.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/Material.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweening.h"

namespace globe::earthmotion {

using engine::Input;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// No count is kept, so the last call wins: OnClickAR turns the behaviour off even while the button
// component that turned it on stays enabled.
void SwitchARCameraBehaviour(bool on) {
  if (engine::ar::ARCameraBehaviour* cam = engine::ar::AREngine::cameraBehaviour()) cam->SetEnabled(on);
}

// --- the sphere --------------------------------------------------------------------------------

void SphereControll::Reflect(engine::TypeBuilder<SphereControll>& t) {
  t.Field("mainCamera", &SphereControll::mainCamera)
      .Field("earth", &SphereControll::earth)
      .Field("texts", &SphereControll::texts)
      .Field("rotationSpeed", &SphereControll::rotationSpeed)
      .Field("mobileRotationSpeed", &SphereControll::mobileRotationSpeed)
      .Field("minScale", &SphereControll::minScale)
      .Field("maxScale", &SphereControll::maxScale)
      .Field("zoomSpeed", &SphereControll::zoomSpeed)
      .Field("mobileZoomSpeed", &SphereControll::mobileZoomSpeed)
      .Field("surfaceOffset", &SphereControll::surfaceOffset)
      .Field("radiusOffset", &SphereControll::radiusOffset);
}

void SphereControll::Start() {
  initialScale = transform()->localScale();
  // Turn adds to these angles and writes them back whole, so taking the scene's pose here keeps
  // the first drag from jumping.
  currentRotation = transform()->eulerAngles();
  if (!mainCamera) mainCamera = engine::Ref<engine::Camera>(engine::Camera::main());
}

void SphereControll::Update() {
  HandleRotation();
  HandleZoom();
  // Labels come last because turning or scaling the sphere may have moved them this frame.
  for (auto& label : texts)
    if (label) HandleText(label.get());
}

// k is in degrees per pixel per second: 30 pixels at k = 10 in a frame of 1/60 s turn 5 degrees.
// Vertical movement changes x, horizontal movement changes y with its sign reversed, and neither
// angle is limited.
void SphereControll::Turn(Vector2 delta, float k) {
  const float dt = engine::Time::deltaTime();
  currentRotation.x += delta.y * k * dt;
  currentRotation.y += -delta.x * k * dt;
  transform()->SetRotation(Quaternion::Euler(currentRotation.x, currentRotation.y, currentRotation.z));
}

void SphereControll::HandleRotation() {
  const Vector3 m = Input::mousePosition();
  const Vector2 mouse{m.x, m.y};
  if (Input::GetMouseButtonDown(0)) {
    isDragging = true;
    // Starting from the press point makes the first difference zero; otherwise the sphere would
    // jump by the distance from the last drag.
    lastMousePosition = mouse;
  }
  if (Input::GetMouseButtonUp(0)) isDragging = false;
  if (isDragging && Input::GetMouseButton(0)) {
    Turn(mouse - lastMousePosition, Input::isMobilePlatform() ? mobileRotationSpeed : rotationSpeed);
    lastMousePosition = mouse;
  }
  if (Input::touchCount() == 1) {
    const engine::Touch touch = Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Moved) Turn(touch.deltaPosition, mobileRotationSpeed);
  }
}

void SphereControll::ApplyZoom(float z) {
  if (std::abs(z) <= 0.01f) return;
  const Vector3 s = transform()->localScale();
  // Each axis is clamped by itself, so an uneven scale loses its proportions at a limit: adding
  // 0.5 to (1, 1, 1.8) gives (1.5, 1.5, 2) under a maximum of 2.
  auto limit = [&](float v) { return std::clamp(v + z, minScale, maxScale); };
  transform()->SetLocalScale({limit(s.x), limit(s.y), limit(s.z)});
}

void SphereControll::HandleZoom() {
  float z = 0;
  if (Input::isMobilePlatform()) {
    if (Input::touchCount() == 2) {
      const engine::Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
      const float now = Vector2::Distance(a.position, b.position);
      // Last frame's gap is rebuilt from the deltas, so nothing is remembered between frames. At
      // speed 0.05 and 60 frames a second, fingers parting by 30 pixels give 0.025, while 6 pixels
      // give 0.005, which ApplyZoom drops.
      const float before = Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
      z = (now - before) * mobileZoomSpeed * engine::Time::deltaTime();
    }
  } else {
    z = Input::GetAxis("Mouse ScrollWheel") * zoomSpeed;
  }
  ApplyZoom(z);
}

void SphereControll::HandleText(engine::Transform* label) {
  if (!earth || !mainCamera) return;
  // d runs from the camera to the label, so the label's forward axis points away from the viewer,
  // while the earth's up axis makes it lean with the model. A zero d has no direction and leaves
  // the label as it was.
  const Vector3 d = label->position() - mainCamera->transform()->position();
  if (d.sqrMagnitude() > 0) label->SetRotation(Quaternion::LookRotation(d, earth->up()));
}

// --- the arrows --------------------------------------------------------------------------------

void ThreeAnControll::Reflect(engine::TypeBuilder<ThreeAnControll>& t) {
  t.Field("arrowL", &ThreeAnControll::arrowL)
      .Field("arrowR", &ThreeAnControll::arrowR)
      .Field("StartOffsetL", &ThreeAnControll::StartOffsetL)
      .Field("EndOffsetL", &ThreeAnControll::EndOffsetL)
      .Field("StartOffsetR", &ThreeAnControll::StartOffsetR)
      .Field("EndOffsetR", &ThreeAnControll::EndOffsetR)
      .Field("delay", &ThreeAnControll::delay)
      .Method("PlayAn", &ThreeAnControll::PlayAn)
      .Method("StopAn", &ThreeAnControll::StopAn);
}

void ThreeAnControll::Start() { PlayAn(); }

// The tweens loop without end, so they have to be stopped when the component goes.
void ThreeAnControll::OnDestroy() { StopAn(); }

void ThreeAnControll::PlayAn() {
  PlayMaterialL();
  PlayMaterialR();
}

// delay is the length of one pass, not a wait: from 0 to 1 in 6 s, the offset moves by a sixth
// each second. Linear easing holds that speed up to the jump back to the start, which stays unseen
// on a repeating texture only if the two offsets differ by whole repeats.
void ThreeAnControll::Flow(const std::vector<engine::Ref<engine::Renderer>>& arrows, float from, float to) {
  for (const auto& r : arrows) {
    if (!r) continue;
    engine::Material* m = r->material();
    if (!m) continue;
    engine::Ref<engine::Material> mat(m);
    const float y = m->mainTextureOffset().y;
    m->SetMainTextureOffset({from, y});
    engine::Tweening::To([mat, y](float x) { if (mat) mat->SetMainTextureOffset({x, y}); }, from, to, delay)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetId(engine::TweenId(this));
  }
}

void ThreeAnControll::PlayMaterialL() { Flow(arrowL, StartOffsetL, EndOffsetL); }
void ThreeAnControll::PlayMaterialR() { Flow(arrowR, StartOffsetR, EndOffsetR); }

void ThreeAnControll::StopAn() { engine::Tweening::Kill(engine::TweenId(this)); }

// --- the AR side and the view switch -----------------------------------------------------------

void ARInitControll::Reflect(engine::TypeBuilder<ARInitControll>& t) {
  t.Field("earth", &ARInitControll::earth)
      .Field("SanQuan", &ARInitControll::SanQuan)
      .Field("CurObj", &ARInitControll::CurObj)
      .Method("isOpen", &ARInitControll::isOpen);
}

void ARInitControll::Start() {
  engine::Transform* holder = SanQuan ? SanQuan->Find("Earth") : nullptr;
  // The copy goes under the "Earth" child, so OnClickAR removes it by destroying that child.
  if (earth && holder) engine::Instantiate(earth.get(), holder);
}

void ARInitControll::OnEnable() {
  if (CurObj) engine::Object::Destroy(CurObj.get());
}

void ARInitControll::isOpen(bool open) {
  SwitchARCameraBehaviour(open);
  engine::Log::Info(open ? "开启" : "关闭");
}

void ThreeARbtn::Reflect(engine::TypeBuilder<ThreeARbtn>& t) {
  t.Field("ARBtn", &ThreeARbtn::ARBtn)
      .Field("earth", &ThreeARbtn::earth)
      .Field("SanQuan", &ThreeARbtn::SanQuan)
      .Method("OnClickAR", &ThreeARbtn::OnClickAR);
}

void ThreeARbtn::Start() {
  engine::Ref<ThreeARbtn> self(this);
  if (ARBtn) ARBtn->onClick.AddListener([self] { if (self) self->OnClickAR(); });
}

void ThreeARbtn::OnEnable() { SwitchARCameraBehaviour(true); }
void ThreeARbtn::OnDisable() { SwitchARCameraBehaviour(false); }

void ThreeARbtn::OnClickAR() {
  // A copy that still exists is kept, so repeated clicks do not pile up models.
  if (!CurObj1 && earth && SanQuan) CurObj1 = engine::Ref<engine::GameObject>(engine::Instantiate(earth.get(), SanQuan.get()));
  // This hand-over lets ARInitControll::OnEnable destroy the copy; without it the plain model
  // would remain when that component is enabled again.
  if (SanQuan)
    if (auto* side = SanQuan->GetComponent<ARInitControll>()) side->CurObj = CurObj1;
  if (engine::Camera* cam = engine::Camera::main())
    cam->transform()->SetPositionAndRotation({0, 0, -60}, Quaternion::identity());
  SwitchARCameraBehaviour(false);
  if (SanQuan)
    if (engine::Transform* ar = SanQuan->Find("Earth")) engine::Object::Destroy(ar->gameObject());
}

}  // namespace globe::earthmotion
