// The plate movement board: a bold label in the title's font at the screen point of every anchor
// in front of the main camera (none for one behind it, even after the camera turns), the arrows
// hidden from start-up and switched by the direction button, home, and a click that does not load.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lessons/PlateMovement/PlateMovementUIManager.h"
#include "tests/lessons/LoopbackContent.h"

using namespace engine;
using globe::PlateMovementUIManager;

namespace {

// The board is left inactive by BuildBoard, so a test can add its anchors first and then activate
// the canvas to start the manager. Anchors need BuildBoard before them, because they are stored in
// the manager.
class PlateMovementTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    frameTime = 0.05;
    Screen::SetResolution(1280, 720);
    SceneManager::RegisterScene("StudentDownloadManager", [] { GameObject::Create("Catalogue"); });
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    // From z = -10 the camera looks towards positive z: anchors at z = 0 lie in front of it and
    // one at z = -20 behind.
    cam->transform()->SetPosition({0, 0, -10});
    camera = cam->AddComponent<Camera>();
  }
  void StartContent(bool click = true) {
    // Without the clip the store still starts, and only the manager's own request for it fails.
    if (click) content.Add(PlateMovementUIManager::kClickAddress, lessontest::Wav(0.1f), "AudioClip");
    ASSERT_TRUE(content.Start([this](const std::function<bool()>& p) { return StepUntil(p); }));
  }
  static GameObject* Ui(const std::string& name, Transform* parent, Vector2 size = {100, 100}) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>()->SetSizeDelta(size);
    if (parent) go->transform()->SetParent(parent, false);
    return go;
  }
  // Registers a plain scene object, not a UI element, with the manager. It has to be called before
  // the canvas is activated, since labels are placed once at the start.
  GameObject* Anchor(const std::string& name, Vector3 at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    m->uI_anchor.emplace_back(go);
    return go;
  }
  // An overlay canvas over the whole screen; the labels go into a full-screen rectangle.
  void BuildBoard() {
    GameObject* canvas = Ui("Canvas", nullptr, {1280, 720});
    // Inactive from here on, so the manager does not start before its references are set. The test
    // activates it through root.
    canvas->SetActive(false);
    canvas->AddComponent<Canvas>();
    m = canvas->AddComponent<PlateMovementUIManager>();
    // As large as the screen and centred, so the target's local origin is the screen point (640,
    // 360).
    GameObject* target = Ui("Labels", canvas->transform(), {1280, 720});
    m->target_rectTransform = Ref<RectTransform>(RectTransform::From(target->transform()));
    m->uI_Text_Root = Ref<Transform>(target->transform());
    auto* title = Ui("Title", canvas->transform())->AddComponent<ui::Text>();
    // Naming a font here gives the labels something definite to take over; the test compares the
    // resolved fonts.
    title->SetFont("Sans Title");
    m->title = Ref<ui::Text>(title);
    // Left active on purpose: if the arrows are hidden later, the manager did it.
    m->arrowObject = Ref<GameObject>(Ui("Arrows", canvas->transform()));
    m->img_direction = Ref<GameObject>(Ui("Img_direction", canvas->transform()));
    m->img_direction->AddComponent<ui::Image>();
    m->img_home = Ref<GameObject>(Ui("Img_home", canvas->transform()));
    m->img_home->AddComponent<ui::Image>();
    root = canvas;
  }
  static void Click(GameObject* button) {
    auto* trigger = button->GetComponent<ui::EventTrigger>();
    ASSERT_NE(trigger, nullptr) << button->name() << " is not bound";
    ui::PointerEventData e;
    e.pointerCurrentRaycast.gameObject = Ref<GameObject>(button);
    trigger->OnPointerClick(e);
  }
  // Home's trigger stands for the whole binding step, which also completes when the click fails to
  // load.
  bool Ready() { return StepUntil([&] { return m->img_home->GetComponent<ui::EventTrigger>() != nullptr; }); }
  // Labels are looked up as "Text_" plus the anchor's name under the text root. Null means that no
  // label was made for the anchor.
  GameObject* Label(const std::string& name) const {
    Transform* t = m->uI_Text_Root->Find("Text_" + name);
    return t ? t->gameObject() : nullptr;
  }

  lessontest::LoopbackContent content;
  Camera* camera = nullptr;
  GameObject* root = nullptr;
  // Owned by the canvas object and null until BuildBoard; Anchor, Ready and Label all dereference
  // it.
  PlateMovementUIManager* m = nullptr;
};

