// Transform shortcuts, targets and ids: kill-on-destroy, control by target or id, rotation modes,
// single axes, punches, shakes, paths and look-at.
#include "TweenFixture.h"
#include "engine/core/Random.h"

using namespace engine;
using tween_test::Near;

namespace {

// These tests start tweens through the transform shortcuts, step frames or jump with Goto, and
// check the transform against positions, scales and rotations worked out by hand. A shortcut
// registers its tween under the transform as target, which is how the library-wide calls find it
// and how it ends when the transform is destroyed. Frames last 0.25 s unless a test sets a finer
// frameTime before stepping, as the punches do. The fixture's calls list records callbacks in the
// order they run.
class Shortcuts : public tween_test::TweenTest {
 protected:
  void SetUp() override {
    TweenTest::SetUp();
    frameTime = 0.25;
  }
};

TEST_F(Shortcuts, TweenDiesSilentlyWithItsTarget) {
  GameObject* go = GameObject::Create("doomed");
  Tweener move = DOMove(go->transform(), {5, 0, 0}, 1.0f)
                     .OnComplete(Note("complete"))
                     .OnUpdate(Note("update"))
                     .OnKill(Note("kill"));
  StepFrames(1);
  calls.clear();
  // Destruction takes effect after the next step's tween update, so that frame still notes
  // "update". The frame after it finds the target gone and kills the tween without an update or a
  // completion.
  Object::Destroy(go);  // at the end of this frame
  StepFrames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"update"})) << "still alive during the frame it is destroyed in";
  calls.clear();
  StepFrames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"kill"}));
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(move.IsComplete());
  // Further frames must add nothing: the kill callback runs once and no tween is left registered.
  StepFrames(5);
  EXPECT_EQ(calls, (std::vector<std::string>{"kill"}));
  EXPECT_EQ(Tweening::TotalActiveTweens(), 0);
}

TEST_F(Shortcuts, ControlByTargetOrId) {
  Transform* a = NewTransform("a");
  Transform* b = NewTransform("b");
  GameObject* owner = GameObject::Create("owner");
  float v = 0;
  DOMoveX(a, 1, 1);
  DOScale(a, 2, 1);
  Tweener bMove = DOMoveX(b, 1, 1).SetId("panel");
  Tweener numbered = Linear(v, 1, 1).SetId(7);
  Tweener byObject = Linear(v, 1, 1).SetId(owner).OnComplete(Note("object id complete"));

  EXPECT_TRUE(Tweening::IsTweening(a));
  EXPECT_EQ(Tweening::TweensByTarget(a).size(), 2u);
  EXPECT_EQ(Tweening::TweensById("panel").size(), 1u);
  // Two tweens on a, one on b and two on v make five. Each count below follows from what the
  // earlier calls have already removed, so the order of these checks matters.
  EXPECT_EQ(Tweening::TotalPlayingTweens(), 5);

  EXPECT_EQ(DOKill(a), 2);
  EXPECT_FALSE(Tweening::IsTweening(a));
  EXPECT_EQ(Tweening::Pause("panel"), 1);
  EXPECT_FALSE(bMove.IsPlaying());
  EXPECT_TRUE(Tweening::IsTweening("panel"));
  // The second argument narrows the question to tweens that are playing, so the paused one no
  // longer counts.
  EXPECT_FALSE(Tweening::IsTweening("panel", true));
  // Setting an id does not replace the target: b's tween answers both to "panel" and to b.
  EXPECT_EQ(Tweening::Play(b), 1) << "b's tween found by target";
  EXPECT_EQ(Tweening::Kill(7), 1);
  EXPECT_FALSE(numbered.IsActive());
  // Passing true completes the tween before killing it, which is why its OnComplete is noted. Only
  // b's tween is then left for KillAll.
  EXPECT_EQ(Tweening::Kill(owner, true), 1) << "an object id matches like a target";
  EXPECT_EQ(calls, (std::vector<std::string>{"object id complete"}));
  EXPECT_EQ(Tweening::Kill("nothing"), 0);
  EXPECT_EQ(Tweening::KillAll(), 1);
  EXPECT_EQ(Tweening::TotalActiveTweens(), 0);
}

