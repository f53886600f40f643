/*
 * Moves an earth round a closed track to one of four solar terms and keeps tilt, panel, caption
 * and narration in step. A toggle's listener calls OnClickTerm, which reads one row of
 * kSolarTerms, starts the tweens and the clip at once, and only writes targetVal on the orbit
 * component. That component's Update then does the travelling, frame by frame, through Travel.
 * Toggles, panels and clips share the row order, so an index from 0 to 3 means the same term in
 * each.
 */
#include "lessons/earthmotion/SunHeightChange.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "frame/lessonkit/Util.h"

namespace globe::earthmotion {

using engine::Vector3;

// Orbit values rise in the order of the year (0 summer, 0.25 autumn, 0.5 winter, 0.75 spring),
// which is the way Travel moves. A row's position must equal its clip number, because OnClickTerm
// indexes this table with the numbering PlayExplainClip uses.
const std::array<SolarTerm, 4> kSolarTerms{{
    {0, {0, 0, 0}, 0.75f, "此例为模拟地球春分日情景"},
    {1, {0, 0, -23.43f}, 0.0f, "此例为模拟地球夏至日情景"},
    {2, {0, 0, 0}, 0.25f, "此例为模拟地球秋分日情景"},
    {3, {0, 0, 23.43f}, 0.5f, "此例为模拟地球冬至日情景"},
}};

// --- the orbit ---------------------------------------------------------------------------------

void SunHeightChangeEarthRevolution::Reflect(engine::TypeBuilder<SunHeightChangeEarthRevolution>& t) {
  t.Field("directLight", &SunHeightChangeEarthRevolution::directLight)
      .Field("targetVal", &SunHeightChangeEarthRevolution::targetVal)
      .Method("Init", &SunHeightChangeEarthRevolution::Init)
      .Method("SetTargetValue", &SunHeightChangeEarthRevolution::SetTargetValue);
}

void SunHeightChangeEarthRevolution::Start() {
  mr = engine::Ref<engine::MeshRenderer>(GetComponent<engine::MeshRenderer>());
}

// Position and target are set together, so the next Update counts as arrived and the earth does
// not set off.
void SunHeightChangeEarthRevolution::Init() {
  targetVal = process = 0.5f;
  if (track) transform()->SetPosition(track->EvaluatePosition(process));
}

float SunHeightChangeEarthRevolution::Travel(float p, float target, float dt, bool* arrived) {
  // Subtracting the floor wraps the distance into one lap: from 0.5 to 0.25 the difference is
  // -0.25 and its floor -1, so 0.75 lies ahead.
  const float ahead = target - p - std::floor(target - p);  // forward distance, 0 to 1
  const float step = 0.3f * dt;
  // The plain difference misses neighbours across the seam between 1 and 0. From 0.995 to 0, ahead
  // is 0.005; from 0.002 to 0.995, ahead is 0.993, and the last test snaps back by 0.007 instead
  // of running nearly a lap.
  const bool near = std::abs(target - p) <= 0.01f || ahead <= 0.01f || 1.0f - ahead <= 0.01f;
  if (near || step >= ahead) {
    if (arrived) *arrived = true;
    return target;
  }
  if (arrived) *arrived = false;
  p += step;
  if (p >= 1) p -= 1;  // the overshoot carries over
  return p;
}

void SunHeightChangeEarthRevolution::Update() {
  const float dt = engine::Time::deltaTime();
  bool arrived = false;
  process = Travel(process, targetVal, dt, &arrived);
  // Degrees per second about z: at 60 frames a second, 60 degrees a frame on the way and 6 once
  // there.
  rotateSpeed = arrived ? 360.0f : 3600.0f;
  if (track) transform()->SetPosition(track->EvaluatePosition(process));
  const Vector3 e = transform()->eulerAngles();
  transform()->SetEulerAngles({e.x, e.y, e.z + rotateSpeed * dt});
  if (mr && sun) {
    // This has to follow the move above, since the direction to the sun is taken from the earth's
    // new position. If the two coincide, a zero vector is sent, as there is no length to divide
    // by.
    const Vector3 d = sun->position() - transform()->position();
    const Vector3 u = d.magnitude() < 0.00001f ? Vector3::zero() : d.normalized();
    if (engine::Material* m = mr->material()) m->SetVector("_CustomLight", engine::Vector4(u.x, u.y, u.z, 0));
  }
}

// --- the spin ----------------------------------------------------------------------------------

void SunHeightChangeEarthRotate::Reflect(engine::TypeBuilder<SunHeightChangeEarthRotate>& t) {
  t.Field("rotateSpeed", &SunHeightChangeEarthRotate::rotateSpeed).Field("factor", &SunHeightChangeEarthRotate::factor);
}

void SunHeightChangeEarthRotate::Update() {
  const Vector3 e = transform()->localEulerAngles();
  transform()->SetLocalEulerAngles({e.x, e.y + rotateSpeed * factor * engine::Time::deltaTime(), e.z});
}

// --- the controller ----------------------------------------------------------------------------

engine::Ref<SunHeightChangeController> SunHeightChangeController::instance;

void SunHeightChangeController::Reflect(engine::TypeBuilder<SunHeightChangeController>& t) {
  t.Field("earthRotate", &SunHeightChangeController::earthRotate)
      .Field("diqiu", &SunHeightChangeController::diqiu)
      .Field("beiji", &SunHeightChangeController::beiji)
      .Field("tip", &SunHeightChangeController::tip)
      .Field("chunfenBtn", &SunHeightChangeController::chunfenBtn)
      .Field("xiazhiBtn", &SunHeightChangeController::xiazhiBtn)
      .Field("qiufenBtn", &SunHeightChangeController::qiufenBtn)
      .Field("dongzhiBtn", &SunHeightChangeController::dongzhiBtn)
      .Field("chunfenE", &SunHeightChangeController::chunfenE)
      .Field("xiazhiE", &SunHeightChangeController::xiazhiE)
      .Field("qiufenE", &SunHeightChangeController::qiufenE)
      .Field("dongzhiE", &SunHeightChangeController::dongzhiE)
      .Method("PlayExplainClip", &SunHeightChangeController::PlayExplainClip)
      .Method("PlayClickClip", &SunHeightChangeController::PlayClickClip);
}

void SunHeightChangeController::Awake() { instance = engine::Ref<SunHeightChangeController>(this); }

SunHeightChangeEarthRevolution* SunHeightChangeController::orbit() const {
  return dynamic_cast<SunHeightChangeEarthRevolution*>(earthRevolution.get());
}

void SunHeightChangeController::Start() {
  // Loads and toggle events can arrive after this component is gone, so the callbacks hold a Ref
  // and test it first.
  engine::Ref<SunHeightChangeController> self(this);
  StartCoroutine(Util::LoadFileFromAddress<engine::AudioClip>("sunheightchange_audio/chunfenri.ogg", [self](engine::AudioClip* c) {
    if (!self) return;
    self->chunfenClip = engine::Ref<engine::AudioClip>(c);
    self->qiufenClip = engine::Ref<engine::AudioClip>(c);
  }));
  StartCoroutine(Util::LoadFileFromAddress<engine::AudioClip>("sunheightchange_audio/xiazhiri.ogg", [self](engine::AudioClip* c) {
    if (self) self->xiazhiClip = engine::Ref<engine::AudioClip>(c);
  }));
  const engine::Ref<engine::ui::Toggle> toggles[] = {chunfenBtn, xiazhiBtn, qiufenBtn, dongzhiBtn};
  for (int i = 0; i < 4; ++i)
    if (toggles[i]) toggles[i]->onValueChanged.AddListener([self, i](bool v) { if (self) self->OnClickTerm(i, v); });
  EarthMotionController::Start();
}

void SunHeightChangeController::OnLoaded1(engine::AudioClip* clip) {
  dongzhiClip = engine::Ref<engine::AudioClip>(clip);
  PlayExplainClip(3);
}

// Puts the models straight into the angles of row 3, without tweens, to match the orbit position
// that Init sets.
void SunHeightChangeController::OnInit() {
  if (diqiu) diqiu->SetEulerAngles({0, 0, 23.43f});
  if (beiji) beiji->SetEulerAngles(Vector3::zero());
  if (SunHeightChangeEarthRevolution* o = orbit()) o->Init();
}

void SunHeightChangeController::ApplyFactor(float f) {
  if (earthRotate) earthRotate->factor = f;
}

// Stopping first keeps a new narration from overlapping the last. A number out of range or a clip
// not yet loaded therefore leaves silence.
void SunHeightChangeController::PlayExplainClip(int id) {
  if (!explainSource) return;
  explainSource->Stop();
  engine::AudioClip* clips[] = {chunfenClip.get(), xiazhiClip.get(), qiufenClip.get(), dongzhiClip.get()};
  if (id >= 0 && id < 4 && clips[id]) explainSource->PlayOneShot(clips[id]);
}

// term must be 0 to 3, as it indexes the arrays unchecked. Switching off only hides the panel; the
// tilt and the orbit target stay as they are.
void SunHeightChangeController::OnClickTerm(int term, bool v) {
  ExplainPanel* panels[] = {chunfenE.get(), xiazhiE.get(), qiufenE.get(), dongzhiE.get()};
  engine::ui::Toggle* toggles[] = {chunfenBtn.get(), xiazhiBtn.get(), qiufenBtn.get(), dongzhiBtn.get()};
  if (!v) {
    if (panels[term]) panels[term]->Hide();
    return;
  }
  const SolarTerm& t = kSolarTerms[static_cast<size_t>(term)];
  PlayClick();
  if (toggles[term]) engine::DOScaleY(toggles[term]->transform(), 0, 0.1f).SetLoops(2, engine::LoopType::Yoyo);
  PlayExplainClip(t.clip);
  if (panels[term]) panels[term]->Show();
  // Without the kill, a quick second choice would leave two tweens turning the same model to
  // different angles.
  if (diqiuTweener) diqiuTweener.Kill();
  if (diqiu) diqiuTweener = engine::DORotate(diqiu.get(), t.angles, 0.3f);
  if (beijiTweener) beijiTweener.Kill();
  if (beiji) beijiTweener = engine::DORotate(beiji.get(), Vector3::zero(), 0.3f);
  // Update carries out the move. From 0.5, spring at 0.75 takes about 0.8 s, but autumn at 0.25
  // about 2.5 s, since it is three quarters of a lap ahead.
  if (SunHeightChangeEarthRevolution* o = orbit()) o->targetVal = t.orbit;
  if (tip) tip->SetText(t.caption);
}

}  // namespace globe::earthmotion
