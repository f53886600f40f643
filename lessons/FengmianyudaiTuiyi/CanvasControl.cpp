/*
 * Each month press is worked out from the kMonths table. FindMonth gives the row for the arrow's
 * height, and monthDic, filled in Awake, gives the rain key for both the fade and the caption. The
 * fade runs as a coroutine whose handle is kept in fade_, so that the next press can stop it.
 */
#include "lessons/FengmianyudaiTuiyi/CanvasControl.h"

#include "engine/core/Time.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace globe::fengmianyudai {

// The match is exact and case-sensitive. The pointer leads into the constant table, so it stays
// valid for the whole run.
const Month* FindMonth(std::string_view name) {
  for (const Month& m : kMonths)
    if (m.name == name) return &m;
  return nullptr;
}

float FadeAlpha(float elapsed, float duration) {
  // This test comes before the division, so a zero duration never divides. With a duration of 2,
  // an elapsed 0.5 gives 0.25 and an elapsed 3 is held at 1.
  if (duration <= 0) return 1;
  const float a = elapsed / duration;
  return a < 0 ? 0 : a > 1 ? 1 : a;
}

void CanvasControl::Reflect(engine::TypeBuilder<CanvasControl>& t) {
  t.Field("fadeInDuration", &CanvasControl::fadeInDuration).Method("OnMonthClick", &CanvasControl::OnMonthClick);
}

void CanvasControl::Awake() {
  RegisterEventListener();
  animator = GetComponent<engine::Animator>();
  if (animator) animator->SetEnabled(true);
  // OnMonthClick returns early for a name that is not in this map, so it must be filled before the
  // first press.
  for (const Month& m : kMonths) monthDic[std::string(m.name)] = std::string(m.rainKey);
}

void CanvasControl::OnMonthClick(const std::string& month) {
  if (animator) animator->SetEnabled(false);
  const Month* m = FindMonth(month);
  if (engine::Transform* arrow = transform()->Find("Yuefen/Jiantou"); arrow && m)
    if (auto* rect = dynamic_cast<engine::RectTransform*>(arrow)) {
      // Only the height comes from the table; x is read back so that the arrow stays in its
      // column.
      const engine::Vector2 p = rect->anchoredPosition();
      rect->SetAnchoredPosition({p.x, m->arrowY});
    }
  auto key = monthDic.find(month);
  if (key == monthDic.end()) return;
  // Without this, a fade still running for the previous month would go on raising its area after
  // the new fade had set it to 0.
  if (fade_) StopCoroutine(fade_);
  fade_ = StartCoroutine(FadeIn(key->second));
  if (auto* controller = GetComponent<subtitle::CTController>()) controller->Change(key->second);
}

// The key is taken by value because the coroutine outlives the call and needs its own copy.
engine::Task CanvasControl::FadeIn(std::string rainKey) {
  engine::Transform* areas = transform()->Find("Map/Yuqu");
  if (!areas) co_return;
  for (engine::CanvasGroup* g : areas->GetComponentsInChildren<engine::CanvasGroup>(true)) g->SetAlpha(0);
  engine::Transform* area = areas->Find(rainKey);
  engine::Ref<engine::CanvasGroup> group(area ? area->GetComponent<engine::CanvasGroup>() : nullptr);
  if (!group) co_return;
  // The press's own frame leaves the area at 0; it is opaque fadeInDuration later.
  float elapsed = 0;
  while (true) {
    co_await engine::NextFrame();
    // The area may be destroyed while the coroutine waits, so the reference is tested again after
    // each frame.
    if (!group) co_return;
    elapsed += engine::Time::deltaTime();
    // The last step sets exactly 1. With a duration of 1 and frames of 0.4 s the alpha goes 0.4,
    // 0.8, then 1 at 1.2 s.
    if (elapsed >= fadeInDuration) {
      group->SetAlpha(1);
      co_return;
    }
    group->SetAlpha(FadeAlpha(elapsed, fadeInDuration));
  }
}

}  // namespace globe::fengmianyudai
