// The serializable containers through the scene-data hooks, and the small behaviours that travel in
// overlay model content (trail scaler, eclipse driver, sun looker, spinner).
#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineTest.h"
#include "overlays/base/ModelBehavioursCorvel.h"
#include "overlays/base/SerializableCorvel.h"

using namespace engine;
using namespace globe;

namespace {

// Checks that the serializable containers survive a write and a read through FieldCodec, and that
// the small model behaviours act as frames are stepped. The container tests need no scene, so they
// are plain tests around a SerialContext that gathers the errors. The behaviour tests use this
// fixture, which opens an empty scene after the engine's own set-up to hold the objects they
// create. Where a behaviour works over time, the test sets its fields and frameTime first, steps a
// frame to start it, and only then measures.
class ModelContentBehavioursTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneManager::CreateScene("Test");
  }
};

using Prices = SerializableDictionaryCorvel<std::string, int>;

TEST(SerializableContainersTest, TheyRoundTripThroughTheSceneDataHooksInTheirOrder) {
  SerialContext ctx;
  Prices empty;
  Json written = FieldCodec<Prices>::Write(empty, ctx);
  EXPECT_EQ(written, Json::parse(R"({"keys": [], "values": []})"));
  Prices back;
  // The leftover entry shows that Read replaces the contents instead of merging into them: after
  // two empty arrays the count must be 0, not 1.
  back["stale"] = 1;
  FieldCodec<Prices>::Read(back, written, ctx);
  EXPECT_EQ(back.Count(), 0);

  Prices prices;
  prices.Add("pear", 5);
  prices.Add("apple", 3);
  prices["fig"] = 9;
  written = FieldCodec<Prices>::Write(prices, ctx);
  // The order is that of insertion, whether an entry came through Add or through the index
  // operator; sorting by key would give apple, fig, pear.
  EXPECT_EQ(written, Json::parse(R"({"keys": ["pear", "apple", "fig"], "values": [5, 3, 9]})"));
  Prices read;
  FieldCodec<Prices>::Read(read, written, ctx);
  std::vector<std::pair<std::string, int>> entries(read.begin(), read.end());
  EXPECT_EQ(entries, (std::vector<std::pair<std::string, int>>{{"pear", 5}, {"apple", 3}, {"fig", 9}}));

  SerializableListCorvel<int> list;
  list.assign({3, 1, 2});
  written = FieldCodec<SerializableListCorvel<int>>::Write(list, ctx);
  EXPECT_EQ(written, Json::parse(R"({"itemList": [3, 1, 2]})"));
  SerializableListCorvel<int> listBack;
  FieldCodec<SerializableListCorvel<int>>::Read(listBack, written, ctx);
  EXPECT_EQ(std::vector<int>(listBack.begin(), listBack.end()), (std::vector<int>{3, 1, 2}));
  EXPECT_TRUE(ctx.errors.empty());
}

TEST(SerializableContainersTest, MismatchedCountsOrADuplicateKeyAreReportedWithTheFixedMessage) {
  SerialContext ctx;
  Prices read;
  // Two keys against one value refuse the whole read: one error and no entries, not even the pair
  // that could be formed from a and 1.
  FieldCodec<Prices>::Read(read, Json::parse(R"({"keys": ["a", "b"], "values": [1]})"), ctx);
  ASSERT_EQ(ctx.errors.size(), 1u);
  EXPECT_NE(ctx.errors[0].find("there are 2 keys and 1 values after deserialization. Make sure that both key and "
                               "value types are serializable."),
            std::string::npos);
  EXPECT_EQ(read.Count(), 0);

  // The same context is used again, so the error count is a running total: one from the mismatch
  // above plus one for the second a.
  FieldCodec<Prices>::Read(read, Json::parse(R"({"keys": ["a", "b", "a"], "values": [1, 2, 3]})"), ctx);
  EXPECT_EQ(ctx.errors.size(), 2u);
  EXPECT_EQ(read.Count(), 2);  // the pairs before the duplicate stay
}

TEST_F(ModelContentBehavioursTest, TheTrailScalerTouchesOnlyTrailsOnActiveObjects) {
  GameObject* root = GameObject::Create("Model");
  auto* scaler = root->AddComponent<ParticleScalerCorvel>();
  auto makeTrail = [&](const char* name, bool active) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(root->transform(), false);
    auto* t = go->AddComponent<TrailRenderer>();
    // Both trails get their widths before the active state is set, so they start equal at 0.5 and
    // 0.25 and differ only in being active.
    t->SetWidths(0.5f, 0.25f);
    go->SetActive(active);
    return t;
  };
  TrailRenderer* on = makeTrail("on", true);
  TrailRenderer* off = makeTrail("off", false);
  scaler->ScaleTrailRenderers(2);
  EXPECT_FLOAT_EQ(on->startWidth(), 1.0f);
  EXPECT_FLOAT_EQ(on->endWidth(), 0.5f);
  EXPECT_FLOAT_EQ(off->startWidth(), 0.5f);
  EXPECT_FLOAT_EQ(off->endWidth(), 0.25f);
}

TEST_F(ModelContentBehavioursTest, TheSpinnerTurnsFiftyDegreesASecondAtAnyFrameRate) {
  for (double ft : {1.0 / 15, 1.0 / 60, 1.0 / 144}) {
    // Set before the spinner's first frame, so that its whole run uses one step length.
    frameTime = ft;
    GameObject* tornado = GameObject::Create("Tornado");
    tornado->AddComponent<rot>();
    StepFrames(1);  // the first frame starts it
    const Quaternion before = tornado->transform()->rotation();
    StepSeconds(1.0);
    const float turned = Quaternion::Angle(before, tornado->transform()->rotation());
    // The tolerance is one frame's turn, as the second may hold a frame more or less: 50 / 15 is
    // about 3.3 degrees at the slowest rate and 50 / 144 about 0.35 at the fastest. The 0.01
    // covers rounding.
    EXPECT_NEAR(turned, 50.0f, 50.0f * ft + 0.01f) << ft;
    Object::DestroyImmediate(tornado);
  }
}

TEST_F(ModelContentBehavioursTest, TheSunLookerFacesAwayFromTheSunAndShowSunBlinks) {
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetPosition({0, 0, -10});
  GameObject* earth = GameObject::Create("Earth");
  earth->AddComponent<LookSun>()->sunObj = Ref<GameObject>(sun);
  StepFrames(1);
  // The Earth is left where it was created while the sun stands at z -10, so facing away from it
  // means looking along +z.
  EXPECT_NEAR((earth->transform()->forward() - Vector3(0, 0, 1)).magnitude(), 0.0f, 1e-4f);

  GameObject* model = GameObject::Create("Eclipse");
  auto* fx = model->AddComponent<AnimationFX>();
  GameObject* a = GameObject::Create("sunObj");
  GameObject* b = GameObject::Create("sunObjOut");
  fx->sunObj = Ref<GameObject>(a);
  fx->sunObjOut = Ref<GameObject>(b);
  // Steps of 0.05 s are short enough to look between the blinks: both objects are off after 0.12 s
  // and on again 0.4 s later.
  frameTime = 0.05;
  StepFrames(1);
  fx->ShowSun();
  EXPECT_TRUE(a->activeSelf());
  StepSeconds(0.12);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  StepSeconds(0.4);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
  fx->HideSun();
  EXPECT_FALSE(a->activeSelf());
}

}  // namespace
