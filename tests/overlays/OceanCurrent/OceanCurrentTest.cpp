// The ocean-current overlay's switching of current paths and area labels: an area press, all
// oceans, an area button naming a path that does not exist, and the globe arriving late.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineTest.h"
#include "overlays/OceanCurrent/OceanCurrentCorvel.h"

using namespace engine;
using namespace globe;

namespace {

class OceanCurrentTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneManager::CreateScene("Test");
    effects = GameObject::Create("Effects");
    for (const char* name : {"Kuroshio", "Oyashio", "Agulhas"}) {
      GameObject* path = GameObject::Create(name);
      path->transform()->SetParent(effects->transform(), false);
      paths.emplace_back(path->AddComponent<GloblePathControllerCorvel>());
    }
    for (const char* name : {"NorthPacific", "Indian"}) labels.emplace_back(GameObject::Create(name));
    GameObject* column = GameObject::Create("rightTextbtns");
    ctrl = column->AddComponent<OceanCurrentPartControllerCorvel>();
    for (auto& p : paths) ctrl->allParts.emplace_back(p);
    for (auto& l : labels) ctrl->area3dText.emplace_back(l);
    north = column->AddComponent<OceanCurrentPartCorvel>();
    north->partCtrl = Ref<OceanCurrentPartControllerCorvel>(ctrl);
    north->partNames = {"Kuroshio", "Oyashio", "Bering"};
    north->areaText = labels[0];
  }
  bool Shown(int path) const { return paths[static_cast<size_t>(path)]->gameObject()->activeSelf(); }

  GameObject* effects = nullptr;
  std::vector<Ref<GloblePathControllerCorvel>> paths;
  std::vector<Ref<GameObject>> labels;
  OceanCurrentPartControllerCorvel* ctrl = nullptr;
  OceanCurrentPartCorvel* north = nullptr;
};

TEST_F(OceanCurrentTest, AnAreaShowsOnlyItsPathsAndLabelAndAllOceansShowsEverythingAgain) {
  north->FindParts(effects);
  // The name that names no path is skipped with one line; the others are found.
  ASSERT_EQ(north->part.size(), 2u);
  EXPECT_EQ(CountLog("No current path \"Bering\" under Effects"), 1);
  north->OpenPart();
  EXPECT_TRUE(Shown(0));
  EXPECT_TRUE(Shown(1));
  EXPECT_FALSE(Shown(2));
  EXPECT_TRUE(labels[0]->activeSelf());
  EXPECT_FALSE(labels[1]->activeSelf());

  // The all-oceans button has no paths: everything, the other areas' labels too.
  OceanCurrentPartCorvel* all = ctrl->gameObject()->AddComponent<OceanCurrentPartCorvel>();
  all->partCtrl = Ref<OceanCurrentPartControllerCorvel>(ctrl);
  all->OpenPart();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Shown(i));
  EXPECT_TRUE(labels[1]->activeSelf());
}

TEST_F(OceanCurrentTest, ABrokenButtonAndMissingArraysChangeNothingElse) {
  // Every name missing: the button behaves as all oceans.
  north->partNames = {"Nowhere"};
  north->FindParts(effects);
  EXPECT_TRUE(north->part.empty());
  ctrl->CloseAll();
  north->OpenPart();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Shown(i));
  // Arrays not filled yet (nothing loaded) and a destroyed label are tolerated.
  Object::DestroyImmediate(labels[1].get());
  ctrl->CloseAll();
  ctrl->OpenAll();
  EXPECT_TRUE(labels[0]->activeSelf());
  ctrl->allParts.clear();
  ctrl->area3dText.clear();
  ctrl->OpenAll();
  ctrl->CloseAll();
}

}  // namespace
