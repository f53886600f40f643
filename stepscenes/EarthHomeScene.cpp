/*
 * Runs the 3-D side of the scene through events. SWITCH_TOPIC sets the camera, earth pose, lights,
 * orbit line, orbit and spin speed; MOVE_EARTH places the earth and camera for a season;
 * PANEL_ITEM_PRESSED becomes a MOVE_EARTH or a change of earth materials, depending on
 * SceneStateUtil::TopicName. Much of the state is static and outlives the components, so their
 * creation hooks set it anew. Bodies enter StepBodies in Awake and leave it in OnDestroy.
 */
#include "stepscenes/EarthHomeScene.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Resources.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "frame/host/EventTypeName.h"
#include "frame/host/ObjectEventDispatcher.h"
#include "stepscenes/SolarSystemScene.h"
#include "stepscenes/StepBodies.h"
#include "stepscenes/StepSceneUtil.h"

namespace globe::EarthHome {

using engine::Quaternion;
using engine::Vector3;

namespace {

UEventDispatcher& Events() { return ObjectEventDispatcher::dispatcher(); }

// The view point is the revolution centre (10, 0, 25) lowered by 8, the same point
// CameraController::Awake computes.
const Vector3 kSeasonsCamera(-26.82f, 16, 25), kSeasonsView(10, -8, 25);

void SetLight(const char* name, bool on) {
  if (engine::GameObject* go = StepBodies::Find3D(name))
    if (auto* light = go->GetComponent<engine::Light>()) light->SetEnabled(on);
}

void SetSunShown(bool on) {
  if (engine::GameObject* go = StepBodies::Find3D("Sun"))
    if (auto* r = go->GetComponent<engine::Renderer>()) r->SetEnabled(on);
}

engine::Transform* Earth() {
  engine::GameObject* go = StepBodies::Find3D("Earth");
  return go ? go->transform() : nullptr;
}

// Handlers treat a null result, here and in PositionOf, as an event to ignore.
const TopicEnum* TopicOf(const UEvent& evt) { return evt.paramsAs<TopicEnum>(); }

const int32_t* PositionOf(const UEvent& evt) { return evt.paramsAs<int32_t>(); }

// Faces `centre` again from the same distance after moving the camera in its own frame.
void OrbitAbout(engine::Transform* cam, Vector3 centre, engine::Vector2 move) {
  // Measured before the move, because a sideways step lengthens the distance: from 10 away, a step
  // of 1 ends about 10.05 away. The last line puts the camera back at 10 along its new view
  // direction.
  const float distance = Vector3::Distance(cam->position(), centre);
  cam->Translate(Vector3(move.x, move.y, 0), engine::Space::Self);
  cam->LookAt(centre);
  cam->SetPosition(centre - cam->forward() * distance);
}

// Hands out a new material so that tinting never changes the source; null passes through for
// SwitchMaterial to drop.
engine::Material* Copy(engine::Material* m) { return m ? engine::Material::Create(*m) : nullptr; }

engine::Material* Scaled(engine::Material* m, float k) {
  engine::Material* copy = Copy(m);
  if (!copy) return nullptr;
  const engine::Color c = copy->color();
  // Scales the colour channels only and sets alpha to 1 whatever it was: 0.5 scaled by 0.3 becomes
  // 0.15.
  copy->SetColor(engine::Color(c.r * k, c.g * k, c.b * k, 1));
  return copy;
}

}  // namespace

const char* TopicName(TopicEnum topic) {
  switch (topic) {
    case TopicEnum::SEA_LAND: return "SEA_LAND";
    case TopicEnum::DAY_NIGHT: return "DAY_NIGHT";
    case TopicEnum::SEASONS: return "SEASONS";
    case TopicEnum::NONE: return "NONE";
  }
  // Reached for a value outside the enum, which a cast can produce.
  return "NONE";
}

// --- camera ------------------------------------------------------------------------------------

TopicEnum CameraController::topic = TopicEnum::SEA_LAND;
engine::Ref<engine::Transform> CameraController::cameraTransform;
Vector3 CameraController::initialCameraPosition, CameraController::initialEarthPosition;
Quaternion CameraController::initialCameraRotation = Quaternion::identity();
Quaternion CameraController::initialEarthRotation = Quaternion::identity();
Vector3 CameraController::revolutionCenter(10, 0, 25), CameraController::lookAtPosition(10, -8, 25);

void CameraController::Reflect(engine::TypeBuilder<CameraController>& t) {
  t.Field("zoomSpeed", &CameraController::zoomSpeed)
      .Field("sensitivity", &CameraController::sensitivity)
      .Method("recover", &CameraController::recover);
}

Quaternion CameraController::SummerRotation() {
  // Quaternion products do not commute, so the order of yaw, pitch and roll is part of this pose.
  return Quaternion::AngleAxis(83.689f, Vector3::up()) * Quaternion::AngleAxis(23.1f, Vector3::right()) *
         Quaternion::AngleAxis(-6.014f, Vector3::forward());
}

void CameraController::Awake() {
  // Statics keep their values from an earlier visit, so the topic, the centre and the look-at
  // point are set again here.
  topic = TopicEnum::SEA_LAND;
  cameraTransform = engine::Ref<engine::Transform>(transform());
  // These poses are what OnSwitchTopic returns to, so they must be read before any topic or drag
  // moves the camera or the earth. If no earth is found, the earlier earth values stay.
  initialCameraPosition = transform()->position();
  initialCameraRotation = transform()->rotation();
  if (engine::Transform* earth = Earth()) {
    initialEarthPosition = earth->position();
    initialEarthRotation = earth->rotation();
  }
  revolutionCenter = Vector3(10, 0, 25);
  lookAtPosition = revolutionCenter + Vector3(0, -8, 0);
  SetSunShown(false);
  SetLight("SunLight", false);
  SetLight("DayNightLight", false);
}

void CameraController::OnEnable() {
  Events().addEventListener(EventTypeName::SWITCH_TOPIC, {this, &CameraController::OnSwitchTopic});
  Events().addEventListener(EventTypeName::MOVE_EARTH, {this, &CameraController::OnPositionChange});
}

void CameraController::OnDisable() {
  Events().removeEventListener(EventTypeName::SWITCH_TOPIC, {this, &CameraController::OnSwitchTopic});
  Events().removeEventListener(EventTypeName::MOVE_EARTH, {this, &CameraController::OnPositionChange});
}

// Goes through the event, not straight to the camera, so the orbit line, orbit and spin switch to
// the seasons as well.
void CameraController::recover() { stepscene::Send(EventTypeName::SWITCH_TOPIC, TopicEnum::SEASONS, nullptr); }

void CameraController::OnSwitchTopic(UEvent& evt) {
  const TopicEnum* t = TopicOf(evt);
  if (!t) return;
  engine::Log::Info(engine::Format("++++++ openOrCloseLine: {0} {1}", SceneStateUtil::TopicName, TopicName(*t)));
  topic = *t;
  engine::Transform* cam = cameraTransform.get();
  if (topic == TopicEnum::SEASONS) {
    SetSunShown(true);
    SetLight("SeaLandLight", false);
    SetLight("DayNightLight", false);
    SetLight("SunLight", true);
    if (cam) {
      cam->SetPosition(kSeasonsCamera);
      cam->LookAt(revolutionCenter + Vector3(0, -8, 0));
    }
  } else {
    // Every topic but SEASONS starts from the recorded poses, undoing the orbit, season moves,
    // drags and zoom. DAY_NIGHT gets its own light; SEA_LAND and NONE share the sea and land
    // light.
    if (cam) cam->SetPositionAndRotation(initialCameraPosition, initialCameraRotation);
    if (engine::Transform* earth = Earth()) earth->SetPositionAndRotation(initialEarthPosition, initialEarthRotation);
    SetLight("SeaLandLight", topic != TopicEnum::DAY_NIGHT);
    SetLight("DayNightLight", topic == TopicEnum::DAY_NIGHT);
    SetLight("SunLight", false);
  }
  // Returns the earth to its plain look, so a sea or land highlight does not carry over into the
  // next topic.
  ChangeMaterial::SwitchMaterial(2);
}

void CameraController::OnPositionChange(UEvent& evt) {
  const int32_t* p = PositionOf(evt);
  engine::Transform* cam = cameraTransform.get();
  if (!p || !cam) return;
  // Only summer has a camera pose of its own; any other value, even one outside the enum, gets the
  // shared seasons view. EarthPositionController does check the range before it moves the earth.
  if (*p == static_cast<int32_t>(EarthPositionEnum::SUMMER)) {
    cam->SetPositionAndRotation(Vector3(-19.95f, 12.51f, 40.05f), SummerRotation());
    // lookAtPosition is the pivot for later drags, so it has to change together with the camera
    // pose.
    lookAtPosition = Vector3(10, 0, 45);
  } else {
    cam->SetPosition(kSeasonsCamera);
    cam->LookAt(kSeasonsView);
    lookAtPosition = kSeasonsView;
  }
}

bool CameraController::isTouchedUI() { return SolarSystem::CameraController::isTouchedUI(); }

void CameraController::Update() {
  // In the seasons a drag moves the camera around lookAtPosition; in the other topics the camera
  // stays and the earth turns. Zoom runs in both cases, after the drag.
  if (topic == TopicEnum::SEASONS) handleTransformViewAngle();
  else handleDragEarth();
  zoomView();
}

void CameraController::handleTransformViewAngle() {
  engine::Transform* cam = transform();
  if (engine::Input::touchCount() == 1 && !isTouchedUI()) {
    // The signs are negated so that the camera moves against the finger and the scene appears to
    // follow it.
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Moved)
      OrbitAbout(cam, lookAtPosition, {-touch.deltaPosition.x * sensitivity, -touch.deltaPosition.y * sensitivity});
  }
  if (engine::Input::GetMouseButtonDown(0) && !isTouchedUI()) lastMousePosition = engine::Input::mousePosition();
  if (engine::Input::GetMouseButton(0) && !engine::Input::isMobilePlatform() && !isTouchedUI()) {
    // lastMousePosition is set only when the button goes down, so the drag is the whole offset
    // from the press point and is applied each frame the button is held. It acts like a speed: 50
    // pixels to the right at sensitivity 1 moves the camera by -0.04 * 50 = -2 units per frame
    // until the pointer returns or the button is released.
    mouseDrag = engine::Input::mousePosition() - lastMousePosition;
    OrbitAbout(cam, lookAtPosition, {sensitivity * -0.04f * mouseDrag.x, sensitivity * -0.04f * mouseDrag.y});
  }
}

