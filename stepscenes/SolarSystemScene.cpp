/*
 * Runs the moving side of the solar-system scene: the camera, the orbiting and spinning bodies,
 * the ring, the labels and the orbit lines. The camera is a small state machine: it eases home,
 * becomes free to orbit the origin, or flies to a planet and may circle it after arriving.
 * Focusing stops the bodies and hides the tracks, and recovering reverses both, all through events
 * on the shared dispatcher. Bodies enter StepBodies in Awake, because events carry names and the
 * camera finds its target there. The camera state is static, so Awake resets it for each new
 * scene.
 */
#include "stepscenes/SolarSystemScene.h"

#include <cmath>
#include <exception>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "frame/host/EventTypeName.h"
#include "frame/host/ObjectEventDispatcher.h"
#include "stepscenes/StepBodies.h"
#include "stepscenes/StepSceneData.h"
#include "stepscenes/StepSceneUtil.h"

namespace globe {

using engine::Quaternion;
using engine::Vector3;

namespace {

UEventDispatcher& Events() { return ObjectEventDispatcher::dispatcher(); }

// The pointer this frame: the first touch while there is one, else the mouse.
engine::Vector2 PointerPosition() {
  // Touch 0 may be read only while a touch exists, so the count is checked first.
  if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).position;
  const Vector3 m = engine::Input::mousePosition();
  return {m.x, m.y};
}

bool PointerPressed() {
  return engine::Input::GetMouseButtonDown(0) ||
         (engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began);
}

// Moves the camera in its own frame by `move`, then faces `centre` again from the same distance.
void OrbitAbout(engine::Transform* cam, Vector3 centre, engine::Vector2 move) {
  // Measured before the move, because a sideways step lengthens the distance. From 10 units away,
  // a step of 1 would leave the camera about 10.05 away; the last line puts it back at 10 along
  // the new view direction.
  const float distance = Vector3::Distance(cam->position(), centre);
  cam->Translate(Vector3(move.x, move.y, 0), engine::Space::Self);
  cam->LookAt(centre);
  cam->SetPosition(centre - cam->forward() * distance);
}

}  // namespace

