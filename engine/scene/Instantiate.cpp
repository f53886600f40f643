/*
 * Clones a live object by writing its tree to a document and building new objects from it; a
 * prefab already holds a document, so it goes straight to the build. Both routes end in Place,
 * which names, poses and parents the new root before FinishTree lets hooks run, so hooks see the
 * final placement. Cloning a component clones its whole game object and then finds the counterpart
 * through the ids shared by the written and the built tree.
 */
#include "engine/scene/Instantiate.h"

#include <optional>

#include "engine/core/Error.h"
#include "engine/scene/detail/SceneTree.h"

namespace engine {
namespace {

struct Pose {
  Vector3 position;
  Quaternion rotation;
};

void RequireAlive(const Object* original) {
  if (!original || !original->alive()) throw ArgumentError("The Object you want to instantiate is null.");
}

// Puts a freshly built root (a root of its scene, holding its local pose) in place, names it, and
// lets its hooks run.
GameObject* Place(detail::SceneTree& tree, Transform* parent, bool worldPositionStays, const std::optional<Pose>& world,
                  const std::optional<Pose>& keepWorld) {
  // An empty tree is still finished, and the caller gets null.
  if (tree.roots.empty()) {
    detail::FinishTree(tree);
    return nullptr;
  }
  GameObject* root = tree.roots.front();
  root->SetName(root->name() + "(Clone)");
  Transform* t = root->transform();
  // The order of these three steps matters. The kept pose is set while the copy is still a root,
  // so that SetParent can preserve it when worldPositionStays is true; an explicit world pose
  // comes last, so it overrides whatever parenting produced.
  if (keepWorld) t->SetPositionAndRotation(keepWorld->position, keepWorld->rotation);
  if (parent) t->SetParent(parent, worldPositionStays);
  if (world) t->SetPositionAndRotation(world->position, world->rotation);
  detail::FinishTree(tree);
  return root;
}

// Holds both halves of the mapping: written.ids leads from an original to its id, tree.ids from
// that id to the new object.
struct Copy {
  detail::SceneTree tree;
  detail::WrittenTree written;
};

// Writes the original's tree and builds it again; whatever lies outside the tree is carried over
// as the same object, by a table only this copy knows.
Copy CopyTree(GameObject* original) {
  // Both callbacks share this table, and each holds a reference that keeps it alive. The writer
  // appends an outside object and emits its index, so the first becomes {"outside": 0}; the reader
  // turns the index back into the object, or null if it is out of range. The entries are Refs, so
  // an object destroyed in between reads as empty.
  auto outside = std::make_shared<std::vector<Ref<Object>>>();
  Copy c;
  c.written = detail::WriteTree({original}, {}, [outside](const Object* o) {
    outside->push_back(Ref<Object>(const_cast<Object*>(o)));
    return Json{{"outside", static_cast<long long>(outside->size() - 1)}};
  });
  detail::SceneTreeOptions opt;
  opt.file = "Instantiate(" + original->name() + ")";
  opt.outside = [outside](long long k) -> Object* {
    return k >= 0 && k < static_cast<long long>(outside->size()) ? (*outside)[static_cast<size_t>(k)].get_obj() : nullptr;
  };
  c.tree = detail::BuildTree(c.written.doc, opt);
  return c;
}

GameObject* CloneObject(GameObject* original, Transform* parent, bool worldPositionStays,
                        const std::optional<Pose>& world, Copy* out = nullptr) {
  Copy c = CopyTree(original);
  Transform* ot = original->transform();
  // Without a parent, or keeping the world pose, the copy starts where the original is. A root
  // original's local pose already is its world pose (and keeps its Euler angles exactly).
  std::optional<Pose> keep;
  // An original at local (1,0,0) under an unrotated, unscaled parent at (10,0,0) is at world
  // (11,0,0); without this a parentless copy would land at (1,0,0).
  if ((!parent || worldPositionStays) && ot->parent()) keep = Pose{ot->position(), ot->rotation()};
  // While the copy is a root, its local scale is its world scale, so it takes the original's
  // combined scale before Place parents it: local 2 under a parent of scale 3 becomes 6.
  if (parent && worldPositionStays && !c.tree.roots.empty()) c.tree.roots.front()->transform()->SetLocalScale(ot->lossyScale());
  GameObject* root = Place(c.tree, parent, worldPositionStays, world, keep);
  // Moved out only after Place has finished with the tree; CloneComponent needs the id maps.
  if (out) *out = std::move(c);
  return root;
}

Component* CloneComponent(Component* original, Transform* parent, bool worldPositionStays,
                          const std::optional<Pose>& world) {
  RequireAlive(original);
  GameObject* go = original->gameObject();
  // A component without a game object raises the same ArgumentError as a null original.
  RequireAlive(go);
  Copy c;
  GameObject* root = CloneObject(go, parent, worldPositionStays, world, &c);
  if (!root) return nullptr;
  // Goes from original to id, then from id to copy; a miss in either map gives null.
  auto id = c.written.ids.find(original);
  if (id == c.written.ids.end()) return nullptr;
  auto copy = c.tree.ids.find(id->second);
  return copy == c.tree.ids.end() ? nullptr : dynamic_cast<Component*>(copy->second);
}

GameObject* CloneTemplate(Prefab* prefab, Transform* parent, bool worldPositionStays, const std::optional<Pose>& world) {
  RequireAlive(prefab);
  detail::SceneTreeOptions opt;
  // A prefab without a file is labelled by its name.
  opt.file = prefab->file().empty() ? prefab->name() : prefab->file();
  detail::SceneTree tree = detail::BuildTree(prefab->document(), opt);
  return Place(tree, parent, worldPositionStays, world, std::nullopt);
}

}  // namespace

GameObject* Instantiate(GameObject* original, Transform* parent, bool worldPositionStays) {
  RequireAlive(original);
  return CloneObject(original, parent, worldPositionStays, std::nullopt);
}

GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
  RequireAlive(original);
  // worldPositionStays is false because the explicit pose is applied after parenting anyway; the
  // copy also keeps the original's local scale this way.
  return CloneObject(original, parent, false, Pose{position, rotation});
}

Component* Instantiate(Component* original, Transform* parent, bool worldPositionStays) {
  return CloneComponent(original, parent, worldPositionStays, std::nullopt);
}

Component* Instantiate(Component* original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
  return CloneComponent(original, parent, false, Pose{position, rotation});
}

GameObject* Instantiate(Prefab* prefab, Transform* parent, bool worldPositionStays) {
  return CloneTemplate(prefab, parent, worldPositionStays, std::nullopt);
}

GameObject* Instantiate(Prefab* prefab, const Vector3& position, const Quaternion& rotation, Transform* parent) {
  return CloneTemplate(prefab, parent, false, Pose{position, rotation});
}

}  // namespace engine
