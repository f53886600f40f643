/*
 * Decides when engine objects die and when their memory goes. Death clears the object's shared
 * anchor, which empties each Ref at once, while the memory waits in a buried list. Destroy only
 * queues a request; EndOfFrame passes those that are due to DestroyImmediate and then frees what
 * was buried. Ownership, the queue and the buried list all live in the single Registry behind R().
 */
#include "engine/scene/Object.h"

#include <algorithm>
#include <cxxabi.h>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/detail/SceneInternals.h"

namespace engine {
namespace {

// Holds the anchor, not the object pointer, so a request whose target has died and been freed in
// the meantime is recognised by its null object.
struct PendingDestroy {
  std::shared_ptr<detail::Anchor> anchor;
  double due = 0;   // scaled time, for delayed destroys
  bool delayed = false;
};

struct Owned {
  std::unique_ptr<Object> object;
  uint64_t seq = 0;  // adoption order, for stable iteration
};

struct Registry {
  std::unordered_map<Object*, Owned> owned;
  uint64_t nextSeq = 0;
  std::vector<PendingDestroy> pending;
  std::vector<std::unique_ptr<Object>> buried;
  int nextId = 0;
};

// Built on first use, so an object constructed during static initialization still finds it ready.
Registry& R() {
  static Registry r;
  return r;
}

}  // namespace

// Ids step down by two: the first object gets -2, the next -4.
Object::Object() : instanceId_(-(++R().nextId) * 2), anchor_(std::make_shared<detail::Anchor>()) {
  ENGINE_ASSERT_MAIN_THREAD("creating an engine object");
  anchor_->object = this;
}

// Covers objects deleted without a prior Kill, so their Refs do not dangle.
Object::~Object() { anchor_->object = nullptr; }

void Object::Kill() { anchor_->object = nullptr; }

std::string Object::TypeName() const {
  if (const TypeInfo* t = TypeRegistry::Of(*this)) return t->name;
  int status = 0;
  const char* mangled = typeid(*this).name();
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string out = status == 0 && demangled ? demangled : mangled;
  // __cxa_demangle allocates with malloc, hence free; a null result is harmless here.
  std::free(demangled);
  // Keeps what follows the last scope: "engine::Transform" becomes "Transform".
  auto pos = out.rfind("::");
  return pos == std::string::npos ? out : out.substr(pos + 2);
}

std::string Object::ToString() const { return name() + " (" + TypeName() + ")"; }

void Object::Destroy(Object* obj, float t) {
  if (!obj || !obj->alive()) return;
  PendingDestroy p;
  p.anchor = obj->anchor_;
  // A zero or negative t leaves delayed false, so the request is due at the next EndOfFrame
  // whatever the clock says. Queuing one object twice is harmless, as the second request finds the
  // anchor empty.
  if (t > 0) {
    p.delayed = true;
    p.due = Time::timeAsDouble() + t;
  }
  R().pending.push_back(std::move(p));
}

void Object::DestroyImmediate(Object* obj) {
  if (!obj || !obj->alive()) return;
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    SceneInternals::DestroyGameObjectNow(go);
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    SceneInternals::DestroyComponentNow(c);
  } else {
    // Killed first, so the object already reads as dead inside OnObjectDestroyed; its memory is
    // buried afterwards, not freed, because callers may still be running on it.
    obj->Kill();
    obj->OnObjectDestroyed();
    if (auto owned = ObjectRegistry::Release(obj)) ObjectRegistry::Bury(std::move(owned));
  }
}

void Object::DontDestroyOnLoad(Object* obj) {
  if (!obj || !obj->alive()) return;
  GameObject* go = dynamic_cast<GameObject*>(obj);
  if (!go)
    if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
  if (!go) return;  // assets survive scene loads anyway
  GameObject* root = go->transform()->root()->gameObject();
  SceneData& keep = SceneInternals::KeepAliveScene();
  if (root->scene().handle() == keep.handle) return;
  // A game object has one rootSlot_, so it must leave its old scene's list before joining another.
  SceneInternals::RemoveRoot(root);
  SceneInternals::AddRoot(root, keep);
}

Object* ObjectRegistry::Adopt(std::unique_ptr<Object> obj) {
  ENGINE_ASSERT_MAIN_THREAD("ObjectRegistry::Adopt");
  Object* raw = obj.get();
  auto& r = R();
  r.owned[raw] = Owned{std::move(obj), ++r.nextSeq};
  return raw;
}

void ObjectRegistry::Bury(std::unique_ptr<Object> obj) {
  if (obj) R().buried.push_back(std::move(obj));
}

std::unique_ptr<Object> ObjectRegistry::Release(Object* obj) {
  auto& r = R();
  auto it = r.owned.find(obj);
  if (it == r.owned.end()) return nullptr;
  auto out = std::move(it->second.object);
  r.owned.erase(it);
  return out;
}

void ObjectRegistry::EndOfFrame() {
  auto& r = R();
  if (!r.pending.empty()) {
    double now = Time::timeAsDouble();
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (auto& p : r.pending) {
      if (!p.anchor->object) continue;
      // The small tolerance absorbs rounding: with now = 5.0, a destroy due at 5.0000005 runs in
      // this frame.
      if (p.delayed && p.due > now + 1e-6) later.push_back(std::move(p));
      else due.push_back(std::move(p));
    }
    // The queue is replaced before any destroy runs, so hooks push into r.pending while the loop
    // walks the separate due list. The anchor is checked again there because an earlier destroy
    // may have taken a later target with it, such as a child.
    r.pending = std::move(later);
    // OnDestroy hooks may queue further destroys; those wait for the next end of frame.
    for (auto& p : due)
      if (p.anchor->object) Object::DestroyImmediate(p.anchor->object);
  }
  FreeBuried();
}

void ObjectRegistry::FreeBuried() {
  auto& r = R();
  while (!r.buried.empty()) {
    // The batch is moved out so that destructors calling Bury do not modify the vector being
    // cleared.
    auto batch = std::move(r.buried);
    r.buried.clear();
    batch.clear();  // destructors may bury more (components of a buried object): loop
  }
}

void ObjectRegistry::DestroyAll() {
  auto& r = R();
  // Queued requests are dropped because everything is about to die. Scenes go first, then whatever
  // is still alive in the registry.
  r.pending.clear();
  SceneInternals::ShutdownScenes();
  // Remaining free-standing objects (assets).
  for (Object* o : Snapshot()) {
    if (o->alive()) Object::DestroyImmediate(o);
  }
  FreeBuried();
  r.owned.clear();
}

size_t ObjectRegistry::LiveCount() {
  size_t n = 0;
  for (auto& [p, o] : R().owned) n += p->alive() ? 1 : 0;
  return n;
}

std::vector<Object*> ObjectRegistry::Snapshot() {
  auto& r = R();
  std::vector<std::pair<uint64_t, Object*>> items;
  // The map has no stable order, so entries are sorted by adoption number, which is unique. The
  // result is a copy that may include dead objects; callers check alive() while the registry
  // changes under them.
  items.reserve(r.owned.size());
  for (auto& [p, o] : r.owned) items.emplace_back(o.seq, p);
  std::sort(items.begin(), items.end());
  std::vector<Object*> out;
  out.reserve(items.size());
  for (auto& [seq, p] : items) out.push_back(p);
  return out;
}

}  // namespace engine