namespace SolarSystem {

// --- camera ------------------------------------------------------------------------------------

CameraState CameraController::state = CameraState::INITIAL_STATE;
// Presses on bodies are ignored until ENABLE_FOCUS arrives, which the planet step sends when it is
// shown.
bool CameraController::focusEnabled = false;
engine::Ref<engine::GameObject> CameraController::targetPlanet;
// False during the flight to a planet and true from arrival on; it both permits orbiting and stops
// the flight code from moving the camera.
bool CameraController::enableRotateCameraAroundPlanet = false;
Vector3 CameraController::initialCameraPosition;
Quaternion CameraController::initialCameraRotation = Quaternion::identity();

void CameraController::Reflect(engine::TypeBuilder<CameraController>& t) {
  t.Field("zoomSpeed", &CameraController::zoomSpeed).Field("sensitivity", &CameraController::sensitivity);
}

// Static members outlive the component, so they are set again here. The home pose is taken from
// wherever the main camera stands now; without a main camera it keeps its earlier value.
void CameraController::Awake() {
  state = CameraState::INITIAL_STATE;
  enableRotateCameraAroundPlanet = false;
  focusEnabled = false;
  targetPlanet = {};
  if (engine::Camera* cam = engine::Camera::main()) {
    initialCameraPosition = cam->transform()->position();
    initialCameraRotation = cam->transform()->rotation();
  }
  auto& d = Events();
  d.addEventListener(EventTypeName::ENABLE_FOCUS, {this, &CameraController::OnEnableFocus});
  d.addEventListener(EventTypeName::FORBIT_FOCUS, {this, &CameraController::OnForbitFocus});
  d.addEventListener(EventTypeName::FOCUS_PLANET, {this, &CameraController::OnFocusPlanet});
  d.addEventListener(EventTypeName::RECOVER_CAMERA, {this, &CameraController::OnRecoverCamera});
  d.addEventListener(EventTypeName::OPEN_TRACK, {this, &CameraController::OnOpenTrack});
  d.addEventListener(EventTypeName::CLOSE_TRACK, {this, &CameraController::OnCloseTrack});
}

// Mirrors the six registrations in Awake. An event added there needs its removal here, or the
// dispatcher would keep a callback to a destroyed component.
void CameraController::OnDestroy() {
  auto& d = Events();
  d.removeEventListener(EventTypeName::ENABLE_FOCUS, {this, &CameraController::OnEnableFocus});
  d.removeEventListener(EventTypeName::FORBIT_FOCUS, {this, &CameraController::OnForbitFocus});
  d.removeEventListener(EventTypeName::FOCUS_PLANET, {this, &CameraController::OnFocusPlanet});
  d.removeEventListener(EventTypeName::RECOVER_CAMERA, {this, &CameraController::OnRecoverCamera});
  d.removeEventListener(EventTypeName::OPEN_TRACK, {this, &CameraController::OnOpenTrack});
  d.removeEventListener(EventTypeName::CLOSE_TRACK, {this, &CameraController::OnCloseTrack});
}

void CameraController::OnEnableFocus(UEvent&) { focusEnabled = true; }
void CameraController::OnForbitFocus(UEvent&) { focusEnabled = false; }

void CameraController::OnFocusPlanet(UEvent& evt) {
  const std::string* name = evt.paramsAs<std::string>();
  // Among the bodies: the planet's bottom button and card carry the same name.
  targetPlanet = engine::Ref<engine::GameObject>(name ? StepBodies::Find(*name) : nullptr);
  setFocusParams();
}

// Changing the state is enough to start the trip home, which Update carries out over the following
// frames. OPEN_TRACK comes back to this class through OnOpenTrack.
void CameraController::OnRecoverCamera(UEvent&) {
  state = CameraState::INITIAL_STATE;
  enableRotateCameraAroundPlanet = false;
  stepscene::Send(EventTypeName::START_ROTATE, std::string(), this);
  stepscene::Send(EventTypeName::OPEN_TRACK, std::string(), this);
}

namespace {

// Shows or hides the line on each listed planet's body. Planets without a body or without a line
// are passed over; the line exists once CircleLineRenderer::Start has added it.
void SwitchTracks(bool on) {
  engine::Log::Info(on ? "----------------- CircleLineRenderer: OPEN_TRACK " : "----------------- CircleLineRenderer: CLOSE_TRACK");
  // Keeps a failure inside the event handler, where it is logged instead of reaching the sender.
  try {
    PlanetStateItem* planets = PlanetUtil::Instance();
    if (!planets) return;
    for (const PlanetItem& planet : planets->planetItems)
      if (engine::GameObject* body = StepBodies::Find(planet.code))
        if (auto* line = body->GetComponent<engine::LineRenderer>()) line->SetEnabled(on);
  } catch (const std::exception& e) {
    engine::Log::Error(engine::Format(on ? "----------------- CircleLineRenderer: OPEN_TRACK e {0}"
                                         : "----------------- CircleLineRenderer: CLOSE_TRACK e {0}",
                                      e.what()));
  }
}

}  // namespace

void CameraController::OnOpenTrack(UEvent&) { SwitchTracks(true); }
void CameraController::OnCloseTrack(UEvent&) { SwitchTracks(false); }

// A touch has to be tested by its finger id, while the call without an argument covers the mouse.
// With no event system there is no UI to hit, so the answer is false.
bool CameraController::isTouchedUI() {
  auto* es = engine::ui::EventSystem::current();
  if (!es) return false;
  if (engine::Input::touchCount() > 0) return es->IsPointerOverGameObject(engine::Input::GetTouch(0).fingerId);
  return es->IsPointerOverGameObject();
}

void CameraController::setFocusParams() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) {
    engine::Log::Info("---------------------------- transform is null");
    return;
  }
  state = CameraState::FOCUS_STATE;
  try {
    engine::GameObject* planet = targetPlanet.get();
    // Caught below, so a missing planet or renderer ends as a log line, and the bodies keep
    // turning because STOP_ROTATE is not sent.
    if (!planet) throw engine::NullReferenceError("no planet to focus");
    auto* renderer = planet->GetComponent<engine::Renderer>();
    if (!renderer) throw engine::NullReferenceError(planet->name() + " has no renderer");
    // The diagonal of the bounding box, which serves as the planet's size. Bounds of 1 by 1 by 1
    // give about 1.73, so the camera stops about 1.39 from the centre.
    const float d = renderer->bounds().size().magnitude();
    const Vector3 at = planet->transform()->position(), from = cam->transform()->position();
    // With the camera practically at the planet's centre there is no direction to normalise, and
    // zero makes the target the centre itself.
    const Vector3 dir = Vector3::Distance(at, from) <= 0.00001f ? Vector3::zero() : (at - from).normalized();
    targetPosition = at - dir * d * 0.8f;
    // The stopping point lies on the line from the camera to the planet, so this rotation still
    // faces the planet on arrival.
    desiredRotation = Quaternion::LookRotation(at - from);
    // The target is a fixed point computed once; a planet that kept moving would leave it behind.
    stepscene::Send(EventTypeName::STOP_ROTATE, std::string(), this);
    stepscene::Send(EventTypeName::CLOSE_TRACK, std::string(), this);
    enableRotateCameraAroundPlanet = false;
  } catch (const std::exception& e) {
    engine::Log::Error(engine::Format("---------------------------- CameraController: {0} {1}", "", e.what()));
  }
}

