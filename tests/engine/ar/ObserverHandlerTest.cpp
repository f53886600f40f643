// The default observer event handler (found and lost through its status filter), observers and
// handlers authored in scene data, and model targets created from a dataset.
#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/Task.h"
#include "tests/engine/ar/ArTestSupport.h"

namespace artest {

// What a scene binds found and lost to.
class FoundLostProbe : public Behaviour {
 public:
  // The scene text names this component by this string, so the name here, the one in
  // ENGINE_TEST_TYPE and the "type" in kScene have to agree.
  ENGINE_TYPE_NAME("ArFoundLostProbe")
  static void Reflect(TypeBuilder<FoundLostProbe>& t) {
    // The scene binds by these strings: "method": "Found" reaches Found() through this table, so a
    // renamed entry needs the same change in kScene.
    t.Method("Found", &FoundLostProbe::Found).Method("Lost", &FoundLostProbe::Lost);
  }
  void Found() { events.push_back("found"); }
  void Lost() { events.push_back("lost"); }
  std::vector<std::string> events;
};

}  // namespace artest

ENGINE_TEST_TYPE(artest::FoundLostProbe, engine::Behaviour, "ArFoundLostProbe")

namespace artest {
namespace {

using Events = std::vector<std::string>;
using Filter = DefaultObserverEventHandler::StatusFilter;

// Keeps two logs per target: `reports` holds the raw statuses from the observer, `events` holds
// what the handler made of them after its filter.
class ObserverHandlerTest : public ArTest {
 protected:
  // A target with a handler whose found and lost land in `events`.
  DefaultObserverEventHandler* MakeHandled(const std::string& name, Filter filter) {
    ImageTargetBehaviour* t = MakeTarget(name);
    auto* h = t->gameObject()->AddComponent<DefaultObserverEventHandler>();
    // The handler is already attached when the filter is set. That is early enough because a
    // session's first reports come with a later frame, not inside AddComponent.
    h->statusFilter = filter;
    // The name is captured by value, since the reference parameter ends with this call while the
    // listener runs frames later.
    h->OnTargetFound.AddListener([this, name] { events.push_back(name + " found"); });
    h->OnTargetLost.AddListener([this, name] { events.push_back(name + " lost"); });
    return h;
  }
  Events events;
};

// All twelve targets share one session. A first report raises an event even when the target was
// not found before: t0 (filter Tracked, status Tracked) gives "t0 found", and t1 (same filter,
// ExtendedTracked) gives "t1 lost".
TEST_F(ObserverHandlerTest, TheFirstReportOfASessionIsFoundOrLostByTheFilter) {
  struct Case {
    Filter filter;
    Status status;
    bool found;
  };
  // Three filters times four statuses. Each filter accepts one status more than the one before it,
  // and NoPose is outside all three.
  const Case cases[] = {
      {Filter::Tracked, Status::Tracked, true},
      {Filter::Tracked, Status::ExtendedTracked, false},
      {Filter::Tracked, Status::Limited, false},
      {Filter::Tracked, Status::NoPose, false},
      {Filter::Tracked_ExtendedTracked, Status::Tracked, true},
      {Filter::Tracked_ExtendedTracked, Status::ExtendedTracked, true},
      {Filter::Tracked_ExtendedTracked, Status::Limited, false},
      {Filter::Tracked_ExtendedTracked, Status::NoPose, false},
      {Filter::Tracked_ExtendedTracked_Limited, Status::Tracked, true},
      {Filter::Tracked_ExtendedTracked_Limited, Status::ExtendedTracked, true},
      {Filter::Tracked_ExtendedTracked_Limited, Status::Limited, true},
      {Filter::Tracked_ExtendedTracked_Limited, Status::NoPose, false},
  };
  MakeCamera();
  int i = 0;
  for (const Case& c : cases) {
    std::string name = "t" + std::to_string(i++);
    DefaultObserverEventHandler* h = MakeHandled(name, c.filter);
    EXPECT_EQ(h->InFilter(c.status), c.found) << name;
    // Set before the session starts, so this status is what the first report carries and no change
    // follows it.
    Simulator::SetTargetStatus(name, c.status);
  }
  Initialise();
  i = 0;
  for (const Case& c : cases) {
    std::string name = "t" + std::to_string(i++);
    // The index was already advanced while building the name, so the current case is i - 1.
    // Stopping here keeps a missing event from being read past the end of the vector.
    ASSERT_LT(static_cast<size_t>(i - 1), events.size());
    EXPECT_EQ(events[i - 1], name + (c.found ? " found" : " lost")) << StatusName(c.status);
  }
  // Twelve targets, twelve events: a target that raised both found and lost would show up here.
  EXPECT_EQ(events.size(), std::size(cases));
}

TEST_F(ObserverHandlerTest, LaterReportsRaiseOnlyWhenTheFilterIsCrossed) {
  ARCameraBehaviour* cam = MakeCamera();
  MakeHandled("earth", Filter::Tracked_ExtendedTracked);
  Initialise();
  // No status was set for "earth", so it counts as NoPose and the session opens with a lost.
  EXPECT_EQ(events, Events{"earth lost"});
  // Starting from lost, Limited stays outside the filter and raises nothing, Tracked crosses in
  // (found), ExtendedTracked and Tracked stay inside, NoPose crosses out (lost), and the last
  // Limited stays outside. Six changes give two events, with no frame stepped because changes
  // report at once.
  for (Status s : {Status::Limited, Status::Tracked, Status::ExtendedTracked, Status::Tracked, Status::NoPose,
                   Status::Limited})
    Simulator::SetTargetStatus("earth", s);
  EXPECT_EQ(events, (Events{"earth lost", "earth found", "earth lost"}));

  // A new session starts afresh: found again though it was found before the camera went off.
  Simulator::SetTargetStatus("earth", Status::Tracked);
  // Drops the found raised by the line above, so what follows counts the new session's events
  // alone.
  events.clear();
  cam->SetEnabled(false);
  StepFrames(1);
  cam->SetEnabled(true);
  StepFrames(1);
  EXPECT_EQ(events, Events{"earth found"});
  cam->SetEnabled(false);
  StepFrames(1);
  cam->SetEnabled(true);
  StepFrames(1);
  // Still no lost in between: switching the camera off raises nothing, and each restart makes the
  // handler judge the first report anew.
  EXPECT_EQ(events, (Events{"earth found", "earth found"}));
}

TEST_F(ObserverHandlerTest, AHandlerAddedBesideAnObserverSubscribesInEitherOrder) {
  MakeCamera();
  // Handler first, observer added to the same object afterwards.
  GameObject* go = GameObject::Create("Later");
  // At this point the object has no observer to subscribe to; the handler has to pick up the one
  // added two lines below.
  auto* h = go->AddComponent<DefaultObserverEventHandler>();
  h->OnTargetFound.AddListener([this] { events.push_back("later found"); });
  go->AddComponent<ImageTargetBehaviour>()->SetTargetName("later");
  // Observer first (the system adds the handler right after creating a target).
  MakeHandled("earth", Filter::Tracked);
  // The "*" covers both targets, so one call puts "later" and "earth" in view before the session
  // starts.
  Simulator::SetTargetStatus("*", Status::Tracked);
  Initialise();
  EXPECT_EQ(events, (Events{"later found", "earth found"}));

  // A destroyed handler is no longer called.
  Object::DestroyImmediate(h);
  // NoPose has to come first, because setting Tracked again would be no change and so no report.
  // With a live handler, the Tracked that follows would have added a second "later found".
  Simulator::SetTargetStatus("later", Status::NoPose);
  Simulator::SetTargetStatus("later", Status::Tracked);
  EXPECT_EQ(events.size(), 2u);
}

// An AR scene as a person writes it: the camera rig and an image target whose found and lost
// are bound to a component's methods.
const char* kScene = R"({
  "objects": [
    { "id": 1, "name": "ARCamera", "tag": "MainCamera",
      "components": [ { "type": "Camera" },
                      { "type": "ARCameraBehaviour", "fields": { "cameraImage": "AR/CameraImage" } } ] },
    { "id": 2, "name": "Listener", "components": [ { "id": 21, "type": "ArFoundLostProbe" } ] },
    { "id": 3, "name": "ImageTarget",
      "components": [
        { "type": "ImageTargetBehaviour", "fields": { "targetName": "globe-card" } },
        { "type": "DefaultObserverEventHandler",
          "fields": { "statusFilter": "Tracked",
                      "OnTargetFound": [ { "target": {"ref": 21}, "method": "Found" } ],
                      "OnTargetLost": [ { "target": {"ref": 21}, "method": "Lost" } ] } } ] },
    { "id": 4, "name": "ModelTarget",
      "components": [ { "type": "ModelTargetBehaviour", "enabled": false,
                        "fields": { "targetName": "earth", "dataset": "earth.xml" } } ] }
  ]
})";

