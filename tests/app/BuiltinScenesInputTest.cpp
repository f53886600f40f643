// Every built-in scene that takes input, opened on its own as the host's scene message opens it
// (a plain single-mode load), answers a tap that comes through the input system: a scene
// without an event system of its own would ignore it. The model selection and AR data download
// screens also keep their controls on the screen, in landscape and in portrait.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "app/Startup.h"

using namespace engine;

namespace {

class BuiltinScenesInputTest : public engine::testing::EngineTest {
 protected:
  void Open(const std::string& scene, int width, int height) {
    Screen::SetResolution(width, height);
    app::RegisterBuiltinContent();
    ASSERT_TRUE(SceneManager::HasScene(scene)) << scene;
    SceneManager::LoadScene(scene);
    StepFrames(2);
  }
  // The object at a path below a root object of the active scene.
  static GameObject* At(const std::string& path) {
    const size_t slash = path.find('/');
    GameObject* root = GameObject::Find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    Transform* t = root->transform()->Find(path.substr(slash + 1));
    return t ? t->gameObject() : nullptr;
  }
  // The centre of a UI element in screen pixels (overlay canvases: world space is the screen).
  static Vector2 Centre(GameObject* go) {
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    const auto c = rt->GetWorldCorners();
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  }
  static bool OnScreen(GameObject* go, int width, int height) {
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    const auto c = rt->GetWorldCorners();
    return c[0].x >= -0.5f && c[0].y >= -0.5f && c[2].x <= width + 0.5f && c[2].y <= height + 0.5f;
  }
};

TEST_F(BuiltinScenesInputTest, EachSceneTakesAnInjectedTapOnItsButton) {
  const struct {
    const char* scene;
    const char* shown;   // a hidden panel to show first, or ""
    const char* button;
  } cases[] = {
      {"DownloadManager", "Canvas/NoConnectionPanel", "Canvas/NoConnectionPanel/Box/CloseButton"},
      {"StudentDownloadManager", "Canvas/NoConnectionPanel", "Canvas/NoConnectionPanel/Box/CloseButton"},
      {"SkuSelection", "", "SkuSelectionCanvas/SelectEarthBtn"},
      {"ARDataDownloader", "", "ARDataDownloaderCanvas/HomePanel/OkToDownload"},
      {"AntiAddiction", "CountDownCanvas/continueButton", "CountDownCanvas/continueButton"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    Open(c.scene, 1280, 720);
    if (*c.shown) {
      GameObject* panel = At(c.shown);
      ASSERT_NE(panel, nullptr);
      panel->SetActive(true);
      StepFrames(1);
    }
    GameObject* go = At(c.button);
    ASSERT_NE(go, nullptr) << c.button;
    auto* button = go->GetComponent<ui::Button>();
    ASSERT_NE(button, nullptr);
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    InputInjector::Tap(Centre(go));
    StepFrames(3);
    EXPECT_EQ(clicks, 1) << "the tap reaches " << c.button;
  }
}

TEST_F(BuiltinScenesInputTest, TheSelectionAndDownloadScreensFitLandscapeAndPortrait) {
  const char* controls[] = {"SkuSelectionCanvas/Close", "SkuSelectionCanvas/Title", "SkuSelectionCanvas/PrimaryButtons/GTD",
                            "SkuSelectionCanvas/PrimaryButtons/GTI", "SkuSelectionCanvas/SelectEarthBtn"};
  const struct { int width, height; } screens[] = {{1280, 720}, {720, 1280}, {1080, 1920}, {1920, 1080}};
  for (const auto& s : screens) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    Open("SkuSelection", s.width, s.height);
    for (const char* path : controls) {
      GameObject* go = At(path);
      ASSERT_NE(go, nullptr) << path;
      EXPECT_TRUE(OnScreen(go, s.width, s.height)) << path;
    }
    At("SkuSelectionCanvas/manualSelectionPanel")->SetActive(true);
    StepFrames(1);
    for (const char* path : {"SkuSelectionCanvas/manualSelectionPanel/Back", "SkuSelectionCanvas/manualSelectionPanel/Scroll View"})
      EXPECT_TRUE(OnScreen(At(path), s.width, s.height)) << path;
    // The download screen that the selection opens, with the panel it shows first.
    Open("ARDataDownloader", s.width, s.height);
    for (const char* path : {"ARDataDownloaderCanvas/HomePanel", "ARDataDownloaderCanvas/HomePanel/OkToDownload"})
      EXPECT_TRUE(OnScreen(At(path), s.width, s.height)) << path;
  }
}

}  // namespace
