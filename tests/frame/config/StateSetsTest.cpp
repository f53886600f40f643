// The countries overlay's city and overview sets.
#include <gtest/gtest.h>

#include <string>

#include "ConfigFixtures.h"
#include "frame/config/StateSetsCorvel.h"

namespace globe {
namespace {

using globe::testing::ReadRecord;

// Reads the city set and the overview set from sample files and compares their fields with the
// known texts. Each sample holds one country, which is asserted before its item is used. The
// numbered city names are checked in a loop over pointers to members, and the overview test ends
// with a text of its own to show that a member's name is not accepted in place of the element's.
TEST(StateSets, CityItemReadsTheCapitalAndAllTwentyCityNames) {
  const auto set = ReadRecord<CitySetCorvel>("ConfigCitySet.xml");
  ASSERT_TRUE(set.Citys);
  ASSERT_EQ(set.Citys->size(), 1u);
  const CityItemCorvel& japan = set.Citys->front();
  EXPECT_EQ(japan.id, 81);
  EXPECT_EQ(japan.AssetName, "japan");
  EXPECT_EQ(japan.CountryCName, "日本");
  EXPECT_EQ(japan.CountryJName, "日本国");
  EXPECT_EQ(japan.CapitalChineseName, "东京");
  EXPECT_EQ(japan.CapitalJapaneseName, "東京");

  using C = CityItemCorvel;
  // The loop takes a city's number from its place in this table, so the pairs must stay in order
  // from 1 to 10.
  const std::pair<ConfigText C::*, ConfigText C::*> cities[] = {
      {&C::CityC1, &C::CityJ1}, {&C::CityC2, &C::CityJ2}, {&C::CityC3, &C::CityJ3}, {&C::CityC4, &C::CityJ4},
      {&C::CityC5, &C::CityJ5}, {&C::CityC6, &C::CityJ6}, {&C::CityC7, &C::CityJ7}, {&C::CityC8, &C::CityJ8},
      {&C::CityC9, &C::CityJ9}, {&C::CityC10, &C::CityJ10},
  };
  for (size_t i = 0; i < std::size(cities); ++i) {
    // Index 0 stands for number 1, so the first pass expects 城市1 and 都市1, and the last 城市10 and
    // 都市10.
    const std::string n = std::to_string(i + 1);
    // The pair's member is picked first and then applied to japan, so no brackets are needed.
    EXPECT_EQ(japan.*cities[i].first, "城市" + n);
    EXPECT_EQ(japan.*cities[i].second, "都市" + n);
  }
}

TEST(StateSets, OverviewReadsEveryFactAndKeepsTheSecondNameInEnglish) {
  const auto set = ReadRecord<StateGaiKuangSetCorvel>("ConfigStateGaiKuangSet.xml");
  ASSERT_TRUE(set.StateGaiKuangs);
  ASSERT_EQ(set.StateGaiKuangs->size(), 1u);
  const StateGaiKuangItemCorvel& f = set.StateGaiKuangs->front();
  EXPECT_EQ(f.id, 33);
  EXPECT_EQ(f.Chinese, "法国");
  EXPECT_EQ(f.Japanese, "フランス");
  EXPECT_EQ(f.AssetName, "france");
  EXPECT_EQ(f.StateFullName, "法兰西共和国");
  EXPECT_EQ(f.Capital, "巴黎");
  EXPECT_EQ(f.Location, "欧洲西部");
  // The facts are free text with their units, not numbers.
  EXPECT_EQ(f.Area, "55万平方公里");
  EXPECT_EQ(f.Population, "6700万");
  EXPECT_EQ(f.NationalDay, "7月14日");
  EXPECT_EQ(f.Language, "法语");
  EXPECT_EQ(f.Nation, "法兰西人");
  EXPECT_EQ(f.Religion, "天主教");
  EXPECT_EQ(f.Administrative, "13个大区");
  EXPECT_EQ(f.Party, "复兴党");
  EXPECT_EQ(f.BuildRelations, "1964年1月27日");
  EXPECT_EQ(f.TimeChange, "比北京晚7小时");
  EXPECT_EQ(f.Currency, "欧元");
  EXPECT_EQ(f.InternationalTelephoneCode, "+33");

  // An element named like the field is not the file's spelling.
  const auto misnamed = engine::XmlSerializer::Deserialize<StateGaiKuangSetCorvel>(
      "<StateGaiKuangSetCorvel><StateGaiKuangs><StateGaiKuang id=\"1\"><Japanese>x</Japanese>"
      "</StateGaiKuang></StateGaiKuangs></StateGaiKuangSetCorvel>");
  ASSERT_TRUE(misnamed) << misnamed.Error();
  // The item itself is still read; only this field stays absent.
  EXPECT_FALSE(misnamed->StateGaiKuangs->front().Japanese.has_value());
}

}  // namespace
}  // namespace globe
