/*
 * Keeps one record of display settings for the whole process and hands out its fields through
 * static getters and setters. Each accessor goes through State(), which creates the record on
 * first use and registers the reset that restores its defaults. The size and dpi setters check
 * their arguments first and throw ArgumentError with the record unchanged; the others store what
 * they are given. A setter here changes only what later getters return.
 */
#include "engine/platform/Screen.h"

#include <cmath>
#include <string>

#include "engine/core/Error.h"
#include "engine/core/ProcessState.h"

namespace engine {
namespace {

struct ScreenState {
  int width = 1280;
  int height = 720;
  float dpi = 96.0f;
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  bool autorotateToPortrait = true;
  bool autorotateToPortraitUpsideDown = true;
  bool autorotateToLandscapeLeft = true;
  bool autorotateToLandscapeRight = true;
  int sleepTimeout = SleepTimeout::SystemSetting;
  bool fullScreen = false;
};

ScreenState& State() {
  static ScreenState state;
  // The initialiser of a function static runs once, so the reset is registered a single time
  // however often State() is called.
  static bool registered = [] {
    // Assigning a fresh ScreenState brings back the member initialisers above, so a field added
    // there is reset too.
    RegisterProcessReset([] { State() = ScreenState{}; });
    return true;
  }();
  (void)registered;
  return state;
}

}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }

void Screen::SetResolution(int width, int height) {
  if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize) {
    throw ArgumentError("Screen.SetResolution: size must be from 1 to " + std::to_string(kMaxSize) + ", got " +
                        std::to_string(width) + "x" + std::to_string(height));
  }
  auto& s = State();
  s.width = width;
  s.height = height;
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
  // Goes first because it throws on a bad size, and fullScreen must then keep its old value as
  // well.
  SetResolution(width, height);
  State().fullScreen = fullScreen;
}

float Screen::dpi() { return State().dpi; }

void Screen::SetDpi(float dpi) {
  // NaN compares false with everything, so the range test alone would let it through.
  if (!std::isfinite(dpi) || dpi < 0.0f) {
    throw ArgumentError("Screen.dpi must be a finite value of at least 0, got " + std::to_string(dpi));
  }
  State().dpi = dpi;
}

ScreenOrientation Screen::orientation() { return State().orientation; }
void Screen::SetOrientation(ScreenOrientation orientation) { State().orientation = orientation; }

bool Screen::autorotateToPortrait() { return State().autorotateToPortrait; }
void Screen::SetAutorotateToPortrait(bool allowed) { State().autorotateToPortrait = allowed; }
bool Screen::autorotateToPortraitUpsideDown() { return State().autorotateToPortraitUpsideDown; }
void Screen::SetAutorotateToPortraitUpsideDown(bool allowed) { State().autorotateToPortraitUpsideDown = allowed; }
bool Screen::autorotateToLandscapeLeft() { return State().autorotateToLandscapeLeft; }
void Screen::SetAutorotateToLandscapeLeft(bool allowed) { State().autorotateToLandscapeLeft = allowed; }
bool Screen::autorotateToLandscapeRight() { return State().autorotateToLandscapeRight; }
void Screen::SetAutorotateToLandscapeRight(bool allowed) { State().autorotateToLandscapeRight = allowed; }

int Screen::sleepTimeout() { return State().sleepTimeout; }
void Screen::SetSleepTimeout(int timeout) { State().sleepTimeout = timeout; }

bool Screen::fullScreen() { return State().fullScreen; }

}  // namespace engine
