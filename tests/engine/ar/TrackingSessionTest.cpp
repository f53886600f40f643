// Tracking sessions: which observers report and when, placement of tracked targets, the camera
// picture on the AR camera, and the F/L keys.
#include <gtest/gtest.h>

#include "engine/core/Error.h"
#include "engine/input/Input.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/TypeRegistry.h"
#include "tests/engine/ar/ArTestSupport.h"

namespace artest {

// Reads its target's world position in Update, to show placement happens before Update.
class PoseProbe : public Behaviour {
 public:
  ENGINE_TYPE_NAME("ArPoseProbe")
  Ref<ObserverBehaviour> target;
  Vector3 seen;
  void Update() override {
    if (target) seen = target->transform()->position();
  }
};

}  // namespace artest

ENGINE_TEST_TYPE(artest::PoseProbe, engine::Behaviour, "ArPoseProbe")

namespace artest {
namespace {

using Reports = std::vector<std::string>;

class TrackingSessionTest : public ArTest {
 protected:
  void SetUp() override {
    ArTest::SetUp();
    cam = MakeCamera();
    earth = MakeTarget("earth");
  }
  ARCameraBehaviour* cam = nullptr;
  ImageTargetBehaviour* earth = nullptr;
};

TEST_F(TrackingSessionTest, SessionStartReportsEveryEnabledObserverOnce) {
  ImageTargetBehaviour* moon = MakeTarget("moon");
  Simulator::SetTargetStatus("moon", Status::Tracked);
  Initialise();
  // The session starts with the initialisation: a globe out of view gives a first lost.
  EXPECT_EQ(reports, (Reports{"earth:NO_POSE", "moon:TRACKED"}));
  EXPECT_EQ(earth->status(), Status::NoPose);
  EXPECT_EQ(moon->status(), Status::Tracked);
  StepFrames(3);
  EXPECT_EQ(reports.size(), 2u) << "nothing more without a change";

  // During the session a change reports at once; a repeat of the same status does not.
  Simulator::SetTargetStatus("earth", Status::Tracked);
  Simulator::SetTargetStatus("earth", Status::Tracked);
  EXPECT_EQ(reports, (Reports{"earth:NO_POSE", "moon:TRACKED", "earth:TRACKED"}));
}

TEST_F(TrackingSessionTest, NothingIsReportedWhileTheCameraIsOff) {
  Initialise();
  reports.clear();
  cam->SetEnabled(false);
  EXPECT_FALSE(AREngine::IsTracking());
  Simulator::SetTargetStatus("earth", Status::Tracked);
  Simulator::SetTargetStatus("earth", Status::NoPose);
  StepFrames(3);
  EXPECT_TRUE(reports.empty());

  // Switching it on starts a session: one report, although nothing changed since the last one.
  cam->SetEnabled(true);
  EXPECT_TRUE(reports.empty()) << "session-start reports come in the next tracking pass";
  StepFrames(1);
  EXPECT_EQ(reports, Reports{"earth:NO_POSE"});
  StepFrames(2);
  EXPECT_EQ(reports.size(), 1u);
}

TEST_F(TrackingSessionTest, ACameraSwitchedOffBeforeItsSessionStartsReportsNothing) {
  Initialise();
  reports.clear();
  cam->SetEnabled(false);
  cam->SetEnabled(true);
  cam->SetEnabled(false);
  StepFrames(2);
  EXPECT_TRUE(reports.empty());
}

TEST_F(TrackingSessionTest, DisabledObserversNeverReportAndReportOnceWhenEnabled) {
  ImageTargetBehaviour* moon = MakeTarget("moon", false);
  Initialise();
  Simulator::SetTargetStatus("moon", Status::Tracked);
  Simulator::SetTargetStatus("*", Status::ExtendedTracked);
  StepFrames(2);
  EXPECT_EQ(reports, (Reports{"earth:NO_POSE", "earth:EXTENDED_TRACKED"}));
  EXPECT_EQ(moon->status(), Status::NoPose);

  reports.clear();
  moon->SetEnabled(true);
  // Its one report waits for the pass; a change meanwhile is folded into it.
  Simulator::SetTargetStatus("moon", Status::Limited);
  EXPECT_TRUE(reports.empty());
  StepFrames(1);
  EXPECT_EQ(reports, Reports{"moon:LIMITED"});
  StepFrames(2);
  EXPECT_EQ(reports.size(), 1u);

  // Disabled again before its pass: nothing.
  reports.clear();
  moon->SetEnabled(false);
  moon->SetEnabled(true);
  moon->SetEnabled(false);
  StepFrames(2);
  EXPECT_TRUE(reports.empty());
}

TEST_F(TrackingSessionTest, AThrowingSubscriberIsLoggedAndTheOthersStillReport) {
  earth->OnTargetStatusChanged = [](ObserverBehaviour*, Status) { throw engine::ArgumentError("probe failure"); };
  ImageTargetBehaviour* moon = MakeTarget("moon");
  Initialise();
  EXPECT_TRUE(LogContains("probe failure"));
  EXPECT_EQ(reports, Reports{"moon:NO_POSE"});
  EXPECT_EQ(moon->status(), Status::NoPose);
}

TEST_F(TrackingSessionTest, TrackedTargetsStandWhereTheCameraSeesThem) {
  cam->transform()->SetPositionAndRotation(Vector3(1, 2, 3), Quaternion::Euler(0, 90, 0));
  auto* probe = GameObject::Create("Probe")->AddComponent<PoseProbe>();
  probe->target = earth;
  Pose pose;
  pose.position = Vector3(0, 0.1f, 0.5f);
  pose.rotation = Quaternion::Euler(0, 0, 30);
  Simulator::SetTargetStatus("earth", Status::Tracked, pose);
  Initialise();
  auto near = [](Vector3 a, Vector3 b) { return Vector3::Distance(a, b) < 1e-4f; };
  // Camera turned 90 degrees about y: its forward is +x.
  EXPECT_TRUE(near(earth->transform()->position(), Vector3(1.5f, 2.1f, 3)));
  EXPECT_LT(Quaternion::Angle(earth->transform()->rotation(), Quaternion::Euler(0, 90, 0) * pose.rotation), 0.01f);
  EXPECT_TRUE(near(probe->seen, Vector3(1.5f, 2.1f, 3))) << "placed before Update";

  // The target follows the camera every frame while tracked (extended and limited too) ...
  for (Status s : {Status::ExtendedTracked, Status::Limited}) {
    Simulator::SetTargetStatus("earth", s);
    cam->transform()->SetPosition(cam->transform()->position() + Vector3(0, 0, 1));
    StepFrames(1);
    EXPECT_TRUE(near(probe->seen, cam->transform()->TransformPoint(pose.position))) << StatusName(s);
  }
  // ... and stays where it was last seen once lost.
  Vector3 last = earth->transform()->position();
  Simulator::SetTargetStatus("earth", Status::NoPose);
  cam->transform()->SetPosition(Vector3(-5, 0, 0));
  StepFrames(1);
  EXPECT_TRUE(near(earth->transform()->position(), last));
}

TEST_F(TrackingSessionTest, KeysFAndLPutEveryTargetInAndOutOfView) {
  ImageTargetBehaviour* moon = MakeTarget("moon");
  Initialise();
  reports.clear();
  InputInjector::Key(KeyCode::F);
  StepFrames(1);
  EXPECT_EQ(reports, (Reports{"earth:TRACKED", "moon:TRACKED"}));
  EXPECT_EQ(Simulator::TargetStatus("a name never seen"), Status::Tracked) << "F covers future names";
  InputInjector::Key(KeyCode::L);
  StepFrames(2);
  EXPECT_EQ(moon->status(), Status::NoPose);
  EXPECT_EQ(earth->status(), Status::NoPose);
  EXPECT_EQ(reports.size(), 4u);
}

TEST_F(TrackingSessionTest, TheCameraPictureShowsWhileTrackingRuns) {
  Camera* camera = cam->GetComponent<Camera>();
  StepFrames(1);
  EXPECT_EQ(camera->backgroundTexture(), nullptr) << "not before initialisation";
  Initialise();
  Texture* picture = camera->backgroundTexture();
  ASSERT_NE(picture, nullptr);
  EXPECT_GT(picture->width(), 0);

  cam->SetEnabled(false);
  EXPECT_EQ(camera->backgroundTexture(), nullptr);
  cam->SetEnabled(true);
  EXPECT_EQ(camera->backgroundTexture(), picture);

  // The simulator's picture wins over the behaviour's and the default one.
  Texture2D* mine = Texture2D::Create(8, 4);
  Simulator::SetCameraImage(mine);
  StepFrames(1);
  EXPECT_EQ(camera->backgroundTexture(), mine);
  EXPECT_EQ(Simulator::CameraImage(), mine);
  Simulator::SetCameraImage(nullptr);

  // A missing picture of the behaviour is reported once; the default one shows.
  cam->cameraImage = "AR/NoSuchPicture";
  StepFrames(3);
  EXPECT_EQ(camera->backgroundTexture(), picture);
  EXPECT_EQ(CountLog("AR/NoSuchPicture"), 1);
}

}  // namespace
}  // namespace artest
