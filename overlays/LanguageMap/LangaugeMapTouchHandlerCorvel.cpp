/*
 * Turns a tap into a picked marker and hands that marker's object name to the language controller.
 * SelectGameObject stores the hit in selectedTransform, ShowTarget reads it, and showView blocks
 * further picks from ShowTarget until HideTarget.
 */
#include "overlays/LanguageMap/LangaugeMapTouchHandlerCorvel.h"

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Find.h"
#include "overlays/LanguageMap/LanguageCtrlCorvel.h"

namespace globe {

namespace {
// As a 32-bit mask this is 0xFFFFFF01: bit 0 and bits 8 to 31 are set, bits 1 to 7 are clear.
constexpr int kPickLayers = -255;
}

void LangaugeMapTouchHandlerCorvel::Reflect(engine::TypeBuilder<LangaugeMapTouchHandlerCorvel>&) {}

void LangaugeMapTouchHandlerCorvel::Start() {
  followCameraTransform = transform();
  lanuageCtrl = engine::FindObjectOfType<LanguageCtrlCorvel>();
  showView = false;
}

bool LangaugeMapTouchHandlerCorvel::SelectGameObject(engine::Vector2 point, const std::string&, Action) {
  if (showView) return false;
  engine::GameObject* rig = engine::GameObject::Find("ARCamera");
  auto* camera = rig ? rig->GetComponent<engine::Camera>() : nullptr;
  if (!camera) return false;
  engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(point.x, point.y, 0));
  if (!engine::Physics::Raycast(ray, mHit, camera->farClipPlane(), kPickLayers)) return false;
  engine::GameObject* hit = mHit.collider()->gameObject();
  if (!hit->CompareTag("languages") && !hit->CompareTag("Loading")) return false;
  selectedTransform = hit->transform();
  return true;
}

void LangaugeMapTouchHandlerCorvel::ShowTarget(Action) {
  resetView();
  if (lanuageCtrl) {
    lanuageCtrl->EnableUIPanel(true);
    if (selectedTransform) lanuageCtrl->ShowModelByName(selectedTransform->gameObject()->name());
  }
  showView = true;
}

void LangaugeMapTouchHandlerCorvel::HideTarget(Action) {
  // The controller's close button also arrives here after closing its panel; closing it twice is
  // harmless because EnableUIPanel just sets fixed states.
  showView = false;
  if (lanuageCtrl) lanuageCtrl->EnableUIPanel(false);
}

}  // namespace globe
