// The subtitle panel: the card's size from its text, its slide between open and collapsed in the
// bottom and the right-side variants, the collapse in scan mode, and showing an item again.
#include <gtest/gtest.h>

#include "ar/tracking/CorvelTrackableHandler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/common/Debuger.h"
#include "overlays/base/ZiMuAnimationCorvel.h"
#include "overlays/base/ZiMuManagerCorvel.h"

using namespace engine;
using namespace globe;

namespace {

// Follows the subtitle card as its text, its open state and the scan mode change. The panel is
// built by hand and wakes once its variant is chosen; Show then fills, sizes and opens the card,
// and the tests step half a second before reading where a slide has ended. The bottom variant
// moves along y and the right one along x, so each test reads that coordinate. The trackable
// handler exists before the panel, and calling its OnScanMode makes the card collapse.
class ZiMuPanelTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneManager::CreateScene("Test");
    handler = GameObject::Create("ObjectTarget")->AddComponent<CorvelTrackableHandler>();
  }
  static GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    if (parent) go->transform()->SetParent(parent->transform(), false);
    return go;
  }
  // The panel as a scene holds it; created inactive so that the variant is set before it wakes.
  ZiMuManagerCorvel* Panel(bool right) {
    GameObject* root = Child(nullptr, "ZiMu");
    root->SetActive(false);
    GameObject* bg = Child(root, "bg");
    // The height of 400 is the base of the collapsed positions: 140 - 400 = -260 on y at the
    // bottom, 400 - 100 = 300 on x at the right.
    static_cast<RectTransform*>(bg->transform())->SetSizeDelta({600, 400});
    Child(bg, "title")->AddComponent<ui::Text>();
    auto* text = Child(bg, "showtext")->AddComponent<ui::Text>();
    static_cast<RectTransform*>(text->transform())->SetSizeDelta({500, 50});
    text->SetFontSize(20);
    GameObject* btn = Child(bg, "btn");
    // The test hands the panel no pointers to these objects; it finds its parts by itself, so the
    // names and nesting here must match what it looks for.
    Child(btn, "btn_voice");
    Child(btn, "btn_jianjievoice");
    GameObject* toggle = Child(bg, "ShowOrHideBtn");
    Child(toggle, "jiantou_hide");
    Child(toggle, "jiantou_show");
    auto* panel = root->AddComponent<ZiMuManagerCorvel>();
    panel->m_IsRight = right;
    root->SetActive(true);  // wakes, then deactivates itself
    return panel;
  }
  // The titles are the same for every item, so items differ only in AssetName and Describe.
  static ModeItemCorvel Item(const std::string& name, const std::string& describe) {
    ModeItemCorvel item;
    item.Chinese = "地震带";
    item.English = "Seismic belt";
    item.AssetName = name;
    item.Describe = describe;
    return item;
  }
  static Vector2 CardPos(ZiMuManagerCorvel* p) { return p->m_BgRect->anchoredPosition(); }
  static Vector2 CardSize(ZiMuManagerCorvel* p) { return p->m_BgRect->sizeDelta(); }

  CorvelTrackableHandler* handler = nullptr;
};

TEST_F(ZiMuPanelTest, TheBottomCardSizesToItsTextSlidesOpenAndCollapsesInScanMode) {
  ZiMuManagerCorvel* p = Panel(false);
  EXPECT_EQ(ZiMuManagerCorvel::Ins(), p);
  EXPECT_FALSE(p->gameObject()->activeSelf()) << "the panel starts inactive";
  EXPECT_FLOAT_EQ(CardPos(p).y, 140 - 400) << "collapsed: the top 140 show";

  ModeItemCorvel empty = Item("seismicbelt", "");
  p->Show(&empty, false);
  EXPECT_TRUE(p->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(CardSize(p).y, 340) << "no text: 0 + 340";
  EXPECT_EQ(p->m_Title->text(), "地震带\r\nSeismic belt");
  EXPECT_FLOAT_EQ(p->m_TextRect->anchoredPosition().y, -240);
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(CardPos(p).y, 0) << "open";

  ModeItemCorvel longer = Item("SeismicBelt", "环太平洋地震带和地中海—喜马拉雅地震带是世界上两大地震带。");
  // The name differs from seismicbelt only in case and still counts as a new item, so the card is
  // sized again.
  p->Show(&longer, false);  // differs only in case: a new item
  const float h = p->m_ShowText->preferredHeight();
  EXPECT_GT(h, 0);
  // The height follows the measured text and not a fixed number, so the check holds whatever font
  // metrics are in use.
  EXPECT_FLOAT_EQ(CardSize(p).y, h + 340);
  EXPECT_FLOAT_EQ(p->m_TextRect->sizeDelta().y, h + 5);

  handler->OnScanMode();
  StepSeconds(0.5);
  // The offset uses the card's present height, as the longer text has changed it from the original
  // 400.
  EXPECT_FLOAT_EQ(CardPos(p).y, 140 - CardSize(p).y) << "scan mode collapses the card";
  EXPECT_TRUE(p->gameObject()->activeSelf()) << "and leaves the panel shown";

  // The same item again changes nothing: the card stays collapsed.
  p->m_Title->SetText("kept");
  p->Show(&longer, true);
  StepSeconds(0.5);
  EXPECT_EQ(p->m_Title->text(), "kept");
  EXPECT_LT(CardPos(p).y, 0);

  // The toggle opens and collapses; a collapsed card keeps collapsed at a new size.
  p->m_ZiMuAnimation->ShowOrHideClick(nullptr);
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(CardPos(p).y, 0);
  p->m_ZiMuAnimation->ShowOrHideClick(nullptr);
  StepSeconds(0.5);
  // The card shrinks from h + 340 to 340 while collapsed, so its position has to be worked out
  // again, to -200, for the same 140 to stay visible.
  p->SetText(empty);
  StepFrames(2);
  EXPECT_FLOAT_EQ(CardPos(p).y, 140 - 340);

  // A null item hides the whole panel and forgets the stored item, unlike scan mode, which only
  // collapses the card.
  p->Show(nullptr, false);
  EXPECT_FALSE(p->gameObject()->activeSelf());
  EXPECT_FALSE(p->m_modeitem.has_value());
}

TEST_F(ZiMuPanelTest, TheRightCardWidensWithItsTextAndSlidesByItsHeight) {
  // Switched on for the last check, which looks for the slide's completion line in the log.
  Debuger::EnableLog = true;
  ZiMuManagerCorvel* p = Panel(true);
  EXPECT_FLOAT_EQ(CardPos(p).x, 400 - 100) << "collapsed by the height less 100";
  ModeItemCorvel item = Item("volcanicbelt", "");
  p->Show(&item, false);
  // With empty text H is 0 + 340, so the width is 380. In this variant the text drives the width,
  // and the height that sets the slide distance stays at 400.
  EXPECT_FLOAT_EQ(CardSize(p).x, 340 + 40) << "width H + 40";
  EXPECT_FLOAT_EQ(CardSize(p).y, 400) << "height unchanged";
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(CardPos(p).x, 0);
  EXPECT_TRUE(LogContains("------------------- ZiMuAnimation OnComplete"));
}

}  // namespace
