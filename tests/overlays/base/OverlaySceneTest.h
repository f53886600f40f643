// A fixture for an overlay in its real scene (content/<label>/<Scene>.scene on the built-in overlay
// skeleton) with a small content pack the test writes: the pack is served from a directory remote,
// the scene loads, and helpers tap markers where the main camera sees them, press canvas buttons,
// and read the detail model, the panel's texts and the clip playing.
//
//   class MyOverlayTest : public overlaytest::OverlaySceneTest {
//     void SetUp() override {
//       pack.Add("MyData/ConfigMySet.xml", "data/set.xml", ReadText(GLOBE_TEST_DIR "/fixtures/set.xml"));
//       OpenScene("My", GLOBE_SOURCE_DIR "/content/my/My.scene");
//     }
//   };
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/content/ContentStore.h"
#include "engine/content/Resources.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "overlays/base/OverlayLayersCorvel.h"
#include "tests/frame/common/ServiceTestSupport.h"

namespace overlaytest {

// A detail model: one triangle two units across, root node named by the caller.
inline std::string TriangleModel(const std::string& root) {
  return R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],"nodes":[{"name":")" + root +
         R"(","children":[1]},)"
         R"({"name":"body","mesh":0}],"meshes":[{"primitives":[{"attributes":{"POSITION":0},"indices":1}]}],)"
         R"("buffers":[{"byteLength":44,"uri":"data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAAAAQAAAAAAAAAAAAAAAAAAAAEAAAAAAAAABAAIAAAA="}],)"
         R"("bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":6}],)"
         R"("accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3","min":[0,0,0],"max":[2,2,0]},)"
         R"({"bufferView":1,"componentType":5123,"count":3,"type":"SCALAR"}]})";
}

class OverlaySceneTest : public nettest::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    globe::NameOverlayLayers();
    engine::Screen::SetResolution(1280, 720);
    // The real built-in resources: the skeleton, the country set and the flags.
    engine::Resources::SetRoot(GLOBE_SOURCE_DIR "/resources");
    engine::SceneFile::InstallSceneResolver();
  }
  void TearDown() override {
    EXPECT_TRUE(StepUntilIdle());
    NetTest::TearDown();
  }

  static std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Serves pack, loads the scene file under name and lets its first frames run. The addresses
  // onDevice (the assets the scene file names) are downloaded first, as the label's download
  // brings them before the scene opens.
  void OpenScene(const std::string& name, const std::string& file, const std::vector<std::string>& onDevice = {}) {
    pack.WriteTo(dataDir() + "/remote");
    auto init = engine::ContentStore::Initialize(dataDir() + "/remote");
    ASSERT_TRUE(StepUntil([&] { return init->isDone(); }));
    for (const std::string& address : onDevice) {
      auto download = engine::ContentStore::DownloadDependencies(address, true);
      ASSERT_TRUE(StepUntil([&] { return download->isDone(); })) << address;
    }
    engine::SceneManager::RegisterScene(name, engine::SceneFile::Builder(file));
    engine::SceneManager::LoadScene(name);
    StepFrames(2);
  }
  // The screen point where the main camera sees the object at path below root.
  engine::Vector2 ScreenPointOf(engine::GameObject* root, const std::string& path) {
    engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
    EXPECT_NE(t, nullptr) << path;
    if (!t) return {};
    engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(t->position());
    return {p.x, p.y};
  }
  // Taps the object at path below root where the main camera sees it.
  void TapAt(engine::GameObject* root, const std::string& path) {
    engine::InputInjector::Tap(ScreenPointOf(root, path));
    StepFrames(3);
  }
  // Taps an active canvas button by name and lets its press animation and handler run.
  void Press(const std::string& button) {
    engine::GameObject* go = engine::GameObject::Find(button);
    ASSERT_NE(go, nullptr) << button;
    engine::Vector3 centre = static_cast<engine::RectTransform*>(go->transform())->position();
    engine::InputInjector::Tap({centre.x, centre.y});
    StepFrames(30);
  }
  // The first model under the detail stage, or null.
  static engine::GameObject* DetailModel(engine::Transform* stage) {
    return stage && stage->childCount() ? stage->GetChild(0)->gameObject() : nullptr;
  }
  // The name and length of the clip playing ("" and 0 for none), and how many play.
  static std::string PlayingClip() {
    for (engine::AudioSource* s : engine::FindObjectsOfType<engine::AudioSource>())
      if (s->isPlaying() && s->clip()) return s->clip()->name();
    return {};
  }
  static int PlayingCount() {
    int n = 0;
    for (engine::AudioSource* s : engine::FindObjectsOfType<engine::AudioSource>()) n += s->isPlaying() && s->clip();
    return n;
  }
  static float PlayingLength() {
    for (engine::AudioSource* s : engine::FindObjectsOfType<engine::AudioSource>())
      if (s->isPlaying() && s->clip()) return s->clip()->length();
    return 0;
  }
  // The text of the object at path below the detail panel ("<none>" when there is none).
  static std::string PanelText(const std::string& path) {
    engine::GameObject* panel = engine::GameObject::Find("ModeItemPanel");
    engine::Transform* t = panel ? panel->transform()->Find(path) : nullptr;
    auto* text = t ? t->gameObject()->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }

  storetest::TestPack pack;
};

}  // namespace overlaytest
