/*
 * Moves one globe model between hidden, shown in front of the camera and laid over its tracked
 * target. The mode methods set visibility and surface shader together through SetModelFacade and
 * tell listeners through events. Work that outlives a call runs in two tasks, slide_ and
 * delayedShow_; the found and lost handlers stop both before starting their own, so a late task
 * can't undo a newer mode. firstLost, _easyVR and _showVR carry the state from one call to the
 * next.
 */
#include "ar/lesson/LumavoModelTrackableHandler.h"

#include "ar/shared/HubSteps.h"
#include "engine/core/Log.h"
#include "engine/scene/Codecs.h"
#include "engine/tasks/Task.h"

namespace globe {

using engine::GameObject;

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
  // A target that arrived before any content was switched off by SetModelTarget; this is where it
  // is switched on again.
  if (auto* target = _modelTarget.get()) target->SetEnabled(true);
  LoadCompleted();
}

void LumavoModelTrackableHandler::SetModelTarget(engine::ar::ModelTargetBehaviour* target) {
  // LoadCompleted is raised before the new target is stored, so a subscriber that reads
  // modelTarget() during the event still gets the previous one.
  if (ModelContent()) LoadCompleted();
  else if (target) target->SetEnabled(false);
  _modelTarget = target;
}

void LumavoModelTrackableHandler::SetDecorations(std::vector<engine::Ref<GameObject>> objects) {
  // The list is stored first so that the facade call hides the new objects; those of the old list
  // keep whatever state they had. Content on show at the time is hidden too.
  _decorations = std::move(objects);
  SetModelFacade(ardetail::kLitShader, false, ModelContent(), _decorations);
}

void LumavoModelTrackableHandler::SetModelFacade(const std::string& shaderName, bool visible, GameObject* content,
                                                 const std::vector<engine::Ref<GameObject>>& decorations) {
  ardetail::SetContentVisible(content, decorations, visible);
  ardetail::SetSurfaceShader(polySurface.get(), shaderName);
}

// --- modes --------------------------------------------------------------------------------------

void LumavoModelTrackableHandler::SetToLostMode() {
  // firstLost has to be cleared before HandleLost runs below, which would otherwise use up the
  // flag and return without a slide.
  if (ardetail::SwitchARCamera(false)) firstLost = false;
  if (!ModelContent()) return;
  // HandleLost passes EasyVR() on as the visibility, so without this line content that was never
  // found would slide in hidden.
  SetEasyVR(true);
  OnFound("");
  HandleLost();
}

void LumavoModelTrackableHandler::SetToScanMode() {
  if (ardetail::SwitchARCamera(true)) firstLost = true;
  SetModelFacade(ardetail::kLitShader, false, ModelContent(), _decorations);
  OnScanMode();
}

void LumavoModelTrackableHandler::HandleLost() {
  // Having no stored target passes this test, so SetToLostMode also works before the target has
  // arrived.
  if (_modelTarget && !_modelTarget->enabled()) return;
  // The lost that is swallowed here changes no content and raises no OnLost; the next one runs the
  // whole path.
  if (firstLost) {
    firstLost = false;
    return;
  }
  engine::Log::Info("-------------  HandleLost start");
  // Only _showVR drops. _easyVR stays true once a found or SetToLostMode has raised it, and that
  // makes the content visible in the facade call below.
  _showVR = false;
  // The show of an earlier found must not fire once the content is back in front of the camera.
  StopCoroutine(delayedShow_);
  if (GameObject* content = ModelContent()) {
    StopCoroutine(slide_);
    slide_ = StartCoroutine(SetGameObjPosition(content));
    SetModelFacade(ardetail::kLitShader, EasyVR(), content, _decorations);
  }
  OnLost("");
  engine::Log::Info("-------------  HandleLost end");
}

void LumavoModelTrackableHandler::HandleFound() {
  engine::Log::Info("-------------  HandleFound start");
  StopCoroutine(slide_);
  SetShowVR(true);
  // The content stays hidden while it is moved onto the target, so the jump from its 3-D place
  // isn't seen; DelayedShow makes it visible later with the same shader.
  SetModelFacade(ardetail::kDepthMaskShader, false, ModelContent(), _decorations);
  ardetail::PutOnTarget(ModelContent(), modelTarget());
  ScanEffect(polySurface.get());
  // A repeated found starts the pause afresh: with a pause of 0.45 s, founds at 0 s and 0.3 s give
  // one show at about 0.75 s.
  StopCoroutine(delayedShow_);
  delayedShow_ = StartCoroutine(DelayedShow(ardetail::kShowDelay));
  OnFound("");
  engine::Log::Info("-------------  HandleFound end");
}

// --- tasks --------------------------------------------------------------------------------------

engine::Task LumavoModelTrackableHandler::SetGameObjPosition(engine::Ref<GameObject> content) {
  return ardetail::SlideIntoView(std::move(content), kCameraLen);
}

engine::Task LumavoModelTrackableHandler::DelayedShow(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  // The flag is tested after the wait because a lost may have come in between. Content and
  // decorations are read here too, so ones replaced during the pause are shown in their new form.
  if (ShowVR()) SetModelFacade(ardetail::kDepthMaskShader, true, ModelContent(), _decorations);
}

void LumavoModelTrackableHandler::OnDestroy() {
  OnFound.Clear();
  OnLost.Clear();
  ScanEffect.Clear();
}

}  // namespace globe
