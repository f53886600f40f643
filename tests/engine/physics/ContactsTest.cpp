// Trigger and collision messages of the contact pass: the sequence over FixedUpdate steps, which
// pairs message at all, who receives, the contact itself, and handlers that misbehave.
#include <optional>
#include <stdexcept>

#include "PhysicsTestUtil.h"
#include "engine/core/Time.h"
#include "engine/render/Primitives.h"

using namespace engine;
using namespace phystest;

namespace {

// Places shapes in and out of touch, runs the contact pass and compares the messages their
// handlers receive. A Recorder writes each message to its own list and to this shared one, which
// adds the receiver's name and so shows the order across objects; the fixture clears the shared
// list before each test. Most tests call Physics::Simulate, where one call is one pass, and the
// rest step frames. Passes build on each other: a new pair gives an enter, a lasting one a stay,
// and one that parts an exit.
std::vector<std::string> g_events;

// Records every trigger and collision message as "<receiver> <Message> <other>".
class Recorder : public MonoBehaviour, public ITriggerHandler, public ICollisionHandler {
 public:
  void OnTriggerEnter(Collider* other) override { Log("TriggerEnter", other->name()); }
  void OnTriggerStay(Collider* other) override { Log("TriggerStay", other->name()); }
  void OnTriggerExit(Collider* other) override { Log("TriggerExit", other->name()); }
  void OnCollisionEnter(Collision* c) override {
    Log("CollisionEnter", c->collider()->name());
    // A copy, because the tests read the collision after the pass has returned.
    last = *c;
  }
  void OnCollisionStay(Collision* c) override { Log("CollisionStay", c->collider()->name()); }
  void OnCollisionExit(Collision* c) override {
    Log("CollisionExit", c->collider()->name());
    last = *c;
  }
  void Log(const char* what, const std::string& other) {
    // With a stamp the entry reads "TriggerEnter ball@4", without one "TriggerEnter ball".
    std::string e = std::string(what) + " " + other + (stepStamp ? "@" + std::to_string(*stepStamp) : "");
    heard.push_back(e);
    g_events.push_back(name() + " " + e);
  }
  std::vector<std::string> heard;  // this receiver's messages
  // Points at a running step counter, read anew for each message. Null leaves the stamp out.
  const int* stepStamp = nullptr;
  // Empty until the first collision, then overwritten by each enter and exit but not by a stay.
  std::optional<Collision> last;
};

// Moves its object along x by `speed` each FixedUpdate step and counts the steps.
class Mover : public MonoBehaviour {
 public:
  void FixedUpdate() override {
    ++steps;
    transform()->Translate(Vector3(speed, 0, 0), Space::World);
  }
  float speed = 0.5f;
  int steps = 0;
};

class ContactsTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    g_events.clear();
  }
};

TEST_F(ContactsTest, KinematicSphereCrossingABoxTriggerEntersStaysAndExits) {
  BoxCollider* gate = Box("gate", {0, 0, 0}, {2, 2, 2});
  gate->SetIsTrigger(true);
  SphereCollider* ball = Sphere("ball", {-3, 0, 0}, 0.25f);
  // Without a body on either side the pair would send nothing; a kinematic one is enough for a
  // trigger and leaves the movement to Mover.
  ball->gameObject()->AddComponent<Rigidbody>()->isKinematic = true;
  auto* mover = ball->gameObject()->AddComponent<Mover>();
  auto* gateHeard = gate->gameObject()->AddComponent<Recorder>();
  auto* ballHeard = ball->gameObject()->AddComponent<Recorder>();
  gateHeard->stepStamp = ballHeard->stepStamp = &mover->steps;

  // x after step n is -3 + 0.5 n; the ball touches the gate while |x| <= 1.25: steps 4 to 8.
  while (mover->steps < 12) StepFrames(1);
  using Heard = std::vector<std::string>;
  // The stamps also fix the order inside a step: FixedUpdate moves the ball first and the contact
  // pass follows. Step 4 puts it at x = -1 and the enter already carries @4. Step 9 puts it at
  // 1.5, and the exit comes in that same step. Any steps after that add no messages.
  EXPECT_EQ(gateHeard->heard, (Heard{"TriggerEnter ball@4", "TriggerStay ball@5", "TriggerStay ball@6",
                                     "TriggerStay ball@7", "TriggerStay ball@8", "TriggerExit ball@9"}));
  EXPECT_EQ(ballHeard->heard, (Heard{"TriggerEnter gate@4", "TriggerStay gate@5", "TriggerStay gate@6",
                                     "TriggerStay gate@7", "TriggerStay gate@8", "TriggerExit gate@9"}));
}

