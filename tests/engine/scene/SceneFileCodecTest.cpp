// Field codecs: the forms each value type accepts, the errors for forms it does not, exact
// round trips, and the reference forms outside and inside a file.
#include <gtest/gtest.h>

#include <cstring>

#include "SceneFileTestTypes.h"
#include "engine/scene/Codecs.h"
#include "engine/testing/EngineTest.h"

using namespace engine;
using namespace sftest;

namespace {

// Reads one value from JSON text; returns the errors (empty when it read).
template <typename T>
std::vector<std::string> ReadInto(T& v, const std::string& json, SerialContext* with = nullptr) {
  // A context passed in `with` keeps its errors from call to call, so a test that shares one gets
  // the earlier errors back too. Without it each read starts with a fresh context that has no
  // reference hooks set.
  SerialContext local;
  SerialContext& ctx = with ? *with : local;
  FieldCodec<T>::Read(v, Json::parse(json), ctx);
  // Fixups run before the errors are copied out, so whatever they report is part of the result.
  ctx.RunFixups();
  return ctx.errors;
}

template <typename T>
T Read(const std::string& json) {
  T v{};
  auto errors = ReadInto(v, json);
  EXPECT_TRUE(errors.empty()) << json << ": " << (errors.empty() ? "" : errors[0]);
  return v;
}

// The error a bad form gives (the field keeps its value).
template <typename T>
std::string ErrorOf(const std::string& json, T start = T{}) {
  T v = start;
  auto errors = ReadInto(v, json);
  // A wrong count comes back as text, so it shows up as a mismatch in the caller's table. It also
  // keeps `errors[0]` from being reached on an empty list.
  if (errors.size() != 1) return "expected one error, got " + std::to_string(errors.size());
  return errors[0];
}

// Stricter than ==, which calls 0.0 and -0.0 equal. It compares the whole object representation,
// so it suits flat float types; padding or pointers inside T would make equal values differ.
template <typename T>
bool SameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }

// Write, print, parse, read: the value must come back bit for bit.
template <typename T>
T RoundTrip(const T& v) {
  // One context serves both directions, so an error from writing fails the check below just as one
  // from reading does.
  SerialContext ctx;
  // Going through printed text matters: handing the Json object straight to Read would skip the
  // number formatting, where digits could be lost.
  std::string text = FieldCodec<T>::Write(v, ctx).dump();
  T back{};
  FieldCodec<T>::Read(back, Json::parse(text), ctx);
  EXPECT_TRUE(ctx.errors.empty());
  return back;
}

class SceneFileCodecTest : public engine::testing::EngineTest {};

