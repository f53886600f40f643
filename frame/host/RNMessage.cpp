#include "frame/host/RNMessage.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/HostChannel.h"
#include "engine/platform/JavaBridge.h"
#include "frame/host/RNMessageEnum.h"

namespace globe {

void RNMessage::Reflect(engine::TypeBuilder<RNMessage>& t) {
  t.Method("GoBack", &RNMessage::GoBack).Method("GoChallenge", &RNMessage::GoChallenge);
}

void RNMessage::OnEnable() { sendMessageToRN(RNMessageEnum::SCENE_LOADED); }

void RNMessage::GoBack() { sendMessageToRN(RNMessageEnum::GO_BACK); }

void RNMessage::GoChallenge() { sendMessageToRN(RNMessageEnum::GO_CHALLENGE); }

void RNMessage::SyncMute(bool mute) { sendMessageToRN(mute ? RNMessageEnum::MUTE_ON : RNMessageEnum::MUTE_OFF); }

void RNMessage::sendMessageToRN(const std::string& message) {
  engine::Log::Info("--------------------------sendMessageToRN: " + message);
  if (engine::Application::platform() == engine::RuntimePlatform::Android) {
    // The host application listens on its bridge class; its stand-in hands the message to the
    // host channel, so this is the one delivery. The handle is released when `bridge` goes out
    // of scope, also when the call throws.
    engine::AndroidJavaClass bridge(engine::JavaBridge::hostBridgeClassName());
    bridge.CallStatic("sendMessageToMobileApp", message);
    return;
  }
  engine::HostChannel::Send(message);
}

}  // namespace globe