TEST_F(ContactsTest, PairsMessageOnlyWithTheOriginalsBodyRules) {
  enum Body { Static, Kinematic, Dynamic };
  struct Side {
    Body body;
    bool trigger;
  };
  struct Case {
    Side a, b;
    const char* expected;  // what "a" receives: "", "Trigger" or "Collision"
  };
  // The rows come down to two rules. If either side is a trigger, the pair sends trigger messages
  // as soon as one side has a body, kinematic or dynamic. If both are solid, it sends collision
  // messages only when at least one body is dynamic, so two kinematic bodies pass through each
  // other unheard.
  const Case cases[] = {
      {{Static, false}, {Static, false}, ""},
      {{Static, true}, {Static, false}, ""},
      {{Static, true}, {Static, true}, ""},
      {{Static, false}, {Kinematic, false}, ""},
      {{Kinematic, false}, {Kinematic, false}, ""},
      {{Static, false}, {Kinematic, true}, "Trigger"},
      {{Static, true}, {Kinematic, false}, "Trigger"},
      {{Kinematic, true}, {Kinematic, true}, "Trigger"},
      {{Static, false}, {Dynamic, false}, "Collision"},
      {{Kinematic, false}, {Dynamic, false}, "Collision"},
      {{Dynamic, false}, {Dynamic, false}, "Collision"},
      {{Dynamic, true}, {Static, false}, "Trigger"},
  };
  auto make = [](const char* name, Side s) {
    // Both spheres share one centre, so they overlap whatever their radius, and the body rules
    // alone decide the outcome.
    SphereCollider* c = Sphere(name, {0, 0, 0});
    c->SetIsTrigger(s.trigger);
    // Static means no Rigidbody at all.
    if (s.body != Static) c->gameObject()->AddComponent<Rigidbody>()->isKinematic = s.body == Kinematic;
    c->gameObject()->AddComponent<Recorder>();
    return c;
  };
  for (const Case& c : cases) {
    g_events.clear();
    SphereCollider* a = make("a", c.a);
    SphereCollider* b = make("b", c.b);
    Physics::Simulate(Time::fixedDeltaTime());
    std::string expected = *c.expected ? std::string(c.expected) + "Enter" : "";
    std::string got;
    // Cuts the message name out of the entry: in "a TriggerEnter b" it starts at index 2 and ends
    // before the space at 14, which leaves "TriggerEnter".
    for (const std::string& e : g_events)
      if (e.rfind("a ", 0) == 0) got = e.substr(2, e.find(' ', 2) - 2);
    EXPECT_EQ(got, expected) << "a " << c.a.body << (c.a.trigger ? " trigger" : "") << ", b " << c.b.body
                             << (c.b.trigger ? " trigger" : "");
    // One entry per side, or none at all; a message that reached only one of them would fail here.
    EXPECT_EQ(g_events.size(), expected.empty() ? 0u : 2u) << "both sides hear of it";
    Object::DestroyImmediate(a->gameObject());
    Object::DestroyImmediate(b->gameObject());
    // A pass with both spheres gone, so that nothing of this pair is remembered when the next case
    // begins.
    Physics::Simulate(Time::fixedDeltaTime());
  }
}

