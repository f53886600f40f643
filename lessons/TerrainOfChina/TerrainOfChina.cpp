/*
 * Runs a lesson screen on which two buttons open and close map sections while finger gestures zoom
 * and drag the main camera. A press goes through Press, which locks further presses with canClick
 * and starts the section's animation; the animation's done callback releases the lock. SectionCtrl
 * plays the opening as one tween sequence and has ReliefMapCtrl move the map pieces partway
 * through it. Closing moves the pieces back by the same relative amount, so an opening has to
 * finish before its closing starts, and the lock sees to that.
 */
#include "lessons/TerrainOfChina/TerrainOfChina.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Subscribers.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UITweens.h"
#include "frame/lessonkit/Util.h"

namespace globe {

namespace {
constexpr const char* kNarration = "terrainofchina_audio/3-5-6.ogg";
constexpr const char* kClick = "terrainofchina_audio/click.mp3";
// Paired with the component's address, these ids form the key of a gesture subscription. Start and
// OnDestroy must use the same id for the same event, or the removal misses its handler.
constexpr int kFingerDown = 1, kFingerUp = 2, kGesture = 3;

void SetShown(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}
void SetShown(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

// --- ReliefMapCtrl ---

void ReliefMapCtrl::Reflect(engine::TypeBuilder<ReliefMapCtrl>& t) {
  t.Field("part1_32", &ReliefMapCtrl::part1_32)
      .Field("part2_32", &ReliefMapCtrl::part2_32)
      .Field("part1_36", &ReliefMapCtrl::part1_36)
      .Field("part2_36", &ReliefMapCtrl::part2_36);
}

void ReliefMapCtrl::Init() { ShowOnly(SectionType::Section32); }

// Only active states change here; a hidden pair keeps the position and scale its last tween left.
void ReliefMapCtrl::ShowOnly(SectionType type) {
  const bool is32 = type == SectionType::Section32;
  SetShown(part1_32.get(), is32);
  SetShown(part2_32.get(), is32);
  SetShown(part1_36.get(), !is32);
  SetShown(part2_36.get(), !is32);
}

void ReliefMapCtrl::Separate(SectionType type) {
  ShowOnly(type);
  const bool is32 = type == SectionType::Section32;
  engine::RectTransform* p1 = is32 ? part1_32.get() : part1_36.get();
  engine::RectTransform* p2 = is32 ? part2_32.get() : part2_36.get();
  if (p1) engine::DOScaleY(p1, 0.0f, 0.3f);
  // The move is relative: a piece at y 100 goes to -2900, and Combine's +3000 brings it back to
  // 100. Two calls in a row without a Combine between them would leave it 3000 too low afterwards.
  if (p2) engine::DOLocalMoveY(p2, -3000.0f, 0.1f).SetRelative();
}

// Undoes Separate and expects it to have finished, since the +3000 counts from where part 2
// stands.
void ReliefMapCtrl::Combine(SectionType type) {
  ShowOnly(type);
  const bool is32 = type == SectionType::Section32;
  engine::RectTransform* p1 = is32 ? part1_32.get() : part1_36.get();
  engine::RectTransform* p2 = is32 ? part2_32.get() : part2_36.get();
  if (p1) engine::DOScaleY(p1, 1.0f, 0.3f);
  if (p2) engine::DOLocalMoveY(p2, 3000.0f, 0.1f).SetRelative();
}

// --- SectionCtrl ---

void SectionCtrl::Reflect(engine::TypeBuilder<SectionCtrl>& t) {
  t.Field("type", &SectionCtrl::type)
      .Field("section", &SectionCtrl::section)
      .Field("lineImg", &SectionCtrl::lineImg)
      .Field("txt1", &SectionCtrl::txt1)
      .Field("txt2", &SectionCtrl::txt2)
      .Field("point", &SectionCtrl::point)
      .Field("reliefMapCtrl", &SectionCtrl::reliefMapCtrl);
}

void SectionCtrl::Init() {
  SetShown(section, false);
  SetShown(lineImg.get(), false);
  SetShown(txt1, false);
  SetShown(txt2, false);
  SetShown(point, false);
  if (reliefMapCtrl) reliefMapCtrl->Init();
}

void SectionCtrl::ShowAnim(std::function<void()> done) {
  SetShown(section, true);
  SetShown(lineImg.get(), true);
  SetShown(txt1, true);
  SetShown(txt2, true);
  SetShown(point, true);
  // Start values must be set before the tweens are built, or a reopened section's labels would
  // begin at the size they reached last time. Height 0 at full width lets the diagram unfold
  // through y alone.
  if (section) section->transform()->SetLocalScale({1, 0, 1});
  for (auto* go : {txt1.get(), txt2.get(), point.get()})
    if (go) go->transform()->SetLocalScale(engine::Vector3::zero());
  if (lineImg) lineImg->SetFillAmount(0);

  engine::Ref<SectionCtrl> self(this);
  engine::Sequence s = engine::Tweening::Sequence();
  s.SetTarget(this);
  if (txt1) s.Insert(0.0f, engine::DOScale(txt1->transform(), engine::Vector3::one(), 0.3f));
  if (txt2) s.Insert(0.0f, engine::DOScale(txt2->transform(), engine::Vector3::one(), 0.3f));
  if (point) s.Insert(0.0f, engine::DOScale(point->transform(), engine::Vector3(0.3f, 0.3f, 0.3f), 0.3f));
  if (lineImg) s.Insert(0.8f, engine::DOFillAmount(lineImg.get(), 1.0f, 0.2f).SetEase(engine::Ease::Linear));
  // The annotations vanish at the instant the pieces part and the diagram starts to unfold, so
  // this 2.0 and the one in the Insert below must change together.
  s.InsertCallback(2.0f, [self] {
    if (!self) return;
    SetShown(self->txt1, false);
    SetShown(self->txt2, false);
    SetShown(self->point, false);
    SetShown(self->lineImg.get(), false);
    if (self->reliefMapCtrl) self->reliefMapCtrl->Separate(self->type);
  });
  // Without a diagram, an interval of the same length takes its place, so done still comes only
  // after the pieces' 0.3 s tween has had its time.
  if (section) s.Insert(2.0f, engine::DOScaleY(section->transform(), 1.0f, 0.3f));
  else s.AppendInterval(0.3f);
  s.OnComplete([self, done] {
    if (self && done) done();
  });
}

void SectionCtrl::HideAnim(std::function<void()> done) {
  engine::Ref<SectionCtrl> self(this);
  if (section) {
    engine::DOScaleY(section->transform(), 0.0f, 0.3f).OnComplete([self, done] {
      if (!self) return;
      SetShown(self->section, false);
      if (done) done();
    });
  } else if (done) {
    // With nothing to fold, done runs before Combine has started and before this method returns,
    // so callers must not count on a delay.
    done();
  }
  if (reliefMapCtrl) reliefMapCtrl->Combine(type);
}

// --- BtnState ---

void BtnState::Reflect(engine::TypeBuilder<BtnState>& t) {
  t.Field("select", &BtnState::select).Field("unselect", &BtnState::unselect).Field("img", &BtnState::img);
}

// White with the given alpha replaces any tint on the image; alpha alone separates the disabled
// look from the normal unselected one.
void BtnState::Show(engine::Sprite* sprite, float alpha) {
  if (!img) return;
  img->SetSprite(sprite);
  img->SetColor(engine::Color(1, 1, 1, alpha));
}

void BtnState::Select() { Show(select.get(), 1.0f); }
void BtnState::UnselectNormal() { Show(unselect.get(), 1.0f); }
void BtnState::UnselectDisable() { Show(unselect.get(), 0.5f); }

// --- AutoScale ---

void AutoScale::Reflect(engine::TypeBuilder<AutoScale>& t) { t.Field("factor", &AutoScale::factor); }

// Takes the zoom at the start as the one at which the marker has scale 1: at an orthographic size
// of 5 the factor is 0.2. With no main camera, or a size of 0 that cannot be divided by, the
// factor from the scene data stays.
void AutoScale::Start() {
  if (engine::Camera* cam = engine::Camera::main(); cam && cam->orthographicSize() != 0)
    factor = 1.0f / cam->orthographicSize();
}

// Objects look smaller in proportion as the orthographic size grows, so the scale follows it: with
// factor 0.2, size 2.5 gives 0.5 and size 6 gives 1.2.
void AutoScale::Update() {
  if (engine::Camera* cam = engine::Camera::main())
    transform()->SetLocalScale(engine::Vector3::one() * (cam->orthographicSize() * factor));
}

// --- ModuleSelection ---

void ModuleSelection::Reflect(engine::TypeBuilder<ModuleSelection>& t) {
  t.Field("back", &ModuleSelection::back)
      .Field("btn_32", &ModuleSelection::btn_32)
      .Field("btn_36", &ModuleSelection::btn_36)
      .Field("state_32", &ModuleSelection::state_32)
      .Field("state_36", &ModuleSelection::state_36)
      .Field("sound", &ModuleSelection::sound)
      .Field("arrow", &ModuleSelection::arrow)
      .Field("bg", &ModuleSelection::bg)
      .Field("section32", &ModuleSelection::section32)
      .Field("section36", &ModuleSelection::section36)
      .Field("audioSource", &ModuleSelection::audioSource)
      .Field("clickSource", &ModuleSelection::clickSource)
      .Field("maxSize", &ModuleSelection::maxSize)
      .Field("minSize", &ModuleSelection::minSize)
      .Field("moveFactor", &ModuleSelection::moveFactor)
      .Field("maxX", &ModuleSelection::maxX)
      .Field("minX", &ModuleSelection::minX)
      .Field("maxY", &ModuleSelection::maxY)
      .Field("minY", &ModuleSelection::minY);
}

void ModuleSelection::Start() {
  engine::Ref<ModuleSelection> self(this);
  auto bind = [&](const engine::Ref<engine::ui::Button>& b, void (ModuleSelection::*fn)()) {
    if (b) b->onClick.AddListener([self, fn] {
        if (self) (self.get()->*fn)();
      });
  };
  bind(back, &ModuleSelection::OnClickBack);
  bind(btn_32, &ModuleSelection::OnClickBtn32);
  bind(btn_36, &ModuleSelection::OnClickBtn36);
  bind(sound, &ModuleSelection::OnClickSound);
  bind(arrow, &ModuleSelection::OnClickArrow);
  using Fingers = const std::vector<engine::GestureFinger>&;
  engine::Gestures::OnFingerDown() += engine::OwnedBy<const engine::GestureFinger&>(
      this, kFingerDown, [this](const engine::GestureFinger& f) { Gesture_OnFingerDown(f); });
  engine::Gestures::OnFingerUp() += engine::OwnedBy<const engine::GestureFinger&>(
      this, kFingerUp, [this](const engine::GestureFinger& f) { Gesture_OnFingerUp(f); });
  engine::Gestures::OnGesture() += engine::OwnedBy<Fingers>(this, kGesture, [this](Fingers f) { Gesture_OnGesture(f); });
  StartCoroutine(Util::LoadFileFromAddress<engine::AudioClip>(kNarration, [self](engine::AudioClip* c) {
    if (self && c && self->audioSource) self->audioSource->SetClip(c);
  }));
  StartCoroutine(Util::LoadFileFromAddress<engine::AudioClip>(kClick, [self](engine::AudioClip* c) {
    if (self && c && self->clickSource) self->clickSource->SetClip(c);
  }));
  Init();
}

void ModuleSelection::OnDestroy() {
  // The gesture events do not belong to this component, so the three subscriptions made in Start
  // are taken back here.
  engine::Gestures::OnFingerDown() -= engine::HandlerKey{this, kFingerDown};
  engine::Gestures::OnFingerUp() -= engine::HandlerKey{this, kFingerUp};
  engine::Gestures::OnGesture() -= engine::HandlerKey{this, kGesture};
}

void ModuleSelection::Init() {
  is32 = is36 = false;
  if (state_32) state_32->UnselectNormal();
  if (state_36) state_36->UnselectNormal();
  if (section32) section32->Init();
  if (section36) section36->Init();
  SetShown(bg.get(), false);
  // Records whether the background is unfolded, not whether it is visible: it is true here while
  // the object is inactive.
  isShowBg = true;
  canClick = true;
}

void ModuleSelection::PlayClick() {
  if (clickSource && clickSource->clip()) clickSource->Play();
}

void ModuleSelection::PlayNarration() {
  if (!audioSource || !audioSource->clip()) return;
  audioSource->Stop();
  audioSource->Play();
}

void ModuleSelection::OnClickBack() {
  PlayClick();
  engine::SceneManager::LoadScene("StudentDownloadManager");
}

void ModuleSelection::OnClickSound() {
  PlayClick();
  if (sound) engine::DOScale(sound->transform(), 0.2f, 0.1f).SetLoops(2, engine::LoopType::Yoyo);
  PlayNarration();
}

// The move is relative, so folds and unfolds have to alternate: from y 0 a fold goes to -135 and
// the unfold back to 0, while a second fold in a row would end at -270. Both callers consult
// isShowBg first for this reason.
void ModuleSelection::FoldBg(bool fold) {
  isShowBg = !fold;
  if (bg) engine::DOLocalMoveY(bg.get(), fold ? -135.0f : 135.0f, 0.2f).SetRelative();
  if (arrow) arrow->transform()->SetLocalEulerAngles({0, 0, fold ? 180.0f : 0.0f});
}

void ModuleSelection::OnClickArrow() {
  PlayClick();
  FoldBg(isShowBg);
}

void ModuleSelection::Press(SectionType type) {
  PlayClick();
  // An ignored press still clicks. Past this test the lock is set, and each branch below either
  // hands reset to an animation or releases the lock itself; a new branch must do the same, or
  // both section buttons stop responding.
  if (!canClick) return;
  canClick = false;
  const bool is32Press = type == SectionType::Section32;
  if (is32Press) {
    PlayNarration();
    SetShown(bg.get(), true);
    if (!isShowBg) FoldBg(false);
  } else {
    if (audioSource) audioSource->Stop();
    SetShown(bg.get(), false);
  }
  bool& mine = is32Press ? is32 : is36;
  bool& other = is32Press ? is36 : is32;
  BtnState* myState = (is32Press ? state_32 : state_36).get();
  BtnState* otherState = (is32Press ? state_36 : state_32).get();
  SectionCtrl* mySection = (is32Press ? section32 : section36).get();
  SectionCtrl* otherSection = (is32Press ? section36 : section32).get();
  engine::Ref<ModuleSelection> self(this);
  auto reset = [self] {
    if (self) self->ResetClick();
  };
  if (mine) {
    if (myState) myState->UnselectNormal();
    if (mySection) mySection->HideAnim(reset);
    else ResetClick();
    mine = false;
    return;
  }
  if (otherState) otherState->UnselectDisable();
  if (myState) myState->Select();
  engine::Ref<SectionCtrl> show(mySection);
  if (other) {
    other = false;
    // This fold gets no reset: unlocking after its 0.3 s would let a press through before the new
    // section has begun to open.
    if (otherSection) otherSection->HideAnim({});
    // The switch: the open section folds, then after 0.4 s the other unfolds.
    engine::Tweening::Sequence().SetTarget(this).AppendInterval(0.4f).AppendCallback([show, reset] {
      if (show) show->ShowAnim(reset);
      else reset();
    });
  } else if (mySection) {
    mySection->ShowAnim(reset);
  } else {
    ResetClick();
  }
  // Set when the opening starts, not when it ends; the lock keeps a press from acting on the flag
  // in between.
  mine = true;
}

void ModuleSelection::OnClickBtn32() { Press(SectionType::Section32); }
void ModuleSelection::OnClickBtn36() { Press(SectionType::Section36); }

bool ModuleSelection::OverInterface() {
  auto* es = engine::ui::EventSystem::current();
  if (!es) return false;
  engine::ui::PointerEventData data(es);
  const engine::Vector3 at = engine::Input::mousePosition();
  data.position = engine::Vector2(at.x, at.y);
  std::vector<engine::ui::RaycastResult> hits;
  es->RaycastAll(data, hits);
  return !hits.empty();
}

// Tested once, as a finger lands, so a drag begun on the map goes on when it crosses a button.
void ModuleSelection::Gesture_OnFingerDown(const engine::GestureFinger&) { canMove = !OverInterface(); }

void ModuleSelection::Gesture_OnFingerUp(const engine::GestureFinger&) { canMove = false; }

void ModuleSelection::Gesture_OnGesture(const std::vector<engine::GestureFinger>& fingers) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  const float size = cam->orthographicSize() * engine::Gestures::GetPinchRatio(fingers);
  // The pinch ratio multiplies the current size: 5 at a ratio of 1.5 gives 7.5, which the default
  // limits cut to 6.5. std::clamp requires the lower limit not to exceed the upper, here and for
  // the position below, so scene data must keep them in order.
  cam->SetOrthographicSize(std::clamp(size, minSize, maxSize));
  // Zooming is done before this test, so a pinch works even where dragging is held back.
  if (!canMove) return;
  const engine::Vector2 d = engine::Gestures::GetScreenDelta(fingers);
  engine::Transform* t = cam->transform();
  // At the default moveFactor, 100 pixels of drag move the camera 1 unit at whatever zoom; z is
  // left as it is.
  engine::Vector3 p = t->position() + engine::Vector3(d.x * moveFactor, -d.y * moveFactor, 0);
  p.x = std::clamp(p.x, minX, maxX);
  p.y = std::clamp(p.y, minY, maxY);
  t->SetPosition(p);
}

}  // namespace globe
