// The quiz: the draw of a game, the answer layouts (picture loading, judging, markers), the
// stopwatch, and whole games on a screen built in code over a small content pack.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/detail/ImageCodec.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Text.h"
#include "frame/common/ButtonControllerCorvel.h"
#include "overlays/Exercises/AnswersLayoutTemplateCorvel.h"
#include "overlays/Exercises/ExercisesUICorvel.h"
#include "tests/engine/ui/UITestUtil.h"
#include "tests/frame/common/ServiceTestSupport.h"

using namespace engine;
using namespace engine::uitest;
using namespace globe;

namespace {

// The four positions cover the cases a marker must handle: "120,45" is a plain pair, an empty
// string gives no position, "10,x" is not two numbers, and "-30,-20" is negative. LayoutThree
// checks each outcome, so changing a value here changes what that test proves.
ExerciseCorvel Question(const std::string& id, const std::string& mode, const std::string& correct) {
  ExerciseCorvel e;
  e.Id = id;
  e.Mode = mode;
  e.CorrectAnswer = correct;
  e.TitleBG = id + "_bg";
  e.APos = "120,45";
  e.BPos = "";
  e.CPos = "10,x";
  e.DPos = "-30,-20";
  return e;
}

// Every picture prefab made from this points at the one sprite address, so a test can tell that a
// picture arrived but not which one it was.
std::string PictureTemplate() {
  return R"({"objects": [{"id": 1, "name": "Picture", "transform": {"type": "RectTransform"},
             "components": [{"id": 2, "type": "Image", "fields": {"sprite": {"address": "ExercisesPrefabs/pic.png"}}}]}]})";
}

// The pixel vector must hold width times height entries, here 4 x 2 = 8. A failed encode is
// reported with EXPECT because ASSERT cannot be used in a function that returns a value.
std::string Png() {
  std::string out, error;
  EXPECT_TRUE(engine::detail::EncodePng(4, 2, std::vector<Color32>(8, Color32(200, 30, 30, 255)), 4, out, error));
  return out;
}

Text* MakeText(Transform* parent, const std::string& name) {
  return MakeBox(parent, name, Rect(0, 0, 40, 40))->gameObject()->AddComponent<Text>();
}

// The component goes on last, when its four named children exist. No test assigns wrongBG,
// rightBG, rightIcon or xuanxiang, so the component has to find them itself, and a renamed child
// would break that.
AnswerButtonCorvel* MakeAnswerButton(Transform* parent, const std::string& name) {
  Button* button = MakeButton(parent, name, Rect(0, 0, 100, 100));
  for (const char* child : {"WrongBG", "RightBG", "RightIcon", "xuanxiang"})
    MakeImage(button->transform(), child, Rect(0, 0, 50, 50));
  return button->gameObject()->AddComponent<AnswerButtonCorvel>();
}

// A layout tree: buttons "A".."D", and for layout 3 "BG" with its four markers.
GameObject* MakeLayout(Transform* parent, bool third) {
  RectTransform* root = MakeBox(parent, third ? "Layout3" : "Layout", Rect(0, 0, 800, 400));
  if (third) {
    Image* bg = MakeImage(root, "BG", Rect(0, 0, 300, 200));
    for (const char* m : {"MarkerA", "MarkerB", "MarkerC", "MarkerD"}) MakeBox(bg->transform(), m, Rect(0, 0, 10, 10));
  }
  // The buttons are created in the order A to D, which is also the order in which the load test
  // expects their pictures to arrive.
  for (const char* name : {"A", "B", "C", "D"}) MakeAnswerButton(root, name);
  if (third) root->gameObject()->AddComponent<AnswerLayoutTempate3Corvel>();
  else root->gameObject()->AddComponent<AnswersLayoutTemplateCorvel>();
  return root->gameObject();
}

