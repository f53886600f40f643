/*
 * Drives the detail view: it loads the item and country records, answers the buttons and plays the
 * narrations. Awake starts the loads, which finish later through callbacks, while Start links the
 * scene objects and registers the buttons. The touch handler opens the view with
 * EnableUIPanel(true) and then ShowModelByName, and the close button undoes both.
 * currentTargetName and countryName carry the current pick over to the replay buttons.
 */
#include "overlays/PlantAndAnimal/PlantAndAnimalCtrlCorvel.h"

#include "ar/tracking/CorvelTrackableHandler.h"
#include "engine/core/Log.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Find.h"
#include "engine/scene/Subscribers.h"
#include "frame/common/AudioManagerCorvel.h"
#include "frame/common/ButtonControllerCorvel.h"
#include "frame/common/SceneListManagerCorvel.h"
#include "frame/common/UtilitiesCorvel.h"
#include "frame/common/UtilityCorvel.h"
#include "overlays/PlantAndAnimal/TouchHandler_PlantAndAnimalCorvel.h"
#include "overlays/base/CountryLineCorvel.h"

namespace globe {

namespace {
constexpr uintptr_t kTrackableStateTag = 1;
constexpr const char* kOwner = "PlantAndAnimalCtrlCorvel";

engine::GameObject* ChildNamed(engine::Transform* t, const char* name) {
  engine::Transform* child = t->Find(name);
  return child ? child->gameObject() : nullptr;
}
}  // namespace

// Static, so it is shared by all instances and outlives a scene; Start sets it back to false for
// that reason.
bool PlantAndAnimalCtrlCorvel::isFoundTracker = false;

void PlantAndAnimalCtrlCorvel::Reflect(engine::TypeBuilder<PlantAndAnimalCtrlCorvel>& t) {
  t.Field("rawImg", &PlantAndAnimalCtrlCorvel::rawImg)
      .Field("uIClose", &PlantAndAnimalCtrlCorvel::uIClose)
      .Field("countryImage", &PlantAndAnimalCtrlCorvel::countryImage)
      .Field("countryText", &PlantAndAnimalCtrlCorvel::countryText)
      .Field("m_ModelItemPanel", &PlantAndAnimalCtrlCorvel::m_ModelItemPanel);
}

void PlantAndAnimalCtrlCorvel::Awake() {
  UICtrlStartup();
  InitPlantAndAnimalConfig();
  InitCountrySetConfig();
  InitPlantAndAnimalModel();
  if (auto* handler = engine::FindObjectOfType<CorvelTrackableHandler>()) {
    handler->SendTrackableState =
        engine::OwnedBy<bool>(this, kTrackableStateTag, [this](bool state) { onTrackableState(state); });
  }
}

void PlantAndAnimalCtrlCorvel::InitPlantAndAnimalConfig() {
  // The load ends in a later callback, by which time the controller may be destroyed, hence the
  // Ref tested inside it.
  engine::Ref<PlantAndAnimalCtrlCorvel> self(this);
  StartCoroutine(UtilitiesCorvel::InitXmlConfig<PlantAndAnimalSetCorvel>(
      "PlantAndAnimalSystemData/", "ConfigPlantAndAnimalSet.xml",
      [self](const std::optional<PlantAndAnimalSetCorvel>& set) {
        if (self) self->OnItemSet(set);
      }));
}

void PlantAndAnimalCtrlCorvel::OnItemSet(const std::optional<PlantAndAnimalSetCorvel>& set) {
  // Set even when no set arrived: loaded() tells that loading has ended, not that there are items.
  itemsLoaded = true;
  if (!set || !set->PlantsAndAnimals) return;
  for (const PlantAndAnimalModeItemCorvel& item : *set->PlantsAndAnimals) {
    // An absent AssetName and an empty one are treated alike. emplace does not overwrite an
    // existing key, so the names "a", "", "a" give one record, the first "a", and two warnings.
    const std::string name = item.AssetName.value_or(std::string());
    if (name.empty()) {
      engine::Log::Warning(std::string(kOwner) + ": item " + std::to_string(item.id) + " has no AssetName; skipped");
    } else if (!ModelSummy.emplace(name, item).second) {
      engine::Log::Warning(std::string(kOwner) + ": a second item named " + name + "; the first is kept");
    }
  }
}

void PlantAndAnimalCtrlCorvel::InitCountrySetConfig() {
  engine::Ref<PlantAndAnimalCtrlCorvel> self(this);
  StartCoroutine(UtilitiesCorvel::InitXmlConfig<CountrySetCorvel>(
      "CorvelCommonData/", "ConfigCountrySet.xml", [self](const std::optional<CountrySetCorvel>& set) {
        // A failed load stores an empty set, not nullopt, so that loaded() can still become true
        // and country lookups simply find nothing.
        if (self) self->countrySet = set ? *set : CountrySetCorvel{};
      }));
}

void PlantAndAnimalCtrlCorvel::InitPlantAndAnimalModel() {
  engine::Ref<PlantAndAnimalCtrlCorvel> self(this);
  HandOverGlobe("PlantAndAnimalSystemModelsInScene/", [self](engine::GameObject* earth) {
    if (!self) return;
    // This is the object ShowTarget hides and the close button shows again; it stays empty until
    // the globe is handed over.
    self->AnimatorObj = earth;
    self->EarthTransform = earth->transform();
  });
}

void PlantAndAnimalCtrlCorvel::Start() {
  moduleCateogry = "PlantAndAnimalSystem";
  // The touch handler looks up this controller in its own Start, so the two hold each other and
  // each tests its link before use.
  touchHandler = engine::FindObjectOfType<TouchHandler_PlantAndAnimalCorvel>();
  // These two are found by child name, unlike uIClose, which scene data fills; renaming the
  // children in the scene breaks the link.
  uIModelMode = ChildNamed(transform(), "ModelMode");
  uIBack = ChildNamed(transform(), "UIBack");
  isFoundTracker = false;
  RegisterEvents();
}

void PlantAndAnimalCtrlCorvel::StopAll() {
  // This also ends a WaitClose that has not finished, which would leave showPlantandAnimalInfo
  // set, so StopAll has to run before a close and not after it.
  StopAllCoroutines();
  AudioManagerCorvel::StopAllClips();
}

void PlantAndAnimalCtrlCorvel::RegisterEvents() {
  auto* registry = GetComponent<ButtonControllerCorvel>();
  if (!registry) return;
  // The handlers below capture nothing, which lets them convert to plain function pointers; each
  // receives the live controller as c.
  engine::Ref<PlantAndAnimalCtrlCorvel> self(this);
  // Each handler runs only while the controller lives; the registry goes with the same object.
  auto bind = [&](const char* name, void (*fn)(PlantAndAnimalCtrlCorvel&), bool noEffect) {
    registry->RegisterListenEvent(
        name,
        [self, fn](engine::GameObject*) {
          if (self) fn(*self);
        },
        noEffect);
  };
  bind("UIClose", [](PlantAndAnimalCtrlCorvel& c) {
    UtilityCorvel::SetObjectActive(c.AnimatorObj, true);
    c.StopAll();
    if (c.touchHandler) c.touchHandler->HideTarget(nullptr);
    // Must stay after StopAll: it starts WaitClose, and stopping the tasks afterwards would keep
    // the flag set and block every later pick.
    c.EnableUIPanel(false);
  }, false);
  bind("UIBack", [](PlantAndAnimalCtrlCorvel& c) {
    c.StopAll();
    SceneListManagerCorvel::SceneTo("DownloadManager");
  }, false);
  bind("chineseBtn", [](PlantAndAnimalCtrlCorvel& c) {
    // Stopping first also breaks a running narration chain, so its next clip does not start over
    // the replay.
    c.StopAll();
    c.PlayAudio("cn", c.currentTargetName + ".ogg", nullptr);
  }, false);
  bind("englishBtn", [](PlantAndAnimalCtrlCorvel& c) {
    c.StopAll();
    c.PlayAudio("en", c.currentTargetName + ".ogg", nullptr);
  }, false);
  bind("voicBtn", [](PlantAndAnimalCtrlCorvel& c) {
    c.StopAll();
    c.PlayAudio("ps", c.currentTargetName + ".ogg", nullptr);
  }, false);
  bind("country_Image", [](PlantAndAnimalCtrlCorvel& c) {
    c.StopAll();
    CountryLineCorvel::SayName(c.countryName);
  }, true);
}

void PlantAndAnimalCtrlCorvel::EnableUIPanel(bool enable) {
  UtilityCorvel::SetObjectActive(uIModelMode, enable);
  UtilityCorvel::SetObjectActive(uIClose, enable);
  // The back button shows exactly when the detail view is closed, so leaving the scene and closing
  // the view are never offered together.
  UtilityCorvel::SetObjectActive(uIBack, !enable);
  if (enable) showPlantandAnimalInfo = true;
  else StartCoroutine(WaitClose());
}

engine::Task PlantAndAnimalCtrlCorvel::WaitClose() {
  co_await engine::WaitForEndOfFrame();
  showPlantandAnimalInfo = false;
}

void PlantAndAnimalCtrlCorvel::ShowModelByName(const std::string& name) {
  // Stored before the lookup, so the language buttons follow the pick even when it has no record.
  currentTargetName = name;
  // find is used because operator[] would insert an empty record for an unknown name.
  auto it = ModelSummy.find(name);
  if (it == ModelSummy.end()) {
    engine::Log::Warning(std::string(kOwner) + ": no item named " + name);
    return;
  }
  const PlantAndAnimalModeItemCorvel& item = it->second;
  if (m_ModelItemPanel) m_ModelItemPanel->SetData(item);
  const std::string country = item.Country.value_or(std::string());
  if (!country.empty()) countryName = country;
  CountryLineCorvel::Show(countryImage.get(), countryText.get(), country, countrySet, kOwner);
  engine::Ref<PlantAndAnimalCtrlCorvel> self(this);
  // For "lion" this plays lion.ogg from "cn", "en" and "sound" in turn. The lambdas copy name
  // because the reference parameter may be gone when a clip ends, and each link tests self again.
  PlayAudio("cn", name + ".ogg", [self, name] {
    if (!self) return;
    self->PlayAudio("en", name + ".ogg", [self, name] {
      if (self) self->PlayAudio("sound", name + ".ogg", nullptr);
    });
  });
}

void PlantAndAnimalCtrlCorvel::onTrackableState(bool state) { isFoundTracker = state; }

std::optional<std::string> PlantAndAnimalCtrlCorvel::GetCountryChineseNameByAssetName(
    const std::string& assetName) const {
  // Searches the same countrySet that ShowModelByName passes to the country line.
  return CountryLineCorvel::ChineseNameOf(countrySet, assetName);
}

}  // namespace globe
