/*
 * Runs two lessons that explain a model topic by topic, both built on one shared controller. The
 * base Start loads the clips and ties the toggles to the virtual OnTopic, where the subclass plays
 * the sounds, shows or hides the topic's panel and, in the inner lesson, drives the highlights.
 * The topic number joins it together: the clip, toggle, panel and highlight tables must keep the
 * same order. The inner lesson's camera works apart from the controllers and is fed by gesture
 * events.
 */
#include "lessons/earthmotion/EarthStructure.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Subscribers.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/UITweens.h"
#include "frame/lessonkit/StudentConstants.h"
#include "frame/lessonkit/Util.h"
#include "lessons/earthmotion/EarthMotion.h"
#include "lessons/earthmotion/GestureHooks.h"

namespace globe::earthmotion {

using engine::Quaternion;
using engine::Vector3;

// --- the shared controller -----------------------------------------------------------------------

void EarthStructureController::Reflect(engine::TypeBuilder<EarthStructureController>& t) {
  t.Field("home", &EarthStructureController::home)
      .Field("explainSource", &EarthStructureController::explainSource)
      .Field("clickSource", &EarthStructureController::clickSource)
      .Method("PlayExplainClip", &EarthStructureController::PlayExplainClip)
      .Method("PlayClickClip", &EarthStructureController::PlayClickClip)
      .Method("OnClickHome", &EarthStructureController::OnClickHome);
}

void EarthStructureController::Start() {
  // Loads and listeners can call back long after this method has returned, so they capture a Ref
  // and test it rather than use a bare this that might dangle.
  engine::Ref<EarthStructureController> self(this);
  StartCoroutine(Util::LoadFileFromAddress<engine::AudioClip>(std::string(module_.clickClip), [self](engine::AudioClip* c) {
    if (self && self->clickSource) self->clickSource->SetClip(c);
  }));
  for (int i = 0; i < module_.topics; ++i) {
    // The walk ends at the topic count, not at the array's end. The outer lesson has {1, 2, 3, 0,
    // -1, -1} and four topics, so its loads start as 1, 2, 3, 0 and the -1 entries never become an
    // index into clips.
    const int number = module_.loadOrder[static_cast<size_t>(i)];
    StartCoroutine(Util::LoadFileFromAddress<engine::AudioClip>(
        std::string(module_.clips[static_cast<size_t>(number)]), [self, number](engine::AudioClip* c) {
          if (!self) return;
          self->clips_[static_cast<size_t>(number)] = engine::Ref<engine::AudioClip>(c);
          // The clip must be stored before this call, because PlayExplainClip fetches it through
          // Clip and would otherwise find null.
          if (number == 0) self->PlayExplainClip(0);
        }));
  }
  if (home) home->onClick.AddListener([self] { if (self) self->OnClickHome(); });
  // The index is captured by value, so each listener reports its own topic number. A topic without
  // a toggle is passed over.
  for (int i = 0; i < module_.topics; ++i)
    if (engine::ui::Toggle* toggle = TopicToggle(i))
      toggle->onValueChanged.AddListener([self, i](bool v) { if (self) self->OnTopic(i, v); });
}

engine::AudioClip* EarthStructureController::Clip(int number) const {
  // The bound is the module's topic count, not the six slots of the array: in the outer lesson 4
  // and 5 give null.
  if (number < 0 || number >= module_.topics) return nullptr;
  return clips_[static_cast<size_t>(number)].get();
}

void EarthStructureController::PlayExplainClip(int id) {
  if (!explainSource) return;
  // Stopping comes before the lookup, so a topic whose clip has not arrived still silences the
  // narration of the one before.
  explainSource->Stop();
  if (engine::AudioClip* clip = Clip(id)) explainSource->PlayOneShot(clip);
}

// Clicks have a source of their own, so the Stop in PlayExplainClip does not cut off a click
// started just before it.
void EarthStructureController::PlayClickClip() {
  if (clickSource) clickSource->Play();
}

void EarthStructureController::OnClickHome() {
  PlayClickClip();
  engine::SceneManager::LoadScene(StudentConstants::STUDENT_DOWNLOAD_MANAGER);
}

void EarthStructureController::ChooseTopic(int number) {
  engine::ui::Toggle* toggle = TopicToggle(number);
  if (!toggle) return;
  // One press must run the handler once. For a toggle that is off, SetIsOn reaches OnTopic through
  // the listener added in Start, so a direct call there as well would click and narrate twice.
  if (toggle->isOn()) OnTopic(number, true);
  else toggle->SetIsOn(true);
}

// --- the inner spheres ---------------------------------------------------------------------------

engine::Ref<InnerEarthStuctureController> InnerEarthStuctureController::instance;

void InnerEarthStuctureController::Reflect(engine::TypeBuilder<InnerEarthStuctureController>& t) {
  // The five blink tweens are not registered: they are run-time state that StartBlink creates.
  t.Field("diqiao", &InnerEarthStuctureController::diqiao)
      .Field("diman", &InnerEarthStuctureController::diman)
      .Field("dihe", &InnerEarthStuctureController::dihe)
      .Field("yanshiquan", &InnerEarthStuctureController::yanshiquan)
      .Field("ruanliuceng", &InnerEarthStuctureController::ruanliuceng)
      .Field("zongshu", &InnerEarthStuctureController::zongshu)
      .Field("diqiaoE", &InnerEarthStuctureController::diqiaoE)
      .Field("dimanE", &InnerEarthStuctureController::dimanE)
      .Field("diheE", &InnerEarthStuctureController::diheE)
      .Field("yanshiquanE", &InnerEarthStuctureController::yanshiquanE)
      .Field("ruanliucengE", &InnerEarthStuctureController::ruanliucengE)
      .Field("zongshuE", &InnerEarthStuctureController::zongshuE)
      .Field("diqiaoC", &InnerEarthStuctureController::diqiaoC)
      .Field("dimanC", &InnerEarthStuctureController::dimanC)
      .Field("diheC", &InnerEarthStuctureController::diheC)
      .Field("yanshiquanC", &InnerEarthStuctureController::yanshiquanC)
      .Field("ruanliucengC", &InnerEarthStuctureController::ruanliucengC)
      .Method("OnDiQiaoClick", &InnerEarthStuctureController::OnDiQiaoClick)
      .Method("OnDiManClick", &InnerEarthStuctureController::OnDiManClick)
      .Method("OnDiHeClick", &InnerEarthStuctureController::OnDiHeClick)
      .Method("OnYanShiQuanClick", &InnerEarthStuctureController::OnYanShiQuanClick)
      .Method("OnRuanLiuCengClick", &InnerEarthStuctureController::OnRuanLiuCengClick)
      .Method("OnZongShuClick", &InnerEarthStuctureController::OnZongShuClick);
}

// Set in Awake, ahead of Start, because the panels of this lesson find their host through
// instance.
void InnerEarthStuctureController::Awake() { instance = engine::Ref<InnerEarthStuctureController>(this); }

engine::ui::Toggle* InnerEarthStuctureController::TopicToggle(int number) const {
  // The position in the table is the topic number, so the order must match the clips in
  // kInnerEarthStructure. The range is tested before the table is indexed.
  const engine::Ref<engine::ui::Toggle>* t[] = {&diqiao, &diman, &dihe, &yanshiquan, &ruanliuceng, &zongshu};
  return number >= 0 && number < 6 ? t[number]->get() : nullptr;
}

ExplainPanel* InnerEarthStuctureController::TopicPanel(int number) const {
  const engine::Ref<ExplainPanel>* p[] = {&diqiaoE, &dimanE, &diheE, &yanshiquanE, &ruanliucengE, &zongshuE};
  return number >= 0 && number < 6 ? p[number]->get() : nullptr;
}

// There are five highlights for six topics: the overview, topic 5, has none of its own and gets
// null here.
engine::CanvasGroup* InnerEarthStuctureController::Highlight(int layer) const {
  const engine::Ref<engine::CanvasGroup>* c[] = {&diqiaoC, &dimanC, &diheC, &yanshiquanC, &ruanliucengC};
  return layer >= 0 && layer < 5 ? c[layer]->get() : nullptr;
}

// Unlike the lookups above, this returns a reference and tests no range, so callers must pass 0 to
// 4. OnTopic keeps to that by treating topic 5 separately.
engine::Tween& InnerEarthStuctureController::Blink(int layer) {
  engine::Tween* b[] = {&diqiaoTweener, &dimanTweener, &diheTweener, &yanshiquanTweener, &ruanliucengTweener};
  return *b[layer];
}

void InnerEarthStuctureController::SetLit(int layer, float alpha) {
  engine::Tween& blink = Blink(layer);
  // The kill comes first, since a blink left running would overwrite the alpha set here at its
  // next step.
  if (blink.IsActive()) blink.Kill();
  if (engine::CanvasGroup* c = Highlight(layer)) c->SetAlpha(alpha);
}

void InnerEarthStuctureController::StartBlink(int layer) {
  // Going dark first gives the fade its start value. If the overview had left the highlight at 1,
  // the fade would run from 1 to 1 and no blink would be seen.
  SetLit(layer, 0);
  // With Restart each of the four loops runs from 0 to 1, so the blink takes 0.8 seconds and ends
  // lit. Yoyo with four loops would end dark.
  if (engine::CanvasGroup* c = Highlight(layer))
    Blink(layer) = engine::DOFade(c, 1, 0.2f).SetEase(engine::Ease::Linear).SetLoops(4, engine::LoopType::Restart);
}

void InnerEarthStuctureController::Start() {
  EarthStructureController::Start();
  // The opening topic is set up directly rather than through OnTopic, so no click sounds. Its
  // narration comes from the load callback in the base Start, which therefore runs first.
  if (diqiaoE) diqiaoE->Show();
  StartBlink(0);
}

// Switching on clicks, narrates and shows the panel; switching off hides the panel and darkens the
// highlight, but does not itself stop the narration. The next topic switched on does that through
// PlayExplainClip.
void InnerEarthStuctureController::OnTopic(int number, bool v) {
  if (number < 0 || number > 5) return;
  ExplainPanel* panel = TopicPanel(number);
  if (v) {
    PlayClickClip();
    PlayExplainClip(number);
    if (panel) panel->Show();
  } else if (panel) {
    panel->Hide();
  }
  if (number < 5) {
    if (v) StartBlink(number);
    else SetLit(number, 0);
  } else {
    // The overview sets steady light without blinking. SetLit also ends a blink still running on a
    // layer, so the five highlights change together.
    for (int layer = 0; layer < 5; ++layer) SetLit(layer, v ? 1.0f : 0.0f);
  }
}

// --- the camera ----------------------------------------------------------------------------------

void InnerEarthStructureCamCtrl::Reflect(engine::TypeBuilder<InnerEarthStructureCamCtrl>& t) {
  t.Field("watchPoint", &InnerEarthStructureCamCtrl::watchPoint)
      .Field("rotateSpeed", &InnerEarthStructureCamCtrl::rotateSpeed)
      .Field("isSlide", &InnerEarthStructureCamCtrl::isSlide);
}

void InnerEarthStructureCamCtrl::Start() {
  // Replaces whatever value the registered field held before Start.
  rotateSpeed = 2;
  SubscribeGestures(this);
}

void InnerEarthStructureCamCtrl::OnDestroy() {
  UnsubscribeGestures(this);
}

void InnerEarthStructureCamCtrl::Gesture_OnFingerDown(const engine::GestureFinger& finger) {
  // Decided once, when the finger goes down: a drag that begins on the interface does not turn the
  // model even if it later leaves the interface.
  isSlide = !EarthMotionCamCtrl::OverInterface(finger);
}

void InnerEarthStructureCamCtrl::Gesture_OnFingerUp(const engine::GestureFinger&) { isSlide = false; }

engine::Vector2 InnerEarthStructureCamCtrl::YawPitch(Vector3 f) {
  const float yaw = Vector3::SignedAngle(Vector3(f.x, 0, f.z), Vector3::forward(), Vector3::up());
  // Yaw is measured on the direction flattened to the ground plane, pitch on the direction as it
  // is. The size of the pitch is thus the whole angle to the world's forward: 8 degrees aside
  // together with 8 up measures about 11.3.
  const float pitch = Vector3::SignedAngle(f, Vector3::forward(), Vector3::left());
  return {yaw, pitch};
}

void InnerEarthStructureCamCtrl::Gesture_OnGesture(const std::vector<engine::GestureFinger>& fingers) {
  if (!isSlide || !watchPoint) return;
  engine::Transform* t = transform();
  const engine::Vector2 move = engine::Gestures::GetScreenDelta(fingers);
  const float dt = engine::Time::deltaTime();
  // Pixels become degrees through speed and frame time: 30 pixels at speed 2 in a frame of 1/60
  // second turn by 1 degree. The tilt about the camera's own right axis is applied first, then the
  // turn about the world's up.
  const Quaternion q = Quaternion::AngleAxis(move.x * rotateSpeed * dt, Vector3::up()) *
                       Quaternion::AngleAxis(-move.y * rotateSpeed * dt, t->right());
  const Vector3 centre = watchPoint->position();
  // The same rotation moves the position round the centre and turns the view, which keeps the
  // distance and holds the centre at the same place in the picture.
  const Vector3 position = centre + q * (t->position() - centre);
  const Quaternion rotation = q * t->rotation();
  const engine::Vector2 yp = YawPitch(rotation * Vector3::forward());
  // The limits are tested on the computed pose before anything is written, so position and
  // rotation change together or not at all. Exactly 10 degrees still passes.
  if (yp.x < -kLimit || yp.x > kLimit || yp.y < -kLimit || yp.y > kLimit) return;
  t->SetPositionAndRotation(position, rotation);
}

// --- the outer spheres ---------------------------------------------------------------------------

engine::Ref<OuterEarthStuctureController> OuterEarthStuctureController::instance;

void OuterEarthStuctureController::Reflect(engine::TypeBuilder<OuterEarthStuctureController>& t) {
  // Two similar sets of handlers are registered: OnShengWuQuanClick and its like take a toggle's
  // new value, while OnClickShengWuQuan and its like are button presses that go through
  // ChooseTopic.
  t.Field("cloud1", &OuterEarthStuctureController::cloud1)
      .Field("cloud2", &OuterEarthStuctureController::cloud2)
      .Field("cloud3", &OuterEarthStuctureController::cloud3)
      .Field("waibuquanceng", &OuterEarthStuctureController::waibuquanceng)
      .Field("shengwuquan", &OuterEarthStuctureController::shengwuquan)
      .Field("shuiquan", &OuterEarthStuctureController::shuiquan)
      .Field("daqiquan", &OuterEarthStuctureController::daqiquan)
      .Field("shengwuquanBtn", &OuterEarthStuctureController::shengwuquanBtn)
      .Field("shuiquanBtn", &OuterEarthStuctureController::shuiquanBtn)
      .Field("daqiquanBtn", &OuterEarthStuctureController::daqiquanBtn)
      .Field("waibuquancengE", &OuterEarthStuctureController::waibuquancengE)
      .Field("shengwuquanE", &OuterEarthStuctureController::shengwuquanE)
      .Field("shuiquanE", &OuterEarthStuctureController::shuiquanE)
      .Field("daqiquanE", &OuterEarthStuctureController::daqiquanE)
      .Method("OnWaiBuQuanCengClick", &OuterEarthStuctureController::OnWaiBuQuanCengClick)
      .Method("OnShengWuQuanClick", &OuterEarthStuctureController::OnShengWuQuanClick)
      .Method("OnShuiQuanClick", &OuterEarthStuctureController::OnShuiQuanClick)
      .Method("OnDaQiQuanClick", &OuterEarthStuctureController::OnDaQiQuanClick)
      .Method("OnClickShengWuQuan", &OuterEarthStuctureController::OnClickShengWuQuan)
      .Method("OnClickShuiQuan", &OuterEarthStuctureController::OnClickShuiQuan)
      .Method("OnClickDaQiQuan", &OuterEarthStuctureController::OnClickDaQiQuan);
}

void OuterEarthStuctureController::Awake() { instance = engine::Ref<OuterEarthStuctureController>(this); }

engine::ui::Toggle* OuterEarthStuctureController::TopicToggle(int number) const {
  // Same order as the clips in kOuterEarthStructure; Start binds the buttons to 1, 2 and 3 by
  // these positions.
  const engine::Ref<engine::ui::Toggle>* t[] = {&waibuquanceng, &shengwuquan, &shuiquan, &daqiquan};
  return number >= 0 && number < 4 ? t[number]->get() : nullptr;
}

ExplainPanel* OuterEarthStuctureController::TopicPanel(int number) const {
  const engine::Ref<ExplainPanel>* p[] = {&waibuquancengE, &shengwuquanE, &shuiquanE, &daqiquanE};
  return number >= 0 && number < 4 ? p[number]->get() : nullptr;
}

void OuterEarthStuctureController::Start() {
  EarthStructureController::Start();
  engine::Ref<OuterEarthStuctureController> self(this);
  auto bind = [self](engine::Ref<engine::ui::Button>& button, int number) {
    if (button) button->onClick.AddListener([self, number] { if (self) self->ChooseTopic(number); });
  };
  bind(shengwuquanBtn, 1);
  bind(shuiquanBtn, 2);
  bind(daqiquanBtn, 3);
  // The vector is an offset from where the cloud stands, not a destination. With -1 loops and Yoyo
  // the cloud takes 3 seconds out and 3 back, without end.
  auto drift = [](engine::Ref<engine::Transform>& cloud, Vector3 by) {
    if (cloud)
      engine::DOMove(cloud.get(), by, 3.0f).SetRelative(true).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
  };
  drift(cloud1, {10, 10, 0});
  drift(cloud2, {-10, -10, 0});
  drift(cloud3, {10, 10, 0});
}

void OuterEarthStuctureController::OnTopic(int number, bool v) {
  ExplainPanel* panel = TopicPanel(number);
  // Switching off ends here, before the click and the narration, so a change of topic does not
  // sound twice.
  if (!v) {
    if (panel) panel->Hide();
    return;
  }
  if (number < 0 || number > 3) return;
  PlayClickClip();
  PlayExplainClip(number);
  if (panel) panel->Show();
}

}  // namespace globe::earthmotion
