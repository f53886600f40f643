/*
 * Fills and switches the detail view of a picked building from two record sets that load in the
 * background. The touch handler calls enableUIPanel(true) and then showModelByName, which stores
 * currentTargetName and countryName; the narration and flag buttons pressed later read those two
 * names. Closing runs the other way: GetClose stops tasks and clips, has the touch handler drop
 * its model, then brings the globe view back. Callbacks hold a Ref to the controller and test it,
 * since they can run after the controller is gone.
 */
#include "overlays/Buildings/BuildingCtrlCorvel.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Find.h"
#include "frame/common/ArrayUtilityCorvel.h"
#include "frame/common/AudioManagerCorvel.h"
#include "frame/common/SceneListManagerCorvel.h"
#include "frame/common/UtilitiesCorvel.h"
#include "frame/common/UtilityCorvel.h"
#include "overlays/Buildings/BuildingTouchHandlerCorvel.h"
#include "overlays/base/CountryLineCorvel.h"

namespace globe {

void BuildingCtrlCorvel::Reflect(engine::TypeBuilder<BuildingCtrlCorvel>& t) {
  t.Field("EarthObj", &BuildingCtrlCorvel::EarthObj)
      .Field("uIBar", &BuildingCtrlCorvel::uIBar)
      .Field("uIModelMode", &BuildingCtrlCorvel::uIModelMode)
      .Field("uIClose", &BuildingCtrlCorvel::uIClose)
      .Field("countryImage", &BuildingCtrlCorvel::countryImage)
      .Field("countryText", &BuildingCtrlCorvel::countryText)
      .Field("buttonController", &BuildingCtrlCorvel::buttonController)
      .Field("m_ModelItemPanel", &BuildingCtrlCorvel::m_ModelItemPanel);
}

void BuildingCtrlCorvel::Awake() {
  UICtrlStartup();
  moduleCateogry = "Buildings";
  touchHandler = engine::FindObjectOfType<BuildingTouchHandlerCorvel>();
  engine::Ref<BuildingCtrlCorvel> self(this);
  StartCoroutine(UtilitiesCorvel::InitXmlConfig<BuildingSetCorvel>(
      "BuildingsData/", "ConfigBuildingSet.xml", [self](const std::optional<BuildingSetCorvel>& set) {
        // A load that yields nothing stores an empty set instead of leaving the optional unset, so
        // loaded() still turns true once both set callbacks have run, and lookups then find no
        // record.
        if (self) self->buildingData = set ? *set : BuildingSetCorvel{};
      }));
  StartCoroutine(UtilitiesCorvel::InitXmlConfig<CountrySetCorvel>(
      "BuildingsData/", "ConfigCountrySet.xml", [self](const std::optional<CountrySetCorvel>& set) {
        if (self) self->countrySet = set ? *set : CountrySetCorvel{};
      }));
  HandOverGlobe("BuildingsModels/", [self](engine::GameObject* earth) {
    if (self) self->EarthObj = earth;
  });
}

void BuildingCtrlCorvel::Start() {
  // Without a button controller no handler is bound; the overlay still opens from a tap on the
  // globe.
  if (!buttonController) return;
  engine::Ref<BuildingCtrlCorvel> self(this);
  // Each handler runs only while the controller lives.
  auto bind = [&](const char* name, void (BuildingCtrlCorvel::*handler)(engine::GameObject*), bool noEffect) {
    buttonController->RegisterListenEvent(
        name,
        [self, handler](engine::GameObject* button) {
          if (self) (self.get()->*handler)(button);
        },
        noEffect);
  };
  bind("chineseBtn", &BuildingCtrlCorvel::GetChinese, false);
  bind("englishBtn", &BuildingCtrlCorvel::GetEnglish, false);
  bind("voicBtn", &BuildingCtrlCorvel::GetSummy, false);
  bind("GetBack", &BuildingCtrlCorvel::GetBack, false);
  bind("UIClose", &BuildingCtrlCorvel::GetClose, false);
  bind("country_Image", &BuildingCtrlCorvel::GetCountryImage, true);
}

void BuildingCtrlCorvel::StopAll() {
  StopAllCoroutines();
  AudioManagerCorvel::StopAllClips();
}

void BuildingCtrlCorvel::GetChinese(engine::GameObject*) {
  AudioManagerCorvel::StopAllClips();
  // The clip is named by the last name given to showModelByName. The null callback means nothing
  // follows it, unlike the narration on open, which goes on to English.
  PlayAudio("cn", currentTargetName + ".ogg", nullptr);
}

void BuildingCtrlCorvel::GetEnglish(engine::GameObject*) {
  AudioManagerCorvel::StopAllClips();
  PlayAudio("en", currentTargetName + ".ogg", nullptr);
}

void BuildingCtrlCorvel::GetSummy(engine::GameObject*) {
  AudioManagerCorvel::StopAllClips();
  PlayAudio("ps", currentTargetName + ".ogg", nullptr);
}

void BuildingCtrlCorvel::GetBack(engine::GameObject*) {
  AudioManagerCorvel::StopAllClips();
  SceneListManagerCorvel::SceneTo("DownloadManager");
}

void BuildingCtrlCorvel::GetClose(engine::GameObject*) {
  // Tasks and clips end first, then the handler clears its selection and model, and only then does
  // the globe return.
  StopAll();
  if (touchHandler) touchHandler->HideTarget(nullptr);
  enableUIPanel(false);
}

void BuildingCtrlCorvel::GetCountryImage(engine::GameObject*) {
  // The language buttons stop only the clips; this handler and GetClose also end the controller's
  // coroutines.
  StopAll();
  CountryLineCorvel::SayName(countryName);
}

// The two pairs take opposite states: true shows uIModelMode and uIClose and hides uIBar and
// EarthObj, false does the reverse.
void BuildingCtrlCorvel::enableUIPanel(bool enable) {
  UtilityCorvel::SetObjectActive(uIModelMode, enable);
  UtilityCorvel::SetObjectActive(uIClose, enable);
  UtilityCorvel::SetObjectActive(uIBar, !enable);
  UtilityCorvel::SetObjectActive(EarthObj, !enable);
}

void BuildingCtrlCorvel::showModelByName(const std::string& name) {
  // Stored before the lookup, so the replay buttons follow the picked name even when no record
  // matches it.
  currentTargetName = name;
  const BuildModeItemCorvel* building = nullptr;
  if (buildingData && buildingData->Buildings) {
    building = ArrayUtilityCorvel::FindItem(*buildingData->Buildings, [&](const BuildModeItemCorvel& b) {
      // Only the record's side is trimmed: a record " Tower " matches the picked name "tower",
      // while a picked name with spaces around it matches no record. Records without an AssetName
      // are skipped.
      return b.AssetName && engine::EqualsOrdinalIgnoreCase(engine::Trim(*b.AssetName), name);
    });
  }
  if (building) {
    if (m_ModelItemPanel) m_ModelItemPanel->SetData(*building);
    const std::string country = building->Country.value_or(std::string());
    // A building without a Country leaves countryName at the last one stored, while the country
    // line below still receives the empty string.
    if (!country.empty()) countryName = country;
    CountryLineCorvel::Show(countryImage.get(), countryText.get(), country, countrySet, "BuildingCtrlCorvel");
  } else {
    engine::Log::Warning("BuildingCtrlCorvel: no building named " + name);
  }
  engine::Ref<BuildingCtrlCorvel> self(this);
  // English is requested from the callback of the Chinese clip, so the two play in sequence. The
  // callback copies name because the parameter is a reference that may no longer be valid when it
  // runs.
  PlayAudio("cn", name + ".ogg", [self, name] {
    if (self) self->PlayAudio("en", name + ".ogg", nullptr);
  });
}

std::optional<std::string> BuildingCtrlCorvel::GetCountryChineseNameByAssetName(const std::string& assetName) const {
  return CountryLineCorvel::ChineseNameOf(countrySet, assetName);
}

}  // namespace globe
