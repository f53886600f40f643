/*
 * Turns an extensionless path and an asset type into a file below the root folder, then into a
 * live object made by a registered loader. A request is looked up first by its path and type; on a
 * miss the folders are searched, and the file found is looked up by file and loader type before it
 * is read. Listing a folder skips the first lookup but shares the second. Both maps live in one
 * process-wide state and are cleared together, while registered loaders stay.
 */
#include "engine/content/Resources.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

#include "engine/content/TextAsset.h"
#include "engine/content/detail/Registration.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/Files.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/MainLoop.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

struct LoaderEntry {
  std::type_index type;
  std::vector<std::string> extensions;
  Resources::Loader load;
};

struct State {
  std::string root = GLOBE_RESOURCES_DIR;
  std::vector<LoaderEntry> loaders;
  std::map<std::pair<std::string, std::type_index>, Ref<Object>> cache;  // by file and loader type
  // The same assets by the path and type they were asked for, looked at before any folder is read.
  std::map<std::pair<std::string, std::type_index>, Ref<Object>> asked;
};

// The hooks are registered once, on first use. A process reset also restores the default root; the
// unused-assets handler leaves the root alone.
State& S() {
  static State s;
  static bool registered = [] {
    RegisterProcessReset([] {
      S().cache.clear();
      S().asked.clear();
      S().root = GLOBE_RESOURCES_DIR;
    });
    SceneManager::AddUnusedAssetsHandler([] {
      S().cache.clear();
      S().asked.clear();
    });
    return true;
  }();
  (void)registered;
  return s;
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Splits a resource path into safe segments; empty on a path that is not a plain key.
std::vector<std::string> Segments(const std::string& path) {
  std::vector<std::string> out;
  if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos || path.find('\0') != std::string::npos)
    return {};
  std::stringstream ss(path);
  std::string seg;
  while (std::getline(ss, seg, '/')) {
    // Doubled and trailing slashes are dropped, so "a//b/" gives a, b; a leading slash was refused
    // above.
    if (seg.empty()) continue;
    if (seg == "." || seg == "..") return {};
    out.push_back(seg);
  }
  return out;
}

// The entry of dir named `name` (exact first, then ignoring case); empty if none.
std::string MatchEntry(const fs::path& dir, const std::string& name, bool wantDir) {
  std::error_code ec;
  if (fs::exists(dir / name, ec) && fs::is_directory(dir / name, ec) == wantDir) return name;
  std::string lower = Lower(name);
  std::vector<std::string> hits;
  for (auto& e : fs::directory_iterator(dir, ec)) {
    if (e.is_directory(ec) != wantDir) continue;
    std::string n = e.path().filename().string();
    if (Lower(n) == lower) hits.push_back(n);
  }
  // Directory order is unspecified, so sorting makes the choice repeatable: for "foo", "FOO" wins
  // over "Foo" because capitals sort first.
  std::sort(hits.begin(), hits.end());
  return hits.empty() ? std::string() : hits.front();
}

// Loaders to try for a type: those registered for it exactly, then every other one.
std::vector<const LoaderEntry*> LoadersFor(std::type_index type) {
  // The pointers refer into the loaders vector, which a later registration may reallocate, so
  // don't keep this list across RegisterLoader.
  std::vector<const LoaderEntry*> out;
  for (auto& l : S().loaders)
    if (l.type == type) out.push_back(&l);
  for (auto& l : S().loaders)
    if (l.type != type) out.push_back(&l);
  return out;
}

struct Found {
  std::string file;
  const LoaderEntry* loader = nullptr;
};

Found Find(const std::string& path, std::type_index type) {
  auto segs = Segments(path);
  if (segs.empty()) return {};
  fs::path dir = S().root;
  // Walks every segment but the last, which is the file's stem. One folder is chosen per segment
  // with no going back: if "Prefabs" and "prefabs" both exist, a single one is searched.
  for (size_t i = 0; i + 1 < segs.size(); ++i) {
    std::string m = MatchEntry(dir, segs[i], true);
    if (m.empty()) return {};
    dir /= m;
  }
  const std::string& stem = segs.back();
  // Letter case outranks type, since all loaders get the exact pass first. Asking for "a" as a
  // TextAsset with "a.prefab" and "A.txt" present finds "a.prefab".
  for (bool exact : {true, false}) {
    for (const LoaderEntry* l : LoadersFor(type)) {
      for (const std::string& ext : l->extensions) {
        std::string want = stem + ext;
        std::string m = exact ? (fs::is_regular_file(dir / want) ? want : std::string()) : MatchEntry(dir, want, false);
        if (!m.empty()) return {(dir / m).string(), l};
      }
    }
  }
  return {};
}