TEST_F(ContactsTest, CollisionNamesTheOtherBodyAndAContactPointingAtTheReceiver) {
  // A dynamic ball with its collider on a child, sunk into the top of a static box (top at y = 1).
  GameObject* body = NewObject("body", {0, 0.9f, 0});
  body->AddComponent<Rigidbody>();
  auto* bodyRec = body->AddComponent<Recorder>();
  SphereCollider* ball = Sphere("ball", {0, 0.9f, 0}, 0.5f);
  // The collider now belongs to the body on its parent, so messages go both to the collider's own
  // object and to the body's.
  ball->transform()->SetParent(body->transform());
  auto* ballRec = ball->gameObject()->AddComponent<Recorder>();
  BoxCollider* floor = Box("floor", {0, 0, 0}, {2, 2, 2});
  auto* floorRec = floor->gameObject()->AddComponent<Recorder>();

  Physics::Simulate(Time::fixedDeltaTime());
  // One contact gives three messages: the ball's object and the body's object hear of the floor,
  // and the floor hears once, of the ball.
  EXPECT_EQ(g_events, (std::vector<std::string>{"ball CollisionEnter floor", "body CollisionEnter floor",
                                                "floor CollisionEnter ball"}));
  ASSERT_TRUE(ballRec->last && bodyRec->last && floorRec->last);
  const Collision& onBall = *ballRec->last;
  EXPECT_EQ(onBall.collider(), floor);
  EXPECT_EQ(onBall.gameObject(), floor->gameObject());
  // The floor has no Rigidbody, so there is none to name.
  EXPECT_EQ(onBall.rigidbody(), nullptr);
  ASSERT_EQ(onBall.contactCount(), 1);
  ContactPoint p = onBall.GetContact(0);
  EXPECT_EQ(p.thisCollider(), ball);
  EXPECT_EQ(p.otherCollider(), floor);
  ExpectNear(p.normal, {0, 1, 0}, 1e-4f, "from the floor up into the ball");
  ExpectNear(p.point, {0, 1, 0}, 1e-4f, "on the floor's top");
  // The ball's centre at y = 0.9 is 0.1 below the floor's top and its radius is 0.5, so it must
  // rise 0.6 to come free. Overlap is negative.
  EXPECT_NEAR(p.separation, -0.6f, 1e-4f);
  EXPECT_THROW(onBall.GetContact(1), OutOfRangeError);

  const Collision& onFloor = *floorRec->last;
  EXPECT_EQ(onFloor.collider(), ball);
  EXPECT_EQ(onFloor.gameObject(), body) << "the body's object, not the collider's";
  EXPECT_EQ(onFloor.transform(), body->transform());
  // Each receiver gets the normal pointing at itself, so the same contact is reversed for the
  // floor.
  ExpectNear(onFloor.GetContact(0).normal, {0, -1, 0}, 1e-4f, "from the ball down into the floor");

  // Moving the body carries the child collider along and parts the pair.
  body->transform()->SetPosition({0, 5, 0});
  g_events.clear();
  Physics::Simulate(Time::fixedDeltaTime());
  // The exit reaches the same three receivers as the enter did.
  EXPECT_EQ(g_events.size(), 3u);
  EXPECT_EQ(floorRec->last->contactCount(), 0) << "an exit has no contact";
}

TEST_F(ContactsTest, DisabledBehavioursHearAndAThrowingHandlerDoesNotSilenceTheOthers) {
  struct Thrower : MonoBehaviour, ITriggerHandler {
    void OnTriggerEnter(Collider*) override { throw std::runtime_error("handler broke"); }
  };
  SphereCollider* zone = Sphere("zone", {0, 0, 0});
  zone->SetIsTrigger(true);
  // Added before the Recorder on the same object: if handlers run in the order they were added, a
  // dispatch that stopped at the exception would leave the Recorder silent.
  zone->gameObject()->AddComponent<Thrower>();
  // Disabling a behaviour does not stop its physics messages.
  zone->gameObject()->AddComponent<Recorder>()->SetEnabled(false);
  SphereCollider* probe = Sphere("probe", {0.5f, 0, 0});
  probe->gameObject()->AddComponent<Rigidbody>()->isKinematic = true;

  Physics::Simulate(Time::fixedDeltaTime());
  EXPECT_EQ(g_events, (std::vector<std::string>{"zone TriggerEnter probe"}));
  EXPECT_TRUE(LogContains("handler broke"));
  // The log names the message as well as the error, which tells a reader which handler failed.
  EXPECT_TRUE(LogContains("OnTriggerEnter"));
}

