// The first-launch version check against a loopback version service, and its update panel.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/common/AndroidVersionCorvel.h"
#include "frame/common/WebRequesetHelperCorvel.h"
#include "tests/engine/net/NetTestSupport.h"

using namespace engine;
using globe::AndroidVersionCorvel;

namespace {

// Runs the component's check against a local HTTP server and looks at the stored keys, the panel
// and the opened addresses. MakeCheck builds a fresh panel and component, and activating the host
// sends the request if the first-launch marker is missing. The server's handler logs the query and
// answers with reply_, so reply_ and the stored keys have to be set before MakeCheck. A test that
// runs several checks deletes the marker in between and waits for the request count to rise.
constexpr const char* kFirstKey = "EARTH_CHECK_FIRST_SING";
// Holds the version whose panel the user ticked away. The spelling is part of the stored key and
// has to match what the component uses.
constexpr const char* kIgnoredKey = "EAETH_CURRENT_IGNOL_VERTION";

class AndroidVersionCorvelTest : public nettest::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    SceneManager::CreateScene("Test");
    Application::SetVersion("1.2.0");
    // The request carries only the third dot-separated piece of this, so pn is expected to be
    // "globe".
    Application::SetIdentifier("com.corvel.globe.android");
    // The handler runs on a server thread while the test thread steps frames, hence the lock
    // around the query log.
    server_.server().Get("/version/vs.php", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(m_);
      queries_.push_back("v=" + req.get_param_value("v") + "&pn=" + req.get_param_value("pn"));
      res.set_content(reply_, "text/plain");
    });
    // This is a static setting shared by the component's instances, so it is pointed at this
    // fixture's own server before a check is made.
    AndroidVersionCorvel::VersionServiceBaseUrl = server_.Url("/version/");
    // Addresses are recorded here in place of being handed to a browser.
    Application::SetUrlOpener([this](const std::string& url) { opened_.push_back(url); });
  }
  void TearDown() override {
    // The request is finished while the fixture is still intact. A failed expectation, unlike an
    // assertion, still lets the base class clean up.
    EXPECT_TRUE(StepUntilIdle());
    NetTest::TearDown();
  }

  // The panel of the scene data, then the component (whose creation starts the check).
  AndroidVersionCorvel* MakeCheck() {
    panel_ = GameObject::Create("VersionController");
    // Hidden from the start, so an active panel later can only mean that the check opened it.
    panel_->SetActive(false);
    auto button = [this](const char* name) {
      GameObject* go = GameObject::Create(name);
      go->transform()->SetParent(panel_->transform());
      return Ref<ui::Button>(go->AddComponent<ui::Button>());
    };
    GameObject* host = GameObject::Create("Version");
    host->SetActive(false);  // fields first, as the scene loader does, then creation
    auto* c = host->AddComponent<AndroidVersionCorvel>();
    c->VersionControllerObj = panel_;
    c->btn_hulue_n = button("btn_hulue_n");
    c->btn_hulue_p = button("btn_hulue_p");
    c->btn_next = button("btn_next");
    c->btn_update = button("btn_update");
    GameObject* text = GameObject::Create("txt_currentversion");
    text->transform()->SetParent(panel_->transform());
    c->txt_currentversion = text->AddComponent<ui::Text>();
    // Activation starts the check, so the references above must already be set.
    host->SetActive(true);
    return c;
  }
  int Requests() {
    std::lock_guard lock(m_);
    return static_cast<int>(queries_.size());
  }
  // Steps until the check's request has been answered and a few frames more.
  void RunCheck() {
    // The count covers the whole test and is not reset, so this wait means something only for the
    // first check. Tests with several checks compare against a count taken beforehand.
    ASSERT_TRUE(StepUntil([this] { return Requests() > 0; }));
    ASSERT_TRUE(StepUntilIdle());
    StepFrames(3);
  }

  nettest::LoopbackServer server_;
  std::mutex m_;
  std::vector<std::string> queries_;
  // The service's answer for "nothing newer"; an update is "version$address".
  std::string reply_ = "false";
  std::vector<std::string> opened_;
  GameObject* panel_ = nullptr;
};

