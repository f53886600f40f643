/*
 * Carries out the steps behind the AR hubs, masks and loaders as free functions that keep no state
 * between calls; what must last, such as the count-down's time or a timing start, is passed in by
 * reference. A slide is first worked out by ViewportSlide and then applied point by point by
 * WalkSlide. For the facade, ContentAndDecorations gathers the objects and SetObjectsVisible
 * switches them. RequestGlobeTarget answers later through a callback and so checks its owner again
 * on arrival.
 */
#include "ar/lesson/detail/ARTwinShared.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/content/Resources.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace globe::ardetail {

using engine::GameObject;
using engine::Vector3;

// --- the slide ----------------------------------------------------------------------------------

namespace {
// A frame time a million times shorter than the slide is not a clock but a fault; the walk stays
// bounded however small it gets.
constexpr double kMaxSlideSteps = 1000000.0;
}  // namespace

ViewportSlide::ViewportSlide(Vector3 start, Vector3 target, float duration, float frameTime)
    : start_(start), target_(target) {
  // The negated test also catches NaN, for which each comparison is false. Returning early leaves
  // steps_ at 0, which means the target alone.
  if (!(frameTime > 0.0f) || !std::isfinite(frameTime) || !std::isfinite(duration)) return;
  // A slide of 0.15 s at 0.02 s a frame gives 7.5, so 7 steps and 8 points; at 0.2 s a frame it
  // gives 0.75 and the target alone.
  double n = std::floor(static_cast<double>(duration) / static_cast<double>(frameTime));
  if (!(n >= 1.0)) return;
  // The limit is applied while the value is still a double, because converting one too large for
  // an int is undefined.
  steps_ = static_cast<int>(std::min(n, kMaxSlideSteps));
}

Vector3 ViewportSlide::At(int i) const {
  // Also keeps the division below from dividing by zero.
  if (steps_ == 0) return target_;
  // With 7 steps, point 0 has t = 0 (start) and point 7 has t = 1 (target); the clamp holds an
  // index outside that range to the nearer end.
  float t = std::clamp(static_cast<float>(i) / static_cast<float>(steps_), 0.0f, 1.0f);
  return start_ + (target_ - start_) * t;
}

engine::Task WalkSlide(engine::Ref<engine::Transform> content, ViewportSlide slide) {
  for (int i = 0; i < slide.count(); ++i) {
    // Tested before each point, since the content may be destroyed while the task waits for the
    // next frame.
    if (!content) co_return;
    if (engine::Camera* cam = engine::Camera::main()) content->SetPosition(cam->ViewportToWorldPoint(slide.At(i)));
    // No wait follows the last point, so the task ends in the frame that applies it.
    if (i + 1 < slide.count()) co_await engine::NextFrame();
  }
}

// --- facade -------------------------------------------------------------------------------------

std::vector<GameObject*> ContentAndDecorations(GameObject* content,
                                               const std::vector<engine::Ref<GameObject>>& decorations) {
  std::vector<GameObject*> out;
  if (content) out.push_back(content);
  for (const auto& d : decorations)
    if (GameObject* go = d.get()) out.push_back(go);
  return out;
}

