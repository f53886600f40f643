/*
 * Moves the card by working out a target anchored position and handing it to SlideTo, which either
 * places the card at once or starts ProcAnimation to play a tween. No open flag is stored: isOpen
 * reads the state back from the position, so a card part-way through a slide counts as not open.
 * Init has to run before the other methods do anything useful, because it fills the references
 * they test for null.
 */
#include "overlays/base/ZiMuAnimationCorvel.h"

#include "ar/tracking/CorvelTrackableHandler.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Find.h"
#include "engine/scene/Subscribers.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/UITweens.h"
#include "frame/common/ButtonControllerCorvel.h"
#include "frame/common/Debuger.h"

namespace globe {

namespace {
constexpr uintptr_t kScanModeTag = 1;

engine::GameObject* Child(engine::Transform* root, const char* path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  return t ? t->gameObject() : nullptr;
}
}  // namespace

void ZiMuAnimationCorvel::Reflect(engine::TypeBuilder<ZiMuAnimationCorvel>& t) {
  t.Field("m_IsRight", &ZiMuAnimationCorvel::m_IsRight)
      .Field("m_TopHeight", &ZiMuAnimationCorvel::m_TopHeight)
      .Field("m_AnimationTime", &ZiMuAnimationCorvel::m_AnimationTime);
}

void ZiMuAnimationCorvel::Awake() {
  if (auto* handler = engine::FindObjectOfType<CorvelTrackableHandler>(true)) {
    handler->OnScanMode += engine::OwnedBy<>(this, kScanModeTag, [this] { Hide(); });
  }
}

void ZiMuAnimationCorvel::Init(bool isright) {
  m_IsRight = isright;
  engine::GameObject* bg = Child(transform(), "bg");
  m_BgRect = bg ? dynamic_cast<engine::RectTransform*>(bg->transform()) : nullptr;
  m_ShowOrHideBtn = Child(transform(), "bg/ShowOrHideBtn");
  m_JianTouHide = Child(transform(), "bg/ShowOrHideBtn/jiantou_hide");
  m_JianTouShow = Child(transform(), "bg/ShowOrHideBtn/jiantou_show");
  ShowArrows(true);
  // Set after m_IsRight and before CollapsedPosition, which reads both; any reflected m_TopHeight
  // is replaced here.
  m_TopHeight = m_IsRight ? 100.0f : 140.0f;
  if (m_BgRect) m_BgRect->SetAnchoredPosition(CollapsedPosition());
}

void ZiMuAnimationCorvel::Regist(ButtonControllerCorvel* btnctr) {
  if (!btnctr || !m_ShowOrHideBtn) return;
  // The callback holds a Ref and tests it before the call, so a press that arrives after this
  // component is gone does nothing.
  engine::Ref<ZiMuAnimationCorvel> self(this);
  btnctr->RegisterListenEvent(
      m_ShowOrHideBtn, [self](engine::GameObject* sender) { if (self) self->ShowOrHideClick(sender); }, true);
}

bool ZiMuAnimationCorvel::isOpen() const {
  if (!m_BgRect) return false;
  const engine::Vector2 p = m_BgRect->anchoredPosition();
  // The exact comparison works because Show slides to a literal 0, not to a computed value.
  return (m_IsRight ? p.x : p.y) == 0.0f;
}

engine::Vector2 ZiMuAnimationCorvel::CollapsedPosition() const {
  if (!m_BgRect) return {};
  engine::Vector2 p = m_BgRect->anchoredPosition();
  // With a height of 540, the bottom variant gives y = 140 - 540 = -400 and the right variant
  // gives x = 540 - 100 = 440; the other axis keeps its present value.
  const float height = m_BgRect->sizeDelta().y;
  if (m_IsRight) p.x = height - m_TopHeight;
  else p.y = m_TopHeight - height;
  return p;
}

void ZiMuAnimationCorvel::ShowOrHideClick(engine::GameObject*) {
  if (isOpen()) Hide();
  else Show();
}

void ZiMuAnimationCorvel::ShowArrows(bool open) {
  if (m_JianTouHide) m_JianTouHide->SetActive(open);
  if (m_JianTouShow) m_JianTouShow->SetActive(!open);
}

void ZiMuAnimationCorvel::Show() {
  ShowArrows(true);
  if (!m_BgRect) return;
  engine::Vector2 p = m_BgRect->anchoredPosition();
  (m_IsRight ? p.x : p.y) = 0.0f;
  SlideTo(p, m_AnimationTime);
}

void ZiMuAnimationCorvel::Hide() {
  ShowArrows(false);
  SlideTo(CollapsedPosition(), m_AnimationTime);
}

void ZiMuAnimationCorvel::HideDirectly() {
  ShowArrows(false);
  // On an active panel a zero duration still passes through ProcAnimation, so the card moves a
  // frame later, not inside this call.
  SlideTo(CollapsedPosition(), 0.0f);
}

void ZiMuAnimationCorvel::CheckShow() {
  if (!isOpen()) Show();
}

void ZiMuAnimationCorvel::SetAnchorPos() {
  // A collapsed card must be placed again when its size changes, since the collapsed offset
  // depends on the height; an open one stays at 0 whatever its size.
  if (!isOpen()) SlideTo(CollapsedPosition(), 0.0f);
}

void ZiMuAnimationCorvel::SlideTo(engine::Vector2 position, float duration) {
  if (!m_BgRect || !gameObject()->activeInHierarchy()) {
    // An inactive panel runs no tasks: the card takes its place at once.
    if (m_BgRect) m_BgRect->SetAnchoredPosition(position);
    return;
  }
  // Made now, started by the sequence ProcAnimation puts it in a frame later.
  engine::Tween tween = engine::DOAnchorPos(m_BgRect.get(), position, duration).Pause();
  StartCoroutine(ProcAnimation(tween));
}

engine::Task ZiMuAnimationCorvel::ProcAnimation(engine::Tween tween) {
  // The task ends as soon as the sequence is built; it does not wait for the slide, whose end is
  // only logged by OnComplete.
  co_await engine::NextFrame();
  Debuger::Log("----------- 创建动画");
  engine::Tweening::Sequence()
      .Append(tween)
      .OnPlay([] { Debuger::Log("------------------- ZiMuAnimation OnPlay"); })
      .OnComplete([] { Debuger::Log("------------------- ZiMuAnimation OnComplete"); });
  Debuger::Log("----------- 等待完成。");
}

}  // namespace globe