// Checks the path from scene text to bound calls: first the loaded fields, then a running session
// whose events arrive at the probe through the bindings and not through listeners added in code.
TEST_F(ObserverHandlerTest, ScenesAuthorTheCameraTargetsAndTheirBindings) {
  SceneFile::Loaded r = SceneFile::LoadText(kScene, "ar-scene.json");
  ASSERT_TRUE(r.Ok());
  // The conditional keeps front() from being called on an empty list when the message is built.
  EXPECT_TRUE(r.Diagnostics().empty()) << (r.Diagnostics().empty() ? "" : r.Diagnostics().front());
  auto* probe = GameObject::Find("Listener")->GetComponent<FoundLostProbe>();
  auto* target = GameObject::Find("ImageTarget")->GetComponent<ImageTargetBehaviour>();
  auto* model = GameObject::Find("ModelTarget")->GetComponent<ModelTargetBehaviour>();
  auto* handler = GameObject::Find("ImageTarget")->GetComponent<DefaultObserverEventHandler>();
  // Stops before the null dereferences below if an object loaded without its component.
  ASSERT_TRUE(probe && target && model && handler);
  EXPECT_EQ(target->TargetName(), "globe-card");
  EXPECT_EQ(model->TargetName(), "earth");
  EXPECT_EQ(model->dataset, "earth.xml");
  EXPECT_EQ(handler->statusFilter, Filter::Tracked);
  EXPECT_EQ(AREngine::cameraBehaviour()->cameraImage, "AR/CameraImage");

  Initialise();
  Simulator::SetTargetStatus("globe-card", Status::Tracked);
  Simulator::SetTargetStatus("globe-card", Status::ExtendedTracked);
  // The first lost is the session's opening report, as "globe-card" had no status yet. Tracked
  // then gives found, and ExtendedTracked gives lost because this handler's filter is Tracked
  // alone.
  EXPECT_EQ(probe->events, (Events{"lost", "found", "lost"}));
  EXPECT_EQ(model->status(), Status::NoPose) << "disabled: never reports";
}

