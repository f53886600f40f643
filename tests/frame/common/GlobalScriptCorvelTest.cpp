// The start-up object (registration, back key, sound switch, play-time limit) and the rest screen.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/common/AntiAddictionCorvel.h"
#include "frame/common/GlobalScriptCorvel.h"
#include "tests/engine/net/NetTestSupport.h"

using namespace engine;
using globe::AntiAddictionCorvel;
using globe::GlobalScriptCorvel;

namespace {

// Built on the network fixture because registering the object sends a web request. That also means
// each test has to let its requests finish before it ends.
class GlobalScriptCorvelTest : public nettest::NetTest {
 protected:
  // DownloadManager and Help are replaced by scenes with a single root object, while the rest
  // screen is not registered here and comes from the resource folder set as root.
  void SetUp() override {
    NetTest::SetUp();
    Resources::SetRoot(GLOBE_SOURCE_DIR "/resources");
    for (const char* name : {"DownloadManager", "Help"}) {
      // The lambda copies the pointer `name`, not the loop variable. The string literal it points
      // to lasts for the whole program, so the factory can run at any later time.
      SceneManager::RegisterScene(name, [name] { GameObject::Create(std::string(name) + "Root"); });
    }
    // Nobody listens here: the server-time request fails quickly and has no effect.
    GlobalScriptCorvel::WebServiceBaseUrl = "http://127.0.0.1:" + std::to_string(nettest::UnusedPort()) + "/p/index.php/";
  }
  // Registration switches logging off, so it is switched on again for whatever follows. Pending
  // requests are then run to their end before the network base is taken down.
  void TearDown() override {
    Log::SetEnabled(true);
    EXPECT_TRUE(StepUntilIdle());
    NetTest::TearDown();
  }

  // Counts every loaded scene of that name, active or not. A result of 2 would reveal a scene that
  // was opened twice, which a yes-or-no check would hide.
  static int LoadedCount(const std::string& scene) {
    int n = 0;
    for (int i = 0; i < SceneManager::sceneCount(); ++i) n += SceneManager::GetSceneAt(i).name() == scene;
    return n;
  }
  static void PressBack() {
    InputInjector::KeyDown(KeyCode::Escape);
  }
};

TEST_F(GlobalScriptCorvelTest, RegistrationAsksForServerTimeSwitchesLogOffAndKeepsScreenAwake) {
  nettest::LoopbackServer server;
  // The handler runs on a thread of the server while the test reads `paths` on its own, so both
  // sides take this mutex.
  std::mutex m;
  std::vector<std::string> paths;
  server.server().Get(R"(/.*)", [&](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(m);
    paths.push_back(req.path);
    res.set_content(R"({"status":true,"data":1718000000,"code":200,"timestamp":1})", "application/json");
  });
  // Must be replaced before Instance() is called, since registration sends the request at once to
  // whatever address is set.
  GlobalScriptCorvel::WebServiceBaseUrl = server.Url("/p/index.php/");
  // Both starting values are asserted, so the checks after registration show a change and not a
  // state that was there before.
  ASSERT_TRUE(Log::Enabled());
  ASSERT_NE(Screen::sleepTimeout(), SleepTimeout::NeverSleep);

  SceneManager::LoadScene("Help");
  GlobalScriptCorvel::Instance();

  EXPECT_FALSE(Log::Enabled());
  EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
  // The lock is taken anew for each check and let go between frames, which leaves the handler room
  // to store its path.
  ASSERT_TRUE(StepUntil([&] { std::lock_guard lock(m); return !paths.empty(); }));
  std::lock_guard lock(m);
  // Base and path are joined with "/" although the base already ends in one.
  EXPECT_EQ(paths, std::vector<std::string>{"/p/index.php//Pellano/servertime"});
}

TEST_F(GlobalScriptCorvelTest, BackKeyQuitsOnlyInTheOverlayCatalogue) {
  const struct { const char* scene; bool quits; } cases[] = {{"DownloadManager", true}, {"Help", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    // The quit request is recorded, not carried out, and would otherwise carry over from the first
    // case to the second.
    Application::ClearQuitForTests();
    SceneManager::LoadScene(c.scene);
    GlobalScriptCorvel::Instance();
    StepFrames(2);
    EXPECT_FALSE(Application::quitRequested()) << "no key, no quit";
    PressBack();
    StepFrames(2);
    EXPECT_EQ(Application::quitRequested(), c.quits);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), c.scene) << "no back target is recorded anywhere";
  }
}

TEST_F(GlobalScriptCorvelTest, SoundSwitchStartsOnAndIsStoredAsOneOrZero) {
  GlobalScriptCorvel* g = GlobalScriptCorvel::Instance();
  ASSERT_FALSE(PlayerPrefs::HasKey("AUDIO_ENABLED_KEY"));
  // The first read with no stored value answers on and also writes "1", as the next check shows.
  EXPECT_TRUE(g->IsAudioEnabled());
  EXPECT_EQ(PlayerPrefs::GetString("AUDIO_ENABLED_KEY"), "1");
  g->SetIsAudioEnabled(false);
  EXPECT_EQ(PlayerPrefs::GetString("AUDIO_ENABLED_KEY"), "0");
  EXPECT_FALSE(g->IsAudioEnabled());
  PlayerPrefs::SetString("AUDIO_ENABLED_KEY", "yes");
  EXPECT_FALSE(g->IsAudioEnabled()) << "only \"1\" is on";
}

