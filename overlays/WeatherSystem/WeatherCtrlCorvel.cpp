/*
 * Runs the overlay's panel, buttons and narration around the picks that the touch handler makes.
 * Awake starts the loads and Start binds the buttons; later the touch handler's ShowTarget calls
 * enableUIPanel and then showModelByName. The name stored there drives both the narration chain
 * and the replay buttons. Closing goes the other way: GetClose calls the touch handler's
 * HideTarget, then restores the bar and globe.
 */
#include "overlays/WeatherSystem/WeatherCtrlCorvel.h"

#include "engine/scene/Codecs.h"
#include "engine/scene/Find.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "engine/text/TextMesh.h"
#include "frame/common/AudioManagerCorvel.h"
#include "frame/common/ButtonControllerCorvel.h"
#include "frame/common/ResourceLoaderCorvel.h"
#include "frame/common/SceneListManagerCorvel.h"
#include "frame/common/UtilitiesCorvel.h"
#include "frame/common/UtilityCorvel.h"
#include "overlays/WeatherSystem/WeatherTouchHandlerCorvel.h"

namespace globe {

void WeatherCtrlCorvel::Reflect(engine::TypeBuilder<WeatherCtrlCorvel>& t) {
  // These names are the keys of the scene data. The touch handler, globe and phenomenon set are
  // left out because Awake finds or loads them.
  t.Field("uIBar", &WeatherCtrlCorvel::uIBar)
      .Field("uIModelMode", &WeatherCtrlCorvel::uIModelMode)
      .Field("uIClose", &WeatherCtrlCorvel::uIClose)
      .Field("buttonController", &WeatherCtrlCorvel::buttonController)
      .Field("m_ModelItemPanel", &WeatherCtrlCorvel::m_ModelItemPanel);
}

void WeatherCtrlCorvel::Awake() {
  UICtrlStartup();
  moduleCateogry = Category;
  touchHandler = engine::FindObjectOfType<WeatherTouchHandlerCorvel>();
  engine::Ref<WeatherCtrlCorvel> self(this);
  StartCoroutine(UtilitiesCorvel::InitXmlConfig<WeatherSetCorvel>(
      "WeatherSystemData/", "ConfigWeatherSet.xml", [self](const std::optional<WeatherSetCorvel>& set) {
        if (self && set) self->weatherData = set;
      }));
  HandOverGlobe(ModelGroup, [self](engine::GameObject* earth) {
    if (self) self->earthObj = earth;
  });
  FixFontMissingIssue();
}

// Borrows the font from a temporary copy of the template and reaches just the texts that exist at
// the time of the call, inactive ones included.
void WeatherCtrlCorvel::FixFontMissingIssue() {
  auto* prefab = ResourceLoaderCorvel::LoadFromResources<engine::Prefab>("Prefabs/MeshTextTemplate");
  if (!prefab) return;
  engine::GameObject* copy = engine::Instantiate(prefab);
  auto* font = copy->GetComponentInChildren<engine::TextMesh>(true);
  if (font) {
    for (engine::TextMesh* text : engine::FindObjectsOfType<engine::TextMesh>(true))
      if (text != font) text->SetFont(font->font());
  }
  engine::Object::DestroyImmediate(copy);
}

void WeatherCtrlCorvel::Start() {
  if (!buttonController) return;
  engine::Ref<WeatherCtrlCorvel> self(this);
  auto bind = [&](const char* name, void (WeatherCtrlCorvel::*handler)(engine::GameObject*)) {
    // The stored callback copies self and handler, so it does not depend on Start's locals when a
    // button is pressed later.
    buttonController->RegisterListenEvent(name, [self, handler](engine::GameObject* pressed) {
      if (self) (self.get()->*handler)(pressed);
    });
  };
  bind("chineseBtn", &WeatherCtrlCorvel::GetChinese);
  bind("englishBtn", &WeatherCtrlCorvel::GetEnglish);
  bind("voicBtn", &WeatherCtrlCorvel::GetSummy);
  bind("GetBack", &WeatherCtrlCorvel::GetBack);
  bind("UIClose", &WeatherCtrlCorvel::GetClose);
}

void WeatherCtrlCorvel::enableUIPanel(bool enable) {
  UtilityCorvel::SetObjectActive(uIModelMode, enable);
  UtilityCorvel::SetObjectActive(uIClose, enable);
  UtilityCorvel::SetObjectActive(uIBar, !enable);
  UtilityCorvel::SetObjectActive(earthObj, !enable);
}

void WeatherCtrlCorvel::showModelByName(int id) {
  if (weatherData && weatherData->Weathers) {
    for (const ModeItemCorvel& item : *weatherData->Weathers) {
      if (item.id != id) continue;
      currentTargetName = TextOf(item.AssetName);
      if (m_ModelItemPanel) m_ModelItemPanel->SetData(item);
      break;
    }
  }
  // Each clip of the chain names the item shown when it starts.
  engine::Ref<WeatherCtrlCorvel> self(this);
  // For the name "Rain" the chain asks for cn "Rain.ogg", en "Rain.wav" and voice "Rain.ogg". self
  // is tested at each step because the controller may be gone when a clip ends.
  PlayAudio("cn", currentTargetName + ".ogg", [self] {
    if (!self) return;
    self->PlayAudio("en", self->currentTargetName + ".wav", [self] {
      if (self) self->PlayAudio("voice", self->currentTargetName + ".ogg", nullptr);
    });
  });
}

// Stops the running clips first so that two voices do not overlap, and passes no follow-up, so one
// clip plays alone.
void WeatherCtrlCorvel::Replay(const char* lang, const char* extension) {
  AudioManagerCorvel::StopAllClips();
  PlayAudio(lang, currentTargetName + extension, nullptr);
}

void WeatherCtrlCorvel::GetChinese(engine::GameObject*) { Replay("cn", ".ogg"); }
void WeatherCtrlCorvel::GetEnglish(engine::GameObject*) { Replay("en", ".wav"); }
void WeatherCtrlCorvel::GetSummy(engine::GameObject*) { Replay("ps", ".ogg"); }

void WeatherCtrlCorvel::GetBack(engine::GameObject*) {
  AudioManagerCorvel::StopAllClips();
  SceneListManagerCorvel::SceneTo("DownloadManager");
}

void WeatherCtrlCorvel::GetClose(engine::GameObject*) {
  // HideTarget moves the model but leaves the panels alone, so enableUIPanel has to follow. In
  // this order the globe is switched on with the model already back under its item.
  if (touchHandler) touchHandler->HideTarget(nullptr);
  enableUIPanel(false);
  AudioManagerCorvel::StopAllClips();
}

}  // namespace globe
