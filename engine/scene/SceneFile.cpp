/*
 * Builds live object trees from scene JSON, writes such trees back to JSON, and lays that JSON out
 * as text. Loading takes two steps in a fixed order: BuildTree makes, links and fills the objects
 * while the roots stay inactive, then FinishTree logs the errors and gives the roots their own
 * active state. A mistake in an entry is collected and the reading goes on. Writing numbers the
 * objects and components first, so that references can be written as ids. Both directions use the
 * process-wide hooks kept by H(), and an entry that places a template leads back into BuildTree
 * one level deeper.
 */
#include "engine/scene/SceneFile.h"

#include <algorithm>
#include <set>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/detail/SceneTree.h"

namespace engine {
namespace {

// The loaders turn a path or address into an asset for reading, and the namers do the reverse for
// writing. When a namer returns an empty string, the writer takes it that the object has no name
// of that kind.
struct Hooks {
  SceneFile::AssetLoader loadAsset;
  SceneFile::AssetNamer assetPath;
  SceneFile::AssetLoader loadAddress;
  SceneFile::AssetNamer assetAddress;
  std::function<std::string(const std::string&)> findScene;
};

// Installed once by the layers above; not test state, so no process reset clears them.
Hooks& H() {
  // Made on the first call, so hooks can be installed during static initialisation without
  // depending on the order of source files.
  static Hooks h;
  return h;
}

// A template is built one level deeper than the entry that names it, and a document at depth 16
// may place no further template. This ends a template that contains itself with an error instead
// of endless recursion.
constexpr int kMaxTemplateDepth = 16;

// With the replace handler, invalid UTF-8 comes out as a replacement character; the default
// handler would throw, here in the middle of a message or a file.
std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// --- reading ------------------------------------------------------------------------------------

// Whether key is one of a few names (an entry's keys are checked against short fixed lists).
bool IsOneOf(std::string_view key, std::initializer_list<std::string_view> names) {
  for (std::string_view n : names)
    if (key == n) return true;
  return false;
}

// One object entry, top-level or nested. j points into the document, which must outlive the
// reader. go stays null if the entry's template could not be built, and later passes then skip the
// entry. active keeps the wanted state while the object itself is held inactive.
struct Entry {
  const Json* j = nullptr;
  int nestedParent = -1;  // index of the entry this one is nested in ("children")
  GameObject* go = nullptr;
  bool active = true;
  long long id = 0;  // 0: none (or a bad one, reported)
};

// Builds one tree in passes over a flat list of entries. It keeps references to the document and
// the options, and Run moves the result out, so a reader serves for one Run while both are alive.
class TreeReader {
 public:
  TreeReader(const Json& doc, const detail::SceneTreeOptions& opt) : doc_(doc), opt_(opt) {
    ctx_.file = opt.file;
    ctx_.loadAsset = H().loadAsset;
    ctx_.resolveAddress = H().loadAddress;
    // The callback holds this, so the reader must stay where it is while ctx_ is in use; a copied
    // or moved reader would resolve references through the old one.
    ctx_.resolveRef = [this](const Json& j) { return ResolveRef(j); };
  }

  detail::SceneTree Run() {
    if (!doc_.is_object() || !doc_.contains("objects") || !doc_["objects"].is_array()) {
      ctx_.Error("expected a document {\"objects\": [...]}");
      tree_.errors = ctx_.errors;
      return std::move(tree_);
    }
    for (auto& [k, v] : doc_.items())
      if (k != "objects" && k != "scene") ctx_.Error("unknown key '" + k + "' in the document");
    Flatten(doc_["objects"], -1, "objects");
    CollectObjectIds();
    // The passes cannot be merged. A parent may stand later in the file, so the objects must exist
    // before linking starts, and Fill must know which entries ended as roots, which is settled
    // once Parent has run for them.
    for (size_t i = 0; i < entries_.size(); ++i) Create(i);
    for (size_t i = 0; i < entries_.size(); ++i) Parent(i);
    for (size_t i = 0; i < entries_.size(); ++i) Fill(i);
    // Fixups belong to no single entry, so the labels left by the last Fill are cleared first. By
    // now the ids of objects and components are all in tree_.ids, so a reference resolved here may
    // point forward in the file.
    ctx_.objectName.clear();
    ctx_.componentName.clear();
    ctx_.fieldName.clear();
    ctx_.RunFixups();
    tree_.errors = std::move(ctx_.errors);
    return std::move(tree_);
  }

 private:
  // Appends each entry before its children, so a nested entry has a higher index than its parent.
  // If A holds B and is followed by C, the list is A (0, parent -1), B (1, parent 0), C (2, parent
  // -1).
  void Flatten(const Json& list, int parent, const std::string& where) {
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& e = list[i];
      if (!e.is_object()) {
        ctx_.Error(where + "[" + std::to_string(i) + "]: expected an object entry");
        continue;
      }
      // An index rather than a reference, because the recursion below adds to entries_ and may
      // move its elements.
      int index = static_cast<int>(entries_.size());
      entries_.push_back({&e, parent});
      if (auto c = e.find("children"); c != e.end()) {
        if (!c->is_array()) ctx_.Error("object '" + NameOf(e) + "': \"children\" must be a list");
        else Flatten(*c, index, "children");
      }
    }
  }