// Fixture for the quiz tests. MakePack builds, labels and downloads the content, and must come
// before MakeScreen or a layout's Load, which read it. After that WaitForQuestion steps frames
// until a question is up. Tests that only need the draw or the stopwatch skip the pack altogether.
class QuizTest : public servicetest::ServiceTest {
 protected:
  // The pack: pictures of every question (all with one sprite), the sounds and the music.
  void MakePack(const std::vector<ExerciseCorvel>& questions, const std::set<std::string>& missing = {}) {
    // Each address put in the pack is also collected here, because the label built from this list
    // is what gets downloaded at the end.
    std::vector<std::string> addresses{"ExercisesPrefabs/pic.png"};
    pack.Add("ExercisesPrefabs/pic.png", "pic.png", Png(), "Sprite");
    auto picture = [&](const std::string& name) {
      const std::string address = "ExercisesPrefabs/" + name + ".prefab";
      // A missing picture is left out of both the pack and the label while the question's record
      // stays as it was, so its load has to cope with an address that leads nowhere.
      if (missing.count(name)) return;
      pack.Add(address, name + ".prefab", PictureTemplate(), "Prefab", {"ExercisesPrefabs/pic.png"});
      addresses.push_back(address);
    };
    std::string xml = "<ExercisesSet><ExercisesCorvel>";
    for (const auto& q : questions) {
      const std::string id = *q.Id;
      // The title's name joins id, mode and answer and keeps the answer's case: question q2 with
      // mode 2 and answer "b" needs "q2_2_b_title".
      picture(id + "_" + *q.Mode + "_" + *q.CorrectAnswer + "_title");
      picture(*q.TitleBG);
      // Option pictures use lower-case letters whatever the case of the answer. Each option has a
      // background such as "q1_a" and an option picture "q1_a_xuanxiang".
      for (const char* l : {"a", "b", "c", "d"}) {
        picture(id + "_" + l);
        picture(id + "_" + l + "_xuanxiang");
      }
      // Only APos is written, so records read back from the pack carry no B, C or D position.
      // Tests of those positions set the record on the layout directly.
      xml += "<ExerciseCorvel><Id>" + id + "</Id><Mode>" + *q.Mode + "</Mode><CorrectAnswer>" + *q.CorrectAnswer +
             "</CorrectAnswer><TitleBG>" + *q.TitleBG + "</TitleBG><APos>120,45</APos></ExerciseCorvel>";
    }
    xml += "</ExercisesCorvel></ExercisesSet>";
    // Without questions the file still exists under its address but its text is empty, which
    // differs from a missing file.
    pack.Add("ExercisesData/ConfigExercisesSet.xml", "set.xml", questions.empty() ? "" : xml);
    addresses.push_back("ExercisesData/ConfigExercisesSet.xml");
    // The addresses end in .ogg while the stored files are quarter-second WAV data under a .wav
    // name; the quiz asks by address.
    for (const char* s : {"correct", "fail", "success", "BGM/bgm1", "BGM/bgm2", "BGM/bgm3", "BGM/bgm4"}) {
      const std::string address = std::string("ExercisesAudios/") + s + ".ogg";
      pack.Add(address, std::string(s) + ".wav", servicetest::Wav(0.25), "AudioClip");
      addresses.push_back(address);
    }
    // The order matters: the label needs the full address list, the store opens on the finished
    // pack, and the download by label needs the open store.
    pack.Label("exercises", addresses);
    InitStoreFromDirectory();
    Download("exercises");
  }

  // The quiz screen as the scene has it, with the three templates made from trees built here.
  ExercisesUICorvel* MakeScreen() {
    Canvas* canvas = MakeCanvas("Canvas");
    Transform* root = canvas->transform();
    canvas->gameObject()->AddComponent<ButtonControllerCorvel>();
    // The component is added before its fields are filled. That works because no frame is stepped
    // inside this method, so everything is wired before the screen's first frame.
    auto* ui = canvas->gameObject()->AddComponent<ExercisesUICorvel>();
    ui->GoBack = MakeButton(root, "GoBack", Rect(0, 0, 50, 50))->gameObject();
    ui->title = MakeImage(root, "Title", Rect(0, 0, 400, 80));
    ui->countText = MakeText(root, "Count");
    ui->AnswersContent = MakeBox(root, "AnswersContent", Rect(0, 0, 800, 400));
    RectTransform* timer = MakeBox(root, "Timer", Rect(0, 0, 120, 40));
    for (const char* p : {"Pos1", "Pos2", "Pos3"}) MakeText(timer, p);
    ui->timer = timer->gameObject()->AddComponent<ExercicesTimerCorvel>();
    RectTransform* panel = MakeBox(root, "Results", Rect(0, 0, 400, 400));
    RectTransform* bg = MakeBox(panel, "BG", Rect(0, 0, 400, 400));
    for (const char* t : {"Pos1", "Pos2", "Pos3", "Correct", "Wrong"}) MakeText(bg, t);
    MakeButton(bg, "PlayAgain", Rect(0, 0, 80, 40));
    ui->results = panel->gameObject()->AddComponent<ExerciseResultsCorvel>();
    // Hidden only after its component is in place; the panel must stay off until a game has ended.
    panel->gameObject()->SetActive(false);
    // Pass 0 makes the plain tree and pass 1 the one with the markers. Each tree is turned into a
    // prefab and destroyed at once, so no template remains in the scene as a live layout.
    for (int i = 0; i < 2; ++i) {
      GameObject* tree = MakeLayout(nullptr, i == 1);
      templates_.push_back(Prefab::FromObject(tree));
      Object::DestroyImmediate(tree);
    }
    // The first two templates share the plain prefab. The screen gets raw pointers, so templates_
    // has to keep the prefabs alive as long as the screen uses them.
    ui->templatePrefab = templates_[0].get();
    ui->template2Prefab = templates_[0].get();
    ui->template3Prefab = templates_[1].get();
    return ui;
  }

