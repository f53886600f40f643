/*
 * Simulates particle systems on the CPU and turns their live particles into quads for drawing.
 * AdvanceAll steps the systems that OnBecameActive and OnBecameInactive keep in one list; a step
 * first moves and ages the existing particles (Update), then adds new ones (Emission, through Emit
 * and EmitOne), then checks whether the run has ended. Play and Simulate begin a run with Reseed
 * and then Restart. Draws during a run come from one generator per system, so the number and order
 * of Random01 calls decide what a given seed produces. The renderer holds no particles: it asks
 * the system on its own object for positions, sizes and colours.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
// Rate emission counts whole particles; a sum of frame fractions that lands a hair under a whole
// number (10 per second over 60 frames) still counts it.
constexpr double kCarryTolerance = 1e-4;

// A function-local static, so the list exists whenever it is first needed. That first call also
// registers the hook that empties it on a process reset.
std::vector<Ref<ParticleSystem>>& Active() {
  static std::vector<Ref<ParticleSystem>> list;
  static bool registered = [] {
    // The callback calls Active() itself, so it has to run after this initialiser has finished:
    // re-entering the initialisation of a static is undefined behaviour.
    RegisterProcessReset([] { Active().clear(); });
    return true;
  }();
  (void)registered;
  return list;
}

}  // namespace

void ParticleSystem::AdvanceAll() {
  // Loops over a copy, so the iteration stays valid if systems are activated or deactivated
  // meanwhile. Entries whose object has gone give null and are skipped.
  auto snapshot = Active();
  float dt = Time::deltaTime();
  for (auto& r : snapshot)
    if (ParticleSystem* ps = r.get()) ps->Advance(dt);
}

// --- MinMaxCurve / MinMaxGradient ----------------------------------------------------------------

float MinMaxCurve::Evaluate(float t, float lerp) const {
  // t places the sample on a curve and lerp blends from min to max; curveMultiplier applies to the
  // curve modes alone. TwoConstants 2 and 6 with lerp 0.25 gives 3; TwoCurves reading 1 and 3 with
  // lerp 0.5 and multiplier 2 gives 4.
  switch (mode) {
    case ParticleSystemCurveMode::Constant: return constantMax;
    case ParticleSystemCurveMode::TwoConstants: return constantMin + (constantMax - constantMin) * lerp;
    case ParticleSystemCurveMode::Curve: return curveMax.Evaluate(t) * curveMultiplier;
    case ParticleSystemCurveMode::TwoCurves: {
      float a = curveMin.Evaluate(t), b = curveMax.Evaluate(t);
      return (a + (b - a) * lerp) * curveMultiplier;
    }
  }
  // Reached when mode holds a number that is none of the enumerators; the value is then treated as
  // a constant.
  return constantMax;
}

void MinMaxCurve::Reflect(StructBuilder<MinMaxCurve>& s) {
  // These names are the JSON keys that ReadStructFields matches and WriteStructFields emits, so
  // renaming one makes existing data report an unknown field.
  s.Field("mode", &MinMaxCurve::mode)
      .Field("constantMin", &MinMaxCurve::constantMin)
      .Field("constantMax", &MinMaxCurve::constantMax)
      .Field("curveMin", &MinMaxCurve::curveMin)
      .Field("curveMax", &MinMaxCurve::curveMax)
      .Field("curveMultiplier", &MinMaxCurve::curveMultiplier);
}

Color MinMaxGradient::Evaluate(float t, float lerp) const {
  switch (mode) {
    case ParticleSystemGradientMode::Color: return colorMax;
    case ParticleSystemGradientMode::TwoColors: return Color::Lerp(colorMin, colorMax, lerp);
    case ParticleSystemGradientMode::Gradient: return gradientMax.Evaluate(t);
    // Both gradients are sampled at the same t before blending, so lerp picks a mix, not a
    // position in time.
    case ParticleSystemGradientMode::TwoGradients:
      return Color::Lerp(gradientMin.Evaluate(t), gradientMax.Evaluate(t), lerp);
  }
  return colorMax;
}

void MinMaxGradient::Reflect(StructBuilder<MinMaxGradient>& s) {
  s.Field("mode", &MinMaxGradient::mode)
      .Field("colorMin", &MinMaxGradient::colorMin)
      .Field("colorMax", &MinMaxGradient::colorMax)
      .Field("gradientMin", &MinMaxGradient::gradientMin)
      .Field("gradientMax", &MinMaxGradient::gradientMax);
}

namespace {
// Walks the keys of the JSON, not the fields of the struct, so a field that is absent keeps the
// value v already had. An unknown key is reported and skipped, and the rest are still read.
template <typename S>
void ReadStructFields(S& v, const Json& j, SerialContext& ctx) {
  const auto& entries = detail::StructFields<S>().entries();
  for (auto& [key, value] : j.items()) {
    const typename StructBuilder<S>::Entry* hit = nullptr;
    for (auto& e : entries)
      if (e.name == key) hit = &e;
    if (!hit) {
      ctx.Error("unknown field '" + key + "'");
      continue;
    }
    SerialContext::FieldScope scope(ctx, "." + key);
    hit->read(v, value, ctx);
  }
}
// Writes each registered field, including those the current mode does not use, so switching the
// mode after a reload finds them again.
template <typename S>
Json WriteStructFields(const S& v, SerialContext& ctx) {
  Json o = Json::object();
  for (auto& e : detail::StructFields<S>().entries()) {
    SerialContext::FieldScope scope(ctx, "." + e.name);
    o[e.name] = e.write(v, ctx);
  }
  return o;
}
}  // namespace

void FieldCodec<MinMaxCurve>::Read(MinMaxCurve& v, const Json& j, SerialContext& ctx) {
  // A number or a pair replaces the whole value, curves and multiplier included: 3 becomes
  // Constant 3, [1, 2] becomes TwoConstants 1 to 2. An object changes just the keys it names. In
  // other cases v stays as it was and an error is recorded.
  if (j.is_number()) {
    v = MinMaxCurve(j.get<float>());
  } else if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
    v = MinMaxCurve(j[0].get<float>(), j[1].get<float>());
  } else if (j.is_object()) {
    ReadStructFields(v, j, ctx);
  } else {
    ctx.Error("expected a number, [min, max] or {\"mode\": ..., ...}");
  }
}

Json FieldCodec<MinMaxCurve>::Write(const MinMaxCurve& v, SerialContext& ctx) {
  // The bare number carries constantMax alone; the min, the curves and the multiplier are not
  // written in this mode.
  if (v.mode == ParticleSystemCurveMode::Constant) return detail::FloatJson(v.constantMax);
  return WriteStructFields(v, ctx);
}

void FieldCodec<MinMaxGradient>::Read(MinMaxGradient& v, const Json& j, SerialContext& ctx) {
  // Being an object does not settle the form: without one of these five keys the JSON goes to the
  // Color codec.
  if (j.is_object() && (j.contains("mode") || j.contains("colorMin") || j.contains("colorMax") ||
                        j.contains("gradientMin") || j.contains("gradientMax"))) {
    ReadStructFields(v, j, ctx);
    return;
  }
  // Starts from the present colour, so a component the codec leaves untouched keeps its value. The
  // result then replaces v as a whole, in mode Color.
  Color c = v.colorMax;
  FieldCodec<Color>::Read(c, j, ctx);
  v = MinMaxGradient(c);
}

Json FieldCodec<MinMaxGradient>::Write(const MinMaxGradient& v, SerialContext& ctx) {
  if (v.mode == ParticleSystemGradientMode::Color) return FieldCodec<Color>::Write(v.colorMax, ctx);
  return WriteStructFields(v, ctx);
}

// --- modules ------------------------------------------------------------------------------------

void ParticleSystem::MainModule::Reflect(StructBuilder<MainModule>& s) {
  s.Field("duration", &MainModule::duration)
      .Field("loop", &MainModule::loop)
      .Field("prewarm", &MainModule::prewarm)
      .Field("startDelay", &MainModule::startDelay)
      .Field("startLifetime", &MainModule::startLifetime)
      .Field("startSpeed", &MainModule::startSpeed)
      .Field("startSize", &MainModule::startSize)
      .Field("startRotation", &MainModule::startRotation)
      .Field("startColor", &MainModule::startColor)
      .Field("gravityModifier", &MainModule::gravityModifier)
      .Field("simulationSpace", &MainModule::simulationSpace)
      .Field("simulationSpeed", &MainModule::simulationSpeed)
      .Field("scalingMode", &MainModule::scalingMode)
      .Field("playOnAwake", &MainModule::playOnAwake)
      .Field("maxParticles", &MainModule::maxParticles);
}

void ParticleSystem::Burst::Reflect(StructBuilder<Burst>& s) {
  s.Field("time", &Burst::time)
      .Field("count", &Burst::count)
      .Field("cycleCount", &Burst::cycleCount)
      .Field("repeatInterval", &Burst::repeatInterval)
      .Field("probability", &Burst::probability);
}

void ParticleSystem::EmissionModule::Reflect(StructBuilder<EmissionModule>& s) {
  s.Field("enabled", &EmissionModule::enabled)
      .Field("rateOverTime", &EmissionModule::rateOverTime)
      .Field("bursts", &EmissionModule::bursts);
}

void ParticleSystem::ShapeModule::Reflect(StructBuilder<ShapeModule>& s) {
  s.Field("enabled", &ShapeModule::enabled)
      .Field("shapeType", &ShapeModule::shapeType)
      .Field("angle", &ShapeModule::angle)
      .Field("radius", &ShapeModule::radius)
      .Field("radiusThickness", &ShapeModule::radiusThickness)
      .Field("arc", &ShapeModule::arc)
      .Field("position", &ShapeModule::position)
      .Field("rotation", &ShapeModule::rotation)
      .Field("scale", &ShapeModule::scale)
      .Field("randomDirectionAmount", &ShapeModule::randomDirectionAmount);
}

void ParticleSystem::ColorOverLifetimeModule::Reflect(StructBuilder<ColorOverLifetimeModule>& s) {
  s.Field("enabled", &ColorOverLifetimeModule::enabled).Field("color", &ColorOverLifetimeModule::color);
}

void ParticleSystem::SizeOverLifetimeModule::Reflect(StructBuilder<SizeOverLifetimeModule>& s) {
  s.Field("enabled", &SizeOverLifetimeModule::enabled).Field("size", &SizeOverLifetimeModule::size);
}

// Settings are registered here; the state of a run (time_, delayLeft_, burstFired_, particles_ and
// the like) is not.
void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
  t.Field("main", &ParticleSystem::main_)
      .Field("emission", &ParticleSystem::emission_)
      .Field("shape", &ParticleSystem::shape_)
      .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime_)
      .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime_)
      .Field("useAutoRandomSeed", &ParticleSystem::useAutoRandomSeed_)
      .Field("randomSeed", &ParticleSystem::randomSeed_);
}

// --- the system ----------------------------------------------------------------------------------

template <typename Fn>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Fn&& fn) {
  if (!withChildren || !gameObject()) {
    fn(*this);
    return;
  }
  // The search has to return this object's own system too, as fn is not called on *this separately
  // here.
  for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) fn(*ps);
}

void ParticleSystem::OnBecameActive() {
  auto& list = Active();
  // Removes an earlier entry for this system first: listed twice, it would advance twice per
  // frame. Dead entries go in the same pass.
  std::erase_if(list, [this](const Ref<ParticleSystem>& r) { return !r || r.get() == this; });
  list.push_back(Ref<ParticleSystem>(this));
  if (gameObject() && !gameObject()->GetComponent<ParticleSystemRenderer>())
    gameObject()->AddComponent<ParticleSystemRenderer>();
  // Without children, because each system below starts by its own playOnAwake when it becomes
  // active.
  if (main_.playOnAwake) Play(false);
}

void ParticleSystem::OnBecameInactive() {
  std::erase_if(Active(), [this](const Ref<ParticleSystem>& r) { return !r || r.get() == this; });
  // Leaves the state Stopped and the list empty, so the next activation's Play makes a full fresh
  // start.
  Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Reseed() {
  uint32_t seed = useAutoRandomSeed_ ? static_cast<uint32_t>(Random::Range(0, 0x7FFFFFFF)) : randomSeed_;
  // The mask keeps the int seed from being negative. It drops the top bit, so seeds 1 and
  // 0x80000001 give the same sequence.
  random_ = SystemRandom(static_cast<int>(seed & 0x7FFFFFFF));
}

float ParticleSystem::Random01() { return static_cast<float>(random_.NextDouble()); }

// Resets the clock and the emission counters but neither state_ nor particles_, which are the
// caller's business. It draws a random number for the delay, so the generator must be seeded
// before.
void ParticleSystem::Restart() {
  time_ = 0;
  rateCarry_ = 0;
  burstFired_.assign(emission_.bursts.size(), 0);
  delayLeft_ = main_.startDelay.Evaluate(0, Random01());
  emitting_ = true;
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
    if (ps.state_ == State::Playing) return;
    // Resuming keeps the clock, the carried fraction, the burst counts and the generator, so the
    // run goes on where it was.
    if (ps.state_ == State::Paused && ps.emitting_) {
      ps.state_ = State::Playing;
      return;
    }
    // Particles still alive from an earlier run are not cleared here; they live out their time
    // beside the new ones.
    ps.Reseed();
    ps.Restart();
    ps.state_ = State::Playing;
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForSelfAndChildren(withChildren, [behavior](ParticleSystem& ps) {
    // Advance still runs Update in the Stopped state, which is how the remaining particles go on
    // moving and dying, while Emission is skipped.
    ps.state_ = State::Stopped;
    ps.emitting_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps.particles_.clear();
  });
}

void ParticleSystem::Pause(bool withChildren) {
  // emitting_ is left alone, since Play reads it to choose between resuming and starting afresh.
  ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.state_ = State::Paused; });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart, bool fixedTimeStep) {
  ForSelfAndChildren(withChildren, [=](ParticleSystem& ps) {
    // A stopped system has no run to continue, so it starts afresh even when restart is false.
    if (restart || ps.state_ == State::Stopped) {
      ps.particles_.clear();
      ps.Reseed();
      ps.Restart();
    }
    // Has to be set before the loop: Advance does nothing while Paused, and emission needs
    // Playing.
    ps.state_ = State::Playing;
    // The lower bound keeps the step above zero, without which the loop could not end. With a
    // fixed step of 0.02, t = 0.05 runs as 0.02, 0.02 and 0.01; without fixed steps it is a single
    // step of t.
    float step = fixedTimeStep ? std::max(Time::fixedDeltaTime(), 1e-4f) : t;
    float left = t;
    while (left > 1e-7f) {
      float dt = std::min(step, left);
      ps.Advance(dt);
      left -= dt;
    }
    ps.state_ = State::Paused;
  });
}

void ParticleSystem::Emit(int count) {
  // A zero or negative count emits nothing. The maxParticles cap is checked for each particle in
  // EmitOne.
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Advance(float dt) {
  if (state_ == State::Paused || dt <= 0) return;
  dt *= main_.simulationSpeed;
  // Updating before emitting means a new particle is not moved or aged in the step that creates
  // it, so it first appears at its starting point.
  Update(dt);
  if (state_ == State::Playing && emitting_) Emission(dt);
  // A run ends once emission is over and the last particle has died; until then the system still
  // counts as playing.
  if (state_ == State::Playing && !emitting_ && particles_.empty()) state_ = State::Stopped;
}

void ParticleSystem::Update(float dt) {
  // Gravity is shared by all particles, so the blend is fixed at 0.5 and costs no random draw:
  // TwoConstants 0 and 2 act as 1.
  float gravity = main_.gravityModifier.Evaluate(main_.duration > 0 ? time_ / main_.duration : 0, 0.5f) * kGravity;
  Vector3 g(0, -gravity, 0);
  // Local particles are stored in the transform's space, so world down is turned into that space;
  // otherwise they would fall along a rotated object's own axis.
  if (main_.simulationSpace == ParticleSystemSimulationSpace::Local && transform())
    g = transform()->InverseTransformDirection(g);
  for (Particle& p : particles_) {
    p.remainingLifetime -= dt;
    // Velocity changes before position, so the new speed counts in this step: from rest with full
    // gravity and dt 0.1, velocity becomes -0.981 and the particle drops 0.0981.
    p.velocity += g * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
}

void ParticleSystem::Emission(float dt) {
  // The delay uses up its part of the step and the remainder still emits: 0.03 left of the delay
  // and dt 0.05 leave 0.02 seconds of emission.
  if (delayLeft_ > 0) {
    float used = std::min(delayLeft_, dt);
    delayLeft_ -= used;
    dt -= used;
    if (dt <= 0) return;
  }
  // The lower bound prevents division by zero, and a zero duration would give segments of zero
  // length that never use up dt.
  const float duration = std::max(main_.duration, 1e-4f);
  // The burst list can be changed through emission() during a run; added bursts start with no
  // cycles fired.
  if (burstFired_.size() != emission_.bursts.size()) burstFired_.resize(emission_.bursts.size(), 0);
  while (dt > 0 && emitting_) {
    // Splits the step where the duration ends: with duration 1, time 0.9 and dt 0.3 the segments
    // are 0.1 and, after the wrap, 0.2. The bound at zero covers a time_ set beyond the duration.
    float seg = std::max(0.0f, std::min(dt, duration - time_));
    float from = time_, to = time_ + seg;
    if (emission_.enabled) {
      // At 10 per second and 60 frames per second each frame adds about 0.167, so one particle
      // comes out every sixth frame.
      rateCarry_ += static_cast<double>(emission_.rateOverTime.Evaluate(from / duration, Random01())) * seg;
      int n = static_cast<int>(std::floor(rateCarry_ + kCarryTolerance));
      // The tolerance can round up, as with 0.99995 counted as 1, so the remainder is kept from
      // going negative.
      rateCarry_ = std::max(0.0, rateCarry_ - n);
      // time_ still holds the segment's start here, and EmitOne evaluates the start values at that
      // time.
      Emit(n);
      for (size_t b = 0; b < emission_.bursts.size(); ++b) {
        const Burst& burst = emission_.bursts[b];
        // Each cycle's time, in order; a cycle fires once the time reaches it.
        for (;;) {
          int k = burstFired_[b];
          // A cycleCount of 0 sets no limit; the loop then ends when the next cycle's time has not
          // been reached.
          if (burst.cycleCount > 0 && k >= burst.cycleCount) break;
          // Time 0.5 with interval 0.2 gives cycles at 0.5, 0.7 and 0.9. The smallest interval
          // makes the times grow, so a burst without a limit cannot loop here for ever.
          float at = burst.time + k * std::max(burst.repeatInterval, 1e-4f);
          // A cycle at the very end of the duration still fires in the segment that reaches it.
          bool reached = at < to || (to >= duration - 1e-6f && at <= duration);
          if (!reached || at >= duration + 1e-6f) break;
          // Counted before the probability draw, so a cycle that loses the draw is not tried again
          // in the next segment.
          ++burstFired_[b];
          if (Random01() <= burst.probability) Emit(static_cast<int>(std::lround(burst.count.Evaluate(at / duration, Random01()))));
        }
      }
    }
    time_ = to;
    dt -= seg;
    if (time_ >= duration - 1e-6f) {
      if (main_.loop) {
        // Bursts are armed again for the new loop, but rateCarry_ is kept, so the rate runs evenly
        // across the wrap.
        time_ = 0;
        std::fill(burstFired_.begin(), burstFired_.end(), 0);
      } else {
        time_ = duration;
        // Also ends the while loop, so the rest of the step emits nothing.
        emitting_ = false;
      }
    }
  }
}

void ParticleSystem::EmitOne() {
  // At the cap the particle is dropped, not postponed, and no random number is drawn for it.
  if (static_cast<int>(particles_.size()) >= main_.maxParticles) return;
  const float t = main_.duration > 0 ? time_ / main_.duration : 0;
  // With the shape disabled, particles start at the origin and head along +z.
  Vector3 pos, dir = Vector3::forward();
  if (shape_.enabled) {
    const float arc = shape_.arc * kDegToRad;
    const float r = shape_.radius;
    // Distance from the centre: uniform over the area (or volume), within the thickness band.
    auto band = [&](float power) {
      float inner = 1.0f - Mathf::Clamp01(shape_.radiusThickness);
      float u = Random01();
      // The root evens out the density: with power 2 and full thickness, u = 0.25 gives half the
      // radius, and the inner half of a disc holds a quarter of its area. With thickness 0 the
      // result is r for any u.
      return r * std::pow(inner + (1.0f - inner) * u, 1.0f / power);
    };
    switch (shape_.shapeType) {
      case ParticleSystemShapeType::Cone:
      case ParticleSystemShapeType::Circle: {
        float a = Random01() * arc;
        float d = band(2.0f);
        Vector3 radial(std::cos(a), std::sin(a), 0);
        pos = radial * d;
        if (shape_.shapeType == ParticleSystemShapeType::Circle) {
          // The unit direction is used and not pos, so it is valid even at distance zero.
          dir = radial;
        } else {
          // Straight up at the centre, tilted out to the cone's angle at the rim.
          float k = r > 0 ? d / r : 0;
          // Scaling the tangent by k makes the tilt grow with the distance: for a 45 degree cone,
          // a particle halfway out leans by about 26.6 degrees. A zero radius gives k = 0 and a
          // straight path.
          dir = (Vector3(radial.x, radial.y, 0) * (std::tan(shape_.angle * kDegToRad) * k) + Vector3::forward()).normalized();
        }
        break;
      }
      case ParticleSystemShapeType::Sphere:
      case ParticleSystemShapeType::Hemisphere: {
        // A uniform direction: z uniform in [-1, 1] and an angle around it.
        float z = Random01() * 2.0f - 1.0f;
        float a = Random01() * 2.0f * 3.14159265358979f;
        float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
        dir = Vector3(s * std::cos(a), s * std::sin(a), z);
        // Mirroring the lower half upwards keeps the directions evenly spread and needs no second
        // draw.
        if (shape_.shapeType == ParticleSystemShapeType::Hemisphere && dir.z < 0) dir.z = -dir.z;
        // The offset lies along dir, so particles move straight out from the centre.
        pos = dir * band(3.0f);
        break;
      }
      case ParticleSystemShapeType::Box:
        // A unit cube around the origin; its size comes from shape_.scale below, and radius and
        // arc play no part.
        pos = Vector3(Random01() - 0.5f, Random01() - 0.5f, Random01() - 0.5f);
        dir = Vector3::forward();
        break;
    }
    Quaternion rot = Quaternion::Euler(shape_.rotation);
    // Scale, then rotation, then offset. The direction is rotated but not scaled, so the shape's
    // scale does not change a particle's speed.
    pos = shape_.position + rot * Vector3::Scale(shape_.scale, pos);
    dir = rot * dir;
    if (shape_.randomDirectionAmount > 0) {
      float z = Random01() * 2.0f - 1.0f, a = Random01() * 6.2831853f, s = std::sqrt(std::max(0.0f, 1.0f - z * z));
      Vector3 rnd(s * std::cos(a), s * std::sin(a), z);
      // Amount 0 keeps the shape's direction and 1 takes the random one. The two extra draws
      // happen only above 0, so turning this on changes everything drawn after it for the same
      // seed.
      dir = Vector3::Lerp(dir, rnd, shape_.randomDirectionAmount).normalized();
    }
  }
  Particle p;
  // The lower bound keeps startLifetime above zero for the division in age01.
  p.startLifetime = p.remainingLifetime = std::max(main_.startLifetime.Evaluate(t, Random01()), 1e-4f);
  p.startSize = main_.startSize.Evaluate(t, Random01());
  p.rotation = main_.startRotation.Evaluate(t, Random01());
  p.startColor = main_.startColor.Evaluate(t, Random01());
  // Fixed at birth, so the lifetime modules make the same choice between min and max for this
  // particle in each frame.
  p.randomSeed = static_cast<uint32_t>(random_.Next());
  float speed = main_.startSpeed.Evaluate(t, Random01());
  // World particles take the transform once, at birth, and do not follow the object later. Local
  // ones stay untransformed, and WorldPosition applies the current transform when asked.
  if (main_.simulationSpace == ParticleSystemSimulationSpace::World && transform()) {
    p.position = transform()->TransformPoint(pos);
    p.velocity = transform()->TransformDirection(dir) * speed;
  } else {
    p.position = pos;
    p.velocity = dir * speed;
  }
  particles_.push_back(p);
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
  out = particles_;
  return static_cast<int>(out.size());
}

void ParticleSystem::SetParticles(const std::vector<Particle>& ps) {
  particles_ = ps;
  // Keeps the rule that Update maintains: particles without remaining life are not stored.
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
}

float ParticleSystem::CurrentSize(const Particle& p) const {
  float s = p.startSize;
  // The remainder over 999 maps the seed to 0..1 inclusive: seed 12500 gives 500 / 999, about 0.5.
  // CurrentColor uses the same number, so a particle near its maximum size is also near its
  // maximum colour.
  if (sizeOverLifetime_.enabled) s *= sizeOverLifetime_.size.Evaluate(p.age01(), (p.randomSeed % 1000) / 999.0f);
  return s;
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
  Color c = p.startColor;
  if (colorOverLifetime_.enabled) c = c * colorOverLifetime_.color.Evaluate(p.age01(), (p.randomSeed % 1000) / 999.0f);
  return c;
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
  if (main_.simulationSpace == ParticleSystemSimulationSpace::Local && transform())
    return transform()->TransformPoint(p.position);
  return p.position;
}

// --- the renderer ------------------------------------------------------------------------------------

void ParticleSystemRenderer::Reflect(TypeBuilder<ParticleSystemRenderer>& t) {
  t.Field("renderMode", &ParticleSystemRenderer::renderMode_)
      .Field("sortingFudge", &ParticleSystemRenderer::sortingFudge_)
      .Field("minParticleSize", &ParticleSystemRenderer::minParticleSize_)
      .Field("maxParticleSize", &ParticleSystemRenderer::maxParticleSize_)
      .Field("lengthScale", &ParticleSystemRenderer::lengthScale_)
      .Field("velocityScale", &ParticleSystemRenderer::velocityScale_)
      .Field("mesh", &ParticleSystemRenderer::mesh_);
}

Material* ParticleSystemRenderer::DefaultParticleMaterial() {
  static Ref<Material> cache;
  // One material is shared by the renderers that start with it, so a change to it shows in all of
  // them. It is created on first use, and again if the cached reference yields null.
  if (Material* m = cache.get()) return m;
  Material* m = Material::Create(Shader::Find("Particles/Standard Unlit"), "Default-ParticleSystem");
  cache = Ref<Material>(m);
  return m;
}

ParticleSystemRenderer::ParticleSystemRenderer() { materials_ = {Ref<Material>(DefaultParticleMaterial())}; }

Bounds ParticleSystemRenderer::localBounds() const {
  ParticleSystem* ps = GetComponent<ParticleSystem>();
  if (!ps || ps->particles().empty()) return Bounds();
  Matrix4x4 toLocal = transform() ? transform()->worldToLocalMatrix() : Matrix4x4::identity();
  bool first = true;
  Bounds b;
  for (const auto& p : ps->particles()) {
    // Goes through world space so that both simulation spaces end up in this object's local space
    // by one route.
    Vector3 local = toLocal.MultiplyPoint3x4(ps->WorldPosition(p));
    float s = ps->CurrentSize(p);
    Bounds one(local, Vector3(s, s, s));
    // The first particle's box replaces b; growing the default box instead would include whatever
    // that one covers.
    if (first) b = one;
    else b.Encapsulate(one);
    first = false;
  }
  return b;
}

void ParticleSystemRenderer::BuildGeometry(const Vector3& cameraRight, const Vector3& cameraUp,
                                           DynamicGeometry& out) const {
  // Cleared before the early return, so a renderer without a system or with mode None leaves no
  // quads from an earlier call.
  out.Clear();
  ParticleSystem* ps = GetComponent<ParticleSystem>();
  if (!ps || renderMode_ == ParticleSystemRenderMode::None) return;
  Vector3 right = cameraRight, up = cameraUp;
  // The two fixed modes replace the camera's axes: horizontal quads lie in the xz plane, vertical
  // ones stand along world up and turn with the camera's right. The other modes use the camera's
  // axes as they are.
  if (renderMode_ == ParticleSystemRenderMode::HorizontalBillboard) {
    right = Vector3::right();
    up = Vector3::forward();
  } else if (renderMode_ == ParticleSystemRenderMode::VerticalBillboard) {
    right = Vector3(cameraRight.x, 0, cameraRight.z).normalized();
    up = Vector3::up();
  }
  for (const auto& p : ps->particles()) {
    Vector3 c = ps->WorldPosition(p);
    float h = ps->CurrentSize(p) * 0.5f;
    // The axis is perpendicular to both quad axes, so the rotation turns the quad within its own
    // plane.
    Quaternion spin = Quaternion::AngleAxis(p.rotation, Vector3::Cross(up, right));
    Vector3 r = spin * right * h, u = spin * up * h;
    Color col = ps->CurrentColor(p);
    int base = static_cast<int>(out.positions.size());
    // Corners run bottom-left, top-left, top-right, bottom-right, and the uv list below follows
    // the same order. h is half the size, so a particle of size 2 reaches 1 to each side.
    out.positions.insert(out.positions.end(), {c - r - u, c - r + u, c + r + u, c + r - u});
    out.uv.insert(out.uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    out.colors.insert(out.colors.end(), {col, col, col, col});
    // Two triangles sharing the diagonal, offset by the vertices already present: the second
    // particle has base 4 and gets 4, 5, 6 and 4, 6, 7.
    out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
}

}  // namespace engine