  // Without a usable "name", the last part of the template path serves:
  // "Transitions/SMFadeTransition" gives "SMFadeTransition". The result names new objects and also
  // labels errors raised before an object exists.
  static std::string NameOf(const Json& e) {
    if (auto n = e.find("name"); n != e.end() && n->is_string()) return n->get<std::string>();
    if (auto p = e.find("prefab"); p != e.end() && p->is_string()) {
      std::string s = p->get<std::string>();
      auto slash = s.rfind('/');
      return slash == std::string::npos ? s : s.substr(slash + 1);
    }
    return "GameObject";
  }

  // An id as written: a positive whole number. 0 when absent; -1 (reported) when bad.
  long long ReadId(const Json& e, const char* key) {
    auto it = e.find(key);
    if (it == e.end() || it->is_null()) return 0;
    // The parser stores 3.0 as a floating-point number, so it is refused here although its value
    // is whole.
    if (!it->is_number_integer() || it->get<long long>() <= 0) {
      ctx_.Error(std::string("\"") + key + "\" must be a positive whole number");
      return -1;
    }
    return it->get<long long>();
  }

  // Runs before objects are made, so that "parent" can name an entry further down. If two entries
  // share an id, the first one keeps it and the second is still built, but cannot be reached by
  // that id.
  void CollectObjectIds() {
    for (size_t i = 0; i < entries_.size(); ++i) {
      ctx_.objectName = NameOf(*entries_[i].j);
      long long id = ReadId(*entries_[i].j, "id");
      if (id <= 0) continue;
      entries_[i].id = id;
      if (!objectIds_.emplace(id, i).second) ctx_.Error("id " + std::to_string(id) + " is used twice");
    }
  }

  // Takes the ids of components and transforms, which share one number space with the objects. The
  // objects were entered during Create, so in a clash the earlier owner keeps the id. The values 0
  // (absent) and -1 (already reported) are passed over.
  void Claim(long long id, Object* obj) {
    if (id <= 0) return;
    if (!tree_.ids.emplace(id, obj).second) ctx_.Error("id " + std::to_string(id) + " is used twice");
  }

  // If the template fails, the object stays null and its id is not entered in tree_.ids, so a
  // reference to it is reported later as an unknown id.
  void Create(size_t i) {
    Entry& e = entries_[i];
    const Json& j = *e.j;
    ctx_.objectName = NameOf(j);
    if (j.contains("prefab")) {
      e.go = CreateFromTemplate(j, e.active);
    } else {
      e.go = GameObject::Create(ctx_.objectName);
      // Held inactive while it is built: no hook may see a half-made object.
      e.go->SetActive(false);
    }
    if (!e.go) return;
    // Comes after CreateFromTemplate has put the template root's state in e.active: a value in the
    // entry overrides it, and without one the template's state stands.
    if (auto a = j.find("active"); a != j.end()) {
      if (a->is_boolean()) e.active = a->get<bool>();
      else ctx_.Error("\"active\" must be true or false");
    }
    if (e.id > 0) tree_.ids.emplace(e.id, e.go);  // duplicates were reported with the object ids
  }

  // A copy of the template the entry names; rootActive gets the template root's own state.
  GameObject* CreateFromTemplate(const Json& j, bool& rootActive) {
    for (auto& [k, v] : j.items()) {
      if (!IsOneOf(k, {"prefab", "id", "name", "parent", "active", "transform", "components", "extend", "children"}))
        ctx_.Error("unknown key '" + k + "' in a template entry");
    }
    const Json& p = j["prefab"];
    if (!p.is_string()) {
      ctx_.Error("\"prefab\" must be a template path");
      return nullptr;
    }
    std::string path = p.get<std::string>();
    if (opt_.depth >= kMaxTemplateDepth) {
      ctx_.Error("template '" + path + "' nests too deep (a template that contains itself?)");
      return nullptr;
    }
    // An asset of another kind fails the cast and is reported in the same way as a missing one.
    Prefab* prefab = H().loadAsset ? dynamic_cast<Prefab*>(H().loadAsset(path, typeid(Prefab))) : nullptr;
    if (!prefab) {
      ctx_.Error(H().loadAsset ? "no template '" + path + "'" : "built-in templates are not available here");
      return nullptr;
    }
    detail::SceneTreeOptions sub;
    sub.file = prefab->file().empty() ? path : prefab->file();
    sub.depth = opt_.depth + 1;
    // The template's ids stay in t and never enter tree_.ids, so a template placed twice cannot
    // clash with itself or with this file. Entries of this file reach inside the copy by path
    // instead.
    detail::SceneTree t = detail::BuildTree(prefab->document(), sub);
    for (auto& err : t.errors) ctx_.errors.push_back(err);
    if (t.roots.empty()) return nullptr;
    GameObject* root = t.roots.front();
    // Prefab::Parse counts roots by the "parent" as written, but an entry whose parent turns out
    // to be bad also ends as a root. More than one can therefore arrive here; the first is kept
    // and the others are destroyed so that they do not stay behind unowned.
    for (size_t r = 1; r < t.roots.size(); ++r) Object::DestroyImmediate(t.roots[r]);
    if (auto n = j.find("name"); n != j.end()) {
      if (n->is_string()) root->SetName(n->get<std::string>());
      else ctx_.Error("\"name\" must be a string");
    }
    rootActive = t.rootActive.front();
    return root;
  }