  // Inactive layouts are searched too, since a layout switches itself off while it loads. Null
  // means there is no layout at all.
  AnswersLayoutTemplateCorvel* Layout(ExercisesUICorvel* ui) {
    // The newest layout is the last child (the previous one goes at the end of the frame).
    auto layouts = ui->AnswersContent->GetComponentsInChildren<AnswersLayoutTemplateCorvel>(true);
    return layouts.empty() ? nullptr : layouts.back();
  }
  // Steps until a layout of a new question is shown and loaded.
  AnswersLayoutTemplateCorvel* WaitForQuestion(ExercisesUICorvel* ui, AnswersLayoutTemplateCorvel* previous = nullptr) {
    // Being active is not enough: the answered layout stays active until the next one replaces it,
    // so the caller passes it as previous to have it ruled out. On a timeout the test is marked
    // failed and null comes back, which callers must check before going on.
    AnswersLayoutTemplateCorvel* shown = nullptr;
    const bool ok = StepUntil([&] {
      shown = Layout(ui);
      return shown && shown != previous && shown->exercise && shown->gameObject()->activeSelf();
    });
    EXPECT_TRUE(ok);
    return ok ? shown : nullptr;
  }
  // The letter must be upper case, as the buttons are named; anything else gives null, which the
  // callers do not check for.
  static AnswerButtonCorvel* ButtonOf(AnswersLayoutTemplateCorvel* layout, const std::string& letter) {
    for (auto& b : layout->answerButtons)
      if (b && b->gameObject()->name() == letter) return b.get();
    return nullptr;
  }
  // The n-th wrong letter (0 or 1) of a question whose answer is correct (either case).
  static std::string Wrong(const std::string& correct, int n) {
    // For the answer "b" the list becomes A, C, D, so n = 0 gives "A" and n = 1 gives "C".
    std::vector<std::string> wrong;
    for (const char* l : {"A", "B", "C", "D"})
      if (l[0] != std::toupper(static_cast<unsigned char>(correct[0]))) wrong.push_back(l);
    return wrong[static_cast<size_t>(n)];
  }
  // A missing text gives "?", so it cannot be mistaken for a text that is merely empty.
  static std::string Shown(const Ref<Text>& t) { return t ? t->text() : "?"; }

  std::vector<std::unique_ptr<Prefab>> templates_;
};

// Modes run 1 to 4 and start over, with answers A, b, C, d in step: q1 is mode 1 with "A", q2 is
// mode 2 with "b", and q5 is mode 1 with "A" again. Five questions thus reach each mode, and the
// mixed case checks that judging ignores it.
std::vector<ExerciseCorvel> Questions(int n) {
  std::vector<ExerciseCorvel> out;
  const char* letters[] = {"A", "b", "C", "d"};
  for (int i = 0; i < n; ++i)
    out.push_back(Question("q" + std::to_string(i + 1), std::to_string(i % 4 + 1), letters[i % 4]));
  return out;
}

