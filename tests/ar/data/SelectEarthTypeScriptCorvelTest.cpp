// The globe-model chooser panel, copied from its built-in template: the stored choice, the
// buttons RegisterEvent wires, and a panel without a button registry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ar/data/SelectEarthTypeScriptCorvel.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "frame/common/ButtonControllerCorvel.h"
#include "tests/ar/data/DataTestSupport.h"

using engine::GameObject;
using engine::PlayerPrefs;
using globe::SelectEarthTypeScriptCorvel;
using Chooser = SelectEarthTypeScriptCorvel;

namespace {

// One model button, the highlight image that goes with it and the data set it stands for. The
// first two are pointers to members, so the table exists without a panel and is applied to one
// with c->*r.button or c->*r.image.
struct Row {
  engine::Ref<engine::ui::Button> Chooser::*button;
  engine::Ref<engine::ui::Image> Chooser::*image;
  const char* dataSet;
};
// The order counts twice: Shown reports in it, and the first test picks kRows[5], the
// GlobeTarget05_OT row, as its leftover highlight. That row has to stay one that no case stores,
// or the leftover would be expected to show.
const Row kRows[] = {
    {&Chooser::btn_zhengqu, &Chooser::image_zhengqu, "GlobeTarget02_OT"},
    {&Chooser::btn_weixing, &Chooser::image_weixing, "GlobeTarget03_OT"},
    {&Chooser::btn_fanggu, &Chooser::image_fanggu, "GlobeTarget04_OT"},
    {&Chooser::btn_Pelvo, &Chooser::image_pelvo, "GlobeTarget08_OT"},
    {&Chooser::btn_ai, &Chooser::image_AI, "GlobeTarget07_OT"},
    {&Chooser::btn_vesko, &Chooser::image_vesko, "GlobeTarget05_OT"},
};

class SelectEarthTypeScriptCorvelTest : public datatest::DataTest {
 protected:
  // Builds a new canvas and panel on every call and runs one frame before it looks at the log, so
  // messages from start-up count too. It returns null when the prefab or the chooser component is
  // missing, which is why callers assert on the result before they use it.
  Chooser* Make() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    auto* prefab = engine::Resources::Load<engine::Prefab>("Prefabs/SelectEarthType");
    EXPECT_NE(prefab, nullptr);
    // EXPECT_NE records the failure and carries on, so this return keeps the null prefab away from
    // Instantiate.
    if (!prefab) return nullptr;
    GameObject* panel = engine::Instantiate(prefab, canvas->transform());
    StepFrames(1);
    EXPECT_EQ(CountLogOfType(engine::LogType::Error) + CountLogOfType(engine::LogType::Warning), 0) << LogText();
    auto* c = panel->GetComponent<Chooser>();
    EXPECT_NE(c, nullptr);
    return c;
  }
  // The data sets whose highlight shows.
  static std::vector<std::string> Shown(const Chooser* c) {
    // The names come out in table order, whatever order the buttons were tapped in, and an empty
    // list means that no highlight shows.
    std::vector<std::string> out;
    for (const Row& r : kRows)
      if ((c->*r.image)->gameObject()->activeSelf()) out.push_back(r.dataSet);
    return out;
  }
  // Taps a model button (a plain listener, no press animation).
  static void Choose(Chooser* c, engine::Ref<engine::ui::Button> Chooser::*button) { (c->*button)->Press(); }
};

TEST_F(SelectEarthTypeScriptCorvelTest, TheStoredChoiceShowsAndIsTakenAsTheChoice) {
  struct Case {
    const char* stored;  // nullptr: nothing stored
    std::vector<std::string> shown;
    // Kept apart from the highlight list because the two can differ: "KM120" lights nothing and is
    // still held as the choice.
    const char* earthValue;
  };
  const Case cases[] = {
      {nullptr, {}, ""},
      {"GlobeTarget03_OT", {"GlobeTarget03_OT"}, "GlobeTarget03_OT"},
      {"GlobeTarget07_OT", {"GlobeTarget07_OT"}, "GlobeTarget07_OT"},
      {"KM120", {}, "KM120"},  // matches no button, still the choice
      {"GTD", {}, "GTD"},      // short codes are not the chooser's values
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "nothing");
    // The null case deletes the key instead of storing an empty text, so it covers a key that is
    // absent.
    if (c.stored) PlayerPrefs::SetString("EARTHTYPE", c.stored); else PlayerPrefs::DeleteKey("EARTHTYPE");
    Chooser* chooser = Make();
    ASSERT_NE(chooser, nullptr);
    (chooser->*kRows[5].image)->gameObject()->SetActive(true);  // a leftover highlight is hidden too
    // No actions are passed, so highlight and choice have to come from the registration itself.
    // The leftover image was switched on before this call; only the registration can have hidden
    // it again.
    chooser->RegisterEvent(nullptr, nullptr);
    EXPECT_EQ(Shown(chooser), c.shown);
    EXPECT_EQ(chooser->earthValue, c.earthValue);
  }
}

