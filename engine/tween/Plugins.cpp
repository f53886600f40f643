// The value plugins: how each kind of tween reads its start, interpolates and writes its value.
#include "engine/tween/detail/Plugins.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/scene/Transform.h"

namespace engine::detail {
namespace {

// --- interpolation of plain values ---------------------------------------------------------------

template <typename T>
struct Ops {
  static T At(T start, T change, float k, bool snap) {
    T v = start + change * k;
    if (snap) Snap(v);
    return v;
  }
  // Color matches no branch, so snapping leaves colours unrounded.
  static void Snap(T& v) {
    if constexpr (std::is_same_v<T, Vector2>) {
      v.x = Mathf::Round(v.x);
      v.y = Mathf::Round(v.y);
    } else if constexpr (std::is_same_v<T, Vector3>) {
      v.x = Mathf::Round(v.x);
      v.y = Mathf::Round(v.y);
      v.z = Mathf::Round(v.z);
    } else if constexpr (std::is_same_v<T, Vector4>) {
      v.x = Mathf::Round(v.x);
      v.y = Mathf::Round(v.y);
      v.z = Mathf::Round(v.z);
      v.w = Mathf::Round(v.w);
    }
  }
  // A colour is measured as a four-component vector, alpha included.
  static float Magnitude(T change) {
    if constexpr (std::is_same_v<T, Color>) return Vector4(change).magnitude();
    else return change.magnitude();
  }
};

// Plain numbers have no members to round or measure, so they get their own versions.
template <>
struct Ops<float> {
  static float At(float start, float change, float k, bool snap) {
    float v = start + change * k;
    return snap ? Mathf::Round(v) : v;
  }
  static float Magnitude(float change) { return std::fabs(change); }
};

template <>
struct Ops<double> {
  static double At(double start, double change, float k, bool snap) {
    double v = start + change * k;
    // Halves go to the even neighbour under the default rounding mode: 2.5 gives 2.
    return snap ? std::nearbyint(v) : v;
  }
  static float Magnitude(double change) { return static_cast<float>(std::fabs(change)); }
};

template <>
struct Ops<int> {
  // Rounded to the nearest whole number, halves to even (the original runtime's rounding).
  static int At(int start, int change, float k, bool) {
    // Computed in double because a float can't hold every int above 2^24. From 0 with a change of
    // 5, k = 0.5 gives 2.5, stored as 2. The snap flag is ignored since the result is whole
    // anyway.
    return static_cast<int>(std::nearbyint(start + static_cast<double>(change) * k));
  }
  static float Magnitude(int change) { return static_cast<float>(std::abs(change)); }
};

// Tweens any type that Ops supports. The constructor just stores its arguments; the start value is
// read in StartupValues() or MakeFrom(), and Apply() then writes start_ + change_ * k through the
// setter.
template <typename T>
class LerpTweener final : public TweenerCore {
 public:
  LerpTweener(std::function<T()> getter, std::function<void(T)> setter, T endValue)
      : get_(std::move(getter)), set_(std::move(setter)), given_(endValue) {}

  // Swaps the roles: the given value becomes the start and the current one the end. With a current
  // value of 10 and 3 given, it runs from 3 to 10, or from 13 to 10 if relative. The start is
  // written at once, without waiting for the first Apply().
  void MakeFrom(bool isRelative) override {
    T current = get_();
    start_ = isRelative ? current + given_ : given_;
    change_ = current - start_;
    fromApplied = true;
    set_(Ops<T>::At(start_, change_, 0.0f, snapping));
  }

  // Frees whatever the closures captured. Calling an empty std::function throws, so neither
  // Apply() nor StartupValues() may run after this.
  void ReleaseClosures() override {
    TweenCore::ReleaseClosures();
    get_ = nullptr;
    set_ = nullptr;
  }

