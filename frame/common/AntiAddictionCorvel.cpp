/*
 * Runs a countdown against the real-time clock and unlocks a continue button once it is over.
 * Start sets the length and the starting time that ShowTime counts from, Update decides separately
 * when the time is up, and Exit clears the flag Update tests. The start-up object must exist
 * before Start runs, as Start, Update and Exit all go through it.
 */
#include "frame/common/AntiAddictionCorvel.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/Codecs.h"
#include "frame/common/ButtonControllerCorvel.h"
#include "frame/common/GlobalScriptCorvel.h"

namespace globe {

void AntiAddictionCorvel::Reflect(engine::TypeBuilder<AntiAddictionCorvel>& t) {
  t.Field("mins", &AntiAddictionCorvel::mins)
      .Field("seconds", &AntiAddictionCorvel::seconds)
      .Field("continueButton", &AntiAddictionCorvel::continueButton)
      .Field("fixedTime", &AntiAddictionCorvel::fixedTime)
      .Field("nowTime", &AntiAddictionCorvel::nowTime)
      .Method("ShowTime", &AntiAddictionCorvel::ShowTime)
      .Method("Exit", &AntiAddictionCorvel::Exit);
}

void AntiAddictionCorvel::Start() {
  // The cast drops any fraction for the display, while Update compares with the setting itself.
  // This and nowTime must be set before ShowTime is called below.
  fixedTime = static_cast<int64_t>(GlobalScriptCorvel::Instance()->fixedTime);
  nowTime = engine::Time::realtimeSinceStartup();
  ShowTime();
  InvokeRepeating("ShowTime", 1, 1);
  if (continueButton) continueButton->SetActive(false);
  if (auto* buttons = GetComponent<ButtonControllerCorvel>(); buttons && continueButton) {
    buttons->RegisterListenEvent(continueButton, [self = engine::Ref<AntiAddictionCorvel>(this)](engine::GameObject*) {
      if (self) self->Exit();
    });
  }
}

void AntiAddictionCorvel::ShowTime() {
  const auto elapsed = static_cast<int64_t>(engine::Time::realtimeSinceStartup() - nowTime);
  // A tick that lands on the very end would show -1; the last value shown is 00 00.
  const int64_t left = std::max<int64_t>(0, fixedTime - elapsed - 1);
  // Minutes within the hour: 3725 seconds left give 62 - 60 = 02 here and 05 below, and the full
  // hour is not shown.
  if (mins) mins->SetText(engine::ToString(left / 60 - (left / 3600) * 60, "00"));
  if (seconds) seconds->SetText(engine::ToString(left % 60, "00"));
}

void AntiAddictionCorvel::Update() {
  GlobalScriptCorvel* global = GlobalScriptCorvel::Instance();
  // Holds on every frame until Exit clears the flag, so the two calls below repeat until then.
  if (global->isOpenAntiAddiction && engine::Time::realtimeSinceStartup() - nowTime > global->fixedTime) {
    CancelInvoke("ShowTime");
    if (continueButton) continueButton->SetActive(true);
  }
}

void AntiAddictionCorvel::Exit() {
  GlobalScriptCorvel* global = GlobalScriptCorvel::Instance();
  global->isOpenAntiAddiction = false;
  global->isAntiAddictionCountdown = false;
  if (engine::GameObject* canvas = engine::GameObject::Find("CountDownCanvas")) engine::Object::Destroy(canvas);
}

}  // namespace globe
