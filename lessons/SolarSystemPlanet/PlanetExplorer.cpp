/*
 * Runs a model of revolving planets with a close-up view and a sliding text panel. The
 * controller's Awake starts a loader that fills its text and clip tables, then makes the buttons
 * usable and lets planet taps through. Taps and buttons both end in CelestialBodies::Open, which
 * checks that the planet has a text and a model, shows the model before the planet camera and has
 * the controller pass text and clip to the panel. Closing the panel ends the close-up. curPlanetID
 * is set while a close-up is open and blocks taps on planets, while a button may switch straight
 * to another planet.
 */
#include "lessons/SolarSystemPlanet/PlanetExplorer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Subscribers.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UITweens.h"
#include "frame/lessonkit/StudentConstants.h"
#include "frame/lessonkit/Util.h"

using namespace engine;

namespace globe::SolarSystem {

namespace {

// A tag and the owner's pointer together name one subscription. CameraRotation and CelestialBodies
// both use kDown on the same event and stay apart by their owners.
constexpr uintptr_t kDown = 1, kUp = 2, kGesture = 3;

// Whether the UI event system has any object under a screen point.
bool OverUI(Vector2 screen) {
  auto* es = ui::EventSystem::current();
  // Without an event system no point counts as covered, so touches go through to the scene.
  if (!es) return false;
  ui::PointerEventData data(es);
  data.position = screen;
  std::vector<ui::RaycastResult> hits;
  es->RaycastAll(data, hits);
  return !hits.empty();
}

// The part of a name before its first "-": a planet's ID.
std::string IdOf(const std::string& name) { return name.substr(0, name.find('-')); }

}  // namespace

void InterodutionData::Reflect(StructBuilder<InterodutionData>& s) {
  s.Field("ID", &InterodutionData::ID).Field("interodution", &InterodutionData::interodution);
}

// --- the panel -------------------------------------------------------------------------------

void PlanetInterodution::Reflect(TypeBuilder<PlanetInterodution>& t) {
  using P = PlanetInterodution;
  t.Field("dynamicImage", &P::dynamicImage)
      .Field("audioButton", &P::audioButton)
      .Field("closeButton", &P::closeButton)
      .Field("interodutionText", &P::interodutionText)
      .Field("celestialBodies", &P::celestialBodies)
      .Method("Show", &P::Show)
      .Method("PlayAudio", &P::PlayAudio)
      .Method("AudioButtonClick", &P::AudioButtonClick)
      .Method("PlayButtonClick", &P::PlayButtonClick)
      .Method("Close", &P::Close);
}

// The height set in the scene is kept as the shown position before the panel is moved out of view.
// Show and Close both work from inity, not from the current height, so a slide cut short does not
// shift the place where the panel rests.
void PlanetInterodution::Awake() {
  rectTransform = Ref<RectTransform>(RectTransform::From(transform()));
  if (!rectTransform) return;
  inity = rectTransform->anchoredPosition().y;
  Vector2 at = rectTransform->anchoredPosition();
  at.y = inity - kOutOfView;
  rectTransform->SetAnchoredPosition(at);
}

// Narration and click get a source each, so that a click does not cut the voice and both can sound
// at once.
void PlanetInterodution::Start() {
  auto source = [this](const char* name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(transform(), false);
    go->transform()->SetLocalPosition(Vector3::zero());
    auto* s = go->AddComponent<AudioSource>();
    s->SetLoop(false);
    s->SetPlayOnAwake(false);
    s->SetVolume(1);
    s->SetMinDistance(0.001f);
    return Ref<AudioSource>(s);
  };
  audioSource = source("AudioSource");
  buttonAudioSource = source("ButtonClickSource");
  // SetButtonClip may be called before this Start, when there is no source yet and the clip is
  // only stored. It is handed to the source here; a later call sets it directly.
  if (buttonClip && buttonAudioSource) buttonAudioSource->SetClip(buttonClip.get());
  Ref<PlanetInterodution> self(this);
  if (closeButton) closeButton->onClick.AddListener([self] { if (self) self->Close(); });
  if (audioButton) audioButton->onClick.AddListener([self] { if (self) self->AudioButtonClick(); });
}

void PlanetInterodution::SetButtonClip(AudioClip* clip) {
  buttonClip = Ref<AudioClip>(clip);
  if (buttonAudioSource) buttonAudioSource->SetClip(clip);
}

// The narration must be stored before PlayAudio, which reads it. A null clip is allowed: the text
// is shown and PlayAudio silences the source.
void PlanetInterodution::SetData(std::string id, std::string interodution, AudioClip* clip) {
  ID = std::move(id);
  narration_ = Ref<AudioClip>(clip);
  if (interodutionText) interodutionText->SetText(interodution);
  Show();
  PlayAudio();
}

void PlanetInterodution::Show() {
  if (rectTransform) DOAnchorPosY(rectTransform.get(), inity, 0.5f);
}

void PlanetInterodution::PlayAudio() {
  if (audioSource) {
    if (narration_) {
      audioSource->SetClip(narration_.get());
      // The click starts at once in PlayButtonClick below, so the voice waits for its length: with
      // a click of 0.3 s the narration begins 0.3 s later. Before the click has loaded, the voice
      // starts immediately.
      if (buttonClip) audioSource->PlayDelayed(buttonClip->length());
      else audioSource->Play();
    } else {
      // A planet without narration: nothing of an earlier planet goes on over its text.
      audioSource->Stop();
      audioSource->SetClip(nullptr);
    }
  }
  PlayButtonClick();
}

void PlanetInterodution::AudioButtonClick() {
  PlayAudio();
  if (!audioButton) return;
  Ref<Transform> button(audioButton->transform());
  const float x = button->localScale().x;
  // The button shrinks to a fifth of its own scale and grows back: from 1.5 to 0.3 in 0.2 s, then
  // to 1.5 in 0.1 s. The second tween starts only when the first ends, so the button is held by a
  // Ref and tested again.
  DOScale(button.get(), 0.2f * x, 0.2f).SetEase(Ease::OutCirc).OnComplete([button, x] {
    if (button) DOScale(button.get(), x, 0.1f).SetEase(Ease::OutExpo);
  });
}

void PlanetInterodution::PlayButtonClick() {
  if (buttonAudioSource && buttonAudioSource->clip()) buttonAudioSource->Play();
}

void PlanetInterodution::Close() {
  PlayButtonClick();
  if (closeButton) {
    Ref<Transform> button(closeButton->transform());
    DOScale(button.get(), 0.2f, 0.2f).SetEase(Ease::OutCirc).OnComplete([button] {
      if (button) DOScale(button.get(), 1.0f, 0.1f).SetEase(Ease::OutExpo);
    });
  }
  // This clears the current planet's ID, which lets taps on the planets through again.
  if (celestialBodies) celestialBodies->ClosePlanetCamera();
  if (!rectTransform) return;
  // A panel still sliding in would have the position set below overwritten by its tween, so the
  // tween is ended first. Closing is a jump, not a slide.
  DOKill(rectTransform.get());
  Vector2 at = rectTransform->anchoredPosition();
  at.y = inity - kOutOfView;
  rectTransform->SetAnchoredPosition(at);
}

// --- the close-up model's spin ---------------------------------------------------------------

void PlanetRotation::Reflect(TypeBuilder<PlanetRotation>& t) {
  t.Field("rotateSpeed", &PlanetRotation::rotateSpeed).Field("reverseList", &PlanetRotation::reverseList);
}

// Shows the child named by the ID and reports its depth for placing the camera; planetSize stays 0
// when there is no such child. isReverse is only ever set to true here, so ResetRotation must run
// between two models, or a planet after a reversed one would spin the wrong way and the earlier
// model would stay visible.
bool PlanetRotation::StartRotation(const std::string& id, float& planetSize) {
  planetSize = 0;
  Transform* child = transform()->Find(id);
  if (!child) return false;
  isRotation = true;
  if (std::find(reverseList.begin(), reverseList.end(), id) != reverseList.end()) isReverse = true;
  planet = Ref<Transform>(child);
  Renderer* renderer = child->GetComponent<Renderer>();
  if (renderer) renderer->SetEnabled(true);
  child->SetLocalPosition(Vector3::zero());
  child->SetLocalRotation(Quaternion::identity());
  child->SetLocalScale(Vector3::one());
  // The bounds change with scale and rotation, so they are read only after both have been reset.
  // extents is half the size: an extent of 0.5 along z gives a planetSize of 1.
  if (renderer) planetSize = 2 * renderer->bounds().extents.z;
  return true;
}

void PlanetRotation::ResetRotation() {
  isReverse = false;
  isRotation = false;
  if (planet)
    if (Renderer* renderer = planet->GetComponent<Renderer>()) renderer->SetEnabled(false);
  transform()->SetLocalEulerAngles(Vector3::zero());
}

void PlanetRotation::Update() {
  if (!isRotation || !planet) return;
  const float step = Time::deltaTime() * rotateSpeed;
  // up() is a direction in world space, hence Space::World; turning about the model's own axis
  // keeps its tilt. With a rotateSpeed of 10 and a frame of 0.02 s the step is 0.2 degrees.
  planet->Rotate(planet->up(), isReverse ? step : -step, Space::World);
}

// --- the planet camera's tilt ----------------------------------------------------------------

void CameraRotation::Reflect(TypeBuilder<CameraRotation>& t) {
  t.Field("rotateSpeed", &CameraRotation::rotateSpeed)
      .Field("minAngle", &CameraRotation::minAngle)
      .Field("maxAngle", &CameraRotation::maxAngle)
      .Field("isUI", &CameraRotation::isUI);
}

// The handlers hold a bare this and stay subscribed until OnDestroy, so the two methods must use
// the same tags. Between close-ups the missing pivot is what makes drags do nothing.
void CameraRotation::Start() {
  Gestures::OnFingerDown() += OwnedBy<const GestureFinger&>(this, kDown, [this](const GestureFinger& f) { Gesture_OnFingerDown(f); });
  Gestures::OnFingerUp() += OwnedBy<const GestureFinger&>(this, kUp, [this](const GestureFinger& f) { Gesture_OnFingerUp(f); });
  using Fingers = const std::vector<GestureFinger>&;
  Gestures::OnGesture() += OwnedBy<Fingers>(this, kGesture, [this](Fingers f) { Gesture_OnGesture(f); });
}

void CameraRotation::OnDestroy() {
  Gestures::OnFingerDown() -= HandlerKey{this, kDown};
  Gestures::OnFingerUp() -= HandlerKey{this, kUp};
  Gestures::OnGesture() -= HandlerKey{this, kGesture};
}

// With isUI set the first finger has to be over a UI element, without it off the UI. When no
// finger is down the screen's origin is tested instead.
bool CameraRotation::PointerConditionHolds() const {
  const std::vector<GestureFinger>& fingers = Gestures::Fingers();
  const Vector2 at = fingers.empty() ? Vector2::zero() : fingers.front().screenPosition;
  return OverUI(at) == isUI;
}

// The place where the finger goes down decides whether a drag may turn the camera; one begun on
// the wrong side of isUI does nothing even if it later moves across.
void CameraRotation::Gesture_OnFingerDown(const GestureFinger& finger) { isDrag = OverUI(finger.screenPosition) == isUI; }

void CameraRotation::Gesture_OnFingerUp(const GestureFinger&) { isDrag = false; }

// Angle gives no sign, so the cross product supplies it: the dot product comes to minus the y of
// forward. Looking straight down, (0, -1, 0), gives 90 and straight up gives -90; minAngle and
// maxAngle are measured on this scale.
float CameraRotation::PitchOf(const Vector3& forward) {
  const Vector3 worldForward(0, 0, 1);
  const float a = Vector3::Angle(forward, worldForward);
  return Vector3::Dot(Vector3::Cross(forward, worldForward), Vector3(-1, 0, 0)) >= 0 ? a : -a;
}

void CameraRotation::Gesture_OnGesture(const std::vector<GestureFinger>& fingers) {
  if (!pivot || !isDrag || fingers.empty() || !PointerConditionHolds()) return;
  const Vector2 delta = Gestures::GetScreenDelta(fingers);
  Transform* cam = transform();
  // Dragging up gives a negative angle about the camera's right axis: with a rotateSpeed of 20, a
  // delta.y of 5 and a frame of 0.02 s it is -2 degrees.
  const Quaternion q = Quaternion::AngleAxis(rotateSpeed * -delta.y * Time::deltaTime(), cam->right());
  // The same turn is applied to the offset from the pivot and to the rotation, so the camera keeps
  // its distance and its view of the pivot.
  const Vector3 at = pivot->position() + q * (cam->position() - pivot->position());
  const Quaternion turn = q * cam->rotation();
  const float a = PitchOf(turn * Vector3(0, 0, 1));
  // The new tilt is tested before anything is moved. A step that would leave the range is dropped
  // whole, not cut to the limit, so the camera can stop a little short of it.
  if (a < minAngle || a > maxAngle) return;
  cam->SetPositionAndRotation(at, turn);
}

// --- the revolving bodies --------------------------------------------------------------------

void CelestialBodies::Reflect(TypeBuilder<CelestialBodies>& t) {
  t.Field("planetCamera", &CelestialBodies::planetCamera)
      .Field("controller", &CelestialBodies::controller)
      .Field("planetRotation", &CelestialBodies::planetRotation)
      .Method("OpenPlanetCamera", &CelestialBodies::OpenPlanetCamera)
      .Method("ClosePlanetCamera", &CelestialBodies::ClosePlanetCamera);
}

void CelestialBodies::Start() {
  Gestures::OnFingerDown() += OwnedBy<const GestureFinger&>(this, kDown, [this](const GestureFinger& f) { Gesture_OnFingerDown(f); });
  for (int i = 0; i < transform()->childCount(); ++i) {
    Transform* child = transform()->GetChild(i);
    const std::string& name = child->name();
    // A child named "earth-1" is entered as "earth", and children without a dash are left out.
    // When two children share an ID, the later one replaces the earlier.
    if (name.find('-') != std::string::npos) planets[IdOf(name)] = Ref<GameObject>(child->gameObject());
  }
}

void CelestialBodies::OnDestroy() { Gestures::OnFingerDown() -= HandlerKey{this, kDown}; }

void CelestialBodies::Gesture_OnFingerDown(const GestureFinger& finger) {
  if (OverUI(finger.screenPosition) || !isPlanetDataCompleted || !curPlanetID.empty()) return;
  Camera* main = Camera::main();
  if (!main) return;
  RaycastHit hit;
  const Vector3 screen(finger.screenPosition.x, finger.screenPosition.y, 0);
  if (!Physics::Raycast(main->ScreenPointToRay(screen), hit, Mathf::Infinity)) return;
  // Whatever the ray hits is blinked; its ID is looked up only afterwards, so hitting a body that
  // is not in planets opens nothing.
  Ref<GameObject> tapped(hit.collider()->gameObject());
  Ref<Renderer> renderer(tapped->GetComponent<Renderer>());
  if (renderer) renderer->SetEnabled(false);
  // The planet blinks for 0.1 s, then its close-up opens.
  Ref<CelestialBodies> self(this);
  // The tween's values go unused; it serves as a timer of 0.1 s. The renderer is switched on
  // before the checks, so the tapped body comes back even if this component has gone meanwhile.
  VirtualTween::Float(0, 0.3f, 0.1f, [](float) {}).OnComplete([self, tapped, renderer] {
    if (renderer) renderer->SetEnabled(true);
    if (!self || !tapped) return;
    const std::string id = IdOf(tapped->name());
    if (self->planets.count(id)) self->Open(id);
  });
}

void CelestialBodies::SetID(const std::string& id) {
  curPlanetID = id;
  auto it = planets.find(id);
  curPlanet = it == planets.end() ? Ref<GameObject>() : it->second;
}

// Reads curPlanetID, so SetID has to come first. Without a model of that ID the camera is left as
// it was.
bool CelestialBodies::OpenPlanetCamera() {
  float size = 0;
  if (!planetRotation || !planetRotation->StartRotation(curPlanetID, size)) return false;
  if (planetCamera) {
    Transform* cam = planetCamera->transform();
    // The distance and the far plane grow with the model so that small and large planets fill the
    // view alike: a size of 2 puts the camera at z = -2.4 with a far plane of 8.
    cam->SetLocalPosition(Vector3(0, 0, -1.2f * size));
    cam->SetLocalEulerAngles(Vector3::zero());
    planetCamera->SetFarClipPlane(4 * size);
    // The camera sits straight behind its parent, so the parent is the point that drags swing it
    // around.
    if (auto* tilt = planetCamera->GetComponent<CameraRotation>()) tilt->pivot = Ref<Transform>(cam->parent());
  }
  return true;
}

void CelestialBodies::ClosePlanetCamera() {
  curPlanetID.clear();
  if (planetCamera) {
    planetCamera->transform()->SetPosition(Vector3::zero());
    if (auto* tilt = planetCamera->GetComponent<CameraRotation>()) tilt->pivot.reset();
  }
  if (planetRotation) planetRotation->ResetRotation();
}

// Both checks come before any change of state, so a refused ID leaves a close-up that is already
// open as it is.
bool CelestialBodies::Open(const std::string& id) {
  UIController* c = controller.get();
  if (!c || !c->interodutionDic.count(id)) {
    Log::Warning("SolarSystemPlanet: " + id + " has no text for its panel, whose close button ends a close-up: no close-up opens");
    return false;
  }
  if (!planetRotation || !planetRotation->transform()->Find(id)) {
    Log::Warning("SolarSystemPlanet: " + id + " has no close-up model: no close-up opens");
    return false;
  }
  // A close-up on view goes first: its model is hidden and its spin reset before the next shows.
  if (!curPlanetID.empty()) ClosePlanetCamera();
  // The ID goes first because OpenPlanetCamera reads it. Its result can be ignored here, since the
  // model has just been found by the same lookup.
  SetID(id);
  OpenPlanetCamera();
  c->Selected(id);
  return true;
}

void OrbitalRevolution::Reflect(TypeBuilder<OrbitalRevolution>& t) {
  t.Field("angularVelocity", &OrbitalRevolution::angularVelocity)
      .Field("velocityScale", &OrbitalRevolution::velocityScale)
      .Field("isInvariable", &OrbitalRevolution::isInvariable)
      .Field("parent", &OrbitalRevolution::parent);
}

void OrbitalRevolution::Update() {
  // The speed slider writes its value to each body it finds; a body marked isInvariable puts its
  // own scale back to 1 every frame.
  if (isInvariable) velocityScale = 1;
  if (!parent || angularVelocity == 0) return;
  // angularVelocity is a divisor, so a larger value means a slower orbit: 5 gives 2 degrees a
  // second, and 6 at a velocityScale of 3. Zero has returned above, before the division.
  transform()->RotateAround(parent->position(), -parent->up(), 10 / angularVelocity * Time::deltaTime() * velocityScale);
}

void CircularTrack::Reflect(TypeBuilder<CircularTrack>& t) {
  t.Field("centerStar", &CircularTrack::centerStar).Field("numPoints", &CircularTrack::numPoints);
}

void CircularTrack::Start() {
  // With a centre star set, the object named "orbit" under the same parent is switched off, and
  // the line made below is what remains to be seen.
  if (centerStar && transform()->parent())
    if (Transform* orbit = transform()->parent()->Find("orbit")) orbit->gameObject()->SetActive(false);
  GameObject* line = GameObject::Create("Line");
  line->transform()->SetParent(transform(), false);
  line->transform()->SetLocalPosition(Vector3::zero());
  line->transform()->SetLocalRotation(Quaternion::identity());
  line->transform()->SetLocalScale(Vector3::one());
  auto* lr = line->AddComponent<LineRenderer>();
  Material* material = Material::Create(Shader::Find("Unlit/Color"), "Track");
  material->SetColor("_Color", Color(0, 0.6941177f, 1, 1));
  lr->SetSharedMaterial(material);
  // The loop joins the last point to the first, so the circle needs no repeated end point.
  lr->SetLoop(true);
  lr->SetWidths(0.008f, 0.008f);
  lr->SetPositionCount(numPoints);
  lr->SetNumCornerVertices(20);
  lr->SetNumCapVertices(20);
  lineRenderer = Ref<LineRenderer>(lr);
  const Vector3 centre = centerStar ? centerStar->transform()->position() : Vector3::zero();
  radius = Vector3::Distance(centre, transform()->position());
  // Comes last because it needs both the line and the radius. The radius is measured once, so
  // moving the planet or the star later does not change the track.
  GenerateCircleTrajectory();
}

void CircularTrack::GenerateCircleTrajectory() {
  if (!lineRenderer) return;
  const float y = transform()->position().y;
  for (int i = 0; i < numPoints; ++i) {
    // The angle starts at the z axis and turns towards x. With 4 points and a radius of 2, point 0
    // is (0, y, 2) and point 1, at 90 degrees, is (2, y, 0).
    const float theta = static_cast<float>(i) * 360.0f / static_cast<float>(numPoints) * Mathf::Deg2Rad;
    lineRenderer->SetPosition(i, Vector3(radius * std::sin(theta), y, radius * std::cos(theta)));
  }
}

void PlanetTitle::Reflect(TypeBuilder<PlanetTitle>& t) {
  t.Field("cameraTF", &PlanetTitle::cameraTF).Field("planet", &PlanetTitle::planet).Field("isNotOffset", &PlanetTitle::isNotOffset);
}

void PlanetTitle::Start() {
  if (!planet) return;
  if (auto* r = planet->GetComponent<Renderer>()) size = 2 * r->bounds().extents.x;
}

void PlanetTitle::Update() {
  if (!cameraTF) return;
  transform()->SetForward(cameraTF->forward());
  if (isNotOffset || !planet) return;
  Transform* p = planet->transform();
  // The title grows with its planet's distance from the camera, so it looks about the same size
  // near and far: a distance of 10 gives a scale of 0.3.
  const float d = 0.03f * Vector3::Distance(p->localPosition(), cameraTF->localPosition());
  transform()->SetLocalScale(Vector3(d, d, d));
  // The title is raised by half the planet's width plus its own scale, to clear the surface: a
  // planet of scale 1 and size 2 with d at 0.3 lifts it by 1.3.
  transform()->SetPosition(p->position() + Vector3::up() * (p->localScale().x * size * 0.5f + d));
}

// --- loading ---------------------------------------------------------------------------------

void PlanetData::Reflect(TypeBuilder<PlanetData>& t) { t.Field("controller", &PlanetData::controller); }

Task PlanetData::ParseData(UIController* c) {
  controller = Ref<UIController>(c);
  if (!c) co_return;
  Task load = LoadAsset(c->planetInterodutions);
  co_await std::move(load);
}

// The records are taken by value because the coroutine goes on reading them across its waits, when
// the controller and its own list may be gone.
Task PlanetData::LoadAsset(std::vector<InterodutionData> records) {
  if (!controller) co_return;
  // The texts are all entered before the first wait, so they do not depend on how the clips load.
  // For a repeated ID the last text wins.
  for (const InterodutionData& r : records) controller->interodutionDic[r.ID] = r.interodution;
  for (const InterodutionData& r : records) {
    Ref<UIController> c = controller;
    const std::string id = r.ID;
    // Each clip is awaited before the next is asked for, so completion is reported only after the
    // last one. The callback tests its Ref because the controller may go away during a load.
    Task load = Util::LoadFileFromAddress<AudioClip>(std::string(UIController::kVoice) + id + ".ogg", [c, id](AudioClip* clip) {
      if (c) c->audioDic[id] = Ref<AudioClip>(clip);
    });
    co_await std::move(load);
  }
  Ref<UIController> c = controller;
  Task click = Util::LoadFileFromAddress<AudioClip>(std::string(UIController::kVoice) + "click.mp3", [c](AudioClip* clip) {
    if (c && c->interodutionPanel) c->interodutionPanel->SetButtonClip(clip);
  });
  co_await std::move(click);
  if (controller) controller->PlanetDataCompleted();
}

// --- the controller --------------------------------------------------------------------------

void UIController::Reflect(TypeBuilder<UIController>& t) {
  using U = UIController;
  t.Field("speedScaleSlider", &U::speedScaleSlider)
      .Field("interodutionPanel", &U::interodutionPanel)
      .Field("celestialBodies", &U::celestialBodies)
      .Field("buttonRoot", &U::buttonRoot)
      .Field("homeButton", &U::homeButton)
      .Field("planetInterodutions", &U::planetInterodutions)
      .Method("Selected", &U::Selected)
      .Method("PlanetChange", &U::PlanetChange)
      .Method("PlanetDataCompleted", &U::PlanetDataCompleted)
      .Method("SliderValueChanged", &U::SliderValueChanged)
      .Method("ExitScene", &U::ExitScene);
}

void UIController::Awake() {
  // The loader is added by code to the controller's own object and started in Awake, so no scene
  // needs to hold one.
  auto* data = gameObject()->AddComponent<PlanetData>();
  data->StartCoroutine(data->ParseData(this));
}

void UIController::Start() {
  if (interodutionPanel) interodutionPanel->gameObject()->SetActive(true);
  Ref<UIController> self(this);
  if (homeButton) homeButton->onClick.AddListener([self] { if (self) self->ExitScene(); });
  if (speedScaleSlider) speedScaleSlider->onValueChanged.AddListener([self](float v) { if (self) self->SliderValueChanged(v); });
}

void UIController::Selected(const std::string& id) {
  auto text = interodutionDic.find(id);
  if (text == interodutionDic.end() || !interodutionPanel) return;
  auto clip = audioDic.find(id);
  // A clip that is missing and one stored as null both reach the panel as null, so the text still
  // opens, without a voice.
  interodutionPanel->SetData(id, text->second, clip == audioDic.end() ? nullptr : clip->second.get());
}

void UIController::PlanetChange(GameObject* button) {
  // The button's object name serves as the planet's ID, so it must equal the part before the dash
  // in the planet's name.
  if (!button || !celestialBodies || !celestialBodies->planets.count(button->name())) return;
  celestialBodies->Open(button->name());
}

// Buttons and planet taps are let through together, once texts and clips are in; the flag is what
// the tap handler tests.
void UIController::PlanetDataCompleted() {
  if (buttonRoot)
    for (ui::Button* b : buttonRoot->GetComponentsInChildren<ui::Button>(false)) b->SetInteractable(true);
  if (celestialBodies) celestialBodies->isPlanetDataCompleted = true;
}

void UIController::SliderValueChanged(float value) {
  for (OrbitalRevolution* body : FindObjectsOfType<OrbitalRevolution>()) body->velocityScale = value;
}

void UIController::ExitScene() {
  if (interodutionPanel) interodutionPanel->PlayButtonClick();
  if (!homeButton) return;
  Ref<Transform> home(homeButton->transform());
  // The scene changes only when both tweens have ended, 0.2 s after the press, so the button's
  // bounce is seen in full. Without a home button only the click is played and the scene stays.
  DOScale(home.get(), 0.3f, 0.1f).OnComplete([home] {
    if (home) DOScale(home.get(), 1.0f, 0.1f).OnComplete([] { SceneManager::LoadScene(StudentConstants::STUDENT_DOWNLOAD_MANAGER); });
  });
}

}  // namespace globe::SolarSystem
