// Drawing on demand: a walk-through (particles, a trail behind a tweened object, a laid-out
// canvas whose button a script taps, a screenshot) logs the same and ends in the same state
// whether every frame is drawn, only its screenshot's frame, or nothing; on demand exactly the
// frames whose picture is asked for are drawn, and the context waits for the first.
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "engine/player/Player.h"
#include "engine/player/Script.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/UITweens.h"
#include "tests/engine/gl/GlTestUtil.h"

namespace gltest {
namespace {

class DrawOnDemandTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::string why;
    if (!gl::Graphics::Open({}, &why)) GTEST_SKIP() << "no EGL device can be created: " << why;
    gl::Graphics::Close();
    Screen::SetResolution(kWidth, kHeight);
  }
  void TearDown() override {
    gl::Graphics::Close();
    EngineTest::TearDown();
  }
};

// Logs what it sees every 20 frames and counts the button's clicks into the label.
class Watcher : public MonoBehaviour {
 public:
  int frames = 0, clicks = 0;
  Ref<ParticleSystem> particles;
  Ref<ui::Text> label;
  void Update() override {
    if (++frames % 20 == 0 && particles) Log::Info("particles " + std::to_string(particles->particleCount()));
  }
  void Clicked() {
    ++clicks;
    label->SetText("clicked " + std::to_string(clicks) + " times, a longer line that wraps");
    Log::Info("clicked " + std::to_string(clicks));
  }
};

void BuildWalk() {
  MakeCamera(Vector3::zero(), Color(0.1f, 0.1f, 0.2f, 1));
  GameObject* sparks = GameObject::Create("Sparks");
  sparks->transform()->SetPosition(Vector3(0, 0, 5));
  auto* ps = sparks->AddComponent<ParticleSystem>();
  ps->main().startLifetime = 0.7f;
  ps->main().startSpeed = 1.5f;
  ps->emission().rateOverTime = 30.0f;
  ps->Play();
  GameObject* comet = GameObject::Create("Comet");
  comet->transform()->SetPosition(Vector3(-2, 0, 6));
  comet->AddComponent<TrailRenderer>()->SetTime(0.5f);
  DOMove(comet->transform(), Vector3(2, 1, 6), 1.5f).SetLoops(-1);

  GameObject* cgo = GameObject::Create("Canvas");
  cgo->AddComponent<Canvas>();
  cgo->AddComponent<ui::GraphicRaycaster>();
  GameObject* column = GameObject::Create("Column");
  auto* crt = column->AddComponent<RectTransform>();
  crt->SetParent(cgo->transform(), false);
  crt->SetAnchorMin(Vector2::zero());
  crt->SetAnchorMax(Vector2::zero());
  crt->SetPivot(Vector2::zero());
  crt->SetSizeDelta(Vector2(60, 60));
  crt->SetAnchoredPosition(Vector2(4, 4));
  auto* group = column->AddComponent<ui::VerticalLayoutGroup>();
  group->spacing = 4;
  group->childControlHeight = false;
  auto item = [&](const std::string& name, float height) {
    GameObject* go = GameObject::Create(name);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetParent(column->transform(), false);
    rt->SetSizeDelta(Vector2(60, height));
    return go;
  };
  auto* label = item("Label", 30)->AddComponent<ui::Text>();
  label->SetText("not clicked");
  label->SetFontSize(10);
  GameObject* buttonGo = item("Button", 20);
  buttonGo->AddComponent<ui::Image>();
  auto* button = buttonGo->AddComponent<ui::Button>();
  DOAnchorPosX(crt, 20, 2.0f);

  auto* watcher = cgo->AddComponent<Watcher>();
  watcher->particles = ps;
  watcher->label = label;
  Ref<Watcher> w(watcher);
  button->onClick.AddListener([w] {
    if (w) w->Clicked();
  });
  GameObject* es = GameObject::Create("EventSystem");
  es->AddComponent<ui::EventSystem>();
  es->AddComponent<ui::StandaloneInputModule>();
}

// Every object's name, activity, world position and what its components hold now.
std::string State() {
  std::ostringstream os;
  os.precision(6);
  for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects()) {
    for (Transform* t : root->GetComponentsInChildren<Transform>(true)) {
      GameObject* go = t->gameObject();
      Vector3 p = t->position();
      os << go->name() << " " << go->activeSelf() << " (" << p.x << ", " << p.y << ", " << p.z << ")";
      if (auto* rt = dynamic_cast<RectTransform*>(t)) os << " rect " << rt->rect().width << "x" << rt->rect().height;
      if (auto* ps = go->GetComponent<ParticleSystem>()) os << " particles " << ps->particleCount();
      if (auto* tr = go->GetComponent<TrailRenderer>()) os << " trail " << tr->positionCount();
      if (auto* tx = go->GetComponent<ui::Text>()) os << " text '" << tx->text() << "' " << tx->preferredHeight();
      os << "\n";
    }
  }
  return os.str();
}

