/*
 * Gives the earth revolution lesson its automatic and manual modes. The controller owns isAutoMode
 * and switches the earth, the camera and the slider together, while the earth's touch handlers
 * look the mode up through the controller's static instance. In automatic mode Update advances
 * process along the track; in manual mode a drag does so through DragStep, and both place the
 * earth with MoveTo. The camera eases its tilt while isCtrl is set and glides between a recorded
 * pose and the manual one, so the pose must be recorded before the glide to the manual view
 * starts.
 */
#include "lessons/earthmotion/EarthRevolution.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Subscribers.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweening.h"
#include "lessons/earthmotion/GestureHooks.h"

namespace globe::earthmotion {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {
// Holds the controller that woke last; a later one replaces it. It can be empty, so the touch
// handlers test Instance() before use.
engine::Ref<EarthRevolutionController> gController;

// The angle between two screen directions, 0 when either is too short to have one.
float AngleBetween(Vector2 a, Vector2 b) {
  if (a.magnitude() * b.magnitude() < 1e-15f) return 0;
  return Vector2::Angle(a, b);
}
}  // namespace

// --- the earth ---------------------------------------------------------------------------------

void EarthRevolution::Reflect(engine::TypeBuilder<EarthRevolution>& t) {
  t.Field("isRotate", &EarthRevolution::isRotate)
      .Field("isRevolute", &EarthRevolution::isRevolute)
      .Field("slideFactor", &EarthRevolution::slideFactor)
      .Field("angleRange", &EarthRevolution::angleRange)
      .Field("directLight", &EarthRevolution::directLight)
      .Field("hand", &EarthRevolution::hand)
      .Field("handSprite", &EarthRevolution::handSprite)
      .Method("AutoMode", &EarthRevolution::AutoMode)
      .Method("ManualMode", &EarthRevolution::ManualMode)
      .Method("HandTipAnim", &EarthRevolution::HandTipAnim);
}

// Replaces the base Start without calling it, so process is not moved to 0.5 and mr is not looked
// up.
void EarthRevolution::Start() { SubscribeGestures(this); }

void EarthRevolution::OnDestroy() {
  UnsubscribeGestures(this);
  KillHint();
}

// The handle is replaced by an empty one, so calling this with no hint running does nothing.
void EarthRevolution::KillHint() {
  if (sequence) sequence.Kill(true);
  sequence = engine::Sequence();
}

void EarthRevolution::MoveTo(float p) {
  if (track) transform()->SetPosition(track->EvaluatePosition(p));
}

void EarthRevolution::AutoMode() {
  // The hint is ended before the sprite is hidden, because its fade would otherwise go on writing
  // the sprite's alpha.
  KillHint();
  isRevolute = true;
  isRotate = true;
  if (handSprite) handSprite->SetColor(engine::Color(1, 1, 1, 0));
}

// With both flags off the earth stands still until a finger picks it up.
void EarthRevolution::ManualMode() {
  isRevolute = false;
  isRotate = false;
  HandTipAnim();
}

// Fades the hand from opaque to clear while it slides a tenth of the path ahead of the earth. Both
// tweens last 1 second, repeat 4 times from their start and are inserted at time 0, so they stay
// in step for 4 seconds.
void EarthRevolution::HandTipAnim() {
  if (handSprite) handSprite->SetColor(engine::Color(1, 1, 1, 1));
  if (hand) hand->SetPosition(transform()->position());
  engine::Ref<EarthRevolution> self(this);
  engine::Ref<engine::SpriteRenderer> sprite = handSprite;
  auto fade = engine::Tweening::To(
      [sprite](float a) { if (sprite) sprite->SetColor(engine::Color(1, 1, 1, a)); }, 1.0f, 0.0f, 1.0f);
  fade.SetLoops(4, engine::LoopType::Restart);
  // The start is copied, so the hint's path stays fixed even if process changes while it runs.
  const float from = process;
  auto slide = engine::Tweening::To(
      [self](float s) { if (self && self->hand && self->track) self->hand->SetPosition(self->track->EvaluatePosition(s)); },
      from, from + 0.1f, 1.0f);
  slide.SetEase(engine::Ease::Linear).SetLoops(4, engine::LoopType::Restart);
  sequence = engine::Tweening::Sequence();
  sequence.Insert(0, fade).Insert(0, slide);
}

void EarthRevolution::Update() {
  const float dt = engine::Time::deltaTime();
  if (isRevolute && process < 1) {
    process += revoluteSpeed * factor * dt;
    if (process >= 1) process = 0;
    MoveTo(process);
  }
  // Separate from isRevolute because a held earth in manual mode spins without revolving by
  // itself. Unlike the base class, the spin is not scaled by factor.
  if (isRotate) {
    const Vector3 e = transform()->eulerAngles();
    transform()->SetEulerAngles({e.x, e.y, e.z + rotateSpeed * dt});
  }
  // Runs in both modes, so the light also follows a dragged earth. It points from the sun towards
  // the earth, and keeps its last rotation when the two coincide, since there is then no direction
  // to look along.
  if (directLight && sun) {
    const Vector3 d = transform()->position() - sun->position();
    const Vector3 u = d.magnitude() < 0.00001f ? Vector3::zero() : d.normalized();
    if (u != Vector3::zero()) directLight->SetRotation(Quaternion::LookRotation(u));
  }
}

// The tangent's x and z are compared with the screen's x and y. With tangent (1, 0, 0),
// slideFactor 0.001 and angleRange 60, a move of (10, 0) takes p from 0.3 to 0.31 and (-10, 0)
// takes it to 0.29, while (0, 10) is 90 degrees from both directions and changes nothing. An
// angleRange of at most 90 keeps a move with a clear direction from matching both branches.
float EarthRevolution::DragStep(float p, Vector2 move, Vector3 t, float slideFactor, float angleRange) {
  const Vector2 along{t.x, t.z};
  if (AngleBetween(move, along) < angleRange) {
    p += std::abs(move.x) * slideFactor;
    if (p >= 1) p = 0;
  }
  if (AngleBetween(move, -along) < angleRange) {
    p -= std::abs(move.x) * slideFactor;
    if (p <= 0) p = 1;
  }
  return p;
}

void EarthRevolution::Gesture_OnFingerDown(const engine::GestureFinger& finger) {
  EarthRevolutionController* c = EarthRevolutionController::Instance();
  if (!c || c->isAutoMode) return;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  engine::RaycastHit hit;
  const engine::Ray ray = cam->ScreenPointToRay(Vector3(finger.screenPosition.x, finger.screenPosition.y, 0));
  // The object hit must be named exactly "earth", so renaming it in the scene stops the drag from
  // starting.
  if (!engine::Physics::Raycast(ray, hit) || !hit.collider() || hit.collider()->gameObject()->name() != "earth") return;
  isDrag = true;
  isRotate = true;
  KillHint();
}

void EarthRevolution::Gesture_OnFingerUp(const engine::GestureFinger&) {
  EarthRevolutionController* c = EarthRevolutionController::Instance();
  // Leaving early in automatic mode matters: lifting a finger would otherwise clear the isRotate
  // that AutoMode set and stop the spin.
  if (!c || c->isAutoMode) return;
  isDrag = false;
  isRotate = false;
}

void EarthRevolution::Gesture_OnGesture(const std::vector<engine::GestureFinger>& fingers) {
  if (!isDrag || !track) return;
  const float before = process;
  process = DragStep(process, engine::Gestures::GetScreenDelta(fingers), track->EvaluateTangent(process), slideFactor,
                     angleRange);
  if (process != before) MoveTo(process);
}

// --- the controller ----------------------------------------------------------------------------

void EarthRevolutionController::Reflect(engine::TypeBuilder<EarthRevolutionController>& t) {
  // The registered names differ from the members in two places: "auto" is a C++ keyword and cannot
  // name a member, and "OnResetClick" stands for OnClickReset.
  t.Field("auto", &EarthRevolutionController::autoButton)
      .Field("manual", &EarthRevolutionController::manual)
      .Field("cameraCtrl", &EarthRevolutionController::cameraCtrl)
      .Field("isAutoMode", &EarthRevolutionController::isAutoMode)
      .Method("OnClickAuto", &EarthRevolutionController::OnClickAuto)
      .Method("OnClickManual", &EarthRevolutionController::OnClickManual)
      .Method("OnResetClick", &EarthRevolutionController::OnClickReset);
}

EarthRevolutionController* EarthRevolutionController::Instance() { return gController.get(); }

void EarthRevolutionController::Awake() { gController = engine::Ref<EarthRevolutionController>(this); }

// Null when the field is empty or holds another kind of revolution, so callers test the result.
EarthRevolution* EarthRevolutionController::earth() const { return dynamic_cast<EarthRevolution*>(earthRevolution.get()); }

void EarthRevolutionController::Start() {
  engine::Ref<EarthRevolutionController> self(this);
  if (autoButton) autoButton->onClick.AddListener([self] { if (self) self->OnClickAuto(); });
  if (manual) manual->onClick.AddListener([self] { if (self) self->OnClickManual(); });
  // The base Start runs Init, but this module's row has setsSlider false, so the slider and the
  // factor keep their values until the slider is moved.
  EarthMotionController::Start();
  isAutoMode = true;
  if (cameraCtrl) cameraCtrl->isCtrl = true;
  if (EarthRevolution* e = earth()) e->AutoMode();
}

void EarthRevolutionController::Squash(engine::ui::Button* button) {
  if (button) engine::DOScaleY(button->transform(), 0, 0.1f).SetLoops(2, engine::LoopType::Yoyo);
}

// Shared by the auto button and reset. It does not move the camera; both callers start that glide
// themselves.
void EarthRevolutionController::EnterAutoMode() {
  if (cameraCtrl) cameraCtrl->isCtrl = true;
  if (EarthRevolution* e = earth()) e->AutoMode();
  if (speedSlider) speedSlider->gameObject()->SetActive(true);
  isAutoMode = true;
}

void EarthRevolutionController::OnClickAuto() {
  PlayClick();
  Squash(autoButton.get());
  // A press in automatic mode gives just the sound and the squash; going on would pull the camera
  // from its current tilt to the recorded pose.
  if (isAutoMode) return;
  if (cameraCtrl) cameraCtrl->AutoViewAngle();
  EnterAutoMode();
}

void EarthRevolutionController::OnClickManual() {
  PlayClick();
  Squash(manual.get());
  // A second pass would record the manual view as the pose to return to, and the automatic view
  // would be lost.
  if (!isAutoMode) return;
  if (cameraCtrl) {
    cameraCtrl->isCtrl = false;
    cameraCtrl->ManualViewAngle();
  }
  if (EarthRevolution* e = earth()) e->ManualMode();
  if (speedSlider) speedSlider->gameObject()->SetActive(false);
  isAutoMode = false;
}

void EarthRevolutionController::OnClickReset() {
  PlayClick();
  if (explainSource) {
    explainSource->Stop();
    explainSource->Play();
  }
  Pulse(reset.get());
  // InitPos has to come first: it makes the start pose the recorded one, and AutoViewAngle then
  // glides there.
  if (cameraCtrl) {
    cameraCtrl->InitPos();
    cameraCtrl->AutoViewAngle();
  }
  if (!isAutoMode) EnterAutoMode();
}

// --- the camera --------------------------------------------------------------------------------

void EarthRevolutionCameraCtrl::Reflect(engine::TypeBuilder<EarthRevolutionCameraCtrl>& t) {
  t.Field("isCtrl", &EarthRevolutionCameraCtrl::isCtrl)
      .Field("sun", &EarthRevolutionCameraCtrl::sun)
      .Field("ui", &EarthRevolutionCameraCtrl::ui)
      .Field("lerpSpeed", &EarthRevolutionCameraCtrl::lerpSpeed)
      .Field("manualPos", &EarthRevolutionCameraCtrl::manualPos)
      .Field("manualEuler", &EarthRevolutionCameraCtrl::manualEuler)
      .Method("ManualViewAngle", &EarthRevolutionCameraCtrl::ManualViewAngle)
      .Method("AutoViewAngle", &EarthRevolutionCameraCtrl::AutoViewAngle)
      .Method("InitPos", &EarthRevolutionCameraCtrl::InitPos);
}

// Looking 30 degrees down along world z gives 30. The angle is taken from the world's forward
// axis, so a sideways turn counts in it too.
float EarthRevolutionCameraCtrl::Pitch(Vector3 forward) {
  return Vector3::SignedAngle(forward, Vector3::forward(), Vector3::left());
}

void EarthRevolutionCameraCtrl::Start() {
  rotateSpeed = 2;
  SubscribeGestures(this);
  targetVal = currentVal = 0;
  initPos = transform()->position();
  initRot = transform()->eulerAngles();
  // Recording the start pose here lets AutoViewAngle work before any manual view has been used.
  recordPos = initPos;
  recordEuler = initRot;
  lastPos = initPos;
  lastRot = transform()->rotation();
}

void EarthRevolutionCameraCtrl::OnDestroy() { UnsubscribeGestures(this); }

void EarthRevolutionCameraCtrl::Update() {
  engine::Transform* t = transform();
  // Done before the early return, so ui keeps facing along the camera's view while the tilt is at
  // rest.
  if (ui) ui->SetRotation(Quaternion::LookRotation(t->forward()));
  if (std::abs(targetVal - currentVal) <= 0.01f) return;
  // The pose is kept so that a step past the pitch limits can be undone below.
  lastPos = t->position();
  lastRot = t->rotation();
  const float dt = engine::Time::deltaTime();
  // Closes part of the gap per frame: from 0 towards 10 with lerpSpeed 5 and a 0.02 second frame,
  // currentVal becomes 1. The clamp stops a long frame from overshooting the target.
  currentVal += (targetVal - currentVal) * std::clamp(lerpSpeed * dt, 0.0f, 1.0f);
  if (sun) t->RotateAround(sun->position(), t->right(), currentVal * rotateSpeed * dt);
  const float p = Pitch(t->forward());
  // Takes back the whole step, position and rotation together, so the camera stays on its arc
  // round the sun; a step that ends at pitch 1.2 is undone.
  if (p >= 90 || p <= 1.5f) t->SetPositionAndRotation(lastPos, lastRot);
}

// The pose is read before the tweens start, since they change the transform it is read from.
void EarthRevolutionCameraCtrl::ManualViewAngle() {
  recordPos = transform()->position();
  recordEuler = transform()->eulerAngles();
  engine::DOMove(transform(), manualPos, 0.3f);
  engine::DORotate(transform(), manualEuler, 0.3f);
}

void EarthRevolutionCameraCtrl::AutoViewAngle() {
  engine::DOMove(transform(), recordPos, 0.3f);
  engine::DORotate(transform(), recordEuler, 0.3f);
}

// Moves nothing by itself; it sets where the next AutoViewAngle will go.
void EarthRevolutionCameraCtrl::InitPos() {
  recordPos = initPos;
  recordEuler = initRot;
}

void EarthRevolutionCameraCtrl::Gesture_OnFingerDown(const engine::GestureFinger& finger) {
  isSlide = !EarthMotionCamCtrl::OverInterface(finger);
}

void EarthRevolutionCameraCtrl::Gesture_OnFingerUp(const engine::GestureFinger&) {
  isSlide = false;
  // Just the target drops to 0; Update eases currentVal after it, so the tilt runs out smoothly
  // instead of stopping dead.
  targetVal = 0;
}

void EarthRevolutionCameraCtrl::Gesture_OnGesture(const std::vector<engine::GestureFinger>& fingers) {
  // A drag of 12 pixels up sets the target to -12. In manual mode isCtrl is false, so the same
  // drag leaves the tilt alone.
  if (isCtrl && isSlide) targetVal = -engine::Gestures::GetScreenDelta(fingers).y;
}

}  // namespace globe::earthmotion
