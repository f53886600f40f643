// The knowledge lessons' cameras, camera-facing labels and collider click.
//
// Five camera kinds let the learner look at a lesson's 3-D or map scene; each module that has one
// names it in the table below and registers it as "<Module>.CameraControll" or
// "<Module>.CameraControl" (the class name its scenes use; YangLiuDuiYuChangScene's classes have
// no module prefix). Every camera ignores a frame in which the pointer is over the UI, as the
// event system reports it.
//
//   two-stage turn   (on a pivot) one vertical drag moves along two segments that meet where both
//                    angles rest at their lower bounds: up first lowers the local Z tilt to its
//                    bound and then turns local Y up; down first brings Y down, then raises Z.
//                    d = vertical movement × Rspeed ÷ screen height, one finger or mouse button 0.
//   tilt-and-reveal  the same d scales the local X angle ((1 + d)·x, within the bounds), and the
//                    tilt t = 1 − (max − x) ÷ (max − min) fades `objects` to alpha min(0.5, t) and
//                    `images` to alpha t.
//   orbit            the first finger's movement (× sensitivity × mobileMultiplier × 0.2 ×
//                    160 ÷ dpi) turns the world pitch and yaw within their bounds, every frame.
//   pan-and-zoom     (on a reference object; narrow, wide and orthographic) one finger or the
//                    mouse pans, two fingers or the wheel zoom; the camera stands at the reference
//                    position plus its start offset, less the pan, plus the zoom, within
//                    CameraMinPos..CameraMaxPos. The orthographic kind zooms its size in [5, 9].
//
// Where these cameras differ from the lessons they were written for, they do so on purpose:
//   - The orbit camera reads its start angles into (-180, 180], so a pitch of 350 degrees starts
//     as -10 (inside the bounds) instead of being clamped to the upper bound as 350.
//   - The pan accumulators are kept within the bounds like the zoom: dragging past an edge adds
//     nothing, so the view moves back the moment the drag turns (no dead zone at the edges).
//   - ResetPosition clears the pan accumulators as well, so the reset view stays reset at the
//     next input instead of jumping back to the old pan.
//
// FaceCamera and BillboardText turn their object to the camera's orientation every frame (after
// the cameras have moved), keeping the camera's roll. BoxColliderHandler turns a 3-D object into
// a knowledge-list choice: a press on its collider switches its toggle on and tells the toggle's
// listeners once more, so the list's click runs once either way and the topic shows one click
// later.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Toggle.h"

namespace globe::knowledgepanel {

enum class CameraKind : uint8_t { None, TwoStageTurn, TiltReveal, Orbit, PanZoomNarrow, PanZoomWide, PanZoomOrtho };

struct LessonCameraRow {
  const char* module;
  const char* prefix;   // the registration prefix ("<Module>."), empty for a module without a namespace
  CameraKind camera;
  bool perFingerTest;   // the wide camera asks about the first finger with touches, the mouse without
  bool faceCamera;      // FaceCamera labels
  bool billboardText;   // BillboardText labels
  bool colliderClick;   // BoxColliderHandler
};

inline constexpr std::array kLessonCameraRows = {
    LessonCameraRow{"YanJiangHuoDong", "YanJiangHuoDong.", CameraKind::TwoStageTurn, false, true, false, true},
    LessonCameraRow{"ShuiXunHuan", "ShuiXunHuan.", CameraKind::TwoStageTurn, false, false, false, false},
    LessonCameraRow{"LiuShuiZuoYong", "LiuShuiZuoYong.", CameraKind::TwoStageTurn, false, true, false, false},
    LessonCameraRow{"FengLiZuoYong", "FengLiZuoYong.", CameraKind::TwoStageTurn, false, false, false, false},
    LessonCameraRow{"DiQiaoYunDong", "DiQiaoYunDong.", CameraKind::TwoStageTurn, false, true, false, false},
    LessonCameraRow{"DiQiaoWuZhi", "DiQiaoWuZhi.", CameraKind::TwoStageTurn, false, false, false, false},
    LessonCameraRow{"DengGaoXian", "DengGaoXian.", CameraKind::TiltReveal, false, true, false, false},
    LessonCameraRow{"BianZhiZuoYong", "BianZhiZuoYong.", CameraKind::Orbit, false, true, false, true},
    LessonCameraRow{"ZhongGuoTieLuGanXianFenBu", "ZhongGuoTieLuGanXianFenBu.", CameraKind::PanZoomNarrow, false, false,
                    false, false},
    LessonCameraRow{"ZhongGuoTieLu", "ZhongGuoTieLu.", CameraKind::PanZoomNarrow, false, false, false, false},
    LessonCameraRow{"TheInfluenceOfOceanCurrentsOnNavigation", "TheInfluenceOfOceanCurrentsOnNavigation.",
                    CameraKind::PanZoomNarrow, false, false, false, false},
    LessonCameraRow{"YangLiuDuiQiHou", "YangLiuDuiQiHou.", CameraKind::PanZoomWide, false, false, false, false},
    LessonCameraRow{"ShiJieQiHou", "ShiJieQiHou.", CameraKind::PanZoomWide, true, false, false, false},
    LessonCameraRow{"YangLiuDuiYuChangScene", "", CameraKind::PanZoomWide, false, false, false, false},
    LessonCameraRow{"ZhongGuoDiXingPouMian", "ZhongGuoDiXingPouMian.", CameraKind::PanZoomOrtho, false, false, false,
                    false},
    LessonCameraRow{"DiQiuDaXiao", "DiQiuDaXiao.", CameraKind::None, false, false, true, false},
};

// The class name the module's scenes give its camera.
constexpr const char* CameraClassName(CameraKind kind) {
  return kind == CameraKind::PanZoomNarrow || kind == CameraKind::PanZoomOrtho ? "CameraControl" : "CameraControll";
}

// Whether the UI is under the mouse pointer (fingerId < -1) or under the given finger.
bool PointerOverUI(int fingerId = -1);

// --- two-stage turn camera -------------------------------------------------------------------------

class TwoStageTurnCamera : public engine::MonoBehaviour {
 public:
  engine::Vector2 rotationY{0, 270};
  engine::Vector2 rotationZ{0, 25};
  float Rspeed = 0.5f;
  engine::Vector3 prePosition;

