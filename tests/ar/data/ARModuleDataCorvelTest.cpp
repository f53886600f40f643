// The record of a model's "app.json": its JSON names, lookups, and files it refuses.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ar/data/ARModuleDataCorvel.h"
#include "engine/testing/EngineTest.h"

using globe::ARModuleDataCorvel;

namespace {

// Writes small JSON texts to app.json in the data folder and reads them back as records. A
// readable object gives a record that is searched by module and tracker name together; a missing
// file, a folder or other content gives no record.
class ARModuleDataCorvelTest : public engine::testing::EngineTest {
 protected:
  std::string Write(const std::string& text) {
    const std::string path = dataDir() + "/app.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned. Each call overwrites the file of the one before.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
};

TEST_F(ARModuleDataCorvelTest, ReadsItemsByTheirJsonNamesAndFindsThem) {
  const auto record = ARModuleDataCorvel::FromFile(Write(R"({"items": [
      {"module": "Dinosaur", "trackerName": "GlobeTarget02_OT", "scale": 1.5,
       "localposition": {"x": 1, "y": 2, "z": 3}, "rotation": {"x": 0, "y": 90, "z": 0}, "lookLength": 600},
      {"module": "Aerospace", "trackerName": "GlobeTarget02_OT", "scale": 2},
      {"module": "Dinosaur", "trackerName": "GlobeTarget05_OT"}]})"));
  ASSERT_TRUE(record);
  ASSERT_EQ(record->items.size(), 3u);
  // Two items are named Dinosaur, so the tracker name has to pick the first one.
  const globe::ARModuleDataItem* item = record->GetItem("Dinosaur", "GlobeTarget02_OT");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->scale, 1.5f);
  EXPECT_EQ(item->localposition, engine::Vector3(1, 2, 3));
  EXPECT_EQ(item->rotation, engine::Vector3(0, 90, 0));
  EXPECT_EQ(item->lookLength, 600.0f);
  EXPECT_EQ(record->GetItem("Aerospace", "GlobeTarget02_OT")->scale, 2.0f);
  EXPECT_EQ(record->GetItem("Aerospace", "GlobeTarget05_OT"), nullptr) << "both names must match";
  // HasTracker ignores the module: the third item alone supplies this tracker.
  EXPECT_TRUE(record->HasTracker("GlobeTarget05_OT"));
  EXPECT_FALSE(record->HasTracker("GlobeTarget09_OT"));
}

TEST_F(ARModuleDataCorvelTest, MissingOrBrokenFilesGiveNothing) {
  EXPECT_FALSE(ARModuleDataCorvel::FromFile(dataDir() + "/none.json"));
  EXPECT_FALSE(ARModuleDataCorvel::FromFile(""));
  EXPECT_FALSE(ARModuleDataCorvel::FromFile(dataDir())) << "a folder";
  // "[1, 2]" is valid JSON but no object, so it is refused like the broken texts.
  for (const char* text : {"", "{", "[1, 2]", "not json"}) {
    EXPECT_FALSE(ARModuleDataCorvel::FromFile(Write(text))) << text;
  }
  EXPECT_TRUE(ARModuleDataCorvel::FromFile(Write("{}"))) << "an object without items is an empty record";
}

}  // namespace
