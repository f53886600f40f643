// GlobalScriptCorvel: the process-wide start-up object of the globe strand.
//
// The first scene carries it with its scene values, or the first Instance() creates it with the
// defaults; either way it then lives for the whole run (MonoSingleton). When it registers it
//   - sends the server-time request (GET <WebServiceBaseUrl>/Pellano/servertime; the reply's data
//     goes to UtilitiesCorvel::UpdateLocalServerTime, a failed request has no effect),
//   - switches the engine log off (the debug console switches it on again),
//   - keeps the screen from sleeping.
// Every frame it watches the back key (Escape): in "DownloadManager" it quits the application,
// elsewhere it asks the scene switcher to go back. Every 20th frame, when armed by
// isAntiAddictionCountdown, it checks the play-time limit: once the scaled play time minus nowTime
// exceeds stopTime it sets isOpenAntiAddiction and loads the rest scene "AntiAddiction"
// additively over the current one (AntiAddictionCorvel runs the countdown there).
//
// It also holds the sound switch (IsAudioEnabled, kept in the preference store as "1"/"0"), the
// tap window TouchCheckSpan, and the nature-geology overlay's view flag m_ISDepthMask, which
// must outlive that overlay's scene.
//
// Registered as "GlobalScriptCorvel" with the fields nowTime, stopTime, fixedTime,
// isAntiAddictionCountdown, isOpenAntiAddiction and m_ISDepthMask. Main thread only.
#pragma once

#include <string>

#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"
#include "frame/common/MonoSingleton.h"

namespace globe {

class GlobalScriptCorvel : public MonoSingleton<GlobalScriptCorvel> {
 public:
  ENGINE_TYPE_NAME("GlobalScriptCorvel")

  // A touch that ends sooner than this (seconds) after it began is a tap.
  static constexpr float TouchCheckSpan = 0.33f;

  // Base address of the system's web service; its path ends in "/p/index.php/". A setting:
  // back to kDefaultWebServiceBaseUrl at every process reset.
  static std::string WebServiceBaseUrl;
  static constexpr const char* kDefaultWebServiceBaseUrl = "http://127.0.0.1:8080/p/index.php/";
  // The server-time request: base and path joined with "{0}/{1}", so the path holds "//".
  static std::string ServerTimeUrl();
  // Whether registering switches the engine log off, as on a device. The desktop application
  // clears it: its standard error is the only place a developer sees what went wrong. A
  // setting: back to true at every process reset.
  static bool LogOffAtStart;

  float nowTime = 0;                      // reference time of the play-time limit (seconds)
  float stopTime = 1800;                  // play time after which the rest screen opens
  float fixedTime = 300;                  // length of the rest countdown (seconds)
  bool isAntiAddictionCountdown = false;  // arms the play-time limit
  bool isOpenAntiAddiction = false;       // the rest screen is open
  bool m_ISDepthMask = false;             // the nature-geology overlay's view flag

  // The sound switch. Reading an unset switch stores "1" and answers true.
  bool IsAudioEnabled() const;
  void SetIsAudioEnabled(bool on);

  static void Reflect(engine::TypeBuilder<GlobalScriptCorvel>& t);

 protected:
  void OnAwake() override;
  void Update() override;

 private:
  static constexpr const char* AUDIO_ENABLED_KEY = "AUDIO_ENABLED_KEY";
};

}  // namespace globe