 protected:
  bool StartupValues() override {
    // MakeFrom() has already set both ends. Reading again would take the value it wrote as the
    // current one and lose the real end.
    if (fromApplied) return true;
    start_ = get_();
    T end = relative ? start_ + given_ : given_;
    change_ = end - start_;
    return true;
  }
  float ChangeMagnitude() const override { return Ops<T>::Magnitude(change_); }
  void Apply(float fraction, int increments) override {
    // Each increment moves the whole range on by one change: start 0, change 10, 2 increments and
    // an eased 0.5 give 25.
    set_(Ops<T>::At(start_, change_, Eased(fraction) + static_cast<float>(increments), snapping));
  }

 private:
  std::function<T()> get_;
  std::function<void(T)> set_;
  T given_;
  T start_{};
  T change_{};
};

// --- rotations ---------------------------------------------------------------------------------------

// The shortest turn from start to end on one axis, in degrees.
float ShortestTurn(float start, float end) {
  // From 10 to 350 the raw change of 340 becomes -20. fmod keeps the sign, and the loops then
  // bring the change within -180..180; a half turn keeps its direction.
  if (end > 360.0f || end < -360.0f) end = std::fmod(end, 360.0f);
  float change = end - start;
  while (change > 180.0f) change -= 360.0f;
  while (change < -180.0f) change += 360.0f;
  return change;
}

// Works in two ways by mode. The axis-add modes compose a growing turn with startRotation_; the
// others interpolate Euler angles from start_ by change_. Both write from the stored start, not
// from the last written rotation, so rounding errors don't build up.
class EulerTweener final : public TweenerCore {
 public:
  EulerTweener(RotationAccess access, Vector3 endEuler, RotateMode mode)
      : access_(std::move(access)), given_(endEuler), mode_(mode) {}

  // Both readings have to come before Write(), which changes the rotation they are taken from.
  void MakeFrom(bool isRelative) override {
    Vector3 current = ReadEuler();
    startRotation_ = access_.getRotation();
    start_ = isRelative ? current + given_ : given_;
    change_ = Change(start_, current, false);
    fromApplied = true;
    Write(0.0f);
  }

  void ReleaseClosures() override {
    TweenCore::ReleaseClosures();
    access_ = {};
  }

 protected:
  bool StartupValues() override {
    if (fromApplied) return true;
    start_ = ReadEuler();
    startRotation_ = access_.getRotation();
    // Here the given angles are the turn itself, so the relative flag makes no difference.
    if (mode_ == RotateMode::WorldAxisAdd || mode_ == RotateMode::LocalAxisAdd) change_ = given_;
    else change_ = Change(start_, relative ? start_ + given_ : given_, relative);
    return true;
  }
  float ChangeMagnitude() const override { return change_.magnitude(); }
  void Apply(float fraction, int increments) override { Write(Eased(fraction) + static_cast<float>(increments)); }

 private:
  // The Euler getter is optional but preferred, as angles derived from a quaternion can't tell 370
  // degrees from 10.
  Vector3 ReadEuler() const { return access_.getEuler ? access_.getEuler() : access_.getRotation().eulerAngles(); }

  Vector3 Change(Vector3 from, Vector3 to, bool fullTurns) const {
    // Each axis takes its own short way; other modes, and relative changes, keep the plain
    // difference.
    if (mode_ == RotateMode::Fast && !fullTurns)
      return {ShortestTurn(from.x, to.x), ShortestTurn(from.y, to.y), ShortestTurn(from.z, to.z)};
    return to - from;
  }

  void Write(float k) {
    switch (mode_) {
      case RotateMode::WorldAxisAdd:
        // With the added turn on the left it acts after the start rotation, about fixed axes. In
        // the next case it stands on the right and acts about the object's own axes. Swapping the
        // factors would swap the two modes.
        access_.setRotation(Quaternion::Euler(change_ * k) * startRotation_);
        return;
      case RotateMode::LocalAxisAdd:
        access_.setRotation(startRotation_ * Quaternion::Euler(change_ * k));
        return;
      default: {
        Vector3 e = start_ + change_ * k;
        // Snapping rounds to whole degrees and applies to this branch alone.
        if (snapping) e = {Mathf::Round(e.x), Mathf::Round(e.y), Mathf::Round(e.z)};
        if (access_.setEuler) access_.setEuler(e);
        else access_.setRotation(Quaternion::Euler(e));
      }
    }
  }

