#include "frame/host/SceneManage.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "frame/host/CommonSceneUtil.h"

namespace globe {
namespace {

// The host's switches: exactly "on" or "off"; anything else leaves the value as it is.
void SetSwitch(bool& value, const std::string& message) {
  if (message == "on") value = true;
  else if (message == "off") value = false;
}

}  // namespace

void SceneManage::Reflect(engine::TypeBuilder<SceneManage>& t) {
  t.Method("loadScene", &SceneManage::loadScene)
      .Method("unloadScene", &SceneManage::unloadScene)
      .Method("getIntegral", &SceneManage::getIntegral)
      .Method("getMuteStatus", &SceneManage::getMuteStatus)
      .Method("getVRState", &SceneManage::getVRState);
}

void SceneManage::loadScene(std::string message) {
  bool loaded = engine::SceneManager::IsSceneLoaded(message);
  engine::Log::Info("------------------------- SceneManage loadScene: " + message + " " + (loaded ? "True" : "False"));
  if (loaded) return;
  // The name comes from outside: only scenes built into the application may be loaded by it.
  if (!engine::SceneManager::HasScene(message)) {
    engine::Log::Warning("SceneManage loadScene: '" + message + "' is not a scene of this build; nothing loaded");
    return;
  }
  // A single load destroys this component's own scene (unless the object is kept alive), so
  // nothing of it is touched afterwards.
  engine::SceneManager::LoadScene(message, engine::LoadSceneMode::Single);
}

void SceneManage::unloadScene(std::string message) {
  engine::Log::Info("------------------------- SceneManage unloadScene: " + message);
  engine::SceneManager::UnloadSceneAsync(message);
}

void SceneManage::getIntegral(std::string message) { CommonSceneUtil::Instance().coins = std::move(message); }

void SceneManage::getMuteStatus(std::string message) { SetSwitch(CommonSceneUtil::Instance().mute, message); }

void SceneManage::getVRState(std::string message) { SetSwitch(CommonSceneUtil::Instance().enableVR, message); }

}  // namespace globe
