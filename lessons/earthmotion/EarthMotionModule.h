// The earth-motion lessons' family table: what differs between the modules built on the
// earth-motion frame (lessons/earthmotion/EarthMotion.h). One row per module, type-checked here;
// the frame's classes read their row and nothing else about the module.
#pragma once

#include <string_view>

namespace globe::earthmotion {

struct EarthMotionModule {
  std::string_view name;         // the module, as its classes and scene are named
  std::string_view clickClip;    // content address of the click clip
  std::string_view explainClip;  // content address of the narration, played as soon as it arrives
  float sliderTop;               // the speed factor at the top of the slider (1 at its middle)
  float sliderStart;             // the slider's value when the lesson starts
  float panelMove;               // how far the arrow slides the explanation panel along x
  bool hasReset;                 // a reset button is bound (to the camera's start pose, unless the module says)
  bool setsSlider = true;        // false: the slider keeps its scene value until it is moved
};

inline constexpr EarthMotionModule kDayNightDuration{
    "DayNightDuration", "daynightduration_audio/click.mp3", "daynightduration_audio/1-4-7.ogg", 40.0f, 0.5f, 445.0f, true};
inline constexpr EarthMotionModule kSunDirectPoint{
    "SunDirectPoint", "sundirectpoint_audio/click.mp3", "sundirectpoint_audio/1-4-3.ogg", 60.0f, 1.0f, 640.0f, false};
inline constexpr EarthMotionModule kEarthRevolution{
    "EarthRevolution", "earthrevolution_audio/click.mp3", "earthrevolution_audio/1-3-2.ogg", 60.0f, 0.5f, 446.0f, true, false};
// No slider: its two numbers are never read.
inline constexpr EarthMotionModule kEclipticObliquity{
    "EclipticObliquity", "eclipticobliquity_audio/click.mp3", "eclipticobliquity_audio/1-3-3.ogg", 1.0f, 0.5f, 446.0f, true, false};
// The slider turns the spin component at twice its value (1 at the middle) in these two.
inline constexpr EarthMotionModule kSunHeightChange{
    "SunHeightChange", "sunheightchange_audio/click.mp3", "sunheightchange_audio/dongzhiri.ogg", 2.0f, 0.5f, 0.0f, false};
inline constexpr EarthMotionModule kTimeDifference{
    "TimeDifference", "timedifference_audio/click.mp3", "timedifference_audio/difangshi.ogg", 2.0f, 0.5f, 351.0f, true};

}  // namespace globe::earthmotion