TEST_F(ContactsTest, AColliderLeavingTheWorldEndsThePairWithoutExit) {
  SphereCollider* zone = Sphere("zone", {0, 0, 0});
  zone->SetIsTrigger(true);
  zone->gameObject()->AddComponent<Recorder>();
  SphereCollider* probe = Sphere("probe", {0.5f, 0, 0});
  probe->gameObject()->AddComponent<Rigidbody>()->isKinematic = true;

  Physics::Simulate(0.02f);
  // Disabling the collider takes it out of the world. The next pass forgets the pair without
  // telling anyone.
  probe->SetEnabled(false);
  Physics::Simulate(0.02f);
  // Coming back counts as a new pair, so the overlap sends a second enter, not a stay.
  probe->SetEnabled(true);
  Physics::Simulate(0.02f);
  // Deactivating the whole object ends the pair just as silently.
  probe->gameObject()->SetActive(false);
  Physics::Simulate(0.02f);
  // Four passes, two messages: enter, nothing, enter, nothing.
  EXPECT_EQ(g_events, (std::vector<std::string>{"zone TriggerEnter probe", "zone TriggerEnter probe"}));
}

TEST_F(ContactsTest, AHandlerThatDestroysTheOtherSideEndsThePairQuietly) {
  struct Eater : MonoBehaviour, ITriggerHandler {
    void OnTriggerEnter(Collider* other) override {
      ++meals;
      // The object disappears in the middle of the dispatch, so the pass has to check that both
      // sides still exist before it sends the next message or keeps the pair.
      Object::DestroyImmediate(other->gameObject());
    }
    int meals = 0;
  };
  SphereCollider* mouth = Sphere("mouth", {0, 0, 0});
  mouth->SetIsTrigger(true);
  auto* eater = mouth->gameObject()->AddComponent<Eater>();
  SphereCollider* food = Sphere("food", {0.5f, 0, 0});
  food->gameObject()->AddComponent<Rigidbody>()->isKinematic = true;
  auto* foodHeard = food->gameObject()->AddComponent<Recorder>();
  Physics::Simulate(0.02f);
  EXPECT_EQ(eater->meals, 1);
  EXPECT_LE(foodHeard->heard.size(), 1u) << "at most the enter it may hear before it is eaten";
  g_events.clear();
  // Two further passes, as a pair wrongly kept from the first could show up as a stay or an exit
  // in either of them.
  Physics::Simulate(0.02f);
  Physics::Simulate(0.02f);
  EXPECT_EQ(eater->meals, 1);
  EXPECT_TRUE(g_events.empty()) << "no stay and no exit for a destroyed collider";
  // Meeting a destroyed collider must not surface as a logged exception either.
  EXPECT_EQ(CountLogOfType(LogType::Exception), 0);
}

TEST_F(ContactsTest, IgnoredLayersAndPairsNeverMessage) {
  SphereCollider* zone = Sphere("zone", {0, 0, 0});
  zone->SetIsTrigger(true);
  zone->gameObject()->AddComponent<Recorder>();
  SphereCollider* probe = Sphere("probe", {0.5f, 0, 0});
  probe->gameObject()->AddComponent<Rigidbody>()->isKinematic = true;
  probe->gameObject()->SetLayer(8);

  // The layers are set as (8, 0) and asked as (0, 8): the order does not matter. The probe is on
  // layer 8 and the zone on layer 0.
  Physics::IgnoreLayerCollision(8, 0);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, 8));
  Physics::Simulate(0.02f);
  EXPECT_TRUE(g_events.empty()) << "layers";
  // The layer rule is lifted before the pair rule is set, so the second silence is due to the pair
  // rule alone.
  Physics::IgnoreLayerCollision(8, 0, false);
  Physics::IgnoreCollision(zone, probe);
  // Asked in the opposite order to the call above; a pair is ignored both ways.
  EXPECT_TRUE(Physics::GetIgnoreCollision(probe, zone));
  Physics::Simulate(0.02f);
  EXPECT_TRUE(g_events.empty()) << "pair";
  Physics::IgnoreCollision(zone, probe, false);
  // The shapes have overlapped all along, yet the first message is an enter: an ignored pair is
  // not remembered as touching.
  Physics::Simulate(0.02f);
  EXPECT_EQ(g_events, (std::vector<std::string>{"zone TriggerEnter probe"}));
}