TEST_F(Shortcuts, RotateFastTakesTheShortestWayPerAxis) {
  struct Case {
    RotateMode mode;
    float from, to, halfWay;
  };
  const Case cases[] = {
      {RotateMode::Fast, 350, 10, 0},             // through 0, not back through 180
      {RotateMode::Fast, 10, 350, 0},
      {RotateMode::Fast, 0, 270, 315},            // -90 the short way
      {RotateMode::FastBeyond360, 0, 270, 135},   // the whole +270
      {RotateMode::FastBeyond360, 0, 360, 180},   // a full turn
  };
  for (const Case& c : cases) {
    Transform* t = NewTransform();
    t->SetLocalEulerAngles({0, c.from, 0});
    DOLocalRotate(t, {0, c.to, 0}, 1.0f, c.mode).SetEase(Ease::Linear);
    StepFrames(2);
    // Repeat folds the angle into 0 .. 360, since the tween may pass outside it: 0 to 270 the
    // short way is -45 at half way, which reads as 315.
    EXPECT_NEAR(Mathf::Repeat(t->localEulerAngles().y, 360.0f), c.halfWay, 1e-3f) << c.from << " -> " << c.to;
    StepFrames(2);
    EXPECT_NEAR(t->localEulerAngles().y, Mathf::Repeat(c.to, 360.0f), 1e-3f) << "reads back as set";
  }
}

TEST_F(Shortcuts, AddModesTurnAboutWorldOrOwnAxes) {
  Transform* world = NewTransform();
  Transform* local = NewTransform();
  // The starting tilt is what tells the modes apart. From no rotation both products would be
  // equal; here a world turn multiplies on the left and a turn about the transform's own axes on
  // the right.
  world->SetRotation(Quaternion::Euler(90, 0, 0));
  local->SetRotation(Quaternion::Euler(90, 0, 0));
  DORotate(world, {0, 90, 0}, 0.5f, RotateMode::WorldAxisAdd);
  DORotate(local, {0, 90, 0}, 0.5f, RotateMode::LocalAxisAdd);
  StepFrames(2);
  EXPECT_LT(Quaternion::Angle(world->rotation(), Quaternion::Euler(0, 90, 0) * Quaternion::Euler(90, 0, 0)), 0.01f);
  EXPECT_LT(Quaternion::Angle(local->rotation(), Quaternion::Euler(90, 0, 0) * Quaternion::Euler(0, 90, 0)), 0.01f);
}

TEST_F(Shortcuts, SingleAxisTweensLeaveTheOtherAxesToOthers) {
  Transform* t = NewTransform();
  t->SetLocalScale({1, 1, 1});
  // Both moves write the same position each frame. If either wrote the whole vector, it would undo
  // the other's axis.
  DOLocalMoveX(t, 4, 1).SetEase(Ease::Linear);
  DOLocalMoveY(t, -4, 1).SetEase(Ease::Linear);
  DOScaleZ(t, 3, 1).SetEase(Ease::Linear);
  StepFrames(2);
  EXPECT_TRUE(Near(t->localPosition(), {2, -2, 0}));
  EXPECT_TRUE(Near(t->localScale(), {1, 1, 2}));
}

TEST_F(Shortcuts, SnappingMovesInWholeUnits) {
  Transform* t = NewTransform();
  DOMove(t, {10, 3, 0}, 1.0f, true).SetEase(Ease::Linear);
  StepFrames(1);
  // The zero tolerance demands exact whole units.
  EXPECT_TRUE(Near(t->position(), {2, 1, 0}, 0));  // 2.5 and 0.75 rounded (halves to even)
}

