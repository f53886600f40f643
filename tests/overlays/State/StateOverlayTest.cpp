// The countries overlay in its real scene (content/state/State.scene on the built-in overlay
// skeleton) with a small content pack: a flag tap opens a shown country on its encyclopaedia tab
// with six tabs and says its name in Chinese, then English; the tab layouts of the other
// countries; the sound buttons and the 3-D flag per tab; the hide counter with the list panel;
// the list tabs' substring match; the continent buttons' cards (a later press drops the cards of
// an earlier one); asset names with capitals; a name that is no country.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "overlays/State/NewStateCtrlCorvel.h"
#include "overlays/State/StateTouchHandlerCorvel.h"
#include "tests/overlays/base/OverlaySceneTest.h"

using namespace engine;
using namespace globe;

namespace {

class StateOverlayTest : public overlaytest::OverlaySceneTest {
 protected:
  void SetUp() override {
    OverlaySceneTest::SetUp();
    const std::string f = GLOBE_TEST_DIR "/fixtures/";
    pack.Add("StateData/ConfigCountrySet.xml", "data/c.xml", ReadText(f + "ConfigCountrySet.xml"))
        .Add("StateData/ConfigCitySet.xml", "data/city.xml", ReadText(f + "ConfigCitySet.xml"))
        .Add("StateData/ConfigStateGaiKuangSet.xml", "data/g.xml", ReadText(f + "ConfigStateGaiKuangSet.xml"))
        .Add("StateModels/TargetModels/Earth.prefab", "models/Earth.prefab", ReadText(f + "Earth.prefab"), "Prefab")
        .Add("CorvelCommonPrefabs/AllFlag.prefab", "models/AllFlag.prefab", ReadText(f + "AllFlag.prefab"), "Prefab")
        .Add("StateModels/Materials/Flag3D.mat", "models/Flag3D.mat", ReadText(GLOBE_SOURCE_DIR "/content/state/Flag3D.mat"),
             "Material")
        .Add("StateModels/TargetModels/FlagQuad.glb", "models/FlagQuad.gltf", overlaytest::TriangleModel("flag"), "Model");
    for (const char* tab : {"Attraction", "Dress", "Food"}) {
      const std::string address = std::string("StateModels/LoadModels/") + tab + "/" + tab + "_china.prefab";
      pack.Add(address, std::string("models/") + tab + ".prefab", ReadText(f + "Picture.prefab"), "Prefab");
    }
    for (const char* c : {"china", "unitedkingdom"}) {
      pack.Add(std::string("StateAudios/cn/") + c + ".ogg", std::string("a/cn/") + c + ".ogg", servicetest::Wav(1.5), "AudioClip")
          .Add(std::string("StateAudios/en/") + c + ".wav", std::string("a/en/") + c + ".wav", servicetest::Wav(1.0), "AudioClip")
          .Add(std::string("StateAudios/ps/") + c + ".ogg", std::string("a/ps/") + c + ".ogg", servicetest::Wav(2.0), "AudioClip");
    }
    OpenScene("State", GLOBE_SOURCE_DIR "/content/state/State.scene",
              {"StateModels/TargetModels/FlagQuad.glb", "StateModels/Materials/Flag3D.mat", "CorvelCommonPrefabs/AllFlag.prefab"});
    ctrl = FindObjectOfType<NewStateCtrlCorvel>();
    handler = FindObjectOfType<StateTouchHandlerCorvel>();
    ASSERT_TRUE(ctrl && handler);
    ASSERT_TRUE(StepUntil([&] { return ctrl->earthObj && ctrl->loaded(); })) << LogText();
    StepSeconds(2);
  }
  static bool Active(const std::string& name) {
    GameObject* go = GameObject::Find(name);
    return go && go->activeInHierarchy();
  }
  // The tabs present (their button's parent active), in bar order.
  static std::string Tabs() {
    std::string out;
    for (const char* t : {"btn_baike", "btn_gaikuang", "btn_jingdian", "btn_chengshi", "btn_fushi", "btn_meishi"})
      if (Active(t)) out += std::string(out.empty() ? "" : " ") + t;
    return out;
  }
  // "cn en voice flag" for what shows of the sound buttons and the 3-D flag.
  static std::string Extras() {
    std::string out;
    for (auto [name, word] : {std::pair{"btnCn", "cn"}, {"btnEn", "en"}, {"btnVoice", "voice"}, {"Flag", "flag"}})
      if (Active(name)) out += std::string(out.empty() ? "" : " ") + word;
    return out;
  }
  std::vector<std::string> CardNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < ctrl->FlagScrollList->childCount(); ++i) names.push_back(ctrl->FlagScrollList->GetChild(i)->gameObject()->name());
    return names;
  }
  std::vector<std::string> ListRows() const {
    std::vector<std::string> rows;
    Transform* content = GameObject::Find("ListPanel")->transform()->Find("Scroll View/Content");
    for (int i = 0; i < content->childCount(); ++i)
      rows.push_back(content->GetChild(i)->gameObject()->GetComponentInChildren<ui::Text>(true)->text());
    return rows;
  }
  NewStateCtrlCorvel* ctrl = nullptr;
  StateTouchHandlerCorvel* handler = nullptr;
};