TEST_F(GlobalScriptCorvelTest, UnarmedLimitNeverOpensTheRestScreen) {
  frameTime = 1.0;
  SceneManager::LoadScene("Help");
  GlobalScriptCorvel::Instance();
  // 2000 s is well past the 1800 s limit, so only the flag that was never set keeps the rest
  // screen closed.
  StepSeconds(2000);
  EXPECT_EQ(LoadedCount("AntiAddiction"), 0);
}

// The whole limit, on one manual clock: open once after 1800 s, count 300 s, offer continue,
// continue removes the canvas and disarms the limit for the rest of the run.
TEST_F(GlobalScriptCorvelTest, ArmedLimitOpensRestScreenOnceCountsDownAndContinueDisarmsIt) {
  frameTime = 0.5;  // every 20th frame is every 10 s
  SceneManager::LoadScene("Help");
  GlobalScriptCorvel* g = GlobalScriptCorvel::Instance();
  g->isAntiAddictionCountdown = true;

  StepSeconds(1795);
  EXPECT_EQ(LoadedCount("AntiAddiction"), 0);
  ASSERT_TRUE(StepUntil([] { return LoadedCount("AntiAddiction") == 1; }));
  // The limit is checked every 10 s, so the screen opens strictly after 1800 s and at about 1810 s
  // at the latest; the upper bound leaves one second of slack.
  EXPECT_GT(Time::time(), 1800.0f);
  EXPECT_LE(Time::time(), 1811.0f) << "opens on the first 20th frame after the limit";
  EXPECT_TRUE(g->isOpenAntiAddiction);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Help") << "the rest screen lies over the scene";

  StepFrames(1);  // the rest screen starts
  GameObject* canvas = GameObject::Find("CountDownCanvas");
  ASSERT_NE(canvas, nullptr);
  auto* rest = canvas->GetComponent<AntiAddictionCorvel>();
  ASSERT_NE(rest, nullptr);
  // The three references are checked before use, so a scene file that lost one of them ends the
  // test here and not in a null access.
  ASSERT_TRUE(rest->mins && rest->seconds && rest->continueButton);
  EXPECT_EQ(rest->fixedTime, 300);
  // The display shows 299 less the whole seconds passed, so a countdown of 300 s begins at 04 59
  // and not at 05 00.
  EXPECT_EQ(rest->mins->text(), "04");
  EXPECT_EQ(rest->seconds->text(), "59");
  EXPECT_FALSE(rest->continueButton->activeSelf());

  StepSeconds(1.0);
  EXPECT_EQ(rest->seconds->text(), "58");
  StepSeconds(60.0);
  EXPECT_EQ(rest->mins->text(), "03");
  // After 61 s the display holds 299 - 61 = 238 s, which is 3 minutes and 58 seconds.
  EXPECT_EQ(rest->seconds->text(), "58");
  // 61 s are already gone, so this step of 238.5 s brings the total to 299.5 s, inside the last
  // second.
  StepSeconds(299.0 - 61.0 + 0.5);  // 299.5 s into the countdown
  EXPECT_EQ(rest->mins->text(), "00");
  EXPECT_EQ(rest->seconds->text(), "00") << "the last second shows 00 00";
  EXPECT_FALSE(rest->continueButton->activeSelf());
  StepSeconds(1.0);  // 300.5 s: more than 300 s have passed
  EXPECT_TRUE(rest->continueButton->activeSelf());
  EXPECT_EQ(rest->seconds->text(), "00") << "the display has stopped";
  EXPECT_EQ(LoadedCount("AntiAddiction"), 1) << "not opened again while open";

  // The click event is raised directly, with no pointer involved.
  rest->continueButton->GetComponent<ui::Button>()->onClick.Invoke();
  StepSeconds(1.0);  // the press animation, then Exit
  EXPECT_EQ(GameObject::Find("CountDownCanvas"), nullptr);
  EXPECT_FALSE(g->isOpenAntiAddiction);
  // Closing clears both flags. The open flag alone would not be enough: game time stays past 1800
  // s, so a limit still armed would fire at the next check.
  EXPECT_FALSE(g->isAntiAddictionCountdown);
  EXPECT_EQ(LoadedCount("AntiAddiction"), 1) << "the scene itself stays loaded";

  // 100 s covers about ten checks of the limit. Since the old scene is still loaded, another
  // opening would raise the count to 2.
  StepSeconds(100);
  EXPECT_EQ(LoadedCount("AntiAddiction"), 1) << "the limit does not fire again in this run";
}

TEST_F(GlobalScriptCorvelTest, RestScreenOpenedOtherwiseNeverOffersContinue) {
  frameTime = 1.0;
  SceneManager::LoadScene("Help");
  GlobalScriptCorvel::Instance();
  Log::SetEnabled(true);  // registration switched it off; the scene file's problems must show
  // Loaded directly and not by the limit, so the countdown runs without the start-up object having
  // opened it.
  SceneManager::LoadScene("AntiAddiction", LoadSceneMode::Additive);
  StepFrames(1);
  EXPECT_EQ(CountLogOfType(LogType::Error) + CountLogOfType(LogType::Warning), 0) << LogText();
  auto* rest = GameObject::Find("CountDownCanvas")->GetComponent<AntiAddictionCorvel>();
  // 400 s is longer than the whole 300 s countdown, so the button had its chance to appear.
  StepSeconds(400);
  EXPECT_FALSE(rest->continueButton->activeSelf());
}

}  // namespace