TEST_F(Shortcuts, PunchScaleSwingsAndReturnsToTheOriginalScale) {
  frameTime = 1.0 / 60.0;
  Transform* t = NewTransform();
  t->SetLocalScale({2, 2, 2});
  Tweener punch = DOPunchScale(t, {1, 1, 1}, 0.5f, 10, 1);
  float largest = 0;
  // The loop relies on auto-kill to end. Tracking the largest scale proves the punch really
  // swings, by more than half a unit above 2, before the return to the start is checked.
  while (punch.IsActive()) {
    StepFrames(1);
    largest = std::max(largest, t->localScale().x);
  }
  EXPECT_GT(largest, 2.5f);
  EXPECT_EQ(t->localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(t->localScale().x, 2.0f) << "exactly";
}

TEST_F(Shortcuts, RewindIncludingDelayPutsAPunchBackSoTheNextOneEndsAtTheNormalScale) {
  // A punch started again while one is under way captures the swollen scale as its start; rewinding
  // the running one first (its delay included) gives the new one the normal scale to return to.
  frameTime = 1.0 / 60.0;
  Transform* t = NewTransform();
  DOPunchScale(t, {1, 1, 1}, 0.25f, 10, 1).SetDelay(0.1f);
  // 12 frames are 0.2 s: 0.1 s of delay, then 0.1 s into the 0.25 s punch, so the scale is away
  // from 1.
  StepFrames(12);
  ASSERT_NE(t->localScale(), Vector3(1, 1, 1)) << "mid-swing";
  EXPECT_EQ(DORewind(t), 1);
  EXPECT_EQ(t->localScale(), Vector3(1, 1, 1)) << "back at its start value";
  Tweener again = DOPunchScale(t, {1, 1, 1}, 0.25f, 10, 1);
  while (again.IsActive()) StepFrames(1);
  EXPECT_EQ(t->localScale(), Vector3(1, 1, 1));
}

TEST_F(Shortcuts, ShakeIsRepeatableAndEndsWhereItStarted) {
  std::vector<Vector3> runs[2];
  for (auto& run : runs) {
    // Seeding inside the loop gives both runs the same random numbers; seeding once would let the
    // second run carry on from where the first stopped.
    Random::InitState(42);
    Transform* t = NewTransform();
    t->SetLocalPosition({1, 2, 3});
    Tweener shake = DOShakePosition(t, 1.0f, 0.5f);
    while (shake.IsActive()) {
      StepFrames(1);
      run.push_back(t->localPosition());
    }
    EXPECT_EQ(t->localPosition(), Vector3(1, 2, 3));
  }
  // The sizes are asserted first because the loop indexes both runs by the length of the first.
  ASSERT_EQ(runs[0].size(), runs[1].size());
  for (size_t i = 0; i < runs[0].size(); ++i) EXPECT_TRUE(Near(runs[0][i], runs[1][i], 0));
  EXPECT_GT(Vector3::Distance(runs[0][1], {1, 2, 3}), 0.01f) << "it does shake";
}

TEST_F(Shortcuts, PathPassesThroughItsWaypoints) {
  const std::vector<Vector3> wps = {{1, 0, 0}, {1, 1, 0}, {3, 1, 0}};
  {  // straight legs of length 1, 1 and 2: at constant speed the waypoints come at 1, 2 and 4 s
    Transform* t = NewTransform();
    // The tween is paused so that only Goto moves it. The waypoints leave out the start: the first
    // leg runs from the transform's own position at the origin.
    Tweener path = DOPath(t, wps, 4.0f).SetEase(Ease::Linear).Pause();
    const float at[] = {1.0f, 2.0f, 4.0f};
    for (size_t w = 0; w < wps.size(); ++w) {
      path.Goto(at[w]);
      EXPECT_TRUE(Near(t->position(), wps[w], 1e-5f)) << "waypoint " << w;
    }
    EXPECT_FLOAT_EQ(path.PathLength(), 4.0f);
  }
  {  // a curve through the same points: each waypoint is on it, in order, and the tween reaches it
    Transform* t = NewTransform();
    Tweener path = DOPath(t, wps, 4.0f, PathType::CatmullRom).SetEase(Ease::Linear).Pause();
    path.Goto(0.0f);
    EXPECT_GT(path.PathLength(), 4.0f);
    const int n = 4000;
    float previous = -1;
    // The curve's waypoint fractions are not known in advance, so each is searched for among 4001
    // evenly spaced points. Neighbours lie about 0.001 units apart on a path a little over 4 long,
    // hence the tolerances of a few thousandths.
    for (size_t w = 0; w < wps.size(); ++w) {
      int best = 0;
      for (int i = 1; i <= n; ++i)
        if (Vector3::Distance(path.PathGetPoint(i / float(n)), wps[w]) <
            Vector3::Distance(path.PathGetPoint(best / float(n)), wps[w]))
          best = i;
      float fraction = best / float(n);
      EXPECT_LT(Vector3::Distance(path.PathGetPoint(fraction), wps[w]), 2e-3f) << "waypoint " << w;
      EXPECT_GT(fraction, previous) << "waypoints in order";
      previous = fraction;
      // With a linear ease, a fraction of the path is the same fraction of the 4 s, so the tween
      // can be sent straight to the point found.
      path.Goto(4.0f * fraction);
      EXPECT_TRUE(Near(t->position(), wps[w], 3e-3f)) << "waypoint " << w;
    }
    path.Goto(4.0f);
    EXPECT_EQ(t->position(), wps.back());
  }
}

TEST_F(Shortcuts, ClosedPathReturnsToItsStart) {
  Transform* t = NewTransform();
  // SetOptions(true) adds a closing leg back to the origin. Four legs of length 1 in 2 s give 0.5
  // units per frame, so every second sample is a corner.
  DOPath(t, {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 2.0f).SetEase(Ease::Linear).SetOptions(true);
  const Vector3 expected[] = {{0.5f, 0, 0}, {1, 0, 0}, {1, 0.5f, 0}, {1, 1, 0},
                              {0.5f, 1, 0}, {0, 1, 0}, {0, 0.5f, 0}, {0, 0, 0}};
  for (const Vector3& e : expected) {
    StepFrames(1);
    EXPECT_TRUE(Near(t->position(), e, 1e-5f));
  }
}

TEST_F(Shortcuts, PathLookAheadTurnsTheTargetAlongThePath) {
  Transform* t = NewTransform();
  // Two legs of 4 in 2 s move 4 units per second: one frame is 1 unit along the first leg, and six
  // frames are 6 units, half way along the second. The small look-ahead keeps the point aimed at
  // on the same leg.
  DOPath(t, {{0, 0, 4}, {4, 0, 4}}, 2.0f).SetEase(Ease::Linear).SetLookAt(0.01f);
  StepFrames(1);  // on the first leg, heading +z
  EXPECT_TRUE(Near(t->forward(), {0, 0, 1}, 1e-3f));
  StepFrames(5);  // on the second leg, heading +x
  EXPECT_TRUE(Near(t->forward(), {1, 0, 0}, 1e-3f));
}

TEST_F(Shortcuts, LookAtEndsFacingThePoint) {
  Transform* t = NewTransform();
  t->SetPosition({1, 0, 0});
  // The point lies straight behind the default heading, so this is a half turn.
  DOLookAt(t, {1, 0, -5}, 0.5f);
  StepFrames(2);
  EXPECT_TRUE(Near(t->forward(), {0, 0, -1}, 1e-4f));
}

TEST_F(Shortcuts, NullOrDestroyedTransformGivesAnEmptyHandle) {
  Tweener none = DOMove(nullptr, {1, 1, 1}, 1);
  EXPECT_FALSE(none.IsActive());
  // An empty handle still accepts chained calls; they do nothing, so callers need no check before
  // configuring it.
  none.OnComplete(Note("never")).SetEase(Ease::InBack).Kill();
  EXPECT_TRUE(LogContains("DOMove: the transform is null or destroyed"));
  StepFrames(1);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
