/*
 * Shows ocean current paths and their area labels on the globe, all together or one area at a
 * time, beside a narrated subtitle panel. The part controller loads the effects prefab while the
 * globe loads separately; whichever arrives second brings the two together. Each area button
 * resolves its own paths and label by name, and a press goes through the controller, which hides
 * everything before showing that area. The UI controller reads the item set, then opens the panel
 * and connects the buttons.
 */
#include "overlays/OceanCurrent/OceanCurrentCorvel.h"

#include "ar/tracking/CorvelTrackableHandler.h"
#include "engine/core/Log.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Find.h"
#include "engine/scene/Subscribers.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "frame/common/AudioManagerCorvel.h"
#include "frame/common/ButtonControllerCorvel.h"
#include "frame/common/SceneListManagerCorvel.h"
#include "frame/common/UtilitiesCorvel.h"
#include "frame/common/UtilityCorvel.h"
#include "overlays/base/ZiMuManagerCorvel.h"

namespace globe {

namespace {
constexpr const char* kCategory = "OceanCurrent";
constexpr const char* kModels = "OceanCurrentModels/";
constexpr const char* kEffects = "TargetModels/Effects.prefab";
constexpr const char* kLabels = "TextMesh";

// Looked up afresh on each call, so callers keep no pointer to it. Null means that either the
// object or its component is absent.
CorvelTrackableHandler* Handler() {
  engine::GameObject* target = engine::GameObject::Find("ObjectTarget");
  return target ? target->GetComponent<CorvelTrackableHandler>() : nullptr;
}
}  // namespace

// --- OceanCurrentPartControllerCorvel ------------------------------------------------------------

void OceanCurrentPartControllerCorvel::Reflect(engine::TypeBuilder<OceanCurrentPartControllerCorvel>& t) {
  t.Method("OpenAll", &OceanCurrentPartControllerCorvel::OpenAll)
      .Method("CloseAll", &OceanCurrentPartControllerCorvel::CloseAll);
}

// Starts two independent waits, one for the effects prefab and one for the globe. They can finish
// in either order, so both callbacks end with FollowGlobe and OpenAll. Each tests self first
// because the controller may be gone by then.
void OceanCurrentPartControllerCorvel::Awake() {
  engine::Ref<OceanCurrentPartControllerCorvel> self(this);
  StartCoroutine(UtilitiesCorvel::LoadAssetAsyncFromAssetBundle<engine::Prefab>(
      kModels, kEffects, [self](engine::Prefab* prefab) {
        if (self && prefab) self->EffectsLoaded(engine::Instantiate(prefab));
      }));
  if (CorvelTrackableHandler* handler = Handler())
    handler->LoadCompleted += engine::OwnedBy<>(this, 1, [self] {
      if (self) self->GlobeLoaded();
    });
}

void OceanCurrentPartControllerCorvel::EffectsLoaded(engine::GameObject* effects) {
  effects->SetName("Effects");
  effects_ = engine::Ref<engine::GameObject>(effects);
  // Buttons are found among this object's children. One without part names is skipped, keeps an
  // empty part list and therefore opens everything when pressed.
  for (OceanCurrentPartCorvel* button : GetComponentsInChildren<OceanCurrentPartCorvel>(false))
    if (!button->partNames.empty()) button->FindParts(effects);
  allParts.clear();
  for (GloblePathControllerCorvel* path : effects->GetComponentsInChildren<GloblePathControllerCorvel>(false))
    allParts.emplace_back(path);
  // The paths stay off while the effects are moved under the globe; OpenAll switches them on
  // afterwards.
  for (auto& path : allParts) path->gameObject()->SetActive(false);
  FollowGlobe();
  OpenAll();
}

// Rebuilds the label list from the children of the globe's label node, so labels of an earlier
// globe do not remain in it. Without that node the list stays empty and only the paths are
// switched. The closing OpenAll also ends a single-area selection.
void OceanCurrentPartControllerCorvel::GlobeLoaded() {
  area3dText.clear();
  CorvelTrackableHandler* handler = Handler();
  engine::GameObject* globe = handler ? handler->ModelContent() : nullptr;
  if (engine::Transform* labels = globe ? globe->transform()->Find(kLabels) : nullptr)
    for (engine::Transform* label : labels->children()) area3dText.emplace_back(label->gameObject());
  FollowGlobe();
  OpenAll();
}

// Does nothing until both the effects and the globe exist, which lets both load callbacks call it
// without knowing which came first. The parent comparison makes a repeated call harmless.
void OceanCurrentPartControllerCorvel::FollowGlobe() {
  engine::GameObject* effects = effects_.get();
  CorvelTrackableHandler* handler = Handler();
  engine::GameObject* globe = handler ? handler->ModelContent() : nullptr;
  if (!effects || !globe || effects->transform()->parent() == globe->transform()) return;
  effects->transform()->SetParent(globe->transform(), false);
}

void OceanCurrentPartControllerCorvel::OpenAll() {
  // The references are tested because a path object may have been destroyed since the list was
  // built.
  for (auto& path : allParts)
    if (path) UtilityCorvel::SetObjectActive(path->gameObject(), true);
  for (auto& label : area3dText) UtilityCorvel::SetObjectActive(label, true);
}

void OceanCurrentPartControllerCorvel::CloseAll() {
  for (auto& path : allParts)
    if (path) UtilityCorvel::SetObjectActive(path->gameObject(), false);
  for (auto& label : area3dText) UtilityCorvel::SetObjectActive(label, false);
}

// Closes everything first, so the result does not depend on what was shown before. The labels are
// hidden too, and the caller has to switch its own label back on afterwards. afterFunc may be
// empty.
void OceanCurrentPartControllerCorvel::OpenPart(const std::vector<engine::Ref<GloblePathControllerCorvel>>& parts,
                                                const std::function<void()>& afterFunc) {
  CloseAll();
  for (auto& path : parts)
    if (path) UtilityCorvel::SetObjectActive(path->gameObject(), true);
  if (afterFunc) afterFunc();
}

// --- OceanCurrentPartCorvel ----------------------------------------------------------------------

void OceanCurrentPartCorvel::Reflect(engine::TypeBuilder<OceanCurrentPartCorvel>& t) {
  t.Field("partCtrl", &OceanCurrentPartCorvel::partCtrl)
      .Field("partNames", &OceanCurrentPartCorvel::partNames)
      .Field("areaTextName", &OceanCurrentPartCorvel::areaTextName)
      .Method("OpenPart", &OceanCurrentPartCorvel::OpenPart);
}

// The label belongs to the globe's model, so it can only be looked up once loading has completed.
// With areaTextName "X" the path searched is "TextMesh/X". A button with no areaTextName leaves
// areaText unset.
void OceanCurrentPartCorvel::Awake() {
  CorvelTrackableHandler* handler = Handler();
  if (!handler) return;
  engine::Ref<OceanCurrentPartCorvel> self(this);
  handler->LoadCompleted += engine::OwnedBy<>(this, 1, [self] {
    OceanCurrentPartCorvel* button = self.get();
    CorvelTrackableHandler* h = Handler();
    // Button and handler are checked again because this runs later than Awake, when either may
    // have gone.
    if (!button || !h || button->areaTextName.empty()) return;
    engine::GameObject* globe = h->ModelContent();
    engine::Transform* label =
        globe ? globe->transform()->Find(std::string(kLabels) + "/" + button->areaTextName) : nullptr;
    if (!label) {
      engine::Log::Warning("No area label \"" + button->areaTextName + "\" on the globe", button->name());
      return;
    }
    button->areaText = engine::Ref<engine::GameObject>(label->gameObject());
  });
}

// Resolves partNames against the effects root and replaces the previous result. A name with no
// object, or whose object has no path component, is logged and skipped: of three names with one
// missing, part holds two.
void OceanCurrentPartCorvel::FindParts(engine::GameObject* effects) {
  part.clear();
  for (const std::string& name : partNames) {
    engine::Transform* found = effects->transform()->Find(name);
    auto* path = found ? found->GetComponent<GloblePathControllerCorvel>() : nullptr;
    if (!path) {
      engine::Log::Warning("No current path \"" + name + "\" under Effects", this->name());
      continue;
    }
    part.emplace_back(path);
  }
}

void OceanCurrentPartCorvel::OpenPart() {
  OceanCurrentPartControllerCorvel* ctrl = partCtrl.get();
  if (!ctrl) return;
  // An empty list stands for the whole ocean. It occurs with no part names, when none of the names
  // was found, and before the effects have loaded.
  if (part.empty()) {
    ctrl->OpenAll();
    return;
  }
  ctrl->OpenPart(part, nullptr);
  // Has to follow the controller's OpenPart, which has just hidden every label, this one included.
  UtilityCorvel::SetObjectActive(areaText, true);
}

// --- OceanCurrentUICorvel ------------------------------------------------------------------------

void OceanCurrentUICorvel::Reflect(engine::TypeBuilder<OceanCurrentUICorvel>& t) {
  t.Field("btnCtrl", &OceanCurrentUICorvel::btnCtrl)
      .Field("rightBtns", &OceanCurrentUICorvel::rightBtns)
      .Field("ziMu", &OceanCurrentUICorvel::ziMu);
}

// The category is set before the configuration load starts. Showing the panel and registering the
// buttons wait for the callback, so presses have no handlers from here until then.
void OceanCurrentUICorvel::Awake() {
  UICtrlStartup();
  moduleCateogry = kCategory;
  if (ZiMuManagerCorvel* panel = Panel()) panel->moduleCategory = kCategory;
  engine::Ref<OceanCurrentUICorvel> self(this);
  StartCoroutine(UtilitiesCorvel::InitXmlConfig<OceanCurrentSetCorvel>(
      "OceanCurrentData/", "ConfigOceanCurrentSet.xml", [self](const std::optional<OceanCurrentSetCorvel>& set) {
        OceanCurrentUICorvel* c = self.get();
        if (!c) return;
        // An empty document is an empty set: the panel shows, nothing is narrated.
        c->dataset = set ? *set : OceanCurrentSetCorvel{};
        UtilityCorvel::SetObjectActive(c->ziMu, false);
        // ShowUI reads dataset, so it comes after the assignment above.
        c->ShowUI();
        c->RegisterButtons();
      }));
  HandOverGlobe(kModels, nullptr);
}

ZiMuManagerCorvel* OceanCurrentUICorvel::Panel() {
  // The panel may be created after this controller (its place in the scene file): whenever it is
  // reached it is given the overlay's category, which names its narration group.
  ZiMuManagerCorvel* panel = ZiMuManagerCorvel::Ins();
  if (panel) panel->moduleCategory = kCategory;
  return panel;
}

// The column and the panel object appear even when there is no item; only the narration depends on
// one.
void OceanCurrentUICorvel::ShowUI() {
  if (engine::GameObject* column = rightBtns.get())
    if (auto* group = column->GetComponent<engine::CanvasGroup>()) group->SetAlpha(1);
  UtilityCorvel::SetObjectActive(ziMu, true);
  ZiMuManagerCorvel* panel = Panel();
  if (!panel || !dataset || !dataset->Items || dataset->Items->empty()) return;
  // The pointer refers into dataset, so replacing the set or changing its Items can leave it
  // dangling.
  panel->Show(&dataset->Items->front(), false);
  panel->VoiceClick(nullptr);
}

// Uses the button controller assigned in the scene, or else the one on this object; without
// either, nothing is registered.
void OceanCurrentUICorvel::RegisterButtons() {
  if (!btnCtrl) btnCtrl = engine::Ref<ButtonControllerCorvel>(GetComponent<ButtonControllerCorvel>());
  ButtonControllerCorvel* registry = btnCtrl.get();
  if (!registry) return;
  for (const char* name : {"rightTextbtns/globalOcean", "rightTextbtns/northpacific", "rightTextbtns/southpacific",
                           "rightTextbtns/atlantic", "rightTextbtns/endian"})
    registry->RegisterListenEvent(name, [](engine::GameObject* pressed) {
      if (auto* area = pressed ? pressed->GetComponent<OceanCurrentPartCorvel>() : nullptr) area->OpenPart();
    });
  registry->RegisterListenEvent("Back", [](engine::GameObject*) {
    // Clips are stopped before the scene change is requested.
    AudioManagerCorvel::StopAllClips();
    SceneListManagerCorvel::SceneTo("DownloadManager");
  });
  if (ZiMuManagerCorvel* panel = Panel()) panel->Regist(registry);
}

}  // namespace globe
