// The contact pass: which colliders overlap in this FixedUpdate step, and the trigger and
// collision messages that follow (rules at the top of Physics.h).
//
// Only pairs with a body can ever message, so the pass tests the colliders of bodies against every
// other collider (bounds first, then the exact shapes); static colliders are never tested against
// each other. Pairs persist between steps, keyed by the two colliders and the kind of contact.
#include <algorithm>

#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/PhysicsInternal.h"
#include "engine/scene/GameObject.h"

namespace engine {

using physics_detail::Contact;
using physics_detail::Shape;

namespace {

struct Pair {
  Ref<Collider> a, b;
  bool trigger = false;
  Contact contact;  // on b, normal from b to a
};

struct ContactState {
  std::vector<Pair> pairs;  // the overlaps of the last step, in the order they began
};

ContactState& C() {
  static auto* s = [] {
    RegisterProcessReset([] { C() = ContactState(); });
    return new ContactState();
  }();
  return *s;
}

bool SamePair(const Pair& p, const Collider* a, const Collider* b, bool trigger) {
  return p.trigger == trigger && ((p.a.get() == a && p.b.get() == b) || (p.a.get() == b && p.b.get() == a));
}

// The objects a collider's messages go to: its own, then its body's when that is another object.
std::vector<GameObject*> Recipients(Collider* c) {
  std::vector<GameObject*> out{c->gameObject()};
  Rigidbody* rb = c->attachedRigidbody();
  if (rb && rb->gameObject() != c->gameObject()) out.push_back(rb->gameObject());
  return out;
}

enum class Phase { Enter, Stay, Exit };

void SendTrigger(Collider* self, Collider* other, Phase phase) {
  static const char* kHooks[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
  for (GameObject* go : Recipients(self)) {
    physics_detail::SendToObject<ITriggerHandler>(go, kHooks[static_cast<int>(phase)], [&](ITriggerHandler& h) {
      if (!other->alive()) return;
      switch (phase) {
        case Phase::Enter: h.OnTriggerEnter(other); break;
        case Phase::Stay: h.OnTriggerStay(other); break;
        case Phase::Exit: h.OnTriggerExit(other); break;
      }
    });
  }
}

// contact: on other's surface, normal from other towards self.
void SendCollision(Collider* self, Collider* other, const Contact* contact, Phase phase) {
  static const char* kHooks[] = {"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"};
  std::vector<ContactPoint> points;
  if (contact) {
    ContactPoint p;
    p.point = contact->point;
    p.normal = contact->normal;
    p.separation = contact->separation;
    p.this_ = Ref<Collider>(self);
    p.other_ = Ref<Collider>(other);
    points.push_back(p);
  }
  Collision collision(other, std::move(points));
  for (GameObject* go : Recipients(self)) {
    physics_detail::SendToObject<ICollisionHandler>(go, kHooks[static_cast<int>(phase)], [&](ICollisionHandler& h) {
      if (!other->alive()) return;
      switch (phase) {
        case Phase::Enter: h.OnCollisionEnter(&collision); break;
        case Phase::Stay: h.OnCollisionStay(&collision); break;
        case Phase::Exit: h.OnCollisionExit(&collision); break;
      }
    });
  }
}

void Send(const Pair& p, Phase phase) {
  Collider* a = p.a.get();
  Collider* b = p.b.get();
  if (p.trigger) {
    if (a && b) SendTrigger(a, b, phase);
    a = p.a.get(), b = p.b.get();  // a handler may have destroyed either
    if (a && b) SendTrigger(b, a, phase);
    return;
  }
  Contact flipped{p.contact.point + p.contact.normal * p.contact.separation, -p.contact.normal, p.contact.separation};
  bool touching = phase != Phase::Exit;
  if (a && b) SendCollision(a, b, touching ? &p.contact : nullptr, phase);
  a = p.a.get(), b = p.b.get();
  if (a && b) SendCollision(b, a, touching ? &flipped : nullptr, phase);
}

bool StillInWorld(const Pair& p) {
  Collider* a = p.a.get();
  Collider* b = p.b.get();
  return a && b && a->inWorld() && b->inWorld();
}

}  // namespace

void Physics::Simulate(float /*step*/) {
  std::vector<Collider*> colliders = Collider::allColliders();
  struct Entry {
    Collider* c;
    Rigidbody* body;
    Shape shape;
  };
  std::vector<Entry> entries;
  entries.reserve(colliders.size());
  for (Collider* c : colliders) {
    Rigidbody* rb = c->attachedRigidbody();
    if (rb && !rb->detectCollisions) continue;
    Entry e{c, rb, {}};
    c->GetShape(e.shape);
    if (e.shape.kind != Shape::Kind::None) entries.push_back(std::move(e));
  }

  // This step's overlaps.
  std::vector<Pair> found;
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& a = entries[i];
    if (!a.body) continue;
    for (size_t j = 0; j < entries.size(); ++j) {
      const Entry& b = entries[j];
      if (j == i || (b.body && j < i)) continue;  // a pair of two bodies is tested once
      if (a.body == b.body) continue;             // colliders of one body never meet
      bool trigger = a.c->isTrigger() || b.c->isTrigger();
      if (!trigger && a.body->isKinematic && (!b.body || b.body->isKinematic)) continue;
      if (physics_detail::LayersIgnoreEachOther(a.c->gameObject()->layer(), b.c->gameObject()->layer())) continue;
      if (!a.shape.aabb.Intersects(b.shape.aabb)) continue;
      if (physics_detail::PairIgnored(a.c, b.c)) continue;
      Pair p{Ref<Collider>(a.c), Ref<Collider>(b.c), trigger, {}};
      if (!physics_detail::ShapesOverlap(a.shape, b.shape, &p.contact)) continue;
      found.push_back(std::move(p));
    }
  }

  // Match them with the last step's: Exit for the ended ones, Enter for the new, Stay for the rest.
  std::vector<Pair> previous = std::move(C().pairs);
  std::vector<Pair> exits, next;
  std::vector<bool> wasThere(found.size(), false);
  for (Pair& old : previous) {
    auto it = std::find_if(found.begin(), found.end(),
                           [&](const Pair& f) { return SamePair(f, old.a.get(), old.b.get(), old.trigger); });
    if (it == found.end()) {
      // A pair whose collider left the world is forgotten without a message, as in the original.
      if (StillInWorld(old)) exits.push_back(old);
      continue;
    }
    size_t k = static_cast<size_t>(it - found.begin());
    wasThere[k] = true;
    // Keep the old pair's order of the two colliders so each side keeps its role.
    Pair kept = old;
    kept.contact = it->a.get() == old.a.get() ? it->contact
                                              : Contact{it->contact.point + it->contact.normal * it->contact.separation,
                                                        -it->contact.normal, it->contact.separation};
    next.push_back(std::move(kept));
  }
  size_t stays = next.size();
  for (size_t k = 0; k < found.size(); ++k)
    if (!wasThere[k]) next.push_back(found[k]);
  C().pairs = next;

  for (const Pair& p : exits) Send(p, Phase::Exit);
  for (size_t k = stays; k < next.size(); ++k) Send(next[k], Phase::Enter);
  for (size_t k = 0; k < stays; ++k) Send(next[k], Phase::Stay);
}

}  // namespace engine