TEST_F(AndroidVersionCorvelTest, OnlyTheFirstLaunchAsksAndTheRequestNamesVersionAndIdentifierPiece) {
  MakeCheck();
  // No frame has been stepped yet, so the marker is written when the check starts and does not
  // depend on the outcome.
  EXPECT_EQ(PlayerPrefs::GetString(kFirstKey), "SINGIN") << "marked before any reply";
  RunCheck();
  {
    std::lock_guard lock(m_);
    EXPECT_EQ(queries_, std::vector<std::string>{"v=1.2.0&pn=globe"});
  }
  EXPECT_FALSE(panel_->activeSelf()) << "\"false\": nothing newer";

  // A later launch: the marker is there, nothing is sent.
  MakeCheck();
  // There is no request to wait for this time, so a fixed number of frames gives a wrong one the
  // chance to go out before the count is read.
  StepFrames(10);
  EXPECT_TRUE(StepUntilIdle());
  EXPECT_EQ(Requests(), 1);
}

// Replies that must show nothing, among them every address the browser must not get.
TEST_F(AndroidVersionCorvelTest, FalseAndMalformedRepliesShowNothing) {
  const char* replies[] = {
      "false",
      "False",                                  // not "false", but no "$": dropped
      "2.0.0",                                  // no address
      "2.0.0$",                                 // empty address
      "$https://example.com/app.apk",           // no version
      "2.0.0$javascript:alert(1)",              // not http(s)
      "2.0.0$file:///etc/passwd",
      "2.0.0$-https://example.com",
      "2.0.0$https://example.com/a b.apk",      // white space inside
      "2.0.0$https://example.com/app.apk\n",    // a line break
      "2.0.0$https://a.example$https://b.example",  // more than one address
  };
  for (const char* reply : replies) {
    SCOPED_TRACE(reply);
    // Without this only the first reply would be tested, as the marker left by one check keeps the
    // next from asking.
    PlayerPrefs::DeleteKey(kFirstKey);
    reply_ = reply;
    const int before = Requests();
    auto* c = MakeCheck();
    ASSERT_TRUE(StepUntil([&] { return Requests() > before; }));
    ASSERT_TRUE(StepUntilIdle());
    StepFrames(3);
    // MakeCheck has put a new panel in panel_, so each reply is judged on its own panel.
    EXPECT_FALSE(panel_->activeSelf());
    EXPECT_EQ(c->txt_currentversion->text(), "");
  }
}

TEST_F(AndroidVersionCorvelTest, UnreachableServiceShowsNothingAndIsNotRetried) {
  // Nothing listens on this port, so the request fails without an answer.
  AndroidVersionCorvel::VersionServiceBaseUrl = "http://127.0.0.1:" + std::to_string(nettest::UnusedPort()) + "/version/";
  MakeCheck();
  ASSERT_TRUE(StepUntilIdle());
  StepFrames(3);
  EXPECT_FALSE(panel_->activeSelf());
  // The marker stays after the failure, so a later launch does not ask again.
  EXPECT_EQ(PlayerPrefs::GetString(kFirstKey), "SINGIN");
}

TEST_F(AndroidVersionCorvelTest, AServiceThatNeverAnswersIsGivenUpAfterTheTimeLimit) {
  // Set on the server thread and read on the test thread.
  std::atomic<bool> asked{false};
  server_.server().Get("/stalled/vs.php", [&](const httplib::Request&, httplib::Response& res) {
    asked = true;
    server_.gate.Wait();
    // A well-formed update on purpose: if it were accepted late, the panel would open and the last
    // check would fail.
    res.set_content("2.0.0$http://example.com/app.apk", "text/plain");
  });
  AndroidVersionCorvel::VersionServiceBaseUrl = server_.Url("/stalled/");
  globe::WebRequesetHelperCorvel::requestTimeoutMilliseconds = 200;
  MakeCheck();
  // Waiting for the handler first makes sure the limit is tested on a request that has arrived and
  // is waiting for its reply.
  ASSERT_TRUE(StepUntil([&] { return asked.load(); }));
  EXPECT_TRUE(StepUntilIdle()) << "the request ends by itself while the service holds its reply";
  // Releases the handler so that its thread can finish; the frames after it would reveal a late
  // reply being used.
  server_.gate.Open();
  StepFrames(3);
  EXPECT_FALSE(panel_->activeSelf());
}