// Each value type has an object form, and most also take an array. Key order in the object form
// does not matter, as the Vector3 with "z" first shows.
TEST_F(SceneFileCodecTest, MathTypesReadTheFormsPeopleWrite) {
  EXPECT_EQ(Read<Vector2>("[1, 2]"), Vector2(1, 2));
  EXPECT_EQ(Read<Vector2>(R"({"x": 1, "y": 2})"), Vector2(1, 2));
  EXPECT_EQ(Read<Vector3>("[1, 2, 3]"), Vector3(1, 2, 3));
  EXPECT_EQ(Read<Vector3>(R"({"z": 3, "x": 1, "y": 2})"), Vector3(1, 2, 3));
  EXPECT_EQ(Read<Vector4>(R"({"x": 1, "y": 2, "z": 3, "w": 4})"), Vector4(1, 2, 3, 4));
  EXPECT_EQ(Read<Quaternion>(R"({"x": 0, "y": 0, "z": 0, "w": 1})"), Quaternion::identity());
  // Three numbers are Euler angles, while the object form with x, y, z and w gives the raw
  // components.
  EXPECT_EQ(Read<Quaternion>("[0, 90, 0]"), Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(Read<Color>(R"({"r": 1, "g": 0.5, "b": 0})"), Color(1, 0.5f, 0, 1));
  EXPECT_EQ(Read<Color>("[0, 1, 0, 0.5]"), Color(0, 1, 0, 0.5f));
  // Hex pairs are divided by 255: 80 is 128, so green is 128 / 255, about 0.502 and not 0.5. With
  // no fourth pair alpha is 1, as it is for the object form without "a".
  EXPECT_EQ(Read<Color>(R"("#FF8000")"), Color(1, 128 / 255.0f, 0, 1));
  EXPECT_EQ(Read<Color>(R"("#00FF0080")"), Color(0, 1, 0, 128 / 255.0f));
  EXPECT_EQ(Read<Color>(R"("red")"), Color::red());
  EXPECT_EQ(Read<Rect>(R"({"x": 1, "y": 2, "width": 3, "height": 4})"), Rect(1, 2, 3, 4));
  // "size" is the full size and is halved on reading: [2, 4, 6] gives extents (1, 2, 3). "extents"
  // is taken as it stands, so [1, 1, 1] gives a size of (2, 2, 2).
  Bounds sized = Read<Bounds>(R"({"center": [1, 2, 3], "size": [2, 4, 6]})");
  EXPECT_EQ(sized.center, Vector3(1, 2, 3));
  EXPECT_EQ(sized.extents, Vector3(1, 2, 3));
  EXPECT_EQ(Read<Bounds>(R"({"center": [0, 0, 0], "extents": [1, 1, 1]})").size(), Vector3(2, 2, 2));
}

TEST_F(SceneFileCodecTest, ScalarsAndEnumsReadTheirFormsAndRefuseOthers) {
  EXPECT_EQ(Read<int>("3"), 3);
  EXPECT_EQ(Read<float>("2"), 2.0f);
  EXPECT_EQ(Read<bool>("1"), true);
  EXPECT_EQ(Read<Mode>("2"), Mode::Fast);
  EXPECT_EQ(Read<Mode>(R"("Slow")"), Mode::Slow);
  EXPECT_EQ(Read<std::string>("null"), "");
  SerialContext ctx;
  // An enum is written by name, although reading takes the number 2 for the same value.
  EXPECT_EQ(FieldCodec<Mode>::Write(Mode::Fast, ctx), "Fast");

  struct Case {
    std::string error;
    std::string want;
  };
  // 3000000000 is whole but above 2147483647, the largest 32-bit int, so it gets the range error
  // and not the whole-number one. For bool, 1 is accepted above but 2 is refused.
  const Case cases[] = {
      {ErrorOf<int>("2.5"), "expected a whole number"},
      {ErrorOf<int>("3000000000"), "number out of range"},
      {ErrorOf<uint8_t>("-1"), "number out of range"},
      {ErrorOf<float>(R"("1")"), "expected a number"},
      {ErrorOf<bool>(R"("yes")"), "expected a boolean"},
      {ErrorOf<bool>("2"), "expected a boolean"},
      {ErrorOf<std::string>("5"), "expected a string"},
      {ErrorOf<Mode>(R"("Sideways")"), "unknown value 'Sideways'"},
      {ErrorOf<Mode>("1.5"), "expected a value name or a whole number"},
  };
  for (auto& c : cases) EXPECT_EQ(c.error, c.want);
}

TEST_F(SceneFileCodecTest, BadMathFormsAreReportedAndLeaveTheValue) {
  const Vector3 start(7, 8, 9);
  struct Case {
    std::string error;
    std::string want;
  };
  // An unknown key is named in preference to the missing one it probably stands for: "Z" is
  // reported, not the absent 'z', and "w" in the Rect, not 'width'. Keys are therefore
  // case-sensitive. Element numbers count from 0, so "2" in [1, "2", 3] is element 1.
  const Case cases[] = {
      {ErrorOf<Vector3>("[1, 2]", start), "expected a Vector3 {\"x\", \"y\", \"z\"}"},
      {ErrorOf<Vector3>(R"({"x": 1, "y": 2})", start), "expected a Vector3 {\"x\", \"y\", \"z\"}: 'z' is missing"},
      {ErrorOf<Vector3>(R"({"x": 1, "y": 2, "Z": 3})", start), "expected a Vector3 {\"x\", \"y\", \"z\"}: unknown key 'Z'"},
      {ErrorOf<Vector3>(R"([1, "2", 3])", start), "expected a Vector3 {\"x\", \"y\", \"z\"}: element 1 is not a number"},
      {ErrorOf<Color>(R"("#GG0000")"), "expected a colour: '#GG0000' is not #RRGGBB, #RRGGBBAA or a colour name"},
      {ErrorOf<Color>("[1, 0]"), "expected a colour {\"r\", \"g\", \"b\", \"a\"} or \"#RRGGBBAA\""},
      {ErrorOf<Quaternion>(R"({"x": 0, "y": 0, "z": 0})"),
       "expected a Quaternion {\"x\", \"y\", \"z\", \"w\"} or Euler angles [x, y, z]: 'w' is missing"},
      {ErrorOf<Bounds>(R"({"center": [0, 0, 0]})"),
       "expected Bounds {\"center\": [x, y, z], \"size\": [x, y, z]} (or \"extents\" for half the size)"},
      {ErrorOf<Rect>(R"({"x": 0, "y": 0, "w": 1, "height": 1})"),
       "expected a Rect {\"x\", \"y\", \"width\", \"height\"}: unknown key 'w'"},
  };
  for (auto& c : cases) EXPECT_EQ(c.error, c.want);
  // ErrorOf reads into its own copy and drops it, so the kept value is checked here. Both x and y
  // are good numbers, yet neither may be stored when z is missing.
  Vector3 v = start;
  ReadInto(v, R"({"x": 1, "y": 2})");
  EXPECT_EQ(v, start);
}

TEST_F(SceneFileCodecTest, WrittenValuesReadBackBitForBit) {
  // Values that short or careless printing would damage: 0.1 and 1/3 have no exact binary form,
  // others are very small or very large. 16777217 is 2^24 + 1, which a float cannot hold, so the
  // literal is already 16777216.
  for (float f : {0.1f, 1.0f / 3.0f, 1e-8f, 123456.7f, -2.5e30f, 16777217.0f}) {
    EXPECT_TRUE(SameBits(RoundTrip(f), f)) << f;
  }
  SerialContext ctx;
  EXPECT_EQ(FieldCodec<float>::Write(0.1f, ctx).dump(), "0.1");  // short in files, not 0.10000000149011612
  Vector3 v(0.1f, -1.0f / 3.0f, 1e7f);
  EXPECT_TRUE(SameBits(RoundTrip(v), v));
  Quaternion q = Quaternion::Euler(10, 20, 30);
  EXPECT_TRUE(SameBits(RoundTrip(q), q));
  Color c(0.2f, 0.4f, 0.6f, 128 / 255.0f);
  EXPECT_TRUE(SameBits(RoundTrip(c), c));
  Rect r(0.5f, 1.5f, 100.25f, 40.125f);
  EXPECT_TRUE(SameBits(RoundTrip(r), r));
  Bounds b(Vector3(1, 2, 3), Vector3(0.3f, 0.5f, 0.7f));
  EXPECT_TRUE(SameBits(RoundTrip(b), b));
  // Containers are compared with ==, since their bytes hold pointers that differ between equal
  // copies.
  std::map<std::string, float> m{{"a", 0.1f}, {"b", 0.2f}};
  EXPECT_EQ(RoundTrip(m), m);
  // vector<bool> packs its elements and hands out proxies instead of bool&, so a list codec cannot
  // read into its elements by reference as it can for other vectors.
  std::vector<bool> flags{true, false, true};
  EXPECT_EQ(RoundTrip(flags), flags);
}

TEST_F(SceneFileCodecTest, StructsAndListsNameThePathOfABadValue) {
  SerialContext ctx;
  // The field name is the start of the path in each error; the list codec adds "[1]" and the
  // struct codec ".price", giving 'items[1].price'.
  ctx.fieldName = "items";
  std::vector<Item> items;
  ReadInto(items, R"([{"name": "A", "price": 1}, {"name": "B", "price": "free"}, {"nam": "C"}])", &ctx);
  // A bad item still takes its place in the list, so later items keep their index and the good
  // fields beside a bad one are kept.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].price, 1);
  EXPECT_EQ(items[1].name, "B");
  EXPECT_EQ(ctx.errors, (std::vector<std::string>{"field 'items[1].price': expected a number",
                                                  "field 'items[2]': unknown field 'nam'"}));
  // The empty anchor is written as null and not left out, so the text shows every field the struct
  // has.
  SerialContext w;
  EXPECT_EQ(FieldCodec<Item>::Write(items[0], w), Json::parse(R"({"name": "A", "price": 1, "anchor": null})"));
}

TEST_F(SceneFileCodecTest, ReferenceFormsResolveThroughTheirHooksOrAreRefused) {
  Ref<Other> other;
  // The default context has no hooks, so the reference forms are recognised but refused, each with
  // its own message. The number 12 is no reference form at all and gets the list of forms.
  EXPECT_EQ(ErrorOf<Ref<Other>>(R"({"ref": 1})"), "object references are not available here");
  EXPECT_EQ(ErrorOf<Ref<Other>>(R"({"address": "ui/other.prefab"})"),
            "content address references are not available yet");
  EXPECT_EQ(ErrorOf<Ref<Other>>("12"),
            "expected a reference: {\"ref\": id}, {\"asset\": \"Path/Without/Ext\"}, {\"address\": \"key\"} or null");

  SceneManager::CreateScene("T");
  GameObject* go = GameObject::Create("Target");
  Other* comp = go->AddComponent<Other>();
  SerialContext ctx;
  std::string askedFor;
  // The hook receives the wanted type along with the address, yet returns the GameObject, which
  // leaves finding the Other component on it to the codec. The label "SfOther" is the name
  // registered in SceneFileTest.cpp, so both files must be linked into one program.
  ctx.resolveAddress = [&](const std::string& address, std::type_index type) -> Object* {
    askedFor = address + " as " + detail::TypeLabel(type);
    return go;
  };
  ctx.resolveRef = [&](const Json& j) -> Object* { return j["ref"] == 5 ? comp : nullptr; };
  EXPECT_TRUE(ReadInto(other, R"({"address": "ui/other.prefab"})", &ctx).empty());
  EXPECT_EQ(askedFor, "ui/other.prefab as SfOther");
  EXPECT_EQ(other.get(), comp);  // an object stands for its component of the wanted type

  Ref<GameObject> owner;
  EXPECT_TRUE(ReadInto(owner, R"({"ref": 5})", &ctx).empty());
  EXPECT_EQ(owner.get(), go);  // and a component for its object

  // The target exists but has no Probe, so the reference is refused and stays empty. The shared
  // context may hold more than this error, hence back().
  Ref<Probe> probe;
  ReadInto(probe, R"({"ref": 5})", &ctx);
  EXPECT_EQ(ctx.errors.back(), "the reference is to SfOther 'Target', which is not a SfProbe");
  EXPECT_FALSE(probe);

  // null is a real value: it clears the reference that was set to `comp` above.
  ReadInto(other, "null", &ctx);
  EXPECT_FALSE(other);
}

}  // namespace
