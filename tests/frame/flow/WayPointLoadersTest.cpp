// The waypoint loaders: the time of one run and the number of arrows for a path's length, the
// sprite and screen forms, and a whole map configuration from a texture file set and a template.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include "engine/content/Resources.h"
#include "engine/platform/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineTest.h"
#include "engine/tween/TweenPath.h"
#include "engine/ui/RectTransform.h"
#include "frame/flow/FlowArrows.h"
#include "frame/flow/WayPointLoaders.h"

using namespace engine;
using namespace globe;
namespace fs = std::filesystem;

namespace {

class WayPointLoadersTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneManager::CreateScene("Test");
    oldRoot_ = Resources::root();
  }
  void TearDown() override {
    Resources::SetRoot(oldRoot_);
    EngineTest::TearDown();
  }
  static void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  std::string oldRoot_;
};

TEST_F(WayPointLoadersTest, TheRunTimeAndArrowCountFollowThePathLength) {
  struct Case {
    float length;
    float duration;      // handed to the arrows
    float pathDuration;  // kept by the path animation
    int arrows;
  };
  // Up to 119.25 units the path counts as short: one arrow, 4 s apart; beyond it 2 L / 53.
  for (const Case& c : {Case{0, 4, 0, 1}, Case{100, 4, 200.0f / 53, 1}, Case{119.25f, 4, 4.5f, 1},
                        Case{119.3f, 238.6f / 53, 238.6f / 53, 2}, Case{159, 6, 6, 2}, Case{200, 400.0f / 53, 400.0f / 53, 3},
                        Case{530, 20, 20, 7}, Case{1000, 2000.0f / 53, 2000.0f / 53, 13}}) {
    GameObject* go = GameObject::Create("Path");
    auto* path = go->AddComponent<TweenPath>();
    path->waypoints = {{0, 0, 0}, {c.length, 0, 0}};
    auto* loader = go->AddComponent<BaseLoadWayPointsCorvel>();
    float duration = 0;
    int n = 0;
    loader->GetTimeAndNum(duration, n);
    EXPECT_FLOAT_EQ(duration, c.duration) << c.length;
    EXPECT_FLOAT_EQ(path->duration, c.pathDuration) << c.length;
    EXPECT_EQ(n, c.arrows) << c.length;
  }
}

TEST_F(WayPointLoadersTest, SpriteAndScreenRunsTakeTheirOwnForms) {
  GameObject* go = GameObject::Create("Sprite");
  auto* path = go->AddComponent<TweenPath>();
  auto* loader = go->AddComponent<LoadSpriteRenderWayPointsCorvel>();
  std::vector<CustomVectorCorvel> run;
  for (int i = 0; i < 7; ++i) run.push_back({static_cast<float>(100 * i), 50, {}});
  path->waypoints = loader->GetPoints(run, {1, 2, 3});
  EXPECT_EQ(path->waypoints[1], Vector3(1.5f, 1.0f, 3.0f));  // y to the right, x downwards
  float duration = 0;
  int n = 0;
  loader->GetTimeAndNum(duration, n);
  EXPECT_EQ(n, 3);
  EXPECT_FLOAT_EQ(duration, 6.0f / 53);

  // Half the waypoints, whole division, as arrows; 53 units a second.
  for (const auto& [points, arrows] : {std::pair{9, 4}, std::pair{8, 4}, std::pair{1, 0}}) {
    path->waypoints.assign(static_cast<size_t>(points), Vector3(0, 0, 0));
    loader->GetTimeAndNum(duration, n);
    EXPECT_EQ(n, arrows) << points;
  }
  path->waypoints = {{0, 0, 0}, {106, 0, 0}};
  loader->GetTimeAndNum(duration, n);
  EXPECT_FLOAT_EQ(duration, 2.0f);
  EXPECT_FLOAT_EQ(path->duration, 2.0f);

  // A screen run whose points all coincide runs for 1 s.
  GameObject* ui = GameObject::Create("Screen");
  auto* rect = ui->AddComponent<RectTransform>();
  auto* uiPath = ui->AddComponent<TweenPath>();
  auto* twoD = ui->AddComponent<Load2DWayPointsCorvel>();
  twoD->Load(std::vector<CustomVectorCorvel>{{10, 20, {}}, {10, 20, {}}}, rect, Vector3(0, 0, 0));
  EXPECT_FLOAT_EQ(uiPath->duration, 1.0f);
  EXPECT_EQ(uiPath->waypoints[0], Vector3(20, static_cast<float>(Screen::height()) - 10, 0));
}

