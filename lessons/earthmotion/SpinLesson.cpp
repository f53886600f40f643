/*
 * Runs lessons in which the earth spins at a slider-set speed while the fingers orbit and zoom an
 * orthographic camera, and builds the ring meshes drawn around a globe. Start takes the orbit
 * centre, connects slider, gestures and sounds, then calls Init, which the reset image calls
 * again. Finger moves change two stored angles, from which GetCameraTransform derives the whole
 * camera pose, so the pose is not accumulated itself. The variants differ through row_ and through
 * the field names their Reflect functions give to shared members. EquatorLine and
 * TerminatorGenerator are separate components that share only RingMesh.
 */
#include "lessons/earthmotion/SpinLesson.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Subscribers.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "frame/lessonkit/StudentConstants.h"
#include "frame/lessonkit/Util.h"

namespace globe::earthmotion {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// --- ring meshes -------------------------------------------------------------------------------

engine::Mesh* RingMesh(float radius, float thickness, int segments, float a0, float span, bool closed) {
  // A segment count of zero or less becomes 1, which keeps the divisions and the modulo by n below
  // valid.
  const int n = std::max(segments, 1);
  // A closed ring reuses its first pair as its last, an open arc needs an end pair of its own: for
  // n = 4 that is 4 pairs (8 vertices) against 5 pairs (10 vertices).
  const int pairs = closed ? n : n + 1;
  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  vertices.reserve(static_cast<size_t>(2 * pairs));
  uv.reserve(static_cast<size_t>(2 * pairs));
  for (int i = 0; i < pairs; ++i) {
    const float theta = a0 + static_cast<float>(i) * span / static_cast<float>(n);
    const float x = radius * std::cos(theta), y = radius * std::sin(theta);
    // The pair differs only in z, so the ring is a flat band around the z axis: thickness is its
    // width along that axis, and it has no radial depth.
    vertices.push_back({x, y, thickness / 2});
    vertices.push_back({x, y, -thickness / 2});
    const float u = static_cast<float>(i) / static_cast<float>(n);
    uv.push_back({u, 1});
    uv.push_back({u, 0});
  }
  std::vector<int> triangles;
  triangles.reserve(static_cast<size_t>(6 * n));
  for (int j = 0; j < n; ++j) {
    // With n = 4 the last quad (j = 3) joins pair 3 to pair 0 when closed, and to pair 4 when
    // open.
    const int k = closed ? (j + 1) % n : j + 1;
    // Both triangles share the edge between vertices 2j+1 and 2k and run along it in opposite
    // directions, so they face the same way. For positive sizes and span, the cross product of
    // their edges points away from the axis; reordering the indices would turn the band inside
    // out.
    triangles.insert(triangles.end(), {2 * j, 2 * j + 1, 2 * k, 2 * k + 1, 2 * k, 2 * j + 1});
  }
  engine::Mesh* mesh = engine::Mesh::Create("Ring");
  mesh->SetVertices(std::move(vertices));
  mesh->SetUV(std::move(uv));
  mesh->SetTriangles(std::move(triangles));
  mesh->RecalculateNormals();
  return mesh;
}

// --- the manager -------------------------------------------------------------------------------

namespace {
// Together with the object these numbers form the keys by which OnDestroy finds the handlers
// again, so they must differ from event to event only within one object's needs but match between
// adding and removing.
constexpr uintptr_t kFingerDown = 1, kFingerUp = 2, kGesture = 3;
constexpr float kPi = 3.14159265358979f;
}  // namespace

void SpinManager::Reflect(engine::TypeBuilder<SpinManager>& t) {
  t.Field("mainCamera", &SpinManager::mainCamera)
      .Field("earthTransform", &SpinManager::earthTransform)
      .Field("rotatePanelTransform", &SpinManager::rotatePanelTransform)
      .Field("rightPanelTransform", &SpinManager::rightPanelTransform)
      .Field("slider", &SpinManager::slider)
      .Field("imageContentSound", &SpinManager::imageContentSound)
      .Field("imageOriginal", &SpinManager::imageOriginal)
      .Field("imageHome", &SpinManager::imageHome)
      .Field("contentAudioSource", &SpinManager::contentAudioSource)
      .Field("clickAudioSource", &SpinManager::clickAudioSource)
      .Field("radius", &SpinManager::radius)
      .Field("sensitivity", &SpinManager::sensitivity)
      .Field("rotationSpeedBase", &SpinManager::rotationSpeedBase)
      .Field("rotationSpeed", &SpinManager::rotationSpeed)
      .Field("mainCameraOrthographicSizeChangeSpeed", &SpinManager::mainCameraOrthographicSizeChangeSpeed)
      .Field("mainCameraOrthographicSize", &SpinManager::mainCameraOrthographicSize)
      .Method("Init", &SpinManager::Init)
      .Method("PlayContentAudio", &SpinManager::PlayContentAudio)
      .Method("InitCameraPosition", &SpinManager::InitCameraPosition)
      .Method("OnSliderValueChanged", &SpinManager::OnSliderValueChanged);
}

void RotateEarthManager::Reflect(engine::TypeBuilder<RotateEarthManager>& t) {
  using M = RotateEarthManager;
  // The cast turns a pointer to a SpinManager member into one of the derived class, as this
  // builder's other fields would have. The storage stays the shared marker, valueLabel and
  // imagePanel; only the names differ from those in DiurnalAlternation.
  t.Field("arrowTransform", static_cast<engine::Ref<engine::Transform> M::*>(&SpinManager::marker))
      .Field("label3D", static_cast<engine::Ref<engine::ui::Text> M::*>(&SpinManager::valueLabel))
      .Field("imageArrow", static_cast<engine::Ref<engine::ui::Image> M::*>(&SpinManager::imagePanel));
}

void DiurnalAlternation::Reflect(engine::TypeBuilder<DiurnalAlternation>& t) {
  using M = DiurnalAlternation;
  t.Field("cylinderTransform", static_cast<engine::Ref<engine::Transform> M::*>(&SpinManager::marker))
      .Field("txtSliderValue", static_cast<engine::Ref<engine::ui::Text> M::*>(&SpinManager::valueLabel))
      .Field("imageTerminator", static_cast<engine::Ref<engine::ui::Image> M::*>(&SpinManager::imagePanel));
}

void SpinManager::Start() {
  // Read once: the camera keeps orbiting this point even if the earth is moved later.
  if (earthTransform) centerPoint = earthTransform->position();
  engine::Ref<SpinManager> self(this);
  if (slider) {
    slider->onValueChanged.AddListener([self](float v) { if (self) self->OnSliderValueChanged(v); });
    // Needed because Init's SetValue(1) reports nothing when the slider already stands at 1;
    // without this call the label and the speed would then not be set from the slider.
    ChangeSliderValue(slider->value());
  }
  for (engine::AudioSource* s : {contentAudioSource.get(), clickAudioSource.get()}) {
    if (!s) continue;
    s->SetVolume(1);
    s->SetEnabled(true);
    s->SetLoop(false);
    s->SetSpatialBlend(0);
  }
  if (!row_.slidingPanel && rightPanelTransform) {
    const Vector2 p = rightPanelTransform->anchoredPosition();
    // A panel that does not slide gets its place here once: a width of 400 gives x = -470.
    // ShowContent later only switches it on and off.
    rightPanelTransform->SetAnchoredPosition({-(rightPanelTransform->rect().width + 70), p.y});
  }
  // The images receive their actions only in OnClickLoaded, because each binding takes the loaded
  // clip. Init below does not wait for it.
  StartCoroutine(Util::LoadFileFromAddress<engine::AudioClip>(
      std::string(row_.clickClip), [self](engine::AudioClip* clip) { if (self) self->OnClickLoaded(clip); }));
  Init();
  using Fingers = const std::vector<engine::GestureFinger>&;
  engine::Gestures::OnFingerDown() += engine::OwnedBy<const engine::GestureFinger&>(
      this, kFingerDown, [this](const engine::GestureFinger& f) { Gesture_OnFingerDown(f); });
  engine::Gestures::OnFingerUp() += engine::OwnedBy<const engine::GestureFinger&>(
      this, kFingerUp, [this](const engine::GestureFinger& f) { Gesture_OnFingerUp(f); });
  // The gesture library raises one event per frame with every finger; each finger's own update
  // runs first, as the per-finger event of the original library did.
  engine::Gestures::OnGesture() += engine::OwnedBy<Fingers>(this, kGesture, [this](Fingers fingers) {
    // Each finger's call gets the full list, so two fingers moving at a pinch ratio of exactly 1
    // advance the orbit twice in that event.
    for (const engine::GestureFinger& f : fingers) Gesture_OnFingerUpdate(f, fingers);
    Gesture_OnGesture(fingers);
  });
}

// The gesture handlers hold a bare this, so they have to be removed before the object is gone. On
// the slider all listeners are dropped, including those added elsewhere at run time.
void SpinManager::OnDestroy() {
  engine::Gestures::OnFingerDown() -= engine::HandlerKey{this, kFingerDown};
  engine::Gestures::OnFingerUp() -= engine::HandlerKey{this, kFingerUp};
  engine::Gestures::OnGesture() -= engine::HandlerKey{this, kGesture};
  if (slider) slider->onValueChanged.RemoveAllListeners();
}

void SpinManager::OnClickLoaded(engine::AudioClip* clip) {
  clickAudio = engine::Ref<engine::AudioClip>(clip);
  engine::Ref<SpinManager> self(this);
  // Images that are not assigned are skipped, so a scene may leave out a button. The action runs
  // only after self has been tested, since most of the actions use this.
  auto bind = [&](engine::ui::Image* image, std::function<void()> action) {
    if (!image) return;
    Util::SetEventTriggerAction(
        image->gameObject(), [self, action](engine::ui::PointerEventData*) { if (self) action(); }, clip);
  };
  bind(imagePanel.get(), [this] { ShowContent(false); });
  bind(imageContentSound.get(), [this] { PlayContentAudio(); });
  bind(imageOriginal.get(), [this] { Init(); });
  bind(imageHome.get(), [] { engine::SceneManager::LoadScene(StudentConstants::STUDENT_DOWNLOAD_MANAGER); });
}

// With a rotationSpeedBase of 20, a slider value of 1.5 gives a speed of 30 and the label "1.5".
void SpinManager::ChangeSliderValue(float v) {
  if (!valueLabel) return;
  rotationSpeed = rotationSpeedBase * v;
  valueLabel->SetText(engine::ToString(v, "F1"));
}

// Serves both the first start and the reset. It restores the slider, the narration and the camera,
// but leaves the earth's and the marker's current rotation alone.
void SpinManager::Init() {
  if (slider) {
    // Reported to the listener only when the value differs, as a slider does.
    slider->SetValue(1);
  }
  if (row_.slidingPanel) {
    ShowContent(true);
    PlayContentAudio();
  } else {
    PlayContentAudio();
  }
  InitCameraPosition();
}

void SpinManager::PlayContentAudio() {
  if (contentAudioSource) contentAudioSource->Play();
}

// The argument counts only for a sliding panel, where true means show and never hide. With false
// the call toggles.
void SpinManager::ShowContent(bool isForceShow) {
  if (!rightPanelTransform) return;
  if (row_.slidingPanel) {
    const float width = rightPanelTransform->rect().width;
    const Vector2 p = rightPanelTransform->anchoredPosition();
    if (isForceShow || isContentHide) {
      // Returning here also skips the turn of imagePanel below, which would otherwise point the
      // wrong way after a reset with the panel already shown.
      if (!isContentHide) return;  // already shown
      isContentHide = false;
      rightPanelTransform->SetAnchoredPosition({-width, p.y});
    } else {
      isContentHide = true;
      // For a width of 400 the panel moves from x = -400 when shown to x = 330 when hidden.
      rightPanelTransform->SetAnchoredPosition({width - 70, p.y});
    }
    if (imagePanel) {
      const Vector3 e = imagePanel->transform()->eulerAngles();
      // Negating z swaps two mirrored directions, 90 and -90 for instance, and a second toggle
      // restores the first. It must therefore run exactly once per change of isContentHide.
      imagePanel->transform()->SetEulerAngles({e.x, e.y, -e.z});
    }
    return;
  }
  // For a panel that does not slide the flag works the other way round: true goes with the panel
  // active and the narration started, false with the panel inactive and the narration stopped.
  if (isContentHide) {
    isContentHide = false;
    if (contentAudioSource) contentAudioSource->Stop();
  } else {
    isContentHide = true;
    PlayContentAudio();
  }
  rightPanelTransform->gameObject()->SetActive(isContentHide);
}

bool SpinManager::IsInCameraView(engine::Transform* t) const {
  if (!t || !mainCamera) return false;
  auto* r = t->GetComponent<engine::Renderer>();
  if (!r) return false;
  // The bounds meet the frustum unless all eight corners lie outside one of its six planes.
  const engine::Bounds b = r->bounds();
  // Applied from right to left: world to camera space, then to clip space. Comparing with w in
  // clip space avoids a division, which would go wrong for corners where w is zero or negative.
  const engine::Matrix4x4 m = mainCamera->projectionMatrix() * mainCamera->worldToCameraMatrix();
  int outside[6] = {0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 8; ++i) {
    // The three low bits of i choose max or min for x, y and z; i = 5 (binary 101) is the corner
    // with max x, min y and max z.
    const Vector3 c{(i & 1) ? b.max().x : b.min().x, (i & 2) ? b.max().y : b.min().y, (i & 4) ? b.max().z : b.min().z};
    const engine::Vector4 p = m * engine::Vector4(c.x, c.y, c.z, 1);
    outside[0] += p.x < -p.w;
    outside[1] += p.x > p.w;
    outside[2] += p.y < -p.w;
    outside[3] += p.y > p.w;
    outside[4] += p.z < -p.w;
    outside[5] += p.z > p.w;
  }
  // The test errs towards visible: a box outside the frustum whose corners are not all beyond the
  // same plane still counts as in view. Objects in front of it are not considered.
  return std::none_of(std::begin(outside), std::end(outside), [](int n) { return n == 8; });
}

bool SpinManager::IsObstructed(const Vector3& point) const {
  if (!mainCamera) return false;
  const Vector3 from = mainCamera->transform()->position();
  const Vector3 d = point - from;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(engine::Ray(from, d.normalized()), hit, d.magnitude())) return false;
  return !rotatePanelTransform || hit.transform() != rotatePanelTransform.get();
}