// Handles a new press first, then the state's own motion, then drag and zoom, so a body pressed in
// this frame already steers the flight below.
void CameraController::Update() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  engine::Transform* t = cam->transform();
  const float dt = engine::Time::deltaTime();

  if (PointerPressed() && !isTouchedUI()) {
    const engine::Vector2 at = PointerPosition();
    // Start point for the mouse drag in handleTransformViewAngle; a press that begins over the UI
    // leaves it unchanged.
    lastMousePosition = Vector3(at.x, at.y, 0);
    if (focusEnabled) {
      engine::RaycastHit hit;
      if (engine::Physics::Raycast(cam->ScreenPointToRay(lastMousePosition), hit) && hit.collider()) {
        engine::GameObject* body = hit.collider()->gameObject();
        // The moon cannot be chosen by a press, and pressing the current target does not start the
        // flight again.
        if (body && body->name() != "moon" && body != targetPlanet.get()) {
          targetPlanet = engine::Ref<engine::GameObject>(body);
          setFocusParams();
          // The card listener answers with FOCUS_PLANET for the same name when it has a card, so
          // the focus is then worked out a second time.
          stepscene::Send(EventTypeName::INTRODUCE_PLANET, body->name(), this);
        }
      }
    }
  }

  if (state == CameraState::INITIAL_STATE) {
    // Smoothing approaches the goal without landing exactly on it, so the check below accepts
    // anything within 0.02. The velocity is carried from frame to frame, and the rotation is set
    // at once.
    t->SetPosition(Vector3::SmoothDamp(t->position(), initialCameraPosition, velocity, 0.3f, engine::Mathf::Infinity, dt));
    t->SetRotation(initialCameraRotation);
    if (Vector3::Distance(t->position(), initialCameraPosition) < 0.02f) {
      state = CameraState::FREE_STATE;
      handleTransformViewAngle();
      zoomView();
      return;
    }
  } else if (state == CameraState::FOCUS_STATE) {
    // After arrival the position is left alone; otherwise the flight would pull the camera back
    // each time the user orbits the planet.
    if (Vector3::Distance(t->position(), targetPosition) < 0.001f) {
      enableRotateCameraAroundPlanet = true;
    } else if (!enableRotateCameraAroundPlanet) {
      t->SetPosition(Vector3::SmoothDamp(t->position(), targetPosition, velocity, 0.4f, engine::Mathf::Infinity, dt));
      // Turns by a fraction dt of the angle still left, so the turn slows towards its end. At 60
      // frames per second about 63 percent is done after one second.
      t->SetRotation(Quaternion::Slerp(t->rotation(), desiredRotation, dt));
    }
  }
  handleTransformViewAngle();
  zoomView();
}

