/*
 * Turns a tap on a flag, or a name from the user interface, into an opened country. Both ways
 * store the lower-case name in the controller's currentTargetName, and ShowTarget then opens
 * whatever is stored there. showView locks the handler from a successful open until HideTarget.
 */
#include "overlays/State/StateTouchHandlerCorvel.h"

#include "engine/core/Strings.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Find.h"
#include "frame/common/Debuger.h"
#include "overlays/SolarSystem/OverlaySceneBehavioursCorvel.h"
#include "overlays/State/NewStateCtrlCorvel.h"

namespace globe {

void StateTouchHandlerCorvel::Reflect(engine::TypeBuilder<StateTouchHandlerCorvel>& t) {
  t.Field("stateCtrl", &StateTouchHandlerCorvel::stateCtrl);
}

void StateTouchHandlerCorvel::Start() {
  preMY = 13.4f;
  followCameraTransform = transform();
  stateCtrl = engine::FindObjectOfType<NewStateCtrlCorvel>();
  resetView();
}

void StateTouchHandlerCorvel::UIShow(const std::string& assetName) {
  // Lower-cased because the keys of ItemMap are, and set before ShowTarget, which reads it.
  if (stateCtrl) stateCtrl->currentTargetName = engine::ToLowerInvariant(assetName);
  ShowTarget(nullptr);
}

void StateTouchHandlerCorvel::ShowTarget(Action) {
  if (showView) return;
  ReleaseRenderTexture();
  resetView();
  // An unknown country leaves showView false, so the next tap can still open another one.
  if (stateCtrl && stateCtrl->showFlagByName(stateCtrl->currentTargetName)) showView = true;
}

void StateTouchHandlerCorvel::HideTarget(Action) { showView = false; }

bool StateTouchHandlerCorvel::SelectGameObject(engine::Vector2 position, const std::string&, Action) {
  if (showView) return false;
  if (!CastPickRay(position)) return false;
  engine::GameObject* hit = mHit.collider()->gameObject();
  if (hit->name() != "flag") return false;
  // The flag itself has the same name for each country; its parent's name is the asset name that
  // identifies the country.
  engine::Transform* parent = hit->transform()->parent();
  if (!parent) return false;
  selectedTransform = parent;
  // A parent without the marker leaves id at its previous value, but the pick still counts.
  if (auto* marker = parent->gameObject()->GetComponent<FrameSelectCorvel>()) id = marker->ID;
  if (stateCtrl) stateCtrl->currentTargetName = engine::ToLowerInvariant(parent->gameObject()->name());
  Debuger::Log("StateTouchHandlerCorvel: flag picked " + parent->gameObject()->name());
  return true;
}

void StateFlagPlane::Reflect(engine::TypeBuilder<StateFlagPlane>& t) { t.Field("texture", &StateFlagPlane::texture); }

void StateFlagPlane::Awake() {
  auto* renderer = GetComponent<engine::MeshRenderer>();
  engine::Shader* shader = engine::Shader::Find("Unlit/Texture");
  // Without a renderer or the shader, the object keeps the material it has.
  if (!renderer || !shader) return;
  engine::Material* material = engine::Material::Create(shader, "StateFlagPlane");
  material->SetMainTexture(texture.get());
  renderer->SetMaterial(material);
}

}  // namespace globe
