// The knowledge-list binder: files of the one knowledge-list format read into lessons' own item
// records (each declaring only the fields it reads), keyed by the lesson's key field.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/scene/GameObject.h"
#include "engine/scene/Component.h"
#include "lessons/base/KnowledgeList.h"
#include "tests/frame/common/ServiceTestSupport.h"

using namespace engine;
using globe::KnowledgeList;

namespace {

// The AR knowledge lessons' shape: keyed by Code.
struct CodeKnowledge {
  // The record holds four of the seven elements that FullKnowledge reads, so loading the full
  // fixture into it shows that elements a record does not declare are passed over without an
  // error.
  std::string ID, Code, Title, Introduce;
  static void DescribeXml(XmlRecord<CodeKnowledge>& x) {
    x.Element("ID", &CodeKnowledge::ID)
        .Element("Code", &CodeKnowledge::Code)
        .Element("Title", &CodeKnowledge::Title)
        .Element("Introduce", &CodeKnowledge::Introduce);
  }
};
// Every element of the format.
struct FullKnowledge {
  std::string ID, Code, Title, Animation, Introduce, DetailImage, TuLiImage;
  static void DescribeXml(XmlRecord<FullKnowledge>& x) {
    x.Element("ID", &FullKnowledge::ID)
        .Element("Code", &FullKnowledge::Code)
        .Element("Title", &FullKnowledge::Title)
        .Element("Animation", &FullKnowledge::Animation)
        .Element("Introduce", &FullKnowledge::Introduce)
        .Element("DetailImage", &FullKnowledge::DetailImage)
        .Element("TuLiImage", &FullKnowledge::TuLiImage);
  }
};
// The knowledge-panel lessons' shape: keyed by ID, with the animation trigger.
struct IdKnowledge {
  std::string ID, Title, Animation, Introduce;
  // There is no Code field here, so a list of this record has to be keyed by something else; the
  // tests use ID.
  static void DescribeXml(XmlRecord<IdKnowledge>& x) {
    x.Element("ID", &IdKnowledge::ID)
        .Element("Title", &IdKnowledge::Title)
        .Element("Animation", &IdKnowledge::Animation)
        .Element("Introduce", &IdKnowledge::Introduce);
  }
};

// Reads in binary so the bytes reach the pack as they stand on disk, line endings and encoding
// included. A file that cannot be opened gives an empty string, not a test failure at this point.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(GLOBE_TEST_DIR) + "/fixtures/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// One name gives both the file and its group: "dtd" is read from dtd.xml and packed as
// "dtdConfig/data.xml". The group "missingConfig/" used below has no entry here on purpose,
// because that case needs a file that is absent.
const char* const kFixtures[] = {"all-elements", "duplicates", "no-items", "empty-items", "wrong-root",
                                 "case-root",    "dtd",        "broken"};

class KnowledgeListTest : public servicetest::ServiceTest {
 protected:
  // Fills the pack first and then starts the store, so the groups are in place before a test loads
  // one.
  void SetUp() override {
    ServiceTest::SetUp();
    // Each fixture is the "data.xml" of its own configuration group.
    for (const char* name : kFixtures)
      pack.Add(std::string(name) + "Config/data.xml", std::string(name) + ".xml", Fixture(std::string(name) + ".xml"));
    InitStoreFromDirectory();
    // Load yields a coroutine, which needs a behaviour to run on; this bare one plays the lesson's
    // part.
    owner_ = GameObject::Create("Lesson")->AddComponent<MonoBehaviour>();
  }

  // Loads the group's list into list; the number of times ready ran.
  template <class Item>
  int Load(KnowledgeList<Item>& list, const std::string& group) {
    int ready = 0;
    // The wait is for the coroutine to end, not for ready to run, so a load that fails still
    // returns, with 0. Counting the calls instead of setting a flag also exposes a ready that runs
    // twice.
    auto task = owner_->StartCoroutine(list.Load(group, [&] { ++ready; }));
    EXPECT_TRUE(StepUntil([&] { return !task.running(); }));
    return ready;
  }

