// The sets whose items are ModeItemCorvel or derived from it: their exact names, the base fields
// under every set, and each derived record's own fields.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ConfigFixtures.h"
#include "frame/config/Config.h"

namespace globe {
namespace {

using engine::Result;
using engine::XmlSerializer;
using globe::testing::ReadRecord;
using BaseItems = std::optional<std::vector<ModeItemCorvel>>;

// One file of the content format: its names, and a reader that hands back the items' base part.
struct SetFile {
  // The root, container and item are the spellings used in the file. The record and field are the
  // C++ names: the first labels failures, and both serve as wrong spellings where they differ from
  // the file's.
  std::string record, root, container, item, field;
  // Hides the set's type, so that sets with different items fit in one list. It keeps three
  // outcomes apart: a failure, a success without an array, and a success with an array that may be
  // empty.
  std::function<Result<BaseItems>(const std::string&)> read;
};

// Builds the entry for one set. Set and Item are deduced from the member pointer, which the reader
// captures to find the array in the set it has just read.
template <class Set, class Item>
SetFile File(std::string record, std::string root, std::string container, std::string item, std::string field,
             std::optional<std::vector<Item>> Set::*array) {
  return {record, root, container, item, field, [array](const std::string& text) -> Result<BaseItems> {
            Result<Set> set = XmlSerializer::Deserialize<Set>(text);
            // The set's type is dropped here, but the error text is passed on so that the test can
            // print it.
            if (!set) return Result<BaseItems>::Failure(set.Error());
            const auto& items = (*set).*array;
            // A missing container is a success that holds no array. Returning an empty vector
            // instead would make it look like an empty container.
            if (!items) return BaseItems{};
            // Copying into a vector of the base type keeps just the ModeItemCorvel part of each
            // item, which is what the shared test compares. Fields of the derived records are
            // checked in a test of their own.
            return BaseItems(std::vector<ModeItemCorvel>(items->begin(), items->end()));
          }};
}

// Lists the sets with the names their files use, which can differ from the C++ ones: the satellite
// set's member is Satellites but its container is Satelites. One more entry here puts another set
// through all the shared checks.
const std::vector<SetFile>& SetFiles() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<SetFile> files = {
      File("AerospaceSetCorvel", "AerospaceSetCorvel", "Aerospaces", "Aerospace", "Aerospaces",
           &AerospaceSetCorvel::Aerospaces),
      File("BuildingSetCorvel", "BuildingSet", "Buildings", "Building", "Buildings", &BuildingSetCorvel::Buildings),
      File("CountrySetCorvel", "CountrySetCorvel", "Countries", "Country", "Countries", &CountrySetCorvel::Countries),
      File("EarthMoonSetCorvel", "EarthMoonSetCorvel", "EarthMoons", "EarthMoon", "EarthMoons",
           &EarthMoonSetCorvel::EarthMoons),
      File("OceanCurrentSetCorvel", "OceanCurrentSet", "Set", "Item", "Items", &OceanCurrentSetCorvel::Items),
      File("OceanSetCorvel", "OceanSetCorvel", "Oceans", "Ocean", "Oceans", &OceanSetCorvel::Oceans),
      File("PlantAndAnimalSetCorvel", "PlantAndAnimalSetCorvel", "PlantsAndAnimals", "PlantAndAnimal",
           "PlantsAndAnimals", &PlantAndAnimalSetCorvel::PlantsAndAnimals),
      File("WeatherSetCorvel", "WeatherSetCorvel", "Weathers", "Weather", "Weathers", &WeatherSetCorvel::Weathers),
      File("SolarSystemSetCorvel", "SolarSystemSetCorvel", "SolarSystems", "SolarSystem", "SolarSystems",
           &SolarSystemSetCorvel::SolarSystems),
      File("NatureGeologySetCorvel", "NatureGeologySetCorvel", "NatureGeologys", "NatureGeology", "NatureGeologys",
           &NatureGeologySetCorvel::NatureGeologys),
      File("SatelliteSetCorvel", "SatelliteSetCorvel", "Satelites", "Satelite", "Satellites",
           &SatelliteSetCorvel::Satellites),
      File("DinosaurSetCorvel", "DinosaurSetCorvel", "Dinosaurs", "Dinosaur", "Dinosaurs",
           &DinosaurSetCorvel::Dinosaurs),
      File("SeaAnimalsSetCorvel", "SeaAnimalsSetCorvel", "Animals", "Animal", "Animals", &SeaAnimalsSetCorvel::Animals),
      File("FamousPersonSetCorvel", "FamousPersonSetCorvel", "People", "Person", "People",
           &FamousPersonSetCorvel::People),
      File("UniversitySetCorvel", "UniversitySetCorvel", "Universitys", "University", "Universitys",
           &UniversitySetCorvel::Universitys),
      File("OBORCitiesSetCorvel", "OBORCitySet", "Cities", "City", "Cities", &OBORCitiesSetCorvel::Cities),
  };
  return files;
}

// Wraps the body in an XML declaration and a root element. The root also carries a namespace
// declaration, so reads of these texts show that the attribute does no harm. Nothing is escaped,
// so the arguments must already be valid XML.
std::string Document(const std::string& root, const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<" + root +
         " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">" + body + "</" + root + ">";
}

// The steps are the same for each listed set and take their names from its entry. A failed ASSERT
// ends the whole test, so the sets after it in the list are not tried in that run.
TEST(ModeItemSets, EverySetReadsItsItemsUnderItsOwnNames) {
  for (const SetFile& f : SetFiles()) {
    // Adds the record's name to failures in this pass; the line alone would not tell which set was
    // being read.
    SCOPED_TRACE(f.record);
    // The opening tag is left without its closing bracket, because each use goes on with an id
    // attribute: for the ocean set it begins <Ocean and becomes <Ocean id="7">.
    const std::string open = "<" + f.item, close = "</" + f.item + ">";
    // The second item lists its children in another order, with one the record does not know
    // and an empty element; an element of another name inside the container is no item.
    const std::string body = "<" + f.container + ">" + open +
                             " id=\"7\"><Chinese>长征</Chinese><Chinese_PinYin>cháng#0x957F</Chinese_PinYin>"
                             "<English>Long March</English><AssetName>cz_7</AssetName><Describe>运载火箭</Describe>"
                             "<Describe_PinYin>yùn#0x8FD0</Describe_PinYin>" + close + "<Note>x</Note>" + open +
                             " id=\"-2\"><Describe_PinYin/><Comment>newer field</Comment><AssetName>b</AssetName>"
                             "<English>B</English>" + close + "</" + f.container + ">";
    Result<BaseItems> items = f.read(Document(f.root, body));
    ASSERT_TRUE(items) << items.Error();
    ASSERT_TRUE(items->has_value());
    // Two and not three, since the Note element between the items is skipped.
    ASSERT_EQ((*items)->size(), 2u);

    // The first star opens the result and the second the optional inside it; both have been
    // asserted above.
    const ModeItemCorvel& a = (**items)[0];
    EXPECT_EQ(a.id, 7);
    EXPECT_EQ(a.Chinese, "长征");
    EXPECT_EQ(a.Chinese_PinYin, "cháng#0x957F");
    EXPECT_EQ(a.English, "Long March");
    EXPECT_EQ(a.AssetName, "cz_7");
    EXPECT_EQ(a.Describe, "运载火箭");
    EXPECT_EQ(a.Describe_PinYin, "yùn#0x8FD0");

    const ModeItemCorvel& b = (**items)[1];
    EXPECT_EQ(b.id, -2);
    EXPECT_EQ(b.AssetName, "b");
    EXPECT_EQ(b.English, "B");
    EXPECT_EQ(b.Describe_PinYin, "");  // present but empty
    EXPECT_FALSE(b.Chinese.has_value());
    EXPECT_FALSE(b.Chinese_PinYin.has_value());
    EXPECT_FALSE(b.Describe.has_value());

    // An empty container gives an empty array, no container leaves it absent.
    Result<BaseItems> empty = f.read(Document(f.root, "<" + f.container + " />"));
    ASSERT_TRUE(empty) << empty.Error();
    // The arrow looks inside the result, so this asks about the array, while the line before asked
    // only whether the text was read.
    ASSERT_TRUE(empty->has_value());
    EXPECT_TRUE((*empty)->empty());
    Result<BaseItems> none = f.read(Document(f.root, ""));
    ASSERT_TRUE(none) << none.Error();
    EXPECT_FALSE(none->has_value());

    // Only the file's own spelling counts: a container named like the field is not read.
    if (f.field != f.container) {
      // For the satellite set this writes a container called Satellites. It is passed over like
      // any unknown element, so the read succeeds and the array stays absent.
      Result<BaseItems> misnamed = f.read(Document(f.root, "<" + f.field + ">" + open + " id=\"1\" />" +
                                                               "</" + f.field + ">"));
      ASSERT_TRUE(misnamed) << misnamed.Error();
      EXPECT_FALSE(misnamed->has_value());
    }

    // Another root is rejected, also the record's own name where the file's root differs.
    EXPECT_FALSE(f.read(Document("OtherSet", body)));
    // Where both names are equal the record's name is the right root, so this applies only to sets
    // such as BuildingSetCorvel, whose root is BuildingSet.
    if (f.root != f.record) {
      EXPECT_FALSE(f.read(Document(f.record, body)));
    }
  }
}

TEST(ModeItemSets, ABadNumberFailsTheWholeFile) {
  // A number that is present must be valid as a whole: an empty one fails, "1.0" is no integer id,
  // and "12,5" is not cut down to 12.
  const std::string items[] = {
      R"(<Animal id=""><AssetName>a</AssetName></Animal>)",
      R"(<Animal id="1.0" />)",
      R"(<Animal id="1"><Latitude></Latitude></Animal>)",
      R"(<Animal id="1"><Latitude>12,5</Latitude></Animal>)",
      R"(<Animal id="1"><Longtitude>east</Longtitude></Animal>)",
  };
  for (const std::string& item : items) {
    // A good item comes first, so the failure shows that one bad number also costs the records
    // before it.
    const std::string text = Document("SeaAnimalsSetCorvel", "<Animals><Animal id=\"1\" />" + item + "</Animals>");
    EXPECT_FALSE(XmlSerializer::Deserialize<SeaAnimalsSetCorvel>(text)) << item;
  }
  // The elements are never closed, so this fails as XML before any number matters.
  EXPECT_FALSE(XmlSerializer::Deserialize<SeaAnimalsSetCorvel>("<SeaAnimalsSetCorvel><Animals>"));
}

TEST(ModeItemSets, DerivedItemsReadTheirOwnFields) {
  {
    const auto set = ReadRecord<SeaAnimalsSetCorvel>("ConfigSeaAnimalsSet.xml");
    // The array is tested before its size, and the size before front(), which must not be called
    // on an empty vector.
    ASSERT_TRUE(set.Animals && set.Animals->size() == 1);
    const SeaAnimalCorvel& whale = set.Animals->front();
    EXPECT_EQ(whale.id, 4);
    EXPECT_EQ(whale.AssetName, "bluewhale");
    EXPECT_EQ(whale.Latitude, -62.5f);
    EXPECT_EQ(whale.Longtitude, 150.0f);
  }
  {
    const auto set = ReadRecord<FamousPersonSetCorvel>("ConfigFamousPersonSet.xml");
    ASSERT_TRUE(set.People && set.People->size() == 1);
    const FamousPersonCorvel& person = set.People->front();
    EXPECT_EQ(person.id, 9);
    EXPECT_EQ(person.Chinese, "孔子");
    EXPECT_EQ(person.AssetName, "kongzi");
    // 39.9 and 116.4 have no exact float form, so they are compared with a small tolerance. Values
    // such as -62.5 and 150 are exact and can be compared directly.
    EXPECT_FLOAT_EQ(person.Latitude, 39.9f);
    EXPECT_FLOAT_EQ(person.Longtitude, 116.4f);
    EXPECT_EQ(person.Country, "中国");
  }
  {
    const auto set = ReadRecord<UniversitySetCorvel>("ConfigUniversitySet.xml");
    ASSERT_TRUE(set.Universitys && set.Universitys->size() == 1);
    const UniversityCorvel& oxford = set.Universitys->front();
    EXPECT_EQ(oxford.id, 12);
    EXPECT_EQ(oxford.AssetName, "oxford");
    EXPECT_EQ(oxford.Latitude, 51.75f);
    EXPECT_EQ(oxford.Longtitude, -1.25f);
  }
  {
    const auto set = ReadRecord<BuildingSetCorvel>("ConfigBuildingSet.xml");
    ASSERT_TRUE(set.Buildings && set.Buildings->size() == 1);
    const BuildModeItemCorvel& opera = set.Buildings->front();
    EXPECT_EQ(opera.AssetName, "sydneyopera");
    EXPECT_EQ(opera.Country, "australia");
    EXPECT_EQ(opera.Ocean, "");
  }
  {
    const auto set = ReadRecord<PlantAndAnimalSetCorvel>("ConfigPlantAndAnimalSet.xml");
    ASSERT_TRUE(set.PlantsAndAnimals && set.PlantsAndAnimals->size() == 1);
    const PlantAndAnimalModeItemCorvel& panda = set.PlantsAndAnimals->front();
    EXPECT_EQ(panda.id, 31);
    EXPECT_EQ(panda.Type, "animal");
    // The word none is ordinary text here and does not mean an absent value.
    EXPECT_EQ(panda.Ocean, "none");
    EXPECT_EQ(panda.Country, "china");
  }
  {
    const auto set = ReadRecord<OBORCitiesSetCorvel>("OBORCitySet.xml");
    ASSERT_TRUE(set.Cities && set.Cities->size() == 1);
    const OBORCityItemCorvel& xian = set.Cities->front();
    EXPECT_EQ(xian.AssetName, "xian");
    EXPECT_EQ(xian.Describe, "丝绸之路的起点。");
    EXPECT_EQ(xian.Describe_PinYin, "sī#0x7EF8");
    EXPECT_EQ(xian.Line, "land");
  }
  {
    const auto set = ReadRecord<WeatherSetCorvel>("ConfigWeatherSet.xml");
    ASSERT_TRUE(set.Weathers && set.Weathers->size() == 1);
    EXPECT_EQ(set.Weathers->front().AssetName, "typhoon");
    // This text is read from the set itself and not from one of its items.
    EXPECT_EQ(set.Chinese_PinYin, "tái#0x98CE");
  }
}

// Written back, a derived item puts the base fields first and leaves absent texts out, the way the
// files are written; what is written reads back the same.
TEST(ModeItemSets, WritingPutsBaseFieldsFirstAndLeavesAbsentTextsOut) {
  FamousPersonSetCorvel set;
  FamousPersonCorvel person;
  person.id = 3;
  person.Chinese = "李白";
  person.AssetName = "libai";
  person.Latitude = 30.5f;
  // Empty and absent stay apart in the output: this empty Country is written as <Country />, while
  // English, which is not set, is left out.
  person.Country = "";
  set.People = {person};
  const std::string xml = XmlSerializer::Serialize(set);
  // With a single person in the set, the first place a tag is found is enough to compare the
  // order.
  EXPECT_LT(xml.find("<AssetName>"), xml.find("<Latitude>"));
  EXPECT_LT(xml.find("<Latitude>"), xml.find("<Longtitude>"));
  // The tag is searched without its closing bracket, so an empty <English /> would be noticed too.
  EXPECT_EQ(xml.find("<English"), std::string::npos);
  EXPECT_NE(xml.find("<Country />"), std::string::npos);

  const Result<FamousPersonSetCorvel> back = XmlSerializer::Deserialize<FamousPersonSetCorvel>(xml);
  ASSERT_TRUE(back) << back.Error();
  const FamousPersonCorvel& p = back->People->front();
  EXPECT_EQ(p.id, 3);
  EXPECT_EQ(p.Chinese, "李白");
  EXPECT_FALSE(p.English.has_value());
  EXPECT_EQ(p.Latitude, 30.5f);
  EXPECT_EQ(p.Country, "");
}

}  // namespace
}  // namespace globe