void CameraController::handleDragEarth() {
  if (engine::Input::touchCount() != 1 || isTouchedUI()) return;
  const engine::Touch touch = engine::Input::GetTouch(0);
  if (touch.phase != engine::TouchPhase::Moved) return;
  // A finger moving 10 pixels to the right turns the earth by -2 degrees about its own up axis.
  if (engine::Transform* earth = Earth()) earth->Rotate(Vector3::up(), touch.deltaPosition.x * -0.2f, engine::Space::Self);
}

void CameraController::zoomView() {
  engine::Transform* cam = transform();
  // Distances are measured to the recorded earth position, not to where the earth is now.
  const Vector3 e = initialEarthPosition;
  if (engine::Input::touchCount() == 2) {
    const Vector3 f = cam->forward();
    const engine::Touch a = engine::Input::GetTouch(0), b = engine::Input::GetTouch(1);
    const float now = engine::Vector2::Distance(a.position, b.position);
    // Subtracting each finger's delta gives its position one update earlier, so no state is kept
    // between frames.
    const float before = engine::Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    // Fingers spreading from 200 to 230 pixels with a zoomSpeed of 0.1 give 3, which is clamped to
    // 2; a negative step moves the camera back.
    const float step = std::clamp((now - before) * zoomSpeed, -2.0f, 2.0f);
    cam->SetPosition(cam->position() + f * step);
    // Outside the seasons a pinch keeps the camera between 6 and 10 units from the earth. Setting
    // it to e - f * 6 or e - f * 10 also puts the earth exactly on the view axis. In the seasons
    // the pinch has no limit, as the earth may be far from e.
    if (topic != TopicEnum::SEASONS) {
      const float distance = Vector3::Distance(cam->position(), e);
      if (step > 0 && distance < 6) cam->SetPosition(e - f * 6);
      if (step <= 0 && distance > 10) cam->SetPosition(e - f * 10);
    }
  }
  const float w = engine::Input::GetAxis("Mouse ScrollWheel");
  // Scrolling forward is accepted only beyond 6 units, while scrolling back always is and has no
  // outer limit here; this holds in every topic. For a camera facing e from 6.1 away, a wheel
  // value of 0.1 moves it 0.2 to 5.9, and it is then set back to 6.
  if (w != 0 && (Vector3::Distance(cam->position(), e) > 6 || w < 0)) {
    const Vector3 f = cam->forward();
    cam->SetPosition(cam->position() + f * (w * 2));
    if (Vector3::Distance(cam->position(), e) < 6) cam->SetPosition(e - f * 6);
  }
}

