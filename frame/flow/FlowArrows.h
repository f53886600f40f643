// Flow arrows: arrow heads with trails that run once along a waypoint path, again and again, a
// constant number at a time. The ocean-current overlay shows its currents with them and the
// ocean-current lesson its sprite maps.
//
// A path object carries a path controller, its own TweenPath (the waypoints and the time of one
// run; never played) and a TrailRenderer (the template of its arrows' trails: time, width,
// material). Its arrows are child objects, each with an arrow component, its own TweenPath (whose
// onStart calls OnStart and onComplete calls OnComplete), a TrailRenderer and, as its first child,
// the head: a SpriteRenderer whose material reads "_FillAmount" (the built-in "Sprites/Fill").
//
// When the controller starts it configures its arrows and launches the moving ones duration / n
// apart. An arrow that reaches the end hands over to the first waiting substitute, which starts
// at the first waypoint in that frame; the finished arrow lets its trail shrink into the head and
// then waits as the next substitute. No trail ever joins the end of a path to its start: a
// restarted arrow gets a new trail.
//
// Waypoints are in the space of the paths' TweenPath (relativeTo, else the world); the controller
// and its arrows share one list, so a point PathCheck drops is dropped for all of them.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Gradient.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TweenPath.h"

namespace engine {
class TrailRenderer;
}

namespace globe {

using Waypoints = std::shared_ptr<std::vector<engine::Vector3>>;

class BasePathControllerCorvel;

// What a waypoint loader hands to a path controller when it configures arrows.
struct ArrowSetCorvel {
  std::vector<engine::Vector3> wps;
  float trailTime = 0;
  float duration = 0;
  engine::Color arrowColor;
  engine::Ref<engine::Material> trailMat;
};

class PathExtensionsCorvel {
 public:
  // The sum of the straight distances between the path's consecutive waypoints; 0 for fewer
  // than two (or no path).
  static float PathLength(const engine::TweenPath* path);
  // Destroys the arrow's trail renderer at the end of the frame.
  static void RemoveTrialRenderer(class OceanArrowCorvel* arrow);
};

class BaseArrowCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("BaseArrowCorvel")
  static void Reflect(engine::TypeBuilder<BaseArrowCorvel>& t);

  engine::Ref<BasePathControllerCorvel> pathCtrl;
  float bloomDuration = 0.282f;
  float arrowFadeDuration = 1.0f;
  engine::Ref<engine::TweenPath> path;
  Waypoints wps = std::make_shared<std::vector<engine::Vector3>>();
  engine::Ref<engine::Material> mat;
  std::optional<engine::Gradient> colorGradient;
  float trailTime = -1;
  float trailWidth = -1;
  float pathDuration = -1;
  engine::Ref<engine::SpriteRenderer> sptRenderer;
  engine::Color trailColor;
  bool timerSwitch = false;
  float timer = 0;
  bool isSubtitute = false;

  virtual void EditorConfigArrow(const ArrowSetCorvel& set, const std::function<void()>& done);
  // Drops the last point of points (the list itself) when this arrow's own path is 20 units or
  // longer and the last point lies within 5 units of the one before; returns points.
  virtual Waypoints PathCheck(Waypoints points);
  virtual void ConfigArrow(float trailTime, float trailWidth, Waypoints points, engine::Material* material);
  virtual void RunAnimation(float delay);
  virtual void BloomTrail();
  virtual void FadeTrail();
  virtual void OnStart();
  virtual void OnComplete();
  void Update() override;

  void DoOceanPath();
  void RestartArrow();
  // Layer 17 (drawn) or 18 (not drawn) for the arrow object and its head.
  void ArrowVisable(bool visible);

  static constexpr int kVisibleLayer = 17;
  static constexpr int kHiddenLayer = 18;

 protected:
  engine::TrailRenderer* Trail() const;
  engine::Material* HeadMaterial() const;
  engine::GameObject* HeadObject() const;
  void MoveToStart();
  // Takes the first waiting substitute off the controller's list and starts it; logs and skips
  // when none waits.
  void HandOver();
  void JoinSubstitutes();
  void RebuildTrail();
};

class OceanArrowCorvel : public BaseArrowCorvel {
 public:
  ENGINE_TYPE_NAME("OceanArrowCorvel")
  static void Reflect(engine::TypeBuilder<OceanArrowCorvel>&) {}
};

class SpriteArrowCorvel : public BaseArrowCorvel {
 public:
  ENGINE_TYPE_NAME("SpriteArrowCorvel")
  static void Reflect(engine::TypeBuilder<SpriteArrowCorvel>& t);

  float curduration = 0;

  void OnComplete() override;
  void Update() override;
  void FadeAll();
  void Pause();
  void SetTimeScale(float scale);
  void SetComplete();
  void SetSbusit();
};

class BasePathControllerCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("BasePathControllerCorvel")
  static void Reflect(engine::TypeBuilder<BasePathControllerCorvel>& t);

  std::deque<engine::Ref<BaseArrowCorvel>> m_substituteArrows;
  Waypoints wps = std::make_shared<std::vector<engine::Vector3>>();
  float duration = -1;
  int arrowNum = -1;
  float trailTime = -1;
  float trailWidth = -1;
  std::vector<engine::Ref<BaseArrowCorvel>> arrows;

  void Start() override;
  virtual void Init();
  // k moving arrows plus one substitute, copies of the built-in template templateName.
  virtual void EditorConfiguration(const ArrowSetCorvel& set, int k, const std::string& templateName);
  virtual void RunBySequence();
};

class GloblePathControllerCorvel : public BasePathControllerCorvel {
 public:
  ENGINE_TYPE_NAME("GloblePathControllerCorvel")
  static void Reflect(engine::TypeBuilder<GloblePathControllerCorvel>& t);
  void Open();
  void Close();
};

class SpritePathControllerCorvel : public BasePathControllerCorvel {
 public:
  ENGINE_TYPE_NAME("SpritePathControllerCorvel")
  static void Reflect(engine::TypeBuilder<SpritePathControllerCorvel>&) {}
};

}  // namespace globe
