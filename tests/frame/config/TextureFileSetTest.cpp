// The ocean currents' waypoint files and the search by texture name.
#include <gtest/gtest.h>

#include "ConfigFixtures.h"
#include "frame/config/TextureFileSetCorvel.h"

namespace globe {
namespace {

using globe::testing::ReadRecord;

TEST(TextureFileSet, ReadsEntriesCurrentsAndWaypoints) {
  const auto set = ReadRecord<TextureFileSetCorvel>("TextureFileSet.xml");
  ASSERT_TRUE(set.data);
  ASSERT_EQ(set.data->size(), 3u);
  const TextureFileDataCorvel& warm = (*set.data)[0];
  EXPECT_EQ(warm.textureName, " warm_n ");
  EXPECT_EQ(warm.Count, 2);
  ASSERT_TRUE(warm.cusSets);
  ASSERT_EQ(warm.cusSets->size(), 2u);

  const CustomSetCorvel& current = (*warm.cusSets)[0];
  ASSERT_TRUE(current.fstVecs);
  ASSERT_EQ(current.fstVecs->size(), 2u);
  const CustomVectorCorvel& first = (*current.fstVecs)[0];
  EXPECT_EQ(first.x, 10.0f);
  EXPECT_EQ(first.y, 20.5f);
  EXPECT_EQ(first.pixelColor.r, 1.0f);
  EXPECT_EQ(first.pixelColor.g, 0.5f);
  EXPECT_EQ(first.pixelColor.b, 0.0f);
  EXPECT_EQ(first.pixelColor.a, 1.0f);
  ASSERT_TRUE(current.secVecs);
  ASSERT_EQ(current.secVecs->size(), 1u);
  EXPECT_EQ((*current.secVecs)[0].x, 7.0f);
  EXPECT_EQ(CustomVectorCorvel::Distance((*current.fstVecs)[0], (*current.fstVecs)[1]), 5.0f);

  // A current with one run: its second run is absent, not empty.
  const CustomSetCorvel& single = (*warm.cusSets)[1];
  ASSERT_TRUE(single.fstVecs);
  EXPECT_TRUE(single.fstVecs->empty());
  EXPECT_FALSE(single.secVecs.has_value());
  EXPECT_FALSE((*set.data)[1].cusSets.has_value());
}

TEST(TextureFileSet, FindsTheFirstEntryOfTheTrimmedNameWithCaseCounting) {
  const auto set = ReadRecord<TextureFileSetCorvel>("TextureFileSet.xml");
  const struct {
    const char* name;
    int index;  // -1: none
  } cases[] = {
      {"warm_n", 0}, {"  warm_n\t", 0}, {"Warm_N", 1}, {"WARM_N", -1}, {"warm", -1}, {"", -1},
  };
  for (const auto& c : cases) {
    const TextureFileDataCorvel* found = set.GetFileDataByName(c.name);
    if (c.index < 0) EXPECT_EQ(found, nullptr) << c.name;
    else EXPECT_EQ(found, &(*set.data)[c.index]) << c.name;
  }

  TextureFileSetCorvel empty;
  EXPECT_EQ(empty.GetFileDataByName("warm_n"), nullptr);
  empty.data.emplace(1);  // an entry without a name matches nothing
  EXPECT_EQ(empty.GetFileDataByName(""), nullptr);
}

}  // namespace
}  // namespace globe