// --- season positions --------------------------------------------------------------------------

engine::Ref<engine::Transform> EarthPositionController::earthTransform;
Vector3 EarthPositionController::initialEarthPosition;

Vector3 EarthPositionController::SeasonPosition(EarthPositionEnum p) {
  // Spring, summer and autumn lie 25 units from the revolution centre (10, 0, 25): summer is
  // offset by 25 in z, spring by 24.82 in x and -3 in z, and the root of 616 + 9 is about 25.
  // Winter is the place where the earth stood at Awake, so that position has to match the same
  // circle.
  switch (p) {
    case EarthPositionEnum::SPRING: return {34.82f, 0, 22};
    case EarthPositionEnum::SUMMER: return {10, 0, 50};
    case EarthPositionEnum::AUTUMN: return {-14.82f, 0, 22};
    case EarthPositionEnum::WINTER: return initialEarthPosition;
  }
  return initialEarthPosition;
}

void EarthPositionController::Awake() {
  earthTransform = engine::Ref<engine::Transform>(transform());
  // Read before any move, since winter returns here.
  initialEarthPosition = transform()->position();
  StepBodies::Add(gameObject());
  engine::Log::Info("------------------------- EarthPositionController: ");
}

void EarthPositionController::OnDestroy() { StepBodies::Remove(gameObject()); }

