/*
 * Answers questions about model keys from three fixed tables and turns a key into the paths of its
 * stored data. Path requests run through GetStorageFolder, which asks IsKnownSKU first and gives
 * an empty path for a refused key; Combine passes that emptiness on, so the file paths and the
 * stored check fail without touching the disk. The tables are built on first use and then stay
 * unchanged. The data folder is the one cached value that a process reset clears.
 */
#include "ar/data/ARDataManagerCorvel.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "ar/data/UnPackerCorvel.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/Application.h"

namespace globe {

namespace fs = std::filesystem;

namespace {

// The first rows carry display names that differ from the key; the loop then adds rows whose name
// equals the key, such as "KM120" to "KM120". Two keys may share one name: "GlobeTarget02_OT" and
// "GTD" both show "型号丁".
ARDataManagerCorvel::Table MakeSkuNames() {
  ARDataManagerCorvel::Table t = {
      {"GlobeTarget01_OT", "型号甲"},
      {"GlobeTarget06_OT", "型号乙"},
      {"GlobeTarget03_OT", "型号丙"},
      {"GlobeTarget02_OT", "型号丁"},
      {"GlobeTarget04_OT", "型号戊"},
      {"GlobeTarget07_OT", "GTG（型号庚）"},
      {"GlobeTarget08_OT", "GTH（型号辛）"},
      {"GlobeTarget05_OT", "GTI（型号壬）"},
      {"GTA", "型号甲"},
      {"GTB", "型号乙"},
      {"GTC", "型号丙"},
      {"GTD", "型号丁"},
      {"GTE", "型号戊"},
      {"GTF", "型号己"},
      {"GTG", "GTG（型号庚）"},
      {"GTH", "GTH（型号辛）"},
      {"GTI", "GTI（型号壬）"},
  };
  // Models whose display name is their own key.
  for (const char* key : {"KM139", "KM130", "KM106", "KM126", "KM123", "KM124", "KM121", "KM122", "KM125", "KM137",
                          "KM136", "KM138", "KM142", "KM143", "KM108", "KM112", "KM109", "KM116", "KM118", "KM113",
                          "KM117", "KM114", "KM111", "KM110", "KM147", "KM135", "KM133", "KM134", "KM141", "KM105",
                          "KM120", "KM119", "KM146", "KM145", "KM128", "KM129", "KM131", "KM151", "KM150", "KM149",
                          "KM152", "KM155", "KM154", "KM153", "KM156", "KM144", "KM127", "KM107", "KM115", "KM148",
                          "KM140", "KM132", "GTJ",   "KM104", "KM103", "KM101", "KM102"})
    t.emplace_back(key, key);
  return t;
}

// Holds the cached folder in a function static, so it exists before the first use whatever the
// order of static initialisation. The first call also registers the reset hook, once per process.
// The hook calls this function again, which is fine because it runs later, after the
// initialisation of registered has ended.
std::optional<std::string>& CachedDataPath() {
  static std::optional<std::string> path;
  static const bool registered = [] {
    engine::RegisterProcessReset([] { CachedDataPath().reset(); });
    return true;
  }();
  (void)registered;
  return path;
}

std::string Combine(const std::string& folder, const std::string& name) {
  // Without this test an empty folder would give the relative path "app.json", which points into
  // the working directory.
  if (folder.empty()) return {};
  return (fs::path(folder) / name).string();
}

bool IsFile(const std::string& path) {
  // The error_code overload turns a file system error into false instead of an exception.
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

}  // namespace

const ARDataManagerCorvel::Table& ARDataManagerCorvel::SKUMap() {
  static const Table table = MakeSkuNames();
  return table;
}

// Only the left column makes a key built in. Several keys can lead to one data set: "GTD", "GTK"
// and "GlobeTarget02_OT" all give "GlobeTarget02_OT".
const ARDataManagerCorvel::Table& ARDataManagerCorvel::BuiltinMap() {
  static const Table table = {
      {"GlobeTarget02_OT", "GlobeTarget02_OT"}, {"GlobeTarget03_OT", "GlobeTarget03_OT"},
      {"GlobeTarget04_OT", "GlobeTarget04_OT"}, {"GlobeTarget08_OT", "GlobeTarget08_OT"},
      {"GlobeTarget07_OT", "GlobeTarget07_OT"}, {"GlobeTarget05_OT", "GlobeTarget05_OT"},
      {"GTD", "GlobeTarget02_OT"},              {"GTC", "GlobeTarget03_OT"},
      {"GTE", "GlobeTarget04_OT"},              {"GTF", "GlobeTarget09_OT"},
      {"GTH", "GlobeTarget08_OT"},              {"GTG", "GlobeTarget07_OT"},
      {"GTI", "GlobeTarget05_OT"},              {"GTA", "GlobeTarget01_OT"},
      {"GTB", "GlobeTarget06_OT"},              {"GTK", "GlobeTarget02_OT"},
  };
  return table;
}

const ARDataManagerCorvel::Table& ARDataManagerCorvel::SkuMap() {
  static const Table table = {
      {"GlobeTarget02_OT", "GTD"}, {"GlobeTarget03_OT", "GTC"}, {"GlobeTarget04_OT", "GTE"},
      {"GlobeTarget08_OT", "GTH"}, {"GlobeTarget07_OT", "GTG"}, {"GlobeTarget05_OT", "GTI"},
      {"GlobeTarget01_OT", "GTA"}, {"GlobeTarget06_OT", "GTB"}, {"GlobeTarget09_OT", "GTF"},
  };
  return table;
}

// The reference points into the cached optional, so it must not be kept across a process reset,
// which destroys the string.
const std::string& ARDataManagerCorvel::persistentDataPath() {
  std::optional<std::string>& path = CachedDataPath();
  if (!path) path = engine::Application::persistentDataPath();
  return *path;
}

// Linear search; the first matching row wins. The result points into the table passed in, so it
// stays valid here because the tables are function statics that are never changed.
const std::string* ARDataManagerCorvel::Find(const Table& table, const std::string& key) {
  for (const auto& [k, v] : table)
    if (k == key) return &v;
  return nullptr;
}

bool ARDataManagerCorvel::IsKnownSKU(const std::string& key) {
  // All three tables are needed, as none holds every key: "KM120" is only in SKUMap, "GTK" only in
  // BuiltinMap and "GlobeTarget09_OT" only in SkuMap.
  return Find(SKUMap(), key) || Find(BuiltinMap(), key) || Find(SkuMap(), key);
}

std::string ARDataManagerCorvel::GetStorageFolder(const std::string& key) {
  if (!IsKnownSKU(key)) return {};
  return Combine(persistentDataPath(), "." + key);
}

std::string ARDataManagerCorvel::GetSkuDataConfigPath(const std::string& key) { return Combine(GetStorageFolder(key), "app.json"); }
std::string ARDataManagerCorvel::GetSkuDataSetPath(const std::string& key) { return Combine(GetStorageFolder(key), "app.dat"); }
std::string ARDataManagerCorvel::GetSkuDataXmlPath(const std::string& key) { return Combine(GetStorageFolder(key), "app.xml"); }

bool ARDataManagerCorvel::IsBuiltInSKU(const std::string& key) { return Find(BuiltinMap(), key) != nullptr; }

bool ARDataManagerCorvel::IsSkuDataExists(const std::string& key) {
  // One missing file is enough for false, so a partly written folder does not count as stored.
  const std::string folder = GetStorageFolder(key);  // empty for "" and any key outside the table
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) return false;
  // Stored means: every file the unpacker writes is there.
  for (const char* name : UnPackerCorvel::kFileNames)
    if (!IsFile(Combine(folder, name))) return false;
  return true;
}

void ARDataManagerCorvel::TryClearSkuData(const std::string& key) {
  const std::string folder = GetStorageFolder(key);
  if (folder.empty()) return;
  std::error_code ec;
  // fs::remove takes only an empty directory; one that still holds files stays, silently.
  if (fs::is_directory(folder, ec) && fs::is_empty(folder, ec) && !ec) fs::remove(folder, ec);
}

// Translates one way only: "GlobeTarget02_OT" becomes "GTD", while "GTD" and "KM120" are not keys
// of SkuMap and come back unchanged.
std::string ARDataManagerCorvel::TryFixName(const std::string& key) {
  const std::string* code = Find(SkuMap(), key);
  return code ? *code : key;
}

// A known key can still lack a display name: "GTK" passes IsKnownSKU but has no row in SKUMap, so
// it gets the fallback text.
std::string ARDataManagerCorvel::GetSkuName(const std::string& key) {
  const std::string* name = Find(SKUMap(), key);
  return name ? *name : "未知";
}

std::string ARDataManagerCorvel::GetMappingDataSetForBuiltin(const std::string& key) {
  const std::string* set = Find(BuiltinMap(), key);
  return set ? *set : std::string();
}

}  // namespace globe