TEST_F(QuizTest, ASeededDrawGivesTwentyDifferentQuestionsAndASmallSetAllOfIts) {
  GameObject* go = GameObject::Create("Quiz");
  auto* ui = go->AddComponent<ExercisesUICorvel>();
  // The three sizes lie above the limit of 20, below it, and at nothing: 25 gives 20 questions, 5
  // gives 5 and 0 gives 0.
  for (int n : {25, 5, 0}) {
    Random::InitState(7);
    ui->exercises = ExercisesCorvel{Questions(n)};
    // Leftovers of an earlier game, put here so that the checks below show the refill clears them.
    ui->correctCount = 3;
    ui->visitedExercises = {"q1"};
    ui->ResetAndFillExerciseQueue();
    std::set<std::string> ids;
    for (const auto& q : ui->ExerciesQueue) ids.insert(*q.Id);
    EXPECT_EQ(ui->ExerciesQueue.size(), static_cast<size_t>(std::min(n, 20))) << n;
    EXPECT_EQ(ids.size(), ui->ExerciesQueue.size()) << "no question twice";
    EXPECT_EQ(ui->correctCount, 0);
    EXPECT_TRUE(ui->visitedExercises.empty());
  }
}

TEST_F(QuizTest, StopwatchShowsThreeDigitsAndStopsAt999) {
  // The limit on a frame's length has to be above the 900-second frames used below, or they would
  // be cut short.
  Time::SetMaximumDeltaTime(1000);
  RectTransform* box = MakeBox(nullptr, "Timer", Rect(0, 0, 100, 40));
  for (const char* p : {"Pos1", "Pos2", "Pos3"}) MakeText(box, p);
  auto* timer = box->gameObject()->AddComponent<ExercicesTimerCorvel>();
  auto digits = [&] { return Shown(timer->pos1) + Shown(timer->pos2) + Shown(timer->pos3); };
  timer->StartWatch();
  frameTime = 0.5;
  StepSeconds(7.4);
  EXPECT_EQ(timer->GetTime(), "007");
  // One long frame takes the display from 7 to 65, so the watch adds up frame lengths and does not
  // count frames.
  frameTime = 57.6;
  StepFrames(1);
  EXPECT_EQ(digits(), "065");
  frameTime = 900;
  // The first frame brings about 965 seconds, still under the limit; the second passes 999 and the
  // display has to hold there.
  StepFrames(2);
  EXPECT_EQ(digits(), "999");
  timer->StopWatch();
  EXPECT_EQ(timer->GetTime(), "000");
  EXPECT_EQ(digits(), "999") << "the display keeps its last digits";
  // After a stop, the reset clears the digits and also leaves the watch running.
  timer->ResetWatch();
  EXPECT_EQ(digits(), "000");
  EXPECT_TRUE(timer->isRunning);
}

TEST_F(QuizTest, LayoutLoadsItsPicturesInOrderHiddenUntilDoneAndJudgesClicks) {
  MakePack({Question("q1", "1", "c")}, {"q1_b"});
  Canvas* canvas = MakeCanvas();
  auto* runner = canvas->gameObject()->AddComponent<ButtonControllerCorvel>();
  auto* layout = MakeLayout(canvas->transform(), false)->GetComponent<AnswersLayoutTemplateCorvel>();
  StepFrames(1);
  // The answer is a lower-case "c" while the button is named "C", so the right verdict below also
  // proves that case does not matter.
  layout->exercise = Question("q1", "1", "c");
  std::vector<std::pair<std::string, bool>> verdicts;
  layout->OnAnswerClicked = [&](const std::string& id, bool right) { verdicts.emplace_back(id, right); };
  layout->Init();
  // The quiz screen runs the load: the layout switches itself off meanwhile.
  runner->StartCoroutine(layout->Load());
  // No frame has been stepped yet: starting the coroutine already runs it up to its first wait,
  // and the layout must be off by then.
  ASSERT_FALSE(layout->gameObject()->activeSelf());
  // The frame each button's option picture arrived in, while the layout stayed hidden.
  std::vector<int64_t> arrived(4, -1);
  // The pictures are looked at before the layout's own state, so one that arrives in the very
  // frame the layout appears is still recorded.
  ASSERT_TRUE(StepUntil([&] {
    for (int i = 0; i < 4; ++i)
      if (arrived[i] < 0 && layout->answerButtons[i]->xuanxiang->overrideSprite()) arrived[i] = Time::frameCount();
    if (!layout->gameObject()->activeSelf()) return false;
    return true;
  }));
  for (int i = 0; i < 4; ++i) EXPECT_GE(arrived[i], 0) << i;
  // Sorting alone would accept four equal frames, so A must also come strictly before D: 5, 5, 6,
  // 7 passes and 5, 5, 5, 5 fails.
  EXPECT_TRUE(std::is_sorted(arrived.begin(), arrived.end()) && arrived[0] < arrived[3]) << "A, B, C, D in turn";
  EXPECT_FALSE(ButtonOf(layout, "B")->background->enabled()) << "its background picture is missing";
  EXPECT_TRUE(ButtonOf(layout, "A")->background->enabled());
  EXPECT_TRUE(ButtonOf(layout, "A")->background->overrideSprite());

  AnswerButtonCorvel* a = ButtonOf(layout, "A");
  // A wrong click locks only the clicked button; the other three must stay open for another try.
  a->OnXuanXiangBtnClick();
  EXPECT_TRUE(a->wrongBG->gameObject()->activeSelf());
  EXPECT_FALSE(a->rightBG->gameObject()->activeSelf());
  EXPECT_FALSE(a->interactable());
  for (const char* other : {"B", "C", "D"}) EXPECT_TRUE(ButtonOf(layout, other)->interactable()) << other;
  AnswerButtonCorvel* c = ButtonOf(layout, "C");
  c->OnXuanXiangBtnClick();
  EXPECT_TRUE(c->rightBG->gameObject()->activeSelf());
  EXPECT_TRUE(c->rightIcon->gameObject()->activeSelf());
  EXPECT_EQ(verdicts, (std::vector<std::pair<std::string, bool>>{{"q1", false}, {"q1", true}}));

  layout->exercise.reset();
  ButtonOf(layout, "D")->OnXuanXiangBtnClick();
  EXPECT_EQ(verdicts.size(), 2u) << "a layout without a question ignores clicks";
}

