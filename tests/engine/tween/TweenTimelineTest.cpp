// A single tween's timeline: when it first moves, how it ends, delays, loops and callbacks.
#include <cmath>
#include <stdexcept>

#include "TweenFixture.h"
#include "engine/core/Time.h"

using namespace engine;
using tween_test::Near;

namespace {

// Checks tweens by stepping frames of a fixed length and comparing the written value, the handle's
// state and the callback counts with numbers worked out from the elapsed time. A test creates a
// tween, often through Linear, which captures a local float by reference, then calls StepFrames,
// which moves the tween on. Callback order is collected through Note in the shared calls vector.
// The second suite, at the end, covers rotation values and the reset of the library-wide settings.
// Many tests set frameTime to 0.25, a length that binary floating point holds exactly, so the
// sampled values are easy to work out by hand.
class TweenTimeline : public tween_test::TweenTest {};

// The default frame lasts 1/60 s here, so after 59 frames the value is 3 * 59 / 60 = 2.95 and the
// tween is still playing. The end is compared exactly: the last update has to write the end value
// itself, not a sum of rounded steps. Ten more frames show that a finished tween neither writes
// nor reports again.
TEST_F(TweenTimeline, MoveOverOneSecondEndsExactlyOnFrameSixtyAndCompletesOnce) {
  Transform* t = NewTransform();
  int completes = 0;
  Tweener move = DOMove(t, {3, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
  StepFrames(59);
  EXPECT_NEAR(t->position().x, 3.0f * 59 / 60, 1e-4f);
  EXPECT_TRUE(move.IsPlaying());
  EXPECT_EQ(completes, 0);
  StepFrames(1);
  EXPECT_EQ(t->position().x, 3.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(move.IsComplete());
  EXPECT_FALSE(move.IsActive()) << "auto-kill is on by default";
  StepFrames(10);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(t->position().x, 3.0f);
}

// One tween per frame time, each on its own v. The tween is complete and killed before the
// iteration ends, so its setter does not outlive the float it refers to.
TEST_F(TweenTimeline, EndsOnTheExpectedFrameWhateverTheFrameTime) {
  // Frame times that binary floats cannot hold exactly still end a 1 s tween on frame 1 / frameTime.
  for (double ft : {1.0 / 60.0, 0.02, 0.1, 1.0 / 30.0, 1.0 / 90.0}) {
    frameTime = ft;
    float v = 0;
    Tweener tw = Linear(v, 1.0f, 1.0f);
    // Rounding matters because 1.0 / ft may land just below the whole number, and a plain cast
    // would then drop a frame. The counts are 60, 50, 10, 30 and 90.
    int frames = static_cast<int>(std::lround(1.0 / ft));
    StepFrames(frames - 1);
    EXPECT_FALSE(tw.IsComplete()) << ft;
    StepFrames(1);
    EXPECT_TRUE(tw.IsComplete()) << ft;
    EXPECT_EQ(v, 1.0f);
  }
}

// The ease is taken from the default at creation: a keeps OutQuad although the default changes
// before the first frame, and b gets Linear. Both call To directly, since the Linear helper would
// set an ease of its own.
TEST_F(TweenTimeline, DefaultEaseIsOutQuadAndCanBeChanged) {
  float a = 0, b = 0;
  Tweening::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f);
  Tweening::defaultEaseType = Ease::Linear;
  Tweening::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f);
  StepFrames(30);
  EXPECT_NEAR(a, 0.75f, 1e-5f);  // OutQuad(0.5)
  EXPECT_NEAR(b, 0.5f, 1e-5f);
}

// Where a tween is created decides the frame of its first update; that update already advances it
// by the frame's delta time.
class Creator : public MonoBehaviour {
 public:
  // Read when Update or LateUpdate runs, so a test can still change it after AddComponent as long
  // as no frame has been stepped.
  enum class When { Update, LateUpdate } when = When::Update;
  float value = 0;
  // A negative value means no sample yet. The tween runs from 0 to 1, so a real sample cannot be
  // mistaken for it.
  float seenInLateUpdate = -1;
  void Update() override {
    if (when == When::Update && !made) Make();
  }
  void LateUpdate() override {
    // The frame that creates the tween here takes no sample. In Update mode the tween already
    // exists by now, and the first LateUpdate stores what the animation phase has just written.
    if (when == When::LateUpdate && !made) Make();
    else if (seenInLateUpdate < 0) seenInLateUpdate = value;
  }
  void Make() {
    made = true;
    Tweening::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
  }
  // Keeps later frames from adding a second tween on the same value.
  bool made = false;
};

// With 0.25 s frames and a 1 s tween, one update moves the value by 0.25, so a reading of 0 or
// 0.25 tells whether the tween has been updated yet. The creators of the earlier blocks go on
// running, but each writes into its own component and does not disturb the next block.
TEST_F(TweenTimeline, FirstUpdateIsTheNextAnimationPhaseAndAdvancesByThatFrame) {
  frameTime = 0.25;
  {  // created in Update: moved later in the same frame, before LateUpdate
    auto* c = GameObject::Create("u")->AddComponent<Creator>();
    StepFrames(1);
    EXPECT_FLOAT_EQ(c->seenInLateUpdate, 0.25f);
  }
  {  // created in LateUpdate: the Animation phase has passed, so it moves in the next frame
    auto* c = GameObject::Create("l")->AddComponent<Creator>();
    c->when = Creator::When::LateUpdate;
    StepFrames(1);
    EXPECT_FLOAT_EQ(c->value, 0.0f);
    StepFrames(1);
    EXPECT_FLOAT_EQ(c->value, 0.25f);
  }
  {  // created between frames: the first frame moves it
    float v = 0;
    Linear(v, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(v, 0.0f);
    StepFrames(1);
    EXPECT_FLOAT_EQ(v, 0.25f);
  }
}

// Zero and negative durations behave alike: creation writes nothing, and the first update writes
// the end value, reports completion once and kills the tween.
TEST_F(TweenTimeline, DurationOfZeroOrLessCompletesAtTheNextUpdate) {
  for (float duration : {0.0f, -1.0f}) {
    float v = 0;
    int completes = 0;
    Tweener tw = Linear(v, 5.0f, duration).OnComplete([&] { ++completes; });
    EXPECT_EQ(v, 0.0f) << "nothing happens before the update";
    StepFrames(1);
    EXPECT_EQ(v, 5.0f) << duration;
    EXPECT_EQ(completes, 1) << duration;
    EXPECT_FALSE(tw.IsActive());
  }
}

// Each case follows one run of 0.5 s delay plus 3 loops of 1 s, which is 3.5 s or 14 frames of
// 0.25 s. All loop types share the same timing, and just the values differ.
TEST_F(TweenTimeline, DelayAndLoopsFollowTheLoopType) {
  // 0 -> 10 linear over 1 s, after 0.5 s of delay, 3 loops; sampled every 0.25 s from 0.25 to 3.5.
  struct Case {
    LoopType type;
    std::vector<float> values;
  };
  // Sample i is taken at 0.25 * (i + 1) s, so loops end at samples 5, 9 and 13. On those frames
  // the end of the finished loop is written, not the start of the next: Restart shows 10 at 1.5 s
  // and 2.5 one frame later. Yoyo runs its second loop backwards and reads 0 at 2.5 s. Incremental
  // starts each loop where the last one ended, giving 10, 20 and 30.
  const Case cases[] = {
      {LoopType::Restart, {0, 0, 2.5f, 5, 7.5f, 10, 2.5f, 5, 7.5f, 10, 2.5f, 5, 7.5f, 10}},
      {LoopType::Yoyo, {0, 0, 2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 2.5f, 5, 7.5f, 10}},
      {LoopType::Incremental, {0, 0, 2.5f, 5, 7.5f, 10, 12.5f, 15, 17.5f, 20, 22.5f, 25, 27.5f, 30}},
  };
  // Loops finished at each sample. The last loop counts as a step too, so the total is 3 and not
  // 2.
  const std::vector<int> steps = {0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3};
  frameTime = 0.25;
  for (const Case& c : cases) {
    float v = 0;
    int stepCompletes = 0, starts = 0, completes = 0;
    Linear(v, 10.0f, 1.0f)
        .SetDelay(0.5f)
        .SetLoops(3, c.type)
        .OnStart([&] { ++starts; })
        .OnStepComplete([&] { ++stepCompletes; })
        .OnComplete([&] { ++completes; });
    for (size_t i = 0; i < c.values.size(); ++i) {
      StepFrames(1);
      EXPECT_NEAR(v, c.values[i], 1e-4f) << "loop type " << static_cast<int>(c.type) << " at " << 0.25 * (i + 1) << " s";
      EXPECT_EQ(stepCompletes, steps[i]) << "at " << 0.25 * (i + 1) << " s";
    }
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 1);
  }
}

// Forty frames of 0.25 s are 10 s, which holds 20 loops of 0.5 s. Without a last loop there is no
// end to jump to, so the duration is infinite and Complete leaves the tween active.
TEST_F(TweenTimeline, InfiniteLoopsNeverComplete) {
  frameTime = 0.25;
  float v = 0;
  int stepCompletes = 0;
  Tweener tw = Linear(v, 1.0f, 0.5f).SetLoops(-1).OnStepComplete([&] { ++stepCompletes; });
  StepFrames(40);
  EXPECT_EQ(stepCompletes, 20);
  EXPECT_TRUE(tw.IsPlaying());
  EXPECT_TRUE(std::isinf(tw.Duration()));
  tw.Complete();
  EXPECT_TRUE(tw.IsActive()) << "Complete does nothing with infinite loops";
}

// Two loops of 0.5 s take four frames. The first gives start, play, update; the second update,
// step; the third update; the fourth update, step, complete, kill. The fifth frame adds nothing. A
// pause callback is registered as well, and its absence from the list shows that completing and
// being killed do not count as pausing.
TEST_F(TweenTimeline, CallbacksRunInTheirOrder) {
  frameTime = 0.25;
  float v = 0;
  Linear(v, 1.0f, 0.5f)
      .SetLoops(2)
      .OnStart(Note("start"))
      .OnPlay(Note("play"))
      .OnUpdate(Note("update"))
      .OnStepComplete(Note("step"))
      .OnComplete(Note("complete"))
      .OnKill(Note("kill"))
      .OnPause(Note("pause"));
  StepFrames(5);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "play", "update", "update", "step", "update", "update",
                                             "step", "complete", "kill"}));
}