// Besides returning a pose this advances the stored angles, so call it once per intended step.
// Movement is capped at 5 per axis and scaled to -1..1: dx = 10 counts as 1, and with sensitivity
// 100 and a frame of 0.02 seconds turns the camera by 2 degrees. Zero movement yields the pose for
// the present angles.
CameraTransform SpinManager::GetCameraTransform(float dx, float dy) {
  dx = std::clamp(dx, -5.0f, 5.0f) / 5.0f;
  dy = std::clamp(dy, -5.0f, 5.0f) / 5.0f;
  const float dt = engine::Time::deltaTime();
  horizontalAngle += dx * sensitivity * dt;
  verticalAngle -= dy * sensitivity * dt;
  CameraTransform pose;
  pose.Rotation = Quaternion::Euler(verticalAngle, horizontalAngle, 0);
  // The camera is set back by radius along its own viewing direction, which keeps centerPoint in
  // the middle of the picture. With both angles 0 and radius 10 it stands at centerPoint + (0, 0,
  // -10).
  pose.Position = centerPoint + pose.Rotation * Vector3(0, 0, -radius);
  if (row_.logsAngles)
    engine::Log::Info(engine::Format("horizontalAngle  {0}  verticalAngle  {1}", horizontalAngle, verticalAngle));
  return pose;
}

