/*
 * Turns a caption button's press into a set of visible current groups and area labels on the
 * globe. The globe and the effects model arrive independently: the hub's LoadCompleted refreshes
 * the labels, LoadModel ends in EffectsLoaded, and both finish with FollowGlobe, so either may
 * come first. EffectsLoaded also has the buttons turn their scene paths into references. A press
 * then goes from CTButton::OpenPart to the controller, which closes everything before it opens the
 * chosen groups.
 */
#include "lessons/OceanCurrentNew/OceanCurrentParts.h"

#include "ar/lesson/LumavoModelTrackableHandler.h"
#include "engine/core/Log.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Find.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Subscribers.h"
#include "engine/scene/Transform.h"
#include "frame/common/UtilitiesCorvel.h"
#include "frame/common/UtilityCorvel.h"
#include "lessons/arframe/ArFrame.h"

namespace globe::oceancurrentnew {

namespace {
constexpr const char* kGroup = "OceanCurrentNewPrefabs/";
constexpr const char* kEffects = "TargetModels/Effects.prefab";
constexpr const char* kLabels = "TextMesh";
constexpr uintptr_t kLoadedTag = 1;

// Null while there is no hub or the hub holds no globe content, so callers test the result each
// time instead of keeping it.
engine::GameObject* Globe() {
  LumavoModelTrackableHandler* hub = arframe::SceneHub();
  return hub ? hub->ModelContent() : nullptr;
}
}  // namespace

// --- OceanCurrentPartControllerCorvel ------------------------------------------------------------

void OceanCurrentPartControllerCorvel::Reflect(engine::TypeBuilder<OceanCurrentPartControllerCorvel>& t) {
  t.Method("OpenAll", &OceanCurrentPartControllerCorvel::OpenAll)
      .Method("CloseAll", &OceanCurrentPartControllerCorvel::CloseAll);
}

// Without a hub nothing is subscribed, and area3dText is not filled.
void OceanCurrentPartControllerCorvel::Awake() {
  LumavoModelTrackableHandler* hub = arframe::SceneHub();
  if (!hub) return;
  // Every delivery of the globe (its content set, its model target arriving) takes the labels anew.
  hub->LoadCompleted += engine::OwnedBy<>(this, kLoadedTag, [this] {
    // Cleared before the lookup, so labels of an earlier globe are dropped even when the new one
    // has no "TextMesh" child.
    area3dText.clear();
    engine::GameObject* globe = Globe();
    if (engine::Transform* labels = globe ? globe->transform()->Find(kLabels) : nullptr)
      for (engine::Transform* label : labels->children()) area3dText.emplace_back(label->gameObject());
    // Attaches effects that arrived before this globe did.
    FollowGlobe();
  });
}

// The load may outlive the component, hence the Ref in the callback. Both checks come before
// Instantiate, so a failed load or a destroyed controller leaves no stray object in the scene.
engine::Task OceanCurrentPartControllerCorvel::LoadModel() {
  engine::Ref<OceanCurrentPartControllerCorvel> self(this);
  return UtilitiesCorvel::LoadAssetAsyncFromAssetBundle<engine::Prefab>(kGroup, kEffects, [self](engine::Prefab* prefab) {
    if (self && prefab) self->EffectsLoaded(engine::Instantiate(prefab));
  });
}

void OceanCurrentPartControllerCorvel::EffectsLoaded(engine::GameObject* effects) {
  effects->SetName("Effects");
  effects_ = engine::Ref<engine::GameObject>(effects);
  // A button without partNames is passed over; its part list stays empty, which CTButton::OpenPart
  // reads as "show everything".
  for (CTButton* button : GetComponentsInChildren<CTButton>(false))
    if (!button->partNames.empty()) button->FindParts(effects);
  // Collected from the whole model and not from the buttons' lists, so CloseAll also reaches a
  // group that no button names.
  allParts.clear();
  for (GloblePathControllerCorvel* path : effects->GetComponentsInChildren<GloblePathControllerCorvel>(true))
    allParts.emplace_back(path);
  // No current runs until a button opens it.
  for (auto& path : allParts) path->gameObject()->SetActive(false);
  FollowGlobe();
}

// Can be called repeatedly and from either side: it does nothing until both objects exist, and
// nothing again once the parent is already the current globe. A newly delivered globe has another
// transform, so the effects move over to it.
void OceanCurrentPartControllerCorvel::FollowGlobe() {
  engine::GameObject* effects = effects_.get();
  engine::GameObject* globe = Globe();
  if (!effects || !globe || effects->transform()->parent() == globe->transform()) return;
  effects->transform()->SetParent(globe->transform(), false);
}

void OceanCurrentPartControllerCorvel::OpenAll() {
  for (auto& path : allParts)
    if (path) UtilityCorvel::SetObjectActive(path->gameObject(), true);
  for (auto& label : area3dText) UtilityCorvel::SetObjectActive(label, true);
}

void OceanCurrentPartControllerCorvel::CloseAll() {
  for (auto& path : allParts)
    if (path) UtilityCorvel::SetObjectActive(path->gameObject(), false);
  for (auto& label : area3dText) UtilityCorvel::SetObjectActive(label, false);
}

// Closes first, so the result does not depend on what was open before. With groups A, B and C
// loaded and parts = {B}, all three go off and then B comes on. All area labels are left off;
// showing one is the caller's task. afterFunc is optional and runs last, within this call.
void OceanCurrentPartControllerCorvel::OpenPart(const std::vector<engine::Ref<GloblePathControllerCorvel>>& parts,
                                                const std::function<void()>& afterFunc) {
  CloseAll();
  for (auto& path : parts)
    if (path) UtilityCorvel::SetObjectActive(path->gameObject(), true);
  if (afterFunc) afterFunc();
}

// --- CTButton ------------------------------------------------------------------------------------

void CTButton::Reflect(engine::TypeBuilder<CTButton>& t) {
  // part and areaText are not registered because they are worked out at run time from partNames
  // and areaTextName.
  t.Field("partCtrl", &CTButton::partCtrl)
      .Field("partNames", &CTButton::partNames)
      .Field("areaTextName", &CTButton::areaTextName)
      .Method("OpenPart", &CTButton::OpenPart);
}

void CTButton::Awake() {
  LumavoModelTrackableHandler* hub = arframe::SceneHub();
  if (!hub) return;
  // Looked up again on each delivery, because the label belongs to the globe object that has just
  // arrived.
  hub->LoadCompleted += engine::OwnedBy<>(this, kLoadedTag, [this] {
    if (areaTextName.empty()) return;
    engine::GameObject* globe = Globe();
    // The name is a path below the label root: "A" is searched for as "TextMesh/A".
    engine::Transform* label = globe ? globe->transform()->Find(std::string(kLabels) + "/" + areaTextName) : nullptr;
    if (!label) {
      engine::Log::Warning("No area label \"" + areaTextName + "\" on the globe", name());
      return;
    }
    areaText = engine::Ref<engine::GameObject>(label->gameObject());
  });
}

// Starts from an empty list, so a second call does not add groups twice. The order of partNames is
// kept and a missing path only shortens the list: three names with the second not found give two
// entries and one warning.
void CTButton::FindParts(engine::GameObject* effects) {
  part.clear();
  for (const std::string& path : partNames) {
    engine::Transform* found = effects->transform()->Find(path);
    auto* group = found ? found->GetComponent<GloblePathControllerCorvel>() : nullptr;
    if (!group) {
      engine::Log::Warning("No current group \"" + path + "\" under Effects", name());
      continue;
    }
    part.emplace_back(group);
  }
}

void CTButton::OpenPart() {
  OceanCurrentPartControllerCorvel* ctrl = partCtrl.get();
  if (!ctrl) return;
  // Decided by the groups found, not by partNames. Before the effects arrive part is empty for
  // every button, and OpenAll then has only labels to show because allParts is empty too.
  if (part.empty()) {
    ctrl->OpenAll();
    return;
  }
  ctrl->OpenPart(part);
  // Must follow the controller's OpenPart, whose CloseAll has just switched off every area label,
  // this one included.
  UtilityCorvel::SetObjectActive(areaText, true);
}

// --- CTController --------------------------------------------------------------------------------

engine::TaskHandle CTController::StartEffectsLoad() {
  // The coroutine is started on the part controller, not on this object. A scene without one
  // yields an empty handle.
  auto* parts = engine::FindObjectOfType<OceanCurrentPartControllerCorvel>();
  return parts ? parts->StartCoroutine(parts->LoadModel()) : engine::TaskHandle();
}

}  // namespace globe::oceancurrentnew
