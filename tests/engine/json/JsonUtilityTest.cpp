// JSON records: the reply envelope of the web service and the original utility's leniency.
#include "engine/json/JsonUtility.h"
#include "engine/scene/Codecs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace {

// The web service's reply envelope; data may be anything.
template <class T>
struct DataBaseCorvel {
  bool status = false;
  // The braces value-initialise data, so a plain number such as int64_t starts at 0 instead of
  // holding an indeterminate value.
  T data{};
  int code = 0;
  int64_t timestamp = 0;
  // Ties each key to a member. The same list serves reading and writing, and the order of the
  // Field calls is the order of the keys in the written text.
  static void DescribeJson(JsonRecord<DataBaseCorvel>& j) {
    j.Field("status", &DataBaseCorvel::status)
        .Field("data", &DataBaseCorvel::data)
        .Field("code", &DataBaseCorvel::code)
        .Field("timestamp", &DataBaseCorvel::timestamp);
  }
};

// Travels through JSON as its number: 2 is read as Auto and On is written as 1. Renumbering the
// values would change the meaning of stored text.
enum class Mode { Off = 0, On = 1, Auto = 2 };

// Has one field for each kind of value under test. The defaults "none" and 1 differ from zero, so
// a field that kept its default can be told from one that was cleared.
struct Payload {
  std::string name = "none";
  float scale = 1;
  Mode mode = Mode::Off;
  std::vector<int> values;
  // An empty optional is written as null, and null reads back as empty.
  std::optional<double> ratio;
  static void DescribeJson(JsonRecord<Payload>& j) {
    j.Field("name", &Payload::name)
        .Field("scale", &Payload::scale)
        .Field("mode", &Payload::mode)
        .Field("values", &Payload::values)
        .Field("ratio", &Payload::ratio);
  }
};

// Shaped like the AR data package's JSON section: a list of items holding 3-vectors.
struct ModuleItem {
  std::string module;
  float scale = 0;
  Vector3 localposition;
  static void DescribeJson(JsonRecord<ModuleItem>& j) {
    j.Field("module", &ModuleItem::module).Field("scale", &ModuleItem::scale).Field("localposition", &ModuleItem::localposition);
  }
};
struct NamedModuleItem : ModuleItem {
  bool enabled = false;
  // Base puts the inherited keys ahead of "enabled", so an item's text starts with "module".
  static void DescribeJson(JsonRecord<NamedModuleItem>& j) { j.Base<ModuleItem>().Field("enabled", &NamedModuleItem::enabled); }
};
struct ModuleData {
  std::vector<NamedModuleItem> items;
  static void DescribeJson(JsonRecord<ModuleData>& j) { j.Field("items", &ModuleData::items); }
};

TEST(JsonUtility, EnvelopeCarriesAnyKindOfData) {
  auto time = JsonUtility::FromJson<DataBaseCorvel<int64_t>>(
      R"({"status":true,"data":1700000000123,"code":200,"timestamp":1700000000})");
  // Reading through the result needs a value, so a failed parse has to end the test here and show
  // its message.
  ASSERT_TRUE(time) << time.Error();
  EXPECT_TRUE(time->status);
  // The number is far beyond 32 bits and must arrive whole, which shows that the field's own type
  // decides how it is read.
  EXPECT_EQ(time->data, 1700000000123);
  EXPECT_EQ(time->code, 200);
  EXPECT_EQ(time->timestamp, 1700000000);

  auto text = JsonUtility::FromJson<DataBaseCorvel<std::string>>(R"({"status":true,"data":"v2.1"})");
  ASSERT_TRUE(text) << text.Error();
  EXPECT_EQ(text->data, "v2.1");

  auto object = JsonUtility::FromJson<DataBaseCorvel<Payload>>(
      R"({"status":true,"data":{"name":"globe","scale":0.5,"mode":2,"values":[3,1,2],"ratio":null},"code":0})");
  ASSERT_TRUE(object) << object.Error();
  EXPECT_EQ(object->data.name, "globe");
  EXPECT_EQ(object->data.scale, 0.5f);
  EXPECT_EQ(object->data.mode, Mode::Auto);
  EXPECT_EQ(object->data.values, (std::vector<int>{3, 1, 2}));
  EXPECT_FALSE(object->data.ratio.has_value());

  // Each entry starts from the defaults of Payload: the second has no name and gets "none", and
  // the empty third is still counted.
  auto list = JsonUtility::FromJson<DataBaseCorvel<std::vector<Payload>>>(
      R"({"status":false,"code":-3,"data":[{"name":"a"},{"scale":2,"ratio":0.25},{}]})");
  ASSERT_TRUE(list) << list.Error();
  EXPECT_FALSE(list->status);
  EXPECT_EQ(list->code, -3);
  ASSERT_EQ(list->data.size(), 3u);
  EXPECT_EQ(list->data[0].name, "a");
  EXPECT_EQ(list->data[0].scale, 1.0f);  // missing inside a list entry: the entry's default
  EXPECT_EQ(list->data[1].name, "none");
  EXPECT_EQ(list->data[1].ratio, 0.25);
  EXPECT_EQ(list->data[2].name, "none");
}

