// WeatherTouchHandlerCorvel: the weather phenomena overlay's touch handler on "FollowerCamera"
// (the overlay is told in WeatherCtrlCorvel.h).
//
// A tap picks the phenomenon whose collider carries a FrameSelectCorvel (its ID names the item of
// the set; a hit without one picks nothing); nothing is picked while a detail is shown or over a
// collider of the "UI" layer. ShowTarget hides the item's billboard, resets the orbit (pitch
// 13.4 degrees, distance 0.12, height -0.01; pinch zoom between 0.1 and 0.2), opens the
// controller's detail view and moves the item's first child onto the stage tragetObject at its
// centre, turned to look down -x, keeping the scale the move leaves it. HideTarget brings it
// back under its item at the local pose it had and shows the billboard again. The follower camera
// (the handler's own object) draws only while a detail is shown.
//
// Registered as "WeatherTouchHandlerCorvel" (the base's fields and weatherCtrl). Main loop only.
#pragma once

#include <string>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Ref.h"
#include "overlays/base/TouchHandlerCorvel.h"

namespace globe {

class WeatherCtrlCorvel;

class WeatherTouchHandlerCorvel : public TouchHandlerCorvel {
 public:
  ENGINE_TYPE_NAME("WeatherTouchHandlerCorvel")
  static void Reflect(engine::TypeBuilder<WeatherTouchHandlerCorvel>& t);

  // The stage view.
  static constexpr float ViewPitch = 13.4f;
  static constexpr float ViewHeight = -0.01f;
  static constexpr float ViewLength = 0.12f;
  static constexpr float ViewLengthMin = 0.1f;
  static constexpr float ViewLengthMax = 0.2f;

  // --- fields (declaration order) ---
  engine::Ref<engine::GameObject> lineobj;  // the picked item's billboard
  engine::Vector3 tempPosition;
  engine::Quaternion tempRotation;
  engine::Vector3 tempScale;
  bool isTracking = false;  // the trackable handler's last state; nothing reads it
  engine::Ref<WeatherCtrlCorvel> weatherCtrl;

  void Start() override;
  void ShowTarget(Action done) override;
  void HideTarget(Action done) override;
  bool SelectGameObject(engine::Vector2 point, const std::string& tagName, Action done) override;

  // Sets the stage view's values.
  void ConfigView();
  // The pick's completion: the item's id and its billboard.
  void WeatherSelectAction();

  // The picked item's id (-1 before the first pick).
  int pickedId() const { return id; }
};

// The kinds of weather phenomena.
enum class EnumWeatherTypeCorvel : int { ligheting = 1, tornado = 2, typhoon = 3, rain = 4, snow = 5, smog = 6 };

// Marks a phenomenon model with its kind.
class WeatherObjectTypeCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("WeatherObjectTypeCorvel")
  static void Reflect(engine::TypeBuilder<WeatherObjectTypeCorvel>& t);

  EnumWeatherTypeCorvel type = EnumWeatherTypeCorvel::ligheting;
};

}  // namespace globe

ENGINE_ENUM_NAMES(globe::EnumWeatherTypeCorvel, {globe::EnumWeatherTypeCorvel::ligheting, "ligheting"},
                  {globe::EnumWeatherTypeCorvel::tornado, "tornado"}, {globe::EnumWeatherTypeCorvel::typhoon, "typhoon"},
                  {globe::EnumWeatherTypeCorvel::rain, "rain"}, {globe::EnumWeatherTypeCorvel::snow, "snow"},
                  {globe::EnumWeatherTypeCorvel::smog, "smog"});