TEST_F(ContactsTest, ADetectorCapsuleTouchesAMeshWhereItCrossesTheSurface) {
  // A region of the globe's surface (a square at z = 5 facing the camera) and a long thin detector
  // reaching from the camera into the globe, as the continents overlay sets them up.
  MeshCollider* region = MeshObject("region", SquareMesh(), {0, 0, 5});
  auto* regionHeard = region->gameObject()->AddComponent<Recorder>();
  // The scale stretches the height of 1 to 6, and the turn about x lays it along z around the
  // centre at z = 4.
  GameObject* detector = NewObject("detector", {0, 0, 4}, {1, 6, 1}, {90, 0, 0});
  auto* capsule = detector->AddComponent<CapsuleCollider>();
  capsule->SetRadius(0.05f);
  capsule->SetHeight(1.0f);
  capsule->SetIsTrigger(true);
  // The trigger is on the detector and so is the body; the region needs neither to take part.
  detector->AddComponent<Rigidbody>()->isKinematic = true;
  auto* detectorHeard = detector->AddComponent<Recorder>();
  // Its long axis, y, turned onto z: 6 units from z = 1 to z = 7.
  Bounds b = capsule->bounds();
  EXPECT_NEAR(b.min().z, 1.0f, 1e-4f);
  EXPECT_NEAR(b.max().z, 7.0f, 1e-4f);

  using Heard = std::vector<std::string>;
  Physics::Simulate(0.02f);
  EXPECT_EQ(regionHeard->heard, Heard{"TriggerEnter detector"});
  EXPECT_EQ(detectorHeard->heard, Heard{"TriggerEnter region"});
  // The square reaches from x = -1 to 1 and the detector is 0.05 thick to each side, so at x = 3
  // they are well apart.
  detector->transform()->SetPosition({3, 0, 4});  // beside the region
  Physics::Simulate(0.02f);
  EXPECT_EQ(regionHeard->heard, (Heard{"TriggerEnter detector", "TriggerExit detector"}));
  EXPECT_EQ(detectorHeard->heard, (Heard{"TriggerEnter region", "TriggerExit region"}));
  g_events.clear();
  detector->transform()->SetPosition({0, 0, 1.5f});  // short of the surface (reaches z = 4.5)
  Physics::Simulate(0.02f);
  // The pair already ended in the pass before, so staying apart sends nothing more.
  EXPECT_TRUE(g_events.empty());
}

