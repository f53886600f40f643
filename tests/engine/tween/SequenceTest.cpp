// Sequences: placement of tweens, intervals and callbacks, nesting, the sequence's own ease and
// loops, restarting a kept sequence, and what building and control a sequence allows.
#include "TweenFixture.h"

using namespace engine;
using tween_test::Near;

namespace {

// These tests build sequences on the tween fixture, step time in quarter-second frames and compare
// values, callback order and handle state with a timeline worked out by hand. Tweens, intervals,
// callbacks and inner sequences are placed while a sequence is being built; the first frame it
// plays closes the building, and from then on it drives what it holds. Callbacks made with Note
// append their text to the fixture's shared calls list, so the tests can check order as well as
// number. Steps of 0.25 are exact in binary, which lets playheads land right on boundaries such as
// 0.5 or 1.5 s.
class SequenceTimeline : public tween_test::TweenTest {
 protected:
  void SetUp() override {
    TweenTest::SetUp();
    frameTime = 0.25;
  }
};

TEST_F(SequenceTimeline, PlacesTweensIntervalsAndCallbacksOnOneTimeline) {
  Transform* t = NewTransform();
  // The inner sequence lasts 0.5 s, with its callback at its very end, so once appended at 1.5 its
  // last events fall on the outer sequence's own end.
  Sequence inner = Tweening::Sequence()
                       .Append(DOScale(t, 2.0f, 0.5f).SetEase(Ease::Linear))
                       .AppendCallback(Note("inner end"));
  Sequence s = Tweening::Sequence()
                   .Append(DOMoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear))           // 0 .. 1
                   .Join(DOMoveY(t, 2.0f, 0.5f).SetEase(Ease::Linear))             // 0 .. 0.5
                   .AppendInterval(0.5f)                                           // 1 .. 1.5
                   .AppendCallback(Note("at 1.5"))                                 // 1.5
                   .Insert(0.25f, DOMoveZ(t, 1.0f, 1.0f).SetEase(Ease::Linear))    // 0.25 .. 1.25
                   .Append(inner)                                                  // 1.5 .. 2
                   .InsertCallback(0.5f, Note("at 0.5"))
                   .OnComplete(Note("done"));
  // 1 s of x, a 0.5 s gap and 0.5 s of inner make 2 s. The joined and inserted tweens end earlier
  // and callbacks have no length, so none of them adds to it.
  EXPECT_FLOAT_EQ(s.Duration(), 2.0f);

  struct Frame {
    Vector3 position;
    float scale;
    std::vector<std::string> calls;
  };
  const Frame frames[] = {
      {{0.25f, 1, 0}, 1, {}},         {{0.5f, 2, 0.25f}, 1, {"at 0.5"}}, {{0.75f, 2, 0.5f}, 1, {}},
      {{1, 2, 0.75f}, 1, {}},         {{1, 2, 1}, 1, {}},                {{1, 2, 1}, 1, {"at 1.5"}},
      {{1, 2, 1}, 1.5f, {}},          {{1, 2, 1}, 2, {"inner end", "done"}},
  };
  // Clearing calls before each step makes a row list just that frame's callbacks. The last row
  // also fixes the order: the nested callback runs before the outer OnComplete.
  for (size_t i = 0; i < std::size(frames); ++i) {
    calls.clear();
    StepFrames(1);
    EXPECT_TRUE(Near(t->position(), frames[i].position)) << "at " << 0.25 * (i + 1) << " s";
    EXPECT_FLOAT_EQ(t->localScale().x, frames[i].scale) << "at " << 0.25 * (i + 1) << " s";
    EXPECT_EQ(calls, frames[i].calls) << "at " << 0.25 * (i + 1) << " s";
  }
  // Without SetAutoKill(false), a sequence that completes is killed, so its handle goes inactive.
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTimeline, AppendedTweensStartWhereThePreviousOnesLeftOff) {
  Transform* t = NewTransform();
  Tweening::Sequence()
      .Append(DOMoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear))
      .Append(DOMoveX(t, 3.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f));  // delay becomes a gap
  // The second move must take its start value when its turn comes, not when it is created. From x
  // = 1 it passes 2 at 1.25 s; a start of 0 would give 1.5 there. The samples at 0.75 and 1 s hold
  // 1 through the delay.
  const float xs[] = {0.5f, 1, 1, 1, 2, 3};
  for (float x : xs) {
    StepFrames(1);
    EXPECT_FLOAT_EQ(t->position().x, x);
  }
}

