// The country set: its items and the show and continent tests the overlays select countries by.
#include <gtest/gtest.h>

#include "ConfigFixtures.h"
#include "frame/config/CountrySetCorvel.h"

namespace globe {
namespace {

using globe::testing::ReadRecord;
using enum StateLocationTypeCorvel;

// Checks that country records come complete out of the sample file, and how a record answers
// whether it is shown and which continent it lies in. ShowCountry and Location keep their text
// exactly as read; letter case and surrounding white space are dealt with only when the question
// is asked. The table tests set these texts directly, without a file.
TEST(CountrySet, ReadsEveryFieldOfItsCountries) {
  const auto set = ReadRecord<CountrySetCorvel>("ConfigCountrySet.xml");
  ASSERT_TRUE(set.Countries);
  ASSERT_EQ(set.Countries->size(), 3u);

  const CountryModeItemCorvel& china = (*set.Countries)[0];
  EXPECT_EQ(china.id, 1);
  EXPECT_EQ(china.Chinese, "中国");
  EXPECT_EQ(china.Chinese_PinYin, "zhōng#0x4E2D#guó");
  EXPECT_EQ(china.English, "China");
  EXPECT_EQ(china.AssetName, "china");
  EXPECT_EQ(china.Describe, "位于亚洲东部。");
  EXPECT_EQ(china.Describe_PinYin, "wèi#0x4F4D");
  EXPECT_EQ(china.ShowCountry, "TRUE");
  // The blanks belong to the stored text. IsStateLocationType trims them for its comparison, which
  // is why the result below is still YaZhou.
  EXPECT_EQ(china.Location, " 亚洲 ");
  EXPECT_EQ(china.Dress, "汉服");
  EXPECT_EQ(china.Food, "饺子");
  EXPECT_EQ(china.Attraction, "长城");
  EXPECT_TRUE(china.IsShowCountry());
  EXPECT_EQ(china.IsStateLocationType(), YaZhou);

  // Children in another order and an unknown element read the same.
  const CountryModeItemCorvel& france = (*set.Countries)[1];
  EXPECT_EQ(france.id, 2);
  EXPECT_EQ(france.Chinese, "法国");
  EXPECT_EQ(france.English, "France");
  EXPECT_EQ(france.AssetName, "france");
  EXPECT_EQ(france.Attraction, "埃菲尔铁塔");
  // An element that is present but empty gives an empty text, while a missing one, like Dress on
  // the next line, gives no value.
  EXPECT_EQ(france.Food, "");
  EXPECT_FALSE(france.Dress.has_value());
  EXPECT_FALSE(france.IsShowCountry());
  EXPECT_EQ(france.IsStateLocationType(), OuZhou);

  // Only the id: no texts, not shown, Asia.
  const CountryModeItemCorvel& bare = (*set.Countries)[2];
  EXPECT_EQ(bare.id, 3);
  // The list holds pointers because a braced list of the fields themselves would copy each text.
  for (const ConfigText* text : {&bare.Chinese, &bare.Chinese_PinYin, &bare.English, &bare.AssetName,
                                 &bare.Describe, &bare.Describe_PinYin, &bare.ShowCountry, &bare.Location,
                                 &bare.Dress, &bare.Food, &bare.Attraction})
    EXPECT_FALSE(text->has_value());
  EXPECT_FALSE(bare.IsShowCountry());
  EXPECT_EQ(bare.IsStateLocationType(), YaZhou);
}

TEST(CountrySet, ShowCountryIsTrueInAnyCaseOnly) {
  // Only the case is ignored. Unlike the location, this text is not trimmed, so " true" counts as
  // not shown.
  const struct {
    ConfigText text;
    bool shown;
  } cases[] = {
      {"true", true}, {"True", true},   {"tRUE", true},   {"false", false}, {"", false},
      {"1", false},   {" true", false}, {"yes", false},   {std::nullopt, false},
  };
  for (const auto& c : cases) {
    CountryModeItemCorvel country;
    country.ShowCountry = c.text;
    EXPECT_EQ(country.IsShowCountry(), c.shown) << c.text.value_or("(absent)");
  }
}

TEST(CountrySet, ContinentOfTheTrimmedLocation) {
  // The whole trimmed name has to match: "欧洲西部" is not taken for 欧洲, and "美洲" is neither of the
  // two Americas. Text that matches no name, empty and absent included, falls back to YaZhou, so
  // that result does not prove the location was recognised.
  const struct {
    ConfigText location;
    StateLocationTypeCorvel continent;
  } cases[] = {
      {"亚洲", YaZhou},       {"非洲", FeiZhou},         {"欧洲", OuZhou},        {"南美洲", NanMeiZhou},
      {"北美洲", BeiMeiZhou}, {"大洋洲", DaYangZhou},    {"南极洲", NanJiZhou},   {"\t 非洲\n", FeiZhou},
      {"　南极洲", NanJiZhou},  // an ideographic space is white space too
      {"美洲", YaZhou},       {"Europe", YaZhou},        {"欧洲西部", YaZhou},    {"", YaZhou},
      {std::nullopt, YaZhou},
  };
  for (const auto& c : cases) {
    CountryModeItemCorvel country;
    country.Location = c.location;
    EXPECT_EQ(country.IsStateLocationType(), c.continent) << c.location.value_or("(absent)");
  }
}

}  // namespace
}  // namespace globe
