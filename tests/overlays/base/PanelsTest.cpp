// The detail panel, the list panel with its tabs and rows, the left button groups and the photo
// scenes of the controller root.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "frame/common/UtilitiesCorvel.h"
#include "overlays/base/LeftButtonGroupCorvel.h"
#include "overlays/base/ListPanelControlCorvel.h"
#include "overlays/base/ModeItemPanelCorvel.h"
#include "overlays/base/UICtrlCorvel.h"

using namespace engine;
using namespace globe;

namespace {

// Builds small UI trees by hand and checks how the panels fill, highlight and clear them, without
// loading a scene file. The list panel and the button group are assembled under an inactive root,
// because they read their fields and callbacks when they wake; the test fills these in, activates
// the root and then looks at the result. The detail panel is driven directly through SetData, and
// the photo scene check is a static call that needs no objects.
class PanelsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneManager::CreateScene("Test");
  }
  // Adds a RectTransform to each object, which the static casts from transform() elsewhere in the
  // tests rely on. A null parent leaves the object at the scene root; otherwise false keeps its
  // local placement when it is attached.
  static GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    if (parent) go->transform()->SetParent(parent->transform(), false);
    return go;
  }
  static ui::Text* Label(GameObject* parent, const std::string& name) {
    return Child(parent, name)->AddComponent<ui::Text>();
  }
};

TEST_F(PanelsTest, TheDetailPanelTakesThePinyinFieldsWhenTheyAreThereAndThePlainOnesOtherwise) {
  GameObject* root = Child(nullptr, "ModeItemPanel");
  auto* panel = root->AddComponent<ModeItemPanelCorvel>();
  panel->m_Title_CH = Label(root, "ch");
  panel->m_Title_EN = Label(root, "en");
  panel->m_Title_Model = Label(root, "model");
  GameObject* view = Child(root, "Scroll View");
  auto* scroll = view->AddComponent<ui::ScrollRect>();
  panel->m_Descripe = Label(view, "describe");

  // The two pinyin members are input, while title and describe are the texts expected on the
  // labels. The cases fill neither pinyin field, then each one alone, so the two choices are shown
  // to be independent of each other.
  struct Case {
    const char* pinyin;
    const char* describePinyin;
    std::string title;
    std::string describe;
  };
  const std::string pinyinTitle = "B#0x00E0#wanglong";
  // The expected pinyin texts go through DecodePinYin, so a panel that showed the raw field with
  // its # marks would fail.
  for (const Case& c : {Case{"", "", "霸王龙", "很大的恐龙。"},
                        Case{"B#0x00E0#wanglong", "", UtilitiesCorvel::DecodePinYin("B#0x00E0#wanglong"), "很大的恐龙。"},
                        Case{"", "H#0x011B#n d#0x00E0#", "霸王龙", UtilitiesCorvel::DecodePinYin("H#0x011B#n d#0x00E0#")}}) {
    ModeItemCorvel item;
    item.Chinese = "霸王龙";
    item.Chinese_PinYin = c.pinyin;
    item.English = "Tyrannosaurus";
    item.Describe = "很大的恐龙。";
    item.Describe_PinYin = c.describePinyin;
    scroll->SetNormalizedPosition({0, 0});
    panel->SetData(item);
    EXPECT_EQ(panel->m_Title_CH->text(), c.title);
    // The model label takes the plain Chinese name in every case, even when the title above it
    // shows pinyin.
    EXPECT_EQ(panel->m_Title_Model->text(), "霸王龙");
    EXPECT_EQ(panel->m_Title_EN->text(), "Tyrannosaurus");
    EXPECT_EQ(panel->m_Descripe->text(), c.describe);
  }
  // An item without any fields leaves no label broken, and a panel without labels skips them.
  panel->SetData(ModeItemCorvel{});
  // The label still held Tyrannosaurus from the last case, so an empty field must overwrite the
  // old text and not be skipped.
  EXPECT_EQ(panel->m_Title_EN->text(), "");
  auto* bare = Child(nullptr, "bare")->AddComponent<ModeItemPanelCorvel>();
  // All label pointers are unset here; the check is simply that the call returns.
  bare->SetData(ModeItemCorvel{});
}