struct Walked {
  std::string log, state;
  int64_t drawn = 0;
  bool contextBeforeShot = false;
  bool shot = false;  // the screenshot was written
};

Walked Walk(GraphicsMode mode, const std::string& png) {
  std::filesystem::remove(png);
  engine::testing::ResetEngine();
  Screen::SetResolution(kWidth, kHeight);
  SceneManager::RegisterScene("Walk", BuildWalk);
  Walked w;
  Log::messageReceived += [&w](const std::string& text, const std::string&, LogType) {
    // What the device itself says (its description, the screenshots it writes) is no behaviour.
    if (text.rfind("graphics: ", 0) != 0 && text.rfind("screenshot ", 0) != 0) w.log += text + "\n";
  };
  std::vector<std::string> errors;
  // The button sits at (4 + slide, 4) .. (+60, 24) on the screen: taps at its centre.
  std::optional<Script> script = Script::Parse("0.5 tap 34 14\n"
                                               "@60 screenshot " + png + "\n"
                                               "1.5 tap 50 14\n",
                                               "walk.script", errors);
  EXPECT_TRUE(script);
  PlayerOptions o;
  o.firstScene = "Walk";
  o.frames = 150;
  o.graphics = mode;
  {
    Player player(o);
    script->Attach(player);
    player.AddFrameHook([&](int64_t f) {
      if (f == 60) w.contextBeforeShot = gl::Graphics::contextMade();
    });
    EXPECT_TRUE(player.Start());
    player.Run();
    w.drawn = gl::Graphics::framesDrawn();
    w.state = State();
  }
  Log::messageReceived.Clear();
  w.shot = std::filesystem::exists(png);
  return w;
}

TEST_F(DrawOnDemandTest, AWalkThroughIsTheSameDrawnOnDemandAndUndrawn) {
  const std::string png = dataDir() + "/walk.png";
  Walked always = Walk(GraphicsMode::Always, png);
  Walked onDemand = Walk(GraphicsMode::OnDemand, png);
  Walked never = Walk(GraphicsMode::Never, png);

  ASSERT_NE(always.log.find("clicked 2"), std::string::npos) << "both taps reach the button\n" << always.log;
  EXPECT_NE(always.log.find("particles "), std::string::npos) << always.log;
  EXPECT_NE(always.state.find("trail "), std::string::npos) << always.state;
  EXPECT_EQ(onDemand.log, always.log);
  EXPECT_EQ(never.log, always.log);
  EXPECT_EQ(onDemand.state, always.state);
  EXPECT_EQ(never.state, always.state);

  EXPECT_EQ(always.drawn, 150);
  EXPECT_EQ(onDemand.drawn, 1) << "only the screenshot's frame is drawn";
  EXPECT_FALSE(onDemand.contextBeforeShot) << "the context is made for the first picture";
  EXPECT_TRUE(always.shot);
  EXPECT_TRUE(onDemand.shot);
  EXPECT_FALSE(never.shot);
}

TEST_F(DrawOnDemandTest, AReadOfTheScreenDrawsTheFrameItHasNotDrawn) {
  gl::GraphicsOptions o;
  o.onDemand = true;
  ASSERT_TRUE(gl::Graphics::Open(o));
  SceneManager::CreateScene("Read");
  Camera* cam = MakeCamera(Vector3::zero(), Color(1, 0, 0, 1));
  StepFrames(3);
  EXPECT_FALSE(gl::Graphics::contextMade());
  // Texture2D::ReadPixels from the screen, as photo capture does at the end of a frame.
  Texture2D* shot = Texture2D::Create(kWidth, kHeight, TextureFormat::RGB24, false);
  shot->ReadPixels(Rect(0, 0, kWidth, kHeight), 0, 0);
  EXPECT_TRUE(Close(shot->GetPixels32()[0], {255, 0, 0, 255}));
  EXPECT_EQ(gl::Graphics::framesDrawn(), 1);
  // The same frame is not drawn twice; a changed scene is drawn at the next read.
  Picture p;
  ASSERT_TRUE(gl::Graphics::ReadScreen(p.px, p.width, p.height));
  EXPECT_EQ(gl::Graphics::framesDrawn(), 1);
  cam->SetBackgroundColor(Color(0, 0, 1, 1));
  StepFrames(1);
  ASSERT_TRUE(gl::Graphics::ReadScreen(p.px, p.width, p.height));
  EXPECT_TRUE(Close(p.at(0, 0), {0, 0, 255, 255}));
  EXPECT_EQ(gl::Graphics::framesDrawn(), 2);
  gl::Graphics::RequestFrame();
  StepFrames(1);
  EXPECT_EQ(gl::Graphics::framesDrawn(), 3) << "a requested frame is drawn in its Render phase";
}

}  // namespace
}  // namespace gltest
