// The earth structure lessons: the earth's inner spheres (InnerEarthStructure) and outer spheres
// (OuterEarthStructure) explained topic by topic on a cut-away model.
//
// Each topic is a toggle of the interface with its explanation panel (ExplainPanel.h) and its
// narration clip, numbered as in the module's table below; the clip numbers are also the panels'
// `audioId`. Both controllers load the click and every topic clip by content address when they
// start (the clips arrive in any order; a failed load leaves its topic silent) and play the first
// topic's narration as soon as it arrives.
//
//   inner  crust, mantle, core, lithosphere, asthenosphere and an overview. A layer's toggle shows
//          its panel and blinks its highlight (alpha to 1 in 0.2 s, four times, ending lit); the
//          overview lights all five highlights at once. The lesson opens on the crust, and the
//          camera turns round the model by a finger, within ±10 degrees of the world's forward
//          direction (InnerEarthStructureCamCtrl).
//   outer  the outer spheres as a whole, the biosphere, the hydrosphere and the atmosphere; the
//          last three also have a button on the model, which chooses the topic again (narration
//          from the start) when it is already chosen. Three clouds drift to and fro.
//
// Whether the toggles form a group is scene data: each handler answers only its own toggle. A
// highlight that goes dark (its layer or the overview switched off) also loses its running blink,
// so a blink that started a moment before cannot light it again afterwards.
#pragma once

#include <array>
#include <string_view>

#include "engine/audio/Audio.h"
#include "engine/gestures/Gestures.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "lessons/earthmotion/ExplainPanel.h"

namespace globe::earthmotion {

// What differs between the two lessons: their clips, by topic number, and the order their loads
// start in. Topic 0's narration plays as soon as it arrives.
struct EarthStructureModule {
  std::string_view name;
  std::string_view clickClip;
  int topics;
  std::array<std::string_view, 6> clips;  // content address by topic number
  std::array<int, 6> loadOrder;           // topic numbers, in the order their loads start
};

inline constexpr EarthStructureModule kInnerEarthStructure{
    "InnerEarthStructure",
    "innerearthstructure_audio/click.mp3",
    6,
    {"innerearthstructure_audio/diqiao.ogg", "innerearthstructure_audio/diman.ogg", "innerearthstructure_audio/dihe.ogg",
     "innerearthstructure_audio/yanshiquan.ogg", "innerearthstructure_audio/ruanliuceng.ogg",
     "innerearthstructure_audio/zongshu.ogg"},
    {0, 1, 2, 3, 4, 5}};
inline constexpr EarthStructureModule kOuterEarthStructure{
    "OuterEarthStructure",
    "outerearthstructure_audio/click.mp3",
    4,
    {"outerearthstructure_audio/waiququanceng.ogg", "outerearthstructure_audio/shengwuquan.ogg",
     "outerearthstructure_audio/shuiquan.ogg", "outerearthstructure_audio/daqiquan.ogg", "", ""},
    {1, 2, 3, 0, -1, -1}};

// The shared part of the two controllers: clips, narration, click and home.
class EarthStructureController : public engine::MonoBehaviour, public ExplainHost {
 public:
  ENGINE_TYPE_NAME("EarthStructureController")
  static void Reflect(engine::TypeBuilder<EarthStructureController>& t);

  engine::Ref<engine::ui::Button> home;
  engine::Ref<engine::AudioSource> explainSource, clickSource;

  // Stops the narration, then plays topic id's clip once; any other number only stops.
  void PlayExplainClip(int id) override;
  void PlayClickClip() override;
  void OnClickHome();
  // The clip of topic `number`, once it has arrived (null before, or for another number).
  engine::AudioClip* Clip(int number) const;
  // A topic's toggle switched to v.
  virtual void OnTopic(int number, bool v) = 0;

  const EarthStructureModule& module() const { return module_; }

 protected:
  explicit EarthStructureController(const EarthStructureModule& module) : module_(module) {}
  void Start() override;
  // The module's named scene values by topic number (null beyond the module's topics).
  virtual engine::ui::Toggle* TopicToggle(int number) const = 0;
  virtual ExplainPanel* TopicPanel(int number) const = 0;
  // The topic's toggle on (its handler runs through the value change), or, when it already is,
  // the handler run again as if it had just been switched on.
  void ChooseTopic(int number);

 private:
  const EarthStructureModule& module_;
  std::array<engine::Ref<engine::AudioClip>, 6> clips_;
};

// --- the inner spheres ---------------------------------------------------------------------------

class InnerEarthStuctureController final : public EarthStructureController {
 public:
  ENGINE_TYPE_NAME("InnerEarthStuctureController")
  static void Reflect(engine::TypeBuilder<InnerEarthStuctureController>& t);
  InnerEarthStuctureController() : EarthStructureController(kInnerEarthStructure) {}

  static engine::Ref<InnerEarthStuctureController> instance;