void SpinManager::InitCameraPosition() {
  horizontalAngle = row_.startHorizontal;
  verticalAngle = row_.startVertical;
  // The angles must be set before this call, whose zero movement only converts them to a pose.
  const CameraTransform pose = GetCameraTransform(0, 0);
  if (mainCamera) {
    mainCamera->transform()->SetPositionAndRotation(pose.Position, pose.Rotation);
    mainCamera->SetOrthographicSize(8);
  }
  // Gesture_OnGesture steps from this copy, not from the camera, so it must match the size set
  // above or the next pinch would jump back to the earlier zoom.
  mainCameraOrthographicSize = 8;
}

void SpinManager::Update() {
  // Marker and earth receive the same step about their own z axes: a speed of 30 and a frame of
  // 0.02 seconds give -0.6 degrees.
  const float step = -rotationSpeed * engine::Time::deltaTime();
  if (marker) marker->Rotate(Vector3(0, 0, step), engine::Space::Self);
  if (earthTransform) earthTransform->Rotate(Vector3(0, 0, step), engine::Space::Self);
  if (rotatePanelTransform && marker) {
    // The panel is shown only while the marker's bounds meet the view, and it takes the camera's
    // rotation so that it stays parallel to the screen.
    if (IsInCameraView(marker.get())) {
      if (mainCamera) rotatePanelTransform->SetRotation(mainCamera->transform()->rotation());
      rotatePanelTransform->gameObject()->SetActive(true);
    } else {
      rotatePanelTransform->gameObject()->SetActive(false);
    }
  }
}