// The tween covers 4 units in 2 s, so a frame adds 0.5. Auto-kill is off because the handle is
// still needed after Complete. The steps build on each other: each call starts from the state the
// previous one left.
TEST_F(TweenTimeline, PauseResumeRestartRewindAndGoto) {
  frameTime = 0.25;
  float v = 0;
  Tweener tw = Linear(v, 4.0f, 2.0f).SetAutoKill(false).OnPause(Note("pause")).OnPlay(Note("play"))
                   .OnRewind(Note("rewind"));
  StepFrames(2);
  EXPECT_FLOAT_EQ(v, 1.0f);
  tw.Pause();
  StepFrames(2);
  EXPECT_FLOAT_EQ(v, 1.0f) << "paused";
  EXPECT_FALSE(tw.IsPlaying());
  tw.Play();
  StepFrames(1);
  EXPECT_FLOAT_EQ(v, 1.5f);
  // The first play comes from the tween starting by itself, the second from the Play call after
  // the pause.
  EXPECT_EQ(calls, (std::vector<std::string>{"play", "pause", "play"}));

  calls.clear();
  tw.Goto(1.5f);  // jump, staying paused
  EXPECT_FLOAT_EQ(v, 3.0f);
  EXPECT_FALSE(tw.IsPlaying());
  // The tween is already paused by Goto, so Rewind adds its own callback and no second pause.
  tw.Rewind();
  EXPECT_FLOAT_EQ(v, 0.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"pause", "rewind"}));
  // Restart also sets a paused tween playing again: one frame later the value is 0.5, without a
  // call to Play.
  tw.Restart();
  StepFrames(1);
  EXPECT_FLOAT_EQ(v, 0.5f);
  EXPECT_TRUE(tw.IsPlaying());

  tw.Complete();
  EXPECT_FLOAT_EQ(v, 4.0f);
  EXPECT_TRUE(tw.IsComplete());
  EXPECT_TRUE(tw.IsActive()) << "auto-kill off: kept for a restart";
  tw.Play();
  EXPECT_FALSE(tw.IsPlaying()) << "Play does not replay a completed tween";
}