  // Nesting decides the parent first, then the {"ref", "path"} form, then a plain id. Whatever
  // leaves parent null, including a bad value, makes the object a root, so it is kept and not
  // lost.
  void Parent(size_t i) {
    Entry& e = entries_[i];
    if (!e.go) return;
    const Json& j = *e.j;
    ctx_.objectName = e.go->name();
    GameObject* parent = nullptr;
    if (e.nestedParent >= 0) {
      // Null if the enclosing entry's template failed; the nested object then becomes a root.
      parent = entries_[static_cast<size_t>(e.nestedParent)].go;
      if (j.contains("parent")) ctx_.Error("a nested object cannot also give \"parent\"");
    } else if (auto at = j.find("parent"); at != j.end() && at->is_object()) {
      parent = ParentInsideCopy(*at);
    } else if (long long pid = ReadId(j, "parent"); pid != 0) {
      auto it = objectIds_.find(pid);
      if (pid < 0) {
        // reported by ReadId
      } else if (it == objectIds_.end()) {
        ctx_.Error("parent " + std::to_string(pid) + " is not an object of this file");
      } else {
        parent = entries_[it->second].go;
      }
    }
    // Tests against the links made so far. If A names B as parent and B names A, A goes below B
    // first, and then B is refused because A is already its child, so B stays a root.
    if (parent && (parent == e.go || parent->transform()->IsChildOf(e.go->transform()))) {
      ctx_.Error("parent " + parent->name() + " would make a cycle; the object stays a root");
      parent = nullptr;
    }
    if (parent) {
      e.go->transform()->SetParent(parent->transform(), false);
      return;
    }
    // No parent (or one that was reported as bad): a root of the tree.
    if (opt_.parent) e.go->transform()->SetParent(opt_.parent, false);
    // roots and rootActive run in parallel, and FinishTree pairs them by index, so they must grow
    // together. A root placed below opt_.parent is listed here as well.
    tree_.roots.push_back(e.go);
    tree_.rootActive.push_back(e.active);
    rootEntries_.insert(i);
  }

  // "parent": {"ref": id, "path": "a/b"}: the object at that path below the object of that id (a
  // placed template's copy, as a rule), so a file can add objects inside a skeleton it places.
  GameObject* ParentInsideCopy(const Json& at) {
    auto ref = at.find("ref");
    auto path = at.find("path");
    // The size test refuses extra keys, so a misspelt addition is reported rather than ignored.
    if (at.size() != 2 || ref == at.end() || !ref->is_number_integer() || path == at.end() || !path->is_string()) {
      ctx_.Error("\"parent\" is an id or {\"ref\": id, \"path\": \"a/b\"}");
      return nullptr;
    }
    auto it = objectIds_.find(ref->get<long long>());
    GameObject* base = it == objectIds_.end() ? nullptr : entries_[it->second].go;
    if (!base) {
      ctx_.Error("parent " + std::to_string(ref->get<long long>()) + " is not an object of this file");
      return nullptr;
    }
    // A template copy is complete by this pass, but this file's own entries are being linked one
    // after another. The path can therefore pass through such an entry only if it was parented
    // earlier in the list.
    Transform* target = base->transform()->Find(path->get<std::string>());
    if (!target) {
      ctx_.Error("no object at '" + path->get<std::string>() + "' below " + base->name());
      return nullptr;
    }
    return target->gameObject();
  }

  // Sets up the object after the links are made. The transform comes before the components because
  // its "type" may give the object a different transform, and "extend" comes last so that its
  // components follow the template's own.
  void Fill(size_t i) {
    Entry& e = entries_[i];
    if (!e.go) return;
    const Json& j = *e.j;
    ctx_.objectName = e.go->name();
    ctx_.componentName.clear();
    ctx_.fieldName.clear();
    // The keys of a template entry were already checked in CreateFromTemplate, with a different
    // list: it allows "extend" but neither "layer" nor "tag".
    if (!j.contains("prefab")) {
      for (auto& [k, v] : j.items()) {
        if (!IsOneOf(k, {"id", "name", "parent", "active", "layer", "tag", "transform", "components", "children"}))
          ctx_.Error("unknown key '" + k + "'");
      }
      if (auto n = j.find("name"); n != j.end() && !n->is_string()) ctx_.Error("\"name\" must be a string");
      if (auto l = j.find("layer"); l != j.end()) {
        // The range is tested on the 64-bit value before it is read as int, so a huge number
        // cannot be cut down to one that looks valid.
        if (l->is_number_integer() && l->get<long long>() >= 0 && l->get<long long>() <= 31)
          e.go->SetLayer(l->get<int>());
        else ctx_.Error("\"layer\" must be a whole number 0..31");
      }
      if (auto t = j.find("tag"); t != j.end()) {
        if (t->is_string()) e.go->SetTag(t->get<std::string>());
        else ctx_.Error("\"tag\" must be a string");
      }
    }
    if (auto t = j.find("transform"); t != j.end()) ReadTransform(*e.go, *t, j.contains("prefab"));
    // A template entry's components join the copy's root after the template's own.
    if (auto c = j.find("components"); c != j.end()) {
      if (!c->is_array()) ctx_.Error("\"components\" must be a list");
      else
        for (auto& comp : *c) ReadComponent(*e.go, comp);
    }
    if (auto x = j.find("extend"); x != j.end() && j.contains("prefab")) Extend(*e.go, *x);
    // Roots wait for FinishTree; the rest take their state now, while their root is held off.
    if (!rootEntries_.count(i)) e.go->SetActive(e.active);
  }

