// Component types the scene-file, Instantiate and bound-event tests put in their files.
// Registered in SceneFileTest.cpp (a registration must happen once per program).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/BoundEvent.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneFile.h"

namespace sftest {

using namespace engine;

// Hooks and calls in the order they happened, across all objects of a test.
inline std::vector<std::string> g_log;

enum class Mode { Off = 0, Slow = 1, Fast = 2 };

// A list item: a plain struct that is a field.
struct Item {
  std::string name;
  int price = 0;
  Ref<Transform> anchor;
  static void Reflect(StructBuilder<Item>& s) {
    s.Field("name", &Item::name).Field("price", &Item::price).Field("anchor", &Item::anchor);
  }
};

// A target for persistent calls: one method of every parameter kind.
class Other : public MonoBehaviour {
 public:
  int value = 0;
  void Awake() override { g_log.push_back("Awake Other " + name()); }
  void Ping() { g_log.push_back("Ping " + name()); }
  void Say(std::string s) { g_log.push_back("Say " + s); }
  void Count(int n) { g_log.push_back("Count " + std::to_string(n)); }
  void Scale(float f) { g_log.push_back("Scale " + std::to_string(f)); }
  void Toggle(bool b) { g_log.push_back(std::string("Toggle ") + (b ? "true" : "false")); }
  void Take(GameObject* go) { g_log.push_back("Take " + (go ? go->name() : std::string("null"))); }
  void Fail() { throw InvalidOperationError("Fail called"); }
  void NotDeclared() { g_log.push_back("NotDeclared"); }
  static void Reflect(TypeBuilder<Other>& t) {
    t.Field("value", &Other::value)
        .Method("Ping", &Other::Ping)
        .Method("Say", &Other::Say)
        .Method("Count", &Other::Count)
        .Method("Scale", &Other::Scale)
        .Method("Toggle", &Other::Toggle)
        .Method("Take", &Other::Take)
        .Method("Fail", &Other::Fail);
  }
};

// A behaviour with a field of every kind; Awake notes what it could see.
class Probe : public MonoBehaviour {
 public:
  float speed = 1;
  int count = 0;
  std::string label;
  Vector3 offset;
  Color tint = Color::white();
  Mode mode = Mode::Off;
  std::vector<int> steps;
  std::vector<Item> items;
  std::map<std::string, float> weights;
  Ref<Transform> target;
  Ref<Other> other;
  Ref<GameObject> buddy;
  Ref<Prefab> rowTemplate;
  BoundEvent<> onDone;
  BoundEvent<float> onValue;

  // What Awake saw: fields set, references resolved.
  std::string awakeLabel;
  bool awakeHadTarget = false;

  void Awake() override {
    awakeLabel = label;
    awakeHadTarget = static_cast<bool>(target);
    g_log.push_back("Awake Probe " + name());
  }
  void Start() override { g_log.push_back("Start Probe " + name()); }
  static void Reflect(TypeBuilder<Probe>& t) {
    t.Field("speed", &Probe::speed)
        .Field("count", &Probe::count)
        .Field("label", &Probe::label)
        .Field("offset", &Probe::offset)
        .Field("tint", &Probe::tint)
        .Field("mode", &Probe::mode)
        .Field("steps", &Probe::steps)
        .Field("items", &Probe::items)
        .Field("weights", &Probe::weights)
        .Field("target", &Probe::target)
        .Field("other", &Probe::other)
        .Field("buddy", &Probe::buddy)
        .Field("rowTemplate", &Probe::rowTemplate)
        .Field("onDone", &Probe::onDone)
        .Field("onValue", &Probe::onValue);
  }
};

// A Transform subtype with a field of its own, as RectTransform is.
class WideTransform : public Transform {
 public:
  Vector2 anchor;
  static void Reflect(TypeBuilder<WideTransform>& t) { t.Field("anchor", &WideTransform::anchor); }
};

// A component type nobody registered: files cannot name it, copies leave it out.
class Unregistered : public MonoBehaviour {};

inline std::string FixturesDir() { return std::string(GLOBE_TEST_DIR) + "/fixtures/SceneFile"; }

}  // namespace sftest

ENGINE_ENUM_NAMES(sftest::Mode, {sftest::Mode::Off, "Off"}, {sftest::Mode::Slow, "Slow"}, {sftest::Mode::Fast, "Fast"})
