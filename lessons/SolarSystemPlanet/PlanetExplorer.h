// The planet explorer lesson (scene "SolarSystemPlanet"): the planets revolve about their centres
// along drawn circular tracks at a pace the slider scales; tapping a planet, or pressing its
// button, opens a close-up: that planet's own model spins in front of a planet camera that a drag
// tilts, and the panel slides up with the planet's text and narration. The panel's close button
// ends the close-up. The classes belong to the lesson (namespace SolarSystem) and register as
// "SolarSystem.<Class>".
//
// Loading (PlanetData, on the controller's object): every planet's text, then one after another
// its narration "solarsystemplanet_voice/<ID>.ogg" (one that fails is left out), then the click
// "solarsystemplanet_voice/click.mp3"; then the planet buttons are made interactable and taps
// are taken. Narration plays delayed by the click's length, after the click.
//
// Opening a close-up (CelestialBodies::Open, from a tap or a button): the planet's model under
// PlanetRotation is shown at its origin and spins (5 degrees a second, the other way for the IDs
// of reverseList); the planet camera sits 1.2 model depths in front of it with a far plane of 4
// depths; the panel shows the planet's text. What would leave the user stuck opens nothing
// instead, with one warning saying why:
//   - a planet without a text (the panel, and its close button with it, would stay out of view);
//   - a planet without a close-up model (the camera would sit in the model's place, seeing
//     nothing, with a far plane of 0).
// A planet without narration shows its panel with the text and stays silent. A button pressed
// during a close-up first closes it (the earlier model hidden, its spin reset), then opens its
// own; taps on planets are ignored during a close-up.
//
// The bodies (OrbitalRevolution) turn about their centre by 10 / angularVelocity × velocityScale
// degrees a second (36 s a turn with the defaults); isInvariable ignores the slider. A track
// (CircularTrack) is a closed line of numPoints points around the world's vertical axis through
// the body's starting place. The planet camera's drag (CameraRotation) only tilts it about its
// right axis and refuses any step that would take its pitch outside [minAngle, maxAngle].
//
// Main loop only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/gestures/Gestures.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace globe::SolarSystem {

class UIController;
class CelestialBodies;

// One planet's text, set in the scene.
struct InterodutionData {
  std::string ID;
  std::string interodution;
  static void Reflect(engine::StructBuilder<InterodutionData>& s);
};

class PlanetInterodution : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("SolarSystem.PlanetInterodution")

  static constexpr float kOutOfView = 1536;  // below its place while hidden

  engine::Ref<engine::ui::RawImage> dynamicImage;
  engine::Ref<engine::ui::Button> audioButton;
  engine::Ref<engine::ui::Button> closeButton;
  engine::Ref<engine::ui::Text> interodutionText;
  engine::Ref<CelestialBodies> celestialBodies;
  engine::Ref<engine::AudioClip> buttonClip;
  std::string ID;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioSource> buttonAudioSource;
  float inity = 0;
  engine::Ref<engine::RectTransform> rectTransform;

  void Awake() override;
  void Start() override;

  void SetButtonClip(engine::AudioClip* clip);
  // The planet's text, and its narration when there is one; slides the panel into view and plays.
  void SetData(std::string id, std::string interodution, engine::AudioClip* clip);
  void Show();
  void PlayAudio();
  void AudioButtonClick();
  void PlayButtonClick();
  // The click, the close button's pulse, the close-up ends and the panel leaves at once; the
  // narration goes on.
  void Close();

  static void Reflect(engine::TypeBuilder<PlanetInterodution>& t);

 private:
  engine::Ref<engine::AudioClip> narration_;
};

class PlanetRotation : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("SolarSystem.PlanetRotation")

  bool isReverse = false;
  float rotateSpeed = 5;
  std::vector<std::string> reverseList;
  bool isRotation = false;
  engine::Ref<engine::Transform> planet;

  // Shows and spins the model named id; false (size 0) when there is none.
  bool StartRotation(const std::string& id, float& planetSize);
  void ResetRotation();
  void Update() override;

  static void Reflect(engine::TypeBuilder<PlanetRotation>& t);
};

