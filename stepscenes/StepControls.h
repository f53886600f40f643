// The step machinery of the guided step scenes: the step switcher on the step root, the step
// narrator on every step node, the skip control, and the earth-home scene's inner back.
//
// The step root ("UI") has the step nodes as its direct children, each with an audio source and
// a narrator. One step is current (the index of the scene's step list, StepSceneData.h) and only
// its node is active. On each UI pass (OnGUI) the switcher re-arranges the nodes and the active
// node's narrator starts its narration once (built-in clip at the step's `audio`, muted by the
// app-wide mute, 0.2 s late) and, once the source has stopped (the clip ended, the skip control
// stopped it, or there was no clip to play), moves the index on by one, never past the last
// step. A muted narration still plays silently for its full length, so the pace is the same with
// sound on or off.
//
// The earth-home scene's steps come in topics ("Entrance", then "SeaLand", "DayAndNight",
// "Season"); its switcher starts at the entrance, SwitchTopic moves to another topic's first
// step and announces the topic (`switch_topic` with a TopicEnum), and the inner back returns to
// a topic's second step and announces NONE. Returning to a topic of a single step shows that
// step: the index never points past a topic's list.
//
// Registered as "SolarSystem.UIStepControl", "SolarSystem.StepControl",
// "SolarSystem.SkipStepControl", "EarthHome.UIStepControl", "EarthHome.StepControl",
// "EarthHome.SkipStepControl" and "EarthHome.PressInnerBackHandler". Main thread.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "frame/host/UEvent.h"
#include "stepscenes/StepSceneData.h"

namespace globe {

namespace SolarSystem {

class UIStepControl final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("SolarSystem.UIStepControl")
 protected:
  void OnEnable() override;
  void Start() override;
  void OnGUI() override;
};

class StepControl final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("SolarSystem.StepControl")
  static void Reflect(engine::TypeBuilder<StepControl>& t);
  void PlayMusic();
  void MusicComplete();
  void GoToNextStep();
  bool played = false, complete = false;
 protected:
  void OnEnable() override;
  void OnGUI() override;
};

class SkipStepControl final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("SolarSystem.SkipStepControl")
  static void Reflect(engine::TypeBuilder<SkipStepControl>& t);
  void SkipStep();
  void GoToNextStep();
 protected:
  void OnGUI() override;
};

}  // namespace SolarSystem

namespace EarthHome {

class UIStepControl final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("EarthHome.UIStepControl")
  static void Reflect(engine::TypeBuilder<UIStepControl>& t);
  // Leaves the current topic for the first step of another, and announces it.
  void SwitchTopic(std::string newTopicName);
 protected:
  void OnEnable() override;
  void Start() override;
  void OnGUI() override;
};

class StepControl final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("EarthHome.StepControl")
  static void Reflect(engine::TypeBuilder<StepControl>& t);
  void PlayMusic();
  void MusicComplete();
  void GoToNextStep();
  bool played = false, complete = false;
 protected:
  void OnEnable() override;
  void OnGUI() override;
};

class SkipStepControl final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("EarthHome.SkipStepControl")
  static void Reflect(engine::TypeBuilder<SkipStepControl>& t);
  void SkipStep();
  void GoToNextStep();
 protected:
  void OnGUI() override;
};

// The back button inside a subject topic: back to the second step of `topicName2Back`. It also
// keeps the inner title (the first UI text at the title path): the pressed card's name, or the
// default title when no card of the topic matches, and the default again on the way back.
class PressInnerBackHandler final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("EarthHome.PressInnerBackHandler")
  static void Reflect(engine::TypeBuilder<PressInnerBackHandler>& t);
  std::string topicName2Back;
  std::string TitleNodePath = "UI/SeaLandStep4/TopCenter/Title";
  std::string DefaultTitle = "海陆";
  // The values of the handler enabled last, which the title listener uses.
  static std::string _titleNodePath, _defaultTitle;
  void Handle();
  // Writes the default title into the title text.
  static void ResetTitle();
  void OnPanelItemPressed(UEvent& evt);
 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace EarthHome

}  // namespace globe
