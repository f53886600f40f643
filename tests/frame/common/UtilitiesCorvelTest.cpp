// Loads by content address and XML configuration through UtilitiesCorvel, and its device, text,
// asset and time helpers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/audio/Audio.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "frame/common/UtilitiesCorvel.h"
#include "tests/frame/common/ServiceTestSupport.h"

using namespace engine;
using globe::UtilitiesCorvel;

namespace {

// A small configuration record of this test.
struct PlanetItem {
  // The member names match the element names listed in DescribeXml, and that list, not the
  // declaration, is what ties a field to its XML element.
  std::string Name;
  int Order = 0;
  static void DescribeXml(XmlRecord<PlanetItem>& x) { x.Element("Name", &PlanetItem::Name).Element("Order", &PlanetItem::Order); }
};
struct PlanetSet {
  // Optional, so a caller has to check that the list is there before indexing it, as the tests by
  // address and from resources do.
  std::optional<std::vector<PlanetItem>> Items;
  // Root names the document element, so a well-formed document with another root, such as
  // <OtherSet/>, is refused. Array names both the wrapping element and the element of one entry.
  static void DescribeXml(XmlRecord<PlanetSet>& x) { x.Root("PlanetSet").Array("Items", "Planet", &PlanetSet::Items); }
};

// The first planet has a name outside ASCII, and the second lists Order before Name. A reader that
// assumed declaration order or single-byte text would fail on one of them.
constexpr const char* kPlanets =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<PlanetSet><Items><Planet><Name>地球</Name><Order>3</Order></Planet>"
    "<Planet><Order>4</Order><Name>Mars</Name></Planet></Items></PlanetSet>";

// SetUp only fills the pack. A test that loads by address calls InitStoreFromDirectory itself
// before its first load, while the tests of resources and plain helpers do without a store.
class UtilitiesCorvelTest : public servicetest::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    // The arguments are address, file, content and, for the clip, an asset type. The XML entries
    // differ in how they fail: Empty.xml is only white space, Broken.xml has a non-numeric Order
    // and unclosed elements, and Other.xml is well formed with a foreign root. The clip's address
    // ends in .ogg while its file is a .wav, so the address is just a key.
    pack.Add("PlanetData/ConfigPlanetSet.xml", "planet/set.xml", kPlanets)
        .Add("PlanetData/Empty.xml", "planet/empty.xml", "  \n")
        .Add("PlanetData/Broken.xml", "planet/broken.xml", "<PlanetSet><Items><Planet><Order>three</Order>")
        .Add("PlanetData/Other.xml", "planet/other.xml", "<OtherSet/>")
        .Add("PlanetAudios/cn/earth.ogg", "planet/earth.wav", servicetest::Wav(0.25), "AudioClip");
  }
  // Creates the component on first use and returns the same one afterwards, so every load a test
  // starts has one owner that can be destroyed to stop it.
  MonoBehaviour* Caller() {
    if (!caller_) caller_ = GameObject::Create("Overlay")->AddComponent<MonoBehaviour>();
    return caller_.get();
  }
  Ref<MonoBehaviour> caller_;
};

