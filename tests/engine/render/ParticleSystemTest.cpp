// Particle systems: how many particles live over time (rate, bursts, lifetime, loop, cap), the
// play/stop/pause states, repeatable randomness, and the shapes particles start from.
#include <gtest/gtest.h>

#include "RenderTestUtil.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;
using rendertest::Near;

namespace {

// Drives particle systems with fixed frame steps, or directly through Emit and Simulate, and
// checks counts, states and positions. Make returns a silent system with a known seed; a test then
// sets its modules, starts it and advances time with StepFrames, 60 frames to the second. Expected
// counts follow from rate, burst times and lifetime, so changing one of these settings changes the
// numbers below it. The play-on-awake test builds its own object, because it needs the defaults
// that Make switches off.
class ParticleSystemTest : public rendertest::RenderTest {
 protected:
  // A system that does not start by itself, with a fixed seed.
  ParticleSystem* Make(const char* name = "Sparks") {
    GameObject* go = GameObject::Create(name);
    // The object is inactive while the component is added and set up; on an active object the
    // system would start playing at once, before playOnAwake could be cleared.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main().playOnAwake = false;
    ps->SetUseAutoRandomSeed(false);
    ps->SetRandomSeed(7);
    go->SetActive(true);
    return ps;
  }
};

TEST_F(ParticleSystemTest, RateEmitsParticlesPerSecondAndLifetimeRemovesThem) {
  ParticleSystem* ps = Make();
  // Particles come at 0.1 s, 0.2 s and so on. At 0.5 s five exist, and the first dies at 0.55 s;
  // from then on births and deaths balance at five on the checked frames.
  ps->main().startLifetime = 0.45f;  // between emissions, so no particle dies on a frame boundary
  ps->emission().rateOverTime = 10.0f;
  ps->Play();
  struct Check {
    int frames;  // at 60 frames a second, cumulative
    int live;
  } checks[] = {{6, 1}, {30, 5}, {60, 5}, {120, 5}};
  int done = 0;
  for (const Check& c : checks) {
    // The table is cumulative, so just the difference is stepped: 6, 24, 30 and 60 frames.
    StepFrames(c.frames - done);
    done = c.frames;
    EXPECT_EQ(ps->particleCount(), c.live) << "after " << c.frames << " frames";
  }
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_TRUE(ps->isEmitting());
}

TEST_F(ParticleSystemTest, BurstsFireOncePerCycleAndAgainEachLoop) {
  ParticleSystem* ps = Make();
  ps->main().duration = 1.0f;
  // Outlives the test, so counts only add up: 30, 35, 40, 70.
  ps->main().startLifetime = 10.0f;
  ps->emission().rateOverTime = 0.0f;
  // The second burst emits 5 particles in 2 cycles 0.25 s apart, at 0.5 s and 0.75 s.
  ps->emission().bursts = {ParticleSystem::Burst(0.0f, 30), ParticleSystem::Burst(0.5f, 5, 2, 0.25f)};
  ps->Play();
  StepFrames(1);
  EXPECT_EQ(ps->particleCount(), 30);  // the burst at 0 fires in the first frame
  StepFrames(30);                      // 0.52 s: the first cycle of the second burst
  EXPECT_EQ(ps->particleCount(), 35);
  StepFrames(15);                      // 0.77 s: its second cycle
  EXPECT_EQ(ps->particleCount(), 40);
  StepFrames(15);                      // past 1 s: the loop starts again with the burst at 0
  EXPECT_EQ(ps->particleCount(), 70);
}

TEST_F(ParticleSystemTest, ANonLoopingSystemStopsOnceItsParticlesDie) {
  ParticleSystem* ps = Make();
  ps->main().loop = false;
  ps->main().duration = 0.5f;
  ps->main().startLifetime = 0.25f;
  ps->emission().rateOverTime = 20.0f;
  ps->Play();
  StepFrames(30);  // 0.5 s: emission over
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());  // its last particles are still alive
  EXPECT_GT(ps->particleCount(), 0);
  // The last particles are born by 0.5 s and live 0.25 s, so 50 frames, about 0.83 s, outlast
  // them.
  StepFrames(20);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, StopPauseAndClear) {
  ParticleSystem* ps = Make();
  // One particle per frame, which makes the count equal to the frames played.
  ps->emission().rateOverTime = 60.0f;
  ps->Play();
  StepFrames(10);
  int n = ps->particleCount();
  EXPECT_EQ(n, 10);

  ps->Pause();
  EXPECT_TRUE(ps->isPaused());
  Vector3 before = ps->particles().front().position;
  StepFrames(10);
  EXPECT_EQ(ps->particleCount(), n);  // frozen
  EXPECT_TRUE(Near(ps->particles().front().position, before));
  ps->Play();  // resumes, without restarting
  StepFrames(1);
  EXPECT_EQ(ps->particleCount(), n + 1);

  ps->Stop();  // emission ends, the particles go on
  // A stopped system reports not playing at once, even with live particles, unlike one that has
  // run out its duration.
  EXPECT_FALSE(ps->isPlaying());
  StepFrames(5);
  EXPECT_EQ(ps->particleCount(), n + 1);
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);

  ps->Play();
  StepFrames(3);
  // Takes effect in the call itself, with no frame needed.
  ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsTheLiveCount) {
  ParticleSystem* ps = Make();
  ps->main().maxParticles = 12;
  ps->emission().bursts = {ParticleSystem::Burst(0.0f, 50)};
  ps->Play();
  StepFrames(2);
  // Of the 50 in the burst, 38 never appear, and the second frame does not bring them in late.
  EXPECT_EQ(ps->particleCount(), 12);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
  // Each run has its own system and destroys it at the end. The particles are copied out first, so
  // they can be compared afterwards.
  auto run = [this](uint32_t seed) {
    ParticleSystem* ps = Make();
    ps->SetRandomSeed(seed);
    // Speed and size are ranges, so that the seed has something visible to decide.
    ps->main().startSpeed = MinMaxCurve(1.0f, 5.0f);
    ps->main().startSize = MinMaxCurve(0.1f, 0.3f);
    ps->emission().rateOverTime = 30.0f;
    ps->Play();
    StepFrames(20);
    std::vector<ParticleSystem::Particle> out;
    ps->GetParticles(out);
    Object::DestroyImmediate(ps->gameObject());
    return out;
  };
  auto a = run(3), b = run(3), c = run(4);
  ASSERT_EQ(a.size(), b.size());
  ASSERT_FALSE(a.empty());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_TRUE(Near(a[i].position, b[i].position, 1e-6f));
    EXPECT_FLOAT_EQ(a[i].startSize, b[i].startSize);
  }
  EXPECT_FALSE(Near(a.back().position, c.back().position, 1e-6f));

  // Automatic seeds come from engine::Random, so InitState repeats them too.
  auto autoRun = [this] {
    // Resets the global generator before the system draws its seed from it, so both runs draw the
    // same one.
    Random::InitState(42);
    ParticleSystem* ps = Make();
    ps->SetUseAutoRandomSeed(true);
    ps->Emit(1);
    ps->Play();
    StepFrames(10);
    Vector3 p = ps->particles().back().position;
    Object::DestroyImmediate(ps->gameObject());
    return p;
  };
  EXPECT_TRUE(Near(autoRun(), autoRun(), 1e-6f));
}

