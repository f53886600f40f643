// The frame-sequence animation: which textures a run shows and when, the middle-of-run call, the
// ends of a run (short folders, late start frames, restart, stop), a run started on an object
// that was never active, and the fields scene data sets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "frame/common/LoadTexCorvel.h"

using namespace engine;
using globe::LoadTexCorvel;
namespace fs = std::filesystem;

namespace {

class LoadTexCorvelTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneManager::CreateScene("Test");
    oldRoot = Resources::root();
    const std::string root = dataDir() + "/res";
    for (int count : {0, 1, 2, 10}) WriteFrames(root + "/Frames/N" + std::to_string(count), count);
    Resources::SetRoot(root);
    frameTime = 1.0 / 128;  // exact in binary, so the frame of each change is exact
  }
  void TearDown() override {
    Resources::SetRoot(oldRoot);
    EngineTest::TearDown();
  }

  // count small PNGs named so that they sort in play order: f00, f01, ...
  static void WriteFrames(const std::string& dir, int count) {
    fs::create_directories(dir);
    for (int i = 0; i < count; ++i) {
      Texture2D* t = Texture2D::Create(2, 2);
      std::ofstream(dir + "/f" + (i < 10 ? "0" : "") + std::to_string(i) + ".png", std::ios::binary) << t->EncodeToPNG();
      Object::DestroyImmediate(t);
    }
  }

  // An object with a renderer and the animation, created the way scene data does: fields set
  // before the object becomes active.
  LoadTexCorvel* Make(const std::string& folder, int startFrame = 0, bool activate = true) {
    GameObject* go = GameObject::Create("scanEffect");
    go->SetActive(false);
    renderer = go->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(Material::Create(Shader::Find("Unlit/Texture"), "scan"));
    auto* anim = go->AddComponent<LoadTexCorvel>();
    anim->PathPic = folder;
    anim->startFrame = startFrame;
    anim->onMiddleAnimationAction.AddListener([this] { middleAt.push_back(Shown()); });
    if (activate) go->SetActive(true);
    return anim;
  }
  bool Visible() const { return renderer->gameObject()->activeSelf() && renderer->enabled(); }
  std::string Shown() const {
    Texture* t = renderer->sharedMaterial()->mainTexture();
    return t ? t->name() : "";
  }
  // Steps until the run hides itself; returns the textures shown in order and the frames taken.
  std::vector<std::string> RunToEnd(int* frames = nullptr) {
    std::vector<std::string> shown;
    if (Visible()) shown.push_back(Shown());
    int n = 0;
    while (Visible() && n < 2000) {
      StepFrames(1);
      ++n;
      if (Visible() && Shown() != shown.back()) shown.push_back(Shown());
    }
    if (frames) *frames = n;
    return shown;
  }

  MeshRenderer* renderer = nullptr;
  std::vector<std::string> middleAt;
  std::string oldRoot;
};

TEST_F(LoadTexCorvelTest, ARunShowsAllButTheLastTextureAndCallsTheMiddleOnce) {
  LoadTexCorvel* anim = Make("Frames/N10");
  EXPECT_FALSE(renderer->gameObject()->activeSelf()) << "hidden once created";
  EXPECT_FALSE(renderer->enabled());

  anim->startAnimation();
  EXPECT_TRUE(Visible());
  EXPECT_EQ(Shown(), "f00") << "the first texture shows at once";
  int frames = 0;
  auto shown = RunToEnd(&frames);
  EXPECT_EQ(shown, (std::vector<std::string>{"f00", "f01", "f02", "f03", "f04", "f05", "f06", "f07", "f08"}));
  EXPECT_EQ(middleAt, std::vector<std::string>{"f04"}) << "right after the fifth texture";
  // Each texture stays until more than 0.1 s has gathered: 13 frames of 1/128 s.
  EXPECT_EQ(frames, 9 * 13);
  EXPECT_GT(frames * frameTime, 0.9);
  EXPECT_FALSE(renderer->enabled());
}