TEST_F(WayPointLoadersTest, AMapConfigurationMakesOnePathPerRunWithItsArrowsAndRefusesBrokenSets) {
  const fs::path res = fs::path(dataDir()) / "res";
  // The path template: path animation, trail, controller, arrow, loader, and a placeholder head.
  Write(res / "Father.prefab", R"({"objects": [
    {"id": 1, "name": "Father", "components": [
      {"id": 2, "type": "TweenPath", "fields": {"autoPlay": false}},
      {"id": 3, "type": "TrailRenderer"},
      {"id": 4, "type": "GloblePathControllerCorvel"},
      {"id": 5, "type": "OceanArrowCorvel"},
      {"id": 6, "type": "BaseLoadWayPointsCorvel"}]},
    {"id": 7, "name": "Head", "parent": 1, "components": [{"id": 8, "type": "SpriteRenderer"}]}]})");
  auto vec = [](int x, int y) {
    return "<CustomVectorCorvel><x>" + std::to_string(x) + "</x><y>" + std::to_string(y) + "</y></CustomVectorCorvel>";
  };
  std::string set = "<TextureFileSetCorvel><data><TextureFileDataCorvel><textureName>Map</textureName><Count>2</Count><cusSets>";
  set += "<CustomSetCorvel><fstVecs>" + vec(0, 0) + vec(0, 217) + vec(0, 434) + "</fstVecs></CustomSetCorvel>";
  set += "<CustomSetCorvel><fstVecs>" + vec(0, 0) + vec(100, 0) + "</fstVecs><secVecs>" + vec(0, 0) + vec(0, 100) +
         "</secVecs></CustomSetCorvel>";
  set += "<CustomSetCorvel><fstVecs>" + vec(0, 0) + vec(5, 5) + "</fstVecs></CustomSetCorvel>";
  set += "</cusSets></TextureFileDataCorvel>";
  set += "<TextureFileDataCorvel><textureName>Over</textureName><Count>3</Count><cusSets><CustomSetCorvel><fstVecs>" +
         vec(0, 0) + "</fstVecs></CustomSetCorvel></cusSets></TextureFileDataCorvel></data></TextureFileSetCorvel>";
  Write(res / "XML/Map/Map_All.xml", set);
  Write(res / "XML/Over/Over_All.xml", set);
  Resources::SetRoot(res.string());

  auto makeConfig = [](const std::string& texName) {
    GameObject* go = GameObject::Create("Effects");
    auto* config = go->AddComponent<ThreeDMapConfiguration>();
    Texture2D* tex = Texture2D::Create(4, 4);
    tex->SetName(texName);
    config->tex = Ref<Texture>(tex);
    config->m_TemplateName = "Father";
    return config;
  };
  ThreeDMapConfiguration* config = makeConfig("Map");
  ASSERT_TRUE(config->InitArrows().Ok());
  // Count 2: three paths (the second current has two runs of the same name); the third ignored.
  Transform* root = config->transform();
  ASSERT_EQ(root->childCount(), 3);
  EXPECT_EQ(root->GetChild(0)->gameObject()->name(), "Map0");
  EXPECT_EQ(root->GetChild(1)->gameObject()->name(), "Map1");
  EXPECT_EQ(root->GetChild(2)->gameObject()->name(), "Map1");
  GameObject* first = root->GetChild(0)->gameObject();
  EXPECT_EQ(first->GetComponent<BaseLoadWayPointsCorvel>(), nullptr);
  EXPECT_EQ(first->GetComponent<BaseArrowCorvel>(), nullptr);
  ASSERT_NE(first->GetComponent<GloblePathControllerCorvel>(), nullptr);
  // 434 px = 211.9 units: duration 8 s, m = 6, 3 moving arrows and one substitute.
  auto* path = first->GetComponent<TweenPath>();
  ASSERT_EQ(path->waypoints.size(), 3u);
  EXPECT_EQ(path->waypoints[0], Vector3(0, 0, -1000));
  EXPECT_NEAR(path->waypoints[2].z, -1000 + 211.914f, 1e-3f);
  ASSERT_EQ(first->transform()->childCount(), 4);
  int substitutes = 0;
  for (int i = 0; i < 4; ++i) {
    auto* arrow = first->transform()->GetChild(i)->GetComponent<BaseArrowCorvel>();
    ASSERT_NE(arrow, nullptr);
    substitutes += arrow->isSubtitute ? 1 : 0;
    EXPECT_EQ(arrow->GetComponent<TweenPath>()->waypoints.size(), 3u);
    EXPECT_EQ(arrow->GetComponent<BaseLoadWayPointsCorvel>(), nullptr);
  }
  EXPECT_EQ(substitutes, 1);
  EXPECT_TRUE(first->transform()->GetChild(3)->GetComponent<BaseArrowCorvel>()->isSubtitute);

  auto over = makeConfig("Over")->InitArrows();
  ASSERT_FALSE(over.Ok());
  EXPECT_NE(over.Error().find("XML/Over/Over_All"), std::string::npos);
  EXPECT_NE(over.Error().find("Count is 3 but the entry holds 1"), std::string::npos);
  auto none = makeConfig("Missing")->InitArrows();
  ASSERT_FALSE(none.Ok());
  EXPECT_NE(none.Error().find("XML/Missing/Missing_All"), std::string::npos);
}

}  // namespace
