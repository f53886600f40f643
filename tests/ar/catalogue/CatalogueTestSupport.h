// Shared fixture of the catalogue tests: the real catalogue scenes from resources/, a content
// pack with a few of their labels (served from a directory or a loopback server the test
// starts), and small helpers to find items, read their marks and press their buttons.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/net/Network.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/common/GlobalScriptCorvel.h"
#include "frame/common/ResourceManager.h"
#include "frame/common/SMFadeTransitionABCorvel.h"
#include "tests/frame/common/ServiceTestSupport.h"

namespace cataloguetest {

// 1.25 MiB: shown as "1.3MB" (one decimal, half away from zero).
constexpr int64_t kLabelBytes = 1310720;
constexpr float kLabelMiB = 1.25f;

class CatalogueTest : public servicetest::ServiceTest {
 public:
  // The item of a catalogue with that content label (T: ModuleItemCorvel or ModuleItem).
  template <typename T>
  static T* Item(const std::string& label) {
    for (T* item : engine::FindObjectsOfType<T>(true))
      if (item->assetLabel == label) return item;
    return nullptr;
  }

 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    engine::Resources::SetRoot(GLOBE_SOURCE_DIR "/resources");
    // The overlay catalogue carries the start-up object, which would switch the log off as on a
    // device; these tests read the log, as the desktop application keeps it.
    globe::GlobalScriptCorvel::LogOffAtStart = false;
    engine::Network::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // Two overlay labels and the sample lesson's label; every other item of the catalogues
    // names a label the pack does not have.
    pack.Add("AerospaceData/Blob.bytes", "aerospace/blob.bin", nettest::PatternBody(kLabelBytes, 1))
        .Add("DinosaurData/Config.xml", "dinosaur/config.xml", "<Set/>")
        .Add("TestLessonData/Blob.bytes", "testlesson/blob.bin", nettest::PatternBody(kLabelBytes, 2))
        .Label("aerospace", {"AerospaceData/Blob.bytes"})
        .Label("dinosaur", {"DinosaurData/Config.xml"})
        .Label("testlesson", {"TestLessonData/Blob.bytes"});
  }
  void TearDown() override {
    if (server) server->server.gate.Open();
    ServiceTest::TearDown();
  }

  // Serves the pack on loopback and initialises the store from it; `held` files send half their
  // bytes and wait for the gate.
  void InitFromServer(const std::vector<std::string>& held = {}, storetest::Serve how = storetest::Serve::HoldBack) {
    server = std::make_unique<storetest::PackServer>(pack);
    for (const std::string& f : held) server->SetMode(f, how);
    InitStore(server->Base());
  }

  // Loads a built-in catalogue scene and runs its start (the items' Start and, in the overlay
  // catalogue, their size queries).
  void LoadCatalogue(const std::string& scene) {
    ASSERT_TRUE(engine::SceneManager::HasScene(scene));
    engine::SceneManager::LoadScene(scene);
    StepFrames(3);
  }

  static engine::GameObject* Child(engine::Component* c, const std::string& path) {
    engine::Transform* t = c->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
  static bool Shown(const engine::GameObject* go) { return go && go->activeSelf(); }
  static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeSelf(); }

  // Presses a button as a tap would and lets the registry's press animation play out.
  void Press(engine::GameObject* button) {
    ASSERT_NE(button, nullptr);
    auto* b = button->GetComponent<engine::ui::Button>();
    ASSERT_NE(b, nullptr) << button->name() << " is not registered";
    b->Press();
    StepSeconds(0.5);
  }

  // The content-fade switches started so far.
  static std::vector<globe::SMFadeTransitionABCorvel*> Switches() {
    return engine::FindObjectsOfType<globe::SMFadeTransitionABCorvel>(true);
  }
  static void DropSwitches() {
    for (auto* t : Switches()) engine::Object::DestroyImmediate(t->gameObject());
  }

  static globe::ResourceManager* RM() { return globe::ResourceManager::Instance(); }

  std::unique_ptr<storetest::PackServer> server;
};

}  // namespace cataloguetest