  RotationAccess access_;
  Vector3 given_;
  RotateMode mode_;
  Vector3 start_;
  Vector3 change_;
  Quaternion startRotation_ = Quaternion::identity();
};

// Interpolates straight between two orientations, so unlike EulerTweener it can't make several
// full turns.
class QuaternionTweener final : public TweenerCore {
 public:
  QuaternionTweener(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion endValue,
                    std::function<Quaternion()> endAtStartup)
      : get_(std::move(getter)), set_(std::move(setter)), given_(endValue), endAtStartup_(std::move(endAtStartup)) {}

  void MakeFrom(bool isRelative) override {
    Quaternion current = get_();
    // Relative composes the given rotation onto the current one by multiplying on the right, as
    // StartupValues() does for the end.
    start_ = isRelative ? current * given_ : given_;
    end_ = current;
    fromApplied = true;
    set_(start_);
  }

  void ReleaseClosures() override {
    TweenCore::ReleaseClosures();
    get_ = nullptr;
    set_ = nullptr;
    endAtStartup_ = nullptr;
  }

 protected:
  bool StartupValues() override {
    if (fromApplied) return true;
    start_ = get_();
    // A supplied function takes precedence over given_. It runs at startup, so the end can depend
    // on the state at that moment instead of at creation.
    Quaternion end = endAtStartup_ ? endAtStartup_() : given_;
    end_ = relative ? start_ * end : end;
    return true;
  }
  float ChangeMagnitude() const override { return Quaternion::Angle(start_, end_); }
  // Unclamped, so overshooting eases can pass the end. The increments are ignored: repeated cycles
  // cover the same arc.
  void Apply(float fraction, int) override { set_(Quaternion::SlerpUnclamped(start_, end_, Eased(fraction))); }

 private:
  std::function<Quaternion()> get_;
  std::function<void(Quaternion)> set_;
  Quaternion given_;
  std::function<Quaternion()> endAtStartup_;
  Quaternion start_ = Quaternion::identity();
  Quaternion end_ = Quaternion::identity();
};

// --- offsets (punch, shake) ------------------------------------------------------------------------

class OffsetsTweener final : public TweenerCore {
 public:
  // Moves through a list of offsets from the start value, one leg per offset. Both vectors need
  // the same length, and the fractions are each leg's share of the duration, adding up to about 1.
  OffsetsTweener(std::function<Vector3()> getter, std::function<void(Vector3)> setter, std::vector<Vector3> offsets,
                 std::vector<float> fractions)
      : get_(std::move(getter)), set_(std::move(setter)), offsets_(std::move(offsets)), fractions_(std::move(fractions)) {}

  void ReleaseClosures() override {
    TweenCore::ReleaseClosures();
    get_ = nullptr;
    set_ = nullptr;
  }