void SpinManager::Gesture_OnFingerDown(const engine::GestureFinger& finger) {
  auto* es = engine::ui::EventSystem::current();
  // A touch that begins on the user interface must not move the camera. One flag serves all
  // fingers: the latest finger down decides it, and any finger lifted clears it. Without an event
  // system every touch counts as one on the scene.
  isFingerDown = !(es && es->IsPointerOverGameObject(finger.index));
}

void SpinManager::Gesture_OnFingerUp(const engine::GestureFinger&) { isFingerDown = false; }

void SpinManager::Gesture_OnFingerUpdate(const engine::GestureFinger&, const std::vector<engine::GestureFinger>& fingers) {
  // Only a pinch ratio of exactly 1 orbits; any other ratio is left to Gesture_OnGesture, so one
  // event never both turns and zooms.
  if (fingers.empty() || !isFingerDown || engine::Gestures::GetPinchRatio(fingers) != 1.0f) return;
  const Vector2 move = engine::Gestures::GetScreenDelta(fingers);
  if (move.x == 0 && move.y == 0) return;
  const CameraTransform pose = GetCameraTransform(move.x, move.y);
  if (mainCamera) mainCamera->transform()->SetPositionAndRotation(pose.Position, pose.Rotation);
}

void SpinManager::Gesture_OnGesture(const std::vector<engine::GestureFinger>& fingers) {
  if (fingers.size() <= 1 || !isFingerDown) return;
  const float r = engine::Gestures::GetPinchRatio(fingers);
  if (r == 1.0f) return;
  const float step = mainCameraOrthographicSizeChangeSpeed * engine::Time::deltaTime();
  // Only the direction of the pinch counts, not its strength: at a speed of 5 and a frame of 0.02
  // seconds, ratios 1.01 and 1.5 both add 0.1. A larger size shows more of the scene, so the earth
  // looks smaller. The clamp holds the size within 5 to 11.
  mainCameraOrthographicSize = std::clamp(mainCameraOrthographicSize + (r > 1 ? step : -step), 5.0f, 11.0f);
  if (mainCamera) mainCamera->SetOrthographicSize(mainCameraOrthographicSize);
}

