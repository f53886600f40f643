/*
 * Turns touch, mouse and wheel input into bounded camera moves, and holds the labels and collider
 * click that go with those scenes. A camera's Update first rules out the UI, then reduces the
 * input to a delta or to running totals, and a separate step clamps the result and writes the
 * transform. The tilt camera shares the two-stage camera's input code and replaces what is done
 * with the delta. Registration covers the base classes, then walks the row table by index so that
 * a row's components get types of their own.
 */
#include "lessons/knowledgescene/LessonCameras.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "frame/common/TransformExtensionsFunctionCorvel.h"

namespace globe::knowledgepanel {

using engine::Input;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

// Any negative id, the default -1 included, asks about the pointer without naming a finger. With
// no current event system the answer is false, so the cameras still respond in a scene without UI.
bool PointerOverUI(int fingerId) {
  engine::ui::EventSystem* events = engine::ui::EventSystem::current();
  if (!events) return false;
  return fingerId < 0 ? events->IsPointerOverGameObject() : events->IsPointerOverGameObject(fingerId);
}

namespace {
float ScreenHeight() { return static_cast<float>(engine::Screen::height()); }
}  // namespace

// --- two-stage turn camera -------------------------------------------------------------------------

void TwoStageTurnCamera::Reflect(engine::TypeBuilder<TwoStageTurnCamera>& t) {
  t.Field("rotationY", &TwoStageTurnCamera::rotationY)
      .Field("rotationZ", &TwoStageTurnCamera::rotationZ)
      .Field("Rspeed", &TwoStageTurnCamera::Rspeed);
}

// Exactly one finger that moved in this frame gives a step; a resting finger or a second one gives
// none. With Rspeed 0.5, a 54-pixel move on a screen 1080 pixels high gives d = 54 × 0.5 ÷ 1080 =
// 0.025.
bool TwoStageTurnCamera::HandleTouchInput(float& d) {
  if (Input::touchCount() != 1) return false;
  const Touch touch = Input::GetTouch(0);
  if (touch.phase != TouchPhase::Moved) return false;
  d = touch.deltaPosition.y * Rspeed / ScreenHeight();
  return true;
}

bool TwoStageTurnCamera::HandleMouseInput(float& d) {
  if (!Input::GetMouseButton(0)) return false;
  // The press frame starts from the current position, so its d is 0. Without this the first step
  // would span the distance from the end of the previous drag.
  if (Input::GetMouseButtonDown(0)) prePosition = Input::mousePosition();
  d = (Input::mousePosition().y - prePosition.y) * Rspeed / ScreenHeight();
  mouseTaken_ = true;
  return true;
}

bool TwoStageTurnCamera::FrameDelta(float& d) {
  mouseTaken_ = false;
  if (PointerOverUI()) return false;
  // While a finger is down the mouse is not consulted, even if the touch gives no step, so one
  // gesture is not applied twice.
  if (Input::touchCount() > 0) return HandleTouchInput(d);
  return HandleMouseInput(d);
}

void TwoStageTurnCamera::Update() {
  float d = 0;
  if (!FrameDelta(d)) return;
  Apply(d);
  if (mouseTaken_) prePosition = Input::mousePosition();
}

// Both angles are read before either is written, so the frame that brings Z to its lower bound
// does not also turn Y. Where both rest at their lower bounds both branches run, and the clamps
// let one of them move: a positive d raises Y while Z stays held, a negative d raises Z while Y
// stays held.
void TwoStageTurnCamera::Apply(float d) {
  engine::Transform* t = transform();
  const Vector3 e = t->localEulerAngles();
  const float z = e.z;
  const float yN = std::fmod(e.y - 360.0f, 360.0f);  // in (-360, 0]
  if (z == std::min(rotationZ.x, rotationZ.y)) {
    const float y = std::min(rotationY.y, std::max(rotationY.x, yN + d * rotationY.magnitude()));
    TransformExtensionsFunctionCorvel::SetLocalEuerY(t, y);
  }
  if (yN == std::min(rotationY.x, rotationY.y)) {
    // The step scales with the length of the bounds vector, which equals the range when the lower
    // bound is 0: for {0, 25} it is 25, so d = -0.025 raises Z by 0.625 degrees.
    const float nz = std::min(rotationZ.y, std::max(rotationZ.x, z - d * rotationZ.magnitude()));
    TransformExtensionsFunctionCorvel::SetLocalEuerZ(t, nz);
  }
}

// --- tilt-and-reveal camera ------------------------------------------------------------------------

void TiltRevealCamera::Reflect(engine::TypeBuilder<TiltRevealCamera>& t) {
  t.Field("minRotationX", &TiltRevealCamera::minRotationX)
      .Field("maxRotationX", &TiltRevealCamera::maxRotationX)
      .Field("Rspeed", static_cast<float TiltRevealCamera::*>(&TiltRevealCamera::Rspeed))
      .Field("objects", &TiltRevealCamera::objects)
      .Field("images", &TiltRevealCamera::images);
}

void TiltRevealCamera::Update() {
  float d = 0;
  if (!FrameDelta(d)) return;
  ApplyTilt(d);
}

void TiltRevealCamera::ApplyTilt(float d) {
  engine::Transform* t = transform();
  const float x = t->localEulerAngles().x;
  // The step is proportional to the angle itself: with d = 0.025, 300 becomes 307.5, while 330
  // would become 338.25 and is held at the default upper bound of 335.
  const float nx = std::min(maxRotationX, std::max(minRotationX, (1 + d) * x));
  TransformExtensionsFunctionCorvel::SetLocalEuerX(t, nx);
  if (mouseTaken_) prePosition = Input::mousePosition();
  HandleHide(nx);
}

void TiltRevealCamera::HandleHide(float x) {
  const float span = maxRotationX - minRotationX;
  // With bounds 270 and 335, x = 302.5 gives 1 − 32.5 ÷ 65 = 0.5; 270 gives 0 and 335 gives 1.
  // Equal bounds count as fully tilted, which avoids a division by zero.
  const float tilt = span == 0 ? 1.0f : 1.0f - (maxRotationX - x) / span;
  // Changes alpha alone and keeps the material's other colour channels. Empty references and
  // objects without a renderer or material are skipped.
  auto fade = [](const std::vector<engine::Ref<engine::GameObject>>& list, float alpha) {
    for (const engine::Ref<engine::GameObject>& go : list) {
      if (!go) continue;
      engine::Renderer* r = go->GetComponent<engine::Renderer>();
      engine::Material* m = r ? r->material() : nullptr;
      if (!m) continue;
      engine::Color c = m->color();
      c.a = alpha;
      m->SetColor(c);
    }
  };
  fade(objects, std::min(0.5f, tilt));
  fade(images, tilt);
}

// --- orbit camera -----------------------------------------------------------------------------------

void OrbitCamera::Reflect(engine::TypeBuilder<OrbitCamera>& t) {
  t.Field("sensitivity", &OrbitCamera::sensitivity)
      .Field("mobileMultiplier", &OrbitCamera::mobileMultiplier)
      .Field("minVerticalAngle", &OrbitCamera::minVerticalAngle)
      .Field("maxVerticalAngle", &OrbitCamera::maxVerticalAngle)
      .Field("minHorizontalAngle", &OrbitCamera::minHorizontalAngle)
      .Field("maxHorizontalAngle", &OrbitCamera::maxHorizontalAngle);
}

// std::fmod keeps the sign of its input, so both corrections are needed: 350 becomes -10, -190
// becomes 170, and -180 becomes 180.
float OrbitCamera::Signed(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a > 180.0f) a -= 360.0f;
  if (a <= -180.0f) a += 360.0f;
  return a;
}

