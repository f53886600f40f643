#include "ar/lesson/LumavoModelTrackableHandler.h"

#include "ar/lesson/detail/ARTwinShared.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tasks/Task.h"
#include "frame/common/TransformExtensionsFunctionCorvel.h"

ENGINE_REGISTER_TYPE(globe::LumavoModelTrackableHandler, engine::MonoBehaviour, "LumavoModelTrackableHandler")

namespace globe {

using engine::GameObject;
using engine::Vector3;

namespace {
// The lessons' 3-D distance is fixed; the slide starts at twice it, top right.
constexpr float kCameraLen = 0.55f;
constexpr float kSlideSeconds = 0.15f;
constexpr float kShowDelaySeconds = 0.45f;
}  // namespace

void LumavoModelTrackableHandler::Reflect(engine::TypeBuilder<LumavoModelTrackableHandler>& t) {
  t.Field("polySurface", &LumavoModelTrackableHandler::polySurface)
      .Field("_augmentationObject", &LumavoModelTrackableHandler::_augmentationObject)
      .Field("_modelTarget", &LumavoModelTrackableHandler::_modelTarget)
      .Field("_decorations", &LumavoModelTrackableHandler::_decorations)
      .Method("SetToLostMode", &LumavoModelTrackableHandler::SetToLostMode)
      .Method("SetToScanMode", &LumavoModelTrackableHandler::SetToScanMode)
      .Method("HandleFound", &LumavoModelTrackableHandler::HandleFound)
      .Method("HandleLost", &LumavoModelTrackableHandler::HandleLost);
}

// --- properties ---------------------------------------------------------------------------------

void LumavoModelTrackableHandler::SetModelContent(GameObject* content) {
  SetModelFacade(ardetail::kLitShader, false, content, _decorations);
  _augmentationObject = content;
  if (auto* target = _modelTarget.get()) target->SetEnabled(true);
  LoadCompleted();
}

void LumavoModelTrackableHandler::SetModelTarget(engine::ar::ModelTargetBehaviour* target) {
  if (ModelContent()) LoadCompleted();
  else if (target) target->SetEnabled(false);
  _modelTarget = target;
}

void LumavoModelTrackableHandler::SetDecorations(std::vector<engine::Ref<GameObject>> objects) {
  _decorations = std::move(objects);
  SetModelFacade(ardetail::kLitShader, false, ModelContent(), _decorations);
}

void LumavoModelTrackableHandler::SetModelFacade(const std::string& shaderName, bool visible, GameObject* content,
                                                 const std::vector<engine::Ref<GameObject>>& decorations) {
  ardetail::SetObjectsVisible(ardetail::ContentAndDecorations(content, decorations), visible);
  ardetail::SetSurfaceShader(polySurface.get(), shaderName);
}

// --- modes --------------------------------------------------------------------------------------

void LumavoModelTrackableHandler::SetToLostMode() {
  if (auto* cam = engine::ar::AREngine::cameraBehaviour()) {
    cam->SetEnabled(false);
    firstLost = false;
  }
  if (!ModelContent()) return;
  SetEasyVR(true);
  OnFound("");
  HandleLost();
}

void LumavoModelTrackableHandler::SetToScanMode() {
  if (auto* cam = engine::ar::AREngine::cameraBehaviour()) {
    cam->SetEnabled(true);
    firstLost = true;
  }
  SetModelFacade(ardetail::kLitShader, false, ModelContent(), _decorations);
  OnScanMode();
}

void LumavoModelTrackableHandler::HandleLost() {
  if (_modelTarget && !_modelTarget->enabled()) return;
  if (firstLost) {
    firstLost = false;
    return;
  }
  engine::Log::Info("-------------  HandleLost start");
  _showVR = false;
  if (GameObject* content = ModelContent()) {
    StopSlide();
    slide_ = StartCoroutine(SetGameObjPosition(content));
    SetModelFacade(ardetail::kLitShader, EasyVR(), content, _decorations);
  }
  OnLost("");
  engine::Log::Info("-------------  HandleLost end");
}

void LumavoModelTrackableHandler::HandleFound() {
  engine::Log::Info("-------------  HandleFound start");
  StopSlide();
  SetShowVR(true);
  GameObject* content = ModelContent();
  SetModelFacade(ardetail::kDepthMaskShader, false, content, _decorations);
  if (content && _modelTarget) {
    content->transform()->SetParent(_modelTarget->transform(), true);
    TransformExtensionsFunctionCorvel::LocalReset(content->transform());
  }
  ScanEffect(polySurface.get());
  if (delayedShow_.running()) StopCoroutine(delayedShow_);
  delayedShow_ = StartCoroutine(DelayedShow(kShowDelaySeconds));
  OnFound("");
  engine::Log::Info("-------------  HandleFound end");
}

// --- tasks --------------------------------------------------------------------------------------

void LumavoModelTrackableHandler::StopSlide() {
  if (slide_.running()) StopCoroutine(slide_);
  slide_ = {};
}

engine::Task LumavoModelTrackableHandler::SetGameObjPosition(engine::Ref<GameObject> content) {
  if (!content) co_return;
  if (GameObject* cam = GameObject::Find("ARCamera")) content->transform()->SetParent(cam->transform(), true);
  ardetail::ViewportSlide slide(Vector3(1, 1, 2 * kCameraLen), Vector3(0.5f, 0.5f, kCameraLen), kSlideSeconds,
                                engine::Time::deltaTime());
  co_await ardetail::WalkSlide(content->transform(), slide);
}

engine::Task LumavoModelTrackableHandler::DelayedShow(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  if (ShowVR()) SetModelFacade(ardetail::kDepthMaskShader, true, ModelContent(), _decorations);
}

void LumavoModelTrackableHandler::OnDestroy() {
  OnFound.Clear();
  OnLost.Clear();
  ScanEffect.Clear();
}

}  // namespace globe
