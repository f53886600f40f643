/*
 * Starts the loads of the prefabs the overlays share and gives derived controllers narration
 * playback and the globe hand-over. The loads run as independent coroutines that may finish in any
 * order, so each callback first checks that the controller and the prefab are there.
 * CorvelTrackableHandler is the meeting point: its ScanEffect event moves the scan effect onto a
 * surface, and HandOverGlobe gives it the globe and its surface renderer.
 */
#include "overlays/base/UICtrlCorvel.h"

#include <cmath>
#include <utility>

#include "ar/shared/HubSteps.h"
#include "ar/tracking/CorvelTrackableHandler.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Find.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Subscribers.h"
#include "frame/common/AudioManagerCorvel.h"
#include "frame/common/LoadTexCorvel.h"
#include "frame/common/SceneListManagerCorvel.h"
#include "frame/common/TransformExtensionsFunctionCorvel.h"
#include "frame/common/UtilitiesCorvel.h"


namespace globe {

namespace {
constexpr const char* kCommonPrefabs = "CorvelCommonPrefabs/";
constexpr uintptr_t kScanEffectTag = 1;
}  // namespace

void UICtrlCorvel::Reflect(engine::TypeBuilder<UICtrlCorvel>&) {}

void UICtrlCorvel::Awake() { UICtrlStartup(); }

void UICtrlCorvel::EnableUIPanel(bool) {}

void UICtrlCorvel::ShowModelByName(const std::string& name) { currentTargetName = name; }

// The comparison ignores case, so a scene name spelled with other capitals still matches.
bool UICtrlCorvel::IsPhotoScene(const std::string& sceneName) {
  for (const char* scene : PhotoScenes)
    if (engine::EqualsOrdinalIgnoreCase(sceneName, scene)) return true;
  return false;
}

// Moves startTime on to now, so repeated calls with one variable time consecutive steps. A start
// of 10.0 and a now of 10.25 log 250 ms with the old start 10.0, and startTime becomes 10.25.
void UICtrlCorvel::DebugLog(const std::string& step, double& startTime) {
  const double now = engine::Time::realtimeSinceStartupAsDouble();
  const long long ms = static_cast<long long>(std::floor((now - startTime) * 1000.0));
  engine::Log::Info(engine::Format("---------------------{0}: {1}豪秒 {2}", step, ms, startTime));
  startTime = now;
}

void UICtrlCorvel::UICtrlStartup() {
  auto* handler = engine::FindObjectOfType<CorvelTrackableHandler>();
  // Without a tracking handler nothing below is loaded, the mask and the photo taker included.
  if (!handler) return;
  engine::Ref<UICtrlCorvel> self(this);
  engine::Ref<CorvelTrackableHandler> hub(handler);
  const double started = engine::Time::realtimeSinceStartupAsDouble();
  // Each callback holds its own copy of started and is mutable because DebugLog writes to it.
  // Every logged time therefore counts from this start-up, not from the previous arrival.
  StartCoroutine(UtilitiesCorvel::LoadAssetAsyncFromAssetBundle<engine::Prefab>(
      kCommonPrefabs, "scaneffect.prefab", [self, hub, start = started](engine::Prefab* prefab) mutable {
        if (!self || !hub || !prefab) return;
        self->PlaceScanEffect(prefab, hub.get());
        DebugLog("UICtrlCorvel.LoadScanEffect耗时", start);
      }));
  StartCoroutine(UtilitiesCorvel::LoadAssetAsyncFromAssetBundle<engine::Prefab>(
      kCommonPrefabs, "ARModeMask.prefab", [self, start = started](engine::Prefab* prefab) mutable {
        if (!self || !prefab) return;
        engine::Instantiate(prefab)->SetName("ARModeMask");
        DebugLog("UICtrlCorvel.LoadARMaskCanvas耗时", start);
      }));
  if (IsPhotoScene(SceneListManagerCorvel::GetCurrentSeceneName())) {
    StartCoroutine(UtilitiesCorvel::LoadAssetAsyncFromAssetBundle<engine::Prefab>(
        kCommonPrefabs, "ARPhotoTaker.prefab", [self, start = started](engine::Prefab* prefab) mutable {
          if (!self || !prefab) return;
          engine::Instantiate(prefab)->SetName("ARPhotoTaker");
          DebugLog("加载ARPhotoTaker耗时", start);
        }));
  }
}

void UICtrlCorvel::PlaceScanEffect(engine::Prefab* prefab, CorvelTrackableHandler* handler) {
  engine::GameObject* effect = engine::Instantiate(prefab);
  effect->SetName("scanEffect");
  engine::Ref<LoadTexCorvel> frames(effect->GetComponentInChildren<LoadTexCorvel>(true));
  effect->SetActive(true);
  engine::Ref<engine::GameObject> instance(effect);
  handler->ScanEffect += engine::OwnedBy<engine::MeshRenderer*>(
      this, kScanEffectTag, [instance, frames](engine::MeshRenderer* surface) {
        // The effect becomes a child of the surface and can be destroyed along with it, so the
        // instance is checked at each event. Later events move this one instance; no second one is
        // made.
        if (!surface || !surface->alive() || !instance) return;
        instance->transform()->SetParent(surface->transform());
        TransformExtensionsFunctionCorvel::LocalReset(instance->transform());
        // The scale is written last so that the reset before it cannot undo it. It is relative to
        // the surface, which is the parent by now.
        instance->transform()->SetLocalScale(engine::Vector3(0.2f, 0.2f, 0.2f));
        if (frames) frames->startAnimation();
      });
}

// moduleCateogry must be set before the first call, as it begins the group name: "Aerospace" with
// category "English" gives "AerospaceAudios/English/".
void UICtrlCorvel::PlayAudio(const std::string& category, const std::string& clipName, Action callback) {
  AudioManagerCorvel::PlayAudioClipInAssetBunle(engine::Format("{0}Audios/{1}/", moduleCateogry, category), clipName,
                                                std::move(callback));
}

// placed runs once the globe is named and parented, and is not called when the prefab fails to
// load or the controller has gone by then.
void UICtrlCorvel::HandOverGlobe(const std::string& modelGroup, std::function<void(engine::GameObject*)> placed) {
  engine::Ref<UICtrlCorvel> self(this);
  StartCoroutine(UtilitiesCorvel::LoadAssetAsyncFromAssetBundle<engine::Prefab>(
      modelGroup, "TargetModels/Earth.prefab", [self, placed = std::move(placed)](engine::Prefab* prefab) {
        if (!self || !prefab) return;
        engine::GameObject* earth = engine::Instantiate(prefab);
        earth->SetName("Earth");
        TransformExtensionsFunctionCorvel::LocalReset(earth->transform());
        if (engine::GameObject* camera = engine::GameObject::Find("ARCamera"))
          earth->transform()->SetParent(camera->transform(), true);
        auto* handler = engine::FindObjectOfType<CorvelTrackableHandler>();
        // Runs before the handler gets the globe, so the caller's own references are in place when
        // the content and mode are set. It also runs when there is no handler.
        if (placed) placed(earth);
        if (!handler) return;
        engine::Transform* surface = earth->transform()->Find(ardetail::kGlobeSurfacePath);
        // A globe without the surface path or its renderer gives a null polySurface, and the
        // hand-over still goes on.
        handler->polySurface = surface ? surface->GetComponent<engine::MeshRenderer>() : nullptr;
        handler->SetModelContent(earth);
        handler->SetToLostMode();
      }));
}

}  // namespace globe
