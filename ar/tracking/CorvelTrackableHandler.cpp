/*
 * Moves one piece of content between hidden, hanging before the camera and sitting on the tracked
 * globe. Found and lost reports, and the two SetTo methods, change the flags firstLost, _easyVR
 * and _showVR, then place the content, set its visibility and shader, and raise the events. The
 * slide and the delayed show run as coroutines across frames, so each transition stops the ones
 * that would undo its result. EasyVR decides whether a lost leaves the content visible, ShowVR
 * whether a delayed show still applies.
 */
#include "ar/tracking/CorvelTrackableHandler.h"

#include "ar/shared/HubSteps.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "frame/common/UtilitiesCorvel.h"

namespace globe {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

void CorvelTrackableHandler::Reflect(engine::TypeBuilder<CorvelTrackableHandler>& t) {
  t.Field("polySurface", &CorvelTrackableHandler::polySurface)
      .Field("_augmentationObject", &CorvelTrackableHandler::_augmentationObject)
      .Field("_decorations", &CorvelTrackableHandler::_decorations)
      .Method("SetToLostMode", &CorvelTrackableHandler::SetToLostMode)
      .Method("SetToScanMode", &CorvelTrackableHandler::SetToScanMode)
      .Method("HandleFound", &CorvelTrackableHandler::HandleFound)
      .Method("HandleLost", &CorvelTrackableHandler::HandleLost)
      .Method("LoadMapImage", &CorvelTrackableHandler::LoadMapImage);
}

// The scene name is read once, so the distance stays fixed for the life of the handler.
void CorvelTrackableHandler::Awake() { _cameraLen = IsMatchScene("SolarSystem") ? 1.2f : 0.55f; }

void CorvelTrackableHandler::OnDestroy() {
  SendTrackableState.Clear();
  OnFound.Clear();
  OnLost.Clear();
  ScanEffect.Clear();
}

// --- properties ----------------------------------------------------------------------------------

void CorvelTrackableHandler::SetModelContent(GameObject* content) {
  SetModelFacade(ardetail::kLitShader, false, content, _decorations);
  _augmentationObject = content;
  if (engine::ar::ModelTargetBehaviour* target = modelTarget()) target->SetEnabled(true);
  // Raised last, because the viewer's subscriber reads ModelContent() back from the hub and must
  // find the new content there.
  LoadCompleted();
}

void CorvelTrackableHandler::SetModelTarget(engine::ar::ModelTargetBehaviour* target) {
  // Content and target may arrive in either order. A target that comes first is disabled until
  // SetModelContent enables it.
  if (ModelContent()) LoadCompleted();
  else if (target) target->SetEnabled(false);
  // Stored after the event, so a subscriber calling modelTarget() during LoadCompleted still gets
  // the previous target.
  _modelTarget = target;
}

void CorvelTrackableHandler::SetDecorations(std::vector<Ref<GameObject>> decorations) {
  _decorations = std::move(decorations);
  SetModelFacade(ardetail::kLitShader, false, ModelContent(), _decorations);
}

void CorvelTrackableHandler::SetEasyVR(bool value) {
  if (value) RemoveMaskIfNeeds();
  _easyVR = value;
}

void CorvelTrackableHandler::SetShowVR(bool value) {
  // Only true reaches EasyVR. Setting false leaves it as it was, so ending tracking does not by
  // itself hide the content.
  if (value) {
    _easyVR = true;
    RemoveMaskIfNeeds();
  }
  _showVR = value;
}

// --- modes ---------------------------------------------------------------------------------------

void CorvelTrackableHandler::SetToLostMode() {
  // Clearing firstLost matters for the HandleLost call below, which would otherwise be swallowed
  // as the first report of a scan.
  if (ardetail::SwitchARCamera(false)) firstLost = false;
  if (!ModelContent()) return;
  SetEasyVR(true);
  // The viewer ignores touches from here until OnLost, raised inside HandleLost, turns them on
  // again and resets distance and angles.
  OnFound("");
  HandleLost();
}

void CorvelTrackableHandler::SetToScanMode() {
  if (ardetail::SwitchARCamera(true)) firstLost = true;
  SetModelFacade(ardetail::kLitShader, false, ModelContent(), _decorations);
  OnScanMode();
}

void CorvelTrackableHandler::HandleLost() {
  // Reports for a disabled target are dropped. Having no target at all is accepted, so 3-D mode
  // can be entered without one.
  if (engine::ar::ModelTargetBehaviour* target = modelTarget(); target && !target->enabled()) return;
  if (firstLost) {
    firstLost = false;
    return;
  }
  engine::Log::Info("-------------  HandleLost start");
  _showVR = false;
  // The show of an earlier found must not fire once the content is back in front of the camera.
  StopCoroutine(showTask_);
  if (GameObject* content = ModelContent()) {
    StartSlide();
    LoadMapImage();
    // EasyVR is false until the first found or the first entry into 3-D mode, so a lost before
    // either keeps the content hidden.
    SetModelFacade(ardetail::kLitShader, EasyVR(), content, _decorations);
  }
  SendTrackableState(EasyVR());
  OnLost("");
  engine::Log::Info("-------------  HandleLost end");
}

void CorvelTrackableHandler::HandleFound() {
  engine::Log::Info("-------------  HandleFound start");
  SetShowVR(true);
  // A slide still running would drag the content off the globe again, frame after frame.
  StopCoroutine(slideTask_);
  // The content is moved while hidden and already carries the depth mask, so the later show only
  // has to make it visible.
  SetModelFacade(ardetail::kDepthMaskShader, false, ModelContent(), _decorations);
  ardetail::PutOnTarget(ModelContent(), modelTarget());
  ScanEffect(polySurface.get());
  // Restarts the delay: with founds at 0 s and 0.3 s, the show comes at about 0.75 s, not at 0.45
  // s.
  StopCoroutine(showTask_);
  Ref<CorvelTrackableHandler> self(this);
  showTask_ = StartCoroutine(DelayExecute(
      [self] {
        CorvelTrackableHandler* h = self.get();
        // Flag and content are read when the delay ends, so content replaced in the meantime is
        // the one shown.
        if (h && h->ShowVR()) h->SetModelFacade(ardetail::kDepthMaskShader, true, h->ModelContent(), h->_decorations);
      },
      ardetail::kShowDelay));
  SendTrackableState(EasyVR());
  OnFound("");
  engine::Log::Info("-------------  HandleFound end");
}

// --- steps ---------------------------------------------------------------------------------------

void CorvelTrackableHandler::SetModelFacade(const std::string& shaderName, bool visible, GameObject* content,
                                            const std::vector<Ref<GameObject>>& decorations) {
  ardetail::SetContentVisible(content, decorations, visible);
  if (!IsMatchScene("SunMoonSystem")) ardetail::SetSurfaceShader(polySurface.get(), shaderName);
}

void CorvelTrackableHandler::LoadMapImage() {
  if (IsMatchScene("SunMoonSystem")) return;
  engine::MeshRenderer* surface = polySurface.get();
  if (!surface || surface->materialCount() == 0) return;
  // Each map lands on the material of its half when it arrives; the two loads are independent.
  auto load = [this](const char* name, size_t slot) {
    Ref<CorvelTrackableHandler> self(this);
    // Both names put the folder first: "{0}/maps.jpg" becomes "9131/maps.jpg".
    StartCoroutine(UtilitiesCorvel::LoadAssetAsyncFromAssetBundle<engine::Texture2D>(
        "CorvelCommonTexture/", engine::Format(name, "9131"), [self, slot](engine::Texture2D* texture) {
          CorvelTrackableHandler* h = self.get();
          engine::MeshRenderer* r = h ? h->polySurface.get() : nullptr;
          if (!r || !texture) return;
          std::vector<engine::Material*> materials = r->materials();
          // The slot is checked against the materials present on arrival. A surface with a single
          // material takes the northern map in slot 0 and skips the southern one.
          if (slot < materials.size()) materials[slot]->SetMainTexture(texture);
        }));
  };
  load("{0}/maps.jpg", 1);
  load("{0}/mapn.jpg", 0);
}

void CorvelTrackableHandler::RemoveMaskIfNeeds() {
  ardetail::HideObjectAt("ARModeMask/MaskBox/UI");
}

bool CorvelTrackableHandler::IsMatchScene(const std::string& sceneName) {
  return engine::SceneManager::GetActiveScene().name() == sceneName;
}

// action is taken by value because the coroutine resumes after the caller has returned; a
// reference could dangle by then.
engine::Task CorvelTrackableHandler::DelayExecute(std::function<void()> action, float seconds) {
  co_await engine::WaitForSeconds(seconds);
  if (action) action();
}

void CorvelTrackableHandler::StartSlide() {
  StopCoroutine(slideTask_);
  slideTask_ = StartCoroutine(SetGameObjPosition(Ref<GameObject>(ModelContent())));
}

engine::Task CorvelTrackableHandler::SetGameObjPosition(Ref<GameObject> content) {
  // This is no coroutine itself: it hands on the task of SlideIntoView, with cameraLen() read at
  // the call.
  return ardetail::SlideIntoView(std::move(content), cameraLen());
}

std::vector<Vector3> CorvelTrackableHandler::LerpPosition(Vector3 start, Vector3 target, float duration) {
  std::vector<Vector3> points;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return points;
  // The current frame time sets the spacing of the whole slide: 0.15 s at 0.02 s a frame gives 7
  // steps and 8 points.
  const ardetail::ViewportSlide slide(start, target, duration, engine::Time::deltaTime());
  points.reserve(static_cast<size_t>(slide.count()));
  for (int i = 0; i < slide.count(); ++i) points.push_back(cam->ViewportToWorldPoint(slide.At(i)));
  return points;
}

}  // namespace globe