void OrbitCamera::Start() {
  const Vector3 e = transform()->eulerAngles();
  // From here on the stored angles are the source of the rotation, and the transform is not read
  // again. Z is kept as read because it is written back unchanged.
  _currentRotation = Vector3(Signed(e.x), Signed(e.y), e.z);
}

bool OrbitCamera::IsPointerOverUI() const {
  return Input::touchCount() > 0 && PointerOverUI(Input::GetTouch(0).fingerId);
}

Vector2 OrbitCamera::GetMobileInputDelta() const {
  if (Input::touchCount() == 0) return Vector2::zero();
  const float dpi = engine::Screen::dpi();
  // Pixel movement is scaled to a 160 dpi reference so that the same finger travel turns the view
  // equally on denser screens. At 320 dpi k is 0.5, and with the default factors 100 pixels give
  // 100 × 1 × 0.5 × 0.2 × 0.5 = 5 degrees. A dpi of 0 or less leaves the movement unscaled.
  const float k = dpi > 0 ? 160.0f / dpi : 1.0f;
  return Input::GetTouch(0).deltaPosition * (sensitivity * mobileMultiplier * 0.2f * k);
}

void OrbitCamera::Update() {
  if (IsPointerOverUI()) return;
  const Vector2 delta = GetInputDelta();
  // Runs with a zero delta too, so a start angle outside the bounds is clamped without any drag,
  // and a rotation set on this transform by other code is overwritten.
  ApplyRotation(delta.x, delta.y);
}

