// ARDataManagerCorvel: the globe-model table and where each model's AR data package is kept.
//
// A globe model goes by three kinds of key: the name of its AR target data set
// ("GlobeTarget02_OT"), a short type code ("GTD") and a model code ("KM120"). The table says the
// display name of each key (SKUMap), which keys have AR data built into the application
// (BuiltinMap, key -> data set) and the short code of each data-set name (SkuMap). Every model
// code and "GTJ" has a display name but no built-in data: its AR data comes as a package, stored
// in the hidden folder "." + key of the application's data folder as "app.json", "app.xml" and
// "app.dat" (UnPackerCorvel.h).
//
//   if (!ARDataManagerCorvel::IsBuiltInSKU(key) && !ARDataManagerCorvel::IsSkuDataExists(key)) ...
//   std::string folder = ARDataManagerCorvel::GetStorageFolder("KM120");   // <data>/.KM120
//
// Safety. A key names a folder and, on the download screen, a request path. Only keys of the
// table are taken (IsKnownSKU): for any other text the folder and file paths are empty, nothing
// counts as stored and nothing is removed, so no key from a button name or a preference can
// reach outside the data folder or change a request.
//
// persistentDataPath is read on first use and kept, as the table is; engine::ResetProcessState()
// forgets it, so a test's fresh data folder is read again. Main thread only.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace globe {

class ARDataManagerCorvel {
 public:
  // Rows of a table in their fixed order.
  using Table = std::vector<std::pair<std::string, std::string>>;

  // Model key -> display name (74 rows).
  static const Table& SKUMap();
  // Model key -> name of the AR target data set built into the application (16 rows).
  static const Table& BuiltinMap();
  // Data-set name -> short type code (9 rows).
  static const Table& SkuMap();
  // The application's data folder, read once.
  static const std::string& persistentDataPath();

  // Whether the key is a key of one of the three tables (the only keys that name a folder).
  static bool IsKnownSKU(const std::string& key);

  // persistentDataPath combined with "." + key; empty for a key outside the table.
  static std::string GetStorageFolder(const std::string& key);
  // The storage folder combined with "app.json" / "app.dat" / "app.xml"; empty outside the table.
  static std::string GetSkuDataConfigPath(const std::string& key);
  static std::string GetSkuDataSetPath(const std::string& key);
  static std::string GetSkuDataXmlPath(const std::string& key);

  // Whether BuiltinMap has the key.
  static bool IsBuiltInSKU(const std::string& key);
  // The key is not empty, its storage folder exists and all three files are in it.
  static bool IsSkuDataExists(const std::string& key);
  // Removes the storage folder when it exists and is empty; every failure is ignored.
  static void TryClearSkuData(const std::string& key);
  // The short code of a data-set name, or the key itself.
  static std::string TryFixName(const std::string& key);
  // The display name, or "未知".
  static std::string GetSkuName(const std::string& key);
  // The built-in data set of the key, or "".
  static std::string GetMappingDataSetForBuiltin(const std::string& key);

 private:
  static const std::string* Find(const Table& table, const std::string& key);
};

}  // namespace globe