void SetObjectsVisible(const std::vector<GameObject*>& objects, bool visible) {
  for (GameObject* go : objects) {
    if (!go || !go->alive()) continue;
    // Objects are activated even when hiding: visibility rests on the renderers and colliders
    // alone, so hidden content remains an active object.
    go->SetActive(true);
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

// --- mode masks ---------------------------------------------------------------------------------

void SizeSideBars(engine::RectTransform* mask, engine::RectTransform* left, engine::RectTransform* right) {
  if (!mask) return;
  // A mask 2732 units wide gives bars of (2732 - 2048) / 2 = 342; one of exactly 2048 gives 0.
  const float w = (mask->rect().width - 2048.0f) * 0.5f;
  const engine::Vector2 size(w, 1536.0f);
  if (left) left->SetSizeDelta(size);
  if (right) right->SetSizeDelta(size);
}

GameObject* CountDownStep(int& time, engine::ui::Text* timer) {
  // Starting from 10, the tenth call reaches 0 and opens the dialog. The eleventh takes time to
  // -1, and later calls return here, so the dialog opens only once.
  if (time < 0) return nullptr;
  --time;
  if (timer) timer->SetText(engine::Format("{0}", time));
  if (time != 0) return nullptr;
  GameObject* dialog = nullptr;
  if (auto* prefab = engine::Resources::Load<engine::Prefab>("Prefabs/ARModeEntry")) {
    dialog = engine::Instantiate(prefab);
    if (dialog) dialog->transform()->SetLocalScale(Vector3::one());
  } else {
    engine::Log::Error("Prefabs/ARModeEntry is missing from the built-in resources");
  }
  // The text is hidden even when the dialog could not be loaded; the caller then gets null.
  if (timer) timer->gameObject()->SetActive(false);
  return dialog;
}

namespace {
// Searches depth first, an object before its children. One that bears the first name but has no
// active object at the rest of the path doesn't end the search, which goes on below it.
GameObject* FindBelow(GameObject* go, const std::string& first, const std::string& rest) {
  // Testing the object's own flag is enough, as the walk comes down through active parents only,
  // and it skips the whole branch under an inactive object.
  if (!go->alive() || !go->activeSelf()) return nullptr;
  if (go->name() == first) {
    engine::Transform* t = rest.empty() ? go->transform() : go->transform()->Find(rest);
    // Find may have passed through inactive objects on the way, so here the whole chain of parents
    // counts.
    if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
  }
  for (engine::Transform* child : std::vector<engine::Transform*>(go->transform()->children()))
    if (GameObject* hit = FindBelow(child->gameObject(), first, rest)) return hit;
  return nullptr;
}
}  // namespace

GameObject* FindActivePath(const std::string& path) {
  if (path.empty()) return nullptr;
  // Anchored at a root, or without a path at all: the engine's own lookup says it.
  if (path[0] == '/' || path.find('/') == std::string::npos) return GameObject::Find(path);
  // "MaskBox/UI" splits into "MaskBox" and "UI"; a longer path keeps its later slashes in rest,
  // which Transform::Find follows.
  const auto slash = path.find('/');
  const std::string first = path.substr(0, slash);
  const std::string rest = path.substr(slash + 1);
  for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
    for (GameObject* root : engine::SceneManager::GetSceneAt(i).GetRootGameObjects())
      if (GameObject* hit = FindBelow(root, first, rest)) return hit;
  return nullptr;
}

// --- model target -------------------------------------------------------------------------------

void RequestGlobeTarget(engine::Component* owner, std::function<void(engine::ar::ModelTargetBehaviour*)> arrived) {
  auto op = engine::ar::AREngine::CreateModelTargetAsync(kGlobeDataset, kGlobeTargetName);
  // Without an operation the request ends silently: arrived doesn't run and nothing is logged.
  if (!op) return;
  // The Ref lets the callback see whether owner still exists, which a raw pointer could not. A
  // null owner counts as gone, so its target is destroyed on arrival.
  engine::Ref<engine::Component> keep(owner);
  std::string ownerName = owner ? owner->name() : std::string();
  op->OnCompleted([keep, ownerName, arrived = std::move(arrived)](engine::AsyncOperation& done) {
    auto& result = static_cast<engine::ar::TargetOperation&>(done);
    engine::ar::ModelTargetBehaviour* target = result.target();
    // Tested ahead of the failure check, so a request that fails after its owner has gone logs
    // nothing.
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
    arrived(target);
  });
}

void LogTiming(const std::string& step, engine::DateTime& start) {
  engine::DateTime now = engine::DateTime::Now();
  auto ms = static_cast<long long>((now - start).TotalMilliseconds());
  // The old start is printed before it is overwritten, so successive calls with the same variable
  // each measure just the step since the previous call. The milliseconds are cut to a whole
  // number: 12.9 logs as 12.
  engine::Log::Info(engine::Format("---------------------{0}: {1}豪秒 {2}", step, ms, start.ToString()));
  start = now;
}

}  // namespace globe::ardetail