void EarthPositionController::OnEnable() {
  Events().addEventListener(EventTypeName::PANEL_ITEM_PRESSED, {this, &EarthPositionController::OnPanelItemPressed});
  Events().addEventListener(EventTypeName::MOVE_EARTH, {this, &EarthPositionController::OnPositionChange});
}

void EarthPositionController::OnDisable() {
  Events().removeEventListener(EventTypeName::PANEL_ITEM_PRESSED, {this, &EarthPositionController::OnPanelItemPressed});
  Events().removeEventListener(EventTypeName::MOVE_EARTH, {this, &EarthPositionController::OnPositionChange});
}

void EarthPositionController::OnPanelItemPressed(UEvent& evt) {
  const std::string* code = evt.paramsAs<std::string>();
  engine::Log::Info(engine::Format("-------------- EarthPositionController _onPanelItemPressed: {0} {1}",
                                   SceneStateUtil::TopicName, code ? *code : std::string()));
  // Panel buttons of other topics raise the same event, so the topic name filters them out.
  // "Summer" then sends MOVE_EARTH, which reaches both OnPositionChange here and the camera's
  // handler; an unknown code sends nothing.
  if (SceneStateUtil::TopicName != "Season" || !code) return;
  static const std::pair<const char*, EarthPositionEnum> kSeasons[] = {{"Spring", EarthPositionEnum::SPRING},
                                                                      {"Summer", EarthPositionEnum::SUMMER},
                                                                      {"Autumn", EarthPositionEnum::AUTUMN},
                                                                      {"Winter", EarthPositionEnum::WINTER}};
  for (const auto& [name, position] : kSeasons)
    if (*code == name) stepscene::Send(EventTypeName::MOVE_EARTH, static_cast<int32_t>(position), nullptr);
}

void EarthPositionController::OnPositionChange(UEvent& evt) {
  const int32_t* p = PositionOf(evt);
  engine::Log::Info(engine::Format("-------------- EarthPositionController onPositionChange: {0} {1}",
                                   SceneStateUtil::TopicName, p ? *p : -1));
  // The range is checked before the cast, so SeasonPosition gets only the four enum values from
  // here.
  if (!p || *p < 0 || *p > 3 || !earthTransform) return;
  earthTransform->SetPosition(SeasonPosition(static_cast<EarthPositionEnum>(*p)));
}

