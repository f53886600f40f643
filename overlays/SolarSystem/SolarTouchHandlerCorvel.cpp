/*
 * Loads the sun, turns a tap into a picked body and moves that body between its orbit and the
 * viewing stage. SelectGameObject records the body and its id and pauses the orbits; ShowTarget
 * then saves the body's parent and local pose and puts it on the stage; HideTarget undoes both.
 * selectedTransform, the saved pose and showView carry the state between these steps, so
 * ShowTarget relies on an earlier successful pick. The trackable handler's events supply the
 * tracking state and start the music.
 */
#include "overlays/SolarSystem/SolarTouchHandlerCorvel.h"

#include <cmath>

#include "ar/tracking/CorvelTrackableHandler.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Find.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Subscribers.h"
#include "frame/common/UtilitiesCorvel.h"
#include "overlays/SolarSystem/OverlaySceneBehavioursCorvel.h"
#include "overlays/SolarSystem/SolarSystemControllerCorvel.h"
#include "overlays/base/RotateObjectCorvel.h"
#include "overlays/base/SoloRotationCorvel.h"

namespace globe {

namespace {
// One tag for each subscription this object makes on the trackable handler; they are kept distinct
// so that the three can be told apart under the same owner.
constexpr uintptr_t kLoadCompletedTag = 1;
constexpr uintptr_t kTrackableStateTag = 2;
constexpr uintptr_t kFoundTag = 3;
// Bounds whose diagonal is this short (or not a number) give no scale to divide by.
constexpr float kMinDiagonal = 1e-6f;
}  // namespace

void SolarTouchHandlerCorvel::Reflect(engine::TypeBuilder<SolarTouchHandlerCorvel>& t) {
  t.Field("solarCtrl", &SolarTouchHandlerCorvel::solarCtrl);
}

void SolarTouchHandlerCorvel::Awake() {
  engine::Ref<SolarTouchHandlerCorvel> self(this);
  StartCoroutine(UtilitiesCorvel::LoadAssetAsyncFromAssetBundle<engine::Prefab>(
      SolarSystemControllerCorvel::ModelGroup, "TargetModels/sun.prefab", [self](engine::Prefab* prefab) {
        if (self && prefab) self->OnSun(prefab);
      }));
  // Subscribed here and not in Start, because content that was set before Start ran would
  // otherwise be missed.
  if (auto* handler = engine::FindObjectOfType<CorvelTrackableHandler>())
    handler->LoadCompleted += engine::OwnedBy<>(this, kLoadCompletedTag, [this] { FollowContent(); });
}

// Looks everything up at the time of the event and does nothing unless both the container and the
// content exist. The sun hangs under the container, so moving the container takes the planets
// along.
void SolarTouchHandlerCorvel::FollowContent() {
  auto* handler = engine::FindObjectOfType<CorvelTrackableHandler>();
  engine::GameObject* container = engine::GameObject::Find("GameObject");
  engine::GameObject* content = handler ? handler->ModelContent() : nullptr;
  if (container && content) container->transform()->SetParent(content->transform(), true);
}

void SolarTouchHandlerCorvel::OnSun(engine::Prefab* prefab) {
  engine::GameObject* sun = engine::Instantiate(prefab);
  sun->SetName("sun");
  if (engine::GameObject* container = engine::GameObject::Find("GameObject"))
    sun->transform()->SetParent(container->transform(), true);
  auto* handler = engine::FindObjectOfType<CorvelTrackableHandler>();
  // Must precede the ModelContent test at the end: OnEarth looks at the decorations to learn
  // whether the sun is in.
  if (handler) handler->SetDecorations({engine::Ref<engine::GameObject>(sun)});
  // Rebuilt from the sun's direct children, the orbit pivots that SetRotateObjects later pauses
  // and resumes. Deeper children are not collected.
  rotateObjects.clear();
  for (int i = 0; i < sun->transform()->childCount(); ++i)
    rotateObjects.emplace_back(sun->transform()->GetChild(i)->gameObject());
  // The globe may have come first; then this is the later of the two and 3-D mode starts now.
  if (handler && handler->ModelContent()) handler->SetToLostMode();
}

// Sets the base view values for this scene. It has to run before resetView, which copies preMY
// into mY.
void SolarTouchHandlerCorvel::ConfigView() {
  preMY = ViewPitch;
  lookHeight = ViewHeight;
  lookLength = ViewLength;
  lookLengthInLocalConfig = ViewLengthInLocalConfig;
  lenMin = ViewLengthMin;
  lenMax = ViewLengthMax;
}

void SolarTouchHandlerCorvel::Start() {
  ConfigView();
  followerCamera = GetComponent<engine::Camera>();
  // The follower camera stays off until a body is picked; SetSelectedObj switches it.
  if (followerCamera) followerCamera->SetEnabled(false);
  followCameraTransform = transform();
  if (!solarCtrl) solarCtrl = engine::FindObjectOfType<SolarSystemControllerCorvel>();
  resetView();
  defaultTrackable = engine::FindObjectOfType<CorvelTrackableHandler>();
  // Without a handler there are no tracking reports and no found events, so isTracking keeps its
  // initial value.
  if (!defaultTrackable) return;
  // The only listener of this scene: replacing the others is what is meant.
  defaultTrackable->SendTrackableState =
      engine::OwnedBy<bool>(this, kTrackableStateTag, [this](bool state) { isTracking = state; });
  defaultTrackable->OnFound +=
      engine::OwnedBy<std::string>(this, kFoundTag, [this](std::string name) { OnTrakcerFound(name); });
}

void SolarTouchHandlerCorvel::OnTrakcerFound(const std::string&) {
  if (solarCtrl) solarCtrl->PlayBGM();
}

// True is the orbit state (billboard and label on, follower camera off) and false the stage state.
// The camera is switched even when nothing is selected. The billboard must be off on the stage, as
// its LateUpdate would overwrite the pose and spin set there.
void SolarTouchHandlerCorvel::SetSelectedObj(bool enable) {
  if (followerCamera) followerCamera->SetEnabled(!enable);
  if (!selectedTransform) return;
  if (auto* billboard = selectedTransform->GetComponent<FaceCameraCorvel>()) billboard->SetEnabled(enable);
  if (selectedTransform->childCount() > 0) selectedTransform->GetChild(0)->gameObject()->SetActive(enable);
}

// Skips objects that no longer exist and pivots without a RotateObjectCorvel.
void SolarTouchHandlerCorvel::SetRotateObjects(const std::vector<engine::Ref<engine::GameObject>>& objects, bool enable) {
  for (const auto& object : objects) {
    if (!object) continue;
    if (auto* orbit = object->GetComponent<RotateObjectCorvel>()) orbit->SetEnabled(enable);
  }
}

bool SolarTouchHandlerCorvel::SelectGameObject(engine::Vector2 position, const std::string&, Action) {
  // A second pick during the stage view would replace selectedTransform and id while the first
  // body still waits to be put back.
  if (showView) return false;
  if (!CastPickRay(position)) return false;
  engine::GameObject* hit = mHit.collider()->gameObject();
  auto* marker = hit->GetComponent<FrameSelectCorvel>();
  // Everything that can refuse the pick is tested before the selection, camera or orbits change,
  // so a miss leaves them untouched.
  if (!marker) return false;
  selectedTransform = hit->transform();
  SetSelectedObj(false);
  id = marker->ID;
  // All orbits pause, not just the picked body's, so the planets keep their places relative to
  // each other until HideTarget.
  SetRotateObjects(rotateObjects, false);
  engine::Log::Info("SolarTouchHandlerCorvel: picked " + hit->name());
  return true;
}

std::optional<float> SolarTouchHandlerCorvel::StageScale(int markerId, float diagonal) {
  // Tested before the diagonal, so this id gets its scale even when its bounds have no size.
  if (markerId == FixedScaleId) return FixedScale;
  // A NaN would pass the comparison with kMinDiagonal, hence the separate isfinite test.
  if (!std::isfinite(diagonal) || diagonal <= kMinDiagonal) return std::nullopt;
  // With a stage diagonal of 10, bounds of diagonal 2.5 give a scale of 4.
  return StageDiagonal / diagonal;
}

void SolarTouchHandlerCorvel::ShowTarget(Action) {
  ReleaseRenderTexture();
  resetView();
  if (solarCtrl) {
    solarCtrl->enableUIPanel(true);
    solarCtrl->showModelByName(id);
  }
  engine::Transform* body = selectedTransform.get();
  if (!body) return;
  // Saved before SetParent, since parent and local pose are lost once the body is under the stage.
  // HideTarget restores from these four values.
  targetParent = body->parent();
  tempPosition = body->localPosition();
  tempRotation = body->localRotation();
  tempScale = body->localScale();
  body->SetParent(tragetObject.get(), true);
  body->SetLocalPosition(engine::Vector3::zero());
  body->SetLocalRotation(engine::Quaternion::LookRotation(engine::Vector3(-1, 0, 0)));
  // Added for each showing and destroyed again in HideTarget, so that spins do not pile up on a
  // body shown repeatedly.
  body->gameObject()->AddComponent<SoloRotationCorvel>()->LeftRotation = id == LeftSpinId;
  if (auto* renderer = body->GetComponent<engine::Renderer>()) {
    auto* marker = body->GetComponent<FrameSelectCorvel>();
    const float diagonal = renderer->bounds().size().magnitude();
    // No value means the bounds are unusable, and the body keeps the scale it has.
    if (std::optional<float> scale = StageScale(marker ? marker->ID : id, diagonal))
      body->SetLocalScale(engine::Vector3(*scale, *scale, *scale));
  }
  // Reached only with a body on the stage; the early return above leaves showView unset, so
  // picking stays possible.
  showView = true;
}

void SolarTouchHandlerCorvel::HideTarget(Action) {
  SetRotateObjects(rotateObjects, true);
  // Needs selectedTransform, which is cleared at the end of this method.
  SetSelectedObj(true);
  showView = false;
  engine::Transform* stage = tragetObject.get();
  // The body is taken from the stage itself, so a close with an empty stage restores nothing.
  engine::Transform* body = stage && stage->childCount() > 0 ? stage->GetChild(0) : nullptr;
  if (body) {
    // The parent comes first because the saved position, rotation and scale are relative to the
    // orbit pivot, not the stage.
    body->SetParent(targetParent.get(), true);
    body->SetLocalPosition(tempPosition);
    body->SetLocalRotation(tempRotation);
    body->SetLocalScale(tempScale);
    // Off at once, so it does not turn the restored pose once more before it goes.
    if (auto* spin = body->GetComponent<SoloRotationCorvel>()) {
      spin->SetEnabled(false);
      engine::Object::Destroy(spin);
    }
  }
  if (!isTracking && selectedTransform) enableTarget(selectedTransform->gameObject(), true);
  selectedTransform = nullptr;
  targetParent = nullptr;
}

// Returns the view angles to their presets and applies them. Start and ShowTarget both call it, so
// a newly shown body does not inherit the angles left from the previous one.
void SolarTouchHandlerCorvel::resetView() {
  mX = preMX;
  mY = preMY;
  CameraView();
}

}  // namespace globe