// Chooses the pivot by state: the origin when free, the planet after arrival. During the way home
// or the flight to a planet, drags have no effect.
void CameraController::Orbit(engine::Vector2 move) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  if (state == CameraState::FREE_STATE) {
    OrbitAbout(cam->transform(), Vector3::zero(), move);
  } else if (state == CameraState::FOCUS_STATE && enableRotateCameraAroundPlanet && targetPlanet) {
    OrbitAbout(cam->transform(), targetPlanet->transform()->position(), move);
  }
}

void CameraController::handleTransformViewAngle() {
  // Exactly one finger orbits; two belong to the pinch in zoomView.
  if (engine::Input::touchCount() == 1 && !isTouchedUI()) {
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Moved)
      Orbit({-touch.deltaPosition.x * sensitivity, -touch.deltaPosition.y * sensitivity});
  }
  if (!engine::Input::isMobilePlatform() && engine::Input::GetMouseButton(0) && !isTouchedUI()) {
    // Measured from the press point, not from the last frame, so the view keeps turning while the
    // pointer is held away from it. With a sensitivity of 0.05, holding it 100 pixels to the right
    // moves the camera by -0.2 each frame.
    mouseDrag = engine::Input::mousePosition() - lastMousePosition;
    Orbit({sensitivity * -0.04f * mouseDrag.x, sensitivity * -0.04f * mouseDrag.y});
  }
}

void CameraController::zoomView() {
  // No zoom while a planet is focused, since moving along the view would upset the distance to the
  // target.
  if (state != CameraState::INITIAL_STATE && state != CameraState::FREE_STATE) return;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  engine::Transform* t = cam->transform();
  if (engine::Input::touchCount() == 2) {
    // Zooming takes over from the trip home, which would otherwise pull the camera back on the
    // next frame.
    state = CameraState::FREE_STATE;
    const engine::Touch a = engine::Input::GetTouch(0), b = engine::Input::GetTouch(1);
    const float now = engine::Vector2::Distance(a.position, b.position);
    // Subtracting each finger's movement gives the previous spread. Fingers going from 200 to 230
    // pixels apart move the camera forward by 30 times zoomSpeed.
    const float before = engine::Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    t->SetPosition(t->position() + t->forward() * (zoomSpeed * (now - before)));
  }
  const float wheel = engine::Input::GetAxis("Mouse ScrollWheel");
  // An idle wheel must be skipped, or the state would become free on the first frame and cut the
  // trip home short.
  if (wheel != 0) {
    state = CameraState::FREE_STATE;
    // A wheel reading of 0.1 moves the camera 1.5 units forward, and a negative one moves it back.
    t->SetPosition(t->position() + t->forward() * (wheel * 15));
  }
}

// --- bodies ------------------------------------------------------------------------------------

void Revolution::Reflect(engine::TypeBuilder<Revolution>& t) {
  t.Field("period", &Revolution::period).Field("isRotating", &Revolution::isRotating);
}

void Revolution::Awake() {
  // Makes the body findable by name, which focusing and track switching both rely on; OnDestroy
  // takes it out again.
  StepBodies::Add(gameObject());
  Events().addEventListener(EventTypeName::STOP_ROTATE, {this, &Revolution::OnStopRotate});
  Events().addEventListener(EventTypeName::START_ROTATE, {this, &Revolution::OnStartRotate});
}

void Revolution::OnDestroy() {
  StepBodies::Remove(gameObject());
  Events().removeEventListener(EventTypeName::STOP_ROTATE, {this, &Revolution::OnStopRotate});
  Events().removeEventListener(EventTypeName::START_ROTATE, {this, &Revolution::OnStartRotate});
}

void Revolution::OnStopRotate(UEvent&) { isRotating = false; }

void Revolution::OnStartRotate(UEvent&) {
  engine::Log::Info("----------------- Revolution: START_ROTATE");
  isRotating = true;
}

