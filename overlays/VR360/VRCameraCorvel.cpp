/*
 * Turns the two-eye rig with the gyroscope and lets the user press buttons by looking at them.
 * Each Update first orients the rig, then Gaze casts a ray from the left eye, places the cursor
 * and passes control to HandleClick, which fills a ring until the click is raised. clickingState
 * and clickAnimationStarted carry the dwell from frame to frame. The title board is detached from
 * the rig once, shortly after Start, so that it stays put while the head turns.
 */
#include "overlays/VR360/VRCameraCorvel.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Skybox.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

namespace globe {

void VRCameraCorvel::Reflect(engine::TypeBuilder<VRCameraCorvel>& t) {
  t.Field("left", &VRCameraCorvel::left)
      .Field("right", &VRCameraCorvel::right)
      .Field("initialRotation", &VRCameraCorvel::initialRotation)
      .Field("title", &VRCameraCorvel::title)
      .Field("titleValue", &VRCameraCorvel::titleValue)
      .Field("previous", &VRCameraCorvel::previous)
      .Field("next", &VRCameraCorvel::next)
      .Field("previousBtnBG", &VRCameraCorvel::previousBtnBG)
      .Field("nextBtnBG", &VRCameraCorvel::nextBtnBG)
      .Field("titleCanvas", &VRCameraCorvel::titleCanvas)
      .Field("BG", &VRCameraCorvel::BG)
      .Field("point", &VRCameraCorvel::point);
}

void VRCameraCorvel::Start() {
  if (titleCanvas) titleCanvas->SetActive(false);
  engine::Gyroscope& gyro = engine::Input::gyro();
  // Without a gyroscope the rig keeps its rotation and PlaceTitleBoard is not started.
  if (!gyro.supported()) return;
  gyro.SetEnabled(true);
  gyro.SetUpdateInterval(kGyroInterval);
  // Gives the first Update a real reading to blend from.
  lastRotation = gyro.attitude() * initialRotation;
  OrientFrom(lastRotation);
  StartCoroutine(PlaceTitleBoard());
}

void VRCameraCorvel::Update() {
  engine::Gyroscope& gyro = engine::Input::gyro();
  if (gyro.supported()) {
    rotaion = gyro.attitude() * initialRotation;
    // Shows the midpoint of the last two readings: 10 and 14 degrees about one axis give 12. The
    // raw reading is stored next, not the blend, so the smoothing lags by half a step and does not
    // build up.
    OrientFrom(engine::Quaternion::Lerp(lastRotation, rotaion, 0.5f));
    lastRotation = rotaion;
  }
  Gaze();
}

void VRCameraCorvel::OrientFrom(const engine::Quaternion& q) {
  engine::Transform* t = transform();
  // Overwriting the rotation first keeps the two fixed turns below from adding up over the frames.
  t->SetRotation(q);
  t->Rotate(engine::Vector3(0, 0, 180), engine::Space::Self);
  t->Rotate(engine::Vector3(90, 180, 0), engine::Space::World);
}

engine::Task VRCameraCorvel::PlaceTitleBoard() {
  co_await engine::WaitForSeconds(kPlaceDelay);
  engine::Transform* t = transform();
  const engine::Quaternion remembered = t->rotation();
  lastRotation = engine::Input::gyro().attitude() * initialRotation;
  OrientFrom(lastRotation);
  // Keeps the heading and drops pitch and roll, so (20, 75, 5) becomes (0, 75, 0) and the board is
  // placed level in front of the user.
  t->SetRotation(engine::Quaternion::Euler(0, t->eulerAngles().y, 0));
  // Detached with its world pose kept, while the rig is level; the rotation is put back right
  // after, so the view does not jump.
  if (titleCanvas) titleCanvas->transform()->SetParent(nullptr, true);
  t->SetRotation(remembered);
  if (titleCanvas) titleCanvas->SetActive(true);
}

engine::Camera* VRCameraCorvel::LeftEye() const { return left ? left->GetComponent<engine::Camera>() : nullptr; }

void VRCameraCorvel::Gaze() {
  engine::Camera* eye = LeftEye();
  if (!eye) return;
  engine::Transform* e = eye->transform();
  const bool hit = engine::Physics::Raycast(engine::Ray(e->position(), e->forward()), hitInfo);
  // A hit on anything other than BG freezes the dwell: it neither advances nor resets. With BG
  // unset every collider hit ends here.
  if (hit && hitInfo.collider() && (!BG || hitInfo.collider()->gameObject() != BG.get())) return;
  if (hit && BG && HasButtonsInView()) {
    if (point) {
      point->gameObject()->SetActive(true);
      // The cursor moves before HandleClick, which tests the buttons against its position.
      point->SetPosition(hitInfo.point);
    }
    HandleClick();
    return;
  }
  if (point) point->gameObject()->SetActive(false);
  clickingState = ClickingState::None;
  clickAnimationStarted = false;
  ResetClickAnimation();
}

// Advances the dwell by one frame. The ring gains deltaTime times kDwellRate, so it is full after
// 1 / kDwellRate seconds. If the cursor lies on both buttons, next wins because it is tested last;
// on neither, the dwell starts over.
void VRCameraCorvel::HandleClick() {
  const bool onPrevious = RectOverlaps(previous.get(), point.get());
  if (onPrevious) {
    if (clickingState == ClickingState::None) clickAnimationStarted = true;
    clickingState = ClickingState::Previous;
  }
  engine::GameObject* ring = nullptr;
  if (RectOverlaps(next.get(), point.get())) {
    if (clickingState == ClickingState::None) clickAnimationStarted = true;
    clickingState = ClickingState::Next;
    if (!clickAnimationStarted) return;
    ring = nextBtnBG.get();
  } else if (!onPrevious) {
    clickAnimationStarted = false;
    clickingState = ClickingState::None;
    ResetClickAnimation();
    return;
  } else {
    if (clickingState == ClickingState::None || !clickAnimationStarted) return;
    ring = clickingState == ClickingState::Previous ? previousBtnBG.get() : nextBtnBG.get();
  }
  if (!ring) return;
  ring->SetActive(true);
  SetBtnProgressDelta(ring, engine::Time::deltaTime() * kDwellRate);
  if (GetBtnProgress(ring) < 1.0f) return;
  // The ring is emptied before the callback, but the state is kept, so a gaze that stays on the
  // button fills it again and raises another click.
  if (clickingState == ClickingState::Next && OnNextClick) {
    ResetClickAnimation();
    OnNextClick();
  } else if (clickingState == ClickingState::Previous && OnPreviousClick) {
    ResetClickAnimation();
    OnPreviousClick();
  }
}

bool VRCameraCorvel::RectOverlaps(engine::RectTransform* button, engine::RectTransform* cursor) const {
  engine::Camera* eye = LeftEye();
  if (!button || !cursor || !eye) return false;
  // Projection and rectangle test must use the same eye, or the cursor and the button would be
  // compared in different screen spaces.
  const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(eye, cursor->position());
  return engine::RectTransformUtility::RectangleContainsScreenPoint(button, screen, eye);
}

bool VRCameraCorvel::HasButtonsInView() const {
  engine::Camera* eye = LeftEye();
  return RectTransformExtensionCorvel::IsFullyVisibleFrom(previous.get(), eye) ||
         RectTransformExtensionCorvel::IsFullyVisibleFrom(next.get(), eye);
}

void VRCameraCorvel::SetSkybox(engine::Material* material) {
  for (auto* eye : {left.get(), right.get()}) {
    if (!eye) continue;
    if (!material) {
      eye->SetMaterial(nullptr);
      continue;
    }
    // Each eye gets its own copy, so zeroing _Rotation leaves the material passed in untouched.
    engine::Material* copy = engine::Material::Create(*material);
    copy->SetFloat("_Rotation", 0);
    eye->SetMaterial(copy);
  }
}

void VRCameraCorvel::SetTitle(const std::string& text) {
  if (title) title->SetText(text);
  if (titleValue) titleValue->SetText(text);
}

void VRCameraCorvel::ResetAll() {
  transform()->SetRotation(engine::Quaternion::identity());
  if (titleCanvas) titleCanvas->SetActive(false);
}

// The fill image is the child named "Value". If it is missing, progress reads as 0 and the dwell
// never completes.
engine::ui::Image* VRCameraCorvel::RingValue(engine::GameObject* btnBG) {
  if (!btnBG) return nullptr;
  engine::Transform* value = btnBG->transform()->Find("Value");
  return value ? value->GetComponent<engine::ui::Image>() : nullptr;
}

void VRCameraCorvel::SetBtnProgress(engine::GameObject* btnBG, float progress) {
  if (auto* image = RingValue(btnBG)) image->SetFillAmount(progress);
}

void VRCameraCorvel::SetBtnProgressDelta(engine::GameObject* btnBG, float delta) {
  if (auto* image = RingValue(btnBG)) image->SetFillAmount(image->fillAmount() + delta);
}

float VRCameraCorvel::GetBtnProgress(engine::GameObject* btnBG) {
  auto* image = RingValue(btnBG);
  return image ? image->fillAmount() : 0.0f;
}

void VRCameraCorvel::ResetClickAnimation() {
  for (auto* ring : {previousBtnBG.get(), nextBtnBG.get()}) {
    if (!ring) continue;
    ring->SetActive(false);
    // Emptied as well as hidden, because SetBtnProgressDelta adds to whatever fill is left.
    SetBtnProgress(ring, 0);
  }
}

// --- RectTransformExtensionCorvel ------------------------------------------------------------

int RectTransformExtensionCorvel::CountCornersVisibleFrom(engine::RectTransform* rectTransform, engine::Camera* camera) {
  // Gives 0 to 4, with 0 for a null rectangle. Without a camera the corners are taken as screen
  // coordinates directly.
  if (!rectTransform) return 0;
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  int visible = 0;
  for (const engine::Vector3& corner : rectTransform->GetWorldCorners()) {
    engine::Vector3 screen = corner;
    if (camera) {
      screen = camera->WorldToScreenPoint(corner);
    } else {
      engine::Log::Info(rectTransform->gameObject()->name() + " :: (" + engine::ToString(corner.x, "F2") + ", " +
                        engine::ToString(corner.y, "F2") + ", " + engine::ToString(corner.z, "F2") + ")");
    }
    // The far edges are excluded: at width 1920, x = 1919.5 counts and x = 1920 does not.
    if (screen.x >= 0 && screen.x < width && screen.y >= 0 && screen.y < height) ++visible;
  }
  return visible;
}

bool RectTransformExtensionCorvel::IsFullyVisibleFrom(engine::RectTransform* rectTransform, engine::Camera* camera) {
  return rectTransform && rectTransform->gameObject()->activeInHierarchy() &&
         CountCornersVisibleFrom(rectTransform, camera) == 4;
}

bool RectTransformExtensionCorvel::IsVisibleFrom(engine::RectTransform* rectTransform, engine::Camera* camera) {
  // Judged by corners alone, so a rectangle that covers the screen with all four corners outside
  // counts as not visible.
  return rectTransform && rectTransform->gameObject()->activeInHierarchy() &&
         CountCornersVisibleFrom(rectTransform, camera) > 0;
}

}  // namespace globe