TEST_F(UtilitiesCorvelTest, AssetByGroupAndNameCallsBackOnceInTheFrameTheLoadIsDone) {
  InitStoreFromDirectory();
  Download("PlanetAudios/cn/earth.ogg");  // on the device, so a load started now ends in a known frame
  auto probe = ContentStore::LoadAsset<AudioClip>("PlanetAudios/cn/earth.ogg");  // completes with ours
  int calls = 0;
  // No real frame has the number -1, so the value also means "not seen yet".
  int64_t callbackFrame = -1, doneFrame = -1;
  AudioClip* got = nullptr;
  Caller()->StartCoroutine(UtilitiesCorvel::LoadAssetAsyncFromAssetBundle<AudioClip>(
      "PlanetAudios/cn/", "earth.ogg",
      [&](AudioClip* clip) {
        ++calls;
        got = clip;
        callbackFrame = Time::frameCount();
      },
      true));
  // The probe is looked at before calls is returned, because the step that delivers the callback
  // is also the last one in which this condition runs. The test on doneFrame < 0 keeps the first
  // finished frame from being overwritten.
  ASSERT_TRUE(StepUntil([&] {
    if (probe->isDone() && doneFrame < 0) doneFrame = Time::frameCount();
    return calls > 0;
  }));
  // A few frames more give a repeated callback the chance to show up in the count.
  StepFrames(3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(callbackFrame, doneFrame);
  ASSERT_NE(got, nullptr);
  // Equal pointers show that both loads of one address yield the same clip object.
  EXPECT_EQ(got, probe->result());
  EXPECT_FLOAT_EQ(got->length(), 0.25f);
}

TEST_F(UtilitiesCorvelTest, AssetLoadThatFailsLogsAndNeverCallsBack) {
  InitStoreFromDirectory();
  struct Case {
    const char* group;
    const char* name;
    const char* logged;
  };
  // The first address does not exist. The second does, but holds a TextAsset where an AudioClip is
  // asked for, so the type check fails and not the lookup.
  const Case cases[] = {
      {"PlanetAudios/cn/", "pluto.ogg", "Asset Load Error: Unknown content address 'PlanetAudios/cn/pluto.ogg'"},
      {"PlanetData/", "ConfigPlanetSet.xml", "Asset Load Error: The asset at 'PlanetData/ConfigPlanetSet.xml' is a TextAsset"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing per case matters, since the wait below ends on the log text and an entry left by
    // the previous case would satisfy it at once.
    ClearLog();
    int calls = 0;
    Caller()->StartCoroutine(UtilitiesCorvel::LoadAssetAsyncFromAssetBundle<AudioClip>(
        c.group, c.name, [&](AudioClip*) { ++calls; }, true));
    // A failed load calls nothing back, so its log entry is the only sign here that it has ended.
    ASSERT_TRUE(StepUntil([&] { return LogContains("Asset Load Error: "); }));
    StepFrames(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(CountLog("Asset Load Error: "), 1);
    EXPECT_TRUE(LogContains(c.logged)) << LogText();
  }
}

TEST_F(UtilitiesCorvelTest, AssetLoadStopsWithTheComponentThatStartedIt) {
  InitStoreFromDirectory();
  int calls = 0;
  Caller()->StartCoroutine(UtilitiesCorvel::LoadAssetAsyncFromAssetBundle<AudioClip>(
      "PlanetAudios/cn/", "earth.ogg", [&](AudioClip*) { ++calls; }, true));
  // The owner goes away before a single frame is stepped, so the load is still pending when its
  // coroutine stops.
  Object::DestroyImmediate(Caller()->gameObject());
  // With no callback to wait for, a second load of the same address serves as the clock: once it
  // is done, the stopped one would have had its result too.
  auto probe = ContentStore::LoadAsset<AudioClip>("PlanetAudios/cn/earth.ogg");
  ASSERT_TRUE(StepUntil([&] { return probe->isDone(); }));
  StepFrames(3);
  EXPECT_EQ(calls, 0);
}

TEST_F(UtilitiesCorvelTest, XmlConfigByAddressParsesTheRecordOrLogsWhyNot) {
  InitStoreFromDirectory();
  struct Case {
    const char* xmlName;
    int calls;
    bool hasRecord;
    const char* logged;
  };
  // The number of calls and the presence of a record are separate outcomes. A blank document is a
  // valid answer without a record (one call with nullopt), while an unreadable or unknown one is
  // logged and calls nothing back.
  const Case cases[] = {
      {"ConfigPlanetSet.xml", 1, true, "下载downloadSize："},
      {"Empty.xml", 1, false, nullptr},
      {"Broken.xml", 0, false, "XML config 'PlanetData/Broken.xml' could not be read: There is an error in XML document"},
      {"Other.xml", 0, false, "XML config 'PlanetData/Other.xml' could not be read"},
      {"Missing.xml", 0, false, "Asset Load Error: Unknown content address 'PlanetData/Missing.xml'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xmlName);
    ClearLog();
    int calls = 0;
    std::optional<PlanetSet> got;
    auto task = Caller()->StartCoroutine(UtilitiesCorvel::InitXmlConfig<PlanetSet>(
        "PlanetData/", c.xmlName, [&](const std::optional<PlanetSet>& set) { ++calls, got = set; }, true));
    // Waits on the task and not on the callback, because three of the five rows never call back.
    ASSERT_TRUE(StepUntil([&] { return !task.running(); }));
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(got.has_value(), c.hasRecord);
    // A null text means that the row makes no demand on the log.
    if (c.logged) {
      EXPECT_TRUE(LogContains(c.logged)) << LogText();
    }
    if (c.hasRecord) {
      ASSERT_TRUE(got->Items.has_value());
      ASSERT_EQ(got->Items->size(), 2u);
      EXPECT_EQ((*got->Items)[0].Name, "地球");
      EXPECT_EQ((*got->Items)[1].Order, 4);
    }
  }
}

TEST_F(UtilitiesCorvelTest, XmlConfigFromBuiltInResources) {
  AddResource("Config/Planets.xml", kPlanets);
  AddResource("Config/Broken.xml", "<PlanetSet><Items>");
  AddResource("XML/earth/earth_All.xml", kPlanets);
  // This overload takes a resource path without its extension and returns the record directly, so
  // no coroutine or frame step is needed.
  auto set = UtilitiesCorvel::InitXmlConfig<PlanetSet>("Config/Planets");
  ASSERT_TRUE(set.has_value());
  EXPECT_EQ(set->Items->size(), 2u);
  // The traced-waypoint sets live at "XML/{0}/{1}_All" of the texture's name.
  EXPECT_TRUE(UtilitiesCorvel::GetTextureFileSet<PlanetSet>("earth").has_value());

  // A resource that cannot be parsed and one that does not exist end alike for the caller: no
  // record and exactly one error entry.
  for (const char* path : {"Config/Broken", "Config/Missing"}) {
    SCOPED_TRACE(path);
    ClearLog();
    EXPECT_FALSE(UtilitiesCorvel::InitXmlConfig<PlanetSet>(path).has_value());
    EXPECT_EQ(CountLogOfType(LogType::Error), 1);
  }
}

TEST_F(UtilitiesCorvelTest, PinYinTextDecodesHexPiecesAsUtf16CodeUnits) {
  struct Case {
    const char* in;
    const char* out;
  };
  // The text is cut at each "#", the signs are dropped and the pieces are joined again. 0x1004E2D
  // keeps 0x4E2D, which is 中. 0xD83D and 0xDE00 are a surrogate pair and give U+1F600, so units
  // have to be joined before conversion to UTF-8. The expected literal with \xA3 is split because
  // the following b would otherwise be read as part of the hex escape.
  const Case cases[] = {
      {"plain text", "plain text"},
      {"a#0x4E2D#b", "a中b"},
      {"a#0x9FD8#b", "a\xE9\xBF\xA3" "b"},  // read as U+9FE3
      {"#0xD83D#0xDE00#", "😀"},            // two code units pair up into one character
      {"x#4E2D#0X4E2D#y", "x4E2D0X4E2Dy"},  // only a piece holding "0x" is a code unit
      {"a#0x1004E2D#b", "a中b"},             // the lowest 16 bits
      {"a#0xZZ#b", "a0xZZb"},               // not a number: kept as text
      {"a##b#", "ab"},
  };
  for (const Case& c : cases) EXPECT_EQ(UtilitiesCorvel::DecodePinYin(c.in), c.out) << c.in;

  auto* text = GameObject::Create("Label")->AddComponent<ui::Text>();
  text->SetText("before");
  UtilitiesCorvel::ChineseCharacterWithPinYin(text, "");
  EXPECT_EQ(text->text(), "before") << "empty text leaves the UI text as it is";
  UtilitiesCorvel::ChineseCharacterWithPinYin(text, "zh#0x4E2D#ong");
  EXPECT_EQ(text->text(), "zh中ong");
}

TEST_F(UtilitiesCorvelTest, SmallTextHelpers) {
  // The two characters backslash and n become one line break. The match is on "nbsp;" without its
  // ampersand, which is why "&nbsp;" leaves the "&" behind.
  EXPECT_EQ(UtilitiesCorvel::Escape("a\\nb&nbsp;c nbsp;d"), "a\nb& c  d");
  struct Size {
    int64_t bytes;
    const char* text;
  };
  // The unit is chosen from the byte count before rounding: 1048575 is still below one MB, so it
  // prints as 1024.0 KB and not 1.0 MB. MB is the largest unit, and the last row, 5100 * 1048576,
  // also exceeds 32 bits.
  const Size sizes[] = {{0, "0 B"},           {1023, "1023 B"},       {1024, "1.0 KB"},
                        {1587, "1.5 KB"},     {1048575, "1024.0 KB"}, {1048576, "1.0 MB"},
                        {1572864, "1.5 MB"},  {5347737600, "5100.0 MB"}};
  for (const Size& s : sizes) EXPECT_EQ(UtilitiesCorvel::GetSizeDescription(s.bytes), s.text) << s.bytes;
}

TEST_F(UtilitiesCorvelTest, NetworkStateFollowsReachability) {
  struct Case {
    NetworkReachability r;
    bool connected;
    int state;
  };
  // The states are distinct codes, 0 for none, 1 for carrier data and 2 for local network, while
  // the connected flag only separates the first from the others.
  for (const Case& c : {Case{NetworkReachability::NotReachable, false, 0},
                        Case{NetworkReachability::ReachableViaCarrierDataNetwork, true, 1},
                        Case{NetworkReachability::ReachableViaLocalAreaNetwork, true, 2}}) {
    Network::SetReachability(c.r);
    EXPECT_EQ(UtilitiesCorvel::CheckNetWork(), c.connected) << c.state;
    EXPECT_EQ(UtilitiesCorvel::GetNetWorkState(), c.state);
  }
}

TEST_F(UtilitiesCorvelTest, TimeStampCountsFromLocalMidnightOf1970) {
  const char* saved = std::getenv("TZ");
  // Copied before the loop, because setenv may invalidate the pointer that getenv returned.
  const std::string savedTz = saved ? saved : "";
  struct Case {
    const char* tz;
    DateTime time;
    int64_t stamp;
  };
  // In POSIX notation CST-8 lies eight hours east of UTC. Midnight UTC is then 08:00 local, so the
  // second row gives 28800. In the third, 08:00 local is the instant 1577836800, and the same
  // eight hours are added because counting starts at local midnight.
  const Case cases[] = {
      {"UTC0", DateTime(1970, 1, 1, 0, 0, 10, 900, DateTimeKind::Utc), 10},  // truncated
      {"CST-8", DateTime(1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc), 8 * 3600},
      {"CST-8", DateTime(2020, 1, 1, 8, 0, 0, 0, DateTimeKind::Local), 1577836800 + 8 * 3600},
  };
  for (const Case& c : cases) {
    setenv("TZ", c.tz, 1);
    // The C library takes over a changed TZ here, so this has to follow setenv and come before the
    // time stamp is computed.
    tzset();
    EXPECT_EQ(UtilitiesCorvel::GetTimeStamp(c.time), c.stamp) << c.tz;
  }
  // An unset variable is restored by unsetting it, since an empty TZ is a different state. The
  // loop uses EXPECT and not ASSERT, so a failed row still reaches this line and later tests keep
  // their zone.
  if (saved) setenv("TZ", savedTz.c_str(), 1); else unsetenv("TZ");
  tzset();
}

TEST_F(UtilitiesCorvelTest, SpritesFromTemplatesAndTexturesFromSprites) {
  // Every pixel gets its own colour from x and y, so a copy taken from the wrong offset or with
  // rows swapped shows in a single pixel comparison.
  Texture2D* flag = Texture2D::Create(4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) flag->SetPixel(x, y, Color(x * 0.25f, y * 0.5f, 0, 1));
  flag->Apply();
  AddResource("Flags/cn.png", flag->EncodeToPNG());
  AddResource("Prefabs/Flag.prefab", R"({"objects": [{"name": "Flag", "transform": {"type": "RectTransform"},
      "components": [{"type": "Image", "fields": {"sprite": {"asset": "Flags/cn"}}}]}]})");
  AddResource("Prefabs/Bare.prefab", R"({"objects": [{"name": "Bare"}]})");

  const int roots = SceneManager::GetActiveScene().rootCount();
  Sprite* sprite = UtilitiesCorvel::ResourcesLoadSpriteFromPrefab("Prefabs/Flag");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->rect().width, 4.0f);
  // A template without an Image and a path without a template both give null.
  EXPECT_EQ(UtilitiesCorvel::ResourcesLoadSpriteFromPrefab("Prefabs/Bare"), nullptr);
  EXPECT_EQ(UtilitiesCorvel::ResourcesLoadSpriteFromPrefab("Prefabs/Missing"), nullptr);
  // One frame passes first, so that an object due for removal at frame end no longer counts.
  StepFrames(1);
  EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), roots) << "the template is not placed in the scene";

  EXPECT_EQ(UtilitiesCorvel::TextureFromSprite(sprite), sprite->texture()) << "a sprite as wide as its texture";
  // The width of 2.9 is cut to 2 pixels, and the region starts at x = 1. Pixel (0, 1) of the copy
  // therefore comes from (1, 1) of the flag, and (1, 0) from (2, 0).
  Sprite* part = Sprite::Create(flag, Rect(1, 0, 2.9f, 2), Vector2(0.5f, 0.5f));
  Texture2D* copy = UtilitiesCorvel::TextureFromSprite(part);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, flag);
  EXPECT_EQ(copy->width(), 2);
  EXPECT_EQ(copy->height(), 2);
  EXPECT_EQ(copy->GetPixel(0, 1), flag->GetPixel(1, 1));
  EXPECT_EQ(copy->GetPixel(1, 0), flag->GetPixel(2, 0));
  EXPECT_EQ(UtilitiesCorvel::TextureFromSprite(nullptr), nullptr);
}

}  // namespace
