// RNMessage: the scene component through which the system tells its host what happened.
//
// A scene that carries one reports its start to the host ("SCENE_LOADED", sent when the
// component is enabled); its back and challenge buttons are bound to GoBack and GoChallenge in the
// scene data; the step scenes' mute button calls SyncMute after it has flipped the app-wide mute.
//
// Every message is logged ("--------------------------sendMessageToRN: <message>") and then
// delivered exactly once, to the engine's host channel (engine/platform/HostChannel.h), which
// hands it to whatever stands in for the host: the C interface's callback, the executable's
// standard output, a test. On Android the delivery goes the way the host application expects it,
// through the Java bridge: the static method "sendMessageToMobileApp" of the host bridge's class
// (JavaBridge::hostBridgeClassName(), a setting), whose stand-in forwards to the host channel.
// There the bridge alone delivers, so nothing is delivered twice; a failing Java call releases
// its class handle and reaches the caller, and the message is then not delivered at all.
//
// Registered as "RNMessage"; GoBack and GoChallenge are callable by name (button bindings). Main
// thread.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

class RNMessage : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("RNMessage")

  // Bound to the scene's back button: sends GO_BACK.
  void GoBack();
  // Bound to the scene's challenge button: sends GO_CHALLENGE.
  void GoChallenge();
  // Sends MUTE_ON for true, MUTE_OFF for false.
  static void SyncMute(bool mute);

  static void Reflect(engine::TypeBuilder<RNMessage>& t);

 protected:
  // Sends SCENE_LOADED.
  void OnEnable() override;

 private:
  static void sendMessageToRN(const std::string& message);
};

}  // namespace globe
