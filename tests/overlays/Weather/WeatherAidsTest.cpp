// The weather overlay's sprite flip-book and its screen-capture aid.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "overlays/Weather/WeatherAidsCorvel.h"

using namespace engine;
using namespace globe;

namespace {

// Drives two small components frame by frame in an empty scene. The flip-book is stepped first by
// direct calls to next and then by its own timer, and the shown sprite is compared by name. The
// capture aid gets an injected press, and the files it leaves in a folder under the persistent
// data path are checked.
class WeatherAidsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneManager::CreateScene("Test");
  }
};

TEST_F(WeatherAidsTest, TheFlipBookSkipsTheListsLastSpriteAndHoldsTheOneBeforeForTwoFlips) {
  GameObject* go = GameObject::Create("Marker");
  auto* renderer = go->AddComponent<SpriteRenderer>();
  auto* book = go->AddComponent<LoadPicCorvel>();
  // Set before the first frame, because that frame takes the index from it.
  book->startFrame = 1;
  StepFrames(1);  // its first frame: index from startFrame, the renderer found
  std::vector<Ref<Sprite>> sprites;
  for (int k = 0; k < 4; ++k) {
    Texture2D* tex = Texture2D::Create(2, 2, TextureFormat::RGBA32, false, "s" + std::to_string(k));
    Sprite* sprite = Sprite::Create(tex, Rect(0, 0, 2, 2), Vector2(0.5f, 0.5f));
    sprite->SetName("s" + std::to_string(k));
    sprites.emplace_back(sprite);
  }
  book->allS = sprites;
  book->m_IsUpdate = true;

  // Starting at 1: s1, s2, (reset: s2 stays), s0, s1, s2, (reset) ... s3 never.
  std::vector<std::string> shown;
  // No frames run in this loop, so the timer can't add flips of its own.
  for (int flip = 0; flip < 7; ++flip) {
    book->next();
    shown.push_back(renderer->sprite() ? renderer->sprite()->name() : "-");
  }
  const std::vector<std::string> expected = {"s1", "s2", "s2", "s0", "s1", "s2", "s2"};
  EXPECT_EQ(shown, expected);

  // One flip each time more than playSpeed has passed.
  book->n = 0;
  frameTime = 0.04;
  StepSeconds(0.125);  // 0.04, 0.08, 0.12 > 0.1: one flip
  EXPECT_EQ(renderer->sprite()->name(), "s0");
  // The index moved from 0 by exactly one, so no second flip happened.
  EXPECT_EQ(book->n, 1);
}

TEST_F(WeatherAidsTest, TheCaptureAidWritesNumberedFramesOnlyWhileThePointerIsHeld) {
  const std::filesystem::path out = std::filesystem::path(Application::persistentDataPath()) / "capture-test";
  // Frames left by an earlier run would satisfy the checks or break the one for no files.
  std::filesystem::remove_all(out);
  GameObject* go = GameObject::Create("Capture");
  auto* aid = go->AddComponent<FrameAnimationCorvel>();
  aid->outputFolder = out.string();
  frameTime = 0.1;
  StepSeconds(1);
  EXPECT_FALSE(std::filesystem::exists(out / "1.png")) << "nothing without a press";

  InputInjector::Press({100, 100});
  StepSeconds(0.75);  // frames past nextTime at most every 0.3 s
  InputInjector::Release();
  StepSeconds(1);
  EXPECT_EQ(aid->w, Screen::width());
  EXPECT_TRUE(std::filesystem::exists(out / "1.png"));
  EXPECT_TRUE(std::filesystem::exists(out / "2.png"));
  // With 0.3 s between captures, 0.75 s of holding gives two or three files depending on where the
  // first falls, so 3.png is left unchecked.
  EXPECT_FALSE(std::filesystem::exists(out / "4.png"));
  EXPECT_GE(aid->i, 2);
  EXPECT_LE(aid->i, 3);
  std::filesystem::remove_all(out);
}

}  // namespace