// The speed is the scale constant divided by period, in degrees per second: a scale of 360 and a
// period of 12 would give 30. A body with a parent circles it at the self-rotation scale, one
// without circles the origin at the revolution scale. The period must not be zero.
void Revolution::Update() {
  if (!isRotating) return;
  const float dt = engine::Time::deltaTime();
  engine::Transform* t = transform();
  if (engine::Transform* parent = t->parent())
    t->RotateAround(parent->position(), -parent->up(), -SolarSystemConstants::SELF_ROTATE_SCALE_PARAM / period * dt);
  else
    t->RotateAround(Vector3::zero(), -Vector3::up(), SolarSystemConstants::REVOLUTION_SCALE_PARAM / period * dt);
}

void SelfRotation::Reflect(engine::TypeBuilder<SelfRotation>& t) {
  t.Field("period", &SelfRotation::period)
      .Field("reverse", &SelfRotation::reverse)
      .Field("isRotating", &SelfRotation::isRotating)
      .Field("label", &SelfRotation::label);
}

void SelfRotation::Awake() {
  // Sets the spin running here, whereas Revolution::Awake leaves its own flag as it is.
  isRotating = true;
  StepBodies::Add(gameObject());
  Events().addEventListener(EventTypeName::STOP_ROTATE, {this, &SelfRotation::OnStopRotate});
  Events().addEventListener(EventTypeName::START_ROTATE, {this, &SelfRotation::OnStartRotate});
}

void SelfRotation::OnDestroy() {
  StepBodies::Remove(gameObject());
  Events().removeEventListener(EventTypeName::STOP_ROTATE, {this, &SelfRotation::OnStopRotate});
  Events().removeEventListener(EventTypeName::START_ROTATE, {this, &SelfRotation::OnStartRotate});
}

void SelfRotation::OnStopRotate(UEvent&) { isRotating = false; }

void SelfRotation::OnStartRotate(UEvent&) {
  engine::Log::Info("----------------- SelfRotation: START_ROTATE");
  isRotating = true;
}

void SelfRotation::Update() {
  if (!isRotating) return;
  engine::Transform* t = transform();
  // The pivot is the body's own position, so the orientation changes and the place does not.
  // Reversing flips the axis, not the angle.
  t->RotateAround(t->position(), reverse ? t->up() : -t->up(),
                  SolarSystemConstants::SELF_ROTATE_SCALE_PARAM / period * engine::Time::deltaTime());
}

void Ring::Reflect(engine::TypeBuilder<Ring>& t) {
  t.Field("angleDegree", &Ring::angleDegree).Field("Segments", &Ring::Segments);
}

// Builds a flat ring in the XZ plane from pairs of vertices, outer at index 2k and inner at 2k +
// 1. Each segment needs the pair after it, hence segments + 1 pairs: 4 segments give 10 vertices
// and 8 triangles. Segments must be above zero, since it divides the angle.
void Ring::BuildRing(engine::Mesh& mesh, float angle, int segments, float outer, float inner) {
  std::vector<Vector3> vertices, normals;
  for (int k = 0; k <= segments; ++k) {
    // Runs from the full angle down to 0. Counting upwards would reverse the winding and turn the
    // faces away from the upward normals.
    const float a = angle * (1.0f - static_cast<float>(k) / static_cast<float>(segments)) * engine::Mathf::Deg2Rad;
    vertices.emplace_back(outer * std::cos(a), 0.0f, outer * std::sin(a));
    vertices.emplace_back(inner * std::cos(a), 0.0f, inner * std::sin(a));
    normals.insert(normals.end(), 2, Vector3::up());
  }
  std::vector<int> triangles;
  for (int k = 0; k < segments; ++k) {
    const int v = 2 * k;
    // Two triangles fill each segment with the same winding; for the first they are 0, 3, 1 and 2,
    // 3, 0.
    triangles.insert(triangles.end(), {v, v + 3, v + 1, v + 2, v + 3, v});
  }
  mesh.SetVertices(std::move(vertices));
  mesh.SetNormals(std::move(normals));
  mesh.SetTriangles(std::move(triangles));
}

