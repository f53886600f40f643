// The map lessons' button lists built in code: the railway maps' highlight, layer state, mask and
// camera reset, and the terrain profiles' open and close sequences.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "lessons/knowledgescene/LessonCameras.h"
#include "lessons/knowledgescene/MapButtonList.h"

using namespace engine;
using namespace globe::knowledgepanel;

namespace {

// The whole machine is one layer with no parameters or transitions, so a state changes only when
// code plays it by name. The names are the ones Visit composes from a prefix and a button name. A
// visit with another button name needs its states added here and in the list State() probes.
const char* kController = R"({"parameters": [], "layers": [{"name": "Base Layer", "defaultState": "Idle",
  "states": [{"name": "Idle"}, {"name": "LineA"}, {"name": "LineB"}, {"name": "OpenA"}, {"name": "CloseA"},
             {"name": "OpenB"}, {"name": "CloseB"}, {"name": "OpenC"}, {"name": "CloseC"}]}]})";

// Goes through the registry by name, the way a scene names its components. An unregistered name
// records a failure and gives null; EXPECT is used because a fatal ASSERT cannot return a value.
Component* AddByName(GameObject* go, const std::string& type) {
  const TypeInfo* info = TypeRegistry::Find(type);
  EXPECT_NE(info, nullptr) << type;
  return info ? info->add(*go) : nullptr;
}

// Plain pointers into one visit's objects, owning nothing; they are of no use after EndVisit. The
// animator sits on a separate layer object, not under the button.
struct Item {
  ui::Button* button = nullptr;
  Animator* animator = nullptr;
  GameObject* select = nullptr;
  GameObject* openMark = nullptr;
  GameObject* closeMark = nullptr;
};

class MapButtonListTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SerialContext ctx;
    auto controller = AnimatorController::FromText(kController, "Map", ctx);
    ASSERT_TRUE(controller) << controller.Error();
    // The registry takes ownership, so the raw pointer can be shared by the animators of every
    // visit in the test.
    controller_ = ObjectRegistry::Adopt(std::move(*controller));
  }

  // A visit of module's lesson: the camera on its reference object and one button per name.
  std::vector<Item> Visit(const std::string& module, std::vector<std::string> names) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    // Deliberately away from (0, 0, -6), so finding the camera there later proves that it was
    // reset.
    camera->transform()->SetPosition({1, 1, -5});
    camera_ = camera->AddComponent<Camera>();
    AddByName(GameObject::Create("MapReference"), module + ".CameraControl");
    GameObject* root = GameObject::Create("List");
    // The list stays inactive until its buttons, metas and mask are in place, so the panel does
    // not come to life half built.
    root->SetActive(false);
    root->AddComponent<RectTransform>();
    mask_ = GameObject::Create("Mask")->AddComponent<SpriteMask>();
    std::vector<Item> items;
    for (const std::string& n : names) {
      Item item;
      GameObject* go = GameObject::Create(n);
      go->AddComponent<RectTransform>()->SetParent(root->transform(), false);
      item.button = go->AddComponent<ui::Button>();
      // The three marks are handed only to the test's Item, never to the meta or the panel, so the
      // code under test has to find them itself.
      auto child = [go](const char* name) {
        GameObject* c = GameObject::Create(name);
        c->transform()->SetParent(go->transform(), false);
        return c;
      };
      item.select = child("Select_Image");
      item.openMark = child("Open_Image");
      item.closeMark = child("Close_Image");
      GameObject* layer = GameObject::Create("Layer" + n);
      item.animator = layer->AddComponent<Animator>();
      item.animator->SetRuntimeAnimatorController(controller_);
      auto* meta = dynamic_cast<MapKnowledgeMeta*>(AddByName(go, module + ".KnowledgeMeta"));
      // Button "A" gets LineA, OpenA and CloseA. The railway tests look at the Line state, the
      // profile tests at the Open and Close ones.
      meta->id = "Line" + n;
      meta->open = "Open" + n;
      meta->close = "Close" + n;
      meta->animator = item.animator;
      // A separate sprite for each button lets a pointer comparison tell whose mask is showing.
      meta->mask = ObjectRegistry::Adopt(std::make_unique<Sprite>());
      items.push_back(item);
    }
    list_ = dynamic_cast<MapKnowledgePanel*>(AddByName(root, module + ".KnowledgePanel"));
    list_->spriteMask = mask_;
    root->SetActive(true);
    StepFrames(2);
    return items;
  }
  // The animator is asked about one name at a time; "?" means that none of the listed states is
  // current.
  static std::string State(const Item& item) {
    for (const char* s : {"Idle", "LineA", "LineB", "OpenA", "CloseA", "OpenB", "CloseB", "OpenC", "CloseC"})
      if (item.animator->GetCurrentAnimatorStateInfo(0).IsName(s)) return s;
    return "?";
  }
  // Gives "open/-", "-/closed" or "-/-", so one string comparison checks both marks.
  static std::string Marks(const Item& item) {
    return std::string(item.openMark->activeSelf() ? "open" : "-") + "/" + (item.closeMark->activeSelf() ? "closed" : "-");
  }
  // Invokes the click event directly, without pointer input, then runs one frame so the animator
  // can enter the state just played.
  void Press(const Item& item) {
    item.button->onClick.Invoke();
    StepFrames(1);
  }
  // The visit ends: its list, camera and layers go.
  void EndVisit(const std::vector<Item>& items) {
    // The list root is reached through the first button, so items must not be empty. The layers
    // are roots of their own and go separately.
    GameObject::Destroy(items[0].button->transform()->parent()->gameObject());
    for (const Item& item : items) GameObject::Destroy(item.animator->gameObject());
    for (const char* name : {"Main Camera", "MapReference", "Mask"}) GameObject::Destroy(GameObject::Find(name));
    // The frame lets the destruction finish before another visit creates objects with the same
    // names. Until then list_, mask_ and camera_ must not be used.
    StepFrames(1);
  }
  Vector3 CameraAt() const { return camera_->transform()->position(); }

  AnimatorController* controller_ = nullptr;
  MapKnowledgePanel* list_ = nullptr;
  SpriteMask* mask_ = nullptr;
  Camera* camera_ = nullptr;
};