TEST_F(SelectEarthTypeScriptCorvelTest, ModelButtonsChooseAndOkStoresThenRunsTheAction) {
  Chooser* c = Make();
  ASSERT_NE(c, nullptr);
  // Both counters are captured by reference and live to the end of the test, longer than the last
  // press that can run the lambdas.
  int done = 0, back = 0;
  c->RegisterEvent([&done] { ++done; }, [&back] { ++back; });
  EXPECT_TRUE(c->btn_back->gameObject()->activeSelf());

  // OK is pressed before any model button, while the choice is still empty. It goes through the
  // fixture's Press with the game object, whereas Choose fires the button's listener directly.
  Press(c->btn_ok->gameObject());
  EXPECT_EQ(done, 0) << "no choice, nothing stored: OK does nothing";
  EXPECT_FALSE(PlayerPrefs::HasKey("EARTHTYPE"));

  // Nothing is reset between rounds, so each one after the first also shows that the previous
  // highlight goes out: after GlobeTarget02_OT, tapping the next row has to leave GlobeTarget03_OT
  // alone.
  for (const Row& r : kRows) {
    Choose(c, r.button);
    EXPECT_EQ(c->earthValue, r.dataSet);
    EXPECT_EQ(Shown(c), std::vector<std::string>{r.dataSet}) << "only the chosen one is highlighted";
  }
  EXPECT_FALSE(PlayerPrefs::HasKey("EARTHTYPE")) << "a choice is stored only by OK";
  // The loop ended on GlobeTarget05_OT. Choosing another row first shows that OK stores the latest
  // choice.
  Choose(c, &Chooser::btn_Pelvo);
  Press(c->btn_ok->gameObject());
  EXPECT_EQ(PlayerPrefs::GetString("EARTHTYPE"), "GlobeTarget08_OT");
  // OK has been pressed twice by now, and the press without a choice added nothing to the count.
  EXPECT_EQ(done, 1);
  Press(c->btn_back->gameObject());
  EXPECT_EQ(back, 1);
}

TEST_F(SelectEarthTypeScriptCorvelTest, RegisteringAgainReplacesTheEarlierActions) {
  Chooser* c = Make();
  ASSERT_NE(c, nullptr);
  int first = 0, second = 0, firstBack = 0;
  c->RegisterEvent([&first] { ++first; }, [&firstBack] { ++firstBack; });
  c->RegisterEvent([&second] { ++second; }, nullptr);
  EXPECT_FALSE(c->btn_back->gameObject()->activeSelf()) << "no back action: no back button";
  Choose(c, &Chooser::btn_ai);
  EXPECT_EQ(Shown(c), std::vector<std::string>{"GlobeTarget07_OT"});
  Press(c->btn_ok->gameObject());
  // If the second registration added its handlers to the first ones, this OK would have raised
  // both counters.
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(firstBack, 0);
}

TEST_F(SelectEarthTypeScriptCorvelTest, WithoutAButtonRegistryNoButtonGetsAHandler) {
  PlayerPrefs::SetString("EARTHTYPE", "GlobeTarget04_OT");
  Chooser* c = Make();
  ASSERT_NE(c, nullptr);
  // The registry has to be gone before RegisterEvent runs, so it is removed at once and no frame
  // is stepped in between. Make ran its frame with the component still present.
  engine::Object::DestroyImmediate(c->GetComponent<globe::ButtonControllerCorvel>());
  int done = 0;
  // Both actions raise the same counter, so one check for zero covers OK and back together.
  c->RegisterEvent([&done] { ++done; }, [&done] { ++done; });
  EXPECT_EQ(Shown(c), std::vector<std::string>{"GlobeTarget04_OT"}) << "the stored choice still shows";
  // This button stands for GlobeTarget02_OT; had a handler been wired, the choice and its
  // highlight would have moved away from the stored GlobeTarget04_OT.
  Choose(c, &Chooser::btn_zhengqu);
  EXPECT_EQ(c->earthValue, "GlobeTarget04_OT");
  Press(c->btn_ok->gameObject());
  Press(c->btn_back->gameObject());
  EXPECT_EQ(done, 0);
  EXPECT_EQ(PlayerPrefs::GetString("EARTHTYPE"), "GlobeTarget04_OT");
}

}  // namespace