// --- materials ---------------------------------------------------------------------------------

engine::Ref<engine::Material> ChangeMaterial::landMaterial, ChangeMaterial::landSkinMaterial,
    ChangeMaterial::seaMaterial, ChangeMaterial::backgroundMaterial;
engine::Ref<engine::Renderer> ChangeMaterial::earthRenderer;

void ChangeMaterial::Awake() {
  landMaterial = engine::Ref<engine::Material>(engine::Resources::Load<engine::Material>("Materials/Land"));
  landSkinMaterial = engine::Ref<engine::Material>(engine::Resources::Load<engine::Material>("Materials/Land_Green"));
  seaMaterial = engine::Ref<engine::Material>(engine::Resources::Load<engine::Material>("Materials/Sea"));
  engine::GameObject* earth = StepBodies::Find3D("Earth");
  earthRenderer = engine::Ref<engine::Renderer>(earth ? earth->GetComponent<engine::Renderer>() : nullptr);
  // Copied now because SwitchMaterial replaces the renderer's materials, and every later look is
  // built from this original. Without a renderer it stays null and SwitchMaterial returns at once.
  backgroundMaterial = engine::Ref<engine::Material>(earthRenderer ? Copy(earthRenderer->sharedMaterial()) : nullptr);
}

void ChangeMaterial::OnEnable() {
  Events().addEventListener(EventTypeName::PANEL_ITEM_PRESSED, {this, &ChangeMaterial::OnPanelItemPressed});
}

void ChangeMaterial::OnDisable() {
  Events().removeEventListener(EventTypeName::PANEL_ITEM_PRESSED, {this, &ChangeMaterial::OnPanelItemPressed});
}

void ChangeMaterial::OnPanelItemPressed(UEvent& evt) {
  const std::string* code = evt.paramsAs<std::string>();
  engine::Log::Info(engine::Format("-------------- ChangeMaterial: {0} {1}", SceneStateUtil::TopicName,
                                   code ? *code : std::string()));
  // Only codes of the "SeaLand" topic change the materials: 2 is the plain earth, 1 highlights the
  // sea and 0 the land.
  if (SceneStateUtil::TopicName != "SeaLand" || !code) return;
  if (*code == "SeaLandDistribution") SwitchMaterial(2);
  else if (*code == "Sea") SwitchMaterial(1);
  else if (*code == "Land") SwitchMaterial(0);
}

void ChangeMaterial::SwitchMaterial(int type) {
  if (!earthRenderer) return;
  engine::Material* base = backgroundMaterial.get();
  std::vector<engine::Material*> list;
  switch (type) {
    case 2: list = {Copy(base)}; break;
    // The base is dimmed and the highlighted layer brightened so that it stands out; the land look
    // adds its skin unscaled on top.
    case 1: list = {Scaled(base, 0.3f), Scaled(seaMaterial.get(), 1.3f)}; break;
    case 0: list = {Scaled(base, 0.4f), Scaled(landMaterial.get(), 1.2f), Copy(landSkinMaterial.get())}; break;
    default: return;
  }
  // A material that failed to load leaves a null, which is dropped so that the remaining layers
  // still show.
  list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
  earthRenderer->SetMaterials(list);
}

// --- orbit line, orbit, spin -------------------------------------------------------------------

engine::Ref<engine::LineRenderer> CircleLineRenderer::line;

void CircleLineRenderer::Reflect(engine::TypeBuilder<CircleLineRenderer>& t) {
  t.Field("radius", &CircleLineRenderer::radius).Field("numPoints", &CircleLineRenderer::numPoints);
}

void CircleLineRenderer::Awake() { StepBodies::Add(gameObject()); }
void CircleLineRenderer::OnDestroy() { StepBodies::Remove(gameObject()); }