TEST_F(MapButtonListTest, ARailwayMapStartsOnItsFirstButtonAndEachPressShowsItsLayer) {
  for (const char* module : {"ZhongGuoTieLuGanXianFenBu", "ZhongGuoTieLu"}) {
    SCOPED_TRACE(module);
    std::vector<Item> items = Visit(module, {"A", "B"});
    EXPECT_TRUE(items[0].select->activeSelf());
    EXPECT_FALSE(items[1].select->activeSelf());
    EXPECT_EQ(State(items[0]), "LineA");
    EXPECT_EQ(mask_->sprite(), items[0].button->GetComponent<MapKnowledgeMeta>()->mask.get());
    EXPECT_EQ(CameraAt(), Vector3(0, 0, -6)) << "the camera reset";
    // Moved away again, so the next check sees a reset made by the press and not the one left from
    // the start.
    camera_->transform()->SetPosition({2, 2, -4});
    Press(items[1]);
    EXPECT_FALSE(items[0].select->activeSelf());
    EXPECT_TRUE(items[1].select->activeSelf());
    EXPECT_EQ(State(items[1]), "LineB");
    EXPECT_EQ(mask_->sprite(), items[1].button->GetComponent<MapKnowledgeMeta>()->mask.get());
    EXPECT_EQ(CameraAt(), Vector3(0, 0, -6));
    EndVisit(items);
  }
}

TEST_F(MapButtonListTest, TheSameProfileOpensClosesAndOpensAtOnce) {
  std::vector<Item> items = Visit("ZhongGuoDiXingPouMian", {"A", "B"});
  EXPECT_EQ(State(items[0]), "Idle") << "nothing opens by itself";
  // State and marks expected after each of three presses on the same button.
  const char* expected[][2] = {{"OpenA", "open/-"}, {"CloseA", "-/closed"}, {"OpenA", "open/-"}};
  for (auto& e : expected) {
    Press(items[0]);
    EXPECT_EQ(State(items[0]), e[0]);
    EXPECT_EQ(Marks(items[0]), e[1]);
    EXPECT_EQ(Marks(items[1]), "-/-");
  }
}

TEST_F(MapButtonListTest, AnotherProfileOpensAfterTheOpenOneHasClosed) {
  std::vector<Item> items = Visit("ZhongGuoDiXingPouMian", {"A", "B"});
  Press(items[0]);
  camera_->transform()->SetPosition({2, 2, -4});
  Press(items[1]);
  EXPECT_EQ(CameraAt(), Vector3(0, 0, -6)) << "every press resets the camera";
  EXPECT_EQ(State(items[0]), "CloseA") << "the open one closes at once";
  EXPECT_EQ(State(items[1]), "Idle");
  EXPECT_EQ(Marks(items[1]), "open/-") << "the pressed one's mark shows at once";
  EXPECT_EQ(Marks(items[0]), "-/-");
  EXPECT_TRUE(list_->initState());
  // The press has already run one frame, so slightly more than 0.3 s has passed, still short of
  // 0.35 s. The next 0.1 s crosses it.
  StepSeconds(0.3);
  EXPECT_EQ(State(items[1]), "Idle");
  StepSeconds(0.1);
  EXPECT_EQ(State(items[1]), "OpenB") << "0.35 s later";
  EXPECT_FALSE(list_->initState());
}

TEST_F(MapButtonListTest, APressDuringTheWaitCancelsThePendingOpen) {
  std::vector<Item> items = Visit("ZhongGuoDiXingPouMian", {"A", "B", "C"});
  Press(items[0]);
  Press(items[1]);  // A closes, B waits
  Press(items[2]);  // nothing is open: C opens at once, B's open is cancelled
  EXPECT_EQ(State(items[2]), "OpenC");
  // Far beyond the 0.35 s wait, so a pending open of B that had survived would show by now.
  StepSeconds(1.0);
  EXPECT_EQ(State(items[1]), "Idle") << "never two profiles open";
  EXPECT_EQ(State(items[2]), "OpenC");
  EXPECT_EQ(list_->preMeta(), items[2].button->GetComponent<MapKnowledgeMeta>());
}

TEST_F(MapButtonListTest, AVisitStartsWithNothingOpenWhateverThePreviousOneLeft) {
  std::vector<Item> first = Visit("ZhongGuoDiXingPouMian", {"A", "B"});
  Press(first[0]);
  EXPECT_FALSE(list_->initState());
  EndVisit(first);
  std::vector<Item> second = Visit("ZhongGuoDiXingPouMian", {"A", "B"});
  EXPECT_TRUE(list_->initState());
  // Press runs a single frame. Had the first visit's open profile been remembered, B would still
  // be waiting in Idle here.
  Press(second[1]);
  EXPECT_EQ(State(second[1]), "OpenB") << "the first press of the new visit opens at once";
}

}  // namespace
