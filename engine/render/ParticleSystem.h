// ParticleSystem: particles emitted, moved and aged on the CPU; ParticleSystemRenderer draws them.
//
//   auto* ps = go->AddComponent<ParticleSystem>();      // adds a ParticleSystemRenderer too
//   ps->main().startLifetime = 2.0f;
//   ps->emission().rateOverTime = 20.0f;
//   ps->emission().bursts = {ParticleSystem::Burst(0.0f, 30)};
//   ps->Play();
//
// The modules are plain structs with public fields (ps->main().loop = false), standing for the
// original's module properties. Values that may vary are MinMaxCurves (a constant, a random
// value between two constants, or a curve over the system's normalised time) and MinMaxGradients.
//
// Simulation, once per frame in the Animation phase (after Update, before LateUpdate), by the
// frame's scaled delta time times main().simulationSpeed:
//   - emission runs while playing: rateOverTime particles per second (fractions carry over to
//     later frames) and bursts when the system's time passes theirs; the time runs to
//     main().duration, then wraps (loop) or emission ends (the system stops once its particles
//     are gone); main().startDelay holds everything back after Play;
//   - each particle starts at a point of the shape (cone, sphere, hemisphere, box, circle) with
//     the shape's direction times startSpeed, startSize, startColor and startLifetime, and moves
//     by its velocity plus gravity (0, -9.81, 0) times gravityModifier until its life is over;
//   - simulationSpace Local keeps particles in the transform's space (they move with it), World
//     in world space; main().maxParticles caps the live count; scalingMode and prewarm are
//     stored for scene data only.
// Random values come from the system's own generator: seeded from randomSeed when
// useAutoRandomSeed is false (the same seed gives the same particles), else from engine::Random
// at each Play (so Random::InitState makes runs repeatable too).
//
// States, as in the original: Play starts (or resumes after Pause; does nothing while playing);
// Stop ends emission (StopEmittingAndClear also removes the particles; those left keep moving
// until they die); Pause freezes everything; Clear removes the particles. isPlaying is true
// from Play until Stop, or until a non-looping system has ended and its last particle died.
// Simulate(t) advances a paused system by t seconds in fixed steps and leaves it paused.
// playOnAwake plays each time the object becomes active; deactivating stops and clears it.
// The calls that take withChildren apply to the systems below as well.
#pragma once

#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;

// The original's numbers.
enum class ParticleSystemCurveMode { Constant = 0, Curve = 1, TwoCurves = 2, TwoConstants = 3 };
enum class ParticleSystemGradientMode { Color = 0, Gradient = 1, TwoColors = 2, TwoGradients = 3 };
enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };
enum class ParticleSystemScalingMode { Hierarchy = 0, Local = 1, Shape = 2 };
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };
enum class ParticleSystemShapeType { Sphere = 0, Hemisphere = 2, Cone = 4, Box = 5, Circle = 10 };
enum class ParticleSystemRenderMode { Billboard = 0, Stretch = 1, HorizontalBillboard = 2, VerticalBillboard = 3,
                                      Mesh = 4, None = 5 };

// A value that may vary: Constant, TwoConstants (random between), Curve or TwoCurves (over time,
// times curveMultiplier). Scene files write a constant as a bare number.
struct MinMaxCurve {
  ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
  float constantMin = 0;
  float constantMax = 0;  // the constant of mode Constant
  AnimationCurve curveMin;
  AnimationCurve curveMax;  // the curve of mode Curve
  float curveMultiplier = 1;

  MinMaxCurve() = default;
  MinMaxCurve(float constant) : constantMax(constant) {}  // NOLINT: a constant reads as one
  MinMaxCurve(float min, float max) : mode(ParticleSystemCurveMode::TwoConstants), constantMin(min), constantMax(max) {}
  MinMaxCurve(float multiplier, AnimationCurve curve)
      : mode(ParticleSystemCurveMode::Curve), curveMax(std::move(curve)), curveMultiplier(multiplier) {}