// Four frames are twice the tween's length, yet completion is reported once. Restart puts the
// value back to 0 at once, before any frame, and the second run reports its own completion.
TEST_F(TweenTimeline, AutoKillOffKeepsACompletedTweenForRestart) {
  frameTime = 0.25;
  float v = 0;
  int completes = 0;
  Tweener tw = Linear(v, 1.0f, 0.5f).SetAutoKill(false).OnComplete([&] { ++completes; });
  StepFrames(4);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(tw.IsActive());
  tw.Restart();
  EXPECT_FLOAT_EQ(v, 0.0f);
  StepFrames(1);
  EXPECT_FLOAT_EQ(v, 0.5f);
  StepFrames(1);
  EXPECT_EQ(completes, 2);
}

// The delay takes two frames and the run four. Four frames therefore leave the value at 0.5, and
// two frames after a plain Restart are used up by the delay. Restart(false) skips the delay, so
// the same two frames reach 0.5.
TEST_F(TweenTimeline, RestartWaitsTheDelayAgainUnlessTold) {
  frameTime = 0.25;
  float v = 0;
  Tweener tw = Linear(v, 1.0f, 1.0f).SetDelay(0.5f).SetAutoKill(false);
  StepFrames(4);
  EXPECT_FLOAT_EQ(v, 0.5f);
  tw.Restart();
  StepFrames(2);
  EXPECT_FLOAT_EQ(v, 0.0f) << "delay again";
  tw.Restart(false);
  StepFrames(2);
  EXPECT_FLOAT_EQ(v, 0.5f);
}

