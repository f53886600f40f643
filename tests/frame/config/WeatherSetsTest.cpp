// The weather overlay's city sets and weather codes, and the coordinate text of a city abroad.
#include <gtest/gtest.h>

#include <optional>

#include "ConfigFixtures.h"
#include "frame/config/WeatherCitySetsCorvel.h"

namespace globe {
namespace {

using globe::testing::ReadRecord;

TEST(WeatherSets, CitiesAtHomeReadEveryField) {
  const auto set = ReadRecord<InternalSetCorvel>("InternalSet.xml");
  ASSERT_TRUE(set.InternalItems);
  ASSERT_EQ(set.InternalItems->size(), 2u);
  const InternalItemCorvel& beijing = (*set.InternalItems)[0];
  EXPECT_EQ(beijing.id, 101);
  EXPECT_EQ(beijing.CityCn, "北京");
  EXPECT_EQ(beijing.CityEn, "Beijing");
  EXPECT_EQ(beijing.LatLongCorvel, "116.40,39.90");
  EXPECT_EQ(beijing.TimeZone, "+8");
  EXPECT_EQ(beijing.Zone, "华北");
  EXPECT_EQ(beijing.Tab, "True");
  EXPECT_EQ(beijing.Country, "china");
  EXPECT_TRUE(beijing.IsTab());

  const InternalItemCorvel& lhasa = (*set.InternalItems)[1];
  EXPECT_EQ(lhasa.id, 102);
  EXPECT_FALSE(lhasa.LatLongCorvel.has_value());
  EXPECT_FALSE(lhasa.IsTab());
  EXPECT_FALSE(InternalItemCorvel{}.IsTab());
}

TEST(WeatherSets, CitiesAbroadReadEveryFieldAndABadCoordinateOnlyLosesThatPosition) {
  const auto set = ReadRecord<InternationalSetCorvel>("InternationalSetCorvel.xml");
  ASSERT_TRUE(set.InternationalItems);
  ASSERT_EQ(set.InternationalItems->size(), 3u);

  const InternationalItemCorvel& paris = (*set.InternationalItems)[0];
  EXPECT_EQ(paris.id, "fr-01");
  EXPECT_EQ(paris.CityCn, "巴黎");
  EXPECT_EQ(paris.CityEn, "Paris");
  EXPECT_EQ(paris.TimeZone, "+1");
  EXPECT_EQ(paris.Zone, "Europe");
  EXPECT_EQ(paris.Tab, "true");
  EXPECT_EQ(paris._LatLong, "2.35,48.86");
  EXPECT_EQ(paris.Country, "france");
  EXPECT_TRUE(paris.IsTab());
  ASSERT_TRUE(paris.LatLongCorvel());
  EXPECT_FLOAT_EQ(paris.LatLongCorvel()->x, 2.35f);   // longitude first
  EXPECT_FLOAT_EQ(paris.LatLongCorvel()->y, 48.86f);

  const InternationalItemCorvel& nowhere = (*set.InternationalItems)[1];
  EXPECT_EQ(nowhere._LatLong, "n/a");
  EXPECT_FALSE(nowhere.LatLongCorvel().has_value());
  EXPECT_FALSE(nowhere.IsTab());

  const InternationalItemCorvel& newYork = (*set.InternationalItems)[2];
  ASSERT_TRUE(newYork.LatLongCorvel());
  EXPECT_FLOAT_EQ(newYork.LatLongCorvel()->x, -74.01f);
  EXPECT_FLOAT_EQ(newYork.LatLongCorvel()->y, 40.71f);
}

TEST(WeatherSets, CoordinateTextGivesTwoNumbersOrNoValue) {
  const struct {
    ConfigText text;
    std::optional<engine::Vector2> expected;
  } cases[] = {
      {"116.40,39.90", engine::Vector2(116.4f, 39.9f)},
      {" 121.5 ,\t31.25 ", engine::Vector2(121.5f, 31.25f)},
      {"-0.5,51", engine::Vector2(-0.5f, 51)},
      {"1e2,-2.5E1", engine::Vector2(100, -25)},
      {"10,20,30", engine::Vector2(10, 20)},  // only the first two pieces count
      {"10,20,x", engine::Vector2(10, 20)},
      {std::nullopt, std::nullopt},
      {"", std::nullopt},
      {"116.4", std::nullopt},
      {"116.4,", std::nullopt},
      {",39.9", std::nullopt},
      {",", std::nullopt},
      {"116.4;39.9", std::nullopt},
      {"east,39.9", std::nullopt},
      {"116.4,north", std::nullopt},
      {"116.4.1,39", std::nullopt},
      {"1e40,0", std::nullopt},  // beyond a float
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.value_or("(absent)"));
    InternationalItemCorvel city;
    city._LatLong = c.text;
    const std::optional<engine::Vector2> got = city.LatLongCorvel();
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (got) {
      EXPECT_FLOAT_EQ(got->x, c.expected->x);
      EXPECT_FLOAT_EQ(got->y, c.expected->y);
    }
  }
}

TEST(WeatherSets, WeatherCodesReadAndPrintAsCodeColonAsset) {
  const auto set = ReadRecord<WeatherCodeSetCorvel>("ConfigWeatherCode.xml");
  ASSERT_TRUE(set.Items);
  ASSERT_EQ(set.Items->size(), 2u);
  EXPECT_EQ((*set.Items)[0].Code, "100");
  EXPECT_EQ((*set.Items)[0].Asset, "qing");
  EXPECT_EQ((*set.Items)[0].ToString(), "100:qing");
  EXPECT_EQ((*set.Items)[1].ToString(), "999:weizhi");

  WeatherCodeCorvel noAsset;
  noAsset.Code = "301";
  EXPECT_EQ(noAsset.ToString(), "301:");
}

}  // namespace
}  // namespace globe

namespace globe {
namespace {

TEST(WeatherSets, AMarkerListReadsItsCodesNamesAndCoordinates) {
  const auto set = engine::XmlSerializer::Deserialize<POISetCorvel>(
      "<POISet><Items>"
      "<Item Code=\"101\"><CityCn>东京</CityCn><CityEn>Tokyo</CityEn><LatLongCorvel>139.69,35.69</LatLongCorvel></Item>"
      "<Item Code=\"102\"><CityEn>Nowhere</CityEn><LatLongCorvel>n/a</LatLongCorvel></Item>"
      "</Items></POISet>");
  ASSERT_TRUE(set) << set.Error();
  ASSERT_TRUE(set->Items);
  ASSERT_EQ(set->Items->size(), 2u);
  const POIItemCorvel& tokyo = (*set->Items)[0];
  EXPECT_EQ(tokyo.Code, "101");
  EXPECT_EQ(tokyo.CityCn, "东京");
  EXPECT_EQ(tokyo.CityEn, "Tokyo");
  ASSERT_TRUE(tokyo.LatLongCorvel());
  EXPECT_FLOAT_EQ(tokyo.LatLongCorvel()->x, 139.69f);
  EXPECT_FLOAT_EQ(tokyo.LatLongCorvel()->y, 35.69f);
  EXPECT_FALSE((*set->Items)[1].CityCn);
  EXPECT_FALSE((*set->Items)[1].LatLongCorvel());
}

}  // namespace
}  // namespace globe
