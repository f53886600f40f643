// Splitting and storing AR data packages: the section layout, and packages whose lengths or flags
// are wrong, which must fail without reading out of bounds and without leaving a stored set.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ar/data/ARDataManagerCorvel.h"
#include "ar/data/UnPackerCorvel.h"
#include "engine/core/Error.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/FileSizeLimit.h"
#include "tests/ar/data/DataTestSupport.h"

using datatest::Bytes;
using datatest::Package;
using datatest::ReadFile;
using globe::ARDataManagerCorvel;
using globe::UnPackerCorvel;
namespace fs = std::filesystem;

namespace {

class UnPackerCorvelTest : public engine::testing::EngineTest {
 protected:
  const std::string key = "KM120";
  std::string Folder() const { return ARDataManagerCorvel::GetStorageFolder(key); }
  std::string File(const char* name) const { return Folder() + "/" + name; }
};

TEST_F(UnPackerCorvelTest, TwentyByteExampleGivesTwoZeroAndThreeByteFiles) {
  const Bytes pkg = Package({{"{}"}, {""}, {"abc"}});
  ASSERT_EQ(pkg.size(), 20u);
  engine::Result<void> stored = UnPackerCorvel::Unpack(pkg, Folder());
  ASSERT_TRUE(stored) << stored.Error();
  EXPECT_EQ(ReadFile(File("app.json")), "{}");
  EXPECT_EQ(ReadFile(File("app.xml")), "");
  EXPECT_EQ(ReadFile(File("app.dat")), "abc");
  EXPECT_EQ(datatest::FilesIn(Folder()), (std::vector<std::string>{"app.dat", "app.json", "app.xml"})) << "no temporary file left";
  EXPECT_TRUE(ARDataManagerCorvel::IsSkuDataExists(key));
}

TEST_F(UnPackerCorvelTest, SectionsAreStoredAsTheyComeAndTrailingBytesAreIgnored) {
  std::string data;
  for (int i = 0; i < 256; ++i) data.push_back(static_cast<char>(i));  // every byte value, NUL included
  Bytes pkg = Package({{"{\"items\":[]}"}, {"<a>\xE4\xB8\xAD</a>"}, {data}});
  pkg.insert(pkg.end(), {'t', 'a', 'i', 'l'});
  ASSERT_TRUE(UnPackerCorvel::Unpack(pkg, Folder()));
  EXPECT_EQ(ReadFile(File("app.json")), "{\"items\":[]}");
  EXPECT_EQ(ReadFile(File("app.xml")), "<a>\xE4\xB8\xAD</a>");
  EXPECT_EQ(ReadFile(File("app.dat")), data);

  // The JSON section is text: a byte that is not UTF-8 becomes U+FFFD; the others stay bytes.
  ASSERT_TRUE(UnPackerCorvel::Unpack(Package({{"a\xFFz"}, {"\xFF"}, {"\xFF"}}), Folder()));
  EXPECT_EQ(ReadFile(File("app.json")), "a\xEF\xBF\xBDz");
  EXPECT_EQ(ReadFile(File("app.xml")), "\xFF");
  EXPECT_EQ(ReadFile(File("app.dat")), "\xFF");
}

// Every broken package fails as a whole: nothing is written, and an earlier complete set stays
// exactly as it was.
TEST_F(UnPackerCorvelTest, BrokenPackagesFailWithoutTouchingTheFolder) {
  Bytes truncated = Package({{"{}"}, {""}, {"abc"}});
  truncated.pop_back();
  Bytes headerCut = Package({{"{}"}, {""}});
  headerCut.insert(headerCut.end(), {3, 0, 0});  // half of the third length
  struct Case {
    const char* what;
    Bytes pkg;
    const char* reason;
  };
  const Case cases[] = {
      {"empty", {}, "JSON section's header"},
      {"truncated body", truncated, "data section's 3 bytes run past the end"},
      {"truncated header", headerCut, "data section's header"},
      {"negative length", Package({{"{}"}, {"x", 0, -1}, {"abc"}}), "negative length -1"},
      {"most negative length", Package({{"", 0, INT32_MIN}, {""}, {""}}), "negative length"},
      {"oversized length", Package({{"{}", 0, 0x7FFFFFFF}, {""}, {"abc"}}), "2147483647 bytes run past the end"},
      {"length one past the end", Package({{"{}"}, {""}, {"abc", 0, 4}}), "run past the end"},
      {"second flag", Package({{"{}"}, {"x", 1}, {"abc"}}), "XML section has the unknown flag 1"},
      {"third flag", Package({{"{}"}, {""}, {"abc", 0xFF}}), "unknown flag 255"},
  };
  // An earlier complete set, to see that none of its files is replaced or removed.
  ASSERT_TRUE(UnPackerCorvel::Unpack(Package({{"old"}, {"old"}, {"old"}}), Folder()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Result<void> stored = UnPackerCorvel::Unpack(c.pkg, Folder());
    EXPECT_FALSE(stored);
    EXPECT_NE(stored.Error().find(c.reason), std::string::npos) << stored.Error();
    EXPECT_FALSE(UnPackerCorvel::Split(c.pkg));
    EXPECT_EQ(datatest::FilesIn(Folder()), (std::vector<std::string>{"app.dat", "app.json", "app.xml"}));
    for (const char* name : {"app.json", "app.xml", "app.dat"}) EXPECT_EQ(ReadFile(File(name)), "old") << name;
  }
  // And into a fresh folder: nothing is created that could count as stored.
  fs::remove_all(Folder());
  for (const Case& c : cases) {
    EXPECT_FALSE(UnPackerCorvel::Unpack(c.pkg, Folder())) << c.what;
    EXPECT_TRUE(datatest::FilesIn(Folder()).empty()) << c.what;
    EXPECT_FALSE(ARDataManagerCorvel::IsSkuDataExists(key)) << c.what;
  }
}

TEST_F(UnPackerCorvelTest, AFolderThatCannotBeWrittenFailsAndLeavesNoTemporaryFiles) {
  const Bytes pkg = Package({{"{}"}, {""}, {"abc"}});
  // The folder's place is taken by a file.
  std::ofstream(dataDir() + "/.KM121") << "x";
  engine::Result<void> stored = UnPackerCorvel::Unpack(pkg, ARDataManagerCorvel::GetStorageFolder("KM121"));
  EXPECT_FALSE(stored);
  EXPECT_NE(stored.Error().find("cannot create"), std::string::npos) << stored.Error();
  // "app.xml" cannot be written: the other two temporary files are removed again and the
  // complete earlier set stays.
  ASSERT_TRUE(UnPackerCorvel::Unpack(Package({{"old"}, {"old"}, {"old"}}), Folder()));
  {
    engine::testing::ScopedFileSizeLimit limit(64);  // the disk refuses "app.xml" half-way
    stored = UnPackerCorvel::Unpack(Package({{"{}"}, {std::string(100, 'x')}, {"abc"}}), Folder());
  }
  EXPECT_FALSE(stored);
  EXPECT_NE(stored.Error().find("cannot write '" + File("app.xml") + "'"), std::string::npos) << stored.Error();
  EXPECT_EQ(datatest::FilesIn(Folder()), (std::vector<std::string>{"app.dat", "app.json", "app.xml"}));
  EXPECT_EQ(ReadFile(File("app.json")), "old");
  EXPECT_TRUE(ARDataManagerCorvel::IsSkuDataExists(key));
  EXPECT_FALSE(UnPackerCorvel::Unpack(pkg, "")) << "no folder";
}

TEST_F(UnPackerCorvelTest, GetRangeCopiesOnlyRangesInsideTheArray) {
  const Bytes b = {1, 2, 3, 4};
  EXPECT_EQ(UnPackerCorvel::GetRange(b, 1, 2), (Bytes{2, 3}));
  EXPECT_EQ(UnPackerCorvel::GetRange(b, 4, 0), Bytes{});
  for (auto [start, length] : {std::pair{-1, 1}, {0, -1}, {3, 2}, {5, 0}, {1, 0x7FFFFFFF}})
    EXPECT_THROW(UnPackerCorvel::GetRange(b, start, length), engine::ArgumentError) << start << "," << length;
}

TEST_F(UnPackerCorvelTest, OnlyFlagZeroHasABodyTransform) {
  Bytes body = {9, 8, 7};
  EXPECT_TRUE(UnPackerCorvel::UnPackBytes(body, 0));
  EXPECT_EQ(body, (Bytes{9, 8, 7}));
  for (int flag : {1, 2, 0x7F, 0x80, 0xFF}) {
    EXPECT_FALSE(UnPackerCorvel::UnPackBytes(body, static_cast<uint8_t>(flag))) << flag;
    EXPECT_EQ(body, (Bytes{9, 8, 7}));
  }
}

}  // namespace