 protected:
  bool StartupValues() override {
    start_ = get_();
    return true;
  }
  float ChangeMagnitude() const override {
    // Adds up the travel of all legs, beginning at offset zero, rather than the distance between
    // the ends, which would be zero for a swing that returns.
    float length = 0.0f;
    Vector3 prev;
    for (const Vector3& o : offsets_) {
      length += Vector3::Distance(prev, o);
      prev = o;
    }
    return length;
  }
  void Apply(float fraction, int) override {
    if (offsets_.empty()) {
      set_(start_);
      return;
    }
    // Finds the current leg by adding up shares. With 1/6, 1/3, 1/2 and fraction 0.4, leg 1 starts
    // at 0.167 and is 0.7 done. The search stops at the last leg, so a sum slightly under 1 can't
    // run past the vectors.
    size_t leg = 0;
    float legStart = 0.0f;
    while (leg + 1 < offsets_.size() && fraction > legStart + fractions_[leg]) legStart += fractions_[leg++];
    // A leg without length counts as finished, which avoids dividing by zero.
    float legFraction = fractions_[leg] > 0.0f ? Mathf::Clamp01((fraction - legStart) / fractions_[leg]) : 1.0f;
    float legDuration = fractions_[leg] * duration;
    // The ease starts afresh on each leg, with the leg's own time in seconds because elastic
    // periods are in seconds. If the duration is 0, the share is eased over a duration of 1
    // instead.
    float e = legDuration > 0.0f ? EaseAt(legFraction * legDuration, legDuration) : EaseAt(legFraction, 1.0f);
    Vector3 from = leg == 0 ? Vector3::zero() : offsets_[leg - 1];
    // Offset first, then the start: the last leg ends on an offset of exactly zero.
    Vector3 v = start_ + (from + (offsets_[leg] - from) * e);
    if (snapping) v = {Mathf::Round(v.x), Mathf::Round(v.y), Mathf::Round(v.z)};
    set_(v);
  }

 private:
  std::function<Vector3()> get_;
  std::function<void(Vector3)> set_;
  std::vector<Vector3> offsets_;
  std::vector<float> fractions_;
  Vector3 start_;
};

// Leg lengths growing with their index (later swings are slower), as shares of the whole.
std::vector<float> GrowingFractions(int legs) {
  // Three legs get 1/3, 2/3 and 1, and dividing by their sum of 2 gives 1/6, 1/3 and 1/2. The
  // callers pass at least 2 legs, so the sum is never 0.
  std::vector<float> out(static_cast<size_t>(legs));
  float sum = 0.0f;
  for (int i = 0; i < legs; ++i) sum += out[static_cast<size_t>(i)] = static_cast<float>(i + 1) / static_cast<float>(legs);
  for (float& f : out) f /= sum;
  return out;
}

// --- paths ------------------------------------------------------------------------------------------

class PathTweener final : public TweenerCore {
 public:
  // Follows a polyline or curve at a speed set by the ease alone, however unevenly the waypoints
  // lie. StartupValues() fixes the points and measures them, Apply() looks up a position by
  // distance, and Orient() then turns the object. Resolution is the number of samples per curved
  // segment and a divisor later, hence the minimum of 1.
  PathTweener(PathAccess access, std::vector<Vector3> waypoints, PathType type, PathMode mode, int resolution)
      : access_(std::move(access)), waypoints_(std::move(waypoints)), type_(type), mode_(mode),
        resolution_(std::max(1, resolution)) {}

  void SetOptionsFlag(bool on) override {
    // Closing adds a point at startup, so the flag is ignored once the tween is locked.
    if (!Locked()) closed_ = on;
  }
  void SetLookAhead(float lookAhead) override {
    look_ = Look::Ahead;
    // Kept above 0 so that the point ahead differs from the current one, and below 1 so that it
    // stays within one lap.
    lookAhead_ = Mathf::Clamp(lookAhead, 0.0001f, 0.9999f);
  }
  void SetLookAtPoint(Vector3 point) override {
    look_ = Look::Point;
    lookPoint_ = point;
  }
  void SetLookAtTransform(const Transform* t) override {
    look_ = Look::Target;
    // The const is cast away to build the Ref; Orient() just reads the position through it.
    lookTarget_ = Ref<Transform>(const_cast<Transform*>(t));
  }
  // Before startup there are no points, so this gives a default vector and PathLength() gives 0.
  Vector3 PathPoint(float percentage) const override { return points_.empty() ? Vector3() : PointAt(percentage); }
  float PathLength() const override { return length_; }

  void ReleaseClosures() override {
    TweenCore::ReleaseClosures();
    access_ = {};
  }

