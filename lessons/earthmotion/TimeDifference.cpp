/*
 * Turns a spinning globe's z angle into three city clocks and ties them to topic panels and a
 * tilting camera. Once per frame the spin component advances the angle by speed times factor,
 * converts it with ClocksAt and pushes the result into the controller through the static instance,
 * which is set in Awake. The controller keeps its toggles, clips and texts in step through a
 * shared topic index from 0 to 2. The camera works on its own: gestures move a target pose and its
 * Update eases the transform towards it.
 */
#include "lessons/earthmotion/TimeDifference.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Subscribers.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "frame/lessonkit/Util.h"
#include "lessons/earthmotion/GestureHooks.h"

namespace globe::earthmotion {

using engine::Quaternion;
using engine::Vector3;

// One degree stands for four minutes, so a full turn is 1440 minutes, and a falling z moves the
// clocks forward. The 6 added to the hour puts London's midnight at z = 90. For z = 270, m is 360,
// which gives London 12:00, Beijing 20:00 and New York 07:00.
CityClocks ClocksAt(float z) {
  const int m = static_cast<int>(std::floor((360.0f - z) * 4.0f));
  int h = m / 60 + 6;
  // A single wrap per city is enough while z lies within 0 to 360, because h is then at most 30
  // here. At z = 90, h wraps from 24 to 0 and New York goes from -5 to 19.
  if (h >= 24) h -= 24;
  int beijing = h + 8;
  if (beijing >= 24) beijing -= 24;
  int newYork = h - 5;
  if (newYork < 0) newYork += 24;
  return {h, beijing, newYork, m % 60};
}

const std::array<const char*, 3> TimeDifferenceController::kTopicTexts{
    "地方时：由于地球自西向\n东转，当太阳照射地球的\n瞬间，不同的地点时刻不\n同，这种因经度差异而导\n致的时刻不同，称为地方\n时。东面的地点比西面的\n地点先看到日出，因此东\n面的时间比西面的早，可\n以归纳为“东早西晚”。",
    "时区：为避免时间的混\n乱，人们划分了时区，以0\n度经线作为中时区的中央\n经线，每隔15个经度为一\n个时区，全球共划分了24\n个时区，其中东、西十二\n区共用一条中央经线，即\n180度经线，因此东西十二\n区时刻相同，每向东跨越\n一个时区就加上一个小\n时，每向西跨越一个时区\n就减去一个小时，跨越几\n个时区就差几个小时，这\n个规律可归纳为“东加西\n减”。",
    "日界线：为了避免日期的\n混乱，人们规定了国际日\n期变更线，国际日期变更\n线大体上与180度经线重\n合，规定:日界线两侧时刻\n相同，日期不同，自西向\n东跨越日界线，则减去一\n天，自东向西跨越日界\n线，则加上一天。",
};

// --- the controller ----------------------------------------------------------------------------

engine::Ref<TimeDifferenceController> TimeDifferenceController::instance;

void TimeDifferenceController::Reflect(engine::TypeBuilder<TimeDifferenceController>& t) {
  t.Field("earthRotate", &TimeDifferenceController::earthRotate)
      .Field("beijignHour", &TimeDifferenceController::beijignHour)
      .Field("beijignMinute", &TimeDifferenceController::beijignMinute)
      .Field("niuyueHour", &TimeDifferenceController::niuyueHour)
      .Field("niuyueMinute", &TimeDifferenceController::niuyueMinute)
      .Field("lundunHour", &TimeDifferenceController::lundunHour)
      .Field("lundunMinute", &TimeDifferenceController::lundunMinute)
      .Field("difangshi", &TimeDifferenceController::difangshi)
      .Field("shiqu", &TimeDifferenceController::shiqu)
      .Field("rijiexian", &TimeDifferenceController::rijiexian)
      .Field("contentTxt", &TimeDifferenceController::contentTxt)
      .Method("ExpandExplain", &TimeDifferenceController::ExpandExplain);
}

void TimeDifferenceController::Awake() { instance = engine::Ref<TimeDifferenceController>(this); }

void TimeDifferenceController::Start() {
  // The callbacks below can run after this method has returned, so they hold a Ref and test it
  // before touching the controller.
  engine::Ref<TimeDifferenceController> self(this);
  StartCoroutine(Util::LoadFileFromAddress<engine::AudioClip>("timedifference_audio/shiqu.ogg", [self](engine::AudioClip* c) {
    if (self) self->shiquClip = engine::Ref<engine::AudioClip>(c);
  }));
  StartCoroutine(Util::LoadFileFromAddress<engine::AudioClip>("timedifference_audio/rijiexian.ogg", [self](engine::AudioClip* c) {
    if (self) self->rijiexianClip = engine::Ref<engine::AudioClip>(c);
  }));
  // The position in this array becomes the topic number, so its order must match kTopicTexts and
  // the clip arrays in OnClickSound and OnTopic.
  const engine::Ref<engine::ui::Toggle> toggles[] = {difangshi, shiqu, rijiexian};
  for (int i = 0; i < 3; ++i)
    if (toggles[i]) toggles[i]->onValueChanged.AddListener([self, i](bool v) { if (self) self->OnTopic(i, v); });
  EarthMotionController::Start();
}

// Supplies the narration of topic 0; the clips of the other two topics are loaded in Start.
void TimeDifferenceController::OnLoaded1(engine::AudioClip* clip) {
  difangshiClip = engine::Ref<engine::AudioClip>(clip);
  if (explainSource) explainSource->PlayOneShot(clip);
}

void TimeDifferenceController::ApplyFactor(float f) {
  if (earthRotate) earthRotate->factor = f;
}

// Replays the narration of the first toggle that is on. The source is stopped first, because
// PlayOneShot would otherwise mix the new sound over the one still running.
void TimeDifferenceController::OnClickSound() {
  PlayClick();
  if (!explainSource) return;
  explainSource->Stop();
  const engine::ui::Toggle* toggles[] = {difangshi.get(), shiqu.get(), rijiexian.get()};
  engine::AudioClip* clips[] = {difangshiClip.get(), shiquClip.get(), rijiexianClip.get()};
  for (int i = 0; i < 3; ++i)
    if (toggles[i] && toggles[i]->isOn()) {
      if (clips[i]) explainSource->PlayOneShot(clips[i]);
      return;
    }
}

void TimeDifferenceController::ExpandExplain() {
  // The move is relative, so a second call would shift the panel by another panelMove. The flag is
  // set at once, without waiting for the 0.2 s tween, so quick repeated calls are covered too.
  if (isExpand) return;
  if (explain) engine::DOLocalMoveX(explain.get(), -module().panelMove, 0.2f).SetRelative(true);
  if (arrow) arrow->transform()->SetLocalEulerAngles(Vector3::zero());
  isExpand = true;
}

// A call with v false still clicks, silences the narration and opens the panel, but leaves the
// text alone. The topic indexes the arrays unchecked and must be 0, 1 or 2. If the clip has not
// arrived yet, the text changes without sound.
void TimeDifferenceController::OnTopic(int topic, bool v) {
  PlayClick();
  if (explainSource) explainSource->Stop();
  ExpandExplain();
  if (!v) return;
  engine::AudioClip* clips[] = {difangshiClip.get(), shiquClip.get(), rijiexianClip.get()};
  if (explainSource && clips[topic]) explainSource->PlayOneShot(clips[topic]);
  if (contentTxt) contentTxt->SetText(kTopicTexts[static_cast<size_t>(topic)]);
}

void TimeDifferenceController::SetBeijingTime(int hour, int minute) {
  if (beijignHour) beijignHour->SetText(engine::ToString(hour, "00"));
  if (beijignMinute) beijignMinute->SetText(engine::ToString(minute, "00"));
}

void TimeDifferenceController::SetLondonTime(int hour, int minute) {
  if (lundunHour) lundunHour->SetText(engine::ToString(hour, "00"));
  if (lundunMinute) lundunMinute->SetText(engine::ToString(minute, "00"));
}

void TimeDifferenceController::SetNewYorkTime(int hour, int minute) {
  if (niuyueHour) niuyueHour->SetText(engine::ToString(hour, "00"));
  if (niuyueMinute) niuyueMinute->SetText(engine::ToString(minute, "00"));
}

// --- the spin and the clocks -------------------------------------------------------------------

void TimeDifferenceEarthRotate::Reflect(engine::TypeBuilder<TimeDifferenceEarthRotate>& t) {
  t.Field("speed", &TimeDifferenceEarthRotate::speed)
      .Field("factor", &TimeDifferenceEarthRotate::factor)
      .Field("beijing", &TimeDifferenceEarthRotate::beijing)
      .Field("niuyue", &TimeDifferenceEarthRotate::niuyue)
      .Field("lundun", &TimeDifferenceEarthRotate::lundun)
      .Method("SetFactor", &TimeDifferenceEarthRotate::SetFactor);
}

// Turns the globe and the three city transforms by the same step. With speed -10, factor 2 and a
// 0.02 s frame the step is -0.4 degrees, which advances the clocks by 1.6 minutes. A factor of 0
// holds the angle still.
void TimeDifferenceEarthRotate::Update() {
  const float step = speed * engine::Time::deltaTime() * factor;
  for (engine::Transform* t : {transform(), beijing.get(), lundun.get(), niuyue.get()}) {
    if (!t) continue;
    const Vector3 e = t->eulerAngles();
    t->SetEulerAngles({e.x, e.y, e.z + step});
  }
  TimeDifferenceController* c = TimeDifferenceController::instance.get();
  if (!c) return;
  // Read after the turn, so the clocks show this frame's angle. The cities differ by whole hours
  // and share one minute value.
  const CityClocks k = ClocksAt(transform()->eulerAngles().z);
  c->SetLondonTime(k.london, k.minute);
  c->SetBeijingTime(k.beijing, k.minute);
  c->SetNewYorkTime(k.newYork, k.minute);
}

// --- the camera --------------------------------------------------------------------------------

void TimeDifferenceCamCtrl::Reflect(engine::TypeBuilder<TimeDifferenceCamCtrl>& t) {
  t.Field("slideSpeed", &TimeDifferenceCamCtrl::slideSpeed)
      .Field("earth", &TimeDifferenceCamCtrl::earth)
      .Field("ui", &TimeDifferenceCamCtrl::ui)
      .Method("InitPos", &TimeDifferenceCamCtrl::InitPos);
}

void TimeDifferenceCamCtrl::Start() {
  // Replaces whatever value the reflected field was given.
  slideSpeed = 2;
  SubscribeGestures(this);
  // Targets equal to the start pose keep Update idle until a gesture moves them.
  targetPos = initPos = transform()->position();
  targetRot = initRot = transform()->rotation();
}

void TimeDifferenceCamCtrl::OnDestroy() {
  UnsubscribeGestures(this);
}

// The targets must be reset along with the transform, or Update would glide the camera back to the
// old target.
void TimeDifferenceCamCtrl::InitPos() {
  targetPos = initPos;
  targetRot = initRot;
  transform()->SetPositionAndRotation(initPos, initRot);
}

void TimeDifferenceCamCtrl::Update() {
  engine::Transform* t = transform();
  // Close enough means within 0.00001 units and roughly 0.16 degrees, since the dot product is the
  // cosine of half the angle.
  if ((targetPos - t->position()).sqrMagnitude() < 1e-10f && Quaternion::Dot(t->rotation(), targetRot) > 0.999999f) return;
  // At 0.02 s per frame k is 0.1, a tenth of the remaining way. The clamp stops a frame longer
  // than 0.2 s from overshooting the target.
  const float k = std::clamp(5.0f * engine::Time::deltaTime(), 0.0f, 1.0f);
  t->SetPositionAndRotation(t->position() + (targetPos - t->position()) * k, Quaternion::Lerp(t->rotation(), targetRot, k));
}

// Where the finger lands decides for the whole drag: one that starts over the interface does not
// tilt the camera.
void TimeDifferenceCamCtrl::Gesture_OnFingerDown(const engine::GestureFinger& finger) {
  isSlide = !EarthMotionCamCtrl::OverInterface(finger);
}

void TimeDifferenceCamCtrl::Gesture_OnFingerUp(const engine::GestureFinger&) { isSlide = false; }

void TimeDifferenceCamCtrl::Gesture_OnGesture(const std::vector<engine::GestureFinger>& fingers) {
  if (!isSlide || !earth) return;
  const float dy = engine::Gestures::GetScreenDelta(fingers).y;
  // With slideSpeed 2, a drag of 100 and a 0.02 s frame, the turn is -4 degrees about the camera's
  // right axis.
  const Quaternion q = Quaternion::AngleAxis(slideSpeed * -dy * engine::Time::deltaTime(), transform()->right());
  const Quaternion rot = q * targetRot;
  const float pitch = Vector3::SignedAngle(rot * Vector3::forward(), Vector3::forward(), Vector3::left());
  // A step that would pass 10 degrees either way is dropped whole, so the target stays at its last
  // accepted pose.
  if (pitch < -10 || pitch > 10) return;
  // The same turn is applied to the offset from the earth and to the rotation, which keeps the
  // distance and the framing unchanged.
  targetPos = earth->position() + q * (targetPos - earth->position());
  targetRot = rot;
}

}  // namespace globe::earthmotion