void OrbitCamera::ApplyRotation(float dx, float dy) {
  _currentRotation.x = std::clamp(_currentRotation.x + dy, minVerticalAngle, maxVerticalAngle);
  _currentRotation.y = std::clamp(_currentRotation.y - dx, minHorizontalAngle, maxHorizontalAngle);
  transform()->SetRotation(engine::Quaternion::Euler(_currentRotation));
}

// --- pan-and-zoom cameras ------------------------------------------------------------------------------

PanZoomCamera::PanZoomCamera(const LessonCameraRow& row) : row_(row) {}

void PanZoomCamera::Reflect(engine::TypeBuilder<PanZoomCamera>& t) {
  t.Field("currentZoom", &PanZoomCamera::currentZoom)
      .Field("Rspeed", &PanZoomCamera::Rspeed)
      .Field("CameraMinPos", &PanZoomCamera::CameraMinPos)
      .Field("CameraMaxPos", &PanZoomCamera::CameraMaxPos)
      .Field("mainCamera", &PanZoomCamera::mainCamera)
      .Method("ResetPosition", &PanZoomCamera::ResetPosition);
}

// The offset is measured once, so later moves of the reference object carry the camera along when
// the position is next computed. If no camera is found the target stays empty and Update does
// nothing.
void PanZoomCamera::Start() {
  if (!mainCamera)
    if (engine::GameObject* go = engine::GameObject::Find("Main Camera")) mainCamera = go->GetComponent<engine::Camera>();
  if (!mainCamera) return;
  targetTransform_ = mainCamera->gameObject();
  offset_ = mainCamera->transform()->position() - transform()->position();
  if (ortho()) mainCamera->SetOrthographicSize(currentZoom);
}

void PanZoomCamera::Update() {
  if (!targetTransform_) return;
  if (row_.perFingerTest) {
    if (Input::touchCount() > 0) {
      if (!PointerOverUI(Input::GetTouch(0).fingerId)) HandleTouchInput();
    } else if (!PointerOverUI()) {
      HandleMouseInput();
    }
    return;
  }
  if (PointerOverUI()) return;
  if (Input::touchCount() > 0) HandleTouchInput();
  else HandleMouseInput();
}

