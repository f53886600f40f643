// The guided step scenes' small widgets: the mute button and the mute followers, the coin
// counter, the bottom panel's buttons with their shared selection, the card guard and the radio
// group.
//
// They read the app-wide scene state (frame/host/CommonSceneUtil.h), which the host sets through
// its messages; the mute button is the only place where a scene changes it, and it tells the host
// every change ("MUTE_ON" when it muted the sound, "MUTE_OFF" when it unmuted). Most of them work
// on each UI pass (OnGUI), so what they show follows the state at once, whoever changed it:
//   InitMuteBtn     child "Mute" shown while muted, child "UnMute" while not; Handle() flips
//   MuteControl     its object's audio source follows the app-wide mute
//   MuteLinstener   `mute_state` events set the app-wide mute (their boolean, false without one);
//                   it listens while its component lives, so a scene left behind hears nothing
//   InitCoins       child "Num"'s text shows the app-wide coins (empty while the host sent none)
//   PanelItemHandler  a bottom-panel button: enabling clears the selection; Handle() sends
//                   `panel_item_pressed` with the button's name; child "Active" shown on the
//                   selected button, "InActive" on the others
//   CardHandler     a card hidden with its parent stays hidden when the parent is shown again
//   RadioUIGroup    shows the node at RadioUIUtil's path below it after hiding the nodes of its
//                   list (nothing in the system fills them, so it stays idle)
//
// Registered as "Common.Mute.InitMuteBtn", "Common.Mute.MuteControl", "Common.Mute.MuteLinstener",
// "Common.Coins.InitCoins", "Common.UI.BottomPanel.PanelItemHandler", "Common.UI.Card.CardHandler"
// and "Common.UI.RadioUIGroup". Main thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "frame/host/UEvent.h"

namespace globe::Common {

namespace Mute {

class InitMuteBtn final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("Common.Mute.InitMuteBtn")
  static void Reflect(engine::TypeBuilder<InitMuteBtn>& t);
  void Handle();
 protected:
  void OnGUI() override;
};

class MuteControl final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("Common.Mute.MuteControl")
 protected:
  void OnGUI() override;
};

class MuteLinstener final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("Common.Mute.MuteLinstener")
  void OnMuteState(UEvent& evt);
 protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace Mute

namespace Coins {

class InitCoins final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("Common.Coins.InitCoins")
 protected:
  void OnGUI() override;
};

}  // namespace Coins

namespace UI {

struct PanelItem {
  std::optional<std::string> ItemName;  // the button pressed last; none after a reset
};

class PanelItemUtil {
 public:
  static PanelItem& Instance();
  // A new, empty selection.
  static void Init();
};

struct RadioUIItem {
  std::string NodePath;                          // the node to show, below the group
  std::optional<std::vector<std::string>> NodePaths;  // the nodes to hide first
};

class RadioUIUtil {
 public:
  static RadioUIItem& Instance();
};

namespace BottomPanel {

class PanelItemHandler final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("Common.UI.BottomPanel.PanelItemHandler")
  static void Reflect(engine::TypeBuilder<PanelItemHandler>& t);
  void Handle();
 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnGUI() override;
};

}  // namespace BottomPanel

namespace Card {

class CardHandler final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("Common.UI.Card.CardHandler")
 protected:
  void OnDisable() override;
};

}  // namespace Card

class RadioUIGroup final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("Common.UI.RadioUIGroup")
 protected:
  void OnGUI() override;
};

}  // namespace UI

}  // namespace globe::Common