TEST_F(QuizTest, LayoutThreePlacesItsMarkersAndUsesTheOptionPictureTwice) {
  MakePack({Question("q3", "3", "A")});
  Canvas* canvas = MakeCanvas();
  auto* runner = canvas->gameObject()->AddComponent<ButtonControllerCorvel>();
  // The lookup goes by the base type; the cast down is valid because MakeLayout adds the layout 3
  // component when its second argument is true.
  auto* layout = static_cast<AnswerLayoutTempate3Corvel*>(
      MakeLayout(canvas->transform(), true)->GetComponent<AnswersLayoutTemplateCorvel>());
  StepFrames(1);
  layout->exercise = Question("q3", "3", "A");
  layout->Init();
  runner->StartCoroutine(layout->Load());
  ASSERT_FALSE(layout->gameObject()->activeSelf());
  ASSERT_TRUE(StepUntil([&] { return layout->gameObject()->activeSelf(); }));
  EXPECT_TRUE(layout->ContentBG->GetComponent<Image>()->overrideSprite());
  // The y value changes sign on the way from the record to the anchored position: "120,45" becomes
  // (120, -45), and "-30,-20" below becomes (-30, 20).
  EXPECT_EQ(layout->MarkerA->anchoredPosition(), Vector2(120, -45));
  EXPECT_FALSE(layout->MarkerB->gameObject()->activeSelf()) << "an empty position hides the marker";
  // One bad number drops the whole pair: "10,x" gives (0, 0), not (10, 0), and the marker's place
  // is still set.
  EXPECT_EQ(layout->MarkerC->anchoredPosition(), Vector2(0, 0)) << "not two numbers";
  EXPECT_EQ(layout->MarkerD->anchoredPosition(), Vector2(-30, 20));
  for (auto& b : layout->answerButtons) {
    EXPECT_TRUE(b->background->overrideSprite());
    EXPECT_EQ(b->background->overrideSprite(), b->xuanxiang->overrideSprite());
  }
}