// A list panel as a scene holds it: tab and row templates, a tab row, a scroll view with content.
struct ListPanelParts {
  // Sits on an inactive root: set its callbacks first, then activate its object.
  ListPanelControlCorvel* panel;
  // Parent of the generated tabs, so its child count is the number of tabs.
  GameObject* tags;
  // Parent of the generated rows, as tags is for the tabs.
  RectTransform* content;
};

// Returns the panel still inactive, so that a test can set TagsProvider, onTagClick and OnShow
// before it wakes. The tests step two frames after activating it before they look at the tabs.
ListPanelParts MakeListPanel(bool noTags) {
  auto child = [](GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    if (parent) go->transform()->SetParent(parent->transform(), false);
    return go;
  };
  GameObject* root = child(nullptr, "ListPanel");
  // Must come before AddComponent, or the panel could wake while its templates and parents are
  // still unset.
  root->SetActive(false);
  auto* panel = root->AddComponent<ListPanelControlCorvel>();
  GameObject* tags = child(root, "Tags");
  GameObject* view = child(root, "Scroll View");
  auto* scroll = view->AddComponent<ui::ScrollRect>();
  GameObject* content = child(view, "Content");
  scroll->content = static_cast<RectTransform*>(content->transform());
  // The tab and row templates stay inactive and outside Tags and Content, so the child counts
  // cover only what the panel generates.
  GameObject* tab = child(nullptr, "Tab");
  tab->SetActive(false);
  tab->AddComponent<TagCorvel>();
  tab->AddComponent<ui::Button>();
  child(tab, "Label")->AddComponent<ui::Text>();
  GameObject* row = child(nullptr, "Row");
  row->SetActive(false);
  auto* item = row->AddComponent<ListItemCorvel>();
  item->label = child(row, "Label")->AddComponent<ui::Text>();
  item->icon = child(row, "Icon")->AddComponent<ui::Image>();
  item->dot = static_cast<RectTransform*>(child(row, "Dot")->transform());
  // Both coordinates differ from 0 so that the test can tell them apart: a row without an icon
  // moves the dot's x from 30 to 0 and leaves y at 7.
  item->dot->SetAnchoredPosition({30, 7});
  panel->TagsPanel = tags;
  panel->ContentScrollView = view;
  panel->TagPrefab = tab;
  panel->ContentItemPrefab = row;
  panel->NoTags = noTags;
  return {panel, tags, static_cast<RectTransform*>(content->transform())};
}