void PanZoomCamera::HandleTouchInput() {
  if (Input::touchCount() == 1) {
    const Touch touch = Input::GetTouch(0);
    if (touch.phase == TouchPhase::Moved) {
      x_ += touch.deltaPosition.x * engine::Time::deltaTime() * Rspeed;
      y_ += touch.deltaPosition.y * engine::Time::deltaTime() * Rspeed;
    } else if (row_.camera != CameraKind::PanZoomWide) {
      return;
    }
  } else {
    const Touch t0 = Input::GetTouch(0);
    const Touch t1 = Input::GetTouch(1);
    // When the second finger has just landed, the stored touches belong to an earlier pinch or are
    // unset, so comparing with them would make the zoom jump; this frame just stores the pair.
    // Afterwards a spread growing from 300 to 350 pixels adds 0.5 to the zoom, or takes 0.5 off an
    // orthographic size, where smaller means closer.
    if (t1.phase != TouchPhase::Began) {
      const float spread = (t0.position - t1.position).magnitude() - (oldTouch1_.position - oldTouch2_.position).magnitude();
      currentZoom += spread / (ortho() ? -100.0f : 100.0f);
    }
    oldTouch1_ = t0;
    oldTouch2_ = t1;
  }
  HandleCamera();
}

void PanZoomCamera::HandleMouseInput() {
  if (Input::GetMouseButton(0)) {
    x_ += Input::GetAxis("Mouse X") * Rspeed;
    y_ += Input::GetAxis("Mouse Y") * Rspeed;
    HandleCamera();
    return;
  }
  const float wheel = Input::GetAxis("Mouse ScrollWheel");
  if (wheel != 0) {
    currentZoom += wheel * (ortho() ? -5.0f : 5.0f);
    HandleCamera();
  }
}

void PanZoomCamera::HandleCamera() {
  if (!targetTransform_) return;
  const Vector3 p = transform()->position();
  const Vector3& lo = CameraMinPos;
  const Vector3& hi = CameraMaxPos;
  float z;
  if (ortho()) {
    currentZoom = std::clamp(currentZoom, 5.0f, 9.0f);
    z = std::clamp(p.z + offset_.z, lo.z, hi.z);
  } else {
    z = std::clamp(p.z + currentZoom + offset_.z, lo.z, hi.z);
    // Stores the zoom that was really reached. With a base z of -6 and an upper bound of -3, a
    // zoom of 4 would reach -2, so z is held at -3 and the zoom becomes 3.
    currentZoom = z - (p.z + offset_.z);
  }
  // The pan is subtracted, so the camera moves against the drag and the scene follows the finger.
  // With a base of 0, bounds of ±5 and x_ = 8, cx is held at -5 and x_ is then cut back to 5.
  const float cx = std::clamp(p.x - x_ + offset_.x, lo.x, hi.x);
  const float cy = std::clamp(p.y - y_ + offset_.y, lo.y, hi.y);
  // The pan, like the zoom, never runs past the bounds: a drag back moves the view at once.
  x_ = p.x + offset_.x - cx;
  y_ = p.y + offset_.y - cy;
  targetTransform_->transform()->SetPosition(Vector3(cx, cy, z));
  if (ortho() && mainCamera) mainCamera->SetOrthographicSize(currentZoom);
}

void PanZoomCamera::ResetPosition() {
  // This position is fixed and ignores both offset and bounds; the next HandleCamera computes the
  // place again from the reference object plus the offset.
  if (targetTransform_) targetTransform_->transform()->SetPosition(Vector3(0, 0, -6));
  currentZoom = 0;
  x_ = 0;
  y_ = 0;
}

// --- labels and the collider click ----------------------------------------------------------------------

void FaceCamera::Start() { camera_ = engine::Camera::main(); }

void FaceCamera::LateUpdate() {
  if (!camera_) return;
  const engine::Quaternion r = camera_->transform()->rotation();
  engine::Transform* t = transform();
  // Aims along the camera's forward direction rather than at the camera, so labels stay parallel
  // to the view plane wherever they stand.
  t->LookAt(t->position() + r * Vector3::forward(), r * Vector3::up());
}