 protected:
  bool StartupValues() override {
    Vector3 start = access_.getPosition();
    points_.assign(1, start);
    // Relative waypoints are offsets from the start, not from one another: from x = 1, offsets 2
    // and 5 give 3 and 6. A closed path repeats the start as its last point, which SegmentPoint()
    // relies on.
    for (const Vector3& w : waypoints_) points_.push_back(relative ? start + w : w);
    if (closed_) points_.push_back(start);
    BuildTable();
    return true;
  }
  float ChangeMagnitude() const override { return length_; }
  void Apply(float fraction, int increments) override {
    float e = Eased(fraction);
    Vector3 p = PointAt(e);
    // Each increment shifts the path by the distance from its first to its last point, so the next
    // cycle begins where this one ended. On a closed path that shift is zero.
    if (increments != 0) p += (points_.back() - points_.front()) * static_cast<float>(increments);
    access_.setPosition(p);
    Orient(e, p);
  }

 private:
  enum class Look { None, Ahead, Point, Target };
  // One measured point of the path: t runs from 0 to 1 within the segment, while distance never
  // decreases through the table.
  struct Sample {
    int segment;
    float t;
    float distance;  // along the path from its start
  };

  int Segments() const { return static_cast<int>(points_.size()) - 1; }

  Vector3 SegmentPoint(int s, float t) const {
    const Vector3& p1 = points_[static_cast<size_t>(s)];
    const Vector3& p2 = points_[static_cast<size_t>(s) + 1];
    // Returning the ends themselves makes the path hit its waypoints without rounding error.
    if (t <= 0.0f) return p1;
    if (t >= 1.0f) return p2;
    if (type_ == PathType::Linear) return Vector3::LerpUnclamped(p1, p2, t);
    int last = Segments();
    // The curve needs a neighbour on each side. An open end has none, so the nearer point is
    // mirrored outwards: p1 = 2 and p2 = 5 give -1. A closed path skips the duplicate point and
    // takes the one beyond it.
    Vector3 p0 = s > 0 ? points_[static_cast<size_t>(s) - 1]
                       : (closed_ && last > 1 ? points_[static_cast<size_t>(last) - 1] : p1 * 2.0f - p2);
    Vector3 p3 = s + 2 <= last ? points_[static_cast<size_t>(s) + 2]
                               : (closed_ && last > 1 ? points_[1] : p2 * 2.0f - p1);
    float t2 = t * t;
    float t3 = t2 * t;
    // Catmull-Rom spline, which passes through p1 and p2. At t = 0.5 the weights of p0 to p3 are
    // -1/16, 9/16, 9/16 and -1/16.
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
  }

  // Records the running length at each step. A straight segment needs one step, while a curve is
  // measured by chords and so comes out slightly short; a higher resolution narrows the gap.
  void BuildTable() {
    samples_.clear();
    samples_.push_back({0, 0.0f, 0.0f});
    length_ = 0.0f;
    int steps = type_ == PathType::Linear ? 1 : resolution_;
    for (int s = 0; s < Segments(); ++s) {
      Vector3 prev = SegmentPoint(s, 0.0f);
      for (int j = 1; j <= steps; ++j) {
        float t = static_cast<float>(j) / static_cast<float>(steps);
        Vector3 p = SegmentPoint(s, t);
        length_ += Vector3::Distance(prev, p);
        samples_.push_back({s, t, length_});
        prev = p;
      }
    }
  }