  void Update() override;
  // Moves the object's angles along the two segments by d.
  void Apply(float d);
  void HandleHide(float) {}

  static void Reflect(engine::TypeBuilder<TwoStageTurnCamera>& t);

 protected:
  // The frame's d, when this frame has one (the pointer off the UI, one moving finger or the
  // mouse button held); shared with the tilt camera.
  bool FrameDelta(float& d);
  bool HandleTouchInput(float& d);
  bool HandleMouseInput(float& d);
  bool mouseTaken_ = false;  // d came from the mouse: prePosition follows after the step
};

// --- tilt-and-reveal camera ------------------------------------------------------------------------

class TiltRevealCamera : public TwoStageTurnCamera {
 public:
  float minRotationX = 270;
  float maxRotationX = 335;
  std::vector<engine::Ref<engine::GameObject>> objects;
  std::vector<engine::Ref<engine::GameObject>> images;

  void Update() override;
  void ApplyTilt(float d);
  // Fades objects and images by the tilt x.
  void HandleHide(float x);

  static void Reflect(engine::TypeBuilder<TiltRevealCamera>& t);
};

// --- orbit camera -----------------------------------------------------------------------------------

class OrbitCamera : public engine::MonoBehaviour {
 public:
  float sensitivity = 1;
  float mobileMultiplier = 0.5f;
  float minVerticalAngle = -45;
  float maxVerticalAngle = 45;
  float minHorizontalAngle = -180;
  float maxHorizontalAngle = 180;
  engine::Vector3 _currentRotation;

  void Start() override;
  void Update() override;
  bool IsPointerOverUI() const;
  engine::Vector2 GetInputDelta() const { return GetMobileInputDelta(); }
  engine::Vector2 GetMobileInputDelta() const;
  void ApplyRotation(float dx, float dy);

  // An angle read back in [0, 360) as one in (-180, 180].
  static float Signed(float degrees);

  static void Reflect(engine::TypeBuilder<OrbitCamera>& t);
};

// --- pan-and-zoom cameras ------------------------------------------------------------------------------

class PanZoomCamera : public engine::MonoBehaviour {
 public:
  float currentZoom = 0;
  float Rspeed = 0.1f;
  engine::Vector3 CameraMinPos;
  engine::Vector3 CameraMaxPos;
  engine::Ref<engine::Camera> mainCamera;

  void Start() override;
  void Update() override;
  void HandleTouchInput();
  void HandleMouseInput();
  void HandleCamera();
  // The camera to (0, 0, -6), zoom and pan back to nothing.
  void ResetPosition();

  float x() const { return x_; }
  float y() const { return y_; }
  engine::Vector3 offset() const { return offset_; }
  const LessonCameraRow& row() const { return row_; }

  static void Reflect(engine::TypeBuilder<PanZoomCamera>& t);

 protected:
  explicit PanZoomCamera(const LessonCameraRow& row);

 private:
  bool ortho() const { return row_.camera == CameraKind::PanZoomOrtho; }

  const LessonCameraRow& row_;
  engine::Ref<engine::GameObject> targetTransform_;
  engine::Touch oldTouch1_, oldTouch2_;
  float x_ = 0, y_ = 0;
  engine::Vector3 offset_;
};

// --- camera-facing labels and the collider click ----------------------------------------------------

class FaceCamera : public engine::MonoBehaviour {
 public:
  void Start() override;
  // After Update, so the label follows the camera's move of the same frame.
  void LateUpdate() override;

 private:
  engine::Ref<engine::Camera> camera_;
};

class BoxColliderHandler : public engine::MonoBehaviour, public engine::IMouseHandler {
 public:
  engine::Ref<engine::ui::Toggle> toggle;

  void OnMouseDown() override;

  static void Reflect(engine::TypeBuilder<BoxColliderHandler>& t);
};

// A module's classes, registered under its names.
template <size_t I>
class ModulePanZoomCamera final : public PanZoomCamera {
 public:
  ModulePanZoomCamera() : PanZoomCamera(kLessonCameraRows[I]) {
    const bool wide = kLessonCameraRows[I].camera == CameraKind::PanZoomWide;
    CameraMinPos = wide ? engine::Vector3(-10, -5, -25) : engine::Vector3(-5, -3, -6);
    CameraMaxPos = wide ? engine::Vector3(10, 6, -10) : engine::Vector3(5, 3, -3);
  }
};

void RegisterLessonCameras();

}  // namespace globe::knowledgepanel