  // "extend": [{"path": "a/b", "components": [...], "active": bool}]: components for objects
  // inside a placed template, after their own, and their active state.
  void Extend(GameObject& root, const Json& x) {
    if (!x.is_array()) {
      ctx_.Error("\"extend\" must be a list");
      return;
    }
    for (const Json& item : x) {
      const Json* path = item.is_object() && item.contains("path") ? &item["path"] : nullptr;
      const Json* comps = item.is_object() && item.contains("components") ? &item["components"] : nullptr;
      const Json* active = item.is_object() && item.contains("active") ? &item["active"] : nullptr;
      // Counting the expected keys finds unknown ones. An item with "path" and "components" should
      // have 2 keys; a third one of another name makes its size 3, and the item is refused.
      const size_t keys = 1 + (comps ? 1 : 0) + (active ? 1 : 0);
      if (!path || !path->is_string() || (!comps && !active) || (comps && !comps->is_array()) ||
          (active && !active->is_boolean()) || item.size() != keys) {
        ctx_.Error("an \"extend\" item is {\"path\": \"a/b\", \"components\": [...], \"active\": bool}");
        continue;
      }
      Transform* target = root.transform()->Find(path->get<std::string>());
      if (!target) {
        ctx_.Error("no object at '" + path->get<std::string>() + "' below " + root.name());
        continue;
      }
      // Errors in the components below should name the inner object; the root's name is put back
      // afterwards for the next item.
      ctx_.objectName = target->name();
      if (active) target->gameObject()->SetActive(active->get<bool>());
      if (comps)
        for (auto& comp : *comps) ReadComponent(*target->gameObject(), comp);
      ctx_.objectName = root.name();
    }
  }

  // poseOnly is set for template entries, which may move, turn and scale the copy's root but not
  // change its transform type, id or other fields.
  void ReadTransform(GameObject& go, const Json& t, bool poseOnly) {
    if (!t.is_object()) {
      ctx_.Error("\"transform\" must be an object");
      return;
    }
    Transform* tr = go.transform();
    // Handled ahead of the loop, whatever the order of the keys. Adding a transform type can give
    // the object a new transform, so tr is fetched again and the pose and fields go to the one
    // that stays. If the type is bad, the present transform is kept and the other keys are still
    // read.
    if (auto type = t.find("type"); type != t.end() && !poseOnly) {
      if (!type->is_string()) {
        ctx_.Error("the transform's \"type\" must be a type name");
      } else if (*type != "Transform") {
        const TypeInfo* info = TypeRegistry::Find(type->get<std::string>());
        const TypeInfo* base = TypeRegistry::Of(typeid(Transform));
        if (!info || !base || !info->IsA(*base) || !info->add) {
          ctx_.Error("unknown transform type '" + type->get<std::string>() + "'");
        } else {
          go.AddComponent(*info);
          tr = go.transform();
        }
      }
    }
    const TypeInfo* info = TypeRegistry::Of(*tr);
    ctx_.componentName = info ? info->name : "Transform";
    for (auto& [k, v] : t.items()) {
      ctx_.fieldName = k;
      if (k == "type") {
        if (poseOnly) ctx_.Error("a template entry cannot change the transform's type");
      } else if (k == "id") {
        if (poseOnly) ctx_.Error("a template entry's transform cannot have an id");
        else Claim(ReadId(t, "id"), tr);
      } else if (k == "position") {
        // Starts from the current value, so a part that the codec leaves alone is not reset.
        Vector3 p = tr->localPosition();
        FieldCodec<Vector3>::Read(p, v, ctx_);
        tr->SetLocalPosition(p);
      } else if (k == "scale") {
        Vector3 s = tr->localScale();
        FieldCodec<Vector3>::Read(s, v, ctx_);
        tr->SetLocalScale(s);
      } else if (k == "rotation") {
        // [0, 0, 0, 1] or an object with "w" is a quaternion, while [0, 90, 0] is read as Euler
        // angles.
        bool quaternion = (v.is_array() && v.size() == 4) || (v.is_object() && v.contains("w"));
        if (quaternion) {
          Quaternion q = tr->localRotation();
          size_t before = ctx_.errors.size();
          FieldCodec<Quaternion>::Read(q, v, ctx_);
          // A longer error list is the sign that the read failed. The rotation then stays as it
          // was instead of taking a half-read quaternion.
          if (ctx_.errors.size() == before) tr->SetLocalRotation(q);
        } else {
          Vector3 e = tr->localEulerAngles();
          size_t before = ctx_.errors.size();
          FieldCodec<Vector3>::Read(e, v, ctx_);
          if (ctx_.errors.size() == before) tr->SetLocalEulerAngles(e);
        }
      } else if (poseOnly) {
        ctx_.Error("a template entry's transform gives only position, rotation and scale");
      } else if (const FieldInfo* f = info ? info->FindField(k) : nullptr) {
        ReadField(*f, *tr, v);
      } else {
        ctx_.Error("unknown field");
      }
    }
    ctx_.fieldName.clear();
    ctx_.componentName.clear();
  }

  // An exception from a field's reader becomes an error for that field, and the fields after it
  // are still read.
  void ReadField(const FieldInfo& f, Object& obj, const Json& v) {
    try {
      f.read(obj, v, ctx_);
    } catch (const std::exception& e) {
      ctx_.Error(DescribeException(e));
    }
  }