// There is no shared set-up: the first test starts a session itself, while the others create
// targets without a camera or an initialised engine.
class ModelTargetTest : public ArTest {};

TEST_F(ModelTargetTest, CreatedInTheActiveSceneAfterItsDelay) {
  MakeCamera();
  Initialise();
  // With a delay of 3 the operation is still open after two frames and done after the third.
  Simulator::SetTargetCreationDelayFrames(3);
  TargetOperationPtr op = AREngine::CreateModelTargetAsync("earth.xml", "earth");
  ASSERT_NE(op, nullptr);
  StepFrames(2);
  EXPECT_FALSE(op->isDone());
  StepFrames(1);
  ASSERT_TRUE(op->isDone());
  EXPECT_FALSE(op->failed()) << op->error();
  ModelTargetBehaviour* t = op->target();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->TargetName(), "earth");
  EXPECT_EQ(t->dataset, "earth.xml");
  EXPECT_TRUE(t->enabled());
  EXPECT_TRUE(t->gameObject()->activeInHierarchy());
  EXPECT_EQ(t->gameObject()->scene(), SceneManager::GetActiveScene());

  // What the system does on completion: the handler added right away gets the target's first
  // report of the running session, in the next frame.
  Record(t);
  // Has to happen before the next frame: the new target's first report is still pending here, and
  // a handler added after it would miss the opening lost.
  auto* h = t->gameObject()->AddComponent<DefaultObserverEventHandler>();
  Events events;
  h->OnTargetLost.AddListener([&] { events.push_back("lost"); });
  EXPECT_TRUE(reports.empty());
  StepFrames(1);
  EXPECT_EQ(reports, std::vector<std::string>{"earth:NO_POSE"});
  EXPECT_EQ(events, Events{"lost"});

  Object::DestroyImmediate(t->gameObject());
  // The operation does not keep its target alive or hand out a stale pointer; once the object is
  // destroyed, target() gives null.
  EXPECT_EQ(op->target(), nullptr);
}

