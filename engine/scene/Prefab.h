// Prefab: a template asset, the parsed document of one object tree, ready to be copied into a
// scene with Instantiate (engine/scene/Instantiate.h).
//
//   Prefab* fade = Resources::Load<Prefab>("Transitions/SMFadeTransition");
//   GameObject* copy = Instantiate(fade, canvas->transform());   // "SMFadeTransition(Clone)"
//
// Built-in templates are ".prefab" files below resources/ (the resources layer registers their
// loader); the content store makes them from its own files. A template keeps the JSON rather
// than live objects: a copy is built from it each time, so a template never runs hooks, never
// shows up in a scene and cannot be changed by what a copy does. The document has the scene-file
// shape (engine/scene/SceneFile.h) with exactly one root object.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Result.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;

class Prefab : public Object {
 public:
  // file names the template in messages; path is its key for references ({"asset": path}).
  Prefab(std::string name, Json document, std::string file, std::string path = {});
  ~Prefab() override;

  // Parses template text. Broken JSON or a document without exactly one root object fails with
  // a text naming the file.
  static Result<std::unique_ptr<Prefab>> Parse(const std::string& text, const std::string& name, const std::string& file,
                                               const std::string& path = {});
  // Parse for the resource loaders: a failure is logged and the result is null.
  static std::unique_ptr<Prefab> FromText(const std::string& text, const std::string& name, const std::string& file,
                                          const std::string& path = {});
  // A template of a live object tree (tools; templates made at run time).
  static std::unique_ptr<Prefab> FromObject(GameObject* root);

  const Json& document() const { return *document_; }
  const std::string& file() const { return file_; }
  const std::string& path() const { return path_; }
  std::string TypeName() const override { return "Prefab"; }

 private:
  std::unique_ptr<const Json> document_;  // never null
  std::string file_;
  std::string path_;
};

}  // namespace engine