  // What rules a component out beforehand is checked before AddComponent, so a refused entry
  // leaves nothing on the object. Unknown keys and fields are reported, but the component stays.
  void ReadComponent(GameObject& go, const Json& c) {
    ctx_.componentName.clear();
    ctx_.fieldName.clear();
    if (!c.is_object()) {
      ctx_.Error("expected a component {\"type\": ..., \"fields\": {...}}");
      return;
    }
    auto type = c.find("type");
    if (type == c.end() || !type->is_string()) {
      ctx_.Error("a component needs \"type\": \"TypeName\"");
      return;
    }
    const std::string& typeName = type->get_ref<const std::string&>();
    const TypeInfo* info = TypeRegistry::Find(typeName);
    const TypeInfo* transformType = TypeRegistry::Of(typeid(Transform));
    if (!info) {
      ctx_.Error("unknown component type '" + typeName + "'");
      return;
    }
    // Labels the errors from here on, so each return below clears it again; otherwise later errors
    // would carry this component's name.
    ctx_.componentName = typeName;
    for (auto& [k, v] : c.items())
      if (k != "type" && k != "id" && k != "enabled" && k != "fields") ctx_.Error("unknown key '" + k + "'");
    if (transformType && info->IsA(*transformType)) {
      ctx_.Error("a transform goes in \"transform\", not in \"components\"");
      ctx_.componentName.clear();
      return;
    }
    if (!info->add) {
      ctx_.Error("type '" + typeName + "' cannot be added to an object");
      ctx_.componentName.clear();
      return;
    }
    Component* comp = go.AddComponent(*info);
    if (!comp) {
      ctx_.Error("the component could not be added");
      ctx_.componentName.clear();
      return;
    }
    Claim(ReadId(c, "id"), comp);
    if (auto en = c.find("enabled"); en != c.end()) {
      auto* b = dynamic_cast<Behaviour*>(comp);
      if (!en->is_boolean()) ctx_.Error("\"enabled\" must be true or false");
      else if (b) b->SetEnabled(en->get<bool>());
      else ctx_.Error("\"enabled\" applies to behaviours only");
    }
    if (auto fields = c.find("fields"); fields != c.end()) {
      if (!fields->is_object()) {
        ctx_.Error("\"fields\" must be an object");
      } else {
        for (auto& [k, v] : fields->items()) {
          ctx_.fieldName = k;
          if (const FieldInfo* f = info->FindField(k)) ReadField(*f, *comp, v);
          else ctx_.Error("unknown field");
        }
      }
    }
    ctx_.fieldName.clear();
    ctx_.componentName.clear();
  }

  // Understands {"ref": id}, with an optional "path", and {"outside": number} when the options
  // supply a resolver for it. A form it cannot resolve is reported and gives null.
  Object* ResolveRef(const Json& j) {
    if (auto r = j.find("ref"); r != j.end()) {
      if (!r->is_number_integer()) {
        ctx_.Error("expected {\"ref\": id} with a whole number");
        return nullptr;
      }
      auto it = tree_.ids.find(r->get<long long>());
      if (it == tree_.ids.end()) {
        ctx_.Error("no object or component has id " + Dump(*r) + " in this file");
        return nullptr;
      }
      // An object can be destroyed while the tree is still being built and yet stay listed under
      // its id. Such a reference becomes null without an error.
      if (!it->second->alive()) return nullptr;
      auto p = j.find("path");
      if (p == j.end()) return it->second;
      return ResolvePath(it->second, *p);
    }
    if (auto o = j.find("outside"); o != j.end() && opt_.outside && o->is_number_integer())
      return opt_.outside(o->get<long long>());
    ctx_.Error("unknown reference form " + Dump(j));
    return nullptr;
  }

  // {"ref": id, "path": "a/b"}: the object at that path below the object id (how a file reaches
  // into a template it places).
  Object* ResolvePath(Object* from, const Json& path) {
    GameObject* go = dynamic_cast<GameObject*>(from);
    // The id of a component is accepted too; the path then starts at the object that carries it.
    if (auto* c = dynamic_cast<Component*>(from)) go = c->gameObject();
    if (!path.is_string() || !go) {
      ctx_.Error("\"path\" must be a string after the id of an object");
      return nullptr;
    }
    Transform* found = go->transform()->Find(path.get<std::string>());
    if (!found) {
      ctx_.Error("no object at '" + path.get<std::string>() + "' below " + go->name());
      return nullptr;
    }
    return found->gameObject();
  }

  const Json& doc_;
  const detail::SceneTreeOptions& opt_;
  SerialContext ctx_;
  detail::SceneTree tree_;
  std::vector<Entry> entries_;
  // Object ids mapped to indexes in entries_, for finding parents. tree_.ids is the wider map,
  // which also holds transforms and components.
  std::map<long long, size_t> objectIds_;
  // Entries that ended as roots. Fill leaves their active state alone so that FinishTree can set
  // it.
  std::set<size_t> rootEntries_;
};

// --- writing ------------------------------------------------------------------------------------

class TreeWriter {
 public:
  // outside is kept by reference, so the function passed in must live until Run returns.
  TreeWriter(const std::function<Json(const Object*)>& outside) : outside_(outside) {
    ctx_.writeRef = [this](const Object* o) { return WriteRef(o); };
  }

