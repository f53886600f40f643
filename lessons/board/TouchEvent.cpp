/*
 * Splits zoom and pan into two stages: gesture events only set targetScale and targetPos, and
 * LateUpdate alone moves the board towards them. fingerCount, kept by the finger events, decides
 * which target is applied. Subscriptions last from OnEnable to OnDisable, and the row switches the
 * activity check and the layout refresh.
 */
#include "lessons/board/TouchEvent.h"

#include <algorithm>
#include <limits>

#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Subscribers.h"

using namespace engine;

namespace globe::board {

namespace {
// Together with the handler's address these identify its subscriptions, so they must stay distinct
// and match between OnEnable and OnDisable.
constexpr uintptr_t kGesture = 1, kDown = 2, kUp = 3;
}

void BoardTouchEvent::Reflect(TypeBuilder<BoardTouchEvent>& t) {
  t.Field("targetUI", &BoardTouchEvent::targetUI)
      .Field("minScale", &BoardTouchEvent::minScale)
      .Field("maxScale", &BoardTouchEvent::maxScale)
      .Field("smoothTime", &BoardTouchEvent::smoothTime)
      .Method("HandlePinch", &BoardTouchEvent::HandlePinch);
}

float BoardTouchEvent::getPinchScale = 1;

void BoardTouchEvent::Awake() {
  if (!Row().refreshesLayout) return;
  uIAlignUtil = Ref<UIAlignUtil>(GetComponent<UIAlignUtil>());
  if (!targetUI) return;
  for (LineRenderer* line : targetUI->GetComponentsInChildren<LineRenderer>(true)) {
    lRList.emplace_back(line);
    // The search also returns the line's own rectangle, which is skipped. The name must start with
    // "P": "P1" is taken, "TopP" is not.
    for (RectTransform* point : line->GetComponentsInChildren<RectTransform>(true))
      if (point->gameObject() != line->gameObject() && point->name().rfind("P", 0) == 0) noUIList.emplace_back(point);
  }
}

void BoardTouchEvent::OnEnable() {
  using Fingers = const std::vector<GestureFinger>&;
  Gestures::OnGesture() += OwnedBy<Fingers>(this, kGesture, [this](Fingers f) { HandleGesture(f); });
  Gestures::OnFingerDown() += OwnedBy<const GestureFinger&>(this, kDown, [this](const GestureFinger&) { ++fingerCount; });
  Gestures::OnFingerUp() += OwnedBy<const GestureFinger&>(this, kUp, [this](const GestureFinger&) { --fingerCount; });
}

void BoardTouchEvent::OnDisable() {
  Gestures::OnGesture() -= HandlerKey{this, kGesture};
  Gestures::OnFingerDown() -= HandlerKey{this, kDown};
  Gestures::OnFingerUp() -= HandlerKey{this, kUp};
}

void BoardTouchEvent::Start() {
  if (targetUI) {
    targetScale = targetUI->localScale();
    const Vector2 at = targetUI->anchoredPosition();
    targetPos = Vector3(at.x, at.y, 0);
  }
  // With a boundsFactor of 0.5, a screen 1920 pixels wide gives limits of -960 and 960.
  const float w = static_cast<float>(Screen::width()) * Row().boundsFactor;
  const float h = static_cast<float>(Screen::height()) * Row().boundsFactor;
  minBounds = Vector2(-w, -h);
  maxBounds = Vector2(w, h);
}

bool BoardTouchEvent::TargetActive() const {
  if (!targetUI) return false;
  return !Row().checksTarget || targetUI->gameObject()->activeSelf();
}

void BoardTouchEvent::HandleGesture(const std::vector<GestureFinger>& fingers) {
  if (!TargetActive() || fingers.empty()) return;
  // The library gives the spread's ratio the other way round: previous over current.
  const float ratio = Gestures::GetPinchRatio(fingers);
  // Fingers moving from 200 to 250 pixels apart give a ratio of 0.8 and so a pinch of 1.25; a
  // ratio of zero or less counts as no pinch.
  HandlePinch(ratio > 0 ? 1.0f / ratio : 1.0f);
  const Vector2 delta = Gestures::GetScreenDelta(fingers);
  HandleDrag(delta.x, delta.y);
}

void BoardTouchEvent::HandlePinch(float pinchScale) {
  if (!TargetActive()) return;
  const Vector3 scale = targetUI->localScale();
  getPinchScale = pinchScale;
  // Multiplies the scale now shown, not the previous target. With a maximum of 2, 1.8 × 1.25 =
  // 2.25 becomes 2. std::clamp requires minScale not to exceed maxScale.
  const float s = std::clamp(scale.x * pinchScale, minScale, maxScale);
  targetScale = Vector3(s, s, scale.z);
}

void BoardTouchEvent::HandleDrag(float x, float y) {
  if (!TargetActive() || fingerCount != 1) return;
  const Vector2 at = targetUI->anchoredPosition();
  // Also starts from the place now shown: at x = 950 with a limit of 960, a delta of 30 gives 960.
  targetPos = Vector3(std::clamp(at.x + x, minBounds.x, maxBounds.x), std::clamp(at.y + y, minBounds.y, maxBounds.y), 0);
}

void BoardTouchEvent::LateUpdate() {
  if (!TargetActive()) return;
  constexpr float kNoLimit = std::numeric_limits<float>::infinity();
  const Vector2 at = targetUI->anchoredPosition();
  if (fingerCount == 2) {
    targetUI->SetLocalScale(Vector3::SmoothDamp(targetUI->localScale(), targetScale, velocity, smoothTime, kNoLimit,
                                                Time::deltaTime()));
  } else if (fingerCount == 1) {
    const Vector3 next = Vector3::SmoothDamp(Vector3(at.x, at.y, 0), targetPos, velocity, smoothTime, kNoLimit, Time::deltaTime());
    targetUI->SetAnchoredPosition(Vector2(next.x, next.y));
  } else {
    // Drops whatever the last gesture had not finished; otherwise the next touch would first glide
    // towards the old target.
    velocity = Vector3::zero();
    targetScale = targetUI->localScale();
    targetPos = Vector3(at.x, at.y, 0);
    getPinchScale = 1;
  }
  // Comes after the smoothing step so that the layout gets this frame's scale, not the last one's.
  if (Row().refreshesLayout && fingerCount > 0 && uIAlignUtil) uIAlignUtil->RealUpdate(targetUI->localScale().x);
}

}  // namespace globe::board