void BoxColliderHandler::Reflect(engine::TypeBuilder<BoxColliderHandler>& t) {
  t.Field("toggle", &BoxColliderHandler::toggle);
}

void BoxColliderHandler::OnMouseDown() {
  if (!toggle) return;
  toggle->SetIsOn(true);
  // Invoked whatever the toggle's earlier state, so pressing the object of a topic that is already
  // on still reaches the listeners.
  toggle->onValueChanged.Invoke(true);
}

// --- registration ------------------------------------------------------------------------------------------

namespace {
// The row index makes these separate types, so two modules using the same kind of component do not
// register one type under two names.
template <size_t I>
class ModuleTwoStage final : public TwoStageTurnCamera {};
template <size_t I>
class ModuleTilt final : public TiltRevealCamera {};
template <size_t I>
class ModuleOrbit final : public OrbitCamera {};
template <size_t I>
class ModuleFaceCamera final : public FaceCamera {};
template <size_t I>
class ModuleBoxCollider final : public BoxColliderHandler {};

template <size_t I>
void RegisterRow() {
  constexpr const LessonCameraRow& row = kLessonCameraRows[I];
  const std::string prefix = row.prefix;
  const std::string camera = prefix + CameraClassName(row.camera);
  // The row is a compile-time constant, so just the matching branch is instantiated. The last
  // branch takes whatever kind is left, now the three pan-and-zoom ones; a new kind with a class
  // of its own needs a branch before it.
  if constexpr (row.camera == CameraKind::TwoStageTurn)
    engine::RegisterType<ModuleTwoStage<I>, TwoStageTurnCamera>(camera.c_str());
  else if constexpr (row.camera == CameraKind::TiltReveal)
    engine::RegisterType<ModuleTilt<I>, TiltRevealCamera>(camera.c_str());
  else if constexpr (row.camera == CameraKind::Orbit)
    engine::RegisterType<ModuleOrbit<I>, OrbitCamera>(camera.c_str());
  else if constexpr (row.camera != CameraKind::None)
    engine::RegisterType<ModulePanZoomCamera<I>, PanZoomCamera>(camera.c_str());
  if constexpr (row.faceCamera) engine::RegisterType<ModuleFaceCamera<I>, FaceCamera>((prefix + "FaceCamera").c_str());
  // Reuses the row's FaceCamera type under a second name; no row in the table sets both label
  // flags.
  if constexpr (row.billboardText)
    engine::RegisterType<ModuleFaceCamera<I>, FaceCamera>((prefix + "BillboardText").c_str());
  if constexpr (row.colliderClick)
    engine::RegisterType<ModuleBoxCollider<I>, BoxColliderHandler>((prefix + "BoxColliderHandler").c_str());
}

template <size_t... I>
void RegisterRows(std::index_sequence<I...>) {
  (RegisterRow<I>(), ...);
}
}  // namespace

void RegisterLessonCameras() {
  engine::RegisterType<TwoStageTurnCamera, engine::MonoBehaviour>("KnowledgeScene.TwoStageTurnCamera");
  engine::RegisterType<TiltRevealCamera, engine::MonoBehaviour>("KnowledgeScene.TiltRevealCamera");
  engine::RegisterType<OrbitCamera, engine::MonoBehaviour>("KnowledgeScene.OrbitCamera");
  engine::RegisterType<PanZoomCamera, engine::MonoBehaviour>("KnowledgeScene.PanZoomCamera");
  engine::RegisterType<FaceCamera, engine::MonoBehaviour>("KnowledgeScene.FaceCamera");
  engine::RegisterType<BoxColliderHandler, engine::MonoBehaviour>("KnowledgeScene.BoxColliderHandler");
  // The count comes from the table, so a new row of an existing kind is registered without a
  // change here.
  RegisterRows(std::make_index_sequence<kLessonCameraRows.size()>{});
}

}  // namespace globe::knowledgepanel
