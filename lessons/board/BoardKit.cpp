/*
 * Null-tolerant helpers for a board's controls, and the two steps that make buttons work:
 * LoadClickThen waits for the click sound and passes it on, and BindPress attaches it together
 * with a handler.
 */
#include "lessons/board/BoardKit.h"

#include "engine/core/Log.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "frame/lessonkit/Util.h"

using namespace engine;

namespace globe::board {

void Tint(RectTransform* rect, const Color& color) {
  if (!rect) return;
  if (auto* image = rect->gameObject()->GetComponent<ui::Image>()) image->SetColor(color);
}

void TintFirstImage(GameObject* go, const Color& color) {
  if (!go) return;
  if (auto* image = go->GetComponentInChildren<ui::Image>(true)) image->SetColor(color);
}

void SetShown(GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

void SetShown(RectTransform* rect, bool shown) {
  if (rect) rect->gameObject()->SetActive(shown);
}

RectTransform* RectOf(GameObject* go) { return go ? RectTransform::From(go->transform()) : nullptr; }

void BindPress(Component* owner, GameObject* control, PressHandler handler, AudioClip* click) {
  if (!control) return;
  // Both objects are held through Ref, because a press can come long after this call; once owner
  // is gone the handler is not run.
  Ref<Component> self(owner);
  Ref<GameObject> bound(control);
  Util::SetEventTriggerAction(
      control,
      [self, bound, handler = std::move(handler)](ui::PointerEventData* e) {
        if (!self) return;
        GameObject* pressed = e && e->pointerCurrentRaycast.gameObject ? e->pointerCurrentRaycast.gameObject.get() : bound.get();
        if (pressed) handler(pressed);
      },
      click);
}

Task LoadClickThen(std::string address, std::function<void(AudioClip*)> bind) {
  Ref<AudioClip> click;
  // The callback writes to a local of this coroutine by reference, which holds because the load is
  // awaited before the function goes on.
  Task load = Util::LoadFileFromAddress<AudioClip>(address, [&click](AudioClip* clip) { click = Ref<AudioClip>(clip); });
  co_await std::move(load);
  if (!click) Log::Warning(address + " did not load: the lesson's buttons stay silent");
  // Runs with null after a failed load too, since the buttons are bound here.
  bind(click.get());
}

}  // namespace globe::board
