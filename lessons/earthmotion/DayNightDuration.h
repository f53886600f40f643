// The day-length lesson (DayNightDuration): the earth-motion frame (EarthMotion.h) with four
// cities whose day and night lengths follow the earth's place on its orbit, polar-day and
// polar-night covers with their labels, city markers that face the screen, and city cards: a tap
// on a city's line on the earth shows that city's card and lights its line.
//
// The cards scroll: the card in view and the card of the tapped city stand one under the other in
// the scroll view's content; over one second the view scrolls down to the new card, then the old
// one is destroyed and the view is back at the top. A tap while a card scrolls is ignored, and a
// finger held on a line changes the card again after each scroll.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "lessons/earthmotion/EarthMotion.h"

namespace globe::earthmotion {

class DayNightDurationController;

// One city as the scene gives it; the orbit rewrites its hours every frame.
struct DayNightDurationNationInfo {
  int id = 0;
  std::string name;      // the card's title
  std::string nation;    // the card's subtitle
  std::string location;
  float dayTime = 0;     // hours of daylight
  float nightTime = 0;   // hours of night
  static void Reflect(engine::StructBuilder<DayNightDurationNationInfo>& s);
};

// One city card.
class DayNightDurationItem final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("DayNightDurationItem")
  static void Reflect(engine::TypeBuilder<DayNightDurationItem>& t);

  engine::Ref<engine::ui::Text> title, subTitle, location, dayTime, nightTime;

  // Shows city `index` of the controller's list and keeps its hours current. The card reads the
  // city from the controller every frame, so it follows the running schedule.
  void SetInfo(DayNightDurationController* controller, int index);
  // The city shown, or null until SetInfo.
  const DayNightDurationNationInfo* info() const;

 protected:
  void Update() override;

 private:
  void ShowHours();
  engine::Ref<DayNightDurationController> source_;
  int index_ = -1;
};

class DayNightDurationController final : public EarthMotionController {
 public:
  ENGINE_TYPE_NAME("DayNightDurationController")
  static void Reflect(engine::TypeBuilder<DayNightDurationController>& t);
  DayNightDurationController() : EarthMotionController(kDayNightDuration) {}

  // The controller of the running scene.
  static engine::Ref<DayNightDurationController> instance;

  std::vector<DayNightDurationNationInfo> nations;  // line-index order 0 to 3
  engine::Ref<engine::ui::ScrollRect> timeModule;
  engine::Ref<engine::GameObject> nationItem;
  engine::Ref<engine::Transform> nationItemParent;
  engine::Ref<DayNightDurationItem> initItem, currentItem, nextItem;
  engine::Ref<engine::MeshRenderer> moermansike, beijing, xinjiapo, xini;
  bool isShowNationTime = false;
  bool isStartScroll = false;

  // City id's hours: dayTime of daylight and the rest of 24 of night.
  void SetTime(int id, float dayTime);
  // "_LightValue" 1 on the line of index id, 0 on the others (all 0 for any other id).
  void SetLineHightlight(int id);
  // The line index that a collider's object name selects, or -1.
  static int LineIndex(const std::string& objectName);

 protected:
  void Awake() override;
  void Update() override;
  void OnInit() override;

 private:
  void ShowCard(int index);
};

class DayNightDurationEarthRevolution final : public EarthMotionRevolution {
 public:
  ENGINE_TYPE_NAME("DayNightDurationEarthRevolution")
  static void Reflect(engine::TypeBuilder<DayNightDurationEarthRevolution>& t);

  engine::Ref<engine::MeshRenderer> upCover, downCover;
  engine::Ref<engine::ui::Text> upText, downText;

  // The four cities' hours of daylight at path position p.
  static std::array<float, 4> DayLengths(float p);
  // The covers' "_Percent" at p, and the labels of the northern and southern cover.
  static float CoverPercent(float p);
  static std::array<const char*, 2> CoverLabels(float p);

 protected:
  void OnProcess(float p) override;
};

class DayNightDurationEarthRotate final : public EarthMotionRotate {
 public:
  ENGINE_TYPE_NAME("DayNightDurationEarthRotate")
  static void Reflect(engine::TypeBuilder<DayNightDurationEarthRotate>& t);

  engine::Ref<engine::Transform> moermansike, beijing, xinjiapo, xini;

 protected:
  void AfterSpin() override;
};

class DayNightDurationCamCtrl final : public EarthMotionCamCtrl {
 public:
  ENGINE_TYPE_NAME("DayNightDurationCamCtrl")
};

}  // namespace globe::earthmotion