TEST_F(ModelTargetTest, AwaitedByATaskResumesOnTheMainLoop) {
  GameObject* go = GameObject::Create("Loader");
  auto* owner = go->AddComponent<Behaviour>();
  std::string named;
  // The coroutine keeps a reference to `out` across its suspension, so the string passed in must
  // outlive it. Here `named` lives until the frames below have been stepped.
  auto load = [](std::string& out) -> Task {
    auto op = AREngine::CreateModelTargetAsync("earth.xml", "earth");
    co_await op;
    op->target()->gameObject()->SetName("DynamicModelTarget_" + op->target()->TargetName());
    out = op->target()->gameObject()->name();
  };
  owner->StartCoroutine(load(named));
  // Enough frames for the creation to finish and the task to resume; if the task did not reach its
  // end, `named` would still be empty.
  StepFrames(4);
  EXPECT_EQ(named, "DynamicModelTarget_earth");
}

TEST_F(ModelTargetTest, FailsForAMissingDatasetOrAnUnknownTarget) {
  struct Case {
    const char* dataset;
    const char* target;
    const char* error;
  };
  // File and target are checked separately, and names are case-sensitive: "Earth" is refused
  // although "earth" exists. A path that leaves the dataset folder gets its own error instead of
  // "not found".
  const Case cases[] = {
      {"moon.xml", "earth", "dataset 'moon.xml' not found"},
      {"earth.txt", "earth", "dataset 'earth.txt' not found"},
      {"earth.xml", "moon", "has no model target 'moon'"},
      {"earth.xml", "Earth", "has no model target 'Earth'"},
      {"../Scenes/earth.xml", "earth", "is not a file of the dataset folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dataset + std::string(" / ") + c.target);
    TargetOperationPtr op = AREngine::CreateModelTargetAsync(c.dataset, c.target);
    StepFrames(2);
    ASSERT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_NE(op->error().find(c.error), std::string::npos) << op->error();
    EXPECT_EQ(op->target(), nullptr);
  }
  // A failed operation leaves no half-made target behind in the scene.
  EXPECT_EQ(FindObjectsOfType<ModelTargetBehaviour>(true).size(), 0u);
}

TEST_F(ModelTargetTest, ReadsEveryModelTargetOfADatasetAndRefusesBrokenOnes) {
  // Datasets are looked up under this root, so it has to be set before the first creation.
  Resources::SetRoot(GLOBE_TEST_DIR "/fixtures");
  struct Case {
    const char* dataset;
    const char* target;
    const char* error;  // "" for success
  };
  const Case cases[] = {
      {"shelf.xml", "globe-small", ""},
      {"shelf.xml", "globe-large", ""},
      {"shelf.xml", "card", "has no model target 'card'"},
      {"broken.xml", "broken", "is not valid XML"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    TargetOperationPtr op = AREngine::CreateModelTargetAsync(c.dataset, c.target);
    StepFrames(2);
    ASSERT_TRUE(op->isDone());
    // An empty error text marks a success row: its first character is the terminating zero, so
    // failed() must be false there.
    EXPECT_EQ(op->failed(), *c.error != 0);
    // Searching for "" matches at position 0, so this line tests the text for the failing rows and
    // passes for the others.
    EXPECT_NE(op->error().find(c.error), std::string::npos) << op->error();
    EXPECT_EQ(op->target() != nullptr, *c.error == 0);
  }
}

}  // namespace
}  // namespace artest