// --- the rings ---------------------------------------------------------------------------------

void EquatorLine::Reflect(engine::TypeBuilder<EquatorLine>& t) {
  t.Field("radius", &EquatorLine::radius).Field("thickness", &EquatorLine::thickness).Field("segments", &EquatorLine::segments);
}

void EquatorLine::GenerateEquatorLine() {
  // Components already on the object are reused, so a repeated call replaces the mesh instead of
  // adding a second filter or renderer.
  auto* filter = GetComponent<engine::MeshFilter>();
  if (!filter) filter = gameObject()->AddComponent<engine::MeshFilter>();
  if (!GetComponent<engine::MeshRenderer>()) gameObject()->AddComponent<engine::MeshRenderer>();
  filter->SetMesh(RingMesh(radius, thickness, segments, 0, 2 * kPi, true));
}

void TerminatorGenerator::Reflect(engine::TypeBuilder<TerminatorGenerator>& t) {
  t.Field("radius", &TerminatorGenerator::radius)
      .Field("thickness", &TerminatorGenerator::thickness)
      .Field("segments", &TerminatorGenerator::segments)
      .Field("morningMaterial", &TerminatorGenerator::morningMaterial)
      .Field("eveningMaterial", &TerminatorGenerator::eveningMaterial)
      .Field("mainCamera", &TerminatorGenerator::mainCamera)
      .Field("sourceHanSansFont", &TerminatorGenerator::sourceHanSansFont)
      .Field("rotationVector3", &TerminatorGenerator::rotationVector3);
}