TEST_F(StateOverlayTest, AFlagTapOpensAShownCountryWithSixTabsAndItsNameInChineseThenEnglish) {
  TapAt(ctrl->earthObj.get(), "china/flag");
  EXPECT_TRUE(handler->showView);
  EXPECT_EQ(handler->pickedId(), 7);
  EXPECT_EQ(ctrl->hideEarthCount(), 1);
  EXPECT_FALSE(ctrl->earthObj->activeSelf());
  EXPECT_FALSE(Active("Bar"));
  EXPECT_TRUE(Active("UIClose") && Active("TabShow") && Active("BottomTabControl"));
  EXPECT_EQ(Tabs(), "btn_baike btn_gaikuang btn_jingdian btn_chengshi btn_fushi btn_meishi");
  EXPECT_EQ(BottomTabCtrlCorvel::currentTabType, StateBottomTabType::BaiKei);
  ASSERT_TRUE(StepUntil([] { return !PlayingClip().empty(); }));
  EXPECT_EQ(PlayingClip(), "china");
  EXPECT_NEAR(PlayingLength(), 1.5f, 0.01f);
  EXPECT_TRUE(StepUntil([] { return std::abs(PlayingLength() - 1.0f) < 0.01f; })) << "then the English name";
  // The 3-D flag shows the whole of the flag's picture (a picture of its own, not an atlas).
  Material* flag = GameObject::Find("Flag")->GetComponent<MeshRenderer>()->material();
  ASSERT_NE(flag, nullptr);
  ASSERT_NE(flag->mainTexture(), nullptr);
  EXPECT_EQ(flag->mainTextureScale(), Vector2(1, 1));
  EXPECT_EQ(flag->mainTextureOffset(), Vector2(0, 0));

  TapAt(ctrl->earthObj.get(), "Russia/flag");  // refused while shown: the globe is hidden anyway
  EXPECT_EQ(ctrl->currentTargetName, "china");
  Press("UIClose");
  EXPECT_FALSE(handler->showView);
  EXPECT_EQ(ctrl->hideEarthCount(), 0);
  EXPECT_TRUE(ctrl->earthObj->activeSelf());
  EXPECT_TRUE(Active("Bar"));
  EXPECT_FALSE(Active("TabShow") || Active("BottomTabControl") || Active("Flag"));
}

TEST_F(StateOverlayTest, TheSoundButtonsAndTheFlagFollowTheTab) {
  handler->UIShow("china");
  StepFrames(2);
  struct Case {
    const char* button;
    const char* extras;
  } cases[] = {{"btn_gaikuang", "flag"},     {"btn_jingdian", "cn en"},   {"btn_chengshi", "flag"},
               {"btn_fushi", "cn en"},       {"btn_meishi", "cn en"},     {"btn_baike", "cn en voice flag"}};
  for (const Case& c : cases) {
    Press(c.button);
    EXPECT_EQ(Extras(), c.extras) << c.button;
  }
  // The raised button is the last pressed; pressing it again starts no slide.
  auto* bar = FindObjectOfType<BottomTabCtrlCorvel>();
  auto* baike = static_cast<RectTransform*>(GameObject::Find("btn_baike")->transform());
  EXPECT_EQ(bar->m_selectimage.get(), baike);
  EXPECT_NEAR(baike->anchoredPosition().y, 100, 0.01f);
  EXPECT_NEAR(static_cast<RectTransform*>(GameObject::Find("btn_fushi")->transform())->anchoredPosition().y, 5, 0.01f);
  // A country that is not shown: overview and cities, no sound buttons on any of its tabs.
  Press("UIClose");
  handler->UIShow("russia");
  StepFrames(2);
  EXPECT_EQ(Tabs(), "btn_gaikuang btn_chengshi");
  EXPECT_EQ(BottomTabCtrlCorvel::currentTabType, StateBottomTabType::GaiKuang);
  EXPECT_TRUE(Active("TabShow_GaiKuang"));
  EXPECT_EQ(Extras(), "flag");
  EXPECT_EQ(PlayingCount(), 0) << "no narration";
  Press("btn_chengshi");
  EXPECT_EQ(Extras(), "flag");
  Press("UIClose");
  handler->UIShow("bolivia");
  StepFrames(2);
  EXPECT_EQ(Tabs(), "btn_gaikuang");
}