Object* LoadFound(const Found& f, std::type_index type, const std::string& name) {
  auto& s = S();
  // Keyed by the loader's type, not the requested one, so asking for a file as a base type and as
  // its own type shares one object.
  auto key = std::make_pair(f.file, f.loader->type);
  auto it = s.cache.find(key);
  // An entry whose object has been destroyed tests false; the file is then loaded again and the
  // entry overwritten below.
  if (it != s.cache.end() && it->second) return it->second.get();
  std::unique_ptr<Object> obj;
  try {
    obj = f.loader->load(f.file, name);
  } catch (const std::exception& e) {
    Log::Error("Resources: loading '" + f.file + "' failed: " + DescribeException(e));
    return nullptr;
  }
  // Failures are not cached, so the next request tries the file again.
  if (!obj) return nullptr;
  if (obj->name().empty()) obj->SetName(name);
  Object* raw = ObjectRegistry::Adopt(std::move(obj));
  s.cache[key] = Ref<Object>(raw);
  (void)type;
  return raw;
}

}  // namespace

void ResourceRequest::SetAsset(Object* o) { asset_.anchor = o ? o->anchor() : nullptr; }

void Resources::RegisterLoader(std::type_index type, std::vector<std::string> extensions, Loader loader) {
  S().loaders.push_back({type, std::move(extensions), std::move(loader)});
}

Object* Resources::Load(const std::string& path, std::type_index type) {
  auto key = std::make_pair(path, type);
  if (auto it = S().asked.find(key); it != S().asked.end()) {
    if (it->second) return it->second.get();
    S().asked.erase(it);  // destroyed: found and loaded again
  }
  Found f = Find(path, type);
  if (!f.loader) return nullptr;
  // Find returned a loader, so the path has at least one segment and back() is valid. The name
  // passed on keeps the caller's spelling, not the file's.
  auto segs = Segments(path);
  Object* o = LoadFound(f, type, segs.back());
  // Keyed by the path as written: "A/b" and "a/b" get separate entries here but can share one
  // object through the file cache.
  if (o) S().asked[std::move(key)] = Ref<Object>(o);
  return o;
}

std::string Resources::Resolve(const std::string& path, std::type_index type) { return Find(path, type).file; }

std::shared_ptr<ResourceRequest> Resources::LoadAsync(const std::string& path, std::type_index type) {
  auto req = std::make_shared<ResourceRequest>();
  // The lambda's copy of req keeps the request alive until it runs. The asset is set before
  // Complete so that whoever is waiting sees it; a failed load completes with null.
  MainLoop::Post([req, path, type] {
    Object* o = Load(path, type);
    req->SetAsset(o);
    req->Complete();
  });
  return req;
}

std::vector<Object*> Resources::LoadAll(const std::string& folder, std::type_index type) {
  std::vector<Object*> out;
  fs::path dir = S().root;
  for (const std::string& seg : Segments(folder)) {
    std::string m = MatchEntry(dir, seg, true);
    if (m.empty()) return out;
    dir /= m;
  }
  // An empty folder name means the root itself. A refused path such as "../x" also yields no
  // segments, so without this check it would list the root.
  if (!folder.empty() && Segments(folder).empty()) return out;
  std::error_code ec;
  std::vector<fs::path> files;
  for (auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file(ec)) files.push_back(e.path());
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    return a.filename().string() < b.filename().string();
  });
  for (auto& file : files) {
    std::string fname = file.filename().string();
    for (const LoaderEntry* l : LoadersFor(type)) {
      bool taken = false;
      for (const std::string& ext : l->extensions) {
        // The strict comparison skips a file named just ".txt", whose asset name would be empty;
        // "Menu.txt" gives "Menu".
        if (fname.size() > ext.size() && Lower(fname.substr(fname.size() - ext.size())) == Lower(ext)) {
          Object* o = LoadFound({file.string(), l}, type, fname.substr(0, fname.size() - ext.size()));
          if (o) out.push_back(o);
          // Set even when loading failed: the first loader whose extension matches decides, and no
          // other is tried for this file.
          taken = true;
          break;
        }
      }
      if (taken) break;
    }
  }
  return out;
}

const std::string& Resources::root() { return S().root; }
void Resources::SetRoot(const std::string& dir) {
  S().root = dir;
  // Remembered paths point at assets from the old root, so they must go with it.
  S().cache.clear();
  S().asked.clear();
}
void Resources::ClearCache() {
  S().cache.clear();
  S().asked.clear();
}

// --- text assets -----------------------------------------------------------------------------------

std::string TextAsset::text() const {
  // Skips a UTF-8 byte order mark: EF BB BF 41 reads as "A", while bytes_ keeps all four. The
  // casts matter where char is signed and 0xEF would compare as negative.
  if (bytes_.size() >= 3 && static_cast<unsigned char>(bytes_[0]) == 0xEF &&
      static_cast<unsigned char>(bytes_[1]) == 0xBB && static_cast<unsigned char>(bytes_[2]) == 0xBF)
    return bytes_.substr(3);
  return bytes_;
}

void content_detail::RegisterResourceTextLoader() {
  // Extension order is priority: with "A.txt" and "A.xml" side by side, "A" gives the .txt file.
  Resources::RegisterLoader(typeid(TextAsset), {".txt", ".xml", ".json", ".bytes", ".csv", ".html", ".yaml"},
                            [](const std::string& file, const std::string& name) -> std::unique_ptr<Object> {
                              Result<std::string> text = ReadFile(file);
                              if (!text) return nullptr;
                              return std::make_unique<TextAsset>(name, std::move(*text));
                            });
}

}  // namespace engine