  float constant() const { return constantMax; }
  // The value at normalised time t with lerp (0..1) choosing between min and max.
  float Evaluate(float t, float lerp = 1.0f) const;
  static void Reflect(StructBuilder<MinMaxCurve>& s);
};

// A colour that may vary: Color, TwoColors (random between), Gradient (over time) or TwoGradients.
struct MinMaxGradient {
  ParticleSystemGradientMode mode = ParticleSystemGradientMode::Color;
  Color colorMin = Color::white();
  Color colorMax = Color::white();  // the colour of mode Color
  Gradient gradientMin;
  Gradient gradientMax;  // the gradient of mode Gradient

  MinMaxGradient() = default;
  MinMaxGradient(Color c) : colorMax(c) {}  // NOLINT: a colour reads as one
  MinMaxGradient(Color min, Color max) : mode(ParticleSystemGradientMode::TwoColors), colorMin(min), colorMax(max) {}
  MinMaxGradient(Gradient g) : mode(ParticleSystemGradientMode::Gradient), gradientMax(std::move(g)) {}  // NOLINT

  Color color() const { return colorMax; }
  Color Evaluate(float t, float lerp = 1.0f) const;
  static void Reflect(StructBuilder<MinMaxGradient>& s);
};

template <>
struct FieldCodec<MinMaxCurve> {
  static void Read(MinMaxCurve& v, const Json& j, SerialContext& ctx);
  static Json Write(const MinMaxCurve& v, SerialContext& ctx);
};
template <>
struct FieldCodec<MinMaxGradient> {
  static void Read(MinMaxGradient& v, const Json& j, SerialContext& ctx);
  static Json Write(const MinMaxGradient& v, SerialContext& ctx);
};

class ParticleSystem final : public Component {
 public:
  ENGINE_TYPE_NAME("ParticleSystem")
  static void Reflect(TypeBuilder<ParticleSystem>& t);

  struct MainModule {
    float duration = 5.0f;
    bool loop = true;
    bool prewarm = false;  // stored
    MinMaxCurve startDelay = 0.0f;
    MinMaxCurve startLifetime = 5.0f;
    MinMaxCurve startSpeed = 5.0f;
    MinMaxCurve startSize = 1.0f;
    MinMaxCurve startRotation = 0.0f;  // degrees
    MinMaxGradient startColor = Color::white();
    MinMaxCurve gravityModifier = 0.0f;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    float simulationSpeed = 1.0f;
    ParticleSystemScalingMode scalingMode = ParticleSystemScalingMode::Local;
    bool playOnAwake = true;
    int maxParticles = 1000;
    static void Reflect(StructBuilder<MainModule>& s);
  };

  struct Burst {
    float time = 0;
    MinMaxCurve count = 30.0f;
    int cycleCount = 1;  // 0: for ever
    float repeatInterval = 0.01f;
    float probability = 1;
    Burst() = default;
    Burst(float time, int count) : time(time), count(static_cast<float>(count)) {}
    Burst(float time, int count, int cycles, float interval)
        : time(time), count(static_cast<float>(count)), cycleCount(cycles), repeatInterval(interval) {}
    static void Reflect(StructBuilder<Burst>& s);
  };

  struct EmissionModule {
    bool enabled = true;
    MinMaxCurve rateOverTime = 10.0f;
    std::vector<Burst> bursts;
    static void Reflect(StructBuilder<EmissionModule>& s);
  };

  struct ShapeModule {
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float angle = 25.0f;            // cone half angle, degrees
    float radius = 1.0f;
    float radiusThickness = 1.0f;   // 0: emit from the surface/edge, 1: from the whole volume
    float arc = 360.0f;             // degrees of the circle or cone base used
    Vector3 position;
    Vector3 rotation;               // Euler angles
    Vector3 scale = Vector3::one();
    float randomDirectionAmount = 0;
    static void Reflect(StructBuilder<ShapeModule>& s);
  };

