/*
 * Switches a globe model between hidden, shown under Root, and carried under the main camera.
 * Start gathers the scene references, the view and the scan effect and hides the model;
 * OnTrackingFound and OnTrackingLost then move and show it. The view's trackingStatus picks the
 * branch in both: found reads it before setting it, lost reads it before clearing it. The view and
 * the found flag are one process-wide state, so what one handler changes the others see.
 */
#include "ar/image/LumavoTrackableHandler.h"

#include "ar/image/ARShowAnimationCorvel.h"
#include "ar/image/LostTrackingCtrlCorvel.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "frame/common/LoadTexCorvel.h"
#include "frame/common/TransformExtensionsFunctionCorvel.h"

namespace globe {

namespace {

struct Shared {
  engine::Ref<LostTrackingCtrlCorvel> view;
  bool foundAlready = false;
};

// The reset is registered once, on the first call. Its callback goes through S() again, which is
// fine because it runs later, when s already exists.
Shared& S() {
  static Shared s;
  static const bool registered = [] {
    engine::RegisterProcessReset([] { S() = Shared{}; });
    return true;
  }();
  (void)registered;
  return s;
}

}  // namespace

void LumavoTrackableHandler::Reflect(engine::TypeBuilder<LumavoTrackableHandler>& t) {
  t.Field("ModeContent", &LumavoTrackableHandler::ModeContent)
      .Field("decorations", &LumavoTrackableHandler::decorations)
      .Field("enableLostTracking", &LumavoTrackableHandler::enableLostTracking)
      .Field("lostChangeShader", &LumavoTrackableHandler::lostChangeShader)
      .Field("EarthObject", &LumavoTrackableHandler::EarthObject)
      .Field("Root", &LumavoTrackableHandler::Root)
      .Field("poluSurface", &LumavoTrackableHandler::poluSurface)
      .Field("scanEffect", &LumavoTrackableHandler::scanEffect)
      .Field("aRShowAnimations", &LumavoTrackableHandler::aRShowAnimations)
      .Method("OnTrackingFound", &LumavoTrackableHandler::OnTrackingFound)
      .Method("OnTrackingLost", &LumavoTrackableHandler::OnTrackingLost)
      .Method("SetToLostMode", &LumavoTrackableHandler::SetToLostMode)
      .Method("SetComponentsEnabled", &LumavoTrackableHandler::SetComponentsEnabled);
}

engine::Ref<LostTrackingCtrlCorvel>& LumavoTrackableHandler::LostTrackingCtrl() { return S().view; }

bool& LumavoTrackableHandler::found_already() { return S().foundAlready; }

LostTrackingCtrlCorvel* LumavoTrackableHandler::View() { return S().view.get(); }

void LumavoTrackableHandler::Start() {
  found_already() = false;
  Root = transform()->Find("Earth");
  engine::GameObject* model = ModeContent.get();
  EarthObject = model ? model->transform() : nullptr;

  // When a view already exists it is kept as it is: its earthObject and m_LostChangeShader stay
  // those of the handler that created it.
  if (enableLostTracking && model && !View()) {
    auto* view = model->AddComponent<LostTrackingCtrlCorvel>();
    LostTrackingCtrl() = view;
    view->earthObject = model;
    view->m_LostChangeShader = lostChangeShader;
  }

  if (engine::MeshRenderer* surface = poluSurface.get(); surface && !scanEffect) {
    engine::Transform* st = surface->transform();
    // A surface without children has no effect yet, so one is instantiated; with one or more
    // children the effect is looked up among them instead, which avoids stacking a second copy.
    if (st->childCount() == 0) {
      if (auto* prefab = engine::Resources::Load<engine::Prefab>(kScanEffectPath)) {
        engine::GameObject* effect = engine::Instantiate(prefab, st);
        TransformExtensionsFunctionCorvel::LocalReset(effect->transform());
        TransformExtensionsFunctionCorvel::SetScale(effect->transform(), kScanEffectScale);
        scanEffect = effect->GetComponentInChildren<LoadTexCorvel>(true);
        if (LoadTexCorvel* scan = scanEffect.get()) scan->Init();
      } else {
        engine::Log::Error(std::string("LumavoTrackableHandler: no built-in scan effect '") + kScanEffectPath + "'");
      }
    } else {
      scanEffect = st->gameObject()->GetComponentInChildren<LoadTexCorvel>(true);
    }
  }

  SetComponentsEnabled(false);

  // Emptied first so that running Start again cannot list an animation twice, which would call
  // Show on it twice.
  aRShowAnimations.clear();
  if (model)
    for (ARShowAnimationCorvel* a : model->GetComponentsInChildren<ARShowAnimationCorvel>()) aRShowAnimations.emplace_back(a);
}

void LumavoTrackableHandler::SetEnabledBelow(engine::GameObject* go, bool enabled) {
  if (!go) return;
  for (engine::Renderer* r : go->GetComponentsInChildren<engine::Renderer>(true)) r->SetEnabled(enabled);
  for (engine::Collider* c : go->GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(enabled);
}

// Without a model nothing changes, not even the decorations.
void LumavoTrackableHandler::SetComponentsEnabled(bool enabled) {
  engine::GameObject* model = ModeContent.get();
  if (!model) return;
  engine::SceneManager::UnloadUnusedAssets();
  SetEnabledBelow(model, enabled);
  for (const auto& d : decorations) SetEnabledBelow(d.get(), enabled);
}

void LumavoTrackableHandler::SetToLostMode() {
  if (found_already()) return;
  // Set before the found so that it skips the scan and shows the model at once, and so that the
  // delayed lost takes the camera branch instead of hiding the model.
  if (LostTrackingCtrlCorvel* view = View()) view->trackingStatus = true;
  OnTrackingFound();
  Invoke("OnTrackingLost", kLostModeDelay);
}

void LumavoTrackableHandler::ShowAfterScan() {
  SetComponentsEnabled(true);
  for (const auto& a : aRShowAnimations)
    if (ARShowAnimationCorvel* anim = a.get()) anim->Show();
}

void LumavoTrackableHandler::OnTrackingFound() {
  found_already() = true;
  if (engine::GameObject* model = ModeContent.get()) {
    model->transform()->SetParent(Root.get(), true);
    TransformExtensionsFunctionCorvel::LocalReset(model->transform());
  }
  LostTrackingCtrlCorvel* view = View();
  LoadTexCorvel* scan = scanEffect.get();
  engine::MeshRenderer* surface = poluSurface.get();
  // Reads the status from before this call, so it must stay ahead of the assignment below. After a
  // lost the status is false and the scan plays; on a second found in a row it is true and the
  // model shows directly.
  if (scan && surface && (!view || !view->trackingStatus)) {
    SetComponentsEnabled(false);
    // The surface may be among the renderers just disabled, and the scan needs it visible.
    surface->SetEnabled(true);
    // The callback can fire after this handler is destroyed, so it holds a Ref and checks it
    // rather than capturing this.
    engine::Ref<LumavoTrackableHandler> self(this);
    // Clears the listener of an earlier found, otherwise ShowAfterScan would run once per found.
    // This also drops listeners added by other code.
    scan->onMiddleAnimationAction.RemoveAllListeners();
    scan->onMiddleAnimationAction.AddListener([self] {
      if (LumavoTrackableHandler* h = self.get()) h->ShowAfterScan();
    });
    scan->startAnimation();
  } else {
    SetComponentsEnabled(true);
  }
  if (view) {
    view->trackingStatus = true;
    view->DoTracking();
  }
}

void LumavoTrackableHandler::OnTrackingLost() {
  LostTrackingCtrlCorvel* view = View();
  // A second lost without a found in between also ends here, because the first one cleared
  // trackingStatus.
  if (!view || !view->trackingStatus) {
    SetComponentsEnabled(false);
    // A scan effect still running from the found would show the model again at its middle.
    if (LoadTexCorvel* scan = scanEffect.get()) scan->StopAnimation();
    return;
  }
  if (LoadTexCorvel* scan = scanEffect.get()) {
    // The lost may come before the scan's middle, while the model is still hidden; stopping the
    // scan alone would leave it so. The show animations are not started on this path.
    SetComponentsEnabled(true);
    scan->StopAnimation();
  }
  if (engine::GameObject* model = ModeContent.get()) {
    // Without a main camera the model stays under its current parent, but the view still takes
    // over below.
    if (engine::Camera* main = engine::Camera::main()) model->transform()->SetParent(main->transform(), true);
    else engine::Log::Warning("LumavoTrackableHandler: no main camera to keep the model in view");
  }
  view->trackingStatus = false;
  // In front of the camera the globe must show, not only mask the real one.
  view->UndoTracking();
}

}  // namespace globe
