// The rotation and day-night lessons (RotateEarth, DiurnalAlternation): one manager component
// instead of the earth-motion frame's controller. The earth and its marker (the direction arrow,
// or the light cylinder) spin at a speed set by the slider; the orthographic camera orbits the
// earth on a sphere under one finger and zooms under a pinch; a label panel turns to the camera
// while the marker is in view; four images (panel, narration, start view, home) come alive once
// the click clip has loaded. The equator (EquatorLine) and the terminator's morning and evening
// lines (TerminatorGenerator) are ring meshes made in code.
//
// The two managers differ in data (SpinLessonRow) and in the side panel: the rotation lesson
// slides its panel in and out and leaves the narration alone; the day-night lesson shows and
// hides the panel's object and starts or stops the narration with it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Math.h"
#include "engine/gestures/Gestures.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "frame/lessonkit/CameraTransform.h"

namespace globe::earthmotion {

// What differs between the two spin lessons.
struct SpinLessonRow {
  std::string_view name;
  std::string_view clickClip;  // content address
  float startHorizontal, startVertical;  // the start view's yaw and pitch, degrees
  bool slidingPanel;  // true: the panel slides and keeps the narration; false: shown and hidden with it
  bool logsAngles;    // writes the camera's angles to the log on every pose
};

inline constexpr SpinLessonRow kRotateEarth{"RotateEarth", "rotateearth_voice/click.mp3", -225.2834f, 5.872375f, true,
                                            false};
inline constexpr SpinLessonRow kDiurnalAlternation{"DiurnalAlternation", "diurnalalternation_voice/click.mp3",
                                                   123.6896f, -8.056395f, false, true};

// A band of height `thickness` across the local x-y plane at `radius`, from angle a0 over `span`
// radians in `segments` steps. A closed ring has `segments` vertex pairs, the last joined back to
// the first; an open arc has `segments` + 1 pairs and no closing quad, so a half ring ends at its
// ends instead of running a chord across the circle.
engine::Mesh* RingMesh(float radius, float thickness, int segments, float a0, float span, bool closed);

class SpinManager : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("SpinManager")
  static void Reflect(engine::TypeBuilder<SpinManager>& t);

  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::Transform> earthTransform;
  engine::Ref<engine::Transform> rotatePanelTransform;
  engine::Ref<engine::Transform> marker;          // arrowTransform / cylinderTransform
  engine::Ref<engine::RectTransform> rightPanelTransform;
  engine::Ref<engine::ui::Text> valueLabel;       // label3D / txtSliderValue
  engine::Ref<engine::ui::Slider> slider;
  engine::Ref<engine::ui::Image> imagePanel;      // imageArrow / imageTerminator
  engine::Ref<engine::ui::Image> imageContentSound, imageOriginal, imageHome;
  engine::Ref<engine::AudioSource> contentAudioSource, clickAudioSource;
  engine::Ref<engine::AudioClip> clickAudio;
  engine::Vector3 centerPoint;
  bool isFingerDown = false;
  float radius = 10;
  float horizontalAngle = 0, verticalAngle = 0;
  float sensitivity = 120;
  float rotationSpeedBase = 40;
  float rotationSpeed = 40;
  bool isContentHide = false;
  float mainCameraOrthographicSizeChangeSpeed = 10;
  float mainCameraOrthographicSize = 8;

  const SpinLessonRow& row() const { return row_; }

  void OnSliderValueChanged(float v) { ChangeSliderValue(v); }
  // Speed and label change together, and only when the label exists.
  void ChangeSliderValue(float v);
  // The start state: slider at 1, the narration playing, the start view at zoom 8 (and, in the
  // rotation lesson, the panel shown).
  void Init();
  // The side panel: forced shown, or toggled (rotation lesson); toggled with the narration
  // (day-night lesson).
  void ShowContent(bool isForceShow = false);
  void PlayContentAudio();
  bool IsInCameraView(engine::Transform* t) const;
  bool IsObstructed(const engine::Vector3& point) const;
  // The camera's pose after a finger movement of (dx, dy) pixels this frame.
  CameraTransform GetCameraTransform(float dx, float dy);
  void InitCameraPosition();
  void OnClickLoaded(engine::AudioClip* clip);

  void Gesture_OnFingerDown(const engine::GestureFinger& finger);
  void Gesture_OnFingerUp(const engine::GestureFinger& finger);
  void Gesture_OnFingerUpdate(const engine::GestureFinger& finger, const std::vector<engine::GestureFinger>& fingers);
  void Gesture_OnGesture(const std::vector<engine::GestureFinger>& fingers);

 protected:
  explicit SpinManager(const SpinLessonRow& row) : row_(row) {}
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  const SpinLessonRow& row_;
};

class RotateEarthManager final : public SpinManager {
 public:
  ENGINE_TYPE_NAME("RotateEarthManager")
  static void Reflect(engine::TypeBuilder<RotateEarthManager>& t);
  RotateEarthManager() : SpinManager(kRotateEarth) {}
};

class DiurnalAlternation final : public SpinManager {
 public:
  ENGINE_TYPE_NAME("DiurnalAlternation")
  static void Reflect(engine::TypeBuilder<DiurnalAlternation>& t);
  DiurnalAlternation() : SpinManager(kDiurnalAlternation) {}
};

// The equator: a closed ring on its own mesh filter, built when it starts.
class EquatorLine final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("EquatorLine")
  static void Reflect(engine::TypeBuilder<EquatorLine>& t);
  float radius = 1, thickness = 0.05f;
  int segments = 36;
  void GenerateEquatorLine();

 protected:
  void Start() override { GenerateEquatorLine(); }
};

// The terminator: two half rings under the generator, each with a 3-D label kept turned like the
// camera.
class TerminatorGenerator final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("TerminatorGenerator")
  static void Reflect(engine::TypeBuilder<TerminatorGenerator>& t);
  float radius = 1, thickness = 0.05f;
  int segments = 36;
  engine::Ref<engine::Material> morningMaterial, eveningMaterial;
  engine::Ref<engine::Camera> mainCamera;
  std::string sourceHanSansFont;  // font file of the labels; empty: the default font
  engine::Vector3 rotationVector3{90, -90, 0};
  engine::Ref<engine::TextMesh> morningLabel3D, eveningLabel3D;

  void GenerateEquatorLine();
  engine::GameObject* CreateHalfRing(engine::Material* material, const std::string& name, float angleOffset,
                                     const std::string& text, engine::Ref<engine::TextMesh>& label);

 protected:
  void Start() override { GenerateEquatorLine(); }
  void Update() override;
};

}  // namespace globe::earthmotion
