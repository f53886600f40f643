// Scene and template files: object trees as JSON, read into live objects and written back.
//
// Every screen's scene is a hand-written file, so the format stays small:
//
//   {
//     "scene": "Menu",                                    // optional, informational
//     "objects": [
//       { "id": 1, "name": "Canvas", "layer": 5,
//         "transform": { "type": "RectTransform", "anchorMin": {"x": 0, "y": 0} },
//         "components": [ { "id": 11, "type": "Canvas", "fields": { "sortingOrder": 2 } } ] },
//       { "id": 2, "name": "Play", "parent": 1, "active": false, "tag": "Untagged",
//         "transform": { "position": [0, -40, 0], "rotation": [0, 0, 90], "scale": [1, 1, 1] },
//         "components": [
//           { "id": 21, "type": "Button", "enabled": true,
//             "fields": { "image": {"ref": 2}, "onClick": [ {"target": {"ref": 31}, "method": "Play"} ] } } ] },
//       { "prefab": "Transitions/SMFadeTransition", "id": 3, "name": "Fade", "parent": 1 }
//     ]
//   }
//
// "objects" is a flat list; its order is the sibling order (of the roots, and of the children of
// each parent). An object entry has:
//   id          a positive whole number, unique in the file among objects and components; needed
//               only by what refers to the object (children's "parent", references)
//   name        default "GameObject"
//   parent      the id of another object of the file (before or after this one), or {"ref": id,
//               "path": "a/b"}, the object at that path below it (inside a placed template's
//               copy); absent: a root
//   active      default true          layer   0..31, default 0          tag   default "Untagged"
//   transform   the local pose: "position" and "scale" as [x, y, z] (or {"x", "y", "z"}),
//               "rotation" as local Euler angles [x, y, z] in degrees (a quaternion
//               {"x", "y", "z", "w"} is accepted too); "type" for a Transform subtype
//               ("RectTransform"), whose reflected fields (anchors, ...) sit beside the pose; an
//               "id" when something refers to the transform itself. Absent: the identity.
//   components  [{ "id", "type": registered name, "enabled" (behaviours; default true),
//                  "fields": { field name: value in its FieldCodec form } }]
//   children    optional nested form: entries whose parent is this object (they may not give
//               "parent" themselves); handy for small subtrees
// A template entry {"prefab": "Path/Without/Ext"} places a copy of a built-in template there; it
// may give id, name, parent, active, children, a "transform" pose that replaces the template
// root's, components that join the copy's root after the template's own, and "extend": [{"path":
// "a/b", "components": [...], "active": bool}] (either or both) for objects inside the copy. References inside the template stay
// inside the copy; the file reaches into the copy with {"ref": id, "path": "a/b"}, the object at
// that path below the entry's object. So a shared scene skeleton is placed by many scenes, each
// adding its own objects and components and wiring them to the skeleton's.
// References between objects are {"ref": id} (see FieldCodec.h for every value form). A
// template (".prefab") file has the same shape with exactly one root object. Comments (// and
// /* */) are allowed: these files are written by people.
//
// Loading builds the objects through the public scene API with every hook held back: all objects,
// components, fields and references exist before any Awake or OnEnable runs (inside a scene
// builder SceneManager runs them once the scene is complete; elsewhere they run when Load
// returns, over the new trees in hierarchy order). Unknown component types, unknown keys or fields
// and bad values are reported as errors naming the file, object, component and field; the rest of
// the file still loads. Broken JSON is one error with its line and column, and nothing is built.
//
// Writing produces the same format (the flat form, pose values exact, every object with an id,
// components and transforms with one only when referred to). References to objects outside the
// written trees become {"asset": ...} or {"address": ...} when the resources layer knows the
// asset, else they are reported and written as null.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Result.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace engine {

class SceneFile {
 public:
  // A load's outcome: the file's root objects in order, and in Diagnostics() everything reported
  // (each also logged as an error). A failure (broken JSON, not a scene document) built nothing.
  using Loaded = engine::Result<std::vector<GameObject*>>;

  // Builds a document's objects into the scene being built (or the active scene); with a parent,
  // the roots become its children (keeping their local pose).
  static Loaded Load(const Json& doc, const std::string& file, Transform* parent = nullptr);
  static Loaded LoadText(const std::string& text, const std::string& file, Transform* parent = nullptr);
  static Loaded LoadFile(const std::string& path, Transform* parent = nullptr);
  // A scene builder that loads the file (SceneManager::RegisterScene, LoadSceneWith).
  static SceneManager::Builder Builder(const std::string& path);

  // Parses file text. Broken JSON fails with "file: broken JSON: ... line L, column C".
  static engine::Result<Json> Parse(const std::string& text, const std::string& file);

  // Writes object trees (each root with everything below it) as a document.
  static Json Write(const std::vector<GameObject*>& roots, const std::string& sceneName = {});
  // The document as readable text: short values on one line, keys in the format's order.
  static std::string Format(const Json& doc);
  static bool WriteFile(const std::string& path, const std::vector<GameObject*>& roots,
                        const std::string& sceneName = {});

  // --- hooks the resources and content layers install ----------------------------------------
  using AssetLoader = std::function<Object*(const std::string& key, std::type_index type)>;
  using AssetNamer = std::function<std::string(const Object*)>;
  // {"asset": path} references and {"prefab": path} entries (built-in resources).
  static void SetAssetLoader(AssetLoader load, AssetNamer pathOf);
  // {"address": key} references (the content store); unset, they are refused.
  static void SetAddressResolver(AssetLoader load, AssetNamer addressOf);
  // Finds the file of a built-in scene by name ("" if none).
  static void SetSceneFinder(std::function<std::string(const std::string& name)> find);
  // Makes SceneManager resolve built-in scene names through the scene finder. Installed at start
  // by the resources layer; a test that reset the scene manager installs it again.
  static void InstallSceneResolver();
};

}  // namespace engine
