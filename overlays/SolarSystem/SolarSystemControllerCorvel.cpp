/*
 * Connects the overlay's data, globe, panel, buttons and sound. Awake starts two independent
 * loads, and their callbacks fill weatherData and hand the globe to OnEarth; Start binds the
 * buttons. Picking a body leads the touch handler to call enableUIPanel and showModelByName, which
 * sets currentTargetName, the name that the narration and the replay buttons share. GetClose runs
 * the way back through the touch handler and returns to the normal view.
 */
#include "overlays/SolarSystem/SolarSystemControllerCorvel.h"

#include "ar/tracking/CorvelTrackableHandler.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Find.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "frame/common/AudioManagerCorvel.h"
#include "frame/common/ButtonControllerCorvel.h"
#include "frame/common/SceneListManagerCorvel.h"
#include "frame/common/TransformExtensionsFunctionCorvel.h"
#include "frame/common/UtilitiesCorvel.h"
#include "frame/common/UtilityCorvel.h"
#include "overlays/SolarSystem/OverlaySceneBehavioursCorvel.h"
#include "overlays/SolarSystem/SolarTouchHandlerCorvel.h"

namespace globe {

namespace {
// Clip names follow the item's AssetName: "Mars" would give "Mars.ogg". The language is passed to
// PlayAudio separately.
std::string ClipOf(const std::string& name) { return name + ".ogg"; }
}  // namespace

void SolarSystemControllerCorvel::Reflect(engine::TypeBuilder<SolarSystemControllerCorvel>& t) {
  t.Field("sunObj", &SolarSystemControllerCorvel::sunObj)
      .Field("uIBar", &SolarSystemControllerCorvel::uIBar)
      .Field("uIModelMode", &SolarSystemControllerCorvel::uIModelMode)
      .Field("uIClose", &SolarSystemControllerCorvel::uIClose)
      .Field("buttonController", &SolarSystemControllerCorvel::buttonController)
      .Field("m_ModelItemPanel", &SolarSystemControllerCorvel::m_ModelItemPanel);
}

void SolarSystemControllerCorvel::Awake() {
  UICtrlStartup();
  moduleCateogry = Category;
  touchHandler = engine::FindObjectOfType<SolarTouchHandlerCorvel>();
  // The loads can finish after this component is gone, so the callbacks hold a Ref and test it
  // before touching any member.
  engine::Ref<SolarSystemControllerCorvel> self(this);
  // The result is stored as it comes, including an empty optional, which showModelByName treats as
  // having no items.
  StartCoroutine(UtilitiesCorvel::InitXmlConfig<SolarSystemSetCorvel>(
      "SolarSystemData/", "ConfigSolarSystemSet.xml", [self](const std::optional<SolarSystemSetCorvel>& set) {
        if (self) self->weatherData = set;
      }));
  StartCoroutine(UtilitiesCorvel::LoadAssetAsyncFromAssetBundle<engine::Prefab>(
      ModelGroup, "TargetModels/Earth.prefab", [self](engine::Prefab* prefab) {
        if (self && prefab) self->OnEarth(prefab);
      }));
}

// Hands the globe over before asking for the sun, while OnSun does the same the other way round.
// On one thread, just the later of the two finds its counterpart present, so only one of them
// makes the mode switch.
void SolarSystemControllerCorvel::OnEarth(engine::Prefab* prefab) {
  engine::GameObject* earth = engine::Instantiate(prefab);
  earth->SetName("Earth");
  TransformExtensionsFunctionCorvel::LocalReset(earth->transform());
  if (engine::GameObject* camera = engine::GameObject::Find("ARCamera")) earth->transform()->SetParent(camera->transform(), true);
  auto* handler = engine::FindObjectOfType<CorvelTrackableHandler>();
  if (handler) handler->SetModelContent(earth);
  earthObj = earth;
  // The follower may have had no target until now, in which case its Update left the position
  // alone.
  if (auto* follower = engine::FindObjectOfType<ObjectFollowerCorvel>()) follower->transPos = earth->transform();
  // The sun may have come first; then this is the later of the two and 3-D mode starts now.
  if (handler && !handler->decorations().empty()) handler->SetToLostMode();
}

void SolarSystemControllerCorvel::Start() {
  if (!buttonController) return;
  engine::Ref<SolarSystemControllerCorvel> self(this);
  // Wraps a member function as a listener under the button's name. The Ref is captured by value
  // because the listener outlives this call and may outlive the component.
  auto bind = [&](const char* name, void (SolarSystemControllerCorvel::*handler)(engine::GameObject*)) {
    buttonController->RegisterListenEvent(name, [self, handler](engine::GameObject* pressed) {
      if (self) (self.get()->*handler)(pressed);
    });
  };
  bind("chineseBtn", &SolarSystemControllerCorvel::GetChinese);
  bind("englishBtn", &SolarSystemControllerCorvel::GetEnglish);
  bind("voicBtn", &SolarSystemControllerCorvel::GetSummy);
  bind("GetBack", &SolarSystemControllerCorvel::GetBack);
  bind("UIClose", &SolarSystemControllerCorvel::GetClose);
}

// ShowTarget calls this with true and GetClose with false. The two groups of objects are always
// switched in opposition, so a new element belongs in one group or the other.
void SolarSystemControllerCorvel::enableUIPanel(bool enable) {
  UtilityCorvel::SetObjectActive(uIModelMode, enable);
  UtilityCorvel::SetObjectActive(uIClose, enable);
  UtilityCorvel::SetObjectActive(uIBar, !enable);
  UtilityCorvel::SetObjectActive(earthObj, !enable);
  UtilityCorvel::SetObjectActive(sunObj, !enable);
}

void SolarSystemControllerCorvel::showModelByName(int id) {
  // The music stops first so that it does not play under the narration.
  AudioManagerCorvel::StopBGM();
  if (weatherData && weatherData->SolarSystems) {
    for (const ModeItemCorvel& item : *weatherData->SolarSystems) {
      // The first item with the id wins, and later duplicates are ignored. With no match, or
      // before the set has arrived, the panel and currentTargetName stay as they were.
      if (item.id != id) continue;
      currentTargetName = TextOf(item.AssetName);
      if (m_ModelItemPanel) m_ModelItemPanel->SetData(item);
      break;
    }
  }
  engine::Ref<SolarSystemControllerCorvel> self(this);
  // English is chained through the completion callback. It reads currentTargetName when it runs,
  // not when it is created, so it follows any change made in the meantime.
  PlayAudio("cn", ClipOf(currentTargetName), [self] {
    if (self) self->PlayAudio("en", ClipOf(self->currentTargetName), nullptr);
  });
}

void SolarSystemControllerCorvel::PlayBGM() { AudioManagerCorvel::PlayBGM(Music); }

// Stops what is playing so that two narrations do not overlap. No callback is passed, so a replay
// speaks one language and does not go on to the next.
void SolarSystemControllerCorvel::Replay(const char* lang) {
  AudioManagerCorvel::StopAllClips();
  PlayAudio(lang, ClipOf(currentTargetName), nullptr);
}

void SolarSystemControllerCorvel::GetChinese(engine::GameObject*) { Replay("cn"); }
void SolarSystemControllerCorvel::GetEnglish(engine::GameObject*) { Replay("en"); }
void SolarSystemControllerCorvel::GetSummy(engine::GameObject*) { Replay("ps"); }

void SolarSystemControllerCorvel::GetBack(engine::GameObject*) {
  AudioManagerCorvel::StopAllClips();
  SceneListManagerCorvel::SceneTo("DownloadManager");
}

void SolarSystemControllerCorvel::GetClose(engine::GameObject*) {
  // HideTarget comes first: it takes the body off the stage and back to its orbit before the globe
  // and sunObj are shown again.
  if (touchHandler) touchHandler->HideTarget(nullptr);
  enableUIPanel(false);
  AudioManagerCorvel::StopAllClips();
  // The music starts after the stop above, so that stop cannot cut it off. isTracking holds the
  // last state the trackable handler reported.
  if (touchHandler && touchHandler->isTracking) PlayBGM();
}

}  // namespace globe