// A plain Kill leaves the value where it is and raises just the kill callback. Kill(true) writes
// the end value first, then raises complete and kill in that order.
TEST_F(TweenTimeline, KillWithCompleteJumpsToTheEndFirst) {
  float a = 0, b = 0;
  Tweener ta = Linear(a, 1.0f, 1.0f).OnComplete(Note("a complete")).OnKill(Note("a kill"));
  Tweener tb = Linear(b, 1.0f, 1.0f).OnComplete(Note("b complete")).OnKill(Note("b kill"));
  StepFrames(1);
  ta.Kill();
  tb.Kill(true);
  EXPECT_LT(a, 1.0f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a kill", "b complete", "b kill"}));
  // A killed handle stays safe to use.
  ta.Restart();
  ta.Kill();
  EXPECT_FALSE(ta.IsActive());
  // A default-constructed handle refers to no tween. Its calls must do nothing, and it converts to
  // false.
  Tween empty;
  empty.Kill();
  empty.Restart();
  EXPECT_FALSE(empty.IsActive());
  EXPECT_FALSE(static_cast<bool>(empty));
}

// Tweens update in creation order, and the second reads its start at its first update, after the
// first has written. In frame 1 the first writes 10 * 0.25 / 0.5 = 5, so the second runs from 5 to
// -10 and writes 5 - 15 * 0.25 = 1.25 over it. In frame 2 the first writes 10 and the second
// replaces it with -2.5.
TEST_F(TweenTimeline, ConcurrentTweensOnOnePropertyAllWriteAndTheLastCreatedWins) {
  frameTime = 0.25;
  Transform* t = NewTransform();
  DOMoveX(t, 10.0f, 0.5f).SetEase(Ease::Linear);   // 0 -> 10
  DOMoveX(t, -10.0f, 1.0f).SetEase(Ease::Linear);  // starts where the first one has put x: 5 -> -10
  const float expected[] = {1.25f, -2.5f, -6.25f, -10.0f};
  for (float x : expected) {
    StepFrames(1);
    EXPECT_FLOAT_EQ(t->position().x, x);
  }
}

// The time scale changes after the tweens exist and still affects them. DelayedCall ignores the
// time scale unless its last argument is false. At scale 0 two frames give 0.5 s of real time and
// no scaled time; at scale 2 a single frame gives 0.25 * 2 = 0.5 s, enough for the scaled call to
// fire.
TEST_F(TweenTimeline, IndependentTweensRunWhileTimeIsStopped) {
  frameTime = 0.25;
  float scaled = 0, unscaled = 0;
  bool delayedReal = false, delayedScaled = false;
  Linear(scaled, 1.0f, 1.0f);
  Linear(unscaled, 1.0f, 1.0f).SetUpdate(true);
  VirtualTween::DelayedCall(0.5f, [&] { delayedReal = true; });
  VirtualTween::DelayedCall(0.5f, [&] { delayedScaled = true; }, false);
  Time::SetTimeScale(0.0f);
  StepFrames(2);
  EXPECT_FLOAT_EQ(scaled, 0.0f);
  EXPECT_FLOAT_EQ(unscaled, 0.5f);
  EXPECT_TRUE(delayedReal);
  EXPECT_FALSE(delayedScaled);
  Time::SetTimeScale(2.0f);
  StepFrames(1);
  EXPECT_FLOAT_EQ(scaled, 0.5f);
  EXPECT_TRUE(delayedScaled);
}

// The update callback throws on both frames, and the second of them must still write the end value
// and report completion. Each throw makes one log entry of the exception type.
TEST_F(TweenTimeline, ThrowingCallbackIsLoggedAndTheTweenGoesOn) {
  frameTime = 0.25;
  float v = 0;
  bool completed = false;
  Linear(v, 1.0f, 0.5f).OnUpdate([] { throw std::runtime_error("update failed"); }).OnComplete([&] { completed = true; });
  StepFrames(2);
  EXPECT_TRUE(completed);
  EXPECT_EQ(v, 1.0f);
  EXPECT_EQ(CountLog("update failed"), 2);
  EXPECT_EQ(CountLogOfType(LogType::Exception), 2);
}

// Tweens are killed and added while the library is updating them. The first completes in frame 1
// and, from its callback, kills one tween and creates another.
TEST_F(TweenTimeline, CallbacksMayKillAndCreateTweens) {
  frameTime = 0.25;
  float a = 0, b = 0, c = 0;
  Tweener tb = Linear(b, 1.0f, 2.0f);
  Tweener tc;
  Linear(a, 1.0f, 0.25f).OnComplete([&] {
    tb.Kill();
    tc = Linear(c, 1.0f, 1.0f);
  });
  Tweener self;
  // The callback captures the handle by reference because self is assigned after the callback is
  // built. By the first update it refers to this very tween, which then kills itself during its
  // own update.
  self = Linear(a, 5.0f, 10.0f).OnUpdate([&] { self.Kill(); });
  StepFrames(1);
  EXPECT_FALSE(tb.IsActive());
  EXPECT_FALSE(self.IsActive());
  EXPECT_TRUE(tc.IsActive());
  EXPECT_FLOAT_EQ(c, 0.0f) << "created in a callback: first updated in the next frame";
  StepFrames(1);
  EXPECT_FLOAT_EQ(c, 0.25f);
}

// From turns the given value into the start: the subject jumps to 2 and runs to its old 10,
// passing 6 half way. SetRelative adds the given value to the start, so 10 runs to 12 and passes
// 11.
TEST_F(TweenTimeline, FromStartsAtTheGivenValueAndRelativeAddsToTheStart) {
  frameTime = 0.25;
  float from = 10, rel = 10;
  Linear(from, 2.0f, 1.0f).From();
  EXPECT_FLOAT_EQ(from, 2.0f) << "jumps at once";
  Linear(rel, 2.0f, 1.0f).SetRelative();
  StepFrames(2);
  EXPECT_FLOAT_EQ(from, 6.0f);
  EXPECT_FLOAT_EQ(rel, 11.0f);
  StepFrames(2);
  EXPECT_FLOAT_EQ(from, 10.0f);
  EXPECT_FLOAT_EQ(rel, 12.0f);
}

// One frame is a quarter of the 1 s runs. Alpha goes from 1 to 0.75 while red stays untouched, the
// vector's y reaches 8 / 4 = 2, and the snapped float rounds 2.5 to 2 just as the int does. For
// the speed-based tween the duration argument is units per second: 6 / 2 gives 3 s, and 0.25 s
// moves it 0.5.
TEST_F(TweenTimeline, ValueTypesSnappingAndSpeed) {
  frameTime = 0.25;
  int i = 0;
  Color color(1, 0, 0, 1);
  Vector2 v2;
  float snapped = 0, bySpeed = 0;
  Tweening::To([&] { return i; }, [&](int v) { i = v; }, 10, 1.0f).SetEase(Ease::Linear);
  Tweening::ToAlpha([&] { return color; }, [&](Color c) { color = c; }, 0.0f, 1.0f).SetEase(Ease::Linear);
  Tweening::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2(4, 8), 1.0f).SetEase(Ease::Linear);
  Linear(snapped, 10.0f, 1.0f).SetOptions(true);
  Tweener speed = Linear(bySpeed, 6.0f, 2.0f).SetSpeedBased();  // 2 units per second: 3 s
  StepFrames(1);
  EXPECT_EQ(i, 2) << "2.5 rounds half to even";
  EXPECT_FLOAT_EQ(color.a, 0.75f);
  EXPECT_FLOAT_EQ(color.r, 1.0f);
  EXPECT_FLOAT_EQ(v2.y, 2.0f);
  EXPECT_FLOAT_EQ(snapped, 2.0f);
  EXPECT_FLOAT_EQ(bySpeed, 0.5f);
  EXPECT_FLOAT_EQ(speed.Duration(), 3.0f);
}

