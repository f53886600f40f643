// The globe-model table, the model's storage folder and what counts as stored data.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "ar/data/ARDataManagerCorvel.h"
#include "engine/testing/EngineTest.h"
#include "tests/ar/data/DataTestSupport.h"

using globe::ARDataManagerCorvel;
namespace fs = std::filesystem;

namespace {

// Checks the static model tables and the storage functions that build on them. A key has to be in
// a table before it gets a folder; the folder gives the paths of three files, and all three must
// exist for the data to count as stored. Lookups by an unknown key return a fallback instead of
// failing. The storage tests work on real files below the data folder, so the order in which they
// create and remove them matters.
class ARDataManagerCorvelTest : public engine::testing::EngineTest {
 protected:
  // The parent folder must exist already, since opening a stream for writing creates no
  // directories.
  void WriteFile(const std::string& path) { std::ofstream(path, std::ios::binary) << "x"; }
};

TEST_F(ARDataManagerCorvelTest, TablesHoldTheirRowsInOrderAndEveryModelCodeHasADisplayName) {
  const auto& names = ARDataManagerCorvel::SKUMap();
  ASSERT_EQ(names.size(), 74u);
  EXPECT_EQ(names.front(), std::make_pair(std::string("GlobeTarget01_OT"), std::string("型号甲")));
  EXPECT_EQ(names[16], std::make_pair(std::string("GTI"), std::string("GTI（型号壬）")));
  // The package codes begin with KM139 and end with KM102, so they keep the table's own order and
  // must not be sorted by number.
  EXPECT_EQ(names[17].first, "KM139");
  EXPECT_EQ(names.back().first, "KM102");
  std::set<std::string> keys;
  for (const auto& [k, v] : names) keys.insert(k);
  // A repeated key would make the set smaller than the 74 rows.
  EXPECT_EQ(keys.size(), names.size()) << "no key twice";
  // Covers 56 codes, both ends included; each is shown under its own code and none is built in.
  for (int n = 101; n <= 156; ++n) {
    const std::string code = "KM" + std::to_string(n);
    EXPECT_EQ(ARDataManagerCorvel::GetSkuName(code), code);
    EXPECT_FALSE(ARDataManagerCorvel::IsBuiltInSKU(code)) << code << " comes as a package";
  }
  EXPECT_EQ(ARDataManagerCorvel::BuiltinMap().size(), 16u);
  EXPECT_EQ(ARDataManagerCorvel::SkuMap().size(), 9u);
}

TEST_F(ARDataManagerCorvelTest, LookupsAnswerForEveryKindOfKey) {
  struct Case {
    const char* key;
    bool builtIn;
    const char* fixed;    // TryFixName
    const char* name;     // GetSkuName
    const char* dataSet;  // GetMappingDataSetForBuiltin
  };
  // TryFixName turns a data set into a model code and leaves other keys as they are; the last
  // column goes the opposite way. GTD and GTK share GlobeTarget02_OT, and turning that back gives
  // GTD, so the two lookups are not exact inverses.
  const Case cases[] = {
      {"GTD", true, "GTD", "型号丁", "GlobeTarget02_OT"},
      {"GTF", true, "GTF", "型号己", "GlobeTarget09_OT"},
      {"GTK", true, "GTK", "未知", "GlobeTarget02_OT"},  // built in, but no display name
      {"GTJ", false, "GTJ", "GTJ", ""},
      {"GlobeTarget02_OT", true, "GTD", "型号丁", "GlobeTarget02_OT"},
      {"GlobeTarget07_OT", true, "GTG", "GTG（型号庚）", "GlobeTarget07_OT"},
      // Data sets that appear in the built-in table only as values.
      {"GlobeTarget01_OT", false, "GTA", "型号甲", ""},
      {"GlobeTarget06_OT", false, "GTB", "型号乙", ""},
      {"GlobeTarget09_OT", false, "GTF", "未知", ""},
      {"KM120", false, "KM120", "KM120", ""},
      {"km120", false, "km120", "未知", ""},  // keys are exact
      {"", false, "", "未知", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(ARDataManagerCorvel::IsBuiltInSKU(c.key), c.builtIn);
    EXPECT_EQ(ARDataManagerCorvel::TryFixName(c.key), c.fixed);
    EXPECT_EQ(ARDataManagerCorvel::GetSkuName(c.key), c.name);
    // An unmapped key gives an empty data set. So km120 passes through unchanged, gets the unknown
    // name and maps to nothing.
    EXPECT_EQ(ARDataManagerCorvel::GetMappingDataSetForBuiltin(c.key), c.dataSet);
  }
  // The built-in codes that the table above leaves out.
  for (const char* code : {"GTA", "GTB", "GTC", "GTE", "GTG", "GTH", "GTI"})
    EXPECT_TRUE(ARDataManagerCorvel::IsBuiltInSKU(code)) << code;
}

TEST_F(ARDataManagerCorvelTest, StoragePathsAreHiddenFoldersOfTheDataFolderAndOnlyForTableKeys) {
  const std::string folder = dataDir() + "/.KM120";
  EXPECT_EQ(ARDataManagerCorvel::GetStorageFolder("KM120"), folder);
  EXPECT_EQ(ARDataManagerCorvel::GetSkuDataConfigPath("KM120"), folder + "/app.json");
  EXPECT_EQ(ARDataManagerCorvel::GetSkuDataXmlPath("KM120"), folder + "/app.xml");
  EXPECT_EQ(ARDataManagerCorvel::GetSkuDataSetPath("KM120"), folder + "/app.dat");
  // GTK has no display name but still gets a folder, so a missing name does not make a model
  // unknown.
  EXPECT_EQ(ARDataManagerCorvel::GetStorageFolder("GTK"), dataDir() + "/.GTK");
  // A key from a button name or a preference that is not a model names no path at all.
  for (const char* key : {"", "KM999", "../x", "KM120/../../etc", "/tmp/KM120", ".", "KM120 "}) {
    SCOPED_TRACE(key);
    // The whole key must match a table entry. A trailing space is enough to refuse "KM120 ", and
    // "KM120/../../etc" is refused although it begins with a valid code.
    EXPECT_FALSE(ARDataManagerCorvel::IsKnownSKU(key));
    EXPECT_EQ(ARDataManagerCorvel::GetStorageFolder(key), "");
    // The file paths stay empty as well; a bare "/app.json" would point at the root of the file
    // system.
    EXPECT_EQ(ARDataManagerCorvel::GetSkuDataConfigPath(key), "");
    EXPECT_FALSE(ARDataManagerCorvel::IsSkuDataExists(key));
  }
}

TEST_F(ARDataManagerCorvelTest, DataCountsAsStoredOnlyWithAllThreeFiles) {
  const std::string key = "KM133";
  EXPECT_FALSE(ARDataManagerCorvel::IsSkuDataExists(key)) << "no folder";
  // The folder is created first because the writes below need it, and it also gives the case of a
  // folder without files.
  fs::create_directories(ARDataManagerCorvel::GetStorageFolder(key));
  EXPECT_FALSE(ARDataManagerCorvel::IsSkuDataExists(key)) << "empty folder";
  WriteFile(ARDataManagerCorvel::GetSkuDataConfigPath(key));
  WriteFile(ARDataManagerCorvel::GetSkuDataXmlPath(key));
  EXPECT_FALSE(ARDataManagerCorvel::IsSkuDataExists(key)) << "app.dat missing";
  fs::create_directories(ARDataManagerCorvel::GetSkuDataSetPath(key));
  EXPECT_FALSE(ARDataManagerCorvel::IsSkuDataExists(key)) << "a folder named app.dat is no file";
  // The directory has to go before the file can be written under the same name.
  fs::remove(ARDataManagerCorvel::GetSkuDataSetPath(key));
  WriteFile(ARDataManagerCorvel::GetSkuDataSetPath(key));
  EXPECT_TRUE(ARDataManagerCorvel::IsSkuDataExists(key));
  // Removing one file turns the answer back to false, so it follows the disk and is not remembered
  // from the call before.
  fs::remove(ARDataManagerCorvel::GetSkuDataConfigPath(key));
  EXPECT_FALSE(ARDataManagerCorvel::IsSkuDataExists(key)) << "app.json missing";
}

TEST_F(ARDataManagerCorvelTest, TryClearSkuDataRemovesOnlyAnEmptyFolder) {
  const std::string key = "KM101";
  const std::string folder = ARDataManagerCorvel::GetStorageFolder(key);
  ARDataManagerCorvel::TryClearSkuData(key);  // nothing there: no failure
  fs::create_directories(folder);
  WriteFile(ARDataManagerCorvel::GetSkuDataConfigPath(key));
  // The folder holds app.json alone, which does not count as stored data, yet even such a partial
  // set is kept.
  ARDataManagerCorvel::TryClearSkuData(key);
  EXPECT_TRUE(fs::exists(ARDataManagerCorvel::GetSkuDataConfigPath(key))) << "a folder with files stays";
  fs::remove(ARDataManagerCorvel::GetSkuDataConfigPath(key));
  ARDataManagerCorvel::TryClearSkuData(key);
  EXPECT_FALSE(fs::exists(folder));
  // A key outside the table removes nothing, even where a folder of its name exists.
  fs::create_directories(dataDir() + "/.KM999");
  // KM999 is in no table and has no storage path, so its empty folder stays although an empty
  // folder of a known model is removed.
  ARDataManagerCorvel::TryClearSkuData("KM999");
  EXPECT_TRUE(fs::exists(dataDir() + "/.KM999"));
}

}  // namespace
