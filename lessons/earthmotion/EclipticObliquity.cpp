/*
 * Builds and takes down an animated diagram according to how far the camera is tilted. A drag
 * moves a target pose, Update eases the camera towards it and hands the resulting pitch to
 * ControlDiagram, which runs ShowAnim inside the range and HideAnim outside it. Both are tween
 * sequences over the same objects, so one has to be finished before the other starts. The flags
 * isShowAnim and isHideAnim tell whether a sequence is running, not whether the diagram is
 * visible.
 */
#include "lessons/earthmotion/EclipticObliquity.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Time.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Subscribers.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Text.h"
#include "lessons/earthmotion/GestureHooks.h"

namespace globe::earthmotion {

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Sequence;
using engine::Tweener;
using engine::Vector3;

namespace {

// Set in Awake and read through Instance, which is how the camera reaches the controller.
engine::Ref<EclipticObliquityController> gController;

// Switches nothing itself but returns a callback for a sequence to run later. The reference is
// captured by value and tested when the callback runs.
auto SetActive(Ref<GameObject> go, bool on) {
  return [go, on] { if (go) go->SetActive(on); };
}

void Deactivate(std::initializer_list<Ref<GameObject>> objects) {
  for (const Ref<GameObject>& go : objects)
    if (go) go->SetActive(false);
}

// A fill amount tween from the image's value when it starts (a timing-only tween without one).
Tweener Fill(Ref<engine::ui::Image> image, float to, float duration) {
  // Reading the present value lets a build run again over a finished diagram without visible
  // movement, from 1 to 1. A missing image still takes up its duration, so later steps keep their
  // times.
  return engine::Tweening::To([image] { return image ? image->fillAmount() : 0.0f; },
                              [image](float v) { if (image) image->SetFillAmount(v); }, to, duration);
}

engine::ui::Text* TextOf(const Ref<GameObject>& label) {
  // The true includes inactive objects, which is needed because a take-down may be put together
  // while its labels are switched off.
  return label ? label->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
}

// A label's text fading out; at its end the label (and its line, if any) is switched off and the
// text is opaque white again for the next build. The ended fade writes no alpha any more: a
// sequence may step a tween that has just ended once more at its end value, which would leave the
// next build's label invisible.
Tweener FadeOut(Ref<GameObject> label, Ref<GameObject> line = {}) {
  Ref<engine::ui::Text> text(TextOf(label));
  // Shared, because the setter and the completion callback are separate lambdas: a bool captured
  // by value would change in one copy and stay false in the other.
  auto ended = std::make_shared<bool>(false);
  auto fade = engine::Tweening::To([text] { return text ? text->color().a : 0.0f; },
                                   [text, ended](float a) {
                                     if (!text || *ended) return;
                                     engine::Color c = text->color();
                                     c.a = a;
                                     text->SetColor(c);
                                   },
                                   0.0f, 0.2f);
  fade.OnComplete([label, line, text, ended] {
    *ended = true;
    Deactivate({label, line});
    if (text) text->SetColor(engine::Color(1, 1, 1, 1));
  });
  return fade;
}

// Ends a running sequence at once. Its skipped callbacks run too, so a finished build leaves the
// whole diagram shown and a finished take-down leaves nothing of it, arrows included.
void Finish(Sequence& s) {
  if (!s.IsActive()) return;
  // Complete has to come before Kill: it carries the objects to their end state and runs the
  // OnComplete that clears the running flag. Killing first would leave a half-built diagram and a
  // flag stuck at true.
  s.Complete(true);
  s.Kill();
}

}  // namespace

// --- the controller ----------------------------------------------------------------------------

void EclipticObliquityController::Reflect(engine::TypeBuilder<EclipticObliquityController>& t) {
  // InitDiagram is registered under the name "Init", so a lookup by name must use that.
  t.Field("cameraCtrl", &EclipticObliquityController::cameraCtrl)
      .Field("huangdaoxian", &EclipticObliquityController::huangdaoxian)
      .Field("chidaoxian", &EclipticObliquityController::chidaoxian)
      .Field("huangdao", &EclipticObliquityController::huangdao)
      .Field("chidao", &EclipticObliquityController::chidao)
      .Field("huangchijiaojiao", &EclipticObliquityController::huangchijiaojiao)
      .Field("du66", &EclipticObliquityController::du66)
      .Field("du23", &EclipticObliquityController::du23)
      .Field("arrow1", &EclipticObliquityController::arrow1)
      .Field("arrow2", &EclipticObliquityController::arrow2)
      .Field("arrow3", &EclipticObliquityController::arrow3)
      .Field("arrow4", &EclipticObliquityController::arrow4)
      .Field("yuan1", &EclipticObliquityController::yuan1)
      .Field("yuan2", &EclipticObliquityController::yuan2)
      .Field("xian1", &EclipticObliquityController::xian1)
      .Field("xian2", &EclipticObliquityController::xian2)
      .Field("isShowAnim", &EclipticObliquityController::isShowAnim)
      .Field("isHideAnim", &EclipticObliquityController::isHideAnim)
      .Method("Init", &EclipticObliquityController::InitDiagram)
      .Method("ShowAnim", &EclipticObliquityController::ShowAnim)
      .Method("HideAnim", &EclipticObliquityController::HideAnim);
}

EclipticObliquityController* EclipticObliquityController::Instance() { return gController.get(); }

void EclipticObliquityController::Awake() { gController = Ref<EclipticObliquityController>(this); }

void EclipticObliquityController::OnDestroy() {
  // The scene is going: its objects must not be switched by a sequence still running.
  if (showSequence) showSequence.Kill();
  // Killed without the Complete that Finish would make, since completing would run the remaining
  // callbacks on the objects.
  if (hideSequence) hideSequence.Kill();
}

void EclipticObliquityController::InitDiagram() {
  // Clears flags and objects but stops no sequence, so running ones must be finished first, as
  // OnClickReset does. The fills go to 0 because the tweens start from the present value.
  Deactivate({huangdaoxian, chidaoxian, huangdao, chidao, huangchijiaojiao, du66, du23, arrow1, arrow2, arrow3, arrow4});
  for (const Ref<engine::ui::Image>& image : {yuan1, yuan2, xian1, xian2})
    if (image) image->SetFillAmount(0);
  isShowAnim = false;
  isHideAnim = false;
  ShowAnim();
}

void EclipticObliquityController::ShowAnim() {
  Ref<EclipticObliquityController> self(this);
  Sequence s = engine::Tweening::Sequence();
  // Join runs beside the step appended before it. The lines appear at 0.2 s, the first line and
  // arc grow from 0.3 to 0.8, du66 comes at 0.9, the second pair grows from 1.0 to 1.5, du23 comes
  // at 1.6 and huangchijiaojiao at 1.7.
  s.AppendInterval(0.2f)
      .AppendCallback([self] {
        // SetActive only makes a callback; the trailing parentheses run it on the spot.
        if (self) for (auto* go : {&self->huangdaoxian, &self->chidaoxian, &self->huangdao, &self->chidao}) SetActive(*go, true)();
      })
      .AppendInterval(0.1f)
      .Append(Fill(xian1, 1, 0.5f).SetEase(engine::Ease::Linear).OnStart(SetActive(arrow1, true)).OnComplete(SetActive(arrow2, true)))
      .Join(Fill(yuan1, kLargeArc, 0.5f))
      .AppendInterval(0.1f)
      .AppendCallback(SetActive(du66, true))
      .AppendInterval(0.1f)
      .Append(Fill(xian2, 1, 0.5f).SetEase(engine::Ease::Linear).OnStart(SetActive(arrow3, true)).OnComplete(SetActive(arrow4, true)))
      .Join(Fill(yuan2, kSmallArc, 0.5f))
      .AppendInterval(0.1f)
      .AppendCallback(SetActive(du23, true))
      .AppendInterval(0.1f)
      .AppendCallback(SetActive(huangchijiaojiao, true));
  // Clearing the flag in OnComplete serves both ends, the natural one and the early one forced by
  // Finish.
  s.OnStart([self] { if (self) self->isShowAnim = true; }).OnComplete([self] { if (self) self->isShowAnim = false; });
  showSequence = s;
  // Playing from now on, not only from its first step: a second build asked for in this frame
  // would otherwise run beside this one, out of reach of the take-down.
  isShowAnim = true;
}

void EclipticObliquityController::HideAnim() {
  Ref<EclipticObliquityController> self(this);
  Sequence s = engine::Tweening::Sequence();
  // Undoes the build in reverse, about 1.2 seconds in all. The arrows are reversed too: arrow4
  // goes as the second line starts to shrink and arrow3 once it is gone, then arrow2 and arrow1
  // likewise.
  s.Append(FadeOut(huangchijiaojiao))
      .AppendInterval(0.1f)
      .Append(FadeOut(du23))
      .Join(Fill(xian2, 0, 0.2f).OnStart(SetActive(arrow4, false)).OnComplete(SetActive(arrow3, false)))
      .Join(Fill(yuan2, 0, 0.2f))
      .AppendInterval(0.1f)
      .Append(FadeOut(du66))
      .Join(Fill(xian1, 0, 0.2f).OnStart(SetActive(arrow2, false)).OnComplete(SetActive(arrow1, false)))
      .Join(Fill(yuan1, 0, 0.2f))
      .AppendInterval(0.1f)
      .Append(FadeOut(huangdao, huangdaoxian))
      .Join(FadeOut(chidao, chidaoxian))
      .AppendInterval(0.1f);
  s.OnStart([self] { if (self) self->isHideAnim = true; }).OnComplete([self] { if (self) self->isHideAnim = false; });
  hideSequence = s;
  isHideAnim = true;
}

// Called from the camera's Update with the current pitch; both bounds belong to the range. The
// opposite sequence is finished first, so the new one starts from a definite state: if the tilt
// leaves the range 0.9 s into a build, the diagram jumps to complete and then fades.
void EclipticObliquityController::ControlDiagram(float p) {
  if (p >= kShowMin && p <= kShowMax) {
    if (isHideAnim) Finish(hideSequence);
    if (!isShowAnim) ShowAnim();
  } else {
    if (isShowAnim) Finish(showSequence);
    if (!isHideAnim) HideAnim();
  }
}

void EclipticObliquityController::OnClickReset() {
  PlayClick();
  if (explainSource) {
    explainSource->Stop();
    explainSource->Play();
  }
  Pulse(reset.get());
  // This only sets the target, so the camera glides back over the following frames while the
  // diagram restarts at once.
  if (cameraCtrl) cameraCtrl->InitPos();
  // Both sequences end before InitDiagram, or their remaining steps would write into the freshly
  // cleared diagram.
  Finish(showSequence);
  Finish(hideSequence);
  InitDiagram();
}

// --- the camera --------------------------------------------------------------------------------

void EclipticObliquityCameraCtrl::Reflect(engine::TypeBuilder<EclipticObliquityCameraCtrl>& t) {
  t.Field("slideSpeed", &EclipticObliquityCameraCtrl::slideSpeed)
      .Field("earth", &EclipticObliquityCameraCtrl::earth)
      .Field("ui", &EclipticObliquityCameraCtrl::ui)
      .Method("InitPos", &EclipticObliquityCameraCtrl::InitPos);
}

// Measured about the left axis, so looking down counts as positive: 20 degrees below the horizon
// gives 20.
float EclipticObliquityCameraCtrl::Pitch(Vector3 forward) {
  return Vector3::SignedAngle(forward, Vector3::forward(), Vector3::left());
}

void EclipticObliquityCameraCtrl::Start() {
  slideSpeed = 2;
  SubscribeGestures(this);
  // The target begins at the current pose, so the camera rests until the first drag; the initial
  // copies are what InitPos returns to.
  targetPos = initPos = transform()->position();
  targetRot = initRot = transform()->rotation();
}

void EclipticObliquityCameraCtrl::OnDestroy() {
  UnsubscribeGestures(this);
}

void EclipticObliquityCameraCtrl::Update() {
  engine::Transform* t = transform();
  if (ui) ui->SetRotation(Quaternion::LookRotation(t->forward()));
  // Easing by a fraction never quite arrives, so this ends it within 0.00001 units and about 0.16
  // degrees.
  const bool there = (targetPos - t->position()).sqrMagnitude() < 1e-10f && Quaternion::Dot(t->rotation(), targetRot) > 0.999999f;
  if (!there) {
    // At 60 frames a second k is about 0.083. A stall of half a second would give 2.5; the clamp
    // makes that 1, which lands on the target instead of overshooting.
    const float k = std::clamp(5.0f * engine::Time::deltaTime(), 0.0f, 1.0f);
    t->SetPositionAndRotation(t->position() + (targetPos - t->position()) * k, Quaternion::Slerp(t->rotation(), targetRot, k));
  }
  // Uses the pose just set, not the target, so the diagram follows what is on screen.
  if (EclipticObliquityController* c = EclipticObliquityController::Instance()) c->ControlDiagram(Pitch(t->forward()));
}

void EclipticObliquityCameraCtrl::InitPos() {
  targetPos = initPos;
  targetRot = initRot;
}

void EclipticObliquityCameraCtrl::Gesture_OnFingerDown(const engine::GestureFinger& finger) {
  isSlide = !EarthMotionCamCtrl::OverInterface(finger);
}

void EclipticObliquityCameraCtrl::Gesture_OnFingerUp(const engine::GestureFinger&) { isSlide = false; }

void EclipticObliquityCameraCtrl::Gesture_OnGesture(const std::vector<engine::GestureFinger>& fingers) {
  if (!isSlide || !earth) return;
  const float dy = engine::Gestures::GetScreenDelta(fingers).y;
  // Turns the target, not the camera, so drags add up while the easing catches up. The camera's
  // right axis also serves the target, since tilting about that axis leaves it unchanged. Dragging
  // up 30 pixels at speed 2 in 1/60 second lowers the pitch by 1 degree.
  const Quaternion q = Quaternion::AngleAxis(slideSpeed * -dy * engine::Time::deltaTime(), transform()->right());
  const Vector3 centre = earth->position();
  const Quaternion rot = q * targetRot;
  // A step that would leave the range is dropped whole: the target does not move to the bound.
  const float p = Pitch(rot * Vector3::forward());
  if (p < kTiltMin || p > kTiltMax) return;
  // Runs after the range test with the same rotation as the view, so the target keeps its distance
  // from the centre.
  targetPos = centre + q * (targetPos - centre);
  targetRot = rot;
}

// --- the arrows --------------------------------------------------------------------------------

void ArrowRotate::Reflect(engine::TypeBuilder<ArrowRotate>& t) { t.Field("speed", &ArrowRotate::speed); }

void ArrowRotate::Update() {
  const Vector3 e = transform()->localEulerAngles();
  // Speed is in degrees per second about the local z axis, and a negative value turns the other
  // way: 90 gives 1.5 degrees in a frame of 1/60 second.
  transform()->SetLocalEulerAngles({e.x, e.y, e.z + speed * engine::Time::deltaTime()});
}

}  // namespace globe::earthmotion
