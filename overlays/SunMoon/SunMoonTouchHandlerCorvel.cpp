/*
 * Carries a tap from pick to detail view and back. SelectGameObject records what was hit in
 * selectedTransform and id; ShowTarget then borrows that very object, not a copy, and HideTarget
 * returns it using targetParent and the three temp fields saved on the way in. showView blocks new
 * picks in between. ShowTarget therefore needs a successful pick before it, and HideTarget must
 * run before the next object is staged.
 */
#include "overlays/SunMoon/SunMoonTouchHandlerCorvel.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Codecs.h"
#include "engine/ui/EventSystem.h"
#include "frame/common/AudioManagerCorvel.h"
#include "frame/common/UtilityCorvel.h"
#include "overlays/SolarSystem/OverlaySceneBehavioursCorvel.h"
#include "overlays/SunMoon/SunMoonSystemSwitcherCorvel.h"
#include "overlays/SunMoon/SunMoonSystemUICorvel.h"

namespace globe {

void SunMoonTouchHandlerCorvel::Reflect(engine::TypeBuilder<SunMoonTouchHandlerCorvel>& t) {
  t.Field("UI", &SunMoonTouchHandlerCorvel::UI)
      .Field("switcher", &SunMoonTouchHandlerCorvel::switcher)
      .Field("Mask", &SunMoonTouchHandlerCorvel::Mask);
}

void SunMoonTouchHandlerCorvel::ConfigView() {
  preMY = 13.4f;
  lookLength = 13;
  lookLengthInLocalConfig = 13;
  lenMin = 8;
  lenMax = 25;
  lookHeight = -1;
}

void SunMoonTouchHandlerCorvel::Start() {
  followCameraTransform = transform();
  // Has to come before resetView, which copies preMY and lookLengthInLocalConfig into the live
  // camera values.
  ConfigView();
  StartCoroutine(DisableMaskOnLoad());
  resetView();
}

engine::Task SunMoonTouchHandlerCorvel::DisableMaskOnLoad() {
  // Waiting for the end of the frame keeps Mask up while the first frame is drawn.
  co_await engine::WaitForEndOfFrame();
  UtilityCorvel::SetObjectActive(Mask, false);
}

void SunMoonTouchHandlerCorvel::resetView() {
  lookLength = lookLengthInLocalConfig;
  mX = preMX;
  mY = preMY;
  CameraView();
  if (!UI) return;
  engine::Ref<SunMoonTouchHandlerCorvel> self(this);
  // Every reset assigns this callback anew, replacing the earlier one instead of adding to it. The
  // reference is tested when the callback runs, because the handler may be gone by then.
  UI->onWikiTipClose = [self] {
    if (self) self->HideTarget(nullptr);
  };
}

bool SunMoonTouchHandlerCorvel::IsPointerOverUIObject(engine::Vector2 screenPosition) {
  engine::ui::EventSystem* es = engine::ui::EventSystem::current();
  if (!es) return false;
  engine::ui::PointerEventData data(es);
  data.position = screenPosition;
  std::vector<engine::ui::RaycastResult> hits;
  es->RaycastAll(data, hits);
  return !hits.empty();
}

bool SunMoonTouchHandlerCorvel::SelectGameObject(engine::Vector2 position, const std::string&, Action) {
  // The UI test uses the first touch, not the position argument, and is skipped when there is no
  // touch, as with a mouse.
  if (engine::Input::touchCount() > 0 && engine::ui::EventSystem::current() &&
      IsPointerOverUIObject(engine::Input::GetTouch(0).position))
    return false;
  engine::Camera* camera = engine::Camera::main();
  if (!camera || showView) return false;
  engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(position.x, position.y, 0));
  if (!engine::Physics::Raycast(ray, mHit)) return false;
  engine::GameObject* hit = mHit.collider()->gameObject();
  if (!hit->CompareTag(kPickTag)) return false;
  selectedTransform = hit->transform();
  auto* marker = hit->GetComponent<FrameSelectCorvel>();
  if (!marker) return false;
  id = marker->ID;
  engine::Log::Info("SunMoonTouchHandlerCorvel: picked " + hit->name());
  return true;
}

void SunMoonTouchHandlerCorvel::ShowTarget(Action) {
  // A second call while a tip is open would save the staged pose over the original one, and
  // HideTarget could no longer restore it.
  if (UI && UI->IsShowingTip) return;
  engine::Transform* picked = selectedTransform.get();
  if (!picked || !tragetObject) return;
  ReleaseRenderTexture();
  AudioManagerCorvel::StopBGM();
  picked->gameObject()->SetActive(true);
  resetView();
  targetParent = picked->parent();
  // Saved before the move, while the values are still relative to the original parent. tempScale
  // also predates the division for the sun, so restoring it undoes that too.
  tempPosition = picked->localPosition();
  tempRotation = picked->localRotation();
  tempScale = picked->localScale();
  picked->SetParent(tragetObject.get(), false);
  if (auto* renderer = picked->GetComponent<engine::MeshRenderer>()) renderer->SetEnabled(true);
  picked->SetLocalPosition(engine::Vector3::zero());
  picked->SetLocalRotation(engine::Quaternion::LookRotation(engine::Vector3::left()));
  tragetObject->SetLocalScale(engine::Vector3(kStageScale, kStageScale, kStageScale));
  if (picked->gameObject()->name() == "sun") picked->SetLocalScale(picked->localScale() / kSunShrink);
  showView = true;
  ShowWikiById();
  picked->gameObject()->SetActive(true);
  if (UI) UI->IsShowingTip = true;
}

void SunMoonTouchHandlerCorvel::ShowWikiById() {
  if (!UI || !UI->SunMoonData || !UI->SunMoonData->EarthMoons) return;
  for (const ModeItemCorvel& item : *UI->SunMoonData->EarthMoons) {
    // The first item with the picked id wins. Without a match the panel is left as it was,
    // although the object is already staged.
    if (item.id != id) continue;
    UI->EnableTipUI();
    UI->SetWiki(item);
    UI->CurrentId = item.id;
    UI->ShowPlay();
    return;
  }
}

void SunMoonTouchHandlerCorvel::HideTarget(Action) {
  // Both flags are cleared ahead of the early return, so closing a tip that staged nothing still
  // allows picking again.
  showView = false;
  if (UI) UI->IsShowingTip = false;
  if (!tragetObject || tragetObject->childCount() == 0) return;
  tragetObject->SetLocalScale(engine::Vector3::one());
  engine::Transform* child = tragetObject->GetChild(0);
  // The parent is restored without keeping the world pose; the saved local values then put the
  // object back exactly.
  child->SetParent(targetParent.get(), false);
  child->SetLocalPosition(tempPosition);
  child->SetLocalRotation(tempRotation);
  child->SetLocalScale(tempScale);
  // The switcher comes with the globe model at run time, so a scene cannot name it: without one
  // of its own the handler asks the controller's.
  SunMoonSystemSwitcherCorvel* sw = switcher ? switcher.get() : (UI ? UI->switcher.get() : nullptr);
  // With no switcher from either source the object simply stays enabled.
  if (sw && !sw->IsTracking) enableTarget(child->gameObject(), false);
  // Forgetting the pick makes a further ShowTarget do nothing until something new is selected.
  selectedTransform = nullptr;
  targetParent = nullptr;
}

}  // namespace globe
