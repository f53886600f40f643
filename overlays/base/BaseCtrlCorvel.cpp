/*
 * Drives an overlay from scene start to close: Awake gathers the touch handler and the country
 * records, Start calls the virtual Init, and the button handlers stop what is playing before they
 * act. The narration handlers pick their clip by currentTargetName. The list variant uses Init to
 * connect its list button and the tracking signal.
 */
#include "overlays/base/BaseCtrlCorvel.h"

#include "ar/tracking/CorvelTrackableHandler.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Find.h"
#include "engine/scene/Subscribers.h"
#include "frame/common/AudioManagerCorvel.h"
#include "frame/common/ButtonControllerCorvel.h"
#include "frame/common/Debuger.h"
#include "frame/common/UtilitiesCorvel.h"
#include "frame/common/UtilityCorvel.h"
#include "overlays/base/CountryLineCorvel.h"


namespace globe {

namespace {
constexpr uintptr_t kTrackableStateTag = 1;
}

void BaseCtrlCorvel::Reflect(engine::TypeBuilder<BaseCtrlCorvel>& t) {
  t.Field("m_DetailPanel", &BaseCtrlCorvel::m_DetailPanel);
}

void BaseCtrlCorvel::Awake() {
  touchHandler = engine::FindObjectOfType<TouchHandlerCorvel>();
  countrySet = UtilitiesCorvel::InitXmlConfig<CountrySetCorvel>("ConfigCountrySet");
}

void BaseCtrlCorvel::Start() {
  // Init runs before the unload, so assets it has taken into use are still referred to when the
  // unused ones are dropped.
  Init();
  engine::SceneManager::UnloadUnusedAssets();
}

void BaseCtrlCorvel::EnableUIPanel(bool enable) {
  UICtrlCorvel::EnableUIPanel(enable);
  UtilityCorvel::SetObjectActive(m_DetailPanel ? m_DetailPanel->gameObject() : nullptr, enable);
}

void BaseCtrlCorvel::StopAll() {
  StopAllCoroutines();
  AudioManagerCorvel::StopAllClips();
}

void BaseCtrlCorvel::PlayChinese(engine::GameObject*) {
  StopAll();
  Debuger::Log(currentTargetName);
  PlayAudio("cn", currentTargetName + ".ogg", nullptr);
}

void BaseCtrlCorvel::PlayEnglish(engine::GameObject*) {
  StopAll();
  // For the target "china" this asks for "china.wav" under "en"; the Chinese and summary handlers
  // ask for an .ogg file.
  PlayAudio("en", currentTargetName + ".wav", nullptr);
}

void BaseCtrlCorvel::PlaySummary(engine::GameObject*) {
  StopAll();
  PlayAudio("ps", currentTargetName + ".ogg", nullptr);
}

void BaseCtrlCorvel::GetClose(engine::GameObject*) {
  StopAll();
  // Without a touch handler the panels are still hidden; EnableUIPanel takes m_DetailPanel along.
  if (touchHandler) touchHandler->HideTarget(nullptr);
  EnableUIPanel(false);
}

void BaseCtrlCorvel::GetCountryImage(engine::GameObject*) { StopAll(); }

std::optional<std::string> BaseCtrlCorvel::GetCountryChineseNameByAssetName(const std::string& name) const {
  return CountryLineCorvel::ChineseNameOf(countrySet, name);
}

void ListPanelBaseCtrlCorvel::Reflect(engine::TypeBuilder<ListPanelBaseCtrlCorvel>& t) {
  t.Field("listPanel", &ListPanelBaseCtrlCorvel::listPanel).Field("listButton", &ListPanelBaseCtrlCorvel::listButton);
}

void ListPanelBaseCtrlCorvel::Init() {
  // A subclass that overrides Init must call this one to keep the list button and the tracking
  // subscription. The listener holds a Ref, so a press after the controller is destroyed does
  // nothing.
  if (auto* registry = GetComponent<ButtonControllerCorvel>()) {
    engine::Ref<ListPanelBaseCtrlCorvel> self(this);
    registry->RegisterListenEvent(listButton, [self](engine::GameObject* button) {
      if (self) self->OnListShow(button);
    });
  }
  if (auto* handler = engine::FindObjectOfType<CorvelTrackableHandler>()) {
    // The signal goes through the virtual onTrackableState, so an override in a subclass receives
    // it.
    handler->SendTrackableState +=
        engine::OwnedBy<bool>(this, kTrackableStateTag, [this](bool enable) { onTrackableState(enable); });
  }
}

void ListPanelBaseCtrlCorvel::onTrackableState(bool enable) { UtilityCorvel::SetObjectActive(listButton, enable); }

void ListPanelBaseCtrlCorvel::OnListShow(engine::GameObject*) {
  if (!listPanel) return;
  listPanel->gameObject()->SetActive(true);
  listPanel->ScrollViewToTop();
}

}  // namespace globe
