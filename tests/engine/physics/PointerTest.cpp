// The pointer and 3-D objects: mouse messages on colliders, and the event system's physics
// raycaster.
#include "PhysicsTestUtil.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventData.h"
#include "engine/ui/PhysicsRaycaster.h"

using namespace engine;
using namespace phystest;

namespace {

// Sends pointer positions and button states at a ball in front of a camera and compares the
// resulting messages, or raycast results, with exact lists. MouseRecorder on the ball appends to
// this shared log, and Frame clears it, sends one round of mouse events and returns what arrived.
// Physics remembers the hovered and pressed collider between rounds, so the order of the Frame
// calls within a test matters.
std::vector<std::string> g_mouse;

// Logs the object's name with the message, in order of arrival, so a comparison checks the
// sequence as well as the content.
class MouseRecorder : public MonoBehaviour, public IMouseHandler {
 public:
  void OnMouseEnter() override { g_mouse.push_back(name() + " Enter"); }
  void OnMouseOver() override { g_mouse.push_back(name() + " Over"); }
  void OnMouseExit() override { g_mouse.push_back(name() + " Exit"); }
  void OnMouseDown() override { g_mouse.push_back(name() + " Down"); }
  void OnMouseDrag() override { g_mouse.push_back(name() + " Drag"); }
  void OnMouseUp() override { g_mouse.push_back(name() + " Up"); }
  void OnMouseUpAsButton() override { g_mouse.push_back(name() + " UpAsButton"); }
};

class PointerTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    // The log is global and would otherwise carry messages over from the test before.
    g_mouse.clear();
    GameObject* go = NewObject("Main Camera", {0, 0, -10});
    go->SetTag("MainCamera");
    camera = go->AddComponent<Camera>();
    ball = Sphere("ball", {0, 0, 0}, 1);
    ball->gameObject()->AddComponent<MouseRecorder>();
  }
  Vector2 centre() const { return Vector2(Screen::width() / 2.0f, Screen::height() / 2.0f); }
  // One frame of mouse messages; returns what they were.
  std::vector<std::string> Frame(Vector2 at, bool down, bool held, bool up) {
    g_mouse.clear();
    Physics::SendMouseEvents(at, down, held, up);
    return g_mouse;
  }
  using Names = std::vector<std::string>;
  Camera* camera = nullptr;
  SphereCollider* ball = nullptr;
  // A pixel near the corner of the screen, well off the ball.
  const Vector2 away{10, 10};
};

TEST_F(PointerTest, MouseMessagesFollowThePointerAndButtonZero) {
  EXPECT_EQ(Frame(away, false, false, false), Names{});
  EXPECT_EQ(Frame(centre(), false, false, false), (Names{"ball Enter", "ball Over"}));
  EXPECT_EQ(Physics::mouseOverCollider(), ball);
  EXPECT_EQ(Frame(centre(), true, true, false), (Names{"ball Over", "ball Down"}));
  // The press from the line before is still held, so the ball gets the drag although the pointer
  // has left it. The release below goes to the ball for the same reason.
  EXPECT_EQ(Frame(away, false, true, false), (Names{"ball Exit", "ball Drag"})) << "drag goes on off the ball";
  EXPECT_EQ(Frame(away, false, false, true), (Names{"ball Up"})) << "released elsewhere: no UpAsButton";
  EXPECT_EQ(Frame(centre(), true, true, false), (Names{"ball Enter", "ball Over", "ball Down"}));
  EXPECT_EQ(Frame(centre(), false, false, true), (Names{"ball Over", "ball Up", "ball UpAsButton"}));
  // This press belongs to no collider, so the release over the ball in the next call brings
  // neither Up nor UpAsButton.
  EXPECT_EQ(Frame(away, true, true, false), (Names{"ball Exit"})) << "a press on nothing";
  EXPECT_EQ(Frame(centre(), false, false, true), (Names{"ball Enter", "ball Over"})) << "its release over the ball";
}