TEST_F(ParticleSystemTest, ShapesPlaceAndAimNewParticles) {
  ParticleSystem* ps = Make();
  ps->main().startSpeed = 2.0f;
  ps->shape().radius = 0.5f;

  ps->shape().shapeType = ParticleSystemShapeType::Sphere;
  // No frame is stepped after Emit, so the positions checked are the starting ones.
  ps->Emit(50);
  for (const auto& p : ps->particles()) {
    EXPECT_LE(p.position.magnitude(), 0.5f + 1e-4f);
    EXPECT_NEAR(p.velocity.magnitude(), 2.0f, 1e-4f);
  }
  // Removes the sphere's particles, which would fail the cone's checks.
  ps->Clear();

  ps->shape().shapeType = ParticleSystemShapeType::Cone;
  ps->shape().angle = 30.0f;
  ps->Emit(50);
  for (const auto& p : ps->particles()) {
    EXPECT_NEAR(p.position.z, 0.0f, 1e-5f);  // from the base disc
    EXPECT_GT(p.velocity.z, 0.0f);           // along +z, within the cone
    // The angle is measured from the axis to the side, so the whole cone is 60 degrees wide.
    EXPECT_LE(Vector3::Angle(p.velocity, Vector3::forward()), 30.0f + 1e-3f);
  }
}

TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheObjectWorldOnesStay) {
  for (auto space : {ParticleSystemSimulationSpace::Local, ParticleSystemSimulationSpace::World}) {
    ParticleSystem* ps = Make();
    ps->main().simulationSpace = space;
    // With no speed and no shape the particle starts at the object's origin and stays there, so
    // the later move of the object is all that can shift it.
    ps->main().startSpeed = 0.0f;
    ps->shape().enabled = false;
    ps->Emit(1);
    ps->transform()->SetPosition(Vector3(3, 0, 0));
    Vector3 world = ps->WorldPosition(ps->particles().front());
    EXPECT_NEAR(world.x, space == ParticleSystemSimulationSpace::Local ? 3.0f : 0.0f, 1e-5f);
    Object::DestroyImmediate(ps->gameObject());
  }
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWithTheObjectAndARendererComesAlong) {
  GameObject* go = GameObject::Create("Smoke");
  auto* ps = go->AddComponent<ParticleSystem>();
  EXPECT_TRUE(ps->isPlaying());
  auto* r = go->GetComponent<ParticleSystemRenderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->sharedMaterial()->shader()->name(), "Particles/Standard Unlit");
  StepFrames(6);
  EXPECT_GT(ps->particleCount(), 0);
  DynamicGeometry g;
  r->BuildGeometry(Vector3::right(), Vector3::up(), g);
  // Four corners for each particle's quad.
  EXPECT_EQ(g.positions.size(), 4u * ps->particleCount());
  go->SetActive(false);  // deactivating stops and clears
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  // Activation starts the system again, not just its first creation.
  go->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, SimulateAdvancesAndLeavesItPaused) {
  ParticleSystem* ps = Make();
  ps->emission().rateOverTime = 10.0f;
  // One second at 10 per second gives 10 particles without Play or a frame step. The system is
  // then paused, so the frames below add none.
  ps->Simulate(1.0f);
  EXPECT_TRUE(ps->isPaused());
  EXPECT_EQ(ps->particleCount(), 10);
  StepFrames(10);
  EXPECT_EQ(ps->particleCount(), 10);
}

}  // namespace
