// The sailing exploration lesson: way-point buttons and 3-D way-point markers that open the detail
// panel of a way point (event, time, place, description, narration), and the ship sailing the
// route animation of the globe model with its spot light, start and end markers. The frame
// (ARControl, the mode mask, the home button, the plain-AR group) is the AR lesson frame's row
// (lessons/arframe/ArFrameRow.h); this lesson adds:
//
//   ItemBtnCanvas      rightTop: the way-point buttons, each keyed by the name of the sprite its
//                      image shows (read once, when created); a press (no click) opens the item.
//   ItemCanvasControl  the frame's CanvasControl that also loads the way-point list
//                      ("SailingExploreConfig/" + "ConfigViaPointsSet.xml", root ViaPointsSet) into a
//                      new map from AssetName to item, and shows and hides detailCanvas on the
//                      detail events.
//   DetailCanvas       the panel; close and voice stop every clip (no click), then close or
//                      narrate again; the narration is VoiceName + ".ogg" in "<scene>Audios/".
//   PointControl       a marker: pushed `rate` off its parent once, when created (the marker
//                      "qtv_8" then hidden), turned to face the viewer every frame, a tap opens its
//                      item.
//                      The AR hub turns on every renderer and collider of the globe model whenever
//                      it shows it (3-D mode, found), so the hidden marker is hidden again after each
//                      frame's updates; otherwise it would come back with the globe.
//   AnimationControl   on the route object with the voyage's animator: plays it at `speed`, keeps
//                      the ship 5 x `rate` and its "Spot Light" 30 x `rate` above the route point
//                      (the light shining at the globe's centre), and answers the voyage's events:
//                      FirstTravelAnimation and LastTravelAnimation switch the start and end
//                      markers half a pause later, PauseAnimation holds the voyage for a pause.
//                      The marker a travel event switched off stays off when the hub shows the
//                      globe again, as the hidden way-point marker does.
//
// A narration name that is not a simple name is refused with one warning. Registered as
// "SailingExplore.ItemBtnCanvas", ".ItemCanvasControl", ".DetailCanvas", ".PointControl" and
// "AnimationControl". Main loop only.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Text.h"
#include "engine/xml/XmlRecord.h"
#include "lessons/arframe/ArFrame.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace globe::sailing {

struct ViaPointItem {
  std::string AssetName, Title, Time, Describe, Place, VoiceName;
  static void DescribeXml(engine::XmlRecord<ViaPointItem>& x) {
    x.Element("AssetName", &ViaPointItem::AssetName)
        .Element("Title", &ViaPointItem::Title)
        .Element("Time", &ViaPointItem::Time)
        .Element("Describe", &ViaPointItem::Describe)
        .Element("Place", &ViaPointItem::Place)
        .Element("VoiceName", &ViaPointItem::VoiceName);
  }
};

struct ViaPointsSetLumavo {
  std::vector<ViaPointItem> ViaPoints;
  static void DescribeXml(engine::XmlRecord<ViaPointsSetLumavo>& x) {
    x.Root("ViaPointsSet").Array("ViaPoints", "ViaPointItem", &ViaPointsSetLumavo::ViaPoints);
  }
};

struct EventDelegation {
  static std::map<std::string, ViaPointItem>& pointItemDict();
  static engine::Event<ViaPointItem>& openDetail();
  static engine::Event<>& closeDetail();
  static void HandleOpenDetail(const ViaPointItem& item);
  static void HandleCloseDetail();
  // Opens the item of a key; nothing for a key the list does not hold.
  static void OpenKey(const std::string& key);
  static void Reset();
};

// Every renderer at or below object on or off, and its first box collider (nothing without object).
void SetAlpha(engine::GameObject* object, bool on);
// normalise(v), or zero when v is not longer than 0.00001.
engine::Vector3 DirectionOrZero(const engine::Vector3& v);

class ItemBtnCanvas : public arframe::BtnCanvas {
 public:
  engine::Ref<engine::CanvasGroup> rightTop;
  // The keys read when created, in button order.
  std::vector<std::string> keys;

  void Awake() override;

  static void Reflect(engine::TypeBuilder<ItemBtnCanvas>& t);
};

class ItemCanvasControl : public arframe::CanvasControl {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

class DetailCanvas : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Button> closeBtn;
  engine::Ref<engine::ui::Button> voiceBtn;
  engine::Ref<engine::ui::Text> eventText;
  engine::Ref<engine::ui::Text> timeText;
  engine::Ref<engine::ui::Text> placeText;
  engine::Ref<engine::ui::Text> introText;
  std::optional<ViaPointItem> pointItem;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void HandleOpenDetail(const ViaPointItem& item);
  void HandlePlayAudio();

  static void Reflect(engine::TypeBuilder<DetailCanvas>& t);
};

class PointControl : public engine::MonoBehaviour, public engine::ui::IPointerClickHandler {
 public:
  std::string assetName = "qtv_1";
  std::string defaultHide = "qtv_8";
  float rate = 0.001f;

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnPointerClick(engine::ui::PointerEventData& eventData) override;
  void UpdatePointPosition();
  void UpdatePointRotation();

  static void Reflect(engine::TypeBuilder<PointControl>& t);
};

class AnimationControl : public engine::MonoBehaviour {
 public:
  float pausedSeconds = 1;
  float speed = 0.5f;
  engine::Ref<engine::GameObject> earth;
  engine::Ref<engine::GameObject> ship;
  engine::Ref<engine::GameObject> travelStartPoint;
  engine::Ref<engine::GameObject> travelEndPoint;
  float rate = 0.001f;
  engine::Ref<engine::Animator> animator;

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void UpdateShipPosition();
  void UpdateSpotLightPosition();
  void FirstTravelAnimation();
  void LastTravelAnimation();
  void PauseAnimation();
  engine::Task PauseForHalfSeconds(std::function<void()> continuation);
  engine::Task PauseForSeconds();

  static void Reflect(engine::TypeBuilder<AnimationControl>& t);

 private:
  std::string ShipPosition() const;
  // Switches the start and end markers: the one shown on, the other off (and kept off).
  void SwitchTravelPoints(engine::GameObject* shown, engine::GameObject* hidden);

  engine::Ref<engine::GameObject> switchedOff_;
};

template <const arframe::ArFrameRow& R>
class ItemBtnCanvasOf : public ItemBtnCanvas {
 public:
  const arframe::ArFrameRow& Row() const override { return R; }
};
template <const arframe::ArFrameRow& R>
class ItemCanvasControlOf : public ItemCanvasControl {
 public:
  const arframe::ArFrameRow& Row() const override { return R; }
};

}  // namespace globe::sailing