  // The point at a fraction of the path's length (constant speed along the path).
  Vector3 PointAt(float percentage) const {
    if (Segments() < 1) return points_.front();
    // Fractions outside 0..1 stop at the ends, so an overshooting ease doesn't leave the path.
    if (percentage >= 1.0f) return points_.back();
    if (percentage <= 0.0f || length_ <= 0.0f) return points_.front();
    float d = percentage * length_;
    // The binary search depends on the distances being in ascending order. It finds the first
    // sample at or beyond d, and the sample before it is the lower bound.
    auto it = std::lower_bound(samples_.begin(), samples_.end(), d,
                               [](const Sample& s, float v) { return s.distance < v; });
    if (it == samples_.begin()) return points_.front();
    if (it == samples_.end()) return points_.back();
    const Sample& hi = *it;
    const Sample& lo = *(it - 1);
    float span = hi.distance - lo.distance;
    float f = span > 0.0f ? (d - lo.distance) / span : 1.0f;
    // If lo belongs to the previous segment, its t is 1 there but means 0 here. For straight
    // segments of 2 and 6, half the length is d = 4, so f is 1/3 and the result lies a third into
    // the second segment.
    float t0 = lo.segment == hi.segment ? lo.t : 0.0f;
    return SegmentPoint(hi.segment, t0 + (hi.t - t0) * f);
  }

  void Orient(float e, Vector3 p) {
    // The rotation setter is optional; without it the tween just moves the object.
    if (look_ == Look::None || mode_ == PathMode::Ignore || !access_.setRotation) return;
    Vector3 dir;
    switch (look_) {
      case Look::Ahead: {
        float ahead = e + lookAhead_;
        // Near the end a closed path wraps round: 0.995 + 0.01 looks at 0.005. An open path has
        // nothing ahead, so it takes the direction from a point behind.
        if (ahead <= 1.0f) dir = PointAt(ahead) - p;
        else if (closed_) dir = PointAt(ahead - 1.0f) - p;
        else dir = p - PointAt(std::max(0.0f, e - lookAhead_));
        break;
      }
      case Look::Point: dir = lookPoint_ - p; break;
      case Look::Target: {
        Transform* t = lookTarget_.get();
        // The target may be gone by now, in which case the last rotation stays.
        if (!t) return;
        dir = t->position() - p;
        break;
      }
      case Look::None: return;
    }
    // The 2D modes drop one axis so that the object turns within its plane.
    if (mode_ == PathMode::TopDown2D) dir.y = 0.0f;
    if (mode_ == PathMode::Sidescroller2D) dir.z = 0.0f;
    // Too short a direction gives no usable heading, so the rotation is left alone.
    if (dir.sqrMagnitude() < 1e-10f) return;
    // Turns the object's x axis along the path about z: a direction of (1, 1) gives 45 degrees.
    if (mode_ == PathMode::Sidescroller2D) access_.setRotation(Quaternion::Euler(0.0f, 0.0f, std::atan2(dir.y, dir.x) * Mathf::Rad2Deg));
    else access_.setRotation(Quaternion::LookRotation(dir, Vector3::up()));
  }

  PathAccess access_;
  std::vector<Vector3> waypoints_;
  PathType type_;
  PathMode mode_;
  int resolution_;
  bool closed_ = false;
  Look look_ = Look::None;
  float lookAhead_ = 0.01f;
  Vector3 lookPoint_;
  Ref<Transform> lookTarget_;
  // Points and samples are filled by StartupValues() and stay empty until then.
  std::vector<Vector3> points_;
  std::vector<Sample> samples_;
  float length_ = 0.0f;
};

}  // namespace

template <typename T>
std::shared_ptr<TweenerCore> MakeLerp(std::function<T()> getter, std::function<void(T)> setter, T endValue) {
  return std::make_shared<LerpTweener<T>>(std::move(getter), std::move(setter), endValue);
}
// The template body is in this source file, so other files can link just the types instantiated
// here. A new value type needs a line of its own, and Ops has to support it.
template std::shared_ptr<TweenerCore> MakeLerp<float>(std::function<float()>, std::function<void(float)>, float);
template std::shared_ptr<TweenerCore> MakeLerp<double>(std::function<double()>, std::function<void(double)>, double);
template std::shared_ptr<TweenerCore> MakeLerp<int>(std::function<int()>, std::function<void(int)>, int);
template std::shared_ptr<TweenerCore> MakeLerp<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2);
template std::shared_ptr<TweenerCore> MakeLerp<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3);
template std::shared_ptr<TweenerCore> MakeLerp<Vector4>(std::function<Vector4()>, std::function<void(Vector4)>, Vector4);
template std::shared_ptr<TweenerCore> MakeLerp<Color>(std::function<Color()>, std::function<void(Color)>, Color);

