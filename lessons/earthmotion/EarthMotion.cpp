/*
 * Runs the behaviour the earth-motion lessons share: a controller that turns the slider value into
 * a speed factor, an earth that travels and spins by that factor, an earth that just spins, and a
 * touch camera. The controller reaches the orbit by writing its factor field, which the orbit
 * reads in its next Update. The camera works apart from that path, driven by gesture callbacks
 * between Start and OnDestroy. Its Start has to run before InitPos, because the pose InitPos
 * restores is recorded there. Lessons differ through their module row and the virtual hooks.
 */
#include "lessons/earthmotion/EarthMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Subscribers.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/EventSystem.h"
#include "frame/lessonkit/StudentConstants.h"
#include "frame/lessonkit/Util.h"
#include "lessons/earthmotion/GestureHooks.h"

namespace globe::earthmotion {

using engine::Vector3;

// --- EarthMotionController ---------------------------------------------------------------------

void EarthMotionController::Reflect(engine::TypeBuilder<EarthMotionController>& t) {
  t.Field("earthRevolution", &EarthMotionController::earthRevolution)
      .Field("camCtrl", &EarthMotionController::camCtrl)
      .Field("home", &EarthMotionController::home)
      .Field("reset", &EarthMotionController::reset)
      .Field("sound", &EarthMotionController::sound)
      .Field("arrow", &EarthMotionController::arrow)
      .Field("explain", &EarthMotionController::explain)
      .Field("speedSlider", &EarthMotionController::speedSlider)
      .Field("speedLabel", &EarthMotionController::speedLabel)
      .Field("clickSource", &EarthMotionController::clickSource)
      .Field("explainSource", &EarthMotionController::explainSource)
      .Field("isExpand", &EarthMotionController::isExpand)
      .Method("Init", &EarthMotionController::Init)
      .Method("OnClickHome", &EarthMotionController::OnClickHome)
      .Method("OnClickReset", &EarthMotionController::OnClickReset)
      .Method("OnClickSound", &EarthMotionController::OnClickSound)
      .Method("OnClickArrow", &EarthMotionController::OnClickArrow)
      .Method("OnSliderSpeed", &EarthMotionController::OnSliderSpeed);
}

// Two straight pieces that meet at factor 1 when v is 0.5, so the speed does not jump at the
// slider's middle. With top 40, v 0.25 gives 0.5 and v 0.75 gives 1 + 39 * 0.5 = 20.5. The clamps
// hold a v outside 0 to 1 at factor 0 or top.
float EarthMotionController::SpeedFactor(float v, float top) {
  if (v <= 0.5f) return std::clamp(2.0f * v, 0.0f, 1.0f);
  return 1.0f + (top - 1.0f) * std::clamp(2.0f * (v - 0.5f), 0.0f, 1.0f);
}

void EarthMotionController::Start() {
  // Clips arrive and buttons fire later, so the callbacks capture a Ref and test it before
  // touching the controller.
  engine::Ref<EarthMotionController> self(this);
  StartCoroutine(Util::LoadFileFromAddress<engine::AudioClip>(
      std::string(module_.clickClip), [self](engine::AudioClip* clip) { if (self) self->OnLoaded(clip); }));
  StartCoroutine(Util::LoadFileFromAddress<engine::AudioClip>(
      std::string(module_.explainClip), [self](engine::AudioClip* clip) { if (self) self->OnLoaded1(clip); }));
  // A call through a member pointer still dispatches virtually, so a module's override of
  // OnClickReset or OnClickSound is what the button runs.
  auto bind = [self](engine::Ref<engine::ui::Button>& button, void (EarthMotionController::*handler)()) {
    if (button) button->onClick.AddListener([self, handler] { if (self) (self.get()->*handler)(); });
  };
  bind(home, &EarthMotionController::OnClickHome);
  if (module_.hasReset) bind(reset, &EarthMotionController::OnClickReset);
  bind(arrow, &EarthMotionController::OnClickArrow);
  bind(sound, &EarthMotionController::OnClickSound);
  if (speedSlider) speedSlider->onValueChanged.AddListener([self](float v) { if (self) self->OnSliderSpeed(v); });
  Init();
}

void EarthMotionController::Init() {
  if (speedSlider && module_.setsSlider) {
    // The value is set silently and the handler called by hand, so the listener does not run as
    // well. A start value of 0.5 gives factor 1 and the label 1.0.
    speedSlider->SetValueWithoutNotify(module_.sliderStart);
    OnSliderSpeed(speedSlider->value());
  }
  // While true, the next arrow press moves the panel by plus panelMove. It is set before OnInit so
  // that a module's hook finds it in place.
  isExpand = true;
  OnInit();
}

void EarthMotionController::OnLoaded(engine::AudioClip* clip) {
  if (clickSource) clickSource->SetClip(clip);
}

void EarthMotionController::OnLoaded1(engine::AudioClip* clip) {
  if (!explainSource) return;
  explainSource->SetClip(clip);
  explainSource->Play();
}

void EarthMotionController::PlayClick() {
  if (clickSource) clickSource->Play();
}

// Shrinks the button to scale 0.2 and back, 0.1 seconds each way; the second Yoyo loop is the way
// back.
void EarthMotionController::Pulse(engine::ui::Button* button) {
  if (button) engine::DOScale(button->transform(), 0.2f, 0.1f).SetLoops(2, engine::LoopType::Yoyo);
}

void EarthMotionController::OnClickHome() {
  PlayClick();
  engine::SceneManager::LoadScene(StudentConstants::STUDENT_DOWNLOAD_MANAGER);
}

// Affects the camera alone: the orbit, the slider and the narration carry on.
void EarthMotionController::OnClickReset() {
  PlayClick();
  Pulse(reset.get());
  if (camCtrl) camCtrl->InitPos();
}

void EarthMotionController::OnClickSound() {
  PlayClick();
  Pulse(sound.get());
  if (explainSource) {
    // Stopping first makes the narration begin again from its start, even when it is still
    // playing.
    explainSource->Stop();
    explainSource->Play();
  }
}

// The panel moves by a relative amount whose sign alternates: with panelMove 445 the first press
// adds 445 and the next takes it off. The arrow's angle is absolute, so it cannot accumulate. Both
// read the old isExpand, which is why the flag flips last.
void EarthMotionController::OnClickArrow() {
  PlayClick();
  const float move = isExpand ? module_.panelMove : -module_.panelMove;
  if (explain) engine::DOLocalMoveX(explain.get(), move, 0.2f).SetRelative(true);
  if (arrow) arrow->transform()->SetLocalEulerAngles(isExpand ? Vector3(0, 0, 180) : Vector3::zero());
  isExpand = !isExpand;
}

// The label shows the factor, not the slider position: 0.75 with top 40 reads 20.5.
void EarthMotionController::OnSliderSpeed(float value) {
  const float f = SpeedFactor(value, module_.sliderTop);
  ApplyFactor(f);
  if (speedLabel) speedLabel->SetText(engine::ToString(f, "f1"));
}

void EarthMotionController::ApplyFactor(float f) {
  if (earthRevolution) earthRevolution->factor = f;
}

// --- EarthMotionRevolution ---------------------------------------------------------------------

void EarthMotionRevolution::Reflect(engine::TypeBuilder<EarthMotionRevolution>& t) {
  t.Field("rotateSpeed", &EarthMotionRevolution::rotateSpeed)
      .Field("revoluteSpeed", &EarthMotionRevolution::revoluteSpeed)
      .Field("factor", &EarthMotionRevolution::factor)
      .Field("process", &EarthMotionRevolution::process)
      .Field("track", &EarthMotionRevolution::track)
      .Field("sun", &EarthMotionRevolution::sun)
      .Field("bigEarth", &EarthMotionRevolution::bigEarth);
}

// A triangle wave: -23.43 at p 0, 0 at 0.25, 23.43 at 0.5, 0 at 0.75 and -23.43 again at 1. Both
// ends agree, so the tilt does not jump when process wraps from 1 to 0.
float EarthMotionRevolution::Tilt(float p) {
  if (p < 0.5f) return -23.43f + 46.86f * 2.0f * p;
  return 23.43f - 46.86f * 2.0f * (p - 0.5f);
}

void EarthMotionRevolution::Start() {
  mr = engine::Ref<engine::MeshRenderer>(GetComponent<engine::MeshRenderer>());
  // Overrides any process value from the scene: the orbit begins halfway round the path.
  process = 0.5f;
  if (track) transform()->SetPosition(track->EvaluatePosition(process));
}

void EarthMotionRevolution::Update() {
  const float dt = engine::Time::deltaTime();
  process += revoluteSpeed * factor * dt;
  if (process >= 1.0f) process = 0.0f;  // the overshoot is dropped
  // The position is set before the light direction below is computed, so the materials get the
  // direction for this frame's place on the orbit.
  if (track) transform()->SetPosition(track->EvaluatePosition(process));
  if (bigEarth) bigEarth->SetLocalEulerAngles({0, 0, Tilt(process)});
  OnProcess(process);
  const Vector3 e = transform()->eulerAngles();
  transform()->SetEulerAngles({e.x, e.y, e.z + rotateSpeed * factor * dt});
  if (mr && sun) {
    // d points from the sun to the earth, and its negated unit vector therefore points to the sun.
    // When the two coincide there is no direction and a zero vector is passed.
    const Vector3 d = transform()->position() - sun->position();
    const Vector3 u = d.magnitude() < 0.00001f ? Vector3::zero() : d.normalized();
    // Every material of the earth: a globe model may come in halves, one material each.
    for (engine::Material* m : mr->materials())
      if (m) m->SetVector("_CustomLight", engine::Vector4(-u.x, -u.y, -u.z, 0));
  }
}

// --- EarthMotionRotate -------------------------------------------------------------------------

void EarthMotionRotate::Reflect(engine::TypeBuilder<EarthMotionRotate>& t) {
  t.Field("rotateSpeed", &EarthMotionRotate::rotateSpeed);
}

void EarthMotionRotate::Update() {
  const Vector3 e = transform()->localEulerAngles();
  // No speed factor enters here; AfterSpin then sees the angle already updated.
  transform()->SetLocalEulerAngles({e.x, e.y + rotateSpeed * engine::Time::deltaTime(), e.z});
  AfterSpin();
}

// --- EarthMotionCamCtrl ------------------------------------------------------------------------

void EarthMotionCamCtrl::Reflect(engine::TypeBuilder<EarthMotionCamCtrl>& t) {
  t.Field("rotateSpeed", &EarthMotionCamCtrl::rotateSpeed)
      .Field("scaleFactor", &EarthMotionCamCtrl::scaleFactor)
      .Field("earth", &EarthMotionCamCtrl::earth)
      .Field("minDis", &EarthMotionCamCtrl::minDis)
      .Field("maxDis", &EarthMotionCamCtrl::maxDis)
      .Field("uiLabels", &EarthMotionCamCtrl::uiLabels)
      .Method("InitPos", &EarthMotionCamCtrl::InitPos);
}

void EarthMotionCamCtrl::Start() {
  // Replaces the scene's rotateSpeed.
  rotateSpeed = 2;
  SubscribeGestures(this);
  initPos = transform()->position();
  initRot = transform()->rotation();
}

void EarthMotionCamCtrl::OnDestroy() {
  UnsubscribeGestures(this);
}

void EarthMotionCamCtrl::Update() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  // Labels take the camera's own up vector, so they stay upright on the screen however the camera
  // is turned.
  const Vector3 at = cam->transform()->position(), up = cam->transform()->up();
  for (auto& label : uiLabels)
    if (label) label->LookAt(at, up);
}