TEST_F(LoadTexCorvelTest, TheEndsOfARun) {
  struct Case {
    std::string folder;
    int startFrame;
    std::vector<std::string> shown;
    std::vector<std::string> middle;
  };
  const Case cases[] = {
      {"Frames/N10", 3, {"f03", "f04", "f05", "f06", "f07", "f08"}, {"f07"}},  // five shown: the middle
      {"Frames/N10", 8, {"f08"}, {}},
      {"Frames/N10", 9, {}, {}},  // the last texture is never shown
      {"Frames/N10", 12, {}, {}},
      {"Frames/N10", -1, {}, {}},
      {"Frames/N2", 0, {"f00"}, {"f00"}},
      {"Frames/N1", 0, {}, {}},
      {"Frames/N0", 0, {}, {}},
      {"Frames/Missing", 0, {}, {}},
  };
  for (const Case& c : cases) {
    middleAt.clear();
    LoadTexCorvel* anim = Make(c.folder, c.startFrame);
    anim->startAnimation();
    EXPECT_EQ(RunToEnd(), c.shown) << c.folder << " from " << c.startFrame;
    EXPECT_EQ(middleAt, c.middle) << c.folder << " from " << c.startFrame;
    EXPECT_FALSE(Visible()) << c.folder << " from " << c.startFrame;
    Object::DestroyImmediate(anim->gameObject());
  }
}

TEST_F(LoadTexCorvelTest, RestartAndStop) {
  LoadTexCorvel* anim = Make("Frames/N10");
  anim->startAnimation();
  StepFrames(13 * 6);
  EXPECT_EQ(Shown(), "f06");
  EXPECT_EQ(middleAt.size(), 1u);

  anim->startAnimation();
  EXPECT_EQ(Shown(), "f00") << "a restart begins at startFrame again";
  StepFrames(13 * 4 + 1);
  EXPECT_EQ(Shown(), "f04");
  EXPECT_EQ(middleAt.size(), 2u) << "once per run";

  anim->StopAnimation();
  EXPECT_FALSE(Visible());
  StepFrames(30);
  EXPECT_FALSE(Visible()) << "a stopped run stays hidden";
  anim->Init();
  EXPECT_FALSE(Visible());
}

TEST_F(LoadTexCorvelTest, StartingOnAnObjectThatWasNeverActiveStillRuns) {
  LoadTexCorvel* anim = Make("Frames/N10", 0, /*activate=*/false);
  EXPECT_FALSE(anim->awakeCalled());
  anim->startAnimation();
  EXPECT_TRUE(Visible()) << "the first activation, inside the run, does not hide it again";
  EXPECT_EQ(Shown(), "f00");
  StepFrames(13);
  EXPECT_EQ(Shown(), "f01");
}

TEST_F(LoadTexCorvelTest, SceneDataSetsTheFields) {
  fs::create_directories(dataDir() + "/res/prefabs");
  std::ofstream(dataDir() + "/res/prefabs/scaneffect.prefab") << R"({"objects": [{"id": 1, "name": "scaneffect",
      "components": [{"type": "MeshRenderer"},
                     {"type": "LoadTexCorvel", "fields": {"PathPic": "Frames/N2", "startFrame": 1, "playSpeed": 0.5}}]}]})";
  auto* prefab = Resources::Load<Prefab>("prefabs/scaneffect");
  ASSERT_NE(prefab, nullptr);
  GameObject* go = Instantiate(prefab);
  auto* anim = go->GetComponentInChildren<LoadTexCorvel>(true);
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->PathPic, "Frames/N2");
  EXPECT_EQ(anim->startFrame, 1);
  EXPECT_EQ(anim->playSpeed, 0.5f);
  EXPECT_FALSE(go->activeSelf()) << "its creation hid it";
  EXPECT_EQ(CountLogOfType(LogType::Error), 0) << LogText();
}

}  // namespace
