/*
 * Drives a run from start to exit code. Start sets up logging, the data folder, time and graphics
 * before it loads the first scene; Run then repeats Step until Finished answers true. Step
 * advances the frame count and game time that Finished compares with the limits.
 */
#include "engine/player/Player.h"

#include <chrono>
#include <thread>

#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/player/PlayerGraphics.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/Task.h"

namespace engine {

Player::Player(PlayerOptions options) : options_(std::move(options)) {}

Player::~Player() {
  // Tasks and objects go before the graphics, so whatever their teardown runs still finds the
  // device as the run left it.
  Tasks::StopAll();
  ObjectRegistry::DestroyAll();
  detail::ClosePlayerGraphics(ownsGraphics_);
}

bool Player::Start() {
  Log::SetMinimumLevel(options_.logLevel);
  if (!options_.dataDir.empty()) Application::SetPersistentDataPath(options_.dataDir);
  Time::Reset();
  if (!SceneManager::HasScene(options_.firstScene)) {
    Log::Error("The first scene '" + options_.firstScene + "' is not part of this build");
    return false;
  }
  ownsGraphics_ = detail::OpenPlayerGraphics(options_, *this);
  // The screenshot count covers the whole process; this starting value keeps earlier failures out
  // of failures().
  screenshotFailuresAtStart_ = detail::ScreenshotFailures();
  SceneManager::LoadScene(options_.firstScene);
  return true;
}

void Player::Step() {
  // Loops over a copy, so a hook may add another hook without invalidating the iteration; the new
  // one first runs in the next frame.
  for (auto& h : std::vector<std::function<void(int64_t)>>(hooks_)) h(framesRun_ + 1);
  double dt = options_.frameTime;
  // The last frame's picture is the final screenshot: when the limits end the run, draw it.
  if (!options_.screenshot.empty() &&
      ((options_.frames >= 0 && framesRun_ + 1 >= options_.frames) ||
       (options_.seconds >= 0 && gameTime_ + dt + 1e-9 >= options_.seconds)))
    detail::RequestPlayerPicture();
  Frame::Run(dt);
  framesRun_ += 1;
  gameTime_ += dt;
}

bool Player::Finished() const {
  if (Application::quitRequested()) return true;
  if (options_.frames >= 0 && framesRun_ >= options_.frames) return true;
  // Repeated addition rounds: sixty steps of 1/60 may sum to just under 1, and the 1e-9 prevents
  // an extra frame.
  if (options_.seconds >= 0 && gameTime_ + 1e-9 >= options_.seconds) return true;
  for (const auto& stop : stops_) {
    if (stop && stop()) return true;
  }
  return false;
}

int Player::Run() {
  using clock = std::chrono::steady_clock;
  auto next = clock::now();
  while (!Finished()) {
    Step();
    if (!options_.headless || options_.realTime) {
      // Counts from the previous target, not from now, so a late frame shortens the following
      // waits and the average pace holds.
      next += std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(options_.frameTime));
      std::this_thread::sleep_until(next);
    }
  }
  if (!options_.screenshot.empty()) detail::SaveFinalScreenshot(options_.screenshot);
  return exitCode();
}

int64_t Player::failures() const { return failures_ + detail::ScreenshotFailures() - screenshotFailuresAtStart_; }

int Player::exitCode() const {
  // A quit code of 3 wins over failures, while quitting with 0 still gives 1 if something failed.
  int quit = Application::quitRequested() ? Application::exitCode() : 0;
  if (quit != 0) return quit;
  return failures() > 0 ? 1 : 0;
}

}  // namespace engine