TEST_F(PointerTest, MouseMessagesSkipIgnoreRaycastAndLayersTheCameraDoesNotDraw) {
  // Layer 2 is Ignore Raycast. The next case uses an ordinary layer and takes its bit out of the
  // camera's culling mask instead.
  ball->gameObject()->SetLayer(2);
  EXPECT_EQ(Frame(centre(), true, true, false), Names{});
  ball->gameObject()->SetLayer(8);
  camera->SetCullingMask(~(1 << 8));
  EXPECT_EQ(Frame(centre(), true, true, false), Names{});
  camera->SetCullingMask(-1);
  // Enter appears again here because the pointer never counted as over the ball in the two calls
  // before.
  EXPECT_EQ(Frame(centre(), false, false, false), (Names{"ball Enter", "ball Over"}));
}

TEST_F(PointerTest, TheFrameDrivesMouseMessagesFromInput) {
  InputInjector::MouseMove(centre());
  InputInjector::Click(centre(), 0);
  // Frame is not used here, so the log gathers the messages of all three frames.
  StepFrames(3);
  std::vector<std::string> wanted = {"ball Enter", "ball Down", "ball Up", "ball UpAsButton"};
  std::vector<std::string> seen;
  for (const std::string& e : g_mouse)
    if (e != "ball Over" && e != "ball Drag") seen.push_back(e);
  EXPECT_EQ(seen, wanted);
}

TEST_F(PointerTest, PhysicsRaycasterReportsHitsNearestFirstForItsCamera) {
  Sphere("behind", {0, 0, 5}, 1)->gameObject()->SetLayer(8);
  auto* raycaster = camera->gameObject()->AddComponent<ui::PhysicsRaycaster>();
  EXPECT_EQ(raycaster->eventCamera(), camera);

  // Checks what must hold for any result, then returns the names for easy comparison together with
  // the full results.
  auto cast = [&](Vector2 at) {
    ui::PointerEventData data;
    data.position = at;
    std::vector<ui::RaycastResult> results;
    raycaster->Raycast(data, results);
    std::vector<std::string> names;
    for (auto& r : results) {
      EXPECT_EQ(r.module.get(), raycaster);
      EXPECT_EQ(r.screenPosition, at);
      names.push_back(r.gameObject->name());
    }
    return std::make_pair(names, results);
  };
  auto [names, results] = cast(centre());
  ASSERT_EQ(names, (Names{"ball", "behind"}));
  EXPECT_LT(results[0].distance, results[1].distance);
  ExpectNear(results[0].worldPosition, {0, 0, -1}, 1e-3f, "point");
  ExpectNear(results[0].worldNormal, {0, 0, -1}, 1e-3f, "normal");
  EXPECT_EQ(results[1].index, 1.0f);

  // From here on one limit is tried at a time, and a setting is put back before the next is
  // tested, so a failure points at a single cause.
  raycaster->eventMask = ~(1 << 8);
  EXPECT_EQ(cast(centre()).first, Names{"ball"}) << "eventMask";
  raycaster->eventMask = -1;
  camera->SetCullingMask(1 << 8);
  EXPECT_EQ(cast(centre()).first, Names{"behind"}) << "the camera's culling mask";
  camera->SetCullingMask(-1);
  raycaster->maxRayIntersections = 1;
  EXPECT_EQ(cast(centre()).first, Names{"ball"}) << "maxRayIntersections";
  raycaster->maxRayIntersections = 0;
  // From the camera at z = -10 the ball's front is 9 away and that of the sphere behind is 14, so
  // 12 falls between them. The ball being found also shows that a maxRayIntersections of 0 does
  // not mean no hits.
  camera->SetFarClipPlane(12.0f);
  EXPECT_EQ(cast(centre()).first, Names{"ball"}) << "the far clip plane";
  // The centre of the screen is at 0.5 of its width, beyond a viewport 0.4 wide. The far plane is
  // still at 12, which would let the ball through, so the empty result comes from the viewport.
  camera->SetRect(Rect(0, 0, 0.4f, 1));
  EXPECT_EQ(cast(centre()).first, Names{}) << "outside the camera's viewport";
}

}  // namespace
