/*
 * Turns a manifest of recipes into a folder of content files and, when the manifest has labels, a
 * catalogue that lists them. Build reads the manifest, checks sources and references, orders the
 * assets so that inputs come first, and has Maker produce each file in a work folder before it is
 * copied to its place. A stamp per file, holding the recipe hash and the digest and size of the
 * output, lets a later run keep what has not changed. Entry faults are gathered and reported
 * together, while a BuildError elsewhere ends the run.
 */
#include "tools/content-builder/ContentBuilder.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "engine/content/Catalogue.h"
#include "engine/content/Sha256.h"
#include "engine/platform/Files.h"
#include "tools/content-builder/AnimatedModel.h"
#include "tools/content-builder/GlobeModel.h"
#include "tools/content-builder/Regions.h"
#include "tools/content-builder/ShapeModel.h"
#include "tools/content-builder/Process.h"

namespace fs = std::filesystem;

namespace contentbuilder {
namespace {

using Json = nlohmann::json;

// Changes whenever a recipe's output would change for the same inputs (new tool arguments, a
// different model layout): every file is then made again.
constexpr int kRecipeVersion = 1;

// An entry's recipe is found by looking for one of these keys in it. A new kind also needs a
// branch in Maker::Make, and one in Maker::RecipeHash if it reads files; without the first,
// nothing is written and Build stops with "the tool wrote no file".
const char* const kRecipeKinds[] = {"copy", "narration", "synth", "video", "image", "globe", "shapes", "arPackage", "animatedModel",
                                    "picture", "regions", "waypoints"};

// The sections of an AR data package, in their order in the file.
const char* const kPackageParts[] = {"json", "xml", "data"};

// A fault of the manifest or of a build step, reported with what it concerns.
struct BuildError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One output file with the recipe that makes it. Dependencies go into the catalogue and do not
// affect the build order; inputs do the opposite: they decide the order and enter the recipe hash.
// A copy recipe is stored as an object with "path", even though the manifest gives a bare string.
struct Asset {
  std::string label;    // the label that makes it; empty for a file outside the catalogue
  std::string address;  // empty for a file outside the catalogue
  std::string type;
  std::string file;     // below the pack root: label/<file>
  std::string kind;     // a recipe kind
  Json recipe;
  std::vector<std::string> dependencies;  // from the manifest, then from scene references
  std::vector<std::string> inputs;        // assets whose files this recipe reads (the globe's images)
};

// The labels may list one address several times, while byAddress holds the single asset that makes
// it, as an index into assets. Indices stay right while the vector grows, where pointers would
// not. Files outside the catalogue are in assets but not in byAddress.
struct Manifest {
  std::string version;
  bool hasCatalogue = true;  // false: the manifest has no "labels", only "files"
  std::map<std::string, std::vector<std::string>> labels;  // label -> addresses, in manifest order
  std::vector<Asset> assets;                               // in manifest order
  std::map<std::string, size_t> byAddress;
};

engine::Result<std::string> ReadFile(const fs::path& p) { return engine::ReadFile(p.string()); }

// Every file of the pack is replaced atomically, so an interrupted build never leaves a cut-short file.
void WriteFile(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  if (!engine::WriteFileAtomically(p.string(), bytes)) throw BuildError("cannot write " + p.string());
}

// The extension in lower case with its dot, "Map.PNG" giving ".png", or an empty string when there
// is none. Formats are chosen by comparing with this.
std::string Extension(const std::string& file) {
  std::string ext = fs::path(file).extension().string();
  // The parameter is unsigned because std::tolower is undefined for negative char values.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

// A label becomes a folder below the pack root, so slashes and dots are refused. That also keeps a
// label from being named ".build", the folder of stamps and temporary files.
bool IsLabelName(const std::string& s) {
  if (s.empty()) return false;
  for (unsigned char c : s)
    if (!(std::isalnum(c) || c == '_' || c == '-')) return false;
  return true;
}

// A number or string of a recipe's argument list as the tool gets it.
std::string ArgText(const Json& v, const std::string& where) {
  if (v.is_string()) return v.get<std::string>();
  // Tested before is_number, which is true for integers as well.
  if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
  // Fractions are written by the JSON library, so 0.5 becomes "0.5" whatever the locale.
  if (v.is_number()) return v.dump();
  throw BuildError(where + ": arguments must be strings or numbers");
}

// A missing key means no arguments; a key of another type is an error.
std::vector<std::string> ArgList(const Json& recipe, const char* key, const std::string& where) {
  std::vector<std::string> out;
  if (!recipe.contains(key)) return out;
  if (!recipe[key].is_array()) throw BuildError(where + ": \"" + key + "\" must be an array");
  for (auto& v : recipe[key]) out.push_back(ArgText(v, where));
  return out;
}

// The fallback stands in for a missing key only. A value of the wrong type throws even when the
// field is optional, and an empty string counts as present, so callers that need text test for it
// themselves.
std::string StringField(const Json& recipe, const char* key, const std::string& where, const std::string& fallback = {},
                        bool required = false) {
  if (!recipe.contains(key)) {
    if (required) throw BuildError(where + ": \"" + key + "\" is missing");
    return fallback;
  }
  if (!recipe[key].is_string()) throw BuildError(where + ": \"" + key + "\" must be a string");
  return recipe[key].get<std::string>();
}

// Integers are accepted too; as in StringField, the fallback covers absence and not a wrong type.
double NumberField(const Json& recipe, const char* key, const std::string& where, double fallback) {
  if (!recipe.contains(key)) return fallback;
  if (!recipe[key].is_number()) throw BuildError(where + ": \"" + key + "\" must be a number");
  return recipe[key].get<double>();
}

// --- reading the manifest ---------------------------------------------------------------------

Manifest ReadManifest(const fs::path& source, std::vector<std::string>& faults) {
  // A manifest that cannot be read as a whole throws, since nothing after it would make sense. A
  // bad entry is added to faults and the reading goes on, so one run reports all the entries at
  // fault.
  Manifest m;
  fs::path file = source / "manifest.json";
  auto text = ReadFile(file);
  if (!text) throw BuildError("cannot read " + file.string());
  Json j;
  try {
    // Comments are allowed in the manifest and in the label files, which plain JSON would refuse.
    j = Json::parse(*text, nullptr, true, /*ignore_comments=*/true);
  } catch (const Json::parse_error& e) {
    throw BuildError(file.string() + ": broken JSON: " + e.what());
  }
  if (!j.is_object() || !j.contains("format") || j["format"] != 1)
    throw BuildError(file.string() + ": \"format\" must be 1");
  if (!j.contains("version") || !j["version"].is_string())
    throw BuildError(file.string() + ": \"version\" must be a string");
  m.version = j["version"].get<std::string>();
  m.hasCatalogue = j.contains("labels");
  if (m.hasCatalogue && !j["labels"].is_object()) throw BuildError(file.string() + ": \"labels\" must be an object");
  if (!m.hasCatalogue && !j.contains("files")) throw BuildError(file.string() + ": neither \"labels\" nor \"files\"");

  // These are checked after all the labels are read, because a label may refer to an asset that a
  // later label makes.
  std::vector<std::pair<std::string, std::string>> references;  // (label, address) made elsewhere
  // Output paths of both sections together, so that no two assets write the same file.
  std::set<std::string> files;
  // Reads the recipe of an entry into a (one of kRecipeKinds).
  auto readRecipe = [](const Json& e, Asset& a, const std::string& where) {
    // The loop goes on after the first match so that a second recipe in the same entry is noticed.
    for (const char* kind : kRecipeKinds) {
      if (!e.contains(kind)) continue;
      if (!a.kind.empty()) throw BuildError(where + ": more than one recipe (" + a.kind + ", " + kind + ")");
      a.kind = kind;
      a.recipe = e[kind];
    }
    if (a.kind.empty())
      throw BuildError(where + ": no recipe (copy, narration, synth, video, image, globe, shapes, arPackage, animatedModel, waypoints, "
                               "picture or regions)");
    if (a.kind == "copy" ? !a.recipe.is_string() : !a.recipe.is_object())
      throw BuildError(where + ": the \"" + a.kind + "\" recipe has the wrong form");
    if (e.contains("package")) {
      // The package hint sits beside the recipe for copies of system files.
      if (!e["package"].is_string()) throw BuildError(where + ": \"package\" must be a string");
      a.recipe = Json{{"path", a.recipe}, {"package", e["package"]}};
    } else if (a.kind == "copy") {
      // From here on every copy recipe has "path", which CheckSources, RecipeHash and Make read
      // without testing for it.
      a.recipe = Json{{"path", a.recipe}};
    }
  };
  // Files outside the catalogue, at their own path below the output folder.
  if (j.contains("files")) {
    if (!j["files"].is_array()) throw BuildError(file.string() + ": \"files\" must be an array");
    // Each entry has its own try block, and its name in messages becomes more exact once the file
    // field has been read.
    for (auto& e : j["files"]) {
      std::string where = "files";
      try {
        if (!e.is_object()) throw BuildError(where + ": an entry must be an object with \"file\" and a recipe");
        Asset a;
        a.file = StringField(e, "file", where, {}, true);
        where = "file \"" + a.file + "\"";
        // The path is later joined to the output folder, for writing and also for deleting.
        if (!engine::Catalogue::IsSafeRelativePath(a.file)) throw BuildError(where + ": not a plain relative path");
        readRecipe(e, a, where);
        // A globe finds its two images by address, and the input list it needs is filled in for
        // label entries only.
        if (a.kind == "globe") throw BuildError(where + ": a globe reads pack assets; make it in a label");
        if (!files.insert(a.file).second) throw BuildError(where + ": made twice");
        m.assets.push_back(std::move(a));
      } catch (const BuildError& err) {
        faults.push_back(err.what());
      }
    }
  }
  // Without labels there are no addresses, so there are no references left to resolve.
  if (!m.hasCatalogue) return m;
  // A label may also live in its own folder's "label.json" ({"labels": {...}}), so that labels
  // are added without touching one shared file. Those folders are read in name order.
  std::vector<std::pair<std::string, Json>> labelSets{{file.string(), j["labels"]}};
  std::vector<fs::path> labelFiles;
  // The iteration order of a folder is unspecified; the sort that follows gives the same asset
  // order, and the same choice of which duplicate label is reported, on every machine.
  for (auto& dir : fs::directory_iterator(source))
    if (dir.is_directory() && fs::is_regular_file(dir.path() / "label.json")) labelFiles.push_back(dir.path() / "label.json");
  std::sort(labelFiles.begin(), labelFiles.end());
  for (auto& lf : labelFiles) {
    auto lt = ReadFile(lf);
    if (!lt) throw BuildError("cannot read " + lf.string());
    Json lj;
    try {
      lj = Json::parse(*lt, nullptr, true, /*ignore_comments=*/true);
    } catch (const Json::parse_error& e) {
      throw BuildError(lf.string() + ": broken JSON: " + e.what());
    }
    if (!lj.is_object() || !lj.contains("labels") || !lj["labels"].is_object())
      throw BuildError(lf.string() + ": \"labels\" must be an object");
    labelSets.emplace_back(lf.string(), std::move(lj["labels"]));
  }
  for (auto& [setFile, set] : labelSets) {
    for (auto& [label, entries] : set.items()) {
      // The first set to give a label keeps it, and manifest.json comes before the label files.
      if (m.labels.count(label)) {
        faults.push_back("label \"" + label + "\": given twice (again in " + setFile + ")");
        continue;
      }
      if (!IsLabelName(label)) {
        faults.push_back("label \"" + label + "\": a label is letters, digits, '_' and '-'");
        continue;
      }
      if (!entries.is_array()) {
        faults.push_back("label \"" + label + "\": must be an array of assets");
        continue;
      }
      // Creates the label even when its array is empty, so it still appears in the catalogue.
      // References into a std::map stay valid as more labels are added.
      auto& list = m.labels[label];
      for (auto& e : entries) {
        // A bare string lists an asset that is described elsewhere; it is part of this label but
        // is made just once.
        if (e.is_string()) {
          references.emplace_back(label, e.get<std::string>());
          list.push_back(e.get<std::string>());
          continue;
        }
        std::string where = "label \"" + label + "\"";
        try {
          if (!e.is_object()) throw BuildError(where + ": an entry must be an address or an asset object");
          Asset a;
          a.label = label;
          a.address = StringField(e, "address", where, {}, true);
          where = "asset \"" + a.address + "\"";
          if (a.address.empty()) throw BuildError(where + ": empty address");
          a.type = StringField(e, "type", where, {}, true);
          // The address doubles as the file name. An address that is not a plain relative path
          // therefore needs a "file" of its own.
          std::string file = StringField(e, "file", where, a.address);
          if (!engine::Catalogue::IsSafeRelativePath(file))
            throw BuildError(where + ": \"" + file + "\" is not a plain relative path; give the asset a \"file\"");
          // The label's folder comes first: address "a.png" in label "maps" is written to
          // "maps/a.png".
          a.file = label + "/" + file;
          // Must come before the globe branch, which reads the kind and recipe set here.
          readRecipe(e, a, where);
          a.dependencies = ArgList(e, "dependencies", where);
          if (a.kind == "globe") {
            // The two images are addresses of other assets, not source files. As inputs they are
            // built first, and a change in their bytes makes the globe again.
            a.inputs.push_back(StringField(a.recipe, "north", where, {}, true));
            a.inputs.push_back(StringField(a.recipe, "south", where, {}, true));
          }
          // Tested before the file is claimed, so an entry with a repeated address does not also
          // reserve its path.
          if (m.byAddress.count(a.address)) throw BuildError(where + ": made twice");
          if (!files.insert(a.file).second) throw BuildError(where + ": another asset has the file " + a.file);
          // The size before push_back is the index the asset is about to get.
          m.byAddress[a.address] = m.assets.size();
          list.push_back(a.address);
          m.assets.push_back(std::move(a));
        } catch (const BuildError& err) {
          faults.push_back(err.what());
        }
      }
    }
  }
  for (auto& [label, address] : references)
    if (!m.byAddress.count(address))
      faults.push_back("label \"" + label + "\": \"" + address + "\" is made by no label");
  // Only what the manifest states is checked here; references inside scene files are resolved in
  // CheckSources. The check of inputs is what lets BuildOrder look them up without a test.
  for (auto& a : m.assets) {
    for (auto& d : a.dependencies)
      if (!m.byAddress.count(d)) faults.push_back("asset \"" + a.address + "\": dependency \"" + d + "\" is not in the pack");
    for (auto& d : a.inputs)
      if (!m.byAddress.count(d)) faults.push_back("asset \"" + a.address + "\": input \"" + d + "\" is not in the pack");
  }
  return m;
}

// Every {"address": "..."} of a scene or template document.
void CollectAddresses(const Json& j, std::vector<std::string>& out) {
  // Walks the whole tree, going on below an object that has an address itself. Repeated addresses
  // are kept, and CheckSources removes them later.
  if (j.is_object()) {
    auto it = j.find("address");
    if (it != j.end() && it->is_string()) out.push_back(it->get<std::string>());
    for (auto& [k, v] : j.items()) CollectAddresses(v, out);
  } else if (j.is_array()) {
    for (auto& v : j) CollectAddresses(v, out);
  }
}

// Relative paths start at the manifest's folder. An absolute path is taken as it is, which is how
// a recipe names a file of the system.
fs::path SourcePath(const fs::path& source, const std::string& path) {
  fs::path p(path);
  return p.is_absolute() ? p : source / p;
}

std::string InstallLine(const std::vector<std::string>& packages) {
  std::string line = "apt-get install -y";
  for (auto& p : packages) line += " " + p;
  return line;
}

// The install hint appears only when the recipe names a package.
std::string MissingInput(const std::string& what, const fs::path& path, const Json& recipe) {
  std::string msg = what + ": the input " + path.string() + " is missing";
  if (recipe.contains("package") && recipe["package"].is_string())
    msg += "; it comes with the Debian package " + recipe["package"].get<std::string>() +
           ": install it with: " + InstallLine({recipe["package"].get<std::string>()});
  return msg;
}

// The current-path tool beside this builder, and the resources it reads (the source tree's, where
// the traced waypoint sets and the path templates are).
fs::path WaypointsTool() {
  // /proc/self/exe is Linux's link to the running program, so the tool is found beside it whatever
  // the current folder is. If the link cannot be read, the current folder is used.
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return (ec ? fs::path(".") : self.parent_path()) / "globe-waypoints";
}
// The path is fixed when the builder is compiled, not taken from the manifest.
fs::path WaypointsResources() { return GLOBE_RESOURCES_DIR; }

// The picture an image recipe starts from: the first of its "input" files that exists (one path
// or a list of candidates); nullopt when none does and "lavfi" generates the picture instead. With
// neither, the first candidate, which the caller reports as missing.
std::optional<fs::path> ImageInputOf(const Asset& a, const fs::path& source) {
  // CheckSources, the recipe hash and the making of the picture all choose through here, so they
  // agree on the file. The choice depends on which candidates exist on this machine.
  if (!a.recipe.contains("input")) return std::nullopt;
  std::vector<fs::path> candidates;
  const Json& in = a.recipe["input"];
  if (in.is_string()) candidates.push_back(SourcePath(source, in.get<std::string>()));
  if (in.is_array())
    for (auto& c : in)
      if (c.is_string()) candidates.push_back(SourcePath(source, c.get<std::string>()));
  // Covers an empty list, a list without strings and a value of another type.
  if (candidates.empty()) throw BuildError("asset \"" + a.address + "\": \"input\" must be a path or a list of paths");
  for (auto& c : candidates)
    if (fs::is_regular_file(c)) return c;
  if (a.recipe.contains("lavfi")) return std::nullopt;
  return candidates.front();
}

// A picture template: one UI object whose Image shows the sprite at that content address (the
// form in which the content keeps pictures that code reads the sprite of).
std::string PictureTemplate(const std::string& sprite, const std::string& name) {
  // Object and component ids are 1, 2 and 3 within the one document. The sprite is written as an
  // object with "address", the same form that CollectAddresses looks for in scenes.
  Json doc{{"objects", Json::array({{{"id", 1}, {"name", name}, {"layer", 5}, {"transform", {{"type", "RectTransform"}}},
                                     {"components", Json::array({{{"id", 2}, {"type", "CanvasRenderer"}},
                                                                  {{"id", 3}, {"type", "Image"},
                                                                   {"fields", {{"sprite", {{"address", sprite}}}}}}})}}})}};
  return doc.dump() + "\n";
}

// Checks what can be checked without running a tool: sources exist, scene references resolve,
// XML is well-formed. Adds scene references to the dependencies.
void CheckSources(Manifest& m, const fs::path& source, std::vector<std::string>& faults) {
  // Runs after a manifest read without faults, so it can rely on the recipe forms and addresses
  // checked there. Each asset has its own try block, and an asset's first fault does not hide
  // those of the others.
  for (auto& a : m.assets) {
    std::string where = a.address.empty() ? "file \"" + a.file + "\"" : "asset \"" + a.address + "\"";
    try {
      if (a.kind == "copy") {
        fs::path p = SourcePath(source, a.recipe["path"].get<std::string>());
        if (!fs::is_regular_file(p)) throw BuildError(MissingInput(where, p, a.recipe));
        std::string ext = Extension(p.string());
        // Only scene and prefab documents are searched for references; a copy of another type
        // needs no more than to exist, apart from the XML check.
        if ((a.type == "Scene" || a.type == "Prefab") && (ext == ".scene" || ext == ".prefab")) {
          Json doc;
          try {
            doc = Json::parse(*ReadFile(p), nullptr, true, true);
          } catch (const Json::parse_error& e) {
            throw BuildError(where + ": " + p.string() + ": broken JSON: " + e.what());
          }
          if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
            throw BuildError(where + ": " + p.string() + " is not a scene document (no \"objects\")");
          std::vector<std::string> refs;
          // Addresses outside "objects" are not looked at.
          CollectAddresses(doc["objects"], refs);
          for (auto& r : refs) {
            if (!m.byAddress.count(r))
              throw BuildError(where + ": " + p.string() + " refers to \"" + r + "\", which is not in the pack");
            a.dependencies.push_back(r);
          }
        }
        if (ext == ".xml") {
          // The document is parsed for its errors alone and then dropped; the copy itself uses the
          // file's bytes.
          pugi::xml_document doc;
          auto parsed = doc.load_file(p.c_str());
          if (!parsed)
            throw BuildError(where + ": " + p.string() + " is not well-formed XML: " + parsed.description() +
                             " at byte " + std::to_string(parsed.offset));
        }
      } else if (a.kind == "narration") {
        // "text" wins when both are given, as it does in MakeNarration.
        if (a.recipe.contains("text")) {
          fs::path p = SourcePath(source, StringField(a.recipe, "text", where));
          if (!fs::is_regular_file(p)) throw BuildError(where + ": the narration text " + p.string() + " is missing");
        } else if (!a.recipe.contains("say")) {
          throw BuildError(where + ": a narration needs \"text\" (a file) or \"say\"");
        }
        // Called for its checks; the value is read again when the narration is made.
        StringField(a.recipe, "voice", where, {}, true);
      } else if (a.kind == "arPackage") {
        for (const char* part : kPackageParts) {
          fs::path p = SourcePath(source, StringField(a.recipe, part, where, {}, true));
          if (!fs::is_regular_file(p)) throw BuildError(where + ": the package's " + part + " section " + p.string() + " is missing");
        }
      } else if (a.kind == "picture") {
        if (a.type != "Prefab" || Extension(a.file) != ".prefab") throw BuildError(where + ": a picture is a \"Prefab\" in a .prefab file");
        const std::string sprite = StringField(a.recipe, "sprite", where, {}, true);
        if (!m.byAddress.count(sprite)) throw BuildError(where + ": its sprite \"" + sprite + "\" is not in the pack");
        // The template does not exist yet, so its one reference is added from the recipe instead
        // of being found by a scan.
        a.dependencies.push_back(sprite);
      } else if (a.kind == "image") {
        if (!a.recipe.contains("input") && !a.recipe.contains("lavfi"))
          throw BuildError(where + ": an image needs \"input\" or \"lavfi\"");
        auto input = ImageInputOf(a, source);
        // A path that does not exist comes back only when no candidate exists and there is no
        // "lavfi"; it is then the first candidate, named in the message.
        if (input && !fs::is_regular_file(*input)) throw BuildError(MissingInput(where, *input, a.recipe));
      } else if (a.kind == "waypoints") {
        if (a.type != "Prefab" || Extension(a.file) != ".prefab") throw BuildError(where + ": waypoints make a \"Prefab\" in a .prefab file");
        const std::string texture = StringField(a.recipe, "texture", where, {}, true);
        // Texture "OceanMap" means XML/OceanMap/OceanMap_All.xml, the same path that RecipeHash
        // digests.
        fs::path traced = WaypointsResources() / "XML" / texture / (texture + "_All.xml");
        if (!fs::is_regular_file(traced)) throw BuildError(where + ": the traced waypoints " + traced.string() + " are missing");
      } else if (a.kind == "regions") {
        for (const char* part : {"table", "map"}) {
          fs::path p = SourcePath(source, StringField(a.recipe, part, where, {}, true));
          if (!fs::is_regular_file(p)) throw BuildError(MissingInput(where, p, a.recipe));
        }
      }
    } catch (const BuildError& e) {
      faults.push_back(e.what());
    }
    // std::unique drops equal neighbours only, hence the sort. The asset's own address goes as
    // well: for asset A, the list B, A, B ends as just B. The order is then the same on each run
    // and so is the catalogue's text.
    std::sort(a.dependencies.begin(), a.dependencies.end());
    a.dependencies.erase(std::unique(a.dependencies.begin(), a.dependencies.end()), a.dependencies.end());
    a.dependencies.erase(std::remove(a.dependencies.begin(), a.dependencies.end(), a.address), a.dependencies.end());
  }
}

// The assets in manifest order, moved after the assets whose files they read.
std::vector<size_t> BuildOrder(const Manifest& m) {
  // A depth-first walk that places an asset's inputs before the asset. With a globe at index 0
  // reading images 1 and 2, the order is 1, 2, 0.
  std::vector<size_t> order;
  std::vector<int> state(m.assets.size(), 0);  // 0 new, 1 in progress, 2 placed
  std::function<void(size_t)> place = [&](size_t i) {
    if (state[i] == 2) return;
    // Meeting an asset whose inputs are still being placed means the path has come back to it.
    if (state[i] == 1) throw BuildError("asset \"" + m.assets[i].address + "\": its inputs form a cycle");
    state[i] = 1;
    // at() finds each input, because ReadManifest reported the unknown ones as faults.
    for (auto& in : m.assets[i].inputs) place(m.byAddress.at(in));
    state[i] = 2;
    order.push_back(i);
  };
  // Assets already placed as inputs return at once, so each index enters the order once.
  for (size_t i = 0; i < m.assets.size(); ++i) place(i);
  return order;
}

// --- making files -------------------------------------------------------------------------------

struct Stamp {
  // The value of Maker::RecipeHash when the file was made. It covers the inputs, while sha256 and
  // size describe the output.
  std::string recipe;
  std::string sha256;
  int64_t size = 0;
};

// The packages are used for the install line in error messages.
struct Tool {
  std::string name;
  std::vector<std::string> packages;
};

// Makes one asset's file at a time. The intermediate files in the work folder have fixed names, so
// two assets must not be made at once in the same output folder.
class Maker {
 public:
  // The work folder lies inside the output folder, next to the stamps; Build removes it after a
  // successful run.
  Maker(const fs::path& source, const fs::path& out) : source_(source), out_(out), work_(out / ".build" / "tmp") {}

  // The recipe hash: what the output depends on.
  std::string RecipeHash(const Asset& a, const std::map<std::string, Stamp>& built) const {
    // Digests are gathered in a fixed order per kind, because the order is part of the hashed
    // text. A file that a recipe starts to read must be added here, or a change to it would leave
    // the old output in place.
    Json inputs = Json::array();
    auto addFile = [&](const fs::path& p) {
      auto bytes = ReadFile(p);
      // The digest only: the recipe names the file, and a moved source folder changes nothing.
      inputs.push_back({{"sha256", bytes ? engine::Sha256::Hex(*bytes) : "missing"}});
    };
    if (a.kind == "copy") addFile(SourcePath(source_, a.recipe["path"].get<std::string>()));
    if (a.kind == "narration" && a.recipe.contains("text")) addFile(SourcePath(source_, a.recipe["text"].get<std::string>()));
    if (a.kind == "arPackage")
      for (const char* part : kPackageParts) addFile(SourcePath(source_, a.recipe[part].get<std::string>()));
    if (a.kind == "image") {
      // The chosen candidate is digested. If a better-placed one appears later with other bytes,
      // the hash changes and the picture is made again.
      auto in = ImageInput(a);
      if (in) addFile(*in);
    }
    if (a.kind == "regions")
      for (const char* part : {"table", "map"}) addFile(SourcePath(source_, a.recipe[part].get<std::string>()));
    if (a.kind == "waypoints") {
      // The tool, the traced set and the path template it reads.
      const std::string texture = a.recipe["texture"].get<std::string>();
      // With the program's own bytes in the hash, a rebuilt tool makes its prefabs again without a
      // new kRecipeVersion.
      addFile(WaypointsTool());
      addFile(WaypointsResources() / "XML" / texture / (texture + "_All.xml"));
      addFile(WaypointsResources() / (a.recipe.value("template", std::string("OceanCurrent_3DFather")) + ".prefab"));
    }
    // Uses the digests of the input assets' outputs, so a changed picture reaches the globe
    // although the globe's recipe is the same. It needs those assets to be in built already, which
    // BuildOrder ensures.
    for (auto& address : a.inputs) {
      auto it = built.find(address);
      inputs.push_back({{"address", address}, {"sha256", it == built.end() ? "" : it->second.sha256}});
    }
    // nlohmann::json keeps object keys sorted, so reordering the keys of a recipe in the manifest
    // does not change the hash. The extension is included because it selects the output format.
    Json doc{{"builder", kRecipeVersion}, {"kind", a.kind}, {"recipe", a.recipe}, {"inputs", inputs},
             {"extension", Extension(a.file)}};
    return engine::Sha256::Hex(doc.dump());
  }

  // Makes the asset's file at tmp (a path with the file's own extension).
  void Make(const Asset& a, const fs::path& tmp, const std::map<std::string, const Asset*>& assets) {
    // Each branch either leaves a complete file at tmp or throws. Build reads the file from there
    // and puts it in the pack.
    std::string where = a.file;
    if (a.kind == "copy") {
      fs::path p = SourcePath(source_, a.recipe["path"].get<std::string>());
      auto bytes = ReadFile(p);
      if (!bytes) throw BuildError(MissingInput(where, p, a.recipe));
      WriteFile(tmp, *bytes);
    } else if (a.kind == "narration") {
      MakeNarration(a, tmp);
    } else if (a.kind == "synth") {
      MakeSynth(a, tmp);
    } else if (a.kind == "video") {
      MakeVideo(a, tmp);
    } else if (a.kind == "image") {
      MakeImage(a, tmp);
    } else if (a.kind == "globe") {
      MakeGlobe(a, tmp, assets);
    } else if (a.kind == "shapes") {
      try {
        // Faults in the shape description arrive as invalid_argument and are reported with the
        // file's name.
        WriteFile(tmp, MakeShapeGlb(a.recipe));
      } catch (const std::invalid_argument& e) {
        throw BuildError(where + ": " + e.what());
      }
    } else if (a.kind == "arPackage") {
      MakeARPackage(a, tmp);
    } else if (a.kind == "picture") {
      // The object is named after the file: "ui/Moon.prefab" gives "Moon".
      WriteFile(tmp, PictureTemplate(a.recipe["sprite"].get<std::string>(), fs::path(a.file).stem().string()));
    } else if (a.kind == "regions") {
      MakeRegions(a, tmp);
    } else if (a.kind == "waypoints") {
      fs::create_directories(work_);
      const fs::path tool = WaypointsTool();
      // The first entry is the program's name, as a process expects it. The recipe travels as a
      // single JSON argument.
      std::vector<std::string> argv = {"globe-waypoints", "--out", tmp.string(), "--recipe", a.recipe.dump(),
                                       "--resources", WaypointsResources().string()};
      // Run directly and not through RunTool, because this tool comes with the builder and has no
      // package to suggest.
      RunResult r = Run(tool.string(), argv, (work_ / "tool.log").string());
      if (!r.ok()) throw BuildError("cannot make " + a.file + ": globe-waypoints " + r.Describe() + "\n  | " + r.outputTail);
    } else if (a.kind == "animatedModel") {
      AnimatedModelInput in;
      // The fallbacks repeat the defaults of AnimatedModelInput and should change together with
      // them.
      in.seconds = NumberField(a.recipe, "seconds", a.file, 4.0);
      in.size = NumberField(a.recipe, "size", a.file, 0.5);
      // A size of zero would divide by zero in the arm's weights, and zero seconds would put all
      // the keys at one time.
      if (!(in.seconds > 0) || !(in.size > 0)) throw BuildError(a.file + ": seconds and size must be positive");
      WriteFile(tmp, MakeAnimatedModelGlb(in));
    }
  }

  const fs::path& work() const { return work_; }

 private:
  std::optional<fs::path> ImageInput(const Asset& a) const { return ImageInputOf(a, source_); }

  // Runs a program found on PATH. A missing program and a failed run both become a BuildError that
  // shows the full command line and the packages to install. The first entry of argv is the name
  // shown there, while the process is started from the path that was found.
  void RunTool(const Asset& a, const Tool& tool, const std::vector<std::string>& argv) {
    auto program = FindOnPath(tool.name);
    if (!program)
      throw BuildError("cannot make " + a.file + ": the tool \"" + tool.name + "\" is not installed (not on PATH)\n" +
                       "  command: " + CommandLineText(argv) + "\n" + "  install it with: " + InstallLine(tool.packages));
    fs::create_directories(work_);
    RunResult r = Run(*program, argv, (work_ / "tool.log").string());
    if (!r.ok()) {
      std::string msg = "cannot make " + a.file + ": " + tool.name + " " + r.Describe() + "\n  command: " +
                        CommandLineText(argv) + "\n";
      if (!r.outputTail.empty()) {
        // The tail of the tool's output is indented line by line to set it apart from the
        // builder's own text.
        std::istringstream lines(r.outputTail);
        std::string line;
        while (std::getline(lines, line)) msg += "  | " + line + "\n";
      }
      msg += "  if the tool lacks a format or codec, install: " + InstallLine(tool.packages);
      throw BuildError(msg);
    }
  }

  static Tool Sox(const std::string& ext) {
    Tool t{"sox", {"sox", "libsox-fmt-base"}};
    // Debian keeps sox's MP3 support in a package of its own, so the hint names it just for .mp3
    // files.
    if (ext == ".mp3") t.packages.push_back("libsox-fmt-mp3");
    return t;
  }
  static Tool Ffmpeg() { return {"ffmpeg", {"ffmpeg"}}; }

  // Output options of sox for a format: fixed so the result does not follow sox's defaults.
  static std::vector<std::string> SoxOutputOptions(const std::string& ext, const Json& recipe, const std::string& where) {
    // The -C option means a bitrate in kbit/s for MP3 but a quality level for Ogg, hence the two
    // recipe keys and defaults. The caller must put these options directly before the output file,
    // because sox applies format options to the file that follows them.
    if (ext == ".mp3") return {"-C", ArgText(recipe.value("bitrate", Json(64)), where)};
    if (ext == ".ogg") return {"-C", ArgText(recipe.value("quality", Json(3)), where)};
    if (ext == ".wav") return {"-b", "16", "-e", "signed-integer"};
    throw BuildError(where + ": sox writes .ogg, .mp3 or .wav here, not " + ext);
  }

  // Works in two steps: espeak-ng speaks the text into a WAV file, and sox converts that to the
  // format of the asset's extension.
  void MakeNarration(const Asset& a, const fs::path& tmp) {
    std::string where = a.file;
    std::string text;
    if (a.recipe.contains("text")) {
      fs::path p = SourcePath(source_, a.recipe["text"].get<std::string>());
      auto bytes = ReadFile(p);
      if (!bytes) throw BuildError(where + ": the narration text " + p.string() + " is missing");
      text = *bytes;
    } else {
      text = StringField(a.recipe, "say", where);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    // Trailing white space has been removed, so a text of blanks and line ends is refused here
    // too.
    if (text.empty()) throw BuildError(where + ": the narration text is empty");
    fs::create_directories(work_);
    fs::path textFile = work_ / "narration.txt";
    fs::path wav = work_ / "narration.wav";
    // The text goes through a file, so neither its length nor a leading dash matters on the
    // command line.
    WriteFile(textFile, text + "\n");
    // -b 1 tells espeak-ng that the text is UTF-8; -s is the speed in words per minute.
    std::vector<std::string> speak = {"espeak-ng", "-b", "1", "-v", StringField(a.recipe, "voice", where, {}, true),
                                      "-s", ArgText(a.recipe.value("speed", Json(150)), where)};
    if (a.recipe.contains("pitch")) speak.insert(speak.end(), {"-p", ArgText(a.recipe["pitch"], where)});
    speak.insert(speak.end(), {"-w", wav.string(), "-f", textFile.string()});
    RunTool(a, {"espeak-ng", {"espeak-ng"}}, speak);
    std::string ext = Extension(a.file);
    // -R keeps sox's random numbers, used in dithering, the same from run to run.
    std::vector<std::string> convert = {"sox", "-R", wav.string()};
    auto opts = SoxOutputOptions(ext, a.recipe, where);
    convert.insert(convert.end(), opts.begin(), opts.end());
    convert.push_back(tmp.string());
    RunTool(a, Sox(ext), convert);
    // Reached only on success; after a failure the files stay in the work folder and the next
    // narration overwrites them.
    fs::remove(wav);
    fs::remove(textFile);
  }

  // Builds a single sox command of the form: input format, -n for no input file, output format,
  // output file, effects. sox reads the arguments by position, so the order of the appends below
  // matters.
  void MakeSynth(const Asset& a, const fs::path& tmp) {
    std::string where = a.file;
    std::string ext = Extension(a.file);
    // Used for both the generated signal and the file, so sox has no resampling to do.
    std::string rate = ArgText(a.recipe.value("rate", Json(44100)), where);
    // One generated channel per synth tone ("inputChannels"), mixed down to the file's channels.
    std::vector<std::string> argv = {"sox", "-R", "-r", rate, "-c", ArgText(a.recipe.value("inputChannels", Json(1)), where),
                                     "-n", "-r", rate, "-c", ArgText(a.recipe.value("channels", Json(1)), where)};
    auto opts = SoxOutputOptions(ext, a.recipe, where);
    argv.insert(argv.end(), opts.begin(), opts.end());
    argv.push_back(tmp.string());
    if (!a.recipe.contains("seconds")) throw BuildError(where + ": a synth needs \"seconds\"");
    // "synth" is itself an effect and so follows the output file. Seconds 1, synth ["sine", 440]
    // and effects ["fade", 0.1] end the command with: synth 1 sine 440 fade 0.1.
    argv.push_back("synth");
    argv.push_back(ArgText(a.recipe["seconds"], where));
    for (auto& s : ArgList(a.recipe, "synth", where)) argv.push_back(s);
    for (auto& s : ArgList(a.recipe, "effects", where)) argv.push_back(s);
    RunTool(a, Sox(ext), argv);
  }

  // The flags that make ffmpeg's output depend on nothing but its input.
  static void Repeatable(std::vector<std::string>& argv) {
    // Leaves out metadata and version marks and encodes in one thread. ffmpeg applies options to
    // the next file named, so this must be called before the output path is appended.
    argv.insert(argv.end(), {"-threads", "1", "-fflags", "+bitexact", "-flags:v", "+bitexact", "-map_metadata", "-1"});
  }

  bool HasEncoder(const std::string& name) {
    // ffmpeg is asked once per Maker. An empty string means it was asked and gave no list, which
    // differs from the unset state and prevents a second try.
    if (!encoders_) {
      auto program = FindOnPath("ffmpeg");
      encoders_ = std::string();
      if (program) {
        fs::create_directories(work_);
        fs::path log = work_ / "encoders.txt";
        if (Run(*program, {"ffmpeg", "-hide_banner", "-encoders"}, log.string()).ok()) encoders_ = ReadFile(log).ValueOr("");
      }
    }
    // The blanks on both sides stop "libx264" from matching "libx264rgb".
    return encoders_->find(" " + name + " ") != std::string::npos;
  }

  void MakeVideo(const Asset& a, const fs::path& tmp) {
    std::string where = a.file;
    std::string ext = Extension(a.file);
    std::string source = StringField(a.recipe, "source", where, "testsrc");
    const std::string seconds = ArgText(a.recipe.value("seconds", Json(2)), where);
    // With the defaults this is testsrc=duration=2:size=160x120:rate=15.
    std::string graph = source + "=duration=" + seconds + ":size=" + StringField(a.recipe, "size", where, "160x120") +
                        ":rate=" + ArgText(a.recipe.value("rate", Json(15)), where);
    // A whole lavfi graph of its own instead of a test source, e.g. a picture drawn by geq.
    if (a.recipe.contains("graph")) graph = StringField(a.recipe, "graph", where, {}, true);
    // -nostdin keeps ffmpeg from reading the terminal, and -y from asking before it overwrites.
    std::vector<std::string> argv = {"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y",
                                     "-f", "lavfi", "-i", graph};
    // "tone": a sound track, a sine of that frequency for the video's length.
    if (a.recipe.contains("tone")) {
      // The tone is a second input; the options after it belong to the output. -shortest ends the
      // file with the shorter of the two streams.
      argv.insert(argv.end(), {"-f", "lavfi", "-i",
                               "sine=frequency=" + ArgText(a.recipe["tone"], where) + ":duration=" + seconds,
                               "-c:a", "aac", "-b:a", "64k", "-flags:a", "+bitexact", "-shortest"});
    } else {
      argv.push_back("-an");
    }
    if (ext == ".mp4" || ext == ".mov") {
      // Not every ffmpeg build has libx264. The mpeg4 encoder is the fallback, so the bytes can
      // differ between machines with different builds.
      if (HasEncoder("libx264"))
        argv.insert(argv.end(), {"-c:v", "libx264", "-profile:v", "baseline", "-preset", "medium", "-crf", "28"});
      else
        argv.insert(argv.end(), {"-c:v", "mpeg4", "-q:v", "5"});
      // Most players expect 4:2:0 colour, while a generated source may come in another pixel
      // format.
      argv.insert(argv.end(), {"-pix_fmt", "yuv420p"});
    } else if (ext == ".webm") {
      argv.insert(argv.end(), {"-c:v", "libvpx", "-b:v", "200k", "-pix_fmt", "yuv420p"});
    } else {
      throw BuildError(where + ": a video is .mp4, .mov or .webm, not " + ext);
    }
    Repeatable(argv);
    argv.push_back(tmp.string());
    RunTool(a, Ffmpeg(), argv);
  }

  void MakeImage(const Asset& a, const fs::path& tmp) {
    std::string where = a.file;
    std::string ext = Extension(a.file);
    if (ext != ".png" && ext != ".jpg" && ext != ".jpeg") throw BuildError(where + ": an image is .png or .jpg, not " + ext);
    std::vector<std::string> argv = {"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y"};
    auto input = ImageInput(a);
    // No input means that the recipe has "lavfi" and none of its candidate files exists; the
    // picture is then generated.
    if (input) {
      if (!fs::is_regular_file(*input)) throw BuildError(MissingInput(where, *input, a.recipe));
      argv.insert(argv.end(), {"-i", input->string()});
    } else {
      argv.insert(argv.end(), {"-f", "lavfi", "-i", StringField(a.recipe, "lavfi", where)});
    }
    std::string filter = StringField(a.recipe, "filter", where);
    // A recipe without "filter" passes no -vf at all.
    if (!filter.empty()) argv.insert(argv.end(), {"-vf", filter});
    // One frame, written to exactly this name; without -update ffmpeg expects a numbered file name
    // pattern for pictures.
    argv.insert(argv.end(), {"-frames:v", "1", "-update", "1"});
    // Scaling and colour conversion in their exact forms, so the pixels do not follow the CPU.
    argv.insert(argv.end(), {"-sws_flags", "bicubic+accurate_rnd+full_chroma_int+bitexact"});
    if (ext == ".png") {
      argv.insert(argv.end(), {"-c:v", "png", "-pix_fmt", StringField(a.recipe, "pixelFormat", where, "rgb24")});
    } else {
      // For mjpeg a lower -q:v is a better picture, so "quality" runs opposite to what its name
      // suggests.
      argv.insert(argv.end(), {"-c:v", "mjpeg", "-q:v", ArgText(a.recipe.value("quality", Json(3)), where)});
    }
    Repeatable(argv);
    argv.push_back(tmp.string());
    RunTool(a, Ffmpeg(), argv);
  }

  // An AR data package: each section a 32-bit little-endian length, the flag byte 0 (the body
  // stored as it is) and the body, in the order json, xml, data.
  void MakeARPackage(const Asset& a, const fs::path& tmp) {
    // A body of 300 bytes (0x12C) is preceded by 2C 01 00 00 for the length and 00 for the flag.
    // The length counts the body alone, without these five bytes.
    std::string out;
    for (const char* part : kPackageParts) {
      fs::path p = SourcePath(source_, a.recipe[part].get<std::string>());
      auto body = ReadFile(p);
      if (!body) throw BuildError(MissingInput(a.file, p, a.recipe));
      const uint32_t n = static_cast<uint32_t>(body->size());
      // Shifting the value writes the low byte first whatever the byte order of the machine.
      for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
      out.push_back('\0');
      out += *body;
    }
    WriteFile(tmp, out);
  }

  void MakeGlobe(const Asset& a, const fs::path& tmp, const std::map<std::string, const Asset*>& assets) {
    std::string where = a.file;
    // Reads an image that this run has made or kept in the pack folder, not the source picture.
    // That works because BuildOrder placed it earlier. The MIME type follows from the file's
    // extension.
    auto image = [&](const std::string& address, std::string& bytes, std::string& mime) {
      const Asset* in = assets.at(address);
      auto data = ReadFile(out_ / in->file);
      if (!data) throw BuildError(where + ": the texture " + in->file + " was not made");
      std::string ext = Extension(in->file);
      if (ext == ".png") mime = "image/png";
      else if (ext == ".jpg" || ext == ".jpeg") mime = "image/jpeg";
      else throw BuildError(where + ": the texture " + in->file + " is not PNG or JPEG");
      bytes = std::move(*data);
    };
    GlobeModelInput in;
    image(a.recipe["north"].get<std::string>(), in.northImage, in.northMime);
    image(a.recipe["south"].get<std::string>(), in.southImage, in.southMime);
    // The cast drops fractions before the range check: 3.7 counts as 3 and passes, 2.9 counts as 2
    // and is refused.
    in.segments = static_cast<int>(NumberField(a.recipe, "segments", where, 64));
    in.rings = static_cast<int>(NumberField(a.recipe, "rings", where, 16));
    in.radius = NumberField(a.recipe, "radius", where, 0.5);
    if (in.segments < 3 || in.segments > 512 || in.rings < 1 || in.rings > 256 || !(in.radius > 0))
      throw BuildError(where + ": segments 3..512, rings 1..256 and a positive radius");
    WriteFile(tmp, MakeGlobeGlb(in));
  }

  // The regions of a map (Regions.h): their sphere patches as a model (.glb), or one region's
  // highlight over one half of the map (.png): the map's pixels recoloured by "tint" (an ffmpeg
  // filter), opaque inside the region and transparent elsewhere.
  void MakeRegions(const Asset& a, const fs::path& tmp) {
    // Both outputs start alike: read the table, have ffmpeg shrink the map to raw pixels, then
    // branch on the extension. A .glb needs only the table and those pixels; a .png needs a mask
    // and a second ffmpeg run on the full map.
    const std::string where = a.file;
    const std::string ext = Extension(a.file);
    const fs::path tablePath = SourcePath(source_, StringField(a.recipe, "table", where, {}, true));
    const fs::path mapPath = SourcePath(source_, StringField(a.recipe, "map", where, {}, true));
    auto tableText = ReadFile(tablePath);
    if (!tableText) throw BuildError(MissingInput(where, tablePath, a.recipe));
    RegionTable table;
    try {
      table = ReadRegionTable(Json::parse(*tableText, nullptr, true, /*ignore_comments=*/true));
    } catch (const std::exception& e) {
      throw BuildError(where + ": " + tablePath.string() + ": " + e.what());
    }
    MapPixels map;
    map.width = static_cast<int>(NumberField(a.recipe, "width", where, 144));
    map.height = static_cast<int>(NumberField(a.recipe, "height", where, 72));
    // The height must be even because a highlight covers exactly half of the rows, 36 of the
    // default 72.
    if (map.width < 4 || map.width > 4096 || map.height < 2 || map.height > 2048 || map.height % 2)
      throw BuildError(where + ": width 4..4096 and an even height 2..2048");
    const std::string size = std::to_string(map.width) + ":" + std::to_string(map.height);
    fs::create_directories(work_);
    const fs::path raw = work_ / "regions-map.rgb";
    std::vector<std::string> argv = {"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y",
                                     "-i", mapPath.string(), "-vf", "scale=" + size + ":flags=area",
                                     "-sws_flags", "area+accurate_rnd+full_chroma_int+bitexact",
                                     "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "rgb24"};
    Repeatable(argv);
    argv.push_back(raw.string());
    RunTool(a, Ffmpeg(), argv);
    auto pixels = ReadFile(raw);
    // Raw video has no header, so the length is the one proof that the scaling went as asked: 144
    // x 72 pixels of 3 bytes are 31104 bytes.
    if (!pixels || pixels->size() != static_cast<size_t>(map.width) * map.height * 3)
      throw BuildError(where + ": ffmpeg gave no map of " + size);
    map.rgb.assign(pixels->begin(), pixels->end());

    if (ext == ".glb") {
      const double radius = NumberField(a.recipe, "radius", where, 0.5);
      if (!(radius > 0)) throw BuildError(where + ": a positive radius");
      WriteFile(tmp, MakeRegionsGlb(table, map, radius));
      return;
    }
    if (ext != ".png") throw BuildError(where + ": regions make a .glb model or a .png highlight, not " + ext);
    // Only a highlight needs "half"; the model branch has returned by now.
    const std::string half = StringField(a.recipe, "half", where, {}, true);
    if (half != "north" && half != "south") throw BuildError(where + ": \"half\" is \"north\" or \"south\"");
    std::string mask;
    try {
      mask = MakeRegionMaskPgm(table, StringField(a.recipe, "highlight", where, {}, true), half == "north", map);
    } catch (const std::invalid_argument& e) {
      throw BuildError(where + ": " + e.what());
    }
    const fs::path maskPath = work_ / "regions-mask.pgm";
    WriteFile(maskPath, mask);
    // "null" is ffmpeg's filter that passes the picture through, so without a tint the map's own
    // colours are kept.
    std::string tint = StringField(a.recipe, "tint", where, "null");
    // The crop keeps the full width and half the height, from row 0 for north or the middle row
    // for south: 144 x 72 becomes 144 x 36. alphamerge then takes the mask's grey value as alpha,
    // and needs both pictures to have the same size.
    std::string graph = "[0]scale=" + size + ":flags=area,crop=iw:ih/2:0:" + (half == "north" ? "0" : "ih/2") + "," +
                        tint + ",format=rgb24[c];[1]format=gray[m];[c][m]alphamerge";
    argv = {"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y", "-i", mapPath.string(),
            "-i", maskPath.string(), "-filter_complex", graph, "-frames:v", "1", "-update", "1",
            "-sws_flags", "area+accurate_rnd+full_chroma_int+bitexact", "-c:v", "png", "-pix_fmt", "rgba"};
    Repeatable(argv);
    argv.push_back(tmp.string());
    RunTool(a, Ffmpeg(), argv);
  }

  fs::path source_, out_, work_;
  std::optional<std::string> encoders_;
};

std::map<std::string, Stamp> ReadStamps(const fs::path& file) {
  // A missing or broken stamp file gives an empty map, which means that all files are made again.
  std::map<std::string, Stamp> stamps;
  auto text = ReadFile(file);
  if (!text) return stamps;
  // The last argument turns parse exceptions off; broken text gives a discarded value that is not
  // an object.
  Json j = Json::parse(*text, nullptr, false);
  if (!j.is_object() || !j.contains("files") || !j["files"].is_object()) return stamps;
  for (auto& [f, s] : j["files"].items()) {
    if (!s.is_object()) continue;
    Stamp st;
    st.recipe = s.value("recipe", "");
    st.sha256 = s.value("sha256", "");
    // -1 matches no real file size, so an entry without a size is treated as out of date.
    st.size = s.value("size", int64_t{-1});
    stamps[f] = st;
  }
  return stamps;
}

void WriteStamps(const fs::path& file, const std::map<std::string, Stamp>& stamps) {
  Json j{{"files", Json::object()}};
  // The map is sorted by file name, so equal stamps give an equal file.
  for (auto& [f, s] : stamps) j["files"][f] = {{"recipe", s.recipe}, {"sha256", s.sha256}, {"size", s.size}};
  WriteFile(file, j.dump(1) + "\n");
}

// Deletes a file and the folders it leaves empty, up to the pack root.
void RemoveWithEmptyParents(const fs::path& root, const fs::path& file) {
  // Errors go into ec and are passed over, so a file that is already gone is no fault.
  std::error_code ec;
  fs::remove(file, ec);
  // For a/b/c.png it tries b, then a, and stops at the root or at the first folder that still
  // holds something. The length test ends the climb even if the path never equals the root's.
  for (fs::path dir = file.parent_path(); dir != root && dir.string().size() > root.string().size(); dir = dir.parent_path()) {
    if (!fs::is_directory(dir, ec) || !fs::is_empty(dir, ec)) break;
    fs::remove(dir, ec);
  }
}

}  // namespace

// Returns 0 on success and 1 on a failure, which is described on err. Standard exceptions from the
// steps below are caught here.
int Build(const BuildOptions& options, std::ostream& log, std::ostream& err) {
  const char* tool = "globe-content-builder";
  try {
    // Made absolute first, so the paths in messages and tool commands do not depend on the current
    // folder.
    fs::path source = fs::absolute(options.source).lexically_normal();
    std::vector<std::string> faults;
    Manifest m = ReadManifest(source, faults);
    // Skipped after a manifest fault, because it relies on complete recipes and would add errors
    // that merely follow from the first.
    if (faults.empty()) CheckSources(m, source, faults);
    if (!faults.empty()) {
      for (auto& f : faults) err << tool << ": " << (source / "manifest.json").string() << ": " << f << "\n";
      return 1;
    }
    // Comes before the check-only exit, so a cycle among inputs is found by a check as well.
    std::vector<size_t> order = BuildOrder(m);
    if (options.checkOnly) {
      log << tool << ": " << m.assets.size() << " assets in " << m.labels.size() << " labels: the manifest is consistent\n";
      return 0;
    }
    if (options.out.empty()) throw BuildError("no output folder (--out DIR)");
    fs::path out = fs::absolute(options.out).lexically_normal();
    fs::create_directories(out);
    fs::path stampFile = out / ".build" / "stamps.json";
    std::map<std::string, Stamp> old = ReadStamps(stampFile);
    std::map<std::string, Stamp> stamps;
    std::map<std::string, Stamp> byAddress;  // made so far, for recipes that read other assets
    std::map<std::string, const Asset*> assets;
    // The pointers lead into m.assets, which must not grow or move from here on.
    for (auto& a : m.assets) assets[a.address] = &a;

    // Files of assets that left the manifest go first, so a renamed asset leaves nothing behind.
    std::set<std::string> planned;
    for (auto& a : m.assets) planned.insert(a.file);
    // Only files recorded by an earlier build are deleted, so anything else in the output folder
    // stays. The names come from a file on disk, so the path test is repeated before one is joined
    // to the folder.
    for (auto& [f, s] : old)
      if (!planned.count(f) && engine::Catalogue::IsSafeRelativePath(f)) RemoveWithEmptyParents(out, out / f);

    Maker maker(source, out);
    size_t made = 0, kept = 0, n = 0;
    for (size_t i : order) {
      const Asset& a = m.assets[i];
      ++n;
      // Uses the outputs of assets handled earlier in this loop, which is why it cannot be worked
      // out for all of them beforehand.
      std::string hash = maker.RecipeHash(a, byAddress);
      fs::path target = out / a.file;
      auto prior = old.find(a.file);
      std::optional<std::string> existing;
      // The old output is read only if the recipe hash still matches, which spares reading files
      // that must be made again anyway.
      if (!options.force && prior != old.end() && prior->second.recipe == hash) {
        if (auto bytes = ReadFile(target)) existing = std::move(*bytes);
      }
      Stamp st;
      st.recipe = hash;
      // The cheap size test comes before the digest. A file that was edited or damaged in the pack
      // fails one of them and is made again, although its recipe is unchanged.
      if (existing && static_cast<int64_t>(existing->size()) == prior->second.size &&
          engine::Sha256::Hex(*existing) == prior->second.sha256) {
        st.sha256 = prior->second.sha256;
        st.size = prior->second.size;
        ++kept;
      } else {
        // Flushed at once, so the line is visible while a slow tool runs.
        if (!options.quiet) log << "[" << n << "/" << order.size() << "] " << a.kind << " " << a.file << "\n" << std::flush;
        // The real extension is kept because sox and ffmpeg choose the output format from it.
        fs::path tmp = maker.work() / ("out" + Extension(a.file));
        fs::create_directories(maker.work());
        // A leftover from the previous asset would otherwise pass for the output of a tool that
        // wrote nothing.
        fs::remove(tmp);
        maker.Make(a, tmp, assets);
        auto bytes = ReadFile(tmp);
        if (!bytes) throw BuildError("cannot make " + a.file + ": the tool wrote no file");
        // Digest, size and the file in the pack all come from the same bytes in memory, so the
        // stamp describes what is written.
        st.sha256 = engine::Sha256::Hex(*bytes);
        st.size = static_cast<int64_t>(bytes->size());
        WriteFile(target, *bytes);
        ++made;
        stamps[a.file] = st;
        // Kept after every file, so an interrupted build keeps what it made.
        std::map<std::string, Stamp> partial = old;
        for (auto& [f, s] : stamps) partial[f] = s;
        WriteStamps(stampFile, partial);
      }
      stamps[a.file] = st;
      // Later recipes that take this asset as input read its digest from here, whether it was made
      // or kept.
      byAddress[a.address] = st;
    }

    std::error_code ec;
    if (!m.hasCatalogue) {
      WriteStamps(stampFile, stamps);
      // An error while clearing the work folder is ignored; the pack is complete by then.
      fs::remove_all(maker.work(), ec);
      if (!options.quiet)
        log << tool << ": " << out.string() << ": " << m.assets.size() << " files (" << made << " made, " << kept
            << " up to date)\n";
      return 0;
    }
    Json catalogue{{"format", 1}, {"version", m.version}, {"labels", Json::object()}, {"assets", Json::object()}};
    for (auto& [label, addresses] : m.labels) catalogue["labels"][label] = addresses;
    int64_t total = 0;
    for (auto& a : m.assets) {
      if (a.address.empty()) continue;  // served beside the pack, not content of it
      // Each asset went through the loop above, so at() finds its stamp.
      const Stamp& st = stamps.at(a.file);
      Json e{{"file", a.file}, {"size", st.size}, {"sha256", st.sha256}, {"type", a.type}};
      if (!a.dependencies.empty()) e["dependencies"] = a.dependencies;
      catalogue["assets"][a.address] = e;
      total += st.size;
    }
    std::string text = catalogue.dump(2) + "\n";
    // The text is read back with the engine's own parser before the file is replaced, so a refused
    // catalogue leaves the previous one in place.
    if (auto parsed = engine::Catalogue::Parse(text); !parsed)
      throw BuildError("the catalogue made is refused by the engine: " + parsed.Error());
    fs::path catalogueFile = out / "catalogue.json";
    // An unchanged catalogue is not rewritten and keeps its modification time.
    if (ReadFile(catalogueFile).ValueOr("") != text) {
      WriteFile(catalogueFile, text);
    }
    // From here the stamps describe exactly the assets of this manifest.
    WriteStamps(stampFile, stamps);
    fs::remove_all(maker.work(), ec);
    if (!options.quiet)
      log << tool << ": " << catalogueFile.string() << ": " << m.assets.size() << " assets in " << m.labels.size()
          << " labels, " << total << " bytes (" << made << " made, " << kept << " up to date)\n";
    return 0;
  } catch (const BuildError& e) {
    err << tool << ": " << e.what() << "\n";
  } catch (const std::exception& e) {
    // File system faults (a full disk, a folder without write permission) and the like.
    err << tool << ": " << e.what() << "\n";
  }
  // Both handlers end here, after writing their message.
  return 1;
}

}  // namespace contentbuilder
