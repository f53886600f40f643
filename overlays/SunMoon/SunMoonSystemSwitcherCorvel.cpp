/*
 * Instantiates the sun and the lost-tracking animation for the globe, and turns the hub's tracking
 * events into shown objects, sound and surface textures. Each of the two loads places its instance
 * first and subscribes to the hub afterwards, so a handler from PlaceSun or
 * PlaceLostTrackingAnimation finds its object already made. SetUIMask has to come before the
 * loads, because the found and lost paths use the UI root, the mask and the controller it stores.
 * The handlers share one static flag, which decides whether a lost brings up the lost-tracking
 * animation.
 */
#include "overlays/SunMoon/SunMoonSystemSwitcherCorvel.h"

#include "ar/tracking/CorvelTrackableHandler.h"
#include "engine/content/Resources.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Subscribers.h"
#include "frame/common/AudioManagerCorvel.h"
#include "frame/common/TransformExtensionsFunctionCorvel.h"
#include "frame/common/UtilitiesCorvel.h"
#include "frame/common/UtilityCorvel.h"
#include "overlays/SunMoon/SunMoonSystemUICorvel.h"

namespace globe {

namespace {
// Sun and animation both subscribe to OnFound and OnLost with the same owner, so only the key
// tells the two handlers apart. A new subscription needs a number of its own.
constexpr uintptr_t kTrackableState = 1, kFound = 2, kLost = 3, kScanMode = 4, kAnimFound = 5, kAnimLost = 6;
}  // namespace

bool SunMoonSystemSwitcherCorvel::ShouldInLostTrackingStatus = false;

void SunMoonSystemSwitcherCorvel::Reflect(engine::TypeBuilder<SunMoonSystemSwitcherCorvel>& t) {
  t.Field("SunObject", &SunMoonSystemSwitcherCorvel::SunObject)
      .Field("MoonObject", &SunMoonSystemSwitcherCorvel::MoonObject)
      .Field("surface", &SunMoonSystemSwitcherCorvel::surface);
}

// The controller is looked up once, here; moving the UI root under another parent later does not
// refresh it. A null ui clears it.
void SunMoonSystemSwitcherCorvel::SetUIMask(engine::GameObject* ui, engine::GameObject* mask) {
  UI = ui;
  Mask = mask;
  controller_ = ui ? ui->GetComponentInParent<SunMoonSystemUICorvel>(/*includeInactive=*/true) : nullptr;
}

// Tests UI before the cached controller, so without a UI root callers get null and skip all
// controller work.
SunMoonSystemUICorvel* SunMoonSystemSwitcherCorvel::Controller() const { return UI ? controller_.get() : nullptr; }

void SunMoonSystemSwitcherCorvel::Start() {
  // Cleared first so that a second run would not append the same materials again. Without a
  // surface or renderer the list stays empty, and LoadMapImage then returns at once.
  materials.clear();
  auto* renderer = surface ? surface->GetComponent<engine::MeshRenderer>() : nullptr;
  if (!renderer) return;
  for (engine::Material* m : renderer->materials()) materials.emplace_back(m);
}

void SunMoonSystemSwitcherCorvel::Update() {
  // Both transforms can move between frames, so the aim is renewed on each one. Until PlaceSun has
  // run, lightGO is null and nothing happens.
  if (lightGO && surface) lightGO->transform()->LookAt(surface->transform());
}

void SunMoonSystemSwitcherCorvel::OnDestroy() {
  nightmap.clear();
  // The flag is static and outlives this object; left true, it would make the next switcher show
  // its animation before its own hub had published a state.
  ShouldInLostTrackingStatus = false;
}

// --- loads -------------------------------------------------------------------------------------

engine::Task SunMoonSystemSwitcherCorvel::LoadSun(engine::Ref<CorvelTrackableHandler> hub) {
  engine::Ref<SunMoonSystemSwitcherCorvel> self(this);
  engine::Task load = UtilitiesCorvel::LoadAssetAsyncFromAssetBundle<engine::Prefab>(
      SunMoonSystemUICorvel::kModelGroup, "TargetModels/sun.prefab", [self, hub](engine::Prefab* prefab) {
        // The load can finish after the switcher has been destroyed; self is a Ref so that this
        // can be tested before use.
        if (!self || !prefab) return;
        self->PlaceSun(engine::Instantiate(prefab), hub.get());
      });
  // LoadModel awaits this coroutine, so it must not end before the load has.
  co_await std::move(load);
}

void SunMoonSystemSwitcherCorvel::PlaceSun(engine::GameObject* instance, CorvelTrackableHandler* hub) {
  instance->SetName("sun");
  sun = instance;
  // Without "SunPivot" the sun stays at the scene root.
  if (engine::GameObject* pivot = engine::GameObject::Find("SunPivot"))
    instance->transform()->SetParent(pivot->transform(), false);

  engine::GameObject* light = engine::GameObject::Create("");
  light->AddComponent<engine::Light>()->SetType(engine::LightType::Directional);
  light->transform()->SetParent(instance->transform(), false);
  TransformExtensionsFunctionCorvel::LocalReset(light->transform());
  lightGO = light;
  // Aims the light at once instead of leaving it unaimed until the next Update.
  if (surface) light->transform()->LookAt(surface->transform());

  // Without a hub the sun is still placed and lit, but nothing reacts to tracking.
  if (!hub) return;
  hub->SetDecorations({engine::Ref<engine::GameObject>(instance)});
  hub->SendTrackableState += engine::OwnedBy<bool>(this, kTrackableState, [](bool state) {
    ShouldInLostTrackingStatus = state;
  });
  hub->OnFound += engine::OwnedBy<std::string>(this, kFound, [this](std::string name) { SetModeEnable(true, name); });
  // OnModeDisable handles SunObject and MoonObject but not the loaded sun model, so that one is
  // hidden separately here.
  hub->OnLost += engine::OwnedBy<std::string>(this, kLost, [this](std::string name) {
    SetModeEnable(false, name);
    UtilityCorvel::SetObjectActive(sun, false);
  });
}

engine::Task SunMoonSystemSwitcherCorvel::LoadLostTrackingAnimation(engine::Ref<CorvelTrackableHandler> hub) {
  engine::Ref<SunMoonSystemSwitcherCorvel> self(this);
  engine::Task load = UtilitiesCorvel::LoadAssetAsyncFromAssetBundle<engine::Prefab>(
      "CorvelCommonPrefabs/", "LostTrackingAnimations.prefab", [self, hub](engine::Prefab* prefab) {
        if (!self || !prefab) return;
        self->PlaceLostTrackingAnimation(engine::Instantiate(prefab), hub.get());
      });
  co_await std::move(load);
}

void SunMoonSystemSwitcherCorvel::PlaceLostTrackingAnimation(engine::GameObject* instance, CorvelTrackableHandler* hub) {
  instance->SetName("LostTrackingAnimations");
  lostTrackingGO = instance;
  // Comes before the hub test, so the instance starts hidden even when there is no hub to
  // subscribe to.
  HideLostTrackingAnimation();
  if (!hub) return;
  hub->OnScanMode += engine::OwnedBy<>(this, kScanMode, [this] { HideLostTrackingAnimation(); });
  hub->OnFound += engine::OwnedBy<std::string>(this, kAnimFound, [this](std::string) {
    if (ShouldInLostTrackingStatus) HideLostTrackingAnimation();
  });
  hub->OnLost += engine::OwnedBy<std::string>(this, kAnimLost, [this](std::string) {
    if (ShouldInLostTrackingStatus) ShowLostTrackingAnimation();
  });
}

void SunMoonSystemSwitcherCorvel::ShowLostTrackingAnimation() { UtilityCorvel::SetObjectActive(lostTrackingGO, true); }

void SunMoonSystemSwitcherCorvel::HideLostTrackingAnimation() { UtilityCorvel::SetObjectActive(lostTrackingGO, false); }

// --- found and lost ------------------------------------------------------------------------------

void SunMoonSystemSwitcherCorvel::OnModeEnable(const std::string& trackableName) {
  if (!trackableName.empty()) LoadMapImage(trackableName);
  UtilityCorvel::SetObjectActive(UI, true);
  UtilityCorvel::SetObjectActive(Mask, true);
  // While a tip is open, a found leaves its layout and narration alone;
  // SunMoonSystemUICorvel::Close brings the music back afterwards if tracking still holds.
  if (SunMoonSystemUICorvel* ui = Controller(); ui && !ui->IsShowingTip) {
    UtilityCorvel::SetObjectActive(SunObject, true);
    UtilityCorvel::SetObjectActive(MoonObject, true);
    ui->EnableTipUI(true);
    ui->PlayBGM();
  }
  HideLostTrackingAnimation();
}

void SunMoonSystemSwitcherCorvel::OnModeDisable() {
  if (Mask && Mask->GetComponent<engine::MeshFilter>()) Mask->SetActive(false);
  AudioManagerCorvel::StopBGM();
  if (SunMoonSystemUICorvel* ui = Controller()) {
    // Needs no test of its own, since EnableTipUI(bool) returns early while a tip is open.
    ui->EnableTipUI(true);
    if (!ui->IsShowingTip) {
      UtilityCorvel::SetObjectActive(SunObject, false);
      UtilityCorvel::SetObjectActive(MoonObject, false);
    }
  }
  if (ShouldInLostTrackingStatus) ShowLostTrackingAnimation();
}

// --- night textures ------------------------------------------------------------------------------

engine::Texture* SunMoonSystemSwitcherCorvel::NightTexture(const std::string& key, const char* builtIn) {
  // An entry counts as a hit only while it holds a texture. A null one, left by a failed load,
  // falls through and is tried again on the next call.
  if (auto it = nightmap.find(key); it != nightmap.end() && it->second) return it->second.get();
  engine::Texture* texture = engine::Resources::Load<engine::Texture2D>(builtIn);
  nightmap[key] = texture;
  return texture;
}

void SunMoonSystemSwitcherCorvel::LoadMapImage(const std::string& trackableName) {
  if (materials.empty()) return;
  const char* builtIns[2] = {kNightNorth, kNightSouth};
  // Stops at two or at the number of materials, whichever is smaller. For a tracker named "A" with
  // two materials, index 0 uses key "A0" and the north texture, index 1 uses "A1" and the south
  // one; with a single material only "A0" is requested.
  for (size_t i = 0; i < 2 && i < materials.size(); ++i) {
    engine::Texture* texture = NightTexture(trackableName + std::to_string(i), builtIns[i]);
    // When no texture could be loaded the material keeps the one it has.
    if (materials[i] && texture) materials[i]->SetMainTexture(texture);
  }
}

}  // namespace globe
