/*
 * Carries out the steps that the AR hubs and target loaders share: moving content into view,
 * showing or hiding it, and obtaining and binding the model target. The functions keep no state
 * between calls; what must survive a wait travels in a Ref, which is tested again before use.
 * SlideIntoView spreads its work over frames and RequestGlobeTarget finishes in a callback, so
 * objects may vanish in between. The other functions finish within the call.
 */
#include "ar/shared/HubSteps.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Transform.h"
#include "frame/common/TransformExtensionsFunctionCorvel.h"

namespace globe::ardetail {

using engine::GameObject;
using engine::Vector3;

// --- the slide ----------------------------------------------------------------------------------

namespace {
// Also keeps the conversion to int defined, since a float beyond the range of int must not be
// cast.
constexpr float kMaxSlideSteps = 1e6f;
}  // namespace

ViewportSlide::ViewportSlide(Vector3 start, Vector3 target, float duration, float frameTime)
    : start_(start), target_(target) {
  // Written as !(x > 0) because that also catches not-a-number, which x <= 0 would let through.
  // Returning here leaves steps_ at 0, the target alone.
  if (!(frameTime > 0) || !std::isfinite(frameTime) || !(duration > 0) || !std::isfinite(duration)) return;
  const float n = std::floor(duration / frameTime);
  // With 0.15 s and a frame time of 1/30 s the quotient is about 4.5, so 4 steps and 5 points.
  steps_ = n >= 1 ? static_cast<int>(std::min(n, kMaxSlideSteps)) : 0;
}

Vector3 ViewportSlide::At(int i) const {
  // Avoids dividing by zero below.
  if (steps_ == 0) return target_;
  // Indexes outside 0 to steps_ give the nearest end. With 4 steps, point 2 has t = 0.5; for a
  // camera distance of 0.55 that is halfway from (1, 1, 1.1) to (0.5, 0.5, 0.55), so (0.75, 0.75,
  // 0.825).
  const float t = std::clamp(static_cast<float>(i) / static_cast<float>(steps_), 0.0f, 1.0f);
  return start_ + (target_ - start_) * t;
}

engine::Task SlideIntoView(engine::Ref<GameObject> content, float cameraLen) {
  if (!content) co_return;
  // Without such an object the content keeps its parent and still slides.
  if (GameObject* rig = GameObject::Find("ARCamera")) content->transform()->SetParent(rig->transform(), true);
  const ViewportSlide slide(Vector3(1, 1, 2 * cameraLen), Vector3(0.5f, 0.5f, cameraLen), kSlideDuration,
                            engine::Time::deltaTime());
  for (int i = 0; i < slide.count(); ++i) {
    // The wait comes before every point but the first, so no frame is spent after the last one.
    if (i > 0) co_await engine::NextFrame();
    // Fetched anew for each point, as the content may have been destroyed during the wait.
    GameObject* go = content.get();
    if (!go) co_return;
    if (engine::Camera* cam = engine::Camera::main()) go->transform()->SetPosition(cam->ViewportToWorldPoint(slide.At(i)));
  }
}

// --- facade -------------------------------------------------------------------------------------

void SetContentVisible(GameObject* content, const std::vector<engine::Ref<GameObject>>& decorations, bool visible) {
  std::vector<GameObject*> objects;
  if (content) objects.push_back(content);
  for (const auto& d : decorations)
    if (GameObject* go = d.get()) objects.push_back(go);
  for (GameObject* go : objects) {
    // Done when hiding too: renderers and colliders carry the visibility, while the objects
    // themselves stay active.
    go->SetActive(true);
    // Inactive children are included so that one activated later already has the right state.
    for (engine::Renderer* r : go->GetComponentsInChildren<engine::Renderer>(/*includeInactive=*/true))
      r->SetEnabled(visible);
    for (engine::Collider* c : go->GetComponentsInChildren<engine::Collider>(/*includeInactive=*/true))
      c->SetEnabled(visible);
  }
}

void SetSurfaceShader(engine::Renderer* surface, const std::string& shaderName) {
  if (!surface || surface->materialCount() == 0) return;
  engine::Shader* shader = engine::Shader::Find(shaderName);
  if (!shader) return;
  for (engine::Material* m : surface->materials())
    if (m) m->SetShader(shader);
}

// --- tracking -----------------------------------------------------------------------------------

bool SwitchARCamera(bool on) {
  engine::ar::ARCameraBehaviour* cam = engine::ar::AREngine::cameraBehaviour();
  if (!cam) return false;
  cam->SetEnabled(on);
  return true;
}

void PutOnTarget(GameObject* content, engine::ar::ModelTargetBehaviour* target) {
  if (!content || !target) return;
  content->transform()->SetParent(target->transform(), true);
  // Must follow the reparenting: the local values are relative to the parent, so resetting them
  // now puts the content at the target's origin and drops the world pose just kept.
  TransformExtensionsFunctionCorvel::LocalReset(content->transform());
}

void HideObjectAt(const std::string& path) {
  if (GameObject* go = GameObject::Find(path)) go->SetActive(false);
}

// --- the globe's model target -------------------------------------------------------------------

void RequestGlobeTarget(engine::Component* owner, std::function<void(engine::ar::ModelTargetBehaviour*)> arrived) {
  engine::ar::TargetOperationPtr op = engine::ar::AREngine::CreateModelTargetAsync(kGlobeDataset, kGlobeTargetName);
  if (!op) return;
  // A null owner counts as gone, so a target that arrives for it is destroyed.
  engine::Ref<engine::Component> keep(owner);
  std::string ownerName = owner ? owner->name() : std::string();
  // The callback holds no reference to the operation, so the operation does not keep itself alive.
  op->OnCompleted([keep, ownerName, arrived = std::move(arrived)](engine::AsyncOperation& done) {
    auto& result = static_cast<engine::ar::TargetOperation&>(done);
    engine::ar::ModelTargetBehaviour* target = result.target();
    // Tested before the failure check, so a failed request whose owner is gone is not logged.
    if (!keep) {
      // Its scene or loader is gone: nobody will hand this target over or unbind it.
      if (target) engine::Object::Destroy(target->gameObject());
      return;
    }
    if (done.failed() || !target) {
      engine::Log::Error(engine::Format("model target \"{0}\" of \"{1}\" could not be created: {2}", kGlobeTargetName,
                                        kGlobeDataset, done.error()),
                         ownerName);
      return;
    }
    if (arrived) arrived(target);
  });
}

// The target must not be null. Either action may be empty.
void BindFoundAndLost(engine::ar::ModelTargetBehaviour* target, std::function<void()> found, std::function<void()> lost) {
  auto* events = target->gameObject()->AddComponent<engine::ar::DefaultObserverEventHandler>();
  events->statusFilter = engine::ar::DefaultObserverEventHandler::StatusFilter::Tracked_ExtendedTracked;
  // An empty std::function throws when called, so only a filled one becomes a listener.
  if (found) events->OnTargetFound.AddListener(std::move(found));
  if (lost) events->OnTargetLost.AddListener(std::move(lost));
}

void LogTiming(const std::string& step, engine::DateTime& start) {
  const engine::DateTime now = engine::DateTime::Now();
  // Truncation goes toward zero: 12.9 ms is logged as 12.
  const auto ms = static_cast<long long>(std::trunc((now - start).TotalMilliseconds()));
  engine::Log::Info(engine::Format("---------------------{0}: {1}豪秒 {2}", step, ms, start.ToString()));
  // Uses the time read at the top, so successive calls measure adjoining intervals, and the time
  // spent logging counts toward the next step.
  start = now;
}

}  // namespace globe::ardetail
