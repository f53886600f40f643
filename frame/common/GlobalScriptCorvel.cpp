#include "frame/common/GlobalScriptCorvel.h"

#include <cstdint>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/SceneManager.h"
#include "frame/common/AudioManagerCorvel.h"
#include "frame/common/ConstantsCorvel.h"
#include "frame/common/DataBaseCorvel.h"
#include "frame/common/SceneListManagerCorvel.h"
#include "frame/common/UtilitiesCorvel.h"
#include "frame/common/WebRequesetHelperCorvel.h"
#include "frame/common/detail/Registration.h"

namespace globe {

std::string GlobalScriptCorvel::WebServiceBaseUrl = GlobalScriptCorvel::kDefaultWebServiceBaseUrl;
bool GlobalScriptCorvel::LogOffAtStart = true;

void detail::RegisterGlobalScriptReset() {
  engine::RegisterProcessReset([] {
    GlobalScriptCorvel::WebServiceBaseUrl = GlobalScriptCorvel::kDefaultWebServiceBaseUrl;
    GlobalScriptCorvel::LogOffAtStart = true;
  });
}

void GlobalScriptCorvel::Reflect(engine::TypeBuilder<GlobalScriptCorvel>& t) {
  t.Field("nowTime", &GlobalScriptCorvel::nowTime)
      .Field("stopTime", &GlobalScriptCorvel::stopTime)
      .Field("fixedTime", &GlobalScriptCorvel::fixedTime)
      .Field("isAntiAddictionCountdown", &GlobalScriptCorvel::isAntiAddictionCountdown)
      .Field("isOpenAntiAddiction", &GlobalScriptCorvel::isOpenAntiAddiction)
      .Field("m_ISDepthMask", &GlobalScriptCorvel::m_ISDepthMask);
}

std::string GlobalScriptCorvel::ServerTimeUrl() { return engine::Format("{0}/{1}", WebServiceBaseUrl, "Pellano/servertime"); }

bool GlobalScriptCorvel::IsAudioEnabled() const {
  const std::string value = engine::PlayerPrefs::GetString(AUDIO_ENABLED_KEY);
  if (value.empty()) {
    engine::PlayerPrefs::SetString(AUDIO_ENABLED_KEY, "1");
    return true;
  }
  return value == "1";
}

void GlobalScriptCorvel::SetIsAudioEnabled(bool on) { engine::PlayerPrefs::SetString(AUDIO_ENABLED_KEY, on ? "1" : "0"); }

void GlobalScriptCorvel::OnAwake() {
  // The reply is only handed on; a failed request changes nothing.
  StartCoroutine(WebRequesetHelperCorvel::GETSend<DataBaseCorvel<int64_t>>(
      ServerTimeUrl(),
      [](DataBaseCorvel<int64_t> reply) {
        if (reply.status) UtilitiesCorvel::UpdateLocalServerTime(reply.data);
      },
      nullptr));
  if (LogOffAtStart) engine::Log::SetEnabled(false);
  engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
  // The audio service asks the start-up object's sound switch before settings-dependent clips.
  AudioManagerCorvel::SetSoundSwitch(this, [self = engine::Ref<GlobalScriptCorvel>(this)] {
    return self && self->IsAudioEnabled();
  });
}

void GlobalScriptCorvel::Update() {
  if (engine::Time::frameCount() % 20 == 0 && !isOpenAntiAddiction && isAntiAddictionCountdown &&
      engine::Time::time() - nowTime > stopTime) {
    isOpenAntiAddiction = true;
    engine::SceneManager::LoadSceneAsync(ConstantsCorvel::SCENE_ANTIADDICTION, engine::LoadSceneMode::Additive);
  }

  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
    if (engine::SceneManager::GetActiveScene().name() == ConstantsCorvel::SCENE_DOWNLOAD_MANAGER) {
      engine::Application::Quit();
    } else {
      SceneListManagerCorvel::GoBack();
    }
  }
}

}  // namespace globe