void Ring::Start() {
  auto* renderer = GetComponent<engine::Renderer>();
  auto* filter = GetComponent<engine::MeshFilter>();
  // Read before the new mesh is set, because the bounds depend on the mesh. A diagonal of 16.5
  // gives an outer radius of 1.5 and an inner one of 1.1.
  const float d = renderer ? renderer->bounds().size().magnitude() : 0.0f;
  engine::Log::Info(engine::Format("{0} {1}", gameObject()->name(), d));
  if (filter) {
    engine::Mesh* ring = engine::Mesh::Create();
    BuildRing(*ring, angleDegree, Segments, d / 11, d / 15);
    filter->SetMesh(ring);
  }
  if (renderer)
    if (engine::Material* m = renderer->material()) {
      // Changes the alpha alone and keeps the material's own colour.
      engine::Color c = m->color();
      c.a = 0.5f;
      m->SetColor(c);
    }
}

void PlanetLabel::Reflect(engine::TypeBuilder<PlanetLabel>& t) { t.Field("planet", &PlanetLabel::planet); }

// Runs after the frame's Update calls, so the label follows where the body and camera have just
// moved.
void PlanetLabel::LateUpdate() {
  engine::Camera* cam = engine::Camera::main();
  if (!planet || !cam) return;
  engine::Transform* p = planet->transform();
  // Growing with distance keeps the label about the same size on screen: 0.3 at 10 units, 0.6 at
  // 20.
  const float s = 0.03f * Vector3::Distance(p->localPosition(), cam->transform()->localPosition());
  transform()->SetLocalScale({s, s, s});
  // Half the planet's scale reaches its top, and s adds a gap that grows with the label. A scale
  // of 2 and an s of 0.3 put it 1.3 above the centre.
  transform()->SetPosition(p->position() + Vector3::up() * (0.5f * p->localScale().x + s));
  transform()->SetRotation(cam->transform()->rotation());
}

}  // namespace SolarSystem

// --- orbit circles ---------------------------------------------------------------------------

void CircleLineRenderer::Reflect(engine::TypeBuilder<CircleLineRenderer>& t) {
  t.Field("radius", &CircleLineRenderer::radius).Field("numPoints", &CircleLineRenderer::numPoints);
}

// Starts on the +Z side and does not repeat the first point at the end, so the line has to be
// drawn as a loop. Four points fall at 0, 90, 180 and 270 degrees; a count of zero gives an empty
// list.
std::vector<Vector3> CircleLineRenderer::CirclePoints(Vector3 centre, float radius, int numPoints) {
  std::vector<Vector3> points;
  for (int i = 0; i < numPoints; ++i) {
    const float theta = static_cast<float>(i) * 360.0f / static_cast<float>(numPoints) * engine::Mathf::Deg2Rad;
    points.push_back(centre + Vector3(std::sin(theta) * radius, 0, std::cos(theta) * radius));
  }
  return points;
}

void CircleLineRenderer::Awake() { StepBodies::Add(gameObject()); }
void CircleLineRenderer::OnDestroy() { StepBodies::Remove(gameObject()); }

void CircleLineRenderer::Start() {
  engine::Log::Info(engine::Format("----------------- CircleLineRenderer: {0}", gameObject() ? "False" : "True"));
  // Added at run time on the body itself, where SwitchTracks looks for it.
  auto* line = gameObject()->AddComponent<engine::LineRenderer>();
  engine::Material* m = engine::Material::Create(engine::Shader::Find("Unlit/Color"));
  m->SetColor(engine::Color(1, 1, 1, 1));
  line->SetSharedMaterial(m);
  line->SetLoop(true);
  line->SetWidths(0.1f, 0.1f);
  line->SetNumCornerVertices(20);
  line->SetNumCapVertices(20);
  // Replaces any radius from the scene data with the body's actual distance from the origin, the
  // point that bodies without a parent circle in Revolution::Update.
  radius = Vector3::Distance(transform()->position(), Vector3::zero());
  line->SetPositions(CirclePoints(Vector3::zero(), radius, numPoints));
}

}  // namespace globe
