/*
 * Two independent components react to calls by name through their reflected methods. HaiBaAn
 * passes both animation events to one helper that switches the toggles. HaiBai runs its flashing
 * as a coroutine, and blinkTask_ is the sign that one is running: StartBlinking sets it, and
 * StopBlink or the end of Blink clears it.
 */
#include "lessons/HaiBaGaoDu/Altitude.h"

#include "engine/core/Log.h"
#include "engine/scene/Codecs.h"
#include "engine/ui/Toggle.h"

namespace globe {

// --- HaiBaAn ---

void HaiBaAn::Reflect(engine::TypeBuilder<HaiBaAn>& t) {
  t.Field("toggles", &HaiBaAn::toggles)
      .Method("OnAnimationStart", &HaiBaAn::OnAnimationStart)
      .Method("OnAnimationComplete", &HaiBaAn::OnAnimationComplete);
}

void HaiBaAn::SetTogglesInteractable(bool on) {
  if (!toggles) return;
  // Toggles of inactive objects keep their state until they are shown again.
  for (engine::ui::Toggle* toggle : toggles->GetComponentsInChildren<engine::ui::Toggle>(false))
    toggle->SetInteractable(on);
}

void HaiBaAn::OnAnimationStart() {
  engine::Log::Info("动画播放开始");
  SetTogglesInteractable(false);
}

void HaiBaAn::OnAnimationComplete() {
  engine::Log::Info("动画播放完成");
  SetTogglesInteractable(true);
}

// --- HaiBai ---

void HaiBai::Reflect(engine::TypeBuilder<HaiBai>& t) {
  t.Field("objectsToBlink", &HaiBai::objectsToBlink)
      .Field("blinkInterval", &HaiBai::blinkInterval)
      .Field("blinkCount", &HaiBai::blinkCount)
      .Method("StartBlinking", &HaiBai::StartBlinking);
}

// With no blink running this returns at once and leaves the objects alone, so disabling an idle
// component does not activate anything.
void HaiBai::StopBlink() {
  if (!blinkTask_) return;
  StopCoroutine(blinkTask_);
  blinkTask_ = {};
  for (const engine::Ref<engine::GameObject>& go : objectsToBlink)
    if (go) go->SetActive(true);
}

void HaiBai::StartBlinking() {
  engine::Log::Info("闪烁在进行");
  // Two blinks at once would flip the same objects against each other. After a restart the new run
  // finds the objects active, so active is the state it restores.
  StopBlink();
  blinkTask_ = StartCoroutine(Blink());
}

void HaiBai::OnDisable() { StopBlink(); }

engine::Task HaiBai::Blink() {
  // The component can be destroyed during a wait; this reference lets the coroutine notice and
  // leave before it touches a member.
  engine::Ref<HaiBai> self(this);
  std::vector<bool> wasActive;
  // The states are recorded before the first flip, one entry per object, with false for a missing
  // one to keep the indexes aligned.
  for (const engine::Ref<engine::GameObject>& go : objectsToBlink) wasActive.push_back(go && go->activeSelf());
  // With the defaults an active object goes off, on, off, on, off in 5 × 0.2 = 1 s. An odd count
  // ends on the opposite state, which is why the recorded states are put back below.
  for (int i = 0; i < blinkCount; ++i) {
    for (const engine::Ref<engine::GameObject>& go : objectsToBlink)
      if (go) go->SetActive(!go->activeSelf());
    co_await engine::WaitForSeconds(blinkInterval);
    if (!self) co_return;
  }
  // Both sizes are checked because the list is public and could change length during the waits.
  for (size_t i = 0; i < objectsToBlink.size() && i < wasActive.size(); ++i)
    if (objectsToBlink[i]) objectsToBlink[i]->SetActive(wasActive[i]);
  // Clearing the handle makes blinking() false and keeps a later StopBlink from activating objects
  // that were just put back as inactive.
  blinkTask_ = {};
}

}  // namespace globe