  struct ColorOverLifetimeModule {
    bool enabled = false;
    MinMaxGradient color;  // times startColor, over each particle's life
    static void Reflect(StructBuilder<ColorOverLifetimeModule>& s);
  };

  struct SizeOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve size = 1.0f;  // times startSize, over each particle's life
    static void Reflect(StructBuilder<SizeOverLifetimeModule>& s);
  };

  struct Particle {
    Vector3 position;   // in the simulation space
    Vector3 velocity;
    float startLifetime = 0;
    float remainingLifetime = 0;
    float startSize = 1;
    float rotation = 0;  // degrees
    Color startColor = Color::white();
    uint32_t randomSeed = 0;
    // Normalised age: 0 at birth, 1 at death.
    float age01() const { return startLifetime > 0 ? 1.0f - remainingLifetime / startLifetime : 1.0f; }
  };

  MainModule& main() { return main_; }
  const MainModule& main() const { return main_; }
  EmissionModule& emission() { return emission_; }
  ShapeModule& shape() { return shape_; }
  ColorOverLifetimeModule& colorOverLifetime() { return colorOverLifetime_; }
  SizeOverLifetimeModule& sizeOverLifetime() { return sizeOverLifetime_; }
  bool useAutoRandomSeed() const { return useAutoRandomSeed_; }
  void SetUseAutoRandomSeed(bool on) { useAutoRandomSeed_ = on; }
  uint32_t randomSeed() const { return randomSeed_; }
  void SetRandomSeed(uint32_t seed) { randomSeed_ = seed; }

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Advances by t seconds (from a fresh start when restart) and leaves the system paused.
  void Simulate(float t, bool withChildren = true, bool restart = true, bool fixedTimeStep = true);
  // Emits count particles now, whatever the state.
  void Emit(int count);

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped; }
  bool isEmitting() const { return state_ == State::Playing && emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current cycle of the duration.
  float time() const { return time_; }
  void SetTime(float t) { time_ = t; }

  const std::vector<Particle>& particles() const { return particles_; }
  // Copies the live particles; returns how many.
  int GetParticles(std::vector<Particle>& out) const;
  void SetParticles(const std::vector<Particle>& ps);
  // The current size and colour of a particle (start values through the lifetime modules).
  float CurrentSize(const Particle& p) const;
  Color CurrentColor(const Particle& p) const;
  // A particle's position in world space.
  Vector3 WorldPosition(const Particle& p) const;

  // One simulation step (AdvanceAll calls it with the frame's scaled delta time).
  void Advance(float dt);
  // Advances every active particle system: the player's frame system "render.particles".
  static void AdvanceAll();

 protected:
  void OnBecameActive() override;
  void OnBecameInactive() override;

 private:
  enum class State { Stopped, Playing, Paused };
  template <typename Fn>
  void ForSelfAndChildren(bool withChildren, Fn&& fn);
  void Restart();
  void Reseed();
  float Random01();
  void EmitOne();
  void Emission(float dt);
  void Update(float dt);

  MainModule main_;
  EmissionModule emission_;
  ShapeModule shape_;
  ColorOverLifetimeModule colorOverLifetime_;
  SizeOverLifetimeModule sizeOverLifetime_;
  bool useAutoRandomSeed_ = true;
  uint32_t randomSeed_ = 0;

  State state_ = State::Stopped;
  bool emitting_ = false;
  float time_ = 0;
  float delayLeft_ = 0;
  double rateCarry_ = 0;
  std::vector<int> burstFired_;  // cycles fired per burst in this loop
  std::vector<Particle> particles_;
  SystemRandom random_{0};
};

class ParticleSystemRenderer final : public Renderer {
 public:
  ENGINE_TYPE_NAME("ParticleSystemRenderer")
  static void Reflect(TypeBuilder<ParticleSystemRenderer>& t);
  // The shared material new particle renderers draw with (Particles/Standard Unlit).
  static Material* DefaultParticleMaterial();

  ParticleSystemRenderer();

  ParticleSystemRenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(ParticleSystemRenderMode m) { renderMode_ = m; }
  float sortingFudge() const { return sortingFudge_; }
  void SetSortingFudge(float f) { sortingFudge_ = f; }
  float minParticleSize() const { return minParticleSize_; }
  void SetMinParticleSize(float s) { minParticleSize_ = s; }
  float maxParticleSize() const { return maxParticleSize_; }
  void SetMaxParticleSize(float s) { maxParticleSize_ = s; }
  Mesh* mesh() const { return mesh_.get(); }
  void SetMesh(Mesh* m) { mesh_ = Ref<Mesh>(m); }
  // Stretched billboards: length along the motion, and how much speed adds to it (stored for
  // the effects that scale them; drawing uses plain billboards).
  float lengthScale() const { return lengthScale_; }
  void SetLengthScale(float s) { lengthScale_ = s; }
  float velocityScale() const { return velocityScale_; }
  void SetVelocityScale(float s) { velocityScale_ = s; }

  Bounds localBounds() const override;
  // One quad per particle in world space, facing a camera with these axes (billboards), or lying
  // flat (HorizontalBillboard) or upright (VerticalBillboard).
  void BuildGeometry(const Vector3& cameraRight, const Vector3& cameraUp, DynamicGeometry& out) const;

 private:
  ParticleSystemRenderMode renderMode_ = ParticleSystemRenderMode::Billboard;
  float sortingFudge_ = 0;
  float minParticleSize_ = 0;
  float maxParticleSize_ = 0.5f;
  float lengthScale_ = 2.0f;
  float velocityScale_ = 0.0f;
  Ref<Mesh> mesh_;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ParticleSystemCurveMode, {engine::ParticleSystemCurveMode::Constant, "Constant"},
                  {engine::ParticleSystemCurveMode::Curve, "Curve"},
                  {engine::ParticleSystemCurveMode::TwoCurves, "TwoCurves"},
                  {engine::ParticleSystemCurveMode::TwoConstants, "TwoConstants"})
ENGINE_ENUM_NAMES(engine::ParticleSystemGradientMode, {engine::ParticleSystemGradientMode::Color, "Color"},
                  {engine::ParticleSystemGradientMode::Gradient, "Gradient"},
                  {engine::ParticleSystemGradientMode::TwoColors, "TwoColors"},
                  {engine::ParticleSystemGradientMode::TwoGradients, "TwoGradients"})
ENGINE_ENUM_NAMES(engine::ParticleSystemSimulationSpace, {engine::ParticleSystemSimulationSpace::Local, "Local"},
                  {engine::ParticleSystemSimulationSpace::World, "World"})
ENGINE_ENUM_NAMES(engine::ParticleSystemScalingMode, {engine::ParticleSystemScalingMode::Hierarchy, "Hierarchy"},
                  {engine::ParticleSystemScalingMode::Local, "Local"},
                  {engine::ParticleSystemScalingMode::Shape, "Shape"})
ENGINE_ENUM_NAMES(engine::ParticleSystemShapeType, {engine::ParticleSystemShapeType::Sphere, "Sphere"},
                  {engine::ParticleSystemShapeType::Hemisphere, "Hemisphere"},
                  {engine::ParticleSystemShapeType::Cone, "Cone"}, {engine::ParticleSystemShapeType::Box, "Box"},
                  {engine::ParticleSystemShapeType::Circle, "Circle"})
ENGINE_ENUM_NAMES(engine::ParticleSystemRenderMode, {engine::ParticleSystemRenderMode::Billboard, "Billboard"},
                  {engine::ParticleSystemRenderMode::Stretch, "Stretch"},
                  {engine::ParticleSystemRenderMode::HorizontalBillboard, "HorizontalBillboard"},
                  {engine::ParticleSystemRenderMode::VerticalBillboard, "VerticalBillboard"},
                  {engine::ParticleSystemRenderMode::Mesh, "Mesh"}, {engine::ParticleSystemRenderMode::None, "None"})
