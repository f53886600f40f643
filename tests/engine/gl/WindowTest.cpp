// The test scene in a real window: an X server of its own (Xvfb), the player opening an SDL
// window on it, and the player's screenshots of the frames it drew there.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include <SDL2/SDL.h>

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/player/Player.h"
#include "engine/player/Script.h"
#include "tests/engine/gl/GlTestUtil.h"

namespace gltest {
namespace {

// Starts a private X server, points DISPLAY at it and lets the engine open a real window there.
// One test runs the player and compares its saved pictures with the scene, one pushes SDL events
// and reads them back as engine input, and one names a display nobody serves and expects headless
// drawing. The server has to be up before DISPLAY is set, and the window has to be closed before
// the server stops. Where Xvfb isn't installed, the tests that need it are skipped.
std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string d; std::getline(dirs, d, ':');) {
    std::string f = d + "/" + name;
    if (access(f.c_str(), X_OK) == 0) return f;
  }
  return {};
}

// An X server on a display number it picks itself; it reports the number once it accepts
// connections (-displayfd), so nothing waits on a clock.
class Xvfb {
 public:
  // Also runs when an ASSERT leaves the test early, so no server outlives its test.
  ~Xvfb() { Stop(); }
  bool Start(const std::string& binary, std::string& error) {
    int fds[2];
    if (pipe(fds) != 0) return error = "pipe", false;
    // If fork fails, pid_ is -1 and the parent's path still ends well: with the write end closed
    // the read finds no data, Start reports that the server did not start, and Stop has nothing to
    // kill.
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      int null = open("/dev/null", O_RDWR);
      dup2(null, 1);
      dup2(null, 2);
      // The write end stays open across execl, so the server can be told its number and write the
      // display to it.
      std::string fd = std::to_string(fds[1]);
      execl(binary.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "320x240x24", "-nolisten", "tcp",
            static_cast<char*>(nullptr));
      // Reached when execl fails. _exit skips the exit handlers and buffers copied from the test
      // process, and closing the pipe tells the parent that nothing will come.
      _exit(127);
    }
    // The parent must drop its own copy of the write end; otherwise the read below would wait for
    // ever if the server died without writing.
    close(fds[1]);
    // Collects the digits up to the newline, so "99" and a newline become ":99". Ending without
    // digits means the server has gone.
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return error = "Xvfb did not start", false;
    display_ = ":" + number;
    return true;
  }
  void Stop() {
    // The check matters beyond a repeated call: kill with -1 would signal every process the user
    // may signal. waitpid then reaps the child and makes sure it has ended.
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// Gives back a Picture left at its defaults when the file is missing or can't be decoded, so the
// caller's checks report it.
Picture FromPng(const std::string& path) {
  Picture p;
  if (Texture2D* t = Texture2D::FromImage(engine::ReadFile(path).ValueOr(""), path)) {
    p.width = t->width();
    p.height = t->height();
    p.px = t->GetPixels32();
  }
  return p;
}

class WindowTest : public GlTest {
 protected:
  void TearDown() override {
    if (hadDisplay_) setenv("DISPLAY", oldDisplay_.c_str(), 1);
    else unsetenv("DISPLAY");
    GlTest::TearDown();
  }
  // Meant to be called once in a test; a second call would save the first one's display as the old
  // value. An unset variable is remembered apart from an empty one, since TearDown has to restore
  // either.
  void UseDisplay(const std::string& d) {
    const char* old = std::getenv("DISPLAY");
    hadDisplay_ = old != nullptr;
    if (old) oldDisplay_ = old;
    setenv("DISPLAY", d.c_str(), 1);
  }

 private:
  bool hadDisplay_ = false;
  std::string oldDisplay_;
};

TEST_F(WindowTest, ThePlayerDrawsTheSceneInAWindowAndTakesScreenshots) {
  std::string xvfb = FindOnPath("Xvfb");
  if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
  Xvfb server;
  std::string why;
  ASSERT_TRUE(server.Start(xvfb, why)) << why;
  UseDisplay(server.display());

  GlobeScene scene;
  // The scene is built when the player loads it, and the lambda fills the local variable by
  // reference, so that variable must outlive the player's run.
  SceneManager::RegisterScene("GlWindowGlobe", [&scene] { scene = BuildGlobeScene(); });
  // The script's screenshot line and the options' screenshots, in one run.
  std::vector<std::string> errors;
  std::string scripted = dataDir() + "/scripted.png";
  std::optional<Script> script = Script::Parse("@2 screenshot " + scripted + "\n", "window.script", errors);
  ASSERT_TRUE(script) << (errors.empty() ? "" : errors[0]);

  PlayerOptions o;
  o.dataDir = dataDir();
  o.firstScene = "GlWindowGlobe";
  o.headless = false;
  o.frames = 3;
  o.screenshot = dataDir() + "/last.png";
  o.screenshotsAt = {{1, dataDir() + "/first.png"}};
  {
    Player player(o);
    script->Attach(player);
    ASSERT_TRUE(player.Start());
    // Asserted because a player without a window falls back to drawing headless, and the pictures
    // alone would not show the difference.
    ASSERT_TRUE(gl::Graphics::windowed()) << LogText();
    EXPECT_NE(gl::Graphics::description().find("x11"), std::string::npos) << gl::Graphics::description();
    EXPECT_EQ(player.Run(), 0);
    EXPECT_EQ(gl::Graphics::framesDrawn(), 3);
  }
  EXPECT_FALSE(gl::Graphics::IsOpen()) << "the player closes the window it opened";

  // The pictures come from frames 1, 2 and 3. Nothing in the test moves the scene, so all three
  // must match the same expectations.
  for (const std::string& f : {o.screenshot, o.screenshotsAt[0].second, scripted}) {
    SCOPED_TRACE(f);
    Picture p = FromPng(f);
    ExpectGlobePicture(p, scene);
  }
}

TEST_F(WindowTest, WindowEventsBecomeEngineInput) {
  std::string xvfb = FindOnPath("Xvfb");
  if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
  Xvfb server;
  std::string why;
  ASSERT_TRUE(server.Start(xvfb, why)) << why;
  UseDisplay(server.display());
  gl::GraphicsOptions o;
  o.window = true;
  ASSERT_TRUE(gl::Graphics::Open(o, &why)) << why;

  // The window shows the 128x96 screen at its own size: window (32, 24) from the top-left is
  // screen (32.5, 71.5) from the bottom-left (pixel centres).
  StepFrames(1);  // what the X server says on mapping the window (the pointer entering it) comes first
  // Takes the event by value, so the caller can clear and reuse its own. SDL returns 1 when the
  // event was queued; 0 means filtered out, which would make the later checks pointless.
  auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); };
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = SDL_PRESSED;
  e.button.x = 32;
  e.button.y = 24;
  push(e);
  // SDL_Event is a union, so it is cleared before it holds another kind of event; bytes of the
  // mouse event would otherwise show up as key fields.
  e = SDL_Event{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_ESCAPE;
  e.key.state = SDL_PRESSED;
  push(e);
  // Exactly one frame: the Down queries and the Began phase hold just for the frame in which the
  // press arrives.
  StepFrames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 32.5f);
  EXPECT_FLOAT_EQ(Input::mousePosition().y, 71.5f);
  ASSERT_EQ(Input::touchCount(), 1) << "the mouse acts as touch 0";
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << "Escape is the back key";

  e = SDL_Event{};
  e.type = SDL_QUIT;
  push(e);
  StepFrames(1);
  EXPECT_TRUE(Application::quitRequested()) << "closing the window quits";
  // Closed by hand while the server still runs. The server object is destroyed at the end of this
  // body, before TearDown, and Xlib by default ends the process when its connection breaks.
  gl::Graphics::Close();
}

// A window is asked for but can't be had. Start must still succeed, say so in the log, and give a
// picture of the full width.
TEST_F(WindowTest, WithoutADisplayThePlayerDrawsHeadless) {
  UseDisplay(":4093");  // no server answers there
  SceneManager::RegisterScene("GlNoWindow", [] { BuildGlobeScene(); });
  PlayerOptions o;
  o.dataDir = dataDir();
  o.firstScene = "GlNoWindow";
  o.headless = false;
  o.frames = 1;
  o.screenshot = dataDir() + "/last.png";
  {
    Player player(o);
    ASSERT_TRUE(player.Start());
    EXPECT_FALSE(gl::Graphics::windowed());
    EXPECT_TRUE(gl::Graphics::IsOpen());
    player.Run();
  }
  EXPECT_TRUE(LogContains("drawing headless")) << LogText();
  EXPECT_EQ(FromPng(o.screenshot).width, kWidth);
}

}  // namespace
}  // namespace gltest