TEST_F(StateOverlayTest, TheGlobeHidesWhileTheListPanelOrACountryIsOpen) {
  Press("ListButton");
  EXPECT_EQ(ctrl->hideEarthCount(), 1);
  EXPECT_FALSE(ctrl->earthObj->activeSelf());
  EXPECT_EQ(ListRows(), (std::vector<std::string>{"中国", "俄罗斯"})) << "the first tab, Asia";
  // The first row opens China; the panel stays open.
  Transform* content = GameObject::Find("ListPanel")->transform()->Find("Scroll View/Content");
  content->GetChild(0)->gameObject()->GetComponent<ListItemCorvel>()->OnItemClick();
  StepFrames(2);
  EXPECT_TRUE(handler->showView);
  EXPECT_EQ(ctrl->hideEarthCount(), 2);
  EXPECT_TRUE(Active("ListPanel"));
  ctrl->CloseCountry(nullptr);
  EXPECT_EQ(ctrl->hideEarthCount(), 1);
  EXPECT_TRUE(Active("Bar"));
  EXPECT_FALSE(ctrl->earthObj->activeSelf());
  Press("CloseBtn");
  EXPECT_EQ(ctrl->hideEarthCount(), 0);
  EXPECT_TRUE(ctrl->earthObj->activeSelf());
  ctrl->SetHideEarthCount(-3);
  EXPECT_EQ(ctrl->hideEarthCount(), 0);
  EXPECT_TRUE(ctrl->earthObj->activeSelf());
}

TEST_F(StateOverlayTest, TheListTabsMatchAPartOfTheLocationAndTheContinentButtonsItsWhole) {
  Press("ListButton");
  struct Case {
    const char* tab;
    std::vector<std::string> rows;
  } cases[] = {{"欧洲", {"英国", "俄罗斯"}}, {"亚洲", {"中国", "俄罗斯"}}, {"非洲", {"肯尼亚"}}, {"大洋洲", {}}};
  for (const Case& c : cases) {
    ctrl->OnOBORTagsClick(c.tab);
    StepFrames(4);
    EXPECT_EQ(ListRows(), c.rows) << c.tab;
  }
  Press("CloseBtn");
  // Russia's "亚洲欧洲" is no continent of its own: it counts as Asia.
  Press("Button_OZ");
  EXPECT_EQ(CardNames(), (std::vector<std::string>{"UnitedKingdom"}));
  Press("Button_YZ");
  std::vector<std::string> cards = CardNames();
  std::sort(cards.begin(), cards.end());
  EXPECT_EQ(cards, (std::vector<std::string>{"china", "russia"}));
  EXPECT_TRUE(Active("Button_YZ_Bg"));
  EXPECT_FALSE(Active("Button_OZ_Bg"));
  // A later press drops the cards the earlier one is still loading.
  ctrl->ContinentClick(1);
  ctrl->ContinentClick(2);
  StepFrames(6);
  EXPECT_EQ(CardNames(), (std::vector<std::string>{"kenya"}));
  // A card opens its country.
  ctrl->FlagScrollList->GetChild(0)->gameObject()->GetComponent<ui::Button>()->onClick.Invoke();
  StepSeconds(0.5);
  EXPECT_TRUE(handler->showView);
  EXPECT_EQ(ctrl->currentTargetName, "kenya");
}

TEST_F(StateOverlayTest, AssetNamesMatchInLowerCaseAndAnUnknownNameOpensNothing) {
  handler->UIShow("UnitedKingdom");
  StepFrames(2);
  EXPECT_TRUE(handler->showView) << "stored with capitals, opened in lower case";
  EXPECT_EQ(ctrl->currentTargetName, "unitedkingdom");
  ctrl->CloseCountry(nullptr);
  handler->UIShow("atlantis");
  StepFrames(2);
  EXPECT_FALSE(handler->showView);
  EXPECT_EQ(ctrl->hideEarthCount(), 0);
  EXPECT_NE(LogText().find("key \"atlantis\" was not found in ItemMap !!"), std::string::npos);
  EXPECT_FALSE(handler->SelectGameObject(ScreenPointOf(ctrl->earthObj.get(), "Rock/stone"), {}, nullptr));
}

TEST_F(StateOverlayTest, TheCityJoinTakesTheNonEmptyCitiesOfTheLastEntryIgnoringCase) {
  std::vector<CityData> list = ctrl->InitCitySetData();
  ASSERT_EQ(list.size(), 2u);
  CityData china = NewStateCtrlCorvel::GetCityDataByAssetName(list, "china");
  ASSERT_TRUE(china.CityNameList);
  ASSERT_EQ(china.CityNameList->size(), 3u);
  EXPECT_EQ((*china.CityNameList)[2].EnglishName, "Guangzhou");
  EXPECT_EQ(china.CountryEName, "China");
  CityData russia = NewStateCtrlCorvel::GetCityDataByAssetName(list, "russia");
  EXPECT_EQ(russia.CapitalEnglishName, "Moscow");
  EXPECT_TRUE(russia.CityNameList && russia.CityNameList->empty());
  EXPECT_FALSE(NewStateCtrlCorvel::GetCityDataByAssetName(list, "peru").CityNameList);
}

}  // namespace