TEST_F(SequenceTimeline, PrependMovesEverythingLater) {
  float a = 0, b = 0;
  Sequence s = Tweening::Sequence()
                   .Append(Linear(a, 1.0f, 0.5f))
                   .Prepend(Linear(b, 1.0f, 0.5f))
                   .PrependInterval(0.25f)
                   .PrependCallback(Note("first"));
  // Each Prepend goes in front of what is already there, so the final order is callback, 0.25 s
  // gap, b over 0.25 .. 0.75 and a over 0.75 .. 1.25.
  EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
  StepFrames(2);  // 0.5: b half way, a not yet
  EXPECT_FLOAT_EQ(b, 0.5f);
  EXPECT_FLOAT_EQ(a, 0.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  StepFrames(3);
  EXPECT_FLOAT_EQ(a, 1.0f);
}

// Easing each tween by InQuad would give 1.25 at 1.5 s. Easing the playhead gives 1.125, because
// the tweens inside stay linear.
TEST_F(SequenceTimeline, EaseShapesTheWholeTimelineNotTheTweensInIt) {
  Transform* t = NewTransform();
  Tweening::Sequence()
      .Append(DOMoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear))
      .Append(DOMoveX(t, 2.0f, 1.0f).SetEase(Ease::Linear))
      .SetEase(Ease::InQuad);
  StepFrames(4);  // 1 s of 2: playhead 2 * 0.25 = 0.5
  EXPECT_FLOAT_EQ(t->position().x, 0.5f);
  StepFrames(2);  // 1.5 s: playhead 2 * 0.5625 = 1.125
  EXPECT_FLOAT_EQ(t->position().x, 1.125f);
  StepFrames(2);
  EXPECT_FLOAT_EQ(t->position().x, 2.0f);
}

TEST_F(SequenceTimeline, LoopsRestartFromStartValuesOrPlayBackAndForth) {
  // A 1 s move on x, then a 1 s move on y, a callback at 1 s, two loops; sampled every 0.5 s.
  // On a restart the y move is back at its start before the playhead reaches it again.
  struct Case {
    LoopType type;
    std::vector<Vector3> positions;
  };
  const Case cases[] = {
      {LoopType::Restart, {{0.5f, 0, 0}, {1, 0, 0}, {1, 0.5f, 0}, {1, 1, 0}, {0.5f, 0, 0}, {1, 0, 0}, {1, 0.5f, 0}, {1, 1, 0}}},
      {LoopType::Yoyo, {{0.5f, 0, 0}, {1, 0, 0}, {1, 0.5f, 0}, {1, 1, 0}, {1, 0.5f, 0}, {1, 0, 0}, {0.5f, 0, 0}, {0, 0, 0}}},
  };
  // The lambdas hold references to mid and steps, so the sequence has to finish inside this pass:
  // 8 samples of 2 frames are 4 s, exactly two loops of 2 s.
  for (const Case& c : cases) {
    Transform* t = NewTransform();
    int mid = 0, steps = 0;
    Tweening::Sequence()
        .Append(DOMoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear))
        .Append(DOMoveY(t, 1.0f, 1.0f).SetEase(Ease::Linear))
        .InsertCallback(1.0f, [&] { ++mid; })
        .SetLoops(2, c.type)
        .OnStepComplete([&] { ++steps; });
    for (size_t i = 0; i < c.positions.size(); ++i) {
      StepFrames(2);
      EXPECT_TRUE(Near(t->position(), c.positions[i], 1e-5f)) << "type " << static_cast<int>(c.type) << " at " << 0.5 * (i + 1);
    }
    // Yoyo crosses the callback at 1 s going forward and at 3 s coming back, while Restart crosses
    // it at 1 s and 3 s, both forward.
    EXPECT_EQ(mid, 2) << "once per pass, in either direction";
    EXPECT_EQ(steps, 2);
  }
}

TEST_F(SequenceTimeline, KeptSequenceRestartsAfterCompleting) {
  Transform* t = NewTransform();
  int completes = 0;
  Sequence s = Tweening::Sequence()
                   .AppendCallback(Note("start"))
                   .Append(DOMoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear))
                   .SetAutoKill(false)
                   .OnComplete([&] { ++completes; });
  // The third frame runs past the 0.5 s end, which shows that a kept sequence does not complete
  // again while it sits finished.
  StepFrames(3);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(s.IsActive());
  EXPECT_TRUE(s.IsComplete());
  // Restart puts the target back at once, before any frame is stepped, and rearms the callback at
  // time 0, so "start" is noted a second time.
  s.Restart();
  EXPECT_FLOAT_EQ(t->position().x, 0.0f) << "the move is back at its start value";
  StepFrames(1);
  EXPECT_FLOAT_EQ(t->position().x, 0.5f);
  StepFrames(1);
  EXPECT_EQ(completes, 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "start"}));
}

