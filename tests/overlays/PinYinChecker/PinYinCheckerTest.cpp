// The pinyin check screen: each of the five sets lists its items' texts as stored (the language
// set its plain description), one entry per item named with its asset name; choosing a set again
// gives it once; a text that does not parse leaves the list empty.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/TextAsset.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "overlays/PinYinChecker/PinYinCheckerCorvel.h"

using namespace engine;
using namespace globe;

namespace {

// A set of two items under root/array/item with a plain and a pinyin description each.
std::string Set(const char* root, const char* array, const char* item) {
  auto one = [&](int id, const char* asset, const char* plain, const char* pinyin) {
    return std::string("<") + item + " id=\"" + std::to_string(id) + "\"><AssetName>" + asset + "</AssetName><Describe>" +
           plain + "</Describe><Describe_PinYin>" + pinyin + "</Describe_PinYin></" + item + ">";
  };
  return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?><") + root + "><" + array + ">" +
         one(1, "first", "一", "y#0x012B#") + one(2, "second", "二", "#0x00E8#r") + "</" + array + "></" + root + ">";
}

// A text asset owned by the engine like a loaded one.
TextAsset* MakeText(const std::string& name, const std::string& text) {
  return ObjectRegistry::Adopt(std::make_unique<TextAsset>(name, text));
}

class PinYinCheckerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneManager::CreateScene("PinYinChecker");
    GameObject* screen = GameObject::Create("Screen");
    checker = screen->AddComponent<PinYinCheckerCorvel>();
    GameObject* list = GameObject::Create("Content");
    list->AddComponent<RectTransform>();
    checker->content = list->transform();
    GameObject* entry = GameObject::Create("Entry");
    entry->AddComponent<RectTransform>();
    entry->AddComponent<ui::Text>();
    entry->SetActive(false);
    checker->textPrefab = entry;
    GameObject* heading = GameObject::Create("Title");
    heading->AddComponent<RectTransform>();
    checker->title = heading->AddComponent<ui::Text>();
    checker->sea = MakeText("sea", Set("SeaAnimalsSetCorvel", "Animals", "Animal"));
    checker->language = MakeText("language", Set("LanguageSetCorvel", "Languages", "Language"));
    checker->obor = MakeText("obor", Set("OBORCitySet", "Cities", "City"));
    checker->university = MakeText("university", Set("UniversitySetCorvel", "Universitys", "University"));
    checker->famousPeople = MakeText("people", Set("FamousPersonSetCorvel", "People", "Person"));
  }
  // "name=text" per entry, after the end of the frame (when cleared entries are gone).
  std::vector<std::string> Entries() {
    StepFrames(1);
    std::vector<std::string> out;
    Transform* list = checker->content.get();
    for (int i = 0; i < list->childCount(); ++i) {
      GameObject* go = list->GetChild(i)->gameObject();
      out.push_back(go->name() + "=" + go->GetComponent<ui::Text>()->text());
    }
    return out;
  }
  PinYinCheckerCorvel* checker = nullptr;
};

TEST_F(PinYinCheckerTest, EachSetListsItsItemsTextsAsStored) {
  using M = PinYinCheckerCorvel;
  struct Case {
    void (M::*choose)(GameObject*);
    const char* title;
    bool plain;
  } cases[] = {{&M::GenerateSeaAnimals, "海洋生物", false},
               {&M::GenerateLanguageMap, "世界语言", true},
               {&M::GenerateOBOR, "一带一路", false},
               {&M::GenerateUniversity, "著名学府", false},
               {&M::GenerateFamousPeople, "历史名人", true}};
  for (const Case& c : cases) {
    // Through std::invoke, not (checker->*c.choose): gcc 12 with -fsanitize=vptr miscompiles a
    // member-pointer call on a member of a polymorphic object (here the fixture): the fixture's
    // address, kept for the check of that member's read, is stored only on the branch for a
    // virtual function and read uninitialised on the other, so the call reads a wild address.
    std::invoke(c.choose, checker, nullptr);
    EXPECT_EQ(checker->title->text(), c.title);
    const std::vector<std::string> want =
        c.plain ? std::vector<std::string>{"first=一", "second=二"} : std::vector<std::string>{"first=y#0x012B#", "second=#0x00E8#r"};
    EXPECT_EQ(Entries(), want) << c.title;
  }
  checker->GenerateOBOR(nullptr);
  checker->GenerateOBOR(nullptr);
  EXPECT_EQ(Entries().size(), 2u) << "the same set twice is listed once";
}

TEST_F(PinYinCheckerTest, ATextThatDoesNotParseLeavesTheListEmpty) {
  checker->GenerateUniversity(nullptr);
  ASSERT_EQ(Entries().size(), 2u);
  checker->university = MakeText("broken", "<UniversitySetCorvel><Universitys><University>");
  checker->GenerateUniversity(nullptr);
  EXPECT_TRUE(Entries().empty());
  EXPECT_NE(LogText().find("[Error]"), std::string::npos) << LogText();
}

}  // namespace