void EarthMotionCamCtrl::InitPos() { transform()->SetPositionAndRotation(initPos, initRot); }

bool EarthMotionCamCtrl::OverInterface(const engine::GestureFinger& finger) {
  auto* es = engine::ui::EventSystem::current();
  // Without an event system nothing can be hit, so the finger counts as being off the interface.
  if (!es) return false;
  engine::ui::PointerEventData data(es);
  data.position = finger.screenPosition;
  std::vector<engine::ui::RaycastResult> hits;
  es->RaycastAll(data, hits);
  return !hits.empty();
}

// Decided once, when the finger goes down: a drag begun off the interface keeps turning the camera
// even if it later crosses a button.
void EarthMotionCamCtrl::Gesture_OnFingerDown(const engine::GestureFinger& finger) { isSlide = !OverInterface(finger); }

void EarthMotionCamCtrl::Gesture_OnFingerUp(const engine::GestureFinger&) { isSlide = false; }

void EarthMotionCamCtrl::Gesture_OnGesture(const std::vector<engine::GestureFinger>& fingers) {
  if (!earth) return;
  engine::Transform* t = transform();
  const Vector3 centre = earth->position();
  const Vector3 toEarth = centre - t->position();
  const Vector3 d = toEarth.magnitude() < 0.00001f ? Vector3::zero() : toEarth.normalized();
  const float r = engine::Gestures::GetPinchRatio(fingers);
  // A ratio above 1 backs the camera away from the earth and one below 1 brings it nearer: with
  // scaleFactor 1, ratio 1.1 adds 0.1 to the distance.
  t->SetPosition(t->position() - d * (scaleFactor * (r - 1.0f)));
  // Both limits put the camera back on the line to the earth that it had before the move, so a
  // pinch changes the distance and not the viewing side.
  if (Vector3::Distance(t->position(), centre) > maxDis) t->SetPosition(centre - d * maxDis);
  if (Vector3::Distance(t->position(), centre) < minDis) t->SetPosition(centre - d * minDis);
  // Turning waits until the pinch ratio is practically 1, so zooming does not also swing the view.
  // isSlide gates the turning but not the zoom.
  if (std::abs(r - 1.0f) < 0.001f && isSlide) {
    const engine::Vector2 move = engine::Gestures::GetScreenDelta(fingers);
    const float dt = engine::Time::deltaTime();
    t->RotateAround(centre, Vector3::up(), move.x * rotateSpeed * dt);
    // The right axis is read after the turn about the world's up, so the second turn uses the
    // camera's new heading. A 50 pixel move at rotateSpeed 2 and a 0.02 second frame is 2 degrees.
    t->RotateAround(centre, t->right(), -move.y * rotateSpeed * dt);
  }
}

}  // namespace globe::earthmotion