TEST_F(PanelsTest, AListPanelBuildsItsTabsFromTheProviderAndClicksTheFirst) {
  ListPanelParts parts = MakeListPanel(false);
  std::vector<std::string> clicked;
  parts.panel->TagsProvider = [] {
    return std::vector<ListPanelControlCorvel::TabItem>{{"asia", "亚洲"}, {"europe", "欧洲"}};
  };
  parts.panel->onTagClick = [&](const std::string& key) { clicked.push_back(key); };
  int shows = 0;
  parts.panel->OnShow = [&] { ++shows; };
  parts.panel->gameObject()->SetActive(true);
  StepFrames(2);
  EXPECT_EQ(shows, 1);
  ASSERT_EQ(parts.tags->transform()->childCount(), 2);
  auto* second = parts.tags->transform()->GetChild(1)->gameObject()->GetComponent<TagCorvel>();
  EXPECT_EQ(second->tabId, "europe");
  // The true argument includes inactive children, so the label is found whatever the state of the
  // objects under the tab.
  EXPECT_EQ(second->gameObject()->GetComponentInChildren<ui::Text>(true)->text(), "欧洲");
  // Nothing has been clicked by the test yet: the panel itself clicks the first tab, and the
  // callback receives its key and not its label.
  EXPECT_EQ(clicked, std::vector<std::string>{"asia"});
  EXPECT_TRUE(parts.tags->transform()->GetChild(0)->gameObject()->GetComponent<TagCorvel>()->IsOn());
  second->OnClick();
  EXPECT_EQ(clicked.back(), "europe");
  EXPECT_TRUE(parts.tags->transform()->GetChild(0)->gameObject()->GetComponent<TagCorvel>()->IsOn())
      << "a click turns no other tab off";

  // Rows: one per item, the icon hidden and the dot at x 0 when there is none.
  int rowClicks = 0;
  // Neither row has an icon, and the second has no click action either, so building a row must
  // cope with both being null.
  parts.panel->GenerateListContent({{nullptr, "北京", [&] { ++rowClicks; }}, {nullptr, "上海", nullptr}});
  ASSERT_EQ(parts.content->childCount(), 2);
  auto* row = parts.content->GetChild(0)->gameObject()->GetComponent<ListItemCorvel>();
  EXPECT_EQ(row->label->text(), "北京");
  EXPECT_FALSE(row->icon->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(row->dot->anchoredPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(row->dot->anchoredPosition().y, 7.0f);
  row->OnItemClick();
  EXPECT_EQ(rowClicks, 1);
  parts.panel->RemoveListContent();
  // The count is taken a frame later, which leaves time for objects whose destruction waits for
  // the end of the frame.
  StepFrames(1);
  EXPECT_EQ(parts.content->childCount(), 0);
}

TEST_F(PanelsTest, AListPanelWithoutTagsBuildsNoTabsEvenWithAProvider) {
  ListPanelParts parts = MakeListPanel(true);
  // A provider with one tab is set on purpose: NoTags must win over it, not merely over a missing
  // provider.
  parts.panel->TagsProvider = [] { return std::vector<ListPanelControlCorvel::TabItem>{{"asia", "亚洲"}}; };
  parts.panel->gameObject()->SetActive(true);
  StepFrames(2);
  EXPECT_EQ(parts.tags->transform()->childCount(), 0);
  auto* rect = static_cast<RectTransform*>(parts.panel->ContentScrollView->transform());
  // Without tabs the panel also places the scroll view itself; nothing in the test set this
  // position or size.
  EXPECT_EQ(rect->anchoredPosition(), Vector2(0, -140));
  EXPECT_EQ(rect->sizeDelta(), Vector2(-160, -280));
}

TEST_F(PanelsTest, AButtonGroupHighlightsItsDefaultAndNoneWhenTheIndexIsBeyondItsChildren) {
  // With three members, 1 is a valid index and 5 lies beyond the end.
  for (int defaultIndex : {1, 5}) {
    GameObject* group = GameObject::Create("Group");
    group->SetActive(false);
    std::vector<GameObject*> highlights, buttons;
    for (int i = 0; i < 3; ++i) {
      GameObject* member = Child(group, "member" + std::to_string(i));
      highlights.push_back(Child(member, "select"));
      GameObject* button = Child(member, "button");
      button->AddComponent<ui::Button>();
      buttons.push_back(button);
    }
    // The group is still inactive here, so the index is in place before SetActive(true) makes the
    // group apply it.
    group->AddComponent<LeftButtonGroupCorvel>()->m_DefaultSelectIndex = defaultIndex;
    group->SetActive(true);
    // For index 5 the comparison is false for all three members, so the same line expects no
    // highlight at all.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(highlights[i]->activeSelf(), i == defaultIndex) << defaultIndex << " " << i;
    auto* g = LeftButtonGroupCorvel::Ins();
    ASSERT_NE(g, nullptr);
    // The argument is the button, and the highlight that comes on is its sibling under the same
    // member. The check on member 1 matters in the first pass, where it was the default and has to
    // go off.
    g->ButtonClick(buttons[2]);
    EXPECT_TRUE(highlights[2]->activeSelf());
    EXPECT_FALSE(highlights[1]->activeSelf());
    g->SelectNull();
    EXPECT_FALSE(highlights[2]->activeSelf());
    Object::DestroyImmediate(group);
    // Destroying the group must clear the static instance, or the next pass could be handed the
    // old group.
    EXPECT_EQ(LeftButtonGroupCorvel::Ins(), nullptr);
  }
}

TEST_F(PanelsTest, ThePhotoModeBelongsToItsSevenScenesIgnoringCase) {
  struct Case {
    const char* scene;
    bool photo;
  };
  // Dinosaurs differs from a photo scene only by its last letter, which shows that the whole name
  // is compared and not a prefix. The upper and lower case spellings cover the ignored case.
  for (Case c : {Case{"Dinosaur", true}, Case{"aerospace", true}, Case{"SEAANIMALS", true}, Case{"Dinosaurs", false},
                 Case{"FamousPeople", false}, Case{"", false}})
    EXPECT_EQ(UICtrlCorvel::IsPhotoScene(c.scene), c.photo) << c.scene;
}

}  // namespace