// The halves cover 0 to 180 and 180 to 360 degrees with the same radius and tilt, so together they
// close a full circle.
void TerminatorGenerator::GenerateEquatorLine() {
  CreateHalfRing(morningMaterial.get(), "MorningRing", 0, "晨线", morningLabel3D);
  CreateHalfRing(eveningMaterial.get(), "EveningRing", kPi, "昏线", eveningLabel3D);
}

engine::GameObject* TerminatorGenerator::CreateHalfRing(engine::Material* material, const std::string& name,
                                                        float angleOffset, const std::string& text,
                                                        engine::Ref<engine::TextMesh>& label) {
  engine::GameObject* ring = engine::GameObject::Create(name);
  // Passing false keeps local values relative to the new parent, so ring and label follow this
  // object's position, rotation and scale.
  ring->transform()->SetParent(transform(), false);
  ring->transform()->SetLocalPosition(Vector3::zero());
  ring->transform()->SetLocalRotation(Quaternion::Euler(rotationVector3.x, rotationVector3.y, rotationVector3.z));
  // A new object does not take over its parent's layer; copying it lets cameras that select by
  // layer treat the ring like this object.
  ring->SetLayer(gameObject()->layer());
  auto* filter = ring->AddComponent<engine::MeshFilter>();
  auto* renderer = ring->AddComponent<engine::MeshRenderer>();
  if (material) renderer->SetSharedMaterial(material);
  filter->SetMesh(RingMesh(radius, thickness, segments, angleOffset, kPi, false));

  // The label beside the middle of the half ring, along its tangent.
  const Vector3 middle{radius * std::cos(angleOffset + kPi / 2), radius * std::sin(angleOffset + kPi / 2), 0};
  // For a middle of (0, r, 0) the cross product is (r, 0, 0), so the label moves along +x; for the
  // other half it moves along -x. With radius 5 and thickness 0.2 the labels sit at about (2.2, 5,
  // 0) and (-2.2, -5, 0).
  const Vector3 c = Vector3::Cross(middle, Vector3(0, 0, 1));
  // A radius of zero has no tangent; the zero vector then leaves the label at the centre instead
  // of normalising nothing.
  const Vector3 u = c.magnitude() > 0.00001f ? c.normalized() : Vector3::zero();
  engine::GameObject* holder = engine::GameObject::Create("Text_" + text);
  holder->transform()->SetParent(ring->transform(), false);
  holder->transform()->SetLocalPosition(middle + u * (thickness + 2));
  holder->SetLayer(gameObject()->layer());
  auto* tm = holder->AddComponent<engine::TextMesh>();
  tm->SetText(text);
  // Size 4 of the 3-D text renderer: lines 0.4 units high, laid out at 40 pixels so that the
  // glyphs stay sharp.
  tm->SetFontSize(40);
  tm->SetCharacterSize(0.1f);
  tm->SetAnchor(engine::TextAnchor::MiddleCenter);
  tm->SetAlignment(engine::TextAnchor::MiddleCenter);
  tm->SetFont(sourceHanSansFont);
  tm->SetColor(engine::Color(1, 1, 1, 1));
  label = engine::Ref<engine::TextMesh>(tm);
  return ring;
}

void TerminatorGenerator::Update() {
  if (!mainCamera) return;
  // Labels take the camera's world rotation every frame, which overrides the tilt inherited from
  // the ring, so the text stays upright and parallel to the screen while the rings keep their
  // place.
  const Quaternion r = mainCamera->transform()->rotation();
  for (auto* label : {morningLabel3D.get(), eveningLabel3D.get()})
    if (label) label->transform()->SetRotation(r);
}

}  // namespace globe::earthmotion