  // Objects are numbered first and components after them: a parent and a child with nothing but
  // their transforms get 1 and 2, and the two transforms get 3 and 4. Run moves its result out, so
  // a writer serves once.
  detail::WrittenTree Run(const std::vector<GameObject*>& roots, const std::string& sceneName) {
    // Ids first: a reference may point forward in the file.
    for (GameObject* r : roots)
      if (r && r->alive()) Number(r);
    long long next = static_cast<long long>(order_.size()) + 1;
    for (GameObject* go : order_) {
      for (Component* c : go->components()) written_.ids[c] = next++;
    }
    Json objects = Json::array();
    // Writing the objects also fills places_ and referenced_. That is why component ids are added
    // in a separate step below: a later object may be the first to refer to an earlier component.
    for (GameObject* go : order_) objects.push_back(WriteObject(go));
    // Components and transforms carry an id only when something refers to them (a copy's
    // maker wants every one, to find the copy of any component).
    for (auto& [obj, at] : places_) {
      if (!referenced_.count(obj) && !outside_) continue;
      Json& node = objects[at.first];
      // Creates the "transform" key if the pose was all defaults and WriteObject had left it out.
      if (at.second < 0) node["transform"]["id"] = written_.ids[obj];
      else node["components"][static_cast<size_t>(at.second)]["id"] = written_.ids[obj];
    }
    Json doc = Json::object();
    if (!sceneName.empty()) doc["scene"] = sceneName;
    doc["objects"] = std::move(objects);
    for (auto& e : ctx_.errors) Log::Error(e);
    written_.doc = std::move(doc);
    return std::move(written_);
  }

 private:
  // Goes depth first, parent before children. An object's id is its position in order_ plus 1, and
  // WriteObject relies on this to get the position back.
  void Number(GameObject* go) {
    written_.ids[go] = static_cast<long long>(order_.size()) + 1;
    order_.push_back(go);
    for (Transform* child : go->transform()->children())
      if (child->alive()) Number(child->gameObject());
  }

  // Tries the written objects first, then the outside function if there is one, which decides
  // alone. Without it come a template's own path, the loader's path and the address. If none fits,
  // null is written and an error recorded.
  Json WriteRef(const Object* o) {
    if (auto it = written_.ids.find(o); it != written_.ids.end()) {
      // Marks the target so that Run gives it an id in the document, if it is a transform or a
      // component.
      referenced_.insert(o);
      return Json{{"ref", it->second}};
    }
    if (outside_) return outside_(o);
    // A template knows its own path in its canonical spelling; other assets ask the loader.
    if (auto* prefab = dynamic_cast<const Prefab*>(o); prefab && !prefab->path().empty())
      return Json{{"asset", prefab->path()}};
    if (H().assetPath) {
      std::string p = H().assetPath(o);
      if (!p.empty()) return Json{{"asset", p}};
    }
    if (H().assetAddress) {
      std::string a = H().assetAddress(o);
      if (!a.empty()) return Json{{"address", a}};
    }
    ctx_.Error("the reference to " + detail::TypeLabel(typeid(*o)) + " '" + o->name() +
               "' points outside the written objects and is no known asset; written as null");
    return nullptr;
  }

  static Json Floats(const Vector3& v) {
    return Json::array({detail::FloatJson(v.x), detail::FloatJson(v.y), detail::FloatJson(v.z)});
  }

  // The right side of the assignment is evaluated first, so a writer that throws leaves no key
  // behind, and the remaining fields are still written.
  void WriteFields(const TypeInfo& info, const Object& obj, Json& out) {
    for (const FieldInfo* f : info.AllFields()) {
      ctx_.fieldName = f->name;
      try {
        out[f->name] = f->write(obj, ctx_);
      } catch (const std::exception& e) {
        ctx_.Error(DescribeException(e));
      }
    }
    ctx_.fieldName.clear();
  }

  Json WriteObject(GameObject* go) {
    size_t index = static_cast<size_t>(written_.ids[go] - 1);
    ctx_.objectName = go->name();
    Json o = Json::object();
    o["id"] = written_.ids[go];
    o["name"] = go->name();
    Transform* tr = go->transform();
    // A parent outside the written set is left out, which makes this object a root of the
    // document.
    if (Transform* p = tr->parent(); p && written_.ids.count(p->gameObject())) o["parent"] = written_.ids[p->gameObject()];
    // Values equal to their defaults are left out here and below, so a missing key means the
    // default.
    if (!go->activeSelf()) o["active"] = false;
    if (go->layer() != 0) o["layer"] = go->layer();
    if (go->tag() != "Untagged") o["tag"] = go->tag();

    Json t = Json::object();
    const TypeInfo* tinfo = TypeRegistry::Of(*tr);
    ctx_.componentName = tinfo ? tinfo->name : "Transform";
    if (tinfo && tinfo->name != "Transform") t["type"] = tinfo->name;
    if (!Exact(tr->localPosition(), Vector3::zero())) t["position"] = Floats(tr->localPosition());
    Vector3 euler = tr->localEulerAngles();
    if (!Exact(euler, Vector3::zero())) t["rotation"] = Floats(euler);
    if (!Exact(tr->localScale(), Vector3::one())) t["scale"] = Floats(tr->localScale());
    // The fields of a transform type go beside the pose keys and not in a "fields" object, which
    // is how ReadTransform looks for them.
    if (tinfo) WriteFields(*tinfo, *tr, t);
    // Recorded even if no "transform" key is written, since the transform may still be referred to
    // and need an id.
    places_[tr] = {index, -1};
    ctx_.componentName.clear();
    if (!t.empty()) o["transform"] = std::move(t);

    Json comps = Json::array();
    for (Component* c : go->components()) {
      if (c == tr) continue;
      const TypeInfo* info = TypeRegistry::Of(*c);
      if (!info) {
        ctx_.Error("a component of unregistered type " + detail::TypeLabel(typeid(*c)) + " cannot be written; left out");
        continue;
      }
      ctx_.componentName = info->name;
      Json cj = Json::object();
      cj["type"] = info->name;
      if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->enabled()) cj["enabled"] = false;
      Json fields = Json::object();
      WriteFields(*info, *c, fields);
      if (!fields.empty()) cj["fields"] = std::move(fields);
      // The slot is the place in the written list, not in go->components(): the transform and
      // unregistered types are skipped there, and Run uses the slot to index the JSON.
      places_[c] = {index, static_cast<int>(comps.size())};
      comps.push_back(std::move(cj));
      ctx_.componentName.clear();
    }
    if (!comps.empty()) o["components"] = std::move(comps);
    return o;
  }