TEST_F(PlateMovementTest, LabelsOnlyTheAnchorsInFrontOfTheCameraAtTheirScreenPoints) {
  StartContent();
  BuildBoard();
  Anchor("亚欧板块", {0, 0, 0});
  GameObject* pacific = Anchor("太平洋板块", {2, 1, 0});
  Anchor("南极洲板块", {0, 0, -20});  // behind the camera
  root->SetActive(true);
  StepFrames(1);  // it starts

  // Three anchors but two elements: the one behind the camera gets no entry at all, not an empty
  // one. The assertion stops the test before labels are looked up.
  ASSERT_EQ(m->uI_element.size(), 2u);
  EXPECT_EQ(Label("南极洲板块"), nullptr);
  for (const char* name : {"亚欧板块", "太平洋板块"}) {
    SCOPED_TRACE(name);
    GameObject* label = Label(name);
    ASSERT_NE(label, nullptr);
    auto* text = label->GetComponent<ui::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), name);
    EXPECT_EQ(text->fontSize(), 40);
    EXPECT_EQ(text->alignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(text->fontStyle(), ui::FontStyle::Bold);
    EXPECT_EQ(text->ResolvedFont(), m->title->ResolvedFont());
    EXPECT_EQ(label->transform()->localScale(), Vector3::one());
  }
  // The screen centre is the target's local origin; the pacific anchor lies up and to the right.
  EXPECT_NEAR(Label("亚欧板块")->transform()->localPosition().x, 0, 1e-2f);
  EXPECT_NEAR(Label("亚欧板块")->transform()->localPosition().y, 0, 1e-2f);
  // The expected place comes from the camera's own projection. Subtracting half of 1280 x 720
  // moves the origin from the screen corner to the centre, where the target's local space has it.
  const Vector3 p = camera->WorldToScreenPoint(pacific->transform()->position());
  const Vector3 at = Label("太平洋板块")->transform()->localPosition();
  EXPECT_NEAR(at.x, p.x - 640, 0.5f);
  EXPECT_NEAR(at.y, p.y - 360, 0.5f);
  // Guards against a pass in which the projection and the label both sit at the centre.
  EXPECT_GT(at.x, 10);
  EXPECT_EQ(at.z, 0);

  // Placed once: the camera turning round neither labels the anchor behind nor moves the others.
  camera->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
  StepFrames(3);
  EXPECT_EQ(Label("南极洲板块"), nullptr);
  EXPECT_EQ(m->uI_element.size(), 2u);
  EXPECT_EQ(Label("太平洋板块")->transform()->localPosition(), at);
  ASSERT_TRUE(Ready());
  EXPECT_EQ(CountLogOfType(LogType::Warning) + CountLogOfType(LogType::Error), 0) << LogText();
}

TEST_F(PlateMovementTest, TheDirectionButtonSwitchesTheArrowsAndHomeGoesToTheCatalogue) {
  StartContent();
  BuildBoard();
  root->SetActive(true);
  StepFrames(1);
  // Checked after one frame and before Ready, so hiding the arrows does not depend on the click
  // having loaded.
  EXPECT_FALSE(m->arrowObject->activeSelf()) << "hidden from start-up";
  ASSERT_TRUE(Ready());
  Click(m->img_direction.get());
  // No frame is stepped between the click and this check, so a switch delayed until the pulse ends
  // would fail.
  EXPECT_TRUE(m->arrowObject->activeSelf()) << "at once, not after the pulse";
  StepSeconds(0.3);
  EXPECT_EQ(m->img_direction->transform()->localScale(), Vector3::one()) << "the pulse ended";
  // The second press hides the arrows again, which shows that the button toggles rather than only
  // shows them.
  Click(m->img_direction.get());
  EXPECT_FALSE(m->arrowObject->activeSelf());
  Click(m->img_home.get());
  StepSeconds(0.3);
  EXPECT_NE(GameObject::Find("Catalogue"), nullptr);
}

TEST_F(PlateMovementTest, AClickThatDoesNotLoadLeavesTheButtonsBoundAndSilent) {
  StartContent(false);
  BuildBoard();
  root->SetActive(true);
  ASSERT_TRUE(Ready());
  // Ready has returned by now, so the failed load has been reported, and exactly once.
  EXPECT_EQ(CountLog("platemovement_voice/click.mp3 did not load"), 1) << LogText();
  // With no clip to play, the press must still reach the arrows, and home must still change the
  // scene.
  Click(m->img_direction.get());
  EXPECT_TRUE(m->arrowObject->activeSelf());
  Click(m->img_home.get());
  StepSeconds(0.3);
  EXPECT_NE(GameObject::Find("Catalogue"), nullptr);
}

}  // namespace
