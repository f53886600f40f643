/*
 * Gives UI objects click handling with sound, and a press pulse that runs its callback after two
 * chained tweens.
 */
#include "frame/lessonkit/Util.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/EventTrigger.h"

namespace globe {

void Util::SetEventTriggerAction(engine::GameObject* target,
                                 std::function<void(engine::ui::PointerEventData*)> action,
                                 engine::AudioClip* clickSound) {
  if (!target) throw engine::NullReferenceError("SetEventTriggerAction: no target object");
  auto* trigger = target->GetComponent<engine::ui::EventTrigger>();
  if (!trigger) trigger = target->AddComponent<engine::ui::EventTrigger>();
  auto* source = target->GetComponent<engine::AudioSource>();
  // Only a source added here has play-on-awake turned off; an existing one keeps its settings.
  if (!source) {
    source = target->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
  }
  trigger->AddEntry(engine::ui::EventTriggerType::PointerClick)
      .AddListener([src = engine::Ref<engine::AudioSource>(source), clip = engine::Ref<engine::AudioClip>(clickSound),
                    action = std::move(action)](engine::ui::BaseEventData* data) {
        if (clip && src) src->PlayOneShot(clip.get());
        // The cast gives null for event data of another kind, so action must accept a null
        // pointer.
        if (action) action(dynamic_cast<engine::ui::PointerEventData*>(data));
      });
}

void Util::GlobalUIClickAnimation(engine::RectTransform* rect, std::function<void()> callback) {
  engine::Ref<engine::RectTransform> target(rect);
  // Both scales are absolute: a rect starting at 1.5 shrinks to 0.8 and ends at 1, not 1.5.
  // Nesting the second tween in the first one's completion keeps them in order.
  engine::DOScale(rect, 0.8f, 0.1f).OnComplete([target, callback = std::move(callback)] {
    engine::DOScale(target.get(), 1.0f, 0.1f).OnComplete([callback] {
      if (callback) callback();
    });
  });
}

}  // namespace globe
