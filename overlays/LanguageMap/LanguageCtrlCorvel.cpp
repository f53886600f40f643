/*
 * Connects the language set, the detail panel and the buttons of the overlay. Awake starts the
 * loading, whose callback stores the set and finds the panel component, while Start binds the
 * buttons. A pick then arrives from the touch handler through EnableUIPanel and ShowModelByName,
 * which fills the panel and remembers the item for the replay button.
 */
#include "overlays/LanguageMap/LanguageCtrlCorvel.h"

#include "engine/core/Log.h"
#include "engine/scene/Codecs.h"
#include "frame/common/AudioManagerCorvel.h"
#include "frame/common/ButtonControllerCorvel.h"
#include "frame/common/SceneListManagerCorvel.h"
#include "frame/common/UtilitiesCorvel.h"
#include "frame/common/UtilityCorvel.h"
#include "overlays/LanguageMap/LangaugeMapTouchHandlerCorvel.h"

namespace globe {

void LanguageCtrlCorvel::Reflect(engine::TypeBuilder<LanguageCtrlCorvel>& t) {
  t.Field("uIClose", &LanguageCtrlCorvel::uIClose)
      .Field("uIBar", &LanguageCtrlCorvel::uIBar)
      .Field("detailPanel", &LanguageCtrlCorvel::detailPanel)
      .Field("touchHandler", &LanguageCtrlCorvel::touchHandler)
      .Field("PinYinBtn", &LanguageCtrlCorvel::PinYinBtn);
}

void LanguageCtrlCorvel::Awake() {
  UICtrlStartup();
  // The load finishes later, so the callback tests this reference before it calls back into the
  // controller.
  engine::Ref<LanguageCtrlCorvel> self(this);
  StartCoroutine(UtilitiesCorvel::InitXmlConfig<LanguageSetCorvel>(
      "LanguageMapData/", "ConfigLanguageSet.xml", [self](const std::optional<LanguageSetCorvel>& set) {
        if (self) self->OnLanguageSet(set);
      }));
  HandOverGlobe("LanguageMapModels/", nullptr);
}

void LanguageCtrlCorvel::OnLanguageSet(const std::optional<LanguageSetCorvel>& set) {
  languageSet = set;
  if (languageSet && languageSet->Languages) {
    // An absent AssetName counts as empty and the item is removed. Markers are matched and clips
    // are named by AssetName, so such an item could be neither picked nor heard.
    std::erase_if(*languageSet->Languages, [](const LanguageItemCorvel& item) {
      if (!item.AssetName.value_or(std::string()).empty()) return false;
      engine::Log::Warning("LanguageCtrlCorvel: language " + std::to_string(item.id) + " has no AssetName; skipped");
      return true;
    });
  }
  // Runs even when the set failed to load, which leaves languageSet empty and makes each later
  // pick end in the warning.
  languageDetailPanel = detailPanel ? detailPanel->GetComponent<LanguageDetailPanelCorvel>() : nullptr;
}

void LanguageCtrlCorvel::Start() {
  auto* registry = GetComponent<ButtonControllerCorvel>();
  if (!registry) return;
  engine::Ref<LanguageCtrlCorvel> self(this);
  registry->RegisterListenEvent(uIClose, [self](engine::GameObject* b) {
    if (self) self->CloseDetailPanel(b);
  });
  registry->RegisterListenEvent(PinYinBtn, [self](engine::GameObject* b) {
    if (self) self->OnPinYinBtn(b);
  });
  registry->RegisterListenEvent("Bar/GetBack", [self](engine::GameObject* b) {
    if (self) self->GoBack(b);
  });
}

void LanguageCtrlCorvel::EnableUIPanel(bool enable) {
  UtilityCorvel::SetObjectActive(detailPanel, enable);
  UtilityCorvel::SetObjectActive(uIClose, enable);
  UtilityCorvel::SetObjectActive(uIBar, !enable);
}

void LanguageCtrlCorvel::ShowModelByName(const std::string& name) {
  if (languageSet && languageSet->Languages) {
    for (const LanguageItemCorvel& item : *languageSet->Languages) {
      // The comparison is exact, case included, and the first match ends the search, so a later
      // item with the same name is not reached.
      if (item.AssetName.value_or(std::string()) != name) continue;
      if (!languageDetailPanel) return;
      languageDetailPanel->SetData(item);
      // A copy is kept, so the replay button does not depend on the panel's state. Without a panel
      // component the method has returned already and the former item stays.
      currentItem = item;
      return;
    }
  }
  engine::Log::Warning("LanguageCtrlCorvel: no language named " + name +
                       (languageSet ? "" : " (the language set has not arrived)"));
}

void LanguageCtrlCorvel::CloseDetailPanel(engine::GameObject*) {
  EnableUIPanel(false);
  // HideTarget lowers the handler's showView; without this call the handler would refuse every
  // later pick.
  if (touchHandler) touchHandler->HideTarget(nullptr);
  AudioManagerCorvel::StopAllClips();
}

void LanguageCtrlCorvel::OnPinYinBtn(engine::GameObject*) {
  if (!currentItem) return;
  AudioManagerCorvel::StopAllClips();
  AudioManagerCorvel::PlayAudioClipInAssetBunle("LanguageMapAudios/", currentItem->AssetName.value_or(std::string()) + ".ogg");
}

void LanguageCtrlCorvel::GoBack(engine::GameObject*) { SceneListManagerCorvel::SceneTo("DownloadManager"); }

}  // namespace globe
