// The card item set: reading, and writing it to a file and back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ConfigFixtures.h"
#include "engine/testing/EngineTest.h"
#include "frame/config/ItemSetCorvel.h"

namespace globe {
namespace {

using globe::testing::ReadFixture;

// Follows the card item set from text to record, out to a file and back again. One helper compares
// the fields with the sample's values, and it runs on the set read from text as well as on the
// sets read back from disk, so a field lost on the way shows up. Failures come back as results
// that test false.
class ItemSetTest : public engine::testing::EngineTest {
 protected:
  std::string PathInData(const std::string& name) const { return (std::filesystem::path(dataDir()) / name).string(); }
};

// A failed ASSERT leaves only this function, not the calling test, and needs the return type to be
// void.
void ExpectSampleSet(const ItemSetCorvel& set) {
  ASSERT_TRUE(set.Items);
  ASSERT_EQ(set.Items->size(), 2u);
  const ItemCorvel& trex = (*set.Items)[0];
  EXPECT_EQ(trex.Id, 3);
  EXPECT_EQ(trex.Name, "trex");
  EXPECT_TRUE(trex.IsPlayed);
  EXPECT_EQ(trex.BundleName, "dinosaur");
  EXPECT_EQ(trex.AssetName, "trex.prefab");
  EXPECT_EQ(trex.Chinese, "霸王龙");
  EXPECT_EQ(trex.Japanese, "ティラノサウルス");
  EXPECT_EQ(trex.ViewHeight, 1.75f);
  EXPECT_EQ(trex.RotY, -90.0f);
  EXPECT_EQ(trex.CardListOrder, 2);
  const ItemCorvel& stego = (*set.Items)[1];
  EXPECT_EQ(stego.Id, 4);
  EXPECT_FALSE(stego.IsPlayed);
  EXPECT_FALSE(stego.AssetName.has_value());
  EXPECT_EQ(stego.ViewHeight, 0.0f);
  EXPECT_EQ(set.Version, "1.2.0");
  EXPECT_EQ(set.LangSwitch, 1);
  EXPECT_EQ(set.CardListBundleName, "cards");
  EXPECT_EQ(set.SoundBundleName, "sounds");
  EXPECT_EQ(set.UUID, "6f1c2a4e-0001");
}

TEST_F(ItemSetTest, LoadFromTextReadsEveryField) {
  const auto set = ItemSetCorvel::LoadFromText(ReadFixture("ItemSet.xml"));
  ASSERT_TRUE(set) << set.Error();
  ExpectSampleSet(*set);
  // An id that is not a number fails the whole text; it does not give an item with id 0.
  EXPECT_FALSE(ItemSetCorvel::LoadFromText("<ItemSet><Items><Item id=\"one\" /></Items></ItemSet>"));
}

TEST_F(ItemSetTest, SaveReplacesTheFileAndLoadReadsItBack) {
  const auto set = ItemSetCorvel::LoadFromText(ReadFixture("ItemSet.xml"));
  ASSERT_TRUE(set) << set.Error();

  for (bool utf8 : {false, true}) {
    SCOPED_TRACE(utf8 ? "SaveUTF8" : "Save");
    const std::string path = PathInData(utf8 ? "cards_utf8.xml" : "cards.xml");
    {
      // The inner block closes this stream, and so writes out its text, before the set is saved to
      // the same path.
      std::ofstream old(path);
      old << std::string(20000, 'x');  // longer than the set: nothing of it may remain
    }
    ASSERT_TRUE(utf8 ? set->SaveUTF8(path) : set->Save(path));
    const auto back = ItemSetCorvel::Load(path);
    ASSERT_TRUE(back) << back.Error();
    ExpectSampleSet(*back);
  }
}

TEST_F(ItemSetTest, MissingOrUnwritableFilesFail) {
  EXPECT_FALSE(ItemSetCorvel::Load(PathInData("absent.xml")));
  ItemSetCorvel set;
  // The folders in this path do not exist, and saving does not create them.
  EXPECT_FALSE(set.Save(PathInData("no/such/folder/cards.xml")));
  // Two calls fail but one error is logged, so only one of them reports to the log.
  EXPECT_EQ(CountLogOfType(engine::LogType::Error), 1);
}

}  // namespace
}  // namespace globe
