/*
 * Turns the camera this component sits on, by itself or by touch, from one pair of angles, yad and
 * pitch. Update first advances auto mode, then lets a press take over, then handles drag and
 * pinch, so a press can switch the mode and act in the same frame. Both modes rebuild the rotation
 * from the angles through UpdateCameraRotation instead of adding small turns to it. Start has to
 * find the camera before the field of view can change.
 */
#include "overlays/VR360/Viewer360Corvel.h"

#include <vector>

#include "engine/core/Mathf.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/EventSystem.h"

namespace globe {

void Viewer360Corvel::Reflect(engine::TypeBuilder<Viewer360Corvel>& t) {
  t.Field("rotationSpeed", &Viewer360Corvel::rotationSpeed)
      .Field("auto", &Viewer360Corvel::autoMode)
      .Field("controlEnable", &Viewer360Corvel::controlEnable)
      .Method("Reset", &Viewer360Corvel::Reset)
      .Method("SetToManual", &Viewer360Corvel::SetToManual)
      .Method("SetToAuto", &Viewer360Corvel::SetToAuto);
}

void Viewer360Corvel::Start() {
  targetCamera = GetComponent<engine::Camera>();
  if (!targetCamera) return;
  targetCamera->SetClearFlags(engine::CameraClearFlags::Skybox);
  // Kept as the value Reset returns to; without a camera it stays at 60.
  defaultFOV = targetCamera->fieldOfView();
}

float Viewer360Corvel::FieldOfView() const { return targetCamera ? targetCamera->fieldOfView() : defaultFOV; }

void Viewer360Corvel::SetFieldOfView(float degrees) {
  if (targetCamera) targetCamera->SetFieldOfView(degrees);
}

void Viewer360Corvel::Update() {
  if (autoMode) {
    // Auto mode keeps the pitch at 0, so a drag that takes over starts from the level view on
    // screen.
    pitch = 0;
    yad += kAutoStep;
    UpdateCameraRotation(yad, 0);
  }
  if (IsPointerOverUIObject()) return;
  if ((engine::Input::GetMouseButton(0) || engine::Input::touchCount() > 0) && autoMode) {
    autoMode = false;
    controlEnable = true;
    OnControlModeEnabled();
  }
  if (!controlEnable) return;
  if (engine::Input::touchCount() == 2) {
    const engine::Touch a = engine::Input::GetTouch(0);
    const engine::Touch b = engine::Input::GetTouch(1);
    const float before = engine::Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    const float now = engine::Vector2::Distance(a.position, b.position);
    // Spreading the fingers from 200 to 250 pixels apart gives (200 - 250) * 0.1 = -5 degrees,
    // which zooms in; the clamp at the end of Update holds the limits.
    SetFieldOfView(FieldOfView() + (before - now) * 0.1f);
  } else if (engine::Input::touchCount() == 1 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Moved) {
    const engine::Vector2 delta = engine::Input::GetTouch(0).deltaPosition;
    dx = delta.x;
    dy = delta.y;
    yad -= rotationSpeed * dx;
    pitch = engine::Mathf::Clamp(pitch + dy * rotationSpeed, -90.0f, 90.0f);
    UpdateCameraRotation(yad, pitch);
  }
  SetFieldOfView(engine::Mathf::Clamp(FieldOfView(), kMinFOV, kMaxFOV));
}

engine::Quaternion Viewer360Corvel::RotationOf(float yaw, float pitchDegrees) {
  const engine::Quaternion y = engine::Quaternion::AngleAxis(yaw, engine::Vector3::up());
  // The pitch axis is the right axis already turned by the yaw, so pitching does not roll the
  // horizon.
  return engine::Quaternion::AngleAxis(pitchDegrees, y * engine::Vector3::right()) * y;
}

void Viewer360Corvel::UpdateCameraRotation(float yaw, float pitchDegrees) {
  transform()->SetRotation(RotationOf(yaw, pitchDegrees));
}

void Viewer360Corvel::Reset() {
  yad = 0;
  pitch = 0;
  UpdateCameraRotation(0, 0);
  autoMode = true;
  controlEnable = false;
  SetFieldOfView(defaultFOV);
}

void Viewer360Corvel::SetToManual() {
  autoMode = false;
  controlEnable = true;
  OnControlModeEnabled();
}

void Viewer360Corvel::SetToAuto() {
  const engine::Vector3 level = RotationOf(yad, 0).eulerAngles();
  engine::Ref<Viewer360Corvel> self(this);
  // Auto mode is switched on only at completion, because its per-frame rotation would overwrite
  // the tween's.
  engine::DORotate(transform(), level, kLevelSeconds).OnComplete([self] {
    if (!self) return;
    self->pitch = 0;
    self->autoMode = true;
    self->controlEnable = false;
    self->OnSetAuto();
  });
}

bool Viewer360Corvel::IsPointerOverUIObject() {
  // Without an event system no press counts as being over the UI, so it reaches the view.
  engine::ui::EventSystem* es = engine::ui::EventSystem::current();
  if (!es) return false;
  engine::ui::PointerEventData data(es);
  if (engine::Input::touchCount() > 0) {
    data.position = engine::Input::GetTouch(0).position;
  } else {
    const engine::Vector3 mouse = engine::Input::mousePosition();
    data.position = engine::Vector2(mouse.x, mouse.y);
  }
  std::vector<engine::ui::RaycastResult> hits;
  es->RaycastAll(data, hits);
  return !hits.empty();
}

}  // namespace globe