TEST(JsonUtility, MissingKeysKeepDefaultsAndOtherKeysAreIgnored) {
  // The unknown "extra" holds nested content, which has to be skipped as a whole so that "name"
  // after it is still read.
  auto reply = JsonUtility::FromJson<DataBaseCorvel<Payload>>(
      R"({"Status":true,"data":{"extra":{"deep":[1,2]},"name":"kept"},"message":"ok","timestamp":9})");
  ASSERT_TRUE(reply) << reply.Error();
  EXPECT_FALSE(reply->status);  // "Status" is another key: names match exactly
  EXPECT_EQ(reply->code, 0);
  EXPECT_EQ(reply->timestamp, 9);
  EXPECT_EQ(reply->data.name, "kept");
  EXPECT_EQ(reply->data.scale, 1.0f);
  EXPECT_TRUE(reply->data.values.empty());

  // Blanks around the object are accepted, and an object without keys is a valid reply made up of
  // defaults.
  auto empty = JsonUtility::FromJson<DataBaseCorvel<int64_t>>("  {}  ");
  ASSERT_TRUE(empty) << empty.Error();
  EXPECT_FALSE(empty->status);
  EXPECT_EQ(empty->data, 0);
}

TEST(JsonUtility, ValuesOfTheWrongKindLeaveTheFieldAsItWas) {
  // Holds the expected state of the whole record: a column that its JSON does not touch carries
  // the default, so damage to a neighbouring field would show too.
  struct Case {
    const char* json;
    int code;
    bool status;
    std::string name;
    std::vector<int> values;
  };
  // The lowest int is spelled -2147483647 - 1 because 2147483648 does not fit an int. In a list,
  // an element of the wrong kind has no earlier value to keep and becomes 0, so [1,"two",3.5,null]
  // gives {1, 0, 3, 0} and the length is kept.
  const Case cases[] = {
      {R"({"code":"200"})", 0, false, "none", {}},                   // a number written as a string
      {R"({"code":3000000000})", 0, false, "none", {}},              // beyond a 32-bit int
      {R"({"code":-2147483648})", -2147483647 - 1, false, "none", {}},
      {R"({"code":7.9})", 7, false, "none", {}},                     // truncated toward zero
      {R"({"code":-7.9})", -7, false, "none", {}},
      {R"({"code":1e20})", 0, false, "none", {}},
      {R"({"status":1})", 0, false, "none", {}},                     // a number is no truth value
      {R"({"status":"true"})", 0, false, "none", {}},
      {R"({"data":{"name":5}})", 0, false, "none", {}},
      {R"({"data":{"name":null}})", 0, false, "none", {}},
      {R"({"data":[1,2]})", 0, false, "none", {}},                   // a list where a record is expected
      {R"({"data":{"values":{"a":1}}})", 0, false, "none", {}},
      {R"({"data":{"values":[1,"two",3.5,null]}})", 0, false, "none", {1, 0, 3, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    auto reply = JsonUtility::FromJson<DataBaseCorvel<Payload>>(c.json);
    // A value of the wrong kind does not make the whole parse fail.
    ASSERT_TRUE(reply) << reply.Error();
    EXPECT_EQ(reply->code, c.code);
    EXPECT_EQ(reply->status, c.status);
    EXPECT_EQ(reply->data.name, c.name);
    EXPECT_EQ(reply->data.values, c.values);
  }
}

TEST(JsonUtility, TextThatIsNotAJsonObjectIsAnError) {
  struct Case {
    const char* text;
    std::string error;
  };
  // Two kinds of failure are told apart: text that does not parse, and valid JSON whose outermost
  // value is not an object.
  const Case cases[] = {
      {"", "JSON parse error: the text is empty"},
      {" \n ", "JSON parse error: the text is empty"},
      {"hello", "JSON parse error"},
      {"<html>502 Bad Gateway</html>", "JSON parse error"},
      {R"({"status":true)", "JSON parse error"},
      {R"({"status":true,})", "JSON parse error"},
      {R"({"a":1} trailing)", "JSON parse error"},
      {"[1,2,3]", "JSON must represent an object type."},
      {"42", "JSON must represent an object type."},
      {"null", "JSON must represent an object type."},
      {R"("text")", "JSON must represent an object type."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto reply = JsonUtility::FromJson<DataBaseCorvel<int>>(c.text);
    ASSERT_FALSE(reply);
    // rfind with position 0 can match only at the start, so this tests for a prefix and leaves the
    // rest of the parser's message open.
    EXPECT_EQ(reply.Error().rfind(c.error, 0), 0u) << reply.Error();
  }
}

TEST(JsonUtility, WritesDeclaredKeysInOrder) {
  DataBaseCorvel<Payload> reply;
  reply.status = true;
  // Characters outside ASCII are written as they are, while the quotes are escaped.
  reply.data.name = "中文 \"q\"";
  // Must come out as 0.1, not with the extra digits that show when the float is widened to double
  // (0.10000000149...).
  reply.data.scale = 0.1f;
  reply.data.mode = Mode::On;
  reply.data.values = {1, 2};
  reply.code = 200;
  reply.timestamp = 1700000000123;
  EXPECT_EQ(JsonUtility::ToJson(reply),
            R"({"status":true,"data":{"name":"中文 \"q\"","scale":0.1,"mode":1,"values":[1,2],"ratio":null},)"
            R"("code":200,"timestamp":1700000000123})");
  DataBaseCorvel<int> small;
  small.data = 5;
  // The second argument asks for the indented form: four spaces per level, a space after each
  // colon and no line break at the end.
  EXPECT_EQ(JsonUtility::ToJson(small, true),
            "{\n    \"status\": false,\n    \"data\": 5,\n    \"code\": 0,\n    \"timestamp\": 0\n}");
}

TEST(JsonUtility, RoundTripKeepsNestedRecordsBasesAndVectors) {
  ModuleData data;
  NamedModuleItem item;
  item.module = "Earth";
  item.scale = 1.2f;
  item.localposition = {0.1f, -2.5f, 1e-7f};
  item.enabled = true;
  // The second item holds only defaults, which shows that nothing from the first carries over when
  // the list is read back.
  data.items = {item, NamedModuleItem{}};
  const std::string text = JsonUtility::ToJson(data);
  // A vector is written as an object with x, y and z; the small value uses an exponent of two
  // digits.
  EXPECT_NE(text.find(R"("localposition":{"x":0.1,"y":-2.5,"z":1e-07})"), std::string::npos) << text;
  EXPECT_NE(text.find(R"({"module":"Earth","scale":1.2,)"), std::string::npos) << text;

  auto back = JsonUtility::FromJson<ModuleData>(text);
  ASSERT_TRUE(back) << back.Error();
  ASSERT_EQ(back->items.size(), 2u);
  EXPECT_EQ(back->items[0].module, "Earth");
  EXPECT_EQ(back->items[0].scale, 1.2f);
  // Exact comparison is intended: the text must hold enough digits to give back the same float.
  EXPECT_EQ(back->items[0].localposition.x, 0.1f);
  EXPECT_EQ(back->items[0].localposition.z, 1e-7f);
  EXPECT_TRUE(back->items[0].enabled);
  EXPECT_FALSE(back->items[1].enabled);
}

TEST(JsonUtility, OverwriteChangesOnlyThePresentKeys) {
  Payload p;
  p.name = "before";
  p.values = {9};
  // An empty string means success; otherwise the returned text is the error.
  EXPECT_EQ(JsonUtility::FromJsonOverwrite(R"({"scale":3})", p), "");
  EXPECT_EQ(p.name, "before");
  EXPECT_EQ(p.scale, 3.0f);
  EXPECT_EQ(p.values, (std::vector<int>{9}));
  EXPECT_NE(JsonUtility::FromJsonOverwrite("{bad", p), "");
  // Text that does not parse leaves the object as it was, here with the 3 from the call before.
  EXPECT_EQ(p.scale, 3.0f);
}

}  // namespace
}  // namespace engine