// SetEase replaces the ease set by the helper. Half way the curve is read at time 1 of its 2 and
// gives 2, so an eased value may go past the tween's end of 1. The function gives 0.5 cubed,
// 0.125.
TEST_F(TweenTimeline, CustomEasesShapeTheProgress) {
  frameTime = 0.25;
  float curveEased = 0, fnEased = 0;
  Linear(curveEased, 1.0f, 1.0f).SetEase(AnimationCurve::Linear(0, 0, 2, 4));  // curve time 0..2 over 1 s
  Linear(fnEased, 1.0f, 1.0f).SetEase([](float t) { return t * t * t; });
  StepFrames(2);
  EXPECT_FLOAT_EQ(curveEased, 2.0f);
  EXPECT_FLOAT_EQ(fnEased, 0.125f);
}

}  // namespace

namespace {

class TweenLibrary : public tween_test::TweenTest {};

// The type of the end value picks the path: a Vector3 tweens Euler angles, a Quaternion slerps.
// Results are compared by the angle between rotations, since two quaternions with different
// components can stand for the same rotation.
TEST_F(TweenLibrary, RotationValuesTweenByEulerAnglesOrBySlerp) {
  frameTime = 0.25;
  Quaternion byEuler = Quaternion::Euler(0, 350, 0);
  Quaternion bySlerp = Quaternion::identity();
  Tweening::To([&] { return byEuler; }, [&](Quaternion q) { byEuler = q; }, Vector3(0, 30, 0), 1.0f)
      .SetEase(Ease::Linear);
  Tweening::To([&] { return bySlerp; }, [&](Quaternion q) { bySlerp = q; }, Quaternion::Euler(0, 0, 90), 1.0f)
      .SetEase(Ease::Linear);
  StepFrames(2);
  EXPECT_LT(Quaternion::Angle(byEuler, Quaternion::Euler(0, 10, 0)), 0.01f) << "350 -> 30 the short way, via 10";
  EXPECT_LT(Quaternion::Angle(bySlerp, Quaternion::Euler(0, 0, 45)), 0.01f);
  StepFrames(2);
  EXPECT_LT(Quaternion::Angle(byEuler, Quaternion::Euler(0, 30, 0)), 0.01f);
  EXPECT_LT(Quaternion::Angle(bySlerp, Quaternion::Euler(0, 0, 90)), 0.01f);
}

// The reset happens with a tween alive and the shared settings changed. It must drop the tween
// silently and restore the default ease and time scale, so that nothing carries over.
TEST_F(TweenLibrary, ProcessResetDropsEveryTweenWithoutCallbacks) {
  float v = 0;
  Tweener tw = Linear(v, 1.0f, 1.0f).OnKill(Note("kill")).OnComplete(Note("complete"));
  Tweening::defaultEaseType = Ease::InBack;
  Tweening::timeScale = 3.0f;
  engine::testing::ResetEngine();
  EXPECT_FALSE(tw.IsActive());
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Tweening::defaultEaseType, Ease::OutQuad);
  EXPECT_EQ(Tweening::timeScale, 1.0f);
  // The library works again afterwards.
  frameTime = 0.25;
  float w = 0;
  Tweening::To([&] { return w; }, [&](float x) { w = x; }, 1.0f, 1.0f);
  StepFrames(2);
  // This number checks both restored settings: half way with OutQuad is 0.75. A time scale still
  // at 3 would have finished the run and given 1.
  EXPECT_FLOAT_EQ(w, 0.75f);
  EXPECT_FLOAT_EQ(v, 0.0f);
}

}  // namespace