void CircleLineRenderer::Start() {
  // Read in Start, after CameraController::Awake has had its turn to set the shared centre.
  revolutionCenter = CameraController::revolutionCenter;
  auto* l = gameObject()->AddComponent<engine::LineRenderer>();
  engine::Material* m = engine::Material::Create(engine::Shader::Find("Unlit/Color"));
  m->SetColor(engine::Color(1, 1, 1, 1));
  l->SetSharedMaterial(m);
  l->SetLoop(true);
  l->SetWidths(0.1f, 0.1f);
  l->SetNumCornerVertices(20);
  l->SetNumCapVertices(20);
  // Replaces the reflected radius with the distance from this object to the centre, so the object
  // must still be at its starting place. At (10, 0, 0), for example, the radius would be 25.
  radius = Vector3::Distance(transform()->position(), revolutionCenter);
  l->SetPositions(globe::CircleLineRenderer::CirclePoints(revolutionCenter, radius, numPoints));
  // Stays hidden until a switch to SEASONS. The static reference is set last, and until then
  // OnSwitchTopic finds no line and does nothing.
  l->SetEnabled(false);
  line = engine::Ref<engine::LineRenderer>(l);
}

void CircleLineRenderer::OnEnable() {
  Events().addEventListener(EventTypeName::SWITCH_TOPIC, {this, &CircleLineRenderer::OnSwitchTopic});
}

void CircleLineRenderer::OnDisable() {
  Events().removeEventListener(EventTypeName::SWITCH_TOPIC, {this, &CircleLineRenderer::OnSwitchTopic});
}

void CircleLineRenderer::OnSwitchTopic(UEvent& evt) {
  const TopicEnum* t = TopicOf(evt);
  if (!t) return;
  engine::Log::Info(engine::Format("++++++ openOrCloseLine: {0} {1}", SceneStateUtil::TopicName, TopicName(*t)));
  if (line) line->SetEnabled(*t == TopicEnum::SEASONS);
}

void Revolution::Awake() { StepBodies::Add(gameObject()); }

void Revolution::Start() {
  isRotating = false;
  revolutionCenter = CameraController::revolutionCenter;
  // Added in Start and removed only in OnDestroy, so a disabled body still follows topic changes.
  // listening_ keeps OnDestroy from removing a listener that was never added because Start did not
  // run.
  Events().addEventListener(EventTypeName::SWITCH_TOPIC, {this, &Revolution::OnSwitchTopic});
  listening_ = true;
}

void Revolution::OnDestroy() {
  StepBodies::Remove(gameObject());
  if (listening_) Events().removeEventListener(EventTypeName::SWITCH_TOPIC, {this, &Revolution::OnSwitchTopic});
}

void Revolution::OnSwitchTopic(UEvent& evt) {
  if (const TopicEnum* t = TopicOf(evt)) isRotating = *t == TopicEnum::SEASONS;
}

void Revolution::Update() {
  // The frame time itself is the angle, so the body orbits at 1 degree per second and needs 360
  // seconds for a full circle; the negated axis sets the direction.
  if (isRotating) transform()->RotateAround(revolutionCenter, -Vector3::up(), engine::Time::deltaTime());
}

// One speed for every spinning body, so a single topic switch changes them all.
float SelfRotation::speed = 15;

// Each visit starts at the slow spin, whatever topic the last one ended in.
void SelfRotation::Awake() {
  speed = 15;
  StepBodies::Add(gameObject());
}

// The listener only sets the shared speed; it is registered once and goes with the component.
void SelfRotation::OnEnable() {
  // There is no OnDisable, so each new enable would add the listener again; removing it first
  // keeps just one.
  Events().removeEventListener(EventTypeName::SWITCH_TOPIC, {this, &SelfRotation::OnSwitchTopic});
  Events().addEventListener(EventTypeName::SWITCH_TOPIC, {this, &SelfRotation::OnSwitchTopic});
}

void SelfRotation::OnDestroy() {
  StepBodies::Remove(gameObject());
  Events().removeEventListener(EventTypeName::SWITCH_TOPIC, {this, &SelfRotation::OnSwitchTopic});
}

void SelfRotation::OnSwitchTopic(UEvent& evt) {
  // At 60 degrees per second a full turn takes 6 seconds, at 15 it takes 24.
  if (const TopicEnum* t = TopicOf(evt)) speed = *t == TopicEnum::SEASONS ? 60.0f : 15.0f;
}

void SelfRotation::Update() {
  // The pivot is the body's own position, so it spins in place about its own up axis and keeps its
  // tilt; isRotating pauses this body alone.
  if (isRotating) transform()->RotateAround(transform()->position(), -transform()->up(), speed * engine::Time::deltaTime());
}

}  // namespace globe::EarthHome