class CameraRotation : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("SolarSystem.CameraRotation")

  engine::Ref<engine::Transform> pivot;
  bool isDrag = false;
  float rotateSpeed = 5;
  float minAngle = 45;
  float maxAngle = 60;
  bool isUI = false;

  void Start() override;
  void OnDestroy() override;
  void Gesture_OnFingerDown(const engine::GestureFinger& finger);
  void Gesture_OnFingerUp(const engine::GestureFinger& finger);
  void Gesture_OnGesture(const std::vector<engine::GestureFinger>& fingers);
  bool IsDrag() const { return isDrag; }
  // The camera's downward pitch as the tilt bounds read it, for a forward direction.
  static float PitchOf(const engine::Vector3& forward);

  static void Reflect(engine::TypeBuilder<CameraRotation>& t);

 private:
  bool PointerConditionHolds() const;
};

class CelestialBodies : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("SolarSystem.CelestialBodies")

  engine::Ref<engine::Camera> planetCamera;
  std::string curPlanetID;
  engine::Ref<engine::GameObject> curPlanet;
  std::map<std::string, engine::Ref<engine::GameObject>> planets;
  engine::Ref<UIController> controller;
  engine::Ref<PlanetRotation> planetRotation;
  bool isPlanetDataCompleted = false;

  void Start() override;
  void OnDestroy() override;
  void Gesture_OnFingerDown(const engine::GestureFinger& finger);

  void SetID(const std::string& id);
  // Places the close-up; false when the planet has no close-up model.
  bool OpenPlanetCamera();
  void ClosePlanetCamera();
  // SetID, OpenPlanetCamera and the controller's Selected, or nothing (with a warning) when the
  // close-up could not be closed again or would show nothing.
  bool Open(const std::string& id);

  static void Reflect(engine::TypeBuilder<CelestialBodies>& t);
};

class OrbitalRevolution : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("SolarSystem.OrbitalRevolution")
  float angularVelocity = 1;
  float velocityScale = 1;
  bool isInvariable = false;
  engine::Ref<engine::Transform> parent;
  void Update() override;
  static void Reflect(engine::TypeBuilder<OrbitalRevolution>& t);
};

class CircularTrack : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("SolarSystem.CircularTrack")
  engine::Ref<engine::GameObject> centerStar;
  float radius = 0;
  int numPoints = 360;
  engine::Ref<engine::LineRenderer> lineRenderer;
  void Start() override;
  void GenerateCircleTrajectory();
  static void Reflect(engine::TypeBuilder<CircularTrack>& t);
};

class PlanetTitle : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("SolarSystem.PlanetTitle")
  engine::Ref<engine::Transform> cameraTF;
  engine::Ref<engine::GameObject> planet;
  bool isNotOffset = false;
  float size = 1;
  void Start() override;
  void Update() override;
  static void Reflect(engine::TypeBuilder<PlanetTitle>& t);
};

class PlanetData : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("SolarSystem.PlanetData")
  engine::Ref<UIController> controller;
  engine::Task ParseData(UIController* c);
  engine::Task LoadAsset(std::vector<InterodutionData> records);
  static void Reflect(engine::TypeBuilder<PlanetData>& t);
};

class UIController : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("SolarSystem.UIController")

  static constexpr const char* kVoice = "solarsystemplanet_voice/";

  engine::Ref<engine::ui::Slider> speedScaleSlider;
  engine::Ref<PlanetInterodution> interodutionPanel;
  engine::Ref<CelestialBodies> celestialBodies;
  engine::Ref<engine::Transform> buttonRoot;
  engine::Ref<engine::ui::Button> homeButton;
  std::vector<InterodutionData> planetInterodutions;
  std::map<std::string, engine::Ref<engine::AudioClip>> audioDic;
  std::map<std::string, std::string> interodutionDic;

  void Awake() override;
  void Start() override;

  // Shows the panel for a planet with a text (its narration when it has one).
  void Selected(const std::string& id);
  // A planet button's click (bound in the scene with the button's object).
  void PlanetChange(engine::GameObject* button);
  void PlanetDataCompleted();
  void SliderValueChanged(float value);
  void ExitScene();

  static void Reflect(engine::TypeBuilder<UIController>& t);
};

}  // namespace globe::SolarSystem