std::shared_ptr<TweenerCore> MakeEuler(RotationAccess access, Vector3 endEuler, RotateMode mode) {
  return std::make_shared<EulerTweener>(std::move(access), endEuler, mode);
}

std::shared_ptr<TweenerCore> MakeQuaternion(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                                            Quaternion endValue, std::function<Quaternion()> endAtStartup) {
  return std::make_shared<QuaternionTweener>(std::move(getter), std::move(setter), endValue, std::move(endAtStartup));
}

std::shared_ptr<TweenerCore> MakeOffsets(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                                         std::vector<Vector3> offsets, std::vector<float> fractions) {
  return std::make_shared<OffsetsTweener>(std::move(getter), std::move(setter), std::move(offsets),
                                          std::move(fractions));
}

std::pair<std::vector<Vector3>, std::vector<float>> PunchOffsets(Vector3 direction, float duration, int vibrato,
                                                                 float elasticity) {
  elasticity = Mathf::Clamp01(elasticity);
  float strength = direction.magnitude();
  // At least two legs: one out and one back. Ten vibrations per second over 0.5 seconds give 5.
  int legs = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
  float decay = strength / static_cast<float>(legs);
  std::vector<Vector3> offsets(static_cast<size_t>(legs));
  // The last offset is left at zero so that the punch ends where it began. With strength 1, 5 legs
  // and elasticity 0.5, the swings are 1, -0.4, 0.6, -0.2 and 0.
  for (int i = 0; i < legs - 1; ++i) {
    if (i == 0) offsets[0] = direction;
    else if (i % 2 != 0) offsets[static_cast<size_t>(i)] = -Vector3::ClampMagnitude(direction, strength * elasticity);
    else offsets[static_cast<size_t>(i)] = Vector3::ClampMagnitude(direction, strength);
    strength -= decay;
  }
  return {std::move(offsets), GrowingFractions(legs)};
}

std::pair<std::vector<Vector3>, std::vector<float>> ShakeOffsets(float duration, Vector3 strength, int vibrato,
                                                                 float randomness, bool fadeOut) {
  int legs = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
  // A fading shake slows down as its legs grow; otherwise the legs share the time equally.
  std::vector<float> fractions = fadeOut ? GrowingFractions(legs) : std::vector<float>(static_cast<size_t>(legs), 1.0f / static_cast<float>(legs));
  std::vector<Vector3> offsets(static_cast<size_t>(legs));
  float angle = Random::Range(0.0f, 360.0f);
  for (int i = 0; i < legs - 1; ++i) {
    // Each swing points roughly opposite to the last. With randomness 0 the shake runs back and
    // forth along one line.
    if (i > 0) angle = angle - 180.0f + Random::Range(-randomness, randomness);
    // With 4 legs the factors are 1, 0.75 and 0.5, and the last leg returns to zero.
    float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(legs) : 1.0f;
    // The direction starts in the x-y plane, and this turn about the up axis is what gives it a z
    // part.
    Quaternion spin = Quaternion::AngleAxis(Random::Range(-randomness, randomness), Vector3::up());
    Vector3 dir = spin * Vector3(std::cos(angle * Mathf::Deg2Rad), std::sin(angle * Mathf::Deg2Rad), 0.0f);
    // Scaled per axis, so a strength of 0 keeps that axis still.
    offsets[static_cast<size_t>(i)] = Vector3::Scale(dir, strength) * fade;
  }
  return {std::move(offsets), std::move(fractions)};
}

std::shared_ptr<TweenerCore> MakePath(PathAccess access, std::vector<Vector3> waypoints, PathType type,
                                      PathMode mode, int resolution) {
  return std::make_shared<PathTweener>(std::move(access), std::move(waypoints), type, mode, resolution);
}

}  // namespace engine::detail
