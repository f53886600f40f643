// Reading and writing XML records with the rules the content's item sets rely on.
#include "engine/xml/XmlSerializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "XmlTestRecords.h"

namespace engine {
namespace {

using namespace xmltest;

// An item set like the overlays' files: a container of items, attributes and elements, one item
// with its children in another order, elements and attributes the record does not know.
constexpr const char* kSampleSet = R"(<?xml version="1.0" encoding="utf-8"?>
<TestSet xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
  <Items>
    <Item id="1" kind="Satellite" level="3" colour="red">
      <Chinese>天宫</Chinese>
      <English>Tiangong</English>
      <AssetName>tiangong_01</AssetName>
      <Latitude>41.5</Latitude>
      <Weight>-1.25E2</Weight>
      <Visible>1</Visible>
      <Order>7</Order>
      <Position><x>1</x><y>-2.5</y><z>3</z></Position>
      <Tags><string>crewed</string><Other>skipped</Other><string>orbit</string></Tags>
      <Comment>a field a newer file adds</Comment>
    </Item>
    <Note>not an item</Note>
    <Item kind="Station" id="2">
      <Tags />
      <Visible>false</Visible>
      <Weight> INF </Weight>
      <Latitude>-0.5</Latitude>
      <English>ISS</English>
      <Chinese>国际空间站</Chinese>
    </Item>
  </Items>
  <Version>3</Version>
</TestSet>
)";

// Reads the sample above from end to end. Its unknown parts (the colour attribute, the Comment
// element, the Note among the items and the Other among the tags) must be passed over without an
// error and without shifting what follows them.
TEST(XmlSerializer, ReadsAnItemSetWithAttributesElementsAndNestedRecords) {
  Result<TestSet> set = XmlSerializer::Deserialize<TestSet>(kSampleSet);
  ASSERT_TRUE(set) << set.Error();
  ASSERT_TRUE(set->Items.has_value());
  // ASSERT here, since the code below indexes both items. The Note inside the container does not
  // count as one.
  ASSERT_EQ(set->Items->size(), 2u);
  EXPECT_EQ(set->Version, "3");

  const TrackedItem& a = (*set->Items)[0];
  EXPECT_EQ(a.id, 1);
  EXPECT_EQ(a.kind, Kind::Satellite);
  // The attribute is spelled level and the member Level: the XML name is set by the record's
  // description, not taken from the member.
  EXPECT_EQ(a.Level, 3);
  EXPECT_EQ(a.Chinese, "天宫");
  EXPECT_EQ(a.English, "Tiangong");
  EXPECT_EQ(a.AssetName, "tiangong_01");
  EXPECT_EQ(a.Latitude, 41.5f);
  EXPECT_EQ(a.Weight, -125.0);
  EXPECT_TRUE(a.Visible);
  EXPECT_EQ(a.Order, 7);
  EXPECT_EQ(a.Position.x, 1.0f);
  EXPECT_EQ(a.Position.y, -2.5f);
  EXPECT_EQ(a.Position.z, 3.0f);
  // The two strings are joined into one list in document order, though an unknown element stands
  // between them.
  EXPECT_EQ(a.Tags, (std::vector<std::string>{"crewed", "orbit"}));

  // Children in another order read the same; what is absent keeps its default.
  const TrackedItem& b = (*set->Items)[1];
  EXPECT_EQ(b.id, 2);
  EXPECT_EQ(b.kind, Kind::Station);
  EXPECT_EQ(b.Chinese, "国际空间站");
  EXPECT_EQ(b.English, "ISS");
  EXPECT_EQ(b.AssetName, "unset");
  EXPECT_EQ(b.Latitude, -0.5f);
  // The sample has blanks around INF. They are dropped for a number, whereas string members keep
  // theirs.
  EXPECT_EQ(b.Weight, std::numeric_limits<double>::infinity());
  EXPECT_FALSE(b.Visible);
  // Order is optional, so a missing element shows as no value and not as 0. AssetName above is a
  // plain string and can only keep its default.
  EXPECT_FALSE(b.Order.has_value());
  EXPECT_TRUE(b.Tags.empty());
}

TEST(XmlSerializer, RootElementMustCarryTheRecordsRootName) {
  Result<TestSet> wrong = XmlSerializer::Deserialize<TestSet>("<?xml version=\"1.0\"?>\n<OtherSet><Items/></OtherSet>");
  ASSERT_FALSE(wrong);
  EXPECT_EQ(wrong.Error(),
            "There is an error in XML document (2, 2): <OtherSet xmlns=''> was not expected "
            "(the root element must be <TestSet>)");

  // A root spelled like an item or differing in case is just as wrong.
  EXPECT_FALSE(XmlSerializer::Deserialize<TestSet>("<Item id='1'/>"));
  EXPECT_FALSE(XmlSerializer::Deserialize<TestSet>("<testset/>"));

  // Namespaces are ignored: the local name counts.
  for (const char* text : {"<TestSet xmlns='urn:globe'><Version>1</Version></TestSet>",
                           "<g:TestSet xmlns:g='urn:globe'><g:Version>1</g:Version></g:TestSet>"}) {
    // The first text sets a default namespace, the second uses a prefix on both the root and the
    // child. Matching has to drop the prefix at every level, or Version would stay unread while
    // the root was accepted.
    Result<TestSet> set = XmlSerializer::Deserialize<TestSet>(text);
    ASSERT_TRUE(set) << set.Error();
    EXPECT_EQ(set->Version, "1");
  }
}

// Chinese is an optional string and AssetName a plain one with the default "unset", so each case
// shows how the two kinds of member treat missing and empty elements. Code that reads records may
// rely on the difference between no value and an empty string.
TEST(XmlSerializer, EmptyTextIsDistinctFromAbsentText) {
  struct Case {
    const char* children;  // inside <Item id="5">
    std::optional<std::string> chinese;
    std::string assetName;
  };
  // Only a missing element or xsi:nil='true' leaves the optional without a value; an element with
  // nothing in it gives "". Character data around comments and CDATA sections is joined into one
  // string, references are decoded outside CDATA only, and when an element is repeated the last
  // one wins.
  const Case cases[] = {
      {"", std::nullopt, "unset"},
      {"<Chinese/>", "", "unset"},
      {"<Chinese></Chinese><AssetName></AssetName>", "", ""},
      {"<Chinese>   </Chinese>", "   ", "unset"},  // white space only is kept as written
      {"<Chinese>\n  two\n  lines </Chinese>", "\n  two\n  lines ", "unset"},
      {"<Chinese>a &amp; b &lt;c&gt; &quot;&apos;</Chinese>", "a & b <c> \"'", "unset"},
      {"<Chinese>&#x4E2D;&#25991;</Chinese>", "中文", "unset"},
      {"<Chinese>x<![CDATA[<not markup> & ]]>y</Chinese>", "x<not markup> & y", "unset"},
      {"<Chinese>a<!-- note -->b</Chinese>", "ab", "unset"},
      {"<Chinese xsi:nil='true' xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'/>", std::nullopt, "unset"},
      {"<Chinese>first</Chinese><Chinese>last</Chinese>", "last", "unset"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.children);
    const std::string text = std::string("<TestSet><Items><Item id=\"5\">") + c.children + "</Item></Items></TestSet>";
    Result<TestSet> set = XmlSerializer::Deserialize<TestSet>(text);
    ASSERT_TRUE(set) << set.Error();
    const TrackedItem& item = set->Items->at(0);
    // The id shows that the item itself was read whatever its children hold.
    EXPECT_EQ(item.id, 5);
    EXPECT_EQ(item.Chinese, c.chinese);
    EXPECT_EQ(item.AssetName, c.assetName);
  }
}

TEST(XmlSerializer, AttributeValuesAreNormalisedAndDecoded) {
  // The C++ escapes put a real tab and a real line feed into the first attribute, while the second
  // holds the reference &#10; as text. A parser that decodes references before it replaces white
  // space would turn both into blanks. The blanks around y are element text and must stay.
  Result<LabelSet> set = XmlSerializer::Deserialize<LabelSet>(
      "<LabelSet><Label lang='a\tb\nc'>x</Label><Label lang='a&#10;b&amp;c'> y </Label></LabelSet>");
  ASSERT_TRUE(set) << set.Error();
  ASSERT_EQ(set->Labels.size(), 2u);
  EXPECT_EQ(set->Labels[0].lang, "a b c");  // literal tabs and line feeds become blanks (XML rule)
  EXPECT_EQ(set->Labels[0].text, "x");
  EXPECT_EQ(set->Labels[1].lang, "a\nb&c");  // a character reference keeps its character
  EXPECT_EQ(set->Labels[1].text, " y ");
}

// A missing container is no error: the read succeeds and the array has no value. An empty
// container gives an array of size 0, so callers can tell "no list" from "a list without entries".
TEST(XmlSerializer, ArrayContainerEmptyOrAbsentOrMisspelled) {
  struct Case {
    const char* text;
    std::optional<size_t> items;  // nullopt: the array stays absent
  };
  // The last case has two children, but only the one spelled Item counts, so the size is 1.
  const Case cases[] = {
      {"<TestSet><Items/></TestSet>", 0},
      {"<TestSet><Items>\n  </Items></TestSet>", 0},
      {"<TestSet/>", std::nullopt},
      {"<TestSet><items><Item/></items></TestSet>", std::nullopt},    // names are case-sensitive
      {"<TestSet><Itemss><Item/></Itemss></TestSet>", std::nullopt},  // a misspelled container
      {"<TestSet><Item id='1'/></TestSet>", std::nullopt},            // items need their container
      {"<TestSet><Items><item/><Item/></Items></TestSet>", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Result<TestSet> set = XmlSerializer::Deserialize<TestSet>(c.text);
    ASSERT_TRUE(set) << set.Error();
    // Compared before the size, because reading through an optional without a value is undefined.
    ASSERT_EQ(set->Items.has_value(), c.items.has_value());
    if (c.items) {
      EXPECT_EQ(set->Items->size(), *c.items);
    }
  }
}

// The same name is used on three levels here: the entries repeat directly under the root without a
// container, and each may have a child of that name which holds its text. The reader must match
// names by their place in the tree; a search through all descendants would also pick up the entry
// inside Other and the inner text elements.
TEST(XmlSerializer, UnwrappedListReadsRepeatedElementsInDocumentOrder) {
  Result<SubTitleList> list = XmlSerializer::Deserialize<SubTitleList>(R"(
    <SubTitles>
      <SubTitle><ID>2-14-1</ID><SubTitle>Windward side</SubTitle></SubTitle>
      <Other><SubTitle><ID>nested, not an entry</ID></SubTitle></Other>
      <SubTitle><SubTitle>Leeward side</SubTitle><ID>2-14-2</ID></SubTitle>
      <SubTitle/>
    </SubTitles>)");
  ASSERT_TRUE(list) << list.Error();
  // Two filled entries and the empty <SubTitle/>, which still makes a record, with its ID empty.
  // The entry nested in Other is left out.
  ASSERT_EQ(list->SubTitles.size(), 3u);
  EXPECT_EQ(list->SubTitles[0].ID, "2-14-1");
  EXPECT_EQ(list->SubTitles[0].SubTitleText, "Windward side");
  EXPECT_EQ(list->SubTitles[1].ID, "2-14-2");
  EXPECT_EQ(list->SubTitles[1].SubTitleText, "Leeward side");
  EXPECT_EQ(list->SubTitles[2].ID, "");

  // Without a container there is no absent state to report, so a root without entries gives an
  // empty list.
  Result<SubTitleList> none = XmlSerializer::Deserialize<SubTitleList>("<SubTitles></SubTitles>");
  ASSERT_TRUE(none) << none.Error();
  EXPECT_TRUE(none->SubTitles.empty());
}

// Each document has one fault, and the error must name the place and the reason. A path such as
// TestSet/Items/Item[2]/Weight counts repeated elements from 1, so a maintainer of a long item set
// can find the entry at fault.
TEST(XmlSerializer, RejectsBadDocumentsWithTheReason) {
  struct Case {
    const char* name;
    std::string text;
    std::string error;  // a part of the error text
  };
  const std::string head = "<TestSet>\n<Items>\n<Item id='1'/>\n<Item id='2'>\n";
  const std::string tail = "\n</Item>\n</Items>\n</TestSet>";
  // Most cases give only a part of the message. In the mismatch case the column is that of the
  // closing name: <TestSet> takes 9 characters, <Items> 7 and the </ two more, so the name begins
  // at 19. An empty element is an error for a number, though the same element is a valid empty
  // string.
  const Case cases[] = {
      {"bad float", head + "<Weight>heavy</Weight>" + tail,
       "There is an error in XML document (5, 2): element TestSet/Items/Item[2]/Weight: 'heavy' is not a valid double"},
      {"comma decimal", head + "<Latitude>41,5</Latitude>" + tail,
       "element TestSet/Items/Item[2]/Latitude: '41,5' is not a valid float"},
      {"empty number", head + "<Latitude/>" + tail, "element TestSet/Items/Item[2]/Latitude: '' is not a valid float"},
      {"bad truth value", head + "<Visible>True</Visible>" + tail,
       "element TestSet/Items/Item[2]/Visible: 'True' is not a valid boolean"},
      {"bad optional int", head + "<Order>1.0</Order>" + tail, "Item[2]/Order: '1.0' is not a valid int"},
      {"bad attribute", "<TestSet><Items><Item id='x1'/></Items></TestSet>",
       "attribute 'id' of TestSet/Items/Item[1]: 'x1' is not a valid int"},
      {"attribute out of range", "<TestSet><Items><Item level='300'/></Items></TestSet>",
       "attribute 'level' of TestSet/Items/Item[1]: '300' is out of range for unsignedByte"},
      {"unknown enum name", "<TestSet><Items><Item kind='Comet'/></Items></TestSet>",
       "'Comet' is not a valid value for xmltest::Kind"},
      {"enum names are case-sensitive", "<TestSet><Items><Item kind='rocket'/></Items></TestSet>",
       "'rocket' is not a valid value"},
      {"nested record", head + "<Position><x>1</x><y>up</y></Position>" + tail,
       "element TestSet/Items/Item[2]/Position/y: 'up' is not a valid float"},
      {"item of a simple array", head + "<Tags><string>a</string><string><b/></string></Tags>" + tail,
       "element TestSet/Items/Item[2]/Tags/string[2]: holds the element <b> where a text value was expected"},
      {"text with markup", "<TestSet><Version>1<b>2</b></Version></TestSet>", "element TestSet/Version: holds the element <b>"},
      {"not well-formed", "<TestSet><Items></TestSet>", "There is an error in XML document (1, 19): Start-end tags mismatch"},
      {"not XML at all", "hello", "There is an error in XML document"},
      {"empty text", "", "Root element is missing"},
      {"two roots", "<TestSet/>\n<TestSet/>", "(2, 2): There are multiple root elements"},
      {"undeclared entity", "<TestSet><Version>&nbsp;</Version></TestSet>", "Reference to undeclared entity 'nbsp'"},
      {"bare ampersand", "<TestSet><Version>R&D</Version></TestSet>", "'&' that starts no reference"},
      {"bad character reference", "<TestSet><Version>&#0;</Version></TestSet>", "'&#0;' is not a valid character reference"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Result<TestSet> set = XmlSerializer::Deserialize<TestSet>(c.text);
    // ASSERT ends the whole test at the first document that is wrongly accepted, since there is no
    // error text to search after that.
    ASSERT_FALSE(set);
    EXPECT_NE(set.Error().find(c.error), std::string::npos) << set.Error();
  }
}

// The refusal hangs on the DOCTYPE itself, not on what it declares: the third document declares no
// entity and would otherwise be valid, yet it must fail with the same message.
TEST(XmlSerializer, DoctypeIsRefusedAndNoEntityIsExpanded) {
  std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE TestSet [\n <!ENTITY lol \"lol\">\n";
  for (int i = 1; i <= 9; ++i) {
    laughs += " <!ENTITY lol" + std::to_string(i) + " \"";
    // Builds a chain in which each entity names the one before it ten times: lol1 refers to &lol;,
    // lol3 to &lol2;. Expanded in full, &lol9; would be 10^9 copies of a three-letter word, about
    // 3 GB from a text of well under a kilobyte per line.
    for (int k = 0; k < 10; ++k) laughs += "&lol" + (i > 1 ? std::to_string(i - 1) : std::string()) + ";";
    laughs += "\">\n";
  }
  laughs += "]>\n<TestSet><Version>&lol9;</Version></TestSet>";
  const std::string external =
      "<!DOCTYPE TestSet SYSTEM \"file:///etc/passwd\">\n<TestSet><Version>&xxe;</Version></TestSet>";
  const std::string harmless = "<!DOCTYPE TestSet>\n<TestSet><Version>1</Version></TestSet>";
  for (const std::string& text : {laughs, external, harmless}) {
    Result<TestSet> set = XmlSerializer::Deserialize<TestSet>(text);
    ASSERT_FALSE(set);
    EXPECT_NE(set.Error().find("DTD is prohibited"), std::string::npos) << set.Error();
  }
}

TEST(XmlSerializer, DocumentsAboveTheSizeLimitAreRefused) {
  EXPECT_EQ(XmlReadOptions{}.maxBytes, size_t{16} * 1024 * 1024);
  const std::string text = "<TestSet><Version>" + std::string(100, 'v') + "</Version></TestSet>";
  XmlReadOptions exact;
  // The limit is inclusive. The text is 18 + 100 + 20 = 138 bytes, so a limit of 138 accepts it
  // and 137 refuses it, with the limit named in the message.
  exact.maxBytes = text.size();
  EXPECT_TRUE(XmlSerializer::Deserialize<TestSet>(text, exact));
  XmlReadOptions smaller;
  smaller.maxBytes = text.size() - 1;
  Result<TestSet> refused = XmlSerializer::Deserialize<TestSet>(text, smaller);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.Error().find("more than the limit of " + std::to_string(text.size() - 1) + " bytes"),
            std::string::npos)
      << refused.Error();

  // The default limit holds without options.
  const std::string huge = "<TestSet><Version>" + std::string(XmlReadOptions::kDefaultMaxBytes, ' ') + "</Version></TestSet>";
  // The blanks alone fill the default limit, so the tags around them take the text over it.
  EXPECT_FALSE(XmlSerializer::Deserialize<TestSet>(huge));
}

TEST(XmlSerializer, DeepNestingIsRefusedNotOverflowed) {
  // Opens depth elements and closes them again, so the result is well formed at any depth and only
  // the nesting can be the reason for a refusal.
  auto nested = [](int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "<Node>";
    for (int i = 0; i < depth; ++i) s += "</Node>";
    return s;
  };
  Result<Node> fine = XmlSerializer::Deserialize<Node>(nested(100));
  ASSERT_TRUE(fine) << fine.Error();
  EXPECT_EQ(fine->Children.size(), 1u);
  // 100,000 levels at 13 bytes each make 1.3 MB, far below the 16 MiB limit, so it is the depth
  // check that answers. It has to stop the descent early: the refusal must come back as a result,
  // not as an exhausted stack.
  Result<Node> deep = XmlSerializer::Deserialize<Node>(nested(100000));
  ASSERT_FALSE(deep);
  EXPECT_NE(deep.Error().find("nested deeper than 256"), std::string::npos) << deep.Error();
}

TEST(XmlSerializer, ByteOrderMarkAndWindowsLineEndsAreAccepted) {
  Result<TestSet> set =
      XmlSerializer::Deserialize<TestSet>("\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<TestSet>\r\n<Version>a\r\nb</Version></TestSet>");
  ASSERT_TRUE(set) << set.Error();
  // XML turns a carriage return followed by a line feed into a single line feed, so text from a
  // Windows file equals the same text from another system.
  EXPECT_EQ(set->Version, "a\nb");
}

// Compares the whole output byte for byte, so a change in indentation, in the order of members or
// in the closing line feed shows here.
TEST(XmlSerializer, WritesTheSerializersLayout) {
  TestSet set;
  set.Version = "2";
  TrackedItem item;
  item.id = 4;
  // Set to empty on purpose: it must be written as <Chinese />, whereas English and Order, which
  // are not set, must leave no element at all. Members with a plain type are written even when
  // they hold their default, such as AssetName and Weight.
  item.Chinese = "";
  // Assigned after Chinese but written before it, as an attribute: the output follows the record's
  // description, not the order of assignment.
  item.kind = Kind::Station;
  item.Latitude = 0.1f;
  item.Tags = {"a"};
  set.Items = std::vector<TrackedItem>{item};
  EXPECT_EQ(XmlSerializer::Serialize(set),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<TestSet xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
            "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
            "  <Items>\n"
            "    <Item id=\"4\" kind=\"Station\" level=\"0\">\n"
            "      <Chinese />\n"
            "      <AssetName>unset</AssetName>\n"
            "      <Latitude>0.1</Latitude>\n"
            "      <Weight>0</Weight>\n"
            "      <Visible>false</Visible>\n"
            "      <Position>\n"
            "        <x>0</x>\n"
            "        <y>0</y>\n"
            "        <z>0</z>\n"
            "      </Position>\n"
            "      <Tags>\n"
            "        <string>a</string>\n"
            "      </Tags>\n"
            "    </Item>\n"
            "  </Items>\n"
            "  <Version>2</Version>\n"
            "</TestSet>\n");
}

// The values are chosen for what a writer or reader could lose: outer blanks, markup characters, a
// tab, an infinity, the largest unsigned byte, and empty strings beside absent ones.
TEST(XmlSerializer, SerializeThenDeserializeGivesTheSameRecords) {
  TestSet set;
  set.Version = "  spaced  ";
  TrackedItem a;
  a.id = -3;
  a.Chinese = "中文 <&> \"quotes\" 'apostrophes'";
  a.English = "";
  a.AssetName = "tab\there";
  a.Latitude = 3.14159274f;
  a.Weight = -std::numeric_limits<double>::infinity();
  a.kind = Kind::Satellite;
  a.Visible = true;
  // Zero, not another number, so that a writer that mistakes 0 for "not set" would bring it back
  // without a value.
  a.Order = 0;
  a.Level = 255;
  a.Position = {1.5f, -0.25f, 1e30f};
  // The first tag is empty and must still keep its place in the list. The last is the five
  // characters &amp; taken literally: the ampersand has to be escaped again when written, or it
  // would come back as a single &.
  a.Tags = {"", "x y", "&amp;"};
  TrackedItem b;  // every default
  set.Items = std::vector<TrackedItem>{a, b};

  Result<TestSet> back = XmlSerializer::Deserialize<TestSet>(XmlSerializer::Serialize(set));
  ASSERT_TRUE(back) << back.Error();
  EXPECT_EQ(back->Version, set.Version);
  ASSERT_EQ(back->Items->size(), 2u);
  // Members are compared one by one, so a new member of the record is covered only once it has a
  // line here. The second item shows that defaults and missing optionals come back as they were.
  for (size_t i = 0; i < 2; ++i) {
    const TrackedItem& w = (*set.Items)[i];
    const TrackedItem& r = (*back->Items)[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(r.id, w.id);
    EXPECT_EQ(r.Chinese, w.Chinese);
    EXPECT_EQ(r.English, w.English);
    EXPECT_EQ(r.AssetName, w.AssetName);
    EXPECT_EQ(r.Latitude, w.Latitude);
    EXPECT_EQ(r.Weight, w.Weight);
    EXPECT_EQ(r.kind, w.kind);
    EXPECT_EQ(r.Visible, w.Visible);
    EXPECT_EQ(r.Order, w.Order);
    EXPECT_EQ(r.Level, w.Level);
    EXPECT_EQ(r.Position.x, w.Position.x);
    EXPECT_EQ(r.Position.y, w.Position.y);
    EXPECT_EQ(r.Position.z, w.Position.z);
    EXPECT_EQ(r.Tags, w.Tags);
  }

  // Unwrapped lists and text content survive the round trip too.
  SubTitleList list;
  list.SubTitles = {{"1", "one"}, {"2", ""}};
  Result<SubTitleList> listBack = XmlSerializer::Deserialize<SubTitleList>(XmlSerializer::Serialize(list));
  ASSERT_TRUE(listBack) << listBack.Error();
  ASSERT_EQ(listBack->SubTitles.size(), 2u);
  EXPECT_EQ(listBack->SubTitles[1].ID, "2");
  EXPECT_EQ(listBack->SubTitles[0].SubTitleText, "one");
  LabelSet labels;
  // The second label's text is a single blank. It must survive as content, though the reader
  // passes over white space between elements elsewhere.
  labels.Labels = {{"zh", "你好"}, {"", " "}};
  Result<LabelSet> labelsBack = XmlSerializer::Deserialize<LabelSet>(XmlSerializer::Serialize(labels));
  ASSERT_TRUE(labelsBack) << labelsBack.Error();
  ASSERT_EQ(labelsBack->Labels.size(), 2u);
  EXPECT_EQ(labelsBack->Labels[0].lang, "zh");
  EXPECT_EQ(labelsBack->Labels[0].text, "你好");
  EXPECT_EQ(labelsBack->Labels[1].text, " ");
}

}  // namespace
}  // namespace engine