TEST_F(SequenceTimeline, PausedSequenceWaitsAndGotoCompleteJump) {
  Transform* t = NewTransform();
  Sequence s = Tweening::Sequence()
                   .Append(DOMoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear))
                   .AppendCallback(Note("callback"))
                   .Pause();
  StepFrames(2);
  EXPECT_FLOAT_EQ(t->position().x, 0.0f);
  // Goto works on a paused sequence and applies the value immediately. Complete then jumps over
  // the callback at 1 s and, with auto-kill on, ends the sequence.
  s.Goto(0.5f);
  EXPECT_FLOAT_EQ(t->position().x, 0.5f);
  s.Complete();
  EXPECT_FLOAT_EQ(t->position().x, 1.0f);
  EXPECT_TRUE(calls.empty()) << "jumps do not run the callbacks they skip";
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTimeline, OwnsItsTweensWhichCanNoLongerBeControlledAlone) {
  Transform* t = NewTransform();
  Tweener move = DOMoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear).OnKill(Note("move killed"));
  Sequence s = Tweening::Sequence().Append(move).OnKill(Note("sequence killed"));
  EXPECT_TRUE(move.IsNested());
  // Kill and Pause on a nested tween have no effect: x still reaches 0.5 after two frames. Its
  // life ends with the sequence, whose own OnKill runs first.
  move.Kill();
  move.Pause();
  EXPECT_EQ(Tweening::Kill(t), 0) << "library-wide calls do not see nested tweens";
  StepFrames(2);
  EXPECT_FLOAT_EQ(t->position().x, 0.5f);
  s.Kill();
  EXPECT_EQ(calls, (std::vector<std::string>{"sequence killed", "move killed"}));
  EXPECT_FALSE(move.IsActive());
}

TEST_F(SequenceTimeline, BuildingEndsWhenTheSequenceStarts) {
  float a = 0, b = 0;
  Sequence s = Tweening::Sequence().Append(Linear(a, 1.0f, 1.0f));
  StepFrames(1);
  Tweener late = Linear(b, 1.0f, 1.0f);
  // The log text names Insert even though the call is Append. A refused tween stays independent
  // and the sequence keeps its 1 s length.
  s.Append(late);
  EXPECT_TRUE(LogContains("Sequence: Insert ignored"));
  EXPECT_FALSE(late.IsNested());
  StepFrames(1);
  EXPECT_FLOAT_EQ(b, 0.25f) << "the refused tween plays on its own";
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
}

TEST_F(SequenceTimeline, EmptySequenceDiesUnlessSomeoneListens) {
  Sequence empty = Tweening::Sequence();
  Sequence listened = Tweening::Sequence().OnComplete(Note("complete"));
  // Both sequences have zero length and are gone through in the first frame; the one with an
  // OnComplete still gets its call.
  StepFrames(1);
  EXPECT_FALSE(empty.IsActive());
  EXPECT_EQ(calls, (std::vector<std::string>{"complete"}));
}

TEST_F(SequenceTimeline, NestedSequenceLoopsInsideItsParent) {
  float v = 0;
  int innerSteps = 0;
  Sequence inner = Tweening::Sequence().Append(Linear(v, 1.0f, 0.5f)).SetLoops(2).OnStepComplete([&] { ++innerSteps; });
  Sequence outer = Tweening::Sequence().Append(inner).AppendCallback(Note("after inner"));
  // The parent counts the inner loops in full: 2 x 0.5 s. The inner sequence therefore ends its
  // first loop at 0.5 s and its second at 1 s, the same moment as the parent's callback.
  EXPECT_FLOAT_EQ(outer.Duration(), 1.0f);
  StepFrames(3);  // 0.75: inner's second loop, half way
  EXPECT_FLOAT_EQ(v, 0.5f);
  EXPECT_EQ(innerSteps, 1);
  StepFrames(1);
  EXPECT_EQ(innerSteps, 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"after inner"}));
}

}  // namespace