TEST_F(AndroidVersionCorvelTest, UpdatePanelShowsVersionOpensAddressAndClosesOnNext) {
  reply_ = "2.0.0$https://example.com/globe-2.0.0.apk";
  auto* c = MakeCheck();
  RunCheck();
  ASSERT_TRUE(panel_->activeSelf());
  EXPECT_EQ(c->txt_currentversion->text(), "最新版本:2.0.0");
  // Of the two ignore buttons exactly one is shown: n while the box is unticked, p while it is
  // ticked.
  EXPECT_TRUE(c->btn_hulue_n->gameObject()->activeSelf());
  EXPECT_FALSE(c->btn_hulue_p->gameObject()->activeSelf());

  c->btn_update->onClick.Invoke();
  EXPECT_EQ(opened_, std::vector<std::string>{"https://example.com/globe-2.0.0.apk"});
  EXPECT_TRUE(panel_->activeSelf()) << "the panel stays for the download";

  c->btn_next->onClick.Invoke();
  EXPECT_FALSE(panel_->activeSelf());
  // Closing with next stores nothing, so this version is not ignored afterwards.
  EXPECT_FALSE(PlayerPrefs::HasKey(kIgnoredKey));
}

TEST_F(AndroidVersionCorvelTest, IgnoreBoxStoresAndForgetsTheVersion) {
  reply_ = "2.0.0$http://example.com/globe.apk";
  auto* c = MakeCheck();
  RunCheck();
  ASSERT_TRUE(panel_->activeSelf());

  c->btn_hulue_n->onClick.Invoke();  // tick
  // The stored value is the part of the reply before the "$", not a plain flag, so a different
  // version is not covered by it.
  EXPECT_EQ(PlayerPrefs::GetString(kIgnoredKey), "2.0.0");
  EXPECT_TRUE(c->btn_hulue_p->gameObject()->activeSelf());
  EXPECT_FALSE(c->btn_hulue_n->gameObject()->activeSelf());

  c->btn_hulue_p->onClick.Invoke();  // untick
  EXPECT_FALSE(PlayerPrefs::HasKey(kIgnoredKey)) << "ticked and unticked leaves nothing stored";
  EXPECT_TRUE(c->btn_hulue_n->gameObject()->activeSelf());
  EXPECT_FALSE(c->btn_hulue_p->gameObject()->activeSelf());
}

TEST_F(AndroidVersionCorvelTest, OnlyTheExactIgnoredVersionSuppressesThePanel) {
  // The comparison is on the whole string: a shorter prefix such as "2.0" or a trailing space does
  // not count as the same version.
  const struct { const char* ignored; bool shows; } cases[] = {{"2.0.0", false}, {"2.0", true}, {"2.0.0 ", true}, {"", true}};
  reply_ = "2.0.0$https://example.com/globe.apk";
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("ignored '") + c.ignored + "'");
    PlayerPrefs::DeleteKey(kFirstKey);
    PlayerPrefs::SetString(kIgnoredKey, c.ignored);
    const int before = Requests();
    MakeCheck();
    // The request is expected in the suppressed case too, because the offered version is known
    // only from the reply.
    ASSERT_TRUE(StepUntil([&] { return Requests() > before; }));
    ASSERT_TRUE(StepUntilIdle());
    StepFrames(3);
    EXPECT_EQ(panel_->activeSelf(), c.shows);
  }
}

}  // namespace