  // Compares without tolerance, because a value just off the default would otherwise be dropped
  // and come back changed.
  static bool Exact(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

  const std::function<Json(const Object*)>& outside_;
  SerialContext ctx_;
  detail::WrittenTree written_;
  std::vector<GameObject*> order_;
  std::map<const Object*, std::pair<size_t, int>> places_;  // object index, component slot (-1: transform)
  // Filled by WriteRef while the objects are written and read by Run afterwards.
  std::set<const Object*> referenced_;
};

// --- text -------------------------------------------------------------------------------------------

// Where a JSON node sits: the document's structure, a "fields" object (keys are field names,
// alphabetical), or a field value.
enum class Place { Structure, FieldNames, Value };

// Below "fields" or inside a value, everything counts as Value, so a field that happens to be
// called "components" is not laid out as structure.
Place ChildPlace(Place parent, const std::string& key) {
  if (parent != Place::Structure) return Place::Value;
  if (key == "fields") return Place::FieldNames;
  bool structural = key == "objects" || key == "children" || key == "components" || key == "transform";
  return structural ? Place::Structure : Place::Value;
}

// Keys in the order a person reads them: the format's own keys, or the components of a value in
// their usual order; anything else alphabetically after them.
int KeyRank(const std::string& k, Place place) {
  static const std::vector<std::string> structural = {
      "scene", "prefab", "id", "name", "parent", "active", "layer", "tag", "type", "enabled",
      "transform", "position", "rotation", "scale", "fields", "components", "children", "objects"};
  static const std::vector<std::string> values = {
      "x", "y", "z", "w", "width", "height", "r", "g", "b", "a", "center", "size", "extents",
      "target", "component", "method", "argument", "ref", "asset", "address"};
  // Equal ranks leave the order to the comparison by name in OrderedKeys.
  if (place == Place::FieldNames) return 0;
  const auto& order = place == Place::Value ? values : structural;
  // An unlisted key gets the length of the list as its rank, which puts it after the known ones.
  auto it = std::find(order.begin(), order.end(), k);
  return static_cast<int>(it - order.begin());
}

std::vector<std::string> OrderedKeys(const Json& o, Place place) {
  std::vector<std::string> keys;
  for (auto& [k, v] : o.items()) keys.push_back(k);
  // As a value, the keys a, b, speed and r rank 9, 8, 20 and 6, so they come out as r, b, a,
  // speed. Names break ties, which gives the same text for the same document each time.
  std::stable_sort(keys.begin(), keys.end(), [place](const std::string& a, const std::string& b) {
    int ra = KeyRank(a, place), rb = KeyRank(b, place);
    return ra != rb ? ra < rb : a < b;
  });
  return keys;
}

std::string Inline(const Json& j, Place place) {
  if (j.is_array()) {
    std::string s = "[";
    // Array items keep the place of the array, so a component inside "components" still counts as
    // structure and its "fields" is recognised.
    for (size_t i = 0; i < j.size(); ++i) s += (i ? ", " : "") + Inline(j[i], place);
    return s + "]";
  }
  if (j.is_object()) {
    std::string s = "{";
    bool first = true;
    for (const std::string& k : OrderedKeys(j, place)) {
      s += (first ? "" : ", ") + Dump(Json(k)) + ": " + Inline(j[k], ChildPlace(place, k));
      first = false;
    }
    return s + "}";
  }
  return Dump(j);
}

// Writes a value on one line if it fits and otherwise breaks it and decides again for each child.
// The caller has already written the padding and the key, so output starts in the middle of a
// line.
void Pretty(const Json& j, int indent, Place place, std::string& out) {
  constexpr size_t kWidth = 100;
  std::string flat = Inline(j, place);
  // The document and its object list always break, one object per block.
  bool structural = place == Place::Structure && j.is_object() && (j.contains("objects") || j.contains("components"));
  // At indent 4, a value of 96 characters stays on one line and one of 97 is broken. The key and a
  // trailing comma are not counted.
  if ((!j.is_structured() || flat.size() + static_cast<size_t>(indent) <= kWidth) && !structural) {
    out += flat;
    return;
  }
  std::string pad(static_cast<size_t>(indent) + 2, ' ');
  if (j.is_array()) {
    out += "[\n";
    for (size_t i = 0; i < j.size(); ++i) {
      out += pad;
      Pretty(j[i], indent + 2, place, out);
      out += i + 1 < j.size() ? ",\n" : "\n";
    }
  } else {
    out += "{\n";
    auto keys = OrderedKeys(j, place);
    for (size_t i = 0; i < keys.size(); ++i) {
      out += pad + Dump(Json(keys[i])) + ": ";
      Pretty(j[keys[i]], indent + 2, ChildPlace(place, keys[i]), out);
      out += i + 1 < keys.size() ? ",\n" : "\n";
    }
  }
  out += std::string(static_cast<size_t>(indent), ' ') + (j.is_array() ? "]" : "}");
}

}  // namespace

// --- SceneFile ------------------------------------------------------------------------------------

detail::SceneTree detail::BuildTree(const Json& doc, const SceneTreeOptions& options) {
  // The roots come back inactive and the errors unlogged; both wait for FinishTree. A caller can
  // use the time between to work on objects that are not yet switched on.
  return TreeReader(doc, options).Run();
}