TEST_F(QuizTest, AGameCountsFirstAnswersMovesOnAfterASecondAndPlaysAgainOnce) {
  Random::InitState(3);
  MakePack(Questions(5));
  ExercisesUICorvel* ui = MakeScreen();
  AnswersLayoutTemplateCorvel* layout = WaitForQuestion(ui);
  ASSERT_TRUE(layout);
  EXPECT_EQ(Shown(ui->countText), "16") << "20 minus the 4 still queued";
  EXPECT_TRUE(ui->timer->isRunning);
  EXPECT_EQ(ui->title->color(), Color(1, 1, 1, 1));

  // Three games in a row show that nothing carries over from one to the next, neither counts nor
  // handlers of the play-again button.
  for (int game = 1; game <= 3; ++game) {
    std::set<std::string> seen;
    std::string atEnd;
    for (int q = 0; q < 5; ++q) {
      // Copied out because the layout is replaced once the question is answered.
      const std::string id = *layout->exercise->Id;
      const std::string correct = *layout->exercise->CorrectAnswer;
      EXPECT_TRUE(seen.insert(id).second) << id << " twice";
      // Questions 0, 2 and 4 are first answered wrong and 1 and 3 right at once, which makes the 3
      // wrong and 2 correct expected on the results panel. The later right click on an even
      // question must not count as correct.
      if (q % 2 == 0) {  // wrong first, twice, then right: one wrong
        ButtonOf(layout, Wrong(correct, 0))->OnXuanXiangBtnClick();
        ButtonOf(layout, Wrong(correct, 1))->OnXuanXiangBtnClick();
        EXPECT_EQ(ui->wrongCount, q / 2 + 1);
      }
      const std::string upper(1, static_cast<char>(std::toupper(static_cast<unsigned char>(correct[0]))));
      // Read before the click, since the last right answer stops the watch and a stopped watch
      // reports "000".
      if (q == 4) atEnd = ui->timer->GetTime();
      ButtonOf(layout, upper)->OnXuanXiangBtnClick();
      if (q == 4) break;
      // Just short of the one-second wait, so the answered question must still be there with its
      // buttons locked.
      StepSeconds(0.9);
      EXPECT_EQ(*Layout(ui)->exercise->Id, id) << "the right answer waits a second";
      for (auto& b : layout->answerButtons) EXPECT_FALSE(b->interactable());
      layout = WaitForQuestion(ui, layout);
      ASSERT_TRUE(layout);
    }
    EXPECT_FALSE(ui->timer->isRunning) << "stopped at the last right answer";
    // Goes past the same one-second wait, after which the results take the place of a next
    // question.
    StepSeconds(1.1);
    ASSERT_TRUE(ui->results->gameObject()->activeSelf());
    EXPECT_EQ(Shown(ui->results->correct), "2");
    EXPECT_EQ(Shown(ui->results->wrong), "3");
    EXPECT_EQ(Shown(ui->results->pos1) + Shown(ui->results->pos2) + Shown(ui->results->pos3), atEnd)
        << "the time of the last right answer";

    // One press of play-again starts exactly one new game, on every panel.
    int games = 0;
    // Wraps the screen's own handler to count its calls and still start the game. It is set anew
    // in each pass because the counter it refers to lives only that long.
    ui->results->onGG = [&games, ui] { ++games; ui->OnPlayAgain(); };
    ui->results->transform()->Find("BG/PlayAgain")->GetComponent<Button>()->Press();
    StepSeconds(0.5);
    EXPECT_EQ(games, 1) << "game " << game;
    EXPECT_FALSE(ui->results->gameObject()->activeSelf());
    EXPECT_TRUE(ui->timer->isRunning);
    // With neither count ever below zero, a sum of 0 means both were reset.
    EXPECT_EQ(ui->correctCount + ui->wrongCount, 0);
    layout = WaitForQuestion(ui, layout);
    ASSERT_TRUE(layout);
  }
}

TEST_F(QuizTest, AnEmptySetGivesAnEmptyGameAndAnUnknownModeShowsNoAnswers) {
  MakePack({});
  ExercisesUICorvel* ui = MakeScreen();
  // A fixed second is stepped here because WaitForQuestion would only time out: no question ever
  // comes.
  StepSeconds(1);
  EXPECT_TRUE(ui->exercises.has_value());
  EXPECT_EQ(ui->AnswersContent->childCount(), 0);
  EXPECT_FALSE(ui->timer->isRunning);
  // The count reads "1" here, not the 20 that the sum used in a running game, 20 minus 0 queued,
  // would give.
  EXPECT_EQ(Shown(ui->countText), "1");

  // Mode "7" lies outside the modes 1 to 4 used by the other questions, and the load is started
  // directly since the empty game would never draw it. No layout may be created for it.
  ExerciseCorvel odd = Question("q9", "7", "A");
  ui->StartCoroutine(ui->LoadExercise(odd));
  StepSeconds(0.5);
  EXPECT_EQ(ui->AnswersContent->childCount(), 0);
}

}  // namespace
