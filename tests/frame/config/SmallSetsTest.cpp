// The languages and panorama sets, and the records of the family that nothing reads.
#include <gtest/gtest.h>

#include "ConfigFixtures.h"
#include "frame/config/LanguageSetCorvel.h"
#include "frame/config/UniversityRecordsCorvel.h"
#include "frame/config/VR360SetCorvel.h"

namespace globe {
namespace {

using engine::XmlSerializer;
using globe::testing::ReadRecord;

// Reads the language and panorama samples from files, and the university records from XML written
// in the test itself. The comparisons mainly guard the mapping from element names to members,
// where a renamed element would leave its field absent. This matters most for the university
// records, whose elements often have other names than the members they fill.
TEST(SmallSets, LanguageItemsReadEveryField) {
  const auto set = ReadRecord<LanguageSetCorvel>("ConfigLanguageSet.xml");
  ASSERT_TRUE(set.Languages);
  ASSERT_EQ(set.Languages->size(), 1u);
  const LanguageItemCorvel& spanish = set.Languages->front();
  EXPECT_EQ(spanish.id, 6);
  EXPECT_EQ(spanish.Area, "欧洲");
  EXPECT_EQ(spanish.Country, "西班牙");
  EXPECT_EQ(spanish.CountryId, "es");
  EXPECT_EQ(spanish.AssetName, "spain");
  EXPECT_EQ(spanish.LanguageName, "西班牙语");
  EXPECT_EQ(spanish.LanguageId, "es-ES");
  EXPECT_EQ(spanish.Describe, "世界第二大母语。");
  EXPECT_EQ(spanish.Describe_PinYin, "shì#0x4E16");
}

TEST(SmallSets, PanoramasReadInFileOrder) {
  const auto set = ReadRecord<VR360SetCorvel>("ConfigVR360Set.xml");
  ASSERT_TRUE(set.Items);
  ASSERT_EQ(set.Items->size(), 2u);
  EXPECT_EQ((*set.Items)[0].Id, "gugong");
  EXPECT_EQ((*set.Items)[0].CommentCorvel, "明清两代的皇家宫殿。");
  EXPECT_EQ((*set.Items)[0].Name, "故宫");
  EXPECT_EQ((*set.Items)[1].Id, "huangshan");
  EXPECT_EQ((*set.Items)[1].Name, "黄山");
  // A missing element leaves the field without a value; the text of the item before is not carried
  // over.
  EXPECT_FALSE((*set.Items)[1].CommentCorvel.has_value());
}

TEST(SmallSets, UnreadUniversityRecordsKeepTheirShortElementNames) {
  // The line breaks and indentation between the elements are part of this raw string, and the
  // reader passes over them.
  const auto item = XmlSerializer::Deserialize<UniversityItemCorvel>(
      R"(<UniversityItemCorvel id="u7"><Chinese>剑桥大学</Chinese><English>Cambridge</English>
         <AssetName>cambridge</AssetName><xh>uk_globe</xh><xy>0.12,52.2</xy><Location>英国</Location>
         <xhzhongwen>英国</xhzhongwen><img>cam.png</img><zhongwen>剑桥</zhongwen></UniversityItemCorvel>)");
  ASSERT_TRUE(item) << item.Error();
  // The id is text in this record, so "u7" is valid, while the language items above have a numeric
  // one.
  EXPECT_EQ(item->id, "u7");
  EXPECT_EQ(item->Chinese, "剑桥大学");
  EXPECT_EQ(item->English, "Cambridge");
  EXPECT_EQ(item->AssetName, "cambridge");
  // Filled from xh. In the same way xy fills LatLongCorvel, xhzhongwen GlobeChinese, img
  // UniversityTextures and zhongwen UniversityNames.
  EXPECT_EQ(item->GlobeTexture, "uk_globe");
  EXPECT_EQ(item->LatLongCorvel, "0.12,52.2");
  EXPECT_EQ(item->Location, "英国");
  EXPECT_EQ(item->GlobeChinese, "英国");
  EXPECT_EQ(item->UniversityTextures, "cam.png");
  EXPECT_EQ(item->UniversityNames, "剑桥");

  const auto marker = XmlSerializer::Deserialize<UniversityMarkerCorvel>(
      R"(<UniversityMarkerCorvel><countryCN>美国</countryCN><countryName>usa</countryName>
         <chineseName>哈佛大学</chineseName><schoolTextureName>harvard</schoolTextureName>
         <longitude>-71.1</longitude><latitude>42.4</latitude></UniversityMarkerCorvel>)");
  ASSERT_TRUE(marker) << marker.Error();
  EXPECT_EQ(marker->countryCN, "美国");
  EXPECT_EQ(marker->countryName, "usa");
  EXPECT_EQ(marker->chineseName, "哈佛大学");
  EXPECT_EQ(marker->schoolTextureName, "harvard");
  // The coordinates stay text in this record, so they compare exactly as written, without
  // rounding.
  EXPECT_EQ(marker->longitude, "-71.1");
  EXPECT_EQ(marker->latitude, "42.4");

  const auto tab = XmlSerializer::Deserialize<UniversityTabCorvel>(
      R"(<UniversityTabCorvel><assetName>mit</assetName><schoolTextureName>mit_tex</schoolTextureName>
         <ChineseName>麻省理工学院</ChineseName><countryCN>美国</countryCN></UniversityTabCorvel>)");
  ASSERT_TRUE(tab) << tab.Error();
  EXPECT_EQ(tab->assetName, "mit");
  EXPECT_EQ(tab->schoolTextureName, "mit_tex");
  // XML names are case-sensitive: this record uses ChineseName, the marker above chineseName.
  EXPECT_EQ(tab->ChineseName, "麻省理工学院");
  EXPECT_EQ(tab->countryCN, "美国");

  // The right root is enough for success; an unknown child is skipped and is no error.
  EXPECT_TRUE(XmlSerializer::Deserialize<XMLConfigCorvel>("<XMLConfigCorvel><Any>skipped</Any></XMLConfigCorvel>"));
}

}  // namespace
}  // namespace globe
