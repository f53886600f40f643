/*
 * Keeps a steady stream of arrows moving along a path, each with a trail behind it. A controller
 * copies the waypoints, duration and trail settings from its own components, hands them to its
 * child arrows and starts the moving ones at even intervals. Substitutes wait in the controller's
 * queue: an arrow that completes restarts the one at the front and later joins the back itself.
 * While an arrow runs, a timer counts along with its path and starts the fade shortly before the
 * end. Arrows must be configured before they are run, because the run relies on the stored path,
 * head and controller.
 */
#include "frame/flow/FlowArrows.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Codecs.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweening.h"
#include "frame/common/ResourceLoaderCorvel.h"
#include "frame/common/UtilityCorvel.h"
#include "frame/flow/WayPointLoaders.h"

namespace globe {

using engine::GameObject;
using engine::Material;
using engine::Ref;
using engine::TrailRenderer;
using engine::Tweening;
using engine::Vector3;

namespace {
// Fill property of the head's material: 1 shows the whole head, and FadeTrail drains it to 0.
constexpr const char* kFillAmount = "_FillAmount";
}

// --- PathExtensionsCorvel -------------------------------------------------------------------------

float PathExtensionsCorvel::PathLength(const engine::TweenPath* path) {
  // A missing path has length 0, which PathCheck treats as a short path and leaves untrimmed.
  return path ? engine::TweenPath::Length(path->waypoints) : 0.0f;
}

void PathExtensionsCorvel::RemoveTrialRenderer(OceanArrowCorvel* arrow) {
  if (!arrow) return;
  if (auto* trail = arrow->GetComponent<TrailRenderer>()) engine::Object::Destroy(trail);
}

// --- BaseArrowCorvel -----------------------------------------------------------------------------

void BaseArrowCorvel::Reflect(engine::TypeBuilder<BaseArrowCorvel>& t) {
  // RunAnimation starts DoOceanPath through Invoke with this same string, so the two must be
  // changed together.
  t.Field("bloomDuration", &BaseArrowCorvel::bloomDuration)
      .Field("arrowFadeDuration", &BaseArrowCorvel::arrowFadeDuration)
      .Field("isSubtitute", &BaseArrowCorvel::isSubtitute)
      .Method("OnStart", &BaseArrowCorvel::OnStart)
      .Method("OnComplete", &BaseArrowCorvel::OnComplete)
      .Method("DoOceanPath", &BaseArrowCorvel::DoOceanPath)
      .Method("RestartArrow", &BaseArrowCorvel::RestartArrow)
      .Method("BloomTrail", &BaseArrowCorvel::BloomTrail)
      .Method("FadeTrail", &BaseArrowCorvel::FadeTrail)
      .Method("ArrowVisable", &BaseArrowCorvel::ArrowVisable);
}

TrailRenderer* BaseArrowCorvel::Trail() const { return GetComponent<TrailRenderer>(); }

Material* BaseArrowCorvel::HeadMaterial() const {
  engine::SpriteRenderer* head = sptRenderer.get();
  return head ? head->material() : nullptr;
}

GameObject* BaseArrowCorvel::HeadObject() const {
  engine::SpriteRenderer* head = sptRenderer.get();
  return head ? head->gameObject() : nullptr;
}

// With a path component the waypoints are converted by it to world space; without one they are
// taken as world positions already. An empty list leaves the arrow where it stands.
void BaseArrowCorvel::MoveToStart() {
  if (!wps || wps->empty()) return;
  engine::TweenPath* p = path.get();
  transform()->SetPosition(p ? p->ToWorld(wps->front()) : wps->front());
}

void BaseArrowCorvel::EditorConfigArrow(const ArrowSetCorvel& set, const std::function<void()>& done) {
  path = Ref<engine::TweenPath>(GetComponent<engine::TweenPath>());
  if (engine::TweenPath* p = path.get()) {
    // PathCheck may shorten the list it is given, so it gets a copy and set.wps stays whole for
    // the next arrow.
    auto points = PathCheck(std::make_shared<std::vector<Vector3>>(set.wps));
    p->waypoints = *points;
    p->duration = set.duration;
  }
  if (TrailRenderer* trail = Trail()) {
    trail->SetTime(set.trailTime);
    trail->SetSharedMaterial(set.trailMat.get());
  }
  if (transform()->childCount() > 0)
    if (auto* head = transform()->GetChild(0)->GetComponent<engine::SpriteRenderer>()) head->SetColor(set.arrowColor);
  if (done) done();
}

// Drops the last waypoint when it lies within 5 units of the one before it, but only on paths at
// least 20 long. On a path of length 50 whose last two points are 3 apart the last one goes; on a
// path of length 15 it stays. The length is that of the arrow's path component, not of the list
// passed in, and the list is trimmed in place, so everyone who shares it sees the change.
Waypoints BaseArrowCorvel::PathCheck(Waypoints points) {
  if (!points) return points;
  if (PathExtensionsCorvel::PathLength(path.get() ? path.get() : GetComponent<engine::TweenPath>()) < 20.0f)
    return points;
  const size_t n = points->size();
  if (n >= 2 && Vector3::Distance((*points)[n - 1], (*points)[n - 2]) <= 5.0f) points->pop_back();
  return points;
}

// A trail time or width of -1 and null points mean "keep the present value". The path, gradient,
// head and material are taken only while unset, so a second call does not replace them.
void BaseArrowCorvel::ConfigArrow(float newTrailTime, float newTrailWidth, Waypoints points,
                                  Material* material) {
  if (auto* ctrl = GetComponentInParent<BasePathControllerCorvel>(true)) pathCtrl = Ref<BasePathControllerCorvel>(ctrl);
  if (!path) path = Ref<engine::TweenPath>(GetComponent<engine::TweenPath>());
  if (engine::TweenPath* p = path.get()) pathDuration = p->duration;
  if (points) wps = PathCheck(points);
  if (newTrailTime != -1) trailTime = newTrailTime;
  if (newTrailWidth != -1) trailWidth = newTrailWidth;
  // The trail's look has to be saved while the first trail still exists: RebuildTrail destroys
  // that component and restores the gradient and colour from these fields.
  if (!colorGradient) {
    if (TrailRenderer* trail = Trail()) {
      colorGradient = trail->colorGradient();
      if (Material* m = trail->sharedMaterial()) trailColor = m->color();
    }
  }
  if (!sptRenderer) sptRenderer = Ref<engine::SpriteRenderer>(GetComponentInChildren<engine::SpriteRenderer>(true));
  if (!mat && material) mat = Ref<Material>(material);
}

void BaseArrowCorvel::RunAnimation(float delay) {
  MoveToStart();
  // A substitute ignores the delay. It only queues up and stays still until HandOver restarts it.
  if (isSubtitute) {
    JoinSubstitutes();
    return;
  }
  Invoke("DoOceanPath", delay);
}

void BaseArrowCorvel::DoOceanPath() {
  // The timer starts together with the path; Update works out the remaining time from it, so the
  // two must not drift apart.
  timer = 0;
  timerSwitch = true;
  BloomTrail();
  if (engine::TweenPath* p = path.get()) p->Play();
}

// Init leaves the arrows inactive and DoOceanPath does not activate them; this does.
void BaseArrowCorvel::OnStart() { UtilityCorvel::SetObjectActive(gameObject(), true); }

void BaseArrowCorvel::BloomTrail() {
  engine::SpriteRenderer* head = sptRenderer.get();
  if (!head) return;
  // A previous FadeTrail ends with the head inactive and its fill at 0, so both are reset here
  // before the alpha rises from 0. The tween first waits bloomDuration and then takes as long
  // again: with 0.5 s the head is fully opaque 1 s after the call.
  head->gameObject()->SetActive(true);
  engine::Color c = head->color();
  c.a = 0;
  head->SetColor(c);
  if (Material* m = HeadMaterial()) m->SetFloat(kFillAmount, 1.0f);
  // The tween can outlive the head, so its callbacks hold a Ref and do nothing once the head is
  // gone.
  Ref<engine::SpriteRenderer> ref(head);
  Tweening::ToAlpha([ref] { return ref ? ref->color() : engine::Color::clear(); },
                    [ref](engine::Color v) {
                      if (ref) ref->SetColor(v);
                    },
                    1.0f, bloomDuration)
      .SetDelay(bloomDuration)
      .SetTarget(head);
}

// Acts on the head only: its fill drains to 0 and the head is then deactivated. The trail is drawn
// in by OnComplete.
void BaseArrowCorvel::FadeTrail() {
  Material* m = HeadMaterial();
  if (!m) return;
  Ref<Material> ref(m);
  Ref<engine::SpriteRenderer> head = sptRenderer;
  Tweening::To([ref] { return ref ? ref->GetFloat(kFillAmount) : 0.0f; },
               [ref](float v) {
                 if (ref) ref->SetFloat(kFillAmount, v);
               },
               0.0f, arrowFadeDuration)
      .SetTarget(sptRenderer.get())
      .OnComplete([head] {
        if (head) head->gameObject()->SetActive(false);
      });
}

void BaseArrowCorvel::Update() {
  if (!timerSwitch) return;
  timer += engine::Time::deltaTime();
  // With a path of 10 s and a fade of 2 s the fade starts once the timer reaches 8 s. Clearing
  // timerSwitch makes it start once per run.
  if (arrowFadeDuration >= pathDuration - timer) {
    FadeTrail();
    timerSwitch = false;
    timer = 0;
  }
}

// Restarts the arrow that has waited longest. Without a controller nothing takes over.
void BaseArrowCorvel::HandOver() {
  BasePathControllerCorvel* ctrl = pathCtrl.get();
  if (!ctrl) return;
  // Dead arrows cannot take over; the first live one does.
  while (!ctrl->m_substituteArrows.empty() && !ctrl->m_substituteArrows.front())
    ctrl->m_substituteArrows.pop_front();
  if (ctrl->m_substituteArrows.empty()) {
    // The retraction outlasted the interval between two completions: one arrow fewer runs
    // until this one is back in the list.
    engine::Log::Warning("No substitute arrow waits on " + ctrl->gameObject()->name() + "; " +
                         gameObject()->name() + " completed without a hand-over");
    return;
  }
  BaseArrowCorvel* next = ctrl->m_substituteArrows.front().get();
  // Taken off the queue before it restarts, so one entry serves for one hand-over.
  ctrl->m_substituteArrows.pop_front();
  next->RestartArrow();
  next->isSubtitute = false;
}

// Adds an entry on each call without looking for an earlier one, so a caller should join once per
// wait. Without a controller only the flag changes.
void BaseArrowCorvel::JoinSubstitutes() {
  isSubtitute = true;
  if (BasePathControllerCorvel* ctrl = pathCtrl.get()) ctrl->m_substituteArrows.push_back(Ref<BaseArrowCorvel>(this));
}

void BaseArrowCorvel::OnComplete() {
  // The hand-over comes before this arrow joins the queue; otherwise an arrow could pick itself as
  // its own successor when no other waits.
  HandOver();
  TrailRenderer* trail = Trail();
  Ref<BaseArrowCorvel> self(this);
  auto finish = [self] {
    BaseArrowCorvel* a = self.get();
    if (!a) return;
    a->JoinSubstitutes();
    a->gameObject()->SetActive(false);
  };
  if (!trail) {
    finish();
    return;
  }
  Ref<TrailRenderer> ref(trail);
  // The trail shrinks to nothing over trailTime, and only then does the arrow join the
  // substitutes. With a trailTime of 3 s it cannot take over until 3 s after completing, so a
  // controller with a single substitute needs a longer interval than that between arrows.
  Tweening::To([ref] { return ref ? ref->time() : 0.0f; },
               [ref](float v) {
                 if (ref) ref->SetTime(v);
               },
               0.0f, trailTime)
      .SetTarget(trail)
      .OnComplete(finish);
}

void BaseArrowCorvel::RebuildTrail() {
  // The old trail must be gone before the new one is added, because Trail() finds it by type. The
  // arrow also moves to the start in between, so that the new trail does not draw a streak back
  // from the path's end.
  if (TrailRenderer* old = Trail()) engine::Object::DestroyImmediate(old);
  MoveToStart();
  auto* trail = gameObject()->AddComponent<TrailRenderer>();
  if (Material* m = mat.get()) {
    // A sprite arrow's FadeAll takes the material's alpha to 0, so the saved colour is written
    // back for the next run.
    m->SetColor(trailColor);
    trail->SetSharedMaterial(m);
  }
  trail->SetWidths(trailWidth, trailWidth);
  trail->SetTime(trailTime);
  if (colorGradient) trail->SetColorGradient(*colorGradient);
}

// The trail is rebuilt and the arrow moved to the start while it is still inactive, so it does not
// show up at its old place. Path and timer then restart together.
void BaseArrowCorvel::RestartArrow() {
  RebuildTrail();
  gameObject()->SetActive(true);
  BloomTrail();
  if (engine::TweenPath* p = path.get()) p->Restart();
  timer = 0;
  timerSwitch = true;
}

// Hides by layer instead of deactivating, so the path, tweens and timer run on while the arrow is
// hidden. Only the first child is treated as the head.
void BaseArrowCorvel::ArrowVisable(bool visible) {
  const int layer = visible ? kVisibleLayer : kHiddenLayer;
  gameObject()->SetLayer(layer);
  if (transform()->childCount() > 0)
    if (auto* head = transform()->GetChild(0)->GetComponent<engine::SpriteRenderer>()) head->gameObject()->SetLayer(layer);
}

// --- SpriteArrowCorvel ---------------------------------------------------------------------------

void SpriteArrowCorvel::Reflect(engine::TypeBuilder<SpriteArrowCorvel>& t) {
  t.Method("FadeAll", &SpriteArrowCorvel::FadeAll)
      .Method("Pause", &SpriteArrowCorvel::Pause)
      .Method("SetTimeScale", &SpriteArrowCorvel::SetTimeScale)
      .Method("SetComplete", &SpriteArrowCorvel::SetComplete)
      .Method("SetSbusit", &SpriteArrowCorvel::SetSbusit);
}

namespace {
// The time a sprite arrow takes for the last 1/n of its path; an empty list counts as one point.
float LastStretch(float pathDuration, const Waypoints& wps) {
  // An equal share of the time, not the real length of the last segment: 10 s and 5 waypoints give
  // 2 s.
  const size_t n = wps ? std::max<size_t>(wps->size(), 1) : 1;
  return pathDuration / static_cast<float>(n);
}
}  // namespace

void SpriteArrowCorvel::Update() {
  if (!timerSwitch) return;
  timer += engine::Time::deltaTime();
  const float interval = LastStretch(pathDuration, wps);
  // Uses the last stretch where the base arrow uses arrowFadeDuration. With 10 s and 5 waypoints
  // the fade starts at 8 s; with a single waypoint it starts on the first update.
  if (pathDuration - timer <= interval) {
    FadeAll();
    timerSwitch = false;
    timer = 0;
  }
}

// Fades the trail and the head together through their alpha, not through the fill. The trail's
// material is the shared one, so other trails that use it fade too.
void SpriteArrowCorvel::FadeAll() {
  const float interval = LastStretch(pathDuration, wps);
  if (TrailRenderer* trail = Trail()) {
    if (Material* m = trail->sharedMaterial()) {
      Ref<Material> ref(m);
      Tweening::ToAlpha([ref] { return ref ? ref->color() : engine::Color::clear(); },
                        [ref](engine::Color c) {
                          if (ref) ref->SetColor(c);
                        },
                        0.0f, interval)
          .SetTarget(gameObject());
    }
  }
  engine::SpriteRenderer* head = sptRenderer.get();
  if (!head) return;
  Ref<engine::SpriteRenderer> ref(head);
  Tweening::ToAlpha([ref] { return ref ? ref->color() : engine::Color::clear(); },
                    [ref](engine::Color c) {
                      if (ref) ref->SetColor(c);
                    },
                    0.0f, interval)
      .SetTarget(head)
      .OnComplete([ref] {
        if (ref) ref->gameObject()->SetActive(false);
      });
}

// Does not wait for the trail to retract as the base arrow does, since FadeAll fades it during the
// last stretch. The arrow is therefore back in the queue at once.
void SpriteArrowCorvel::OnComplete() {
  HandOver();
  JoinSubstitutes();
  gameObject()->SetActive(false);
}

void SpriteArrowCorvel::Pause() {
  timer = 0;
  timerSwitch = false;
  arrowFadeDuration = 0.282f;
  engine::TweenPath* p = path.get();
  // SetTimeScale divides this stored duration, so Pause has to run before it.
  curduration = p ? p->duration : 0.0f;
  if (p) p->Pause();
  engine::DOPause(gameObject());
  // RestartArrow brings a trail back by building a new one.
  if (TrailRenderer* trail = Trail()) trail->SetEnabled(false);
  if (Material* m = HeadMaterial()) m->SetFloat(kFillAmount, 1.0f);
  if (GameObject* head = HeadObject()) head->SetActive(true);
  MoveToStart();
}

void SpriteArrowCorvel::SetTimeScale(float scale) {
  engine::TweenPath* p = path.get();
  if (scale <= 0) {
    // No speed to divide by: the arrow stands where it is, and its fade waits with it.
    if (p) p->SetTimeScale(0);
    timerSwitch = false;
    return;
  }
  if (p) p->SetTimeScale(scale);
  // The timer counts unscaled seconds, so the duration it is compared with is scaled instead: 10 s
  // at scale 2 becomes 5 s. Dividing the stored duration keeps repeated calls from compounding.
  pathDuration = curduration / scale;
}

// Makes the arrow a moving one directly, without a hand-over from another arrow.
void SpriteArrowCorvel::SetComplete() {
  isSubtitute = false;
  RestartArrow();
}

// Queues the arrow but leaves it visible at the start of the path, with the path not restarted and
// the timer off, until a hand-over restarts it.
void SpriteArrowCorvel::SetSbusit() {
  JoinSubstitutes();
  RebuildTrail();
  gameObject()->SetActive(true);
  BloomTrail();
  timer = 0;
  timerSwitch = false;
}

// --- path controllers ----------------------------------------------------------------------------

void BasePathControllerCorvel::Reflect(engine::TypeBuilder<BasePathControllerCorvel>& t) {
  t.Method("Init", &BasePathControllerCorvel::Init).Method("RunBySequence", &BasePathControllerCorvel::RunBySequence);
}

void BasePathControllerCorvel::Start() {
  // Init fills the arrow list and the duration that RunBySequence works from.
  Init();
  RunBySequence();
}

void BasePathControllerCorvel::Init() {
  if (auto* own = GetComponent<engine::TweenPath>()) {
    // A copy, shared by all the arrows, so that trimming in PathCheck does not alter the
    // controller's own path.
    wps = std::make_shared<std::vector<Vector3>>(own->waypoints);
    duration = own->duration;
  }
  // Counts every child, arrow or not; RunBySequence goes by the size of the arrow list instead.
  arrowNum = transform()->childCount();
  Material* material = nullptr;
  if (auto* trail = GetComponent<TrailRenderer>()) {
    trailTime = trail->time();
    trailWidth = trail->startWidth();
    material = trail->sharedMaterial();
  }
  for (BaseArrowCorvel* arrow : GetComponentsInChildren<BaseArrowCorvel>(false)) {
    arrow->ConfigArrow(trailTime, trailWidth, wps, material);
    arrows.emplace_back(arrow);
    arrow->gameObject()->SetActive(false);
  }
}

void BasePathControllerCorvel::RunBySequence() {
  if (arrows.empty()) return;
  int substitutes = 0;
  for (auto& a : arrows)
    if (a && a->isSubtitute) ++substitutes;
  const int n = static_cast<int>(arrows.size());
  // All substitutes: nothing runs, they only wait.
  const float gap = n > substitutes ? duration / static_cast<float>(n - substitutes) : 0.0f;
  // With 6 arrows, the last a substitute, and a duration of 10 s, the gap is 2 s and the others
  // start at 0, 2, 4, 6 and 8 s. The delay follows the position in the list, so a substitute in
  // the middle would leave a hole in the stream.
  for (int i = 0; i < n; ++i)
    if (BaseArrowCorvel* a = arrows[static_cast<size_t>(i)].get()) a->RunAnimation(gap * static_cast<float>(i));
}

// Makes k moving arrows and one substitute, which comes last: k = 5 gives six copies. With k = 0
// there is only the substitute.
void BasePathControllerCorvel::EditorConfiguration(const ArrowSetCorvel& set, int k, const std::string& templateName) {
  auto* prefab = ResourceLoaderCorvel::LoadFromResources<engine::Prefab>(templateName);
  if (!prefab) {
    engine::Log::Error("No arrow template \"" + templateName + "\" among the resources");
    return;
  }
  for (int i = 0; i <= k; ++i) {
    GameObject* copy = engine::Instantiate(prefab);
    // A copy that kept its own controller could be found by ConfigArrow in place of the parent's,
    // and its arrow would then use the wrong queue.
    for (auto* c : copy->GetComponents<BasePathControllerCorvel>()) engine::Object::DestroyImmediate(c);
    for (auto* c : copy->GetComponents<BaseLoadWayPointsCorvel>()) engine::Object::DestroyImmediate(c);
    auto* arrow = copy->GetComponent<BaseArrowCorvel>();
    // A template without an arrow component gets the base arrow, which fades its head by fill and
    // retracts its trail.
    if (!arrow) arrow = copy->AddComponent<BaseArrowCorvel>();
    arrow->isSubtitute = i == k;
    copy->transform()->SetParent(transform(), true);
    copy->transform()->SetPosition(set.wps.empty() ? Vector3::zero() : set.wps.front());
    arrow->EditorConfigArrow(set, nullptr);
  }
}

void GloblePathControllerCorvel::Reflect(engine::TypeBuilder<GloblePathControllerCorvel>& t) {
  t.Method("Open", &GloblePathControllerCorvel::Open).Method("Close", &GloblePathControllerCorvel::Close);
}

void GloblePathControllerCorvel::Open() {
  for (auto& a : arrows)
    if (a) a->ArrowVisable(true);
}

// Only layers change, so closed arrows go on running and handing over, and Open shows them
// wherever they are by then.
void GloblePathControllerCorvel::Close() {
  for (auto& a : arrows)
    if (a) a->ArrowVisable(false);
}

}  // namespace globe
