/*
 * Asks a web service once whether a newer version is offered and, if so, opens a panel with
 * buttons to ignore, postpone or fetch it. Awake starts the check unless a mark in PlayerPrefs
 * says it was made before. The reply becomes a version and an address, and the panel stays hidden
 * if that version is the one stored as ignored. The buttons' listeners then change the stored
 * choice, close the panel or open the address. The service decides what counts as newer; no
 * versions are ordered here.
 */
#include "frame/common/AndroidVersionCorvel.h"

#include "engine/core/Format.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Strings.h"
#include "engine/net/Url.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Codecs.h"
#include "frame/common/ConstantsCorvel.h"
#include "frame/common/WebRequesetHelperCorvel.h"
#include "frame/common/detail/Registration.h"

namespace globe {

// "vs.php" is appended without a separator, so the address has to bring its own trailing slash.
std::string AndroidVersionCorvel::VersionServiceBaseUrl = AndroidVersionCorvel::kDefaultVersionServiceBaseUrl;

void detail::RegisterAndroidVersionReset() {
  // A static keeps its value across a process reset unless it is put back, so a changed address
  // would carry over.
  engine::RegisterProcessReset(
      [] { AndroidVersionCorvel::VersionServiceBaseUrl = AndroidVersionCorvel::kDefaultVersionServiceBaseUrl; });
}

namespace {

// An unassigned button is skipped, so a panel may lack any of them.
void Show(const engine::Ref<engine::ui::Button>& button, bool on) {
  if (button) button->gameObject()->SetActive(on);
}
}  // namespace

void AndroidVersionCorvel::Reflect(engine::TypeBuilder<AndroidVersionCorvel>& t) {
  t.Field("VersionControllerObj", &AndroidVersionCorvel::VersionControllerObj)
      .Field("btn_hulue_n", &AndroidVersionCorvel::btn_hulue_n)
      .Field("btn_hulue_p", &AndroidVersionCorvel::btn_hulue_p)
      .Field("btn_next", &AndroidVersionCorvel::btn_next)
      .Field("btn_update", &AndroidVersionCorvel::btn_update)
      .Field("txt_currentversion", &AndroidVersionCorvel::txt_currentversion);
}

std::string AndroidVersionCorvel::VersionRequestUrl() {
  // The third part of the identifier names the product: "a.b.c" and "a.b.c.d" both give "c", while
  // "a.b" gives an empty pn.
  const auto pieces = engine::Split(engine::Application::identifier(), U'.');
  const std::string pn = pieces.size() > 2 ? pieces[2] : std::string();
  // Both values are escaped so that an odd version text cannot change the query's shape.
  return VersionServiceBaseUrl + engine::Format("vs.php?v={0}&pn={1}", engine::EscapeDataString(engine::Application::version()),
                                                engine::EscapeDataString(pn));
}

engine::Result<std::optional<AndroidVersionCorvel::Update>> AndroidVersionCorvel::ParseReply(const std::string& reply) {
  using Parsed = engine::Result<std::optional<Update>>;
  // No update is a success without a value, which keeps it apart from a malformed reply.
  if (reply == "false") return Parsed(std::nullopt);
  const auto pieces = engine::Split(reply, U'$');
  // "2.1$<address>" splits into two pieces; a further "$" inside the address makes three and the
  // reply is refused.
  if (pieces.size() != 2 || pieces[0].empty()) return Parsed::Failure("the version reply is not \"<version>$<address>\"");
  // The address is later handed to OpenURL, so other schemes are turned away here.
  if (!engine::Application::IsOpenableUrl(pieces[1]))
    return Parsed::Failure("the version reply's address is not a plain http or https address");
  return Parsed(Update{pieces[0], pieces[1]});
}

void AndroidVersionCorvel::Awake() {
  if (engine::PlayerPrefs::HasKey(ConstantsCorvel::EARTH_CHECK_FIRST_SINGIN)) return;
  // Marked before the request: a failed check is not retried on later launches.
  engine::PlayerPrefs::SetString(ConstantsCorvel::EARTH_CHECK_FIRST_SINGIN, "SINGIN");
  StartCoroutine(CheckVersion());
}

engine::Task AndroidVersionCorvel::CheckVersion() {
  auto request = engine::WebRequest::Get(VersionRequestUrl());
  // A service that accepts the connection and never answers must not hold the check forever.
  request->timeoutMilliseconds = WebRequesetHelperCorvel::requestTimeoutMilliseconds;
  co_await request->SendWebRequest();
  if (request->result() != engine::WebRequestResult::Success) co_return;
  // "false" and a malformed reply both show nothing.
  const engine::Result<std::optional<Update>> reply = ParseReply(request->text());
  if (!reply || !*reply) co_return;
  const auto& [version, url] = **reply;
  // Compares the exact text, so ignoring "2.1" does not hide "2.2".
  if (engine::PlayerPrefs::HasKey(ConstantsCorvel::EAETH_CURRENT_IGNOL_VERTION) &&
      engine::PlayerPrefs::GetString(ConstantsCorvel::EAETH_CURRENT_IGNOL_VERTION) == version) {
    co_return;
  }
  if (VersionControllerObj) VersionControllerObj->SetActive(true);
  CheckVersionUI(url, version);
}

// Adds listeners without removing earlier ones, so a second call would make each click act twice.
void AndroidVersionCorvel::CheckVersionUI(const std::string& url, const std::string& serverVersion) {
  if (txt_currentversion) txt_currentversion->SetText("最新版本:" + serverVersion);
  Show(btn_hulue_p, false);
  Show(btn_hulue_n, true);
  // A click may come after the component is gone, so the listeners test this reference first. They
  // copy the strings, as the arguments belong to the coroutine that calls this.
  engine::Ref<AndroidVersionCorvel> self(this);
  if (btn_hulue_n) {
    // The two buttons form a switch: this one stores the version as ignored and shows the other,
    // which deletes the entry and switches back.
    btn_hulue_n->onClick.AddListener([self, serverVersion] {
      if (!self) return;
      Show(self->btn_hulue_p, true);
      Show(self->btn_hulue_n, false);
      engine::PlayerPrefs::SetString(ConstantsCorvel::EAETH_CURRENT_IGNOL_VERTION, serverVersion);
    });
  }
  if (btn_hulue_p) {
    btn_hulue_p->onClick.AddListener([self] {
      if (!self) return;
      Show(self->btn_hulue_n, true);
      Show(self->btn_hulue_p, false);
      engine::PlayerPrefs::DeleteKey(ConstantsCorvel::EAETH_CURRENT_IGNOL_VERTION);
    });
  }
  if (btn_next) {
    btn_next->onClick.AddListener([self] {
      if (self && self->VersionControllerObj) self->VersionControllerObj->SetActive(false);
    });
  }
  if (btn_update) btn_update->onClick.AddListener([url] { engine::Application::OpenURL(url); });
}

}  // namespace globe
