// The constellation set's map by pinyin name and the links between related constellations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConfigFixtures.h"
#include "engine/testing/EngineTest.h"
#include "frame/config/ConstellationSetCorvel.h"

namespace globe {
namespace {

using globe::testing::ReadRecord;

// Checks how a constellation set turns the pinyin names in its items into pointers between those
// items. Reading a file leaves the links empty; the first ConstellationMap call builds the index
// by name, splits the relevance texts and fills Relevances with pointers into the set's own array.
// The tests therefore look at the items before and after that call, and then follow the pointers
// through a copy and a move.
class ConstellationSetTest : public engine::testing::EngineTest {};

TEST_F(ConstellationSetTest, ItemsReadTheirAttributesAndElements) {
  auto set = ReadRecord<ConstellationSetCorvel>("ConstellationSet.xml");
  ASSERT_TRUE(set.ConstellationItems);
  ASSERT_EQ(set.ConstellationItems->size(), 3u);
  const ConstellationItemCorvel& aries = (*set.ConstellationItems)[0];
  EXPECT_EQ(aries.Id, "1");
  EXPECT_EQ(aries.ChineseName, "白羊座");
  EXPECT_EQ(aries.Latin, "Aries");
  EXPECT_EQ(aries.Abbr, "Ari");
  EXPECT_EQ(aries.ChinesePinYin, "baiyangzuo");
  EXPECT_EQ(aries.Introduce, "黄道第一宫。");
  EXPECT_EQ(aries._relevance, "jinniuzuo、shuangyuzuo");
  EXPECT_TRUE(aries.Relevances.empty());  // not linked before the map is used
  EXPECT_FALSE(aries.UpperName.has_value());
}

TEST_F(ConstellationSetTest, RelevanceSplitsAtTheIdeographicComma) {
  // Empty pieces are kept, also at the end: "a、、b、" has three separators and gives four names. An
  // ASCII comma separates nothing, so "a,b" stays one name. Empty and absent text both give no
  // list at all, not an empty one.
  const struct {
    ConfigText text;
    std::optional<std::vector<std::string>> names;
  } cases[] = {
      {"jinniuzuo", std::vector<std::string>{"jinniuzuo"}},
      {"a、b、c", std::vector<std::string>{"a", "b", "c"}},
      {"a、、b、", std::vector<std::string>{"a", "", "b", ""}},
      {"a,b", std::vector<std::string>{"a,b"}},
      {"", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    ConstellationItemCorvel item;
    item._relevance = c.text;
    EXPECT_EQ(item.Relevance(), c.names) << c.text.value_or("(absent)");
  }
}

TEST_F(ConstellationSetTest, FirstUseOfTheMapLinksRelatedItemsAndLogsUnknownNamesOnce) {
  auto set = ReadRecord<ConstellationSetCorvel>("ConstellationSet.xml");
  auto& items = *set.ConstellationItems;

  const auto& map = set.ConstellationMap();
  ASSERT_EQ(map.size(), 3u);
  EXPECT_EQ(map.at("baiyangzuo"), &items[0]);
  EXPECT_EQ(map.at("jinniuzuo"), &items[1]);
  EXPECT_EQ(map.at("shuangyuzuo"), &items[2]);

  // The links follow the order of the names in the text: jinniuzuo is items[1], shuangyuzuo is
  // items[2].
  EXPECT_EQ(items[0].Relevances, (std::vector<ConstellationItemCorvel*>{&items[1], &items[2]}));
  // The unknown name is skipped; its place is left empty at the end.
  EXPECT_EQ(items[1].Relevances, (std::vector<ConstellationItemCorvel*>{&items[0], &items[2], nullptr}));
  EXPECT_TRUE(items[2].Relevances.empty());
  EXPECT_EQ(CountLog("\"liehuzuo\" relevance with constellationMap not match"), 1);
  EXPECT_EQ(CountLogOfType(engine::LogType::Error), 1);

  // Later uses give the same map and link nothing again.
  EXPECT_EQ(&set.ConstellationMap(), &map);
  // Linking a second time would log the unknown name again, so an unchanged count shows that it
  // did not run.
  EXPECT_EQ(CountLogOfType(engine::LogType::Error), 1);
}

TEST_F(ConstellationSetTest, ACopyLinksItsOwnItems) {
  auto original = ReadRecord<ConstellationSetCorvel>("ConstellationSet.xml");
  // Linked before it is copied, so the copy is made from a set that already holds pointers into
  // its own array.
  original.ConstellationMap();

  ConstellationSetCorvel copy = original;
  auto& items = *copy.ConstellationItems;
  // Links taken over from the original would point at the original's items, so a copy starts
  // without them and makes its own on first use.
  for (const auto& item : items) EXPECT_TRUE(item.Relevances.empty());
  copy.ConstellationMap();
  EXPECT_EQ(items[0].Relevances, (std::vector<ConstellationItemCorvel*>{&items[1], &items[2]}));
  EXPECT_EQ(copy.ConstellationMap().at("jinniuzuo"), &items[1]);

  // A moved set keeps its links: the items stay where they are.
  ConstellationItemCorvel* taurus = &(*original.ConstellationItems)[1];
  // Moving a vector hands over its storage, so the addresses of the items, and with them the map
  // and the links, stay valid.
  ConstellationSetCorvel moved = std::move(original);
  ASSERT_TRUE(moved.ConstellationItems);
  std::vector<ConstellationItemCorvel>& movedItems = *moved.ConstellationItems;
  EXPECT_EQ(&movedItems.at(1), taurus);
  EXPECT_EQ(moved.ConstellationMap().at("jinniuzuo"), taurus);
  EXPECT_EQ(movedItems.at(0).Relevances.front(), taurus);
}

TEST_F(ConstellationSetTest, ItemsWithoutOrWithARepeatedPinyinNameStayOutOfTheMap) {
  ConstellationSetCorvel set;
  set.ConstellationItems.emplace(3);
  auto& items = *set.ConstellationItems;
  items[0].ChinesePinYin = "tianlang";
  items[1].ChinesePinYin = "tianlang";
  items[2]._relevance = "tianlang";
  const auto& map = set.ConstellationMap();
  ASSERT_EQ(map.size(), 1u);
  // The first of two items with the same name keeps the entry.
  EXPECT_EQ(map.at("tianlang"), &items[0]);
  // The third item has no name and is not in the map, yet its own links are still made.
  EXPECT_EQ(items[2].Relevances, (std::vector<ConstellationItemCorvel*>{&items[0]}));
  EXPECT_TRUE(LogContains("tianlang"));

  // A set without an item array gives an empty map and does not fail.
  ConstellationSetCorvel empty;
  EXPECT_TRUE(empty.ConstellationMap().empty());
}

}  // namespace
}  // namespace globe