  engine::Ref<engine::ui::Toggle> diqiao, diman, dihe, yanshiquan, ruanliuceng, zongshu;
  engine::Ref<ExplainPanel> diqiaoE, dimanE, diheE, yanshiquanE, ruanliucengE, zongshuE;
  engine::Ref<engine::CanvasGroup> diqiaoC, dimanC, diheC, yanshiquanC, ruanliucengC;
  engine::Tween diqiaoTweener, dimanTweener, diheTweener, yanshiquanTweener, ruanliucengTweener;

  void OnDiQiaoClick(bool v) { OnTopic(0, v); }
  void OnDiManClick(bool v) { OnTopic(1, v); }
  void OnDiHeClick(bool v) { OnTopic(2, v); }
  void OnYanShiQuanClick(bool v) { OnTopic(3, v); }
  void OnRuanLiuCengClick(bool v) { OnTopic(4, v); }
  void OnZongShuClick(bool v) { OnTopic(5, v); }
  void OnTopic(int number, bool v) override;

  // The highlight of layer 0 to 4 (null for another number).
  engine::CanvasGroup* Highlight(int layer) const;
  engine::Tween& Blink(int layer);

 protected:
  void Awake() override;
  void Start() override;
  engine::ui::Toggle* TopicToggle(int number) const override;
  ExplainPanel* TopicPanel(int number) const override;

 private:
  // Stops the layer's blink and sets its highlight's alpha.
  void SetLit(int layer, float alpha);
  void StartBlink(int layer);
};

class InnerEarthStuctureExpand final : public ExplainPanel {
 public:
  ENGINE_TYPE_NAME("InnerEarthStuctureExpand")
  InnerEarthStuctureExpand() : ExplainPanel(kSlideDown) {}

 protected:
  ExplainHost* Host() const override { return InnerEarthStuctureController::instance.get(); }
};

// Turns the camera round the model's centre by a finger, within ±10 degrees of yaw and pitch from
// the world's forward direction; a turn that would leave that window is dropped whole.
class InnerEarthStructureCamCtrl final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("InnerEarthStructureCamCtrl")
  static void Reflect(engine::TypeBuilder<InnerEarthStructureCamCtrl>& t);

  engine::Ref<engine::Transform> watchPoint;
  float rotateSpeed = 0;  // degrees per pixel per second; 2 once started
  bool isSlide = false;

  static constexpr float kLimit = 10.0f;
  // The yaw and pitch, in degrees, of a forward direction from the world's forward direction.
  static engine::Vector2 YawPitch(engine::Vector3 forward);

  void Gesture_OnFingerDown(const engine::GestureFinger& finger);
  void Gesture_OnFingerUp(const engine::GestureFinger& finger);
  void Gesture_OnGesture(const std::vector<engine::GestureFinger>& fingers);

 protected:
  void Start() override;
  void OnDestroy() override;
};

// --- the outer spheres ---------------------------------------------------------------------------

class OuterEarthStuctureController final : public EarthStructureController {
 public:
  ENGINE_TYPE_NAME("OuterEarthStuctureController")
  static void Reflect(engine::TypeBuilder<OuterEarthStuctureController>& t);
  OuterEarthStuctureController() : EarthStructureController(kOuterEarthStructure) {}

  static engine::Ref<OuterEarthStuctureController> instance;

  engine::Ref<engine::Transform> cloud1, cloud2, cloud3;
  engine::Ref<engine::ui::Toggle> waibuquanceng, shengwuquan, shuiquan, daqiquan;
  engine::Ref<engine::ui::Button> shengwuquanBtn, shuiquanBtn, daqiquanBtn;
  engine::Ref<ExplainPanel> waibuquancengE, shengwuquanE, shuiquanE, daqiquanE;

  void OnWaiBuQuanCengClick(bool v) { OnTopic(0, v); }
  void OnShengWuQuanClick(bool v) { OnTopic(1, v); }
  void OnShuiQuanClick(bool v) { OnTopic(2, v); }
  void OnDaQiQuanClick(bool v) { OnTopic(3, v); }
  void OnClickShengWuQuan() { ChooseTopic(1); }
  void OnClickShuiQuan() { ChooseTopic(2); }
  void OnClickDaQiQuan() { ChooseTopic(3); }
  void OnTopic(int number, bool v) override;

 protected:
  void Awake() override;
  void Start() override;
  engine::ui::Toggle* TopicToggle(int number) const override;
  ExplainPanel* TopicPanel(int number) const override;
};

class OuterEarthStuctureExpand final : public ExplainPanel {
 public:
  ENGINE_TYPE_NAME("OuterEarthStuctureExpand")
  OuterEarthStuctureExpand() : ExplainPanel(kSlideDown) {}

 protected:
  ExplainHost* Host() const override { return OuterEarthStuctureController::instance.get(); }
};

}  // namespace globe::earthmotion
