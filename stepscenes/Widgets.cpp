/*
 * Redraws small widgets from shared state on each UI pass, so no widget has to be told about a
 * change. Button handlers and event listeners write that state, and the next OnGUI shows it. Mute
 * and coins live in CommonSceneUtil, while the panel selection and the radio paths live in
 * process-wide objects here that a process reset returns to their defaults. A panel press takes
 * the longer way: it goes out as an event, and the listener in this code stores the selection when
 * the event comes back.
 */
#include "stepscenes/Widgets.h"

#include "engine/audio/Audio.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "frame/host/CommonSceneUtil.h"
#include "frame/host/EventTypeName.h"
#include "frame/host/ObjectEventDispatcher.h"
#include "frame/host/RNMessage.h"

namespace globe::Common {

namespace {

void ShowChild(engine::Transform* t, const char* name, bool on) {
  // A child that does not exist is skipped, so a widget may have just one of its two states.
  if (engine::Transform* child = t->Find(name)) child->gameObject()->SetActive(on);
}

}  // namespace

// --- mute --------------------------------------------------------------------------------------

namespace Mute {

void InitMuteBtn::Reflect(engine::TypeBuilder<InitMuteBtn>& t) { t.Method("Handle", &InitMuteBtn::Handle); }

void InitMuteBtn::OnGUI() {
  const bool mute = CommonSceneUtil::Instance().mute;
  ShowChild(transform(), "Mute", mute);
  ShowChild(transform(), "UnMute", !mute);
}

void InitMuteBtn::Handle() {
  // A reference, so the flip changes the shared flag itself, and SyncMute reports the new value:
  // false becomes true and true is sent.
  bool& mute = CommonSceneUtil::Instance().mute;
  mute = !mute;
  RNMessage::SyncMute(mute);
}

void MuteControl::OnGUI() {
  if (auto* source = GetComponent<engine::AudioSource>()) source->SetMute(CommonSceneUtil::Instance().mute);
}

// Registered in Start and removed in OnDestroy, not on enable and disable, so mute events still
// count while the component is disabled.
void MuteLinstener::Start() {
  ObjectEventDispatcher::dispatcher().addEventListener(EventTypeName::MUTE_STATE, {this, &MuteLinstener::OnMuteState});
}

void MuteLinstener::OnDestroy() {
  ObjectEventDispatcher::dispatcher().removeEventListener(EventTypeName::MUTE_STATE, {this, &MuteLinstener::OnMuteState});
}

void MuteLinstener::OnMuteState(UEvent& evt) {
  const bool* on = evt.paramsAs<bool>();
  // An event without a boolean unmutes; the pointer is tested before it is read.
  CommonSceneUtil::Instance().mute = on && *on;
}

}  // namespace Mute

// --- coins -------------------------------------------------------------------------------------

namespace Coins {

void InitCoins::OnGUI() {
  engine::Transform* num = transform()->Find("Num");
  if (!num) return;
  if (auto* text = num->gameObject()->GetComponent<engine::ui::Text>())
    text->SetText(CommonSceneUtil::Instance().coins.value_or(""));
}

}  // namespace Coins

// --- bottom panel, cards, radio group ----------------------------------------------------------

namespace UI {

namespace {

PanelItem& PanelSlot() {
  static PanelItem* item = [] {
    auto* p = new PanelItem();
    // Assigns into the existing object and does not replace it, so references handed out by
    // Instance stay valid.
    engine::RegisterProcessReset([p] { *p = PanelItem(); });
    return p;
  }();
  return *item;
}

// The selection listener every enabled panel button registers once more; each does the same.
void OnPanelItemPressed(UEvent& evt) {
  const std::string* name = evt.paramsAs<std::string>();
  // An event without a string clears the selection, after which all buttons show as inactive.
  PanelItemUtil::Instance().ItemName = name ? std::optional<std::string>(*name) : std::nullopt;
}

}  // namespace

PanelItem& PanelItemUtil::Instance() { return PanelSlot(); }
void PanelItemUtil::Init() { PanelSlot() = PanelItem(); }

RadioUIItem& RadioUIUtil::Instance() {
  static RadioUIItem* item = [] {
    auto* r = new RadioUIItem();
    engine::RegisterProcessReset([r] { *r = RadioUIItem(); });
    return r;
  }();
  return *item;
}

namespace BottomPanel {

void PanelItemHandler::Reflect(engine::TypeBuilder<PanelItemHandler>& t) { t.Method("Handle", &PanelItemHandler::Handle); }

void PanelItemHandler::OnEnable() {
  // The selection is shared, so enabling a single button deselects whichever one was chosen, not
  // just itself. Disabling a button leaves the selection alone.
  PanelItemUtil::Init();
  ObjectEventDispatcher::dispatcher().addEventListener(EventTypeName::PANEL_ITEM_PRESSED, &OnPanelItemPressed);
}

void PanelItemHandler::OnDisable() {
  ObjectEventDispatcher::dispatcher().removeEventListener(EventTypeName::PANEL_ITEM_PRESSED, &OnPanelItemPressed);
}

void PanelItemHandler::OnGUI() {
  const auto& selected = PanelItemUtil::Instance().ItemName;
  // Buttons are matched by object name, so names within a panel must differ: with "A" selected,
  // two buttons named "A" would both show as active. An unset selection matches none.
  const bool active = selected && *selected == gameObject()->name();
  ShowChild(transform(), "Active", active);
  ShowChild(transform(), "InActive", !active);
}

void PanelItemHandler::Handle() {
  // Kept as a copy, so the log line after the dispatch does not depend on what the listeners did
  // to the object.
  const std::string name = gameObject()->name();
  engine::Log::Info(engine::Format("--------------- PanelItemHandler Before Dispatch Event PANEL_ITEM_PRESSED {0}", name));
  ObjectEventDispatcher::dispatcher().dispatchEvent(UEvent(EventTypeName::PANEL_ITEM_PRESSED, name),
                                                    engine::Ref<engine::Component>(this));
  engine::Log::Info(engine::Format("--------------- PanelItemHandler After Dispatch Event PANEL_ITEM_PRESSED {0}", name));
}

}  // namespace BottomPanel

namespace Card {

// Also runs when a parent is switched off, which leaves the card's own active flag set. Clearing
// the flag here is what stops the parent from bringing the card back.
void CardHandler::OnDisable() { gameObject()->SetActive(false); }

}  // namespace Card

void RadioUIGroup::OnGUI() {
  const RadioUIItem& radio = RadioUIUtil::Instance();
  if (radio.NodePath.empty()) return;
  engine::Transform* show = transform()->Find(radio.NodePath);
  // Makes the switch happen once: when the node is already on, later passes return here, so its
  // narration is not restarted on each pass.
  if (!show || show->gameObject()->activeSelf()) return;
  // Hiding comes before showing, so the list may contain the target too: it is switched off and
  // stopped here, then switched on below.
  if (radio.NodePaths)
    for (const std::string& path : *radio.NodePaths)
      if (engine::Transform* hide = transform()->Find(path)) {
        hide->gameObject()->SetActive(false);
        if (auto* source = hide->gameObject()->GetComponent<engine::AudioSource>()) source->Stop();
      }
  show->gameObject()->SetActive(true);
  if (auto* source = show->gameObject()->GetComponent<engine::AudioSource>()) {
    // Set before playback is scheduled, so a muted app does not let the start of the clip be
    // heard.
    source->SetMute(CommonSceneUtil::Instance().mute);
    source->PlayDelayed(0.2f);
  }
}

}  // namespace UI

}  // namespace globe::Common
