// The guided step scenes' data: the records of the solar-system scene (namespace SolarSystem) and
// of the earth-home scene (namespace EarthHome), and the holders that keep one private copy of
// each for the whole process.
//
//   const SolarSystem::SceneStateItem* steps = SolarSystem::SceneStateUtil::Instance();
//   EarthHome::SceneStateItem* topic = EarthHome::SceneStateUtil::getInstance("Season");
//
// The data assets are built into the application as JSON text assets, loaded by path without
// extension: "Data/SolarSystem/PlanetState", "Data/SolarSystem/SceneState", and
// "Data/EarthHome/" + a topic's or a detail list's name. Each holds one object {"state": {...}}.
// A holder copies the asset's state (Clone: a deep copy through the records' JSON form) and the
// scenes change only the copy: the planet state and the step index. The solar-system holders
// copy once per process; the earth-home holders copy again whenever another name is asked for,
// comparing the copy's own `name` with the name asked for, so every earth-home asset carries its
// resource name in `name`. A missing asset leaves its holder empty (null); it is a build fault.
//
// Everything here is reset by engine::ResetProcessState(). Main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace globe {

namespace SolarSystem {

struct PlanetItem {
  std::string code;   // name of the planet's scene object, bottom button and card
  std::string name;   // display name
  std::string desc;   // the card's text
  std::string icon;   // carried, read by nothing
  std::string audio;  // built-in resource path of the card's narration
  static void DescribeJson(engine::JsonRecord<PlanetItem>& j);
};

struct PlanetStateItem {
  std::string activeCode;  // "State1" in the overview, "State2" while a planet is introduced
  std::string planet;      // the introduced planet's code; empty in the overview
  std::vector<PlanetItem> planetItems;
  PlanetStateItem Clone() const;
  void ShowPlanet(const std::string& planetCode);
  void Back2SolarSystem();
  static void DescribeJson(engine::JsonRecord<PlanetStateItem>& j);
};

struct PlanetState {
  std::optional<PlanetStateItem> state;
  static void DescribeJson(engine::JsonRecord<PlanetState>& j);
};

struct SceneStepItem {
  std::string name;      // the step's node, a direct child of the step root
  std::string question;  // shown by the skip control during the step
  std::string audio;     // built-in resource path of the step's narration
  static void DescribeJson(engine::JsonRecord<SceneStepItem>& j);
};

struct SceneStateItem {
  int32_t index = 0;  // the current step
  std::vector<SceneStepItem> stepItems;
  SceneStateItem Clone() const;
  static void DescribeJson(engine::JsonRecord<SceneStateItem>& j);
};

struct SceneState {
  std::optional<SceneStateItem> state;
  static void DescribeJson(engine::JsonRecord<SceneState>& j);
};

class PlanetUtil {
 public:
  // The planet list's copy, made on first use; null when the asset is missing.
  static PlanetStateItem* Instance();
};

class SceneStateUtil {
 public:
  // The step list's copy, made on first use; null when the asset is missing.
  static SceneStateItem* Instance();
};

}  // namespace SolarSystem

namespace EarthHome {

enum class TopicEnum { SEA_LAND = 0, DAY_NIGHT = 1, SEASONS = 2, NONE = 3 };
enum class EarthPositionEnum { SPRING = 0, SUMMER = 1, AUTUMN = 2, WINTER = 3 };

using SolarSystem::SceneStepItem;

struct SceneStateItem {
  int32_t index = 0;
  std::string name;        // the topic; equals the asset's resource name
  std::string detailName;  // resource name of the topic's detail cards
  std::vector<SceneStepItem> stepItems;
  SceneStateItem Clone() const;
  static void DescribeJson(engine::JsonRecord<SceneStateItem>& j);
};

struct SceneState {
  std::optional<SceneStateItem> state;
  static void DescribeJson(engine::JsonRecord<SceneState>& j);
};

struct SceneDetailItem {
  std::string code;   // the card's bottom-panel button and card; the key the panel sends
  std::string name;
  std::string desc;
  std::string icon;   // carried, read by nothing
  std::string audio;  // built-in resource path of the card's narration
  static void DescribeJson(engine::JsonRecord<SceneDetailItem>& j);
};

struct SceneDetailStateItem {
  std::string activeCode;  // carried, read by nothing
  std::string name;        // equals the asset's resource name
  std::optional<std::vector<SceneDetailItem>> items;
  SceneDetailStateItem Clone() const;
  static void DescribeJson(engine::JsonRecord<SceneDetailStateItem>& j);
};

struct SceneDetailState {
  std::optional<SceneDetailStateItem> state;
  static void DescribeJson(engine::JsonRecord<SceneDetailState>& j);
};

class SceneStateUtil {
 public:
  static constexpr const char* InitTopicName = "Entrance";
  // The current topic's name; the step switcher reads and writes it.
  static std::string TopicName;
  // The copy of topic `name`, loaded afresh (dropping the previous topic and its progress) unless
  // the copy held is that topic; null when the asset is missing.
  static SceneStateItem* getInstance(const std::string& name);
  // The copy held, without loading anything; null before the first load.
  static SceneStateItem* CurrentInstance();
};

class SceneDetailStateUtil {
 public:
  // The copy of detail list `name`, by the same rule; null when the asset is missing.
  static SceneDetailStateItem* Instance(const std::string& name);
  // A name kept for the scenes; reading and writing it are logged.
  static std::string TopicName();
  static void SetTopicName(const std::string& value);
};

}  // namespace EarthHome

}  // namespace globe