  Ref<MonoBehaviour> owner_;
};

TEST_F(KnowledgeListTest, AFileWithEveryElementLoadsIntoEachRecordShape) {
  // The member pointer picks the field that Find looks up. Find returns a pointer, null for an
  // unknown key, which is why the load and the size are asserted before results are dereferenced.
  KnowledgeList<CodeKnowledge> byCode{&CodeKnowledge::Code};
  ASSERT_EQ(Load(byCode, "all-elementsConfig/"), 1);
  ASSERT_EQ(byCode.size(), 2u);
  EXPECT_EQ(byCode.Find("1")->Title, "佛教");
  EXPECT_EQ(byCode.Find("1")->Introduce, "起源于古印度。");
  // Children in another order, an element differing only in case ("code") and an unknown one.
  EXPECT_EQ(byCode.Find("2")->ID, "jidujiao");
  EXPECT_EQ(byCode.Find("2")->Code, "2");
  EXPECT_EQ(byCode.Find("wrong"), nullptr);

  KnowledgeList<FullKnowledge> full{&FullKnowledge::Code};
  ASSERT_EQ(Load(full, "all-elementsConfig/"), 1);
  const FullKnowledge& first = *full.Find("1");
  EXPECT_EQ(first.Animation, "Buddhism");
  EXPECT_EQ(first.DetailImage, "ShiJieQiWenTextures/1/detail.png");
  EXPECT_EQ(first.TuLiImage, "ShiJieQiWenTextures/1/tuli.png");
  EXPECT_EQ(full.Find("2")->DetailImage, "") << "an absent element leaves its field empty";
  EXPECT_EQ(full.Find("2")->Animation, "");

  KnowledgeList<IdKnowledge> byId{&IdKnowledge::ID};
  ASSERT_EQ(Load(byId, "all-elementsConfig/"), 1);
  EXPECT_EQ(byId.Find("fojiao")->Animation, "Buddhism");
  EXPECT_EQ(byId.Find("jidujiao")->Title, "基督教");
  EXPECT_EQ(byId.Find("1"), nullptr) << "keyed by ID, not Code";

  // Reading the same file again gives the same table.
  KnowledgeList<IdKnowledge> again{&IdKnowledge::ID};
  ASSERT_EQ(Load(again, "all-elementsConfig/"), 1);
  EXPECT_EQ(again.size(), byId.size());
  EXPECT_EQ(again.Find("fojiao")->Introduce, byId.Find("fojiao")->Introduce);
  // The log is not cleared between the loads, so this covers the four of them together.
  EXPECT_EQ(CountLogOfType(LogType::Error), 0) << LogText();
}

TEST_F(KnowledgeListTest, ADocumentThatIsNoKnowledgeListNeverCallsReady) {
  struct Case {
    const char* group;
    const char* logged;
  };
  // The first two cases show that the root name must match exactly, letter case included; the
  // others fail on a DTD, on malformed XML and on a file that is not there.
  const Case cases[] = {
      {"wrong-rootConfig/", "<KnowledgeList xmlns=''> was not expected"},
      {"case-rootConfig/", "<knowledgeset xmlns=''> was not expected"},
      {"dtdConfig/", "DTD"},
      {"brokenConfig/", "There is an error in XML document"},
      {"missingConfig/", "Asset Load Error: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    // Without this, an error left by the previous case could satisfy the checks of the next one.
    ClearLog();
    KnowledgeList<CodeKnowledge> list{&CodeKnowledge::Code};
    EXPECT_EQ(Load(list, c.group), 0);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(LogContains(c.logged)) << LogText();
    EXPECT_GE(CountLogOfType(LogType::Error), 1) << LogText();
  }
}

// Unlike a wrong document, a list with nothing in it is a valid result: ready runs once, the table
// is empty and no error is logged.
TEST_F(KnowledgeListTest, ASetWithoutItemsWrapperOrWithAnEmptyOneBindsAnEmptyTable) {
  for (const char* group : {"no-itemsConfig/", "empty-itemsConfig/"}) {
    SCOPED_TRACE(group);
    KnowledgeList<CodeKnowledge> list{&CodeKnowledge::Code};
    EXPECT_EQ(Load(list, group), 1);
    EXPECT_TRUE(list.empty());
  }
  EXPECT_EQ(CountLogOfType(LogType::Error), 0) << LogText();
}

TEST_F(KnowledgeListTest, ARepeatedKeyKeepsTheFirstItemAndAnEmptyKeyIsSkipped) {
  KnowledgeList<CodeKnowledge> list{&CodeKnowledge::Code};
  ASSERT_EQ(Load(list, "duplicatesConfig/"), 1);
  EXPECT_EQ(list.size(), 2u);
  EXPECT_EQ(list.Find("1")->Title, "first");
  EXPECT_EQ(list.Find("2")->Title, "other");
  EXPECT_EQ(list.Find(""), nullptr) << "items without a code must not answer an empty button code";
  EXPECT_EQ(CountLog("key '1' appears again; the first item is kept"), 1) << LogText();
  EXPECT_TRUE(LogContains("Knowledge list 'duplicatesConfig/data.xml'")) << LogText();
  // One warning is allowed for the whole load, although it both drops a repeat of code 1 and skips
  // items without a code.
  EXPECT_EQ(CountLogOfType(LogType::Warning), 1) << LogText();
  EXPECT_EQ(CountLogOfType(LogType::Error), 0) << LogText();

  // Keyed by ID the same file has five distinct keys.
  KnowledgeList<IdKnowledge> byId{&IdKnowledge::ID};
  ASSERT_EQ(Load(byId, "duplicatesConfig/"), 1);
  // The same items give two entries by Code and five here, so repeats are judged by the chosen key
  // field alone.
  EXPECT_EQ(byId.size(), 5u);
}

}  // namespace
