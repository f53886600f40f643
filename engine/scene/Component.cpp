/*
 * Lets a component answer for its scene object's name, tag and transform, and gives behaviours
 * their enabled state, coroutines and calls by method name after a delay. A delayed call is itself
 * a coroutine: InvokeRepeating checks the method, starts InvokeLoop and keeps its handle in
 * invokes_, which the CancelInvoke and IsInvoking overloads search by name or as a whole.
 */
#include "engine/scene/Component.h"

#include "engine/core/Boundary.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/detail/SceneInternals.h"

namespace engine {

namespace {
// Returned by reference when there is no scene object, so it has to outlive the call.
const std::string kEmpty;
}

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const { return gameObject_ ? gameObject_->name() : kEmpty; }

void Component::SetName(const std::string& n) {
  if (gameObject_) gameObject_->SetName(n);
}

const std::string& Component::tag() const { return gameObject_ ? gameObject_->tag() : kEmpty; }

bool Component::CompareTag(const std::string& t) const { return gameObject_ && gameObject_->CompareTag(t); }

std::string Component::ToString() const { return name() + " (" + TypeName() + ")"; }

// --- Behaviour -----------------------------------------------------------------------------------

void Behaviour::SetEnabled(bool on) {
  if (enabled_ == on) return;
  // Stored before the checks below, so a change made on an inactive object or before awakening is
  // kept even though no hook runs now.
  enabled_ = on;
  if (!alive() || !gameObject() || !awoken_) return;
  if (!gameObject()->activeInHierarchy() || !SceneInternals::HooksAllowed(gameObject())) return;
  if (on) SceneInternals::EnableBehaviour(this);
  else SceneInternals::DisableBehaviour(this);
}

bool Behaviour::isActiveAndEnabled() const {
  return alive() && enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

TaskHandle Behaviour::StartCoroutine(Task task) {
  // enabled_ is not tested: a disabled behaviour on an active object can still start coroutines.
  if (!alive() || !gameObject() || !gameObject()->activeInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the the game object '" + name() + "' is inactive!", name());
    return {};
  }
  return Tasks::Start(std::move(task), this, name());
}

void Behaviour::StopCoroutine(const TaskHandle& handle) { Tasks::Stop(handle); }

void Behaviour::StopAllCoroutines() { Tasks::StopOwner(this); }

namespace {

// Parameters, not captures: the coroutine frame keeps its own copies.
Task InvokeLoop(Ref<Behaviour> self, std::string method, float delay, float repeatRate, bool repeat) {
  co_await WaitForSeconds(delay);
  while (true) {
    // Fetched afresh after every wait, since the behaviour may have been destroyed meanwhile; the
    // loop then ends.
    Behaviour* b = self.get();
    if (!b) co_return;
    const TypeInfo* type = TypeRegistry::Of(*b);
    const MethodInfo* m = type ? type->FindMethod(method) : nullptr;
    if (m) {
      Guard(method, [&self] { return self ? self->name() : std::string(); }, [&] { m->call(*b, MethodArg::None()); });
    }
    if (!repeat) co_return;
    // With delay 2 and repeatRate 0.5 the waits are 2, 0.5, 0.5 and so on, with one call after
    // each.
    co_await WaitForSeconds(repeatRate);
  }
}

}  // namespace

// The negative rate makes repeat false, so InvokeLoop returns after one call.
void Behaviour::Invoke(const std::string& method, float time) { InvokeRepeating(method, time, -1); }

void Behaviour::InvokeRepeating(const std::string& method, float time, float repeatRate) {
  const TypeInfo* type = TypeRegistry::Of(*this);
  const MethodInfo* m = type ? type->FindMethod(method) : nullptr;
  if (!m || m->arg != MethodArg::Kind::None) {
    Log::Error("Trying to Invoke method: " + TypeName() + "." + method + " couldn't be called.", name());
    return;
  }
  bool repeat = repeatRate >= 0;
  if (repeat && repeatRate <= 0) {
    Log::Error("InvokeRepeating: the repeat rate must be above 0", name());
    return;
  }
  // Finished entries are dropped only here, so the list may hold some in between; IsInvoking
  // therefore tests running() too.
  std::erase_if(invokes_, [](const PendingInvoke& p) { return !p.task.running(); });
  // Owned by the tag's address rather than by this, which keeps these calls apart from the
  // coroutines StopAllCoroutines stops.
  TaskHandle h = Tasks::Start(InvokeLoop(Ref<Behaviour>(this), method, time, repeatRate, repeat),
                              &invokeOwnerTag_, name());
  invokes_.push_back({method, h});
}

void Behaviour::CancelInvoke() {
  // Detached first, so a change to invokes_ while tasks are being stopped cannot upset the loop.
  auto list = std::move(invokes_);
  invokes_.clear();
  for (auto& p : list) Tasks::Stop(p.task);
}

void Behaviour::CancelInvoke(const std::string& method) {
  std::vector<PendingInvoke> keep;
  auto list = std::move(invokes_);
  invokes_.clear();
  for (auto& p : list) {
    if (p.method == method) Tasks::Stop(p.task);
    else keep.push_back(std::move(p));
  }
  // Appended rather than assigned, to keep entries added during the stops.
  for (auto& p : keep) invokes_.push_back(std::move(p));
}

bool Behaviour::IsInvoking() const {
  for (auto& p : invokes_)
    if (p.task.running()) return true;
  return false;
}

bool Behaviour::IsInvoking(const std::string& method) const {
  for (auto& p : invokes_)
    if (p.method == method && p.task.running()) return true;
  return false;
}

}  // namespace engine
