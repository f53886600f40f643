/*
 * Brings up the sun-moon scene and runs its eclipse tips. Start-up is a chain: Awake starts the
 * item set and the globe model loading side by side, OnGlobe places the model and finds the
 * switcher, and LoadModel waits for the switcher's own loads before it changes the hub's mode. A
 * tip runs from a button through ShowTip and an asynchronous load to OnEclipseAnimation, and Close
 * undoes it. IsShowingTip and the tip counter connect these steps, since tracking events and late
 * loads can arrive at any point between them.
 */
#include "overlays/SunMoon/SunMoonSystemUICorvel.h"

#include "ar/tracking/CorvelTrackableHandler.h"
#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Find.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Subscribers.h"
#include "frame/common/AudioManagerCorvel.h"
#include "frame/common/SceneListManagerCorvel.h"
#include "frame/common/TransformExtensionsFunctionCorvel.h"
#include "frame/common/UtilitiesCorvel.h"
#include "frame/common/UtilityCorvel.h"
#include "overlays/base/ModeItemPanelCorvel.h"
#include "overlays/SunMoon/SunMoonSystemSwitcherCorvel.h"

namespace globe {

namespace {
constexpr uintptr_t kEarthLost = 1;
constexpr const char* kMusic = "SunMoonVoice/bgm";
}  // namespace

// The strings are the names the scene fields are registered under, spelling included;
// "LunlarButton" and "SunObejct" must stay in step with the scene data.
void SunMoonSystemUICorvel::Reflect(engine::TypeBuilder<SunMoonSystemUICorvel>& t) {
  t.Field("FollowCamera", &SunMoonSystemUICorvel::FollowCamera)
      .Field("SolarButton", &SunMoonSystemUICorvel::SolarButton)
      .Field("LunlarButton", &SunMoonSystemUICorvel::LunlarButton)
      .Field("CloseButton", &SunMoonSystemUICorvel::CloseButton)
      .Field("Bar", &SunMoonSystemUICorvel::Bar)
      .Field("SunObejct", &SunMoonSystemUICorvel::SunObejct)
      .Field("ContentUIPanel", &SunMoonSystemUICorvel::ContentUIPanel)
      .Field("buttonController", &SunMoonSystemUICorvel::buttonController);
}

// --- start-up ------------------------------------------------------------------------------------

void SunMoonSystemUICorvel::Awake() {
  UICtrlStartup();
  moduleCateogry = "SunMoonSystem";
  engine::GameObject* ui = GetGameObjByName("Canvas/SunModeSystemUI", false);
  engine::GameObject* mask = GetChildByName(engine::GameObject::Find("ARCamera"), "mask", false);
  engine::Ref<SunMoonSystemUICorvel> self(this);
  // Nothing waits for this load. A tip opened before the set has arrived still shows its
  // animation, but LoadWiki finds no items and fills no panel.
  StartCoroutine(UtilitiesCorvel::InitXmlConfig<EarthMoonSetCorvel>(
      "SunMoonSystemData/", "ConfigEarthMoonSet.xml", [self](const std::optional<EarthMoonSetCorvel>& set) {
        if (self) self->SunMoonData = set;
      }));
  // The switcher that needs these two objects exists only once the model has loaded, so they
  // travel to OnGlobe as Refs, which do not keep raw pointers across the wait.
  engine::Ref<engine::GameObject> uiRef(ui), maskRef(mask);
  StartCoroutine(UtilitiesCorvel::LoadAssetAsyncFromAssetBundle<engine::Prefab>(
      kModelGroup, "TargetModels/Earth.prefab", [self, uiRef, maskRef](engine::Prefab* prefab) {
        if (self && prefab) self->OnGlobe(prefab, uiRef.get(), maskRef.get());
      }));
}

void SunMoonSystemUICorvel::OnGlobe(engine::Prefab* prefab, engine::GameObject* ui, engine::GameObject* mask) {
  engine::GameObject* earth = engine::Instantiate(prefab);
  earth->SetName("Earth");
  // The reset runs before the parent is set, the reverse of OnEclipseAnimation; swapping the two
  // would make it relative to ARCamera.
  TransformExtensionsFunctionCorvel::LocalReset(earth->transform());
  if (engine::GameObject* camera = engine::GameObject::Find("ARCamera"))
    earth->transform()->SetParent(camera->transform(), true);
  auto* hub = engine::FindObjectOfType<CorvelTrackableHandler>();
  if (hub) {
    hub->SetModelContent(earth);
    engine::Ref<engine::GameObject> earthRef(earth);
    // Captures a Ref to the globe and tests it, because a lost can be reported after the globe is
    // gone.
    hub->OnLost += engine::OwnedBy<std::string>(this, kEarthLost, [earthRef](std::string) {
      if (!earthRef) return;
      for (auto* r : earthRef->GetComponentsInChildren<engine::Renderer>(/*includeInactive=*/true)) r->SetEnabled(false);
    });
  }
  auto* sw = earth->GetComponentInChildren<SunMoonSystemSwitcherCorvel>(/*includeInactive=*/true);
  if (!sw) {
    engine::Log::Warning("SunMoonSystemUICorvel: the globe model has no SunMoonSystemSwitcherCorvel");
    // Ends the start-up: LoadModel never runs, switcher stays null, and Close then treats the
    // globe as not tracked.
    return;
  }
  // Must precede LoadModel, whose loads subscribe handlers that use the UI root and the mask.
  sw->SetUIMask(ui, mask);
  StartCoroutine(LoadModel(engine::Ref<SunMoonSystemSwitcherCorvel>(sw), engine::Ref<CorvelTrackableHandler>(hub)));
}

engine::Task SunMoonSystemUICorvel::LoadModel(engine::Ref<SunMoonSystemSwitcherCorvel> sw,
                                              engine::Ref<CorvelTrackableHandler> hub) {
  // Set before the waits, so Close can read the tracking state while the loads are still running.
  switcher = sw;
  if (!sw) co_return;
  // Both coroutines are started before either is awaited, so they overlap: loads of 2 and 5
  // seconds take about 5 together, not 7.
  engine::TaskHandle sunLoad = sw->StartCoroutine(sw->LoadSun(hub));
  engine::TaskHandle animationLoad = sw->StartCoroutine(sw->LoadLostTrackingAnimation(hub));
  co_await sunLoad;
  co_await animationLoad;
  // Tested again because the hub may have been destroyed during the waits.
  if (hub) hub->SetToLostMode();
}

void SunMoonSystemUICorvel::Start() {
  RegisterButtons();
  isSolar = false;
}

void SunMoonSystemUICorvel::RegisterButtons() {
  if (!buttonController) return;
  engine::Ref<SunMoonSystemUICorvel> self(this);
  // The inner lambda copies self and fn because it is kept after this function returns; the Ref
  // lets a press that comes after the controller's destruction do nothing.
  auto bind = [&](const char* name, void (SunMoonSystemUICorvel::*fn)(engine::GameObject*)) {
    buttonController->RegisterListenEvent(name, [self, fn](engine::GameObject* button) {
      if (self) (self.get()->*fn)(button);
    });
  };
  bind("solar", &SunMoonSystemUICorvel::SolarTip);
  bind("lunar", &SunMoonSystemUICorvel::LunarTip);
  bind("UIClose", &SunMoonSystemUICorvel::Close);
  bind("chineseBtn", &SunMoonSystemUICorvel::PlayChinese);
  bind("englishBtn", &SunMoonSystemUICorvel::PlayEnglish);
  bind("voicBtn", &SunMoonSystemUICorvel::PlayVoice);
  bind("GetBack", &SunMoonSystemUICorvel::Back);
}

// --- eclipses ------------------------------------------------------------------------------------

void SunMoonSystemUICorvel::SolarTip(engine::GameObject*) {
  // Set before ShowTip, but read only when the animation arrives, to choose both the clip and the
  // facts.
  isSolar = true;
  ShowTip();
}

void SunMoonSystemUICorvel::LunarTip(engine::GameObject*) {
  isSolar = false;
  ShowTip();
}

void SunMoonSystemUICorvel::ShowTip() {
  EnableTipUI();
  // From here on EnableTipUI(bool) does nothing, so a found or lost cannot bring the eclipse
  // buttons back over the tip.
  IsShowingTip = true;
  // Each tip gets its own number, and its load carries it. Open solar (1), close, open lunar (2):
  // when load 1 arrives, 1 differs from 2 and it is dropped; load 2 matches and plays "moon".
  const int tip = ++tips_;
  engine::Ref<SunMoonSystemUICorvel> self(this);
  StartCoroutine(UtilitiesCorvel::LoadAssetAsyncFromAssetBundle<engine::Prefab>(
      "SunMoonSystemModels/LoadModels/", "moonSun.prefab", [self, tip](engine::Prefab* prefab) {
        if (self && prefab) self->OnEclipseAnimation(prefab, tip);
      }));
}

void SunMoonSystemUICorvel::OnEclipseAnimation(engine::Prefab* prefab, int tip) {
  // Loaded for a tip that has closed (or been replaced) since: it is not placed.
  if (!IsShowingTip || tip != tips_) return;
  // The music plays on until the animation is really there; if the prefab fails to load, it is not
  // stopped here and the tip layout stays until Close.
  AudioManagerCorvel::StopBGM();
  // A tip opened over another without a Close would otherwise leave the earlier animation in the
  // scene.
  if (moonSunAnimationObject) engine::Object::Destroy(moonSunAnimationObject.get());
  engine::GameObject* animation = engine::Instantiate(prefab);
  moonSunAnimationObject = animation;
  if (FollowCamera) animation->transform()->SetParent(FollowCamera->transform(), false);
  // Follows SetParent, so the reset is relative to the follower camera; without a camera the
  // animation stays at the scene root.
  TransformExtensionsFunctionCorvel::LocalReset(animation->transform());
  SetFlowCameraToOrthogrphic();
  PlayAnimationOnMoonSunAnimationObject(isSolar ? "sun" : "moon");
  LoadWikiForEclipse();
}

void SunMoonSystemUICorvel::LoadWikiForEclipse() { LoadWiki(isSolar ? "solareclipse" : "lunareclipse"); }

void SunMoonSystemUICorvel::LoadWiki(const std::string& assetName) {
  // Stored before the search, so the voice buttons have a name to play even when no item matches.
  currentTargetName = assetName;
  if (!SunMoonData || !SunMoonData->EarthMoons) return;
  for (const ModeItemCorvel& item : *SunMoonData->EarthMoons) {
    // Spaces around the item's name and letter case are ignored, so " SolarEclipse " matches
    // "solareclipse"; a missing name compares as empty. The first match wins.
    if (!engine::EqualsOrdinalIgnoreCase(engine::Trim(item.AssetName.value_or(std::string())), assetName)) continue;
    // Has to come before ShowPlay: it replaces currentTargetName with the item's own spelling, and
    // ShowPlay builds the clip names from that. An item "SolarEclipse" plays "SolarEclipse.ogg",
    // whatever case was asked for.
    SetWiki(item);
    ShowPlay();
    return;
  }
}

void SunMoonSystemUICorvel::SetWiki(const ModeItemCorvel& modeitem) {
  currentTargetName = modeitem.AssetName.value_or(std::string());
  if (!ContentUIPanel) return;
  if (auto* panel = ContentUIPanel->GetComponentInChildren<ModeItemPanelCorvel>(/*includeInactive=*/true))
    panel->SetData(modeitem);
}

void SunMoonSystemUICorvel::ShowPlay() {
  engine::Ref<SunMoonSystemUICorvel> self(this);
  // A copy, so the English clip belongs to the same item as the Chinese one even if another target
  // is chosen in between.
  const std::string name = currentTargetName;
  PlayAudio("cn", name + ".ogg", [self, name] {
    if (self) self->PlayAudio("en", name + ".wav", nullptr);
  });
}

void SunMoonSystemUICorvel::Close(engine::GameObject*) {
  if (moonSunAnimationObject) engine::Object::Destroy(moonSunAnimationObject.get());
  moonSunAnimationObject = nullptr;
  AudioManagerCorvel::StopAllClips();
  // Also makes OnEclipseAnimation drop a load that is still under way.
  IsShowingTip = false;
  SetFlowCameraToPerspective();
  UtilityCorvel::SetObjectActive(SolarButton, true);
  UtilityCorvel::SetObjectActive(LunlarButton, true);
  // The UI's sun and the music return only while the globe is tracked; otherwise the next found
  // starts the music through OnModeEnable.
  const bool tracking = switcher && switcher->IsTracking;
  UtilityCorvel::SetObjectActive(SunObejct, tracking);
  if (tracking) PlayBGM();
  UtilityCorvel::SetObjectActive(ContentUIPanel, false);
  UtilityCorvel::SetObjectActive(CloseButton, false);
  UtilityCorvel::SetObjectActive(Bar, true);
  SetFollowCameraDrawing(false);
  // Called last, so the callback sees the normal layout restored and IsShowingTip already false.
  // It runs on each Close, after an eclipse too, and is not cleared here.
  if (onWikiTipClose) onWikiTipClose();
}

// --- layout, sound, camera -----------------------------------------------------------------------

void SunMoonSystemUICorvel::EnableTipUI(bool enable) {
  if (IsShowingTip) return;
  UtilityCorvel::SetObjectActive(SolarButton, enable);
  UtilityCorvel::SetObjectActive(LunlarButton, enable);
}

void SunMoonSystemUICorvel::EnableTipUI() {
  // Unlike the overload with a parameter, this one does not look at IsShowingTip, so it also
  // applies when one tip replaces another.
  SetFollowCameraDrawing(true);
  UtilityCorvel::SetObjectActive(SolarButton, false);
  UtilityCorvel::SetObjectActive(LunlarButton, false);
  UtilityCorvel::SetObjectActive(SunObejct, false);
  UtilityCorvel::SetObjectActive(Bar, false);
  UtilityCorvel::SetObjectActive(CloseButton, true);
  UtilityCorvel::SetObjectActive(ContentUIPanel, true);
}

void SunMoonSystemUICorvel::PlayBGM() { AudioManagerCorvel::PlayBGM(kMusic); }

void SunMoonSystemUICorvel::PlayChinese(engine::GameObject*) {
  // The three voice buttons first stop what is playing so that clips do not overlap. They differ
  // only in group and extension: "cn" with .ogg, "en" with .wav, "ps" with .ogg.
  AudioManagerCorvel::StopAllClips();
  PlayAudio("cn", currentTargetName + ".ogg", nullptr);
}

void SunMoonSystemUICorvel::PlayEnglish(engine::GameObject*) {
  AudioManagerCorvel::StopAllClips();
  PlayAudio("en", currentTargetName + ".wav", nullptr);
}

void SunMoonSystemUICorvel::PlayVoice(engine::GameObject*) {
  AudioManagerCorvel::StopAllClips();
  PlayAudio("ps", currentTargetName + ".ogg", nullptr);
}

void SunMoonSystemUICorvel::Back(engine::GameObject*) {
  AudioManagerCorvel::StopAllClips();
  SceneListManagerCorvel::SceneTo("DownloadManager");
}

void SunMoonSystemUICorvel::SetFlowCameraToOrthogrphic() {
  auto* camera = FollowCamera ? FollowCamera->GetComponent<engine::Camera>() : nullptr;
  if (!camera) return;
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(kOrthographicSize);
}

void SunMoonSystemUICorvel::SetFollowCameraDrawing(bool on) {
  // Switches the camera component, not its object, so the eclipse animation parented to it keeps
  // its active state.
  if (auto* camera = FollowCamera ? FollowCamera->GetComponent<engine::Camera>() : nullptr) camera->SetEnabled(on);
}

void SunMoonSystemUICorvel::SetFlowCameraToPerspective() {
  if (auto* camera = FollowCamera ? FollowCamera->GetComponent<engine::Camera>() : nullptr) camera->SetOrthographic(false);
}

void SunMoonSystemUICorvel::PlayAnimationOnMoonSunAnimationObject(const std::string& animaitionName) {
  if (!moonSunAnimationObject) return;
  // The Animation may sit on a child or on an inactive object, so the search covers both; without
  // one the model is shown but no clip plays.
  if (auto* animation = moonSunAnimationObject->GetComponentInChildren<engine::Animation>(/*includeInactive=*/true))
    animation->Play(animaitionName);
}

// Finds and sets the active state in one step; Awake passes false to hide the UI root while
// keeping the pointer. Returns null when the path matches nothing.
engine::GameObject* SunMoonSystemUICorvel::GetGameObjByName(const std::string& objectPath, bool active) {
  engine::GameObject* go = engine::GameObject::Find(objectPath);
  if (go) go->SetActive(active);
  return go;
}

engine::GameObject* SunMoonSystemUICorvel::GetChildByName(engine::GameObject* pGameObj, const std::string& objectPath,
                                                          bool active) {
  // Accepts null so that Awake can pass the result of Find straight in; without "ARCamera" the
  // mask is simply null.
  if (!pGameObj) return nullptr;
  engine::Transform* child = pGameObj->transform()->Find(objectPath);
  if (!child) return nullptr;
  child->gameObject()->SetActive(active);
  return child->gameObject();
}

}  // namespace globe