// Runs after the fixups, so an object that becomes active here already has its fields and
// references. The alive test is made just before each root, because switching on an earlier one
// may have destroyed it. The errors stay in the tree for the caller.
void detail::FinishTree(SceneTree& tree) {
  for (auto& e : tree.errors) Log::Error(e);
  for (size_t i = 0; i < tree.roots.size(); ++i)
    if (tree.roots[i]->alive()) tree.roots[i]->SetActive(tree.rootActive[i]);
}

engine::Result<Json> SceneFile::Parse(const std::string& text, const std::string& file) {
  try {
    return Json::parse(text, nullptr, true, /*ignore_comments=*/true);
  } catch (const Json::exception& e) {
    // Syntax errors, and numbers too large for a double ("4e4444"), which the parser reports
    // as out of range.
    std::string what = e.what();
    if (auto p = what.find("] "); what.rfind("[json.exception", 0) == 0 && p != std::string::npos) what = what.substr(p + 2);
    return engine::Result<Json>::Failure(file + ": broken JSON: " + what);
  }
}

SceneFile::Loaded SceneFile::Load(const Json& doc, const std::string& file, Transform* parent) {
  detail::SceneTreeOptions opt;
  opt.file = file;
  opt.parent = parent;
  detail::SceneTree tree = detail::BuildTree(doc, opt);
  // The same test as in TreeReader::Run. Only a wrong document shape makes the load fail; errors
  // in single entries are returned together with the roots that could be built.
  const bool isDocument = doc.is_object() && doc.contains("objects") && doc["objects"].is_array();
  detail::FinishTree(tree);
  if (!isDocument) {
    // The reader reported why, and built nothing.
    std::string why = tree.errors.empty() ? file + ": not a scene document" : std::move(tree.errors.back());
    // The last text was moved into why, so its emptied string is removed instead of being returned
    // as a further error.
    if (!tree.errors.empty()) tree.errors.pop_back();
    return Loaded::Failure(std::move(why), std::move(tree.errors));
  }
  return Loaded(std::move(tree.roots), std::move(tree.errors));
}

// A parse failure is logged here because FinishTree, which logs the other errors, is not reached
// in that case.
SceneFile::Loaded SceneFile::LoadText(const std::string& text, const std::string& file, Transform* parent) {
  engine::Result<Json> doc = Parse(text, file);
  if (!doc) {
    Log::Error(doc.Error());
    return Loaded::Failure(doc.Error());
  }
  return Load(*doc, file, parent);
}

// The path doubles as the file name in messages. Read failures are logged here and the rest
// further down, so callers need not log again.
SceneFile::Loaded SceneFile::LoadFile(const std::string& path, Transform* parent) {
  engine::Result<std::string> text = ReadFile(path);
  if (!text) {
    Loaded r = Loaded::Failure(path + ": the file cannot be read");
    Log::Error(r.Error());
    return r;
  }
  return LoadText(*text, path, parent);
}

SceneManager::Builder SceneFile::Builder(const std::string& path) {
  // Holds a copy of the path and reads the file on each call, so changes on disk show at the next
  // load. The result can be dropped because LoadFile logs its own errors.
  return [path] { LoadFile(path); };
}

detail::WrittenTree detail::WriteTree(const std::vector<GameObject*>& roots, const std::string& sceneName,
                                      const std::function<Json(const Object*)>& outside) {
  return TreeWriter(outside).Run(roots, sceneName);
}

// Without an outside function, references that leave the tree are tried as assets, and components
// get ids only where something refers to them.
Json SceneFile::Write(const std::vector<GameObject*>& roots, const std::string& sceneName) {
  return detail::WriteTree(roots, sceneName, nullptr).doc;
}

std::string SceneFile::Format(const Json& doc) {
  std::string out;
  Pretty(doc, 0, Place::Structure, out);
  return out + "\n";
}

// The text is complete before the file is written. Problems with single fields or references are
// logged by the writer and do not make this false; false means that the file itself could not be
// written.
bool SceneFile::WriteFile(const std::string& path, const std::vector<GameObject*>& roots, const std::string& sceneName) {
  if (engine::Result<void> written = WriteFileAtomically(path, Format(Write(roots, sceneName))); !written) {
    Log::Error(path + ": the file cannot be written");
    return false;
  }
  return true;
}

// The two should mirror each other: a path returned by pathOf is written as {"asset": path} and
// has to lead load back to the same asset. Empty functions are accepted; templates are then
// reported as not available.
void SceneFile::SetAssetLoader(AssetLoader load, AssetNamer pathOf) {
  H().loadAsset = std::move(load);
  H().assetPath = std::move(pathOf);
}

// The same pairing for {"address": ...}, which the writer tries after the asset path.
void SceneFile::SetAddressResolver(AssetLoader load, AssetNamer addressOf) {
  H().loadAddress = std::move(load);
  H().assetAddress = std::move(addressOf);
}

void SceneFile::SetSceneFinder(std::function<std::string(const std::string&)> find) { H().findScene = std::move(find); }

// The finder is looked up when a scene is asked for, so it may be set before or after this call.
// With no finder, or an empty path from it, the resolver returns an empty builder.
void SceneFile::InstallSceneResolver() {
  SceneManager::SetSceneResolver([](const std::string& name) -> SceneManager::Builder {
    if (!H().findScene) return nullptr;
    std::string file = H().findScene(name);
    if (file.empty()) return nullptr;
    return Builder(file);
  });
}

}  // namespace engine