TEST_F(ContactsTest, ASolidDetectorCapsuleCollidesWithEachMeshRegionItsAxisCrossesNamingItInTheContact) {
  // Two regions side by side on a globe's near face, and a detector that hangs under a turned
  // camera, stretched along its forward axis as far as the globe: as the globe slides under the
  // line of sight the detector meets one region after the other.
  GameObject* globe = NewObject("globe", {0, 0, 6});
  // At z = 5 the west square covers x from -2 to 0 and the east one from 0.01 to 2.01. The gap
  // keeps them from sharing an edge.
  MeshCollider* west = MeshObject("west", SquareMesh(), {-1, 0, 5});
  MeshCollider* east = MeshObject("east", SquareMesh(), {1.01f, 0, 5});
  // Parented once they are placed, so moving the globe later shifts both regions together.
  west->transform()->SetParent(globe->transform());
  east->transform()->SetParent(globe->transform());
  auto* eastHeard = east->gameObject()->AddComponent<Recorder>();
  GameObject* camera = NewObject("camera", {0, 0, 0}, Vector3::one(), {0, 10, 0});
  GameObject* detector = NewObject("detector", {0, 0, 0});
  detector->transform()->SetParent(camera->transform(), true);
  // The quarter turn about x lays the capsule's y axis along the camera's forward direction,
  // whatever way the camera faces.
  detector->transform()->SetRotation(camera->transform()->rotation() * Quaternion::Euler(90, 0, 0));
  // The default height of 2 becomes 12, centred on the camera. It reaches 6 forward, which at 10
  // degrees is about z = 5.9 and so past the regions at 5.
  detector->transform()->SetLocalScale({1, 6, 1});
  auto* capsule = detector->AddComponent<CapsuleCollider>();
  capsule->SetRadius(0.01f);
  detector->AddComponent<Rigidbody>();  // a dynamic body: solid pairs send collisions
  auto* heard = detector->AddComponent<Recorder>();
  // The axis runs along the camera's forward, turned 10 degrees towards +x.
  const Vector3 forward = camera->transform()->forward();

  using Heard = std::vector<std::string>;
  Physics::Simulate(0.02f);
  // At z = 5 the axis is at x = 5 tan 10 degrees, about 0.88, which lies inside the east square
  // only.
  ASSERT_EQ(heard->heard, Heard{"CollisionEnter east"});
  EXPECT_EQ(eastHeard->heard, Heard{"CollisionEnter detector"});
  ASSERT_EQ(heard->last->contactCount(), 1);
  ContactPoint p = heard->last->GetContact(0);
  EXPECT_EQ(p.otherCollider(), east);
  EXPECT_EQ(p.thisCollider(), capsule);
  // Forward is stretched until its z is 5, which gives the crossing point, about (0.88, 0, 5).
  ExpectNear(p.point, forward * (5.0f / forward.z), 1e-3f, "where the axis crosses the region");

  // The shift of 1.6 puts west at -0.4 to 1.6 and east at 1.61 to 3.61, so the unmoved axis at
  // 0.88 now crosses west.
  globe->transform()->SetPosition({1.6f, 0, 6});  // the west region moves under the line of sight
  Physics::Simulate(0.02f);
  // One pass ends the old pair and begins the new one, and the exit comes first. A receiver that
  // keeps the current region can therefore clear it on exit and set it on enter without losing the
  // new one.
  EXPECT_EQ(heard->heard, (Heard{"CollisionEnter east", "CollisionExit east", "CollisionEnter west"}));
  // `last` was written by the exit and then by the enter, so it describes west and has a contact
  // again.
  ASSERT_EQ(heard->last->contactCount(), 1);
  EXPECT_EQ(heard->last->GetContact(0).otherCollider(), west);
  EXPECT_EQ(heard->last->collider(), west);
}

TEST_F(ContactsTest, ABallInsideAMeshTouchesItOnlyWhenTheMeshIsConvex) {
  // The cube is scaled to reach 2 from its centre, and the ball of radius 0.5 in the middle comes
  // nowhere near its faces.
  MeshCollider* hull = MeshObject("hull", GetPrimitiveMesh(PrimitiveType::Cube), {0, 0, 0}, {4, 4, 4});
  hull->gameObject()->AddComponent<Recorder>();
  SphereCollider* ball = Sphere("ball", {0, 0, 0}, 0.5f);
  ball->SetIsTrigger(true);
  ball->gameObject()->AddComponent<Rigidbody>()->isKinematic = true;
  Physics::Simulate(0.02f);
  EXPECT_TRUE(g_events.empty()) << "a concave mesh is a surface";
  // A convex mesh counts as a solid volume, so the same ball now touches it. The change takes
  // effect in the next pass without recreating the collider.
  hull->SetConvex(true);
  Physics::Simulate(0.02f);
  EXPECT_EQ(g_events, (std::vector<std::string>{"hull TriggerEnter ball"}));
}

TEST_F(ContactsTest, NothingRunsWhileAutoSimulationIsOff) {
  SphereCollider* zone = Sphere("zone", {0, 0, 0});
  zone->SetIsTrigger(true);
  zone->gameObject()->AddComponent<Recorder>();
  Sphere("probe", {0.5f, 0, 0})->gameObject()->AddComponent<Rigidbody>()->isKinematic = true;
  // Frames still advance below, but no contact pass runs in them, although the two shapes overlap
  // from the start.
  Physics::SetAutoSimulation(false);
  StepSeconds(0.2);
  EXPECT_TRUE(g_events.empty());
  Physics::SetAutoSimulation(true);
  StepSeconds(0.2);
  ASSERT_FALSE(g_events.empty());
  // Only the first message is compared, since stays may follow it, depending on how many steps fit
  // into the time.
  EXPECT_EQ(g_events[0], "zone TriggerEnter probe");
}

}  // namespace
