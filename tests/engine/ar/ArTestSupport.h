// A small AR world for the tests: an "ARCamera" (Camera + ARCameraBehaviour) and image targets
// whose status reports are recorded as "name:STATUS".
#pragma once

#include <string>
#include <vector>

#include "engine/ar/AR.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineTest.h"

namespace artest {

using namespace engine;
using namespace engine::ar;

inline std::string StatusName(Status s) {
  for (auto& [value, name] : EnumNames<Status>::items)
    if (value == s) return name;
  return "?";
}

class ArTest : public engine::testing::EngineTest {
 protected:
  ARCameraBehaviour* MakeCamera(const std::string& name = "ARCamera") {
    GameObject* go = GameObject::Create(name);
    go->SetTag("MainCamera");
    go->AddComponent<Camera>();
    return go->AddComponent<ARCameraBehaviour>();
  }

  ImageTargetBehaviour* MakeTarget(const std::string& targetName, bool enabled = true) {
    GameObject* go = GameObject::Create("Target_" + targetName);
    auto* t = go->AddComponent<ImageTargetBehaviour>();
    t->SetTargetName(targetName);
    t->SetEnabled(enabled);
    Record(t);
    return t;
  }

  void Record(ObserverBehaviour* o) {
    o->OnTargetStatusChanged += [this](ObserverBehaviour* ob, Status s) {
      reports.push_back(ob->TargetName() + ":" + StatusName(s));
    };
  }

  // A fresh engine inside a test (for tables of cases), its log kept quiet.
  void ResetInside() {
    engine::testing::ResetEngine();
    Log::SetSink([](LogType, const std::string&) {});
    reports.clear();
  }

  // Initialises the engine and runs the frame that answers.
  void Initialise() {
    AREngine::Initialize();
    StepFrames(1);
    ASSERT_TRUE(AREngine::IsInitialized());
  }

  std::vector<std::string> reports;
};

}  // namespace artest
