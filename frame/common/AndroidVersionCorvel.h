// AndroidVersionCorvel: the version check on the first launch after installation, and its
// update panel.
//
// When the component is created, and only if the preference "EARTH_CHECK_FIRST_SING" is absent,
// it stores "SINGIN" there at once and starts CheckVersion: a GET of
//   <VersionServiceBaseUrl>vs.php?v=<application version>&pn=<third dotted piece of the identifier>
// The service answers "false" when there is nothing newer, else "<version>$<download address>".
// A transport error (a service that does not answer within
// WebRequesetHelperCorvel::requestTimeoutMilliseconds included), "false", or anything malformed
// shows nothing; so does a version equal to
// the one stored under "EAETH_CURRENT_IGNOL_VERTION". Otherwise VersionControllerObj shows with
// "最新版本:<version>", the ignore box unticked.
//
// Safety: the download address is outside data and ends up in the desktop's browser. A reply is
// taken only as exactly two "$"-separated pieces whose second is a plain http or https address
// (engine::Application::IsOpenableUrl); every other reply counts as malformed and shows nothing,
// so the update button can only ever open such an address.
//
// Panel buttons: btn_hulue_n ticks the box (stores the version as ignored), btn_hulue_p unticks
// it (deletes the key), btn_next hides the panel, btn_update opens the address (the panel stays).
//
// Registered as "AndroidVersionCorvel" with the fields VersionControllerObj, btn_hulue_n,
// btn_hulue_p, btn_next, btn_update and txt_currentversion. Main thread only.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Result.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace globe {

class AndroidVersionCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("AndroidVersionCorvel")

  engine::Ref<engine::GameObject> VersionControllerObj;  // the update panel
  engine::Ref<engine::ui::Button> btn_hulue_n;               // ignore box, unticked look
  engine::Ref<engine::ui::Button> btn_hulue_p;               // ignore box, ticked look
  engine::Ref<engine::ui::Button> btn_next;                  // closes the panel
  engine::Ref<engine::ui::Button> btn_update;                // opens the download address
  engine::Ref<engine::ui::Text> txt_currentversion;          // the new version number

  // Base address of the version service, ending in "/". A setting: back to
  // kDefaultVersionServiceBaseUrl at every process reset.
  static std::string VersionServiceBaseUrl;
  static constexpr const char* kDefaultVersionServiceBaseUrl = "http://127.0.0.1:8080/version/";
  // The request for this application's version and identifier.
  static std::string VersionRequestUrl();

  // A newer version the service offers.
  struct Update {
    std::string version;
    std::string url;  // its download address, a plain http(s) address
  };
  // The reply read: the update, nothing for "false" (nothing newer), or a failure saying why a
  // malformed reply is refused (see the top of this file).
  static engine::Result<std::optional<Update>> ParseReply(const std::string& reply);

  // Task: the check, run once.
  engine::Task CheckVersion();

  static void Reflect(engine::TypeBuilder<AndroidVersionCorvel>& t);

 protected:
  void Awake() override;

 private:
  // Fills and wires the update panel.
  void CheckVersionUI(const std::string& url, const std::string& serverVersion);
};

}  // namespace globe
