// The solar-system step scene's 3-D side: the camera controller (the overview, the flight to a
// planet and the orbit about it, the free orbit about the sun, the zoom, the flight back) and the
// bodies (orbits, spins, the ring, the planet labels and the orbit circles).
//
// The sun stands at the world origin. Planets circle it at 10 / period degrees per second (a
// body with a parent body circles that instead, at 80 / period) and spin at 80 / period about
// their own up. The camera and the bodies talk to the scene's UI (SolarSystemPanel.h) only
// through the process-wide dispatcher, every parameter a text:
//   enable_focus / forbit_focus    taps on planets may (may not) start a focus
//   focus_planet (name)            fly to that planet (resolved among the bodies, StepBodies.h)
//   recover_camera                 fly back to the overview; start_rotate and open_track follow
//   stop_rotate / start_rotate     every orbit and spin stops / goes on
//   close_track / open_track       every planet's orbit circle hides / shows
//   introduce_planet (name)        sent when a tap focuses a planet; the card listener shows it
// Camera states: INITIAL_STATE (resting at or returning to the overview pose; the first frame
// there makes it FREE_STATE), FOCUS_STATE (flying to or orbiting a planet), FREE_STATE (free orbit
// about the sun). A pinch or the wheel makes INITIAL_STATE and FREE_STATE free at once (a flight
// back ends where it is); neither does anything while focused. Drags and zoom have no limits.
//
// Registered as "SolarSystem.CameraController", "SolarSystem.Revolution",
// "SolarSystem.SelfRotation", "SolarSystem.Ring", "SolarSystem.PlanetLabel" and
// "CircleLineRenderer". Main thread.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "frame/host/UEvent.h"

namespace globe {

namespace SolarSystemConstants {
constexpr float REVOLUTION_SCALE_PARAM = 10;
constexpr float SELF_ROTATE_SCALE_PARAM = 80;
}  // namespace SolarSystemConstants

namespace SolarSystem {

enum class CameraState { INITIAL_STATE = 0, FOCUS_STATE = 1, FREE_STATE = 2 };

class CameraController final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("SolarSystem.CameraController")
  static void Reflect(engine::TypeBuilder<CameraController>& t);

  // Shared by every controller; reset when one is created.
  static CameraState state;
  static bool focusEnabled;
  static engine::Ref<engine::GameObject> targetPlanet;
  static bool enableRotateCameraAroundPlanet;
  static engine::Vector3 initialCameraPosition;
  static engine::Quaternion initialCameraRotation;

  float zoomSpeed = 0.1f;       // units per pixel of pinch
  float sensitivity = 0.00006f; // units per pixel of drag
  engine::Vector3 velocity;     // the smoothing's state, both flights
  engine::Vector3 targetPosition{0, 1, 0};
  engine::Quaternion desiredRotation = engine::Quaternion::identity();
  engine::Vector3 lastMousePosition, mouseDrag;

  // Starts the flight to targetPlanet: stops 0.8 of its bounds' diagonal before its centre on
  // the line from the camera, turning to face it; the bodies stop and the orbit circles hide.
  void setFocusParams();
  void handleTransformViewAngle();
  void zoomView();
  // Whether the pointer is over the UI (the first touch while there is one, else the mouse).
  static bool isTouchedUI();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnEnableFocus(UEvent& evt);
  void OnForbitFocus(UEvent& evt);
  void OnFocusPlanet(UEvent& evt);
  void OnRecoverCamera(UEvent& evt);
  void OnOpenTrack(UEvent& evt);
  void OnCloseTrack(UEvent& evt);
  void Orbit(engine::Vector2 move);
};

class Revolution final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("SolarSystem.Revolution")
  static void Reflect(engine::TypeBuilder<Revolution>& t);
  float period = 1;
  bool isRotating = true;
  void OnStopRotate(UEvent& evt);
  void OnStartRotate(UEvent& evt);
 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

class SelfRotation final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("SolarSystem.SelfRotation")
  static void Reflect(engine::TypeBuilder<SelfRotation>& t);
  float period = 1;
  bool reverse = false;
  bool isRotating = true;
  std::string label;  // read by nothing
  void OnStopRotate(UEvent& evt);
  void OnStartRotate(UEvent& evt);
 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

class Ring final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("SolarSystem.Ring")
  static void Reflect(engine::TypeBuilder<Ring>& t);
  float angleDegree = 360;
  int Segments = 60;
  // The flat ring of `segments` pieces over `angle` degrees between radii outer and inner, in
  // the xz plane: 2 (segments + 1) vertices from the angle down to 0, 6 segments indices.
  static void BuildRing(engine::Mesh& mesh, float angle, int segments, float outer, float inner);
 protected:
  void Start() override;
};

class PlanetLabel final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("SolarSystem.PlanetLabel")
  static void Reflect(engine::TypeBuilder<PlanetLabel>& t);
  engine::Ref<engine::GameObject> planet;
 protected:
  void LateUpdate() override;
};

}  // namespace SolarSystem

// A body's orbit circle about the sun, through where the body starts.
class CircleLineRenderer final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("CircleLineRenderer")
  static void Reflect(engine::TypeBuilder<CircleLineRenderer>& t);
  float radius = 0;
  int numPoints = 360;
  // numPoints points of the horizontal circle of `radius` about `centre`, starting on +z.
  static std::vector<engine::Vector3> CirclePoints(engine::Vector3 centre, float radius, int numPoints);
 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace globe
