// Sequence: a timeline of tweens, intervals and callbacks that plays as one tween.
//
//   Sequence s = Tweening::Sequence();
//   s.Append(DOMoveX(t, 1, 1))          // 0..1 s
//    .Join(DOScale(t, 2, 0.5f))         // 0..0.5 s, with the previous item
//    .AppendInterval(0.5f)              // 1..1.5 s nothing
//    .AppendCallback([] { ... })        // at 1.5 s
//    .Insert(0.25f, DOMoveY(t, 1, 1));  // 0.25..1.25 s
//
// A tween added to a sequence belongs to it: it leaves the library's list, its own delay becomes
// part of its place in the timeline (Append of a tween with delay 1 starts it 1 s after the
// previous end), infinite loops become 1, and it can no longer be controlled alone. Its start
// value is taken when the sequence first reaches it, so appended moves follow on from each other.
// Several items may overlap; at equal times they play in the order they were added.
//
// The sequence has its own delay, loops, ease and callbacks. Its ease (Linear unless set) shapes
// the sequence's own timeline, not the tweens in it (each keeps its own ease). On a Restart loop
// every tween in it goes back to its start value and the timeline plays again; Yoyo plays it back
// and forth. Callbacks inserted in the timeline run when the playhead passes them in an update
// (in either direction of a Yoyo loop), not when Goto/Complete jump over them.
//
// Building is allowed until the sequence starts (its first update after its delay); afterwards,
// and on a sequence nested in another, additions are refused with a warning. A sequence with
// nothing in it and no callbacks set is killed when it would start.
#pragma once

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public detail::TweenOptions<Sequence, Tween> {
 public:
  using detail::TweenOptions<Sequence, Tween>::TweenOptions;

  // Adds t after everything else.
  Sequence Append(const Tween& t);
  // Adds t at the start, moving everything else later by its length.
  Sequence Prepend(const Tween& t);
  // Adds t at the start time of the item added before it.
  Sequence Join(const Tween& t);
  // Adds t at a time of the timeline (seconds).
  Sequence Insert(float atPosition, const Tween& t);
  // Adds an empty span at the end, or at the start (moving everything later).
  Sequence AppendInterval(float interval);
  Sequence PrependInterval(float interval);
  // Adds a callback at the end, at the start, with the item added last, or at a time.
  Sequence AppendCallback(TweenCallback callback);
  Sequence PrependCallback(TweenCallback callback);
  Sequence JoinCallback(TweenCallback callback);
  Sequence InsertCallback(float atPosition, TweenCallback callback);
};

namespace detail {
extern template class TweenOptions<Sequence, Tween>;
}  // namespace detail

}  // namespace engine
