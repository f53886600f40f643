/*
 * Loads the step scenes' JSON assets and keeps one changeable copy for each kind of state. An
 * accessor takes the slot of its record type, fills it through LoadAsset and Clone when it is
 * empty or, for the earth-home scene, holds another name, and returns a pointer into that slot. A
 * failed load leaves the slot empty, so the caller gets null and the next call tries again. The
 * earth-home slots are refilled in place, so a pointer obtained for one topic must not be used
 * after another has been requested. The DescribeJson tables decide what is read from an asset and
 * also what survives a copy.
 */
#include "stepscenes/StepSceneData.h"

#include <memory>

#include "engine/content/Resources.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/json/JsonUtility.h"

namespace globe {

namespace {

// A deep copy through the record's JSON form: nothing of the copy is shared with the original.
template <typename T>
T CopyOf(const T& item) {
  // The copy sees just the fields listed in the type's DescribeJson; a field added to a struct but
  // not to its table would come back with its default value.
  engine::Result<T> copy = engine::JsonUtility::FromJson<T>(engine::JsonUtility::ToJson(item));
  // A failed round trip gives a default record, not an error: for a step list that means index 0
  // and no steps, so a non-null holder does not prove that there are steps.
  return copy ? std::move(*copy) : T{};
}

// The data asset at a built-in path, or nothing when it is missing or no record of T.
template <typename T>
std::optional<T> LoadAsset(const std::string& path) {
  auto* text = engine::Resources::Load<engine::TextAsset>(path);
  // A missing asset returns without a message from here; the error below is for an asset that
  // exists but does not parse as T.
  if (!text) return std::nullopt;
  engine::Result<T> data = engine::JsonUtility::FromJson<T>(text->text());
  if (!data) {
    engine::Log::Error("step-scene data " + path + ": " + data.Error());
    return std::nullopt;
  }
  return std::move(*data);
}

// One holder slot, emptied by a process reset.
template <typename T>
std::optional<T>& Slot() {
  // There is one static per T, so the two SceneStateItem types, being distinct, never share a
  // slot. The optional is allocated once and not freed, which keeps the pointer captured by the
  // reset callback valid; a reset empties it and the next access loads again.
  static std::optional<T>* slot = [] {
    auto* s = new std::optional<T>();
    engine::RegisterProcessReset([s] { s->reset(); });
    return s;
  }();
  return *slot;
}

std::string& DetailTopicName() {
  static std::string* name = [] {
    auto* n = new std::string("SeaLandDetail");
    // The reset puts the starting name back into the same string, so references to it stay valid.
    engine::RegisterProcessReset([n] { *n = "SeaLandDetail"; });
    return n;
  }();
  return *name;
}

const char* Bool(bool b) { return b ? "True" : "False"; }

}  // namespace

namespace SolarSystem {

// The quoted names are the keys in the JSON assets, so renaming one here means renaming it in the
// assets too.
void PlanetItem::DescribeJson(engine::JsonRecord<PlanetItem>& j) {
  j.Field("code", &PlanetItem::code)
      .Field("name", &PlanetItem::name)
      .Field("desc", &PlanetItem::desc)
      .Field("icon", &PlanetItem::icon)
      .Field("audio", &PlanetItem::audio);
}

void PlanetStateItem::DescribeJson(engine::JsonRecord<PlanetStateItem>& j) {
  j.Field("activeCode", &PlanetStateItem::activeCode)
      .Field("planet", &PlanetStateItem::planet)
      .Field("planetItems", &PlanetStateItem::planetItems);
}
PlanetStateItem PlanetStateItem::Clone() const { return CopyOf(*this); }
// Sets both fields together, so "State2" comes with a planet code: ShowPlanet("X") gives
// activeCode "State2" and planet "X". The code is stored as given, without a lookup in
// planetItems.
void PlanetStateItem::ShowPlanet(const std::string& planetCode) {
  activeCode = "State2";
  planet = planetCode;
}
// Clears the planet along with the state; planetItems stays, so another planet can be shown
// without loading again.
void PlanetStateItem::Back2SolarSystem() {
  activeCode = "State1";
  planet.clear();
}

void PlanetState::DescribeJson(engine::JsonRecord<PlanetState>& j) { j.Field("state", &PlanetState::state); }

void SceneStepItem::DescribeJson(engine::JsonRecord<SceneStepItem>& j) {
  j.Field("name", &SceneStepItem::name).Field("question", &SceneStepItem::question).Field("audio", &SceneStepItem::audio);
}

void SceneStateItem::DescribeJson(engine::JsonRecord<SceneStateItem>& j) {
  j.Field("index", &SceneStateItem::index).Field("stepItems", &SceneStateItem::stepItems);
}
SceneStateItem SceneStateItem::Clone() const { return CopyOf(*this); }

void SceneState::DescribeJson(engine::JsonRecord<SceneState>& j) { j.Field("state", &SceneState::state); }

PlanetStateItem* PlanetUtil::Instance() {
  auto& slot = Slot<PlanetStateItem>();
  // Once filled, the slot is returned as it stands, which is what keeps the shown planet between
  // calls.
  if (!slot)
    if (auto data = LoadAsset<PlanetState>("Data/SolarSystem/PlanetState"); data && data->state) slot = data->state->Clone();
  return slot ? &*slot : nullptr;
}

SceneStateItem* SceneStateUtil::Instance() {
  auto& slot = Slot<SceneStateItem>();
  // Loading again here would put the step index back to the asset's value, so a filled slot is
  // left alone.
  if (!slot)
    if (auto data = LoadAsset<SceneState>("Data/SolarSystem/SceneState"); data && data->state) slot = data->state->Clone();
  return slot ? &*slot : nullptr;
}

}  // namespace SolarSystem

namespace EarthHome {

void SceneStateItem::DescribeJson(engine::JsonRecord<SceneStateItem>& j) {
  j.Field("index", &SceneStateItem::index)
      .Field("name", &SceneStateItem::name)
      .Field("detailName", &SceneStateItem::detailName)
      .Field("stepItems", &SceneStateItem::stepItems);
}
SceneStateItem SceneStateItem::Clone() const { return CopyOf(*this); }

void SceneState::DescribeJson(engine::JsonRecord<SceneState>& j) { j.Field("state", &SceneState::state); }

void SceneDetailItem::DescribeJson(engine::JsonRecord<SceneDetailItem>& j) {
  j.Field("code", &SceneDetailItem::code)
      .Field("name", &SceneDetailItem::name)
      .Field("desc", &SceneDetailItem::desc)
      .Field("icon", &SceneDetailItem::icon)
      .Field("audio", &SceneDetailItem::audio);
}

void SceneDetailStateItem::DescribeJson(engine::JsonRecord<SceneDetailStateItem>& j) {
  j.Field("activeCode", &SceneDetailStateItem::activeCode)
      .Field("name", &SceneDetailStateItem::name)
      .Field("items", &SceneDetailStateItem::items);
}
SceneDetailStateItem SceneDetailStateItem::Clone() const { return CopyOf(*this); }

void SceneDetailState::DescribeJson(engine::JsonRecord<SceneDetailState>& j) { j.Field("state", &SceneDetailState::state); }

std::string SceneStateUtil::TopicName = SceneStateUtil::InitTopicName;

SceneStateItem* SceneStateUtil::getInstance(const std::string& name) {
  auto& slot = Slot<SceneStateItem>();
  // The test uses the name inside the loaded record, not the one used for loading. With "Entrance"
  // held, asking for "Season" reloads, and asking for "Season" again keeps its current index.
  if (!slot || slot->name != name) {
    // Written before the load, so TopicName gives the requested topic even when its asset cannot
    // be loaded.
    TopicName = name;
    // Emptied first, so a failed load returns null and not the previous topic.
    slot.reset();
    if (auto data = LoadAsset<SceneState>("Data/EarthHome/" + name); data && data->state) slot = data->state->Clone();
  }
  return slot ? &*slot : nullptr;
}

// Leaves TopicName and the slot untouched, so it can be called without risking the current step
// index.
SceneStateItem* SceneStateUtil::CurrentInstance() {
  auto& slot = Slot<SceneStateItem>();
  return slot ? &*slot : nullptr;
}

// Follows the same reload rule as getInstance but does not write any topic name.
SceneDetailStateItem* SceneDetailStateUtil::Instance(const std::string& name) {
  auto& slot = Slot<SceneDetailStateItem>();
  if (!slot || slot->name != name) {
    slot.reset();
    std::optional<SceneDetailState> data = LoadAsset<SceneDetailState>("Data/EarthHome/" + name);
    // The flags answer "is it absent?", so "True" means missing. Each line also covers the levels
    // above it: with no data, all three print "True".
    engine::Log::Info(engine::Format("--------------- SceneDetailStateUtil :data {0} {1}", name, Bool(!data)));
    engine::Log::Info(engine::Format("--------------- SceneDetailStateUtil :data.state {0}", Bool(!data || !data->state)));
    engine::Log::Info(engine::Format("--------------- SceneDetailStateUtil :data.state.items {0}",
                                     Bool(!data || !data->state || !data->state->items)));
    // The state is stored even when its items are absent, so callers must check `items` as well as
    // the returned pointer.
    if (data && data->state) slot = data->state->Clone();
  }
  return slot ? &*slot : nullptr;
}

std::string SceneDetailStateUtil::TopicName() {
  engine::Log::Info("--------------- SceneDetailStateUtil get: " + DetailTopicName());
  return DetailTopicName();
}

void SceneDetailStateUtil::SetTopicName(const std::string& value) {
  // Runs before the assignment, so it logs the name being replaced.
  engine::Log::Info("--------------- SceneDetailStateUtil set: " + DetailTopicName());
  DetailTopicName() = value;
}

}  // namespace EarthHome

}  // namespace globe
