/*
 * Runs the quiz from loading its questions to the results panel and round again. Start loads the
 * record set, and OnRecordSet then fills the queue, starts the timer and shows the first question.
 * LoadExercise places a layout whose clicks come back to OnAnswerClicked; a right answer leads on
 * to the next question or, once the queue is empty, to ShowResults. The queue, the visited list
 * and the two counts describe one game and are reset together. Play-again draws from the record
 * set kept in exercises, so nothing is read again.
 */
#include "overlays/Exercises/ExercisesUICorvel.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Random.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/common/AudioManagerCorvel.h"
#include "frame/common/ButtonControllerCorvel.h"
#include "frame/common/SceneListManagerCorvel.h"
#include "frame/common/TransformExtensionsFunctionCorvel.h"
#include "frame/common/UtilitiesCorvel.h"
#include "overlays/Exercises/AnswersLayoutTemplateCorvel.h"
#include "overlays/Exercises/QuizPictures.h"


namespace globe {

namespace {

constexpr const char* kAudios = "ExercisesAudios/";
// Bounds the random drawing: with fewer than GROUP_COUNT records the queue can never fill, and the
// loop would otherwise not end.
constexpr int kMaxDraws = 10000;
// In seconds; used after a right answer and again before the results appear.
constexpr float kPause = 1.0f;

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

void ExercisesUICorvel::Reflect(engine::TypeBuilder<ExercisesUICorvel>& t) {
  t.Field("GoBack", &ExercisesUICorvel::GoBack)
      .Field("title", &ExercisesUICorvel::title)
      .Field("countText", &ExercisesUICorvel::countText)
      .Field("AnswersContent", &ExercisesUICorvel::AnswersContent)
      .Field("timer", &ExercisesUICorvel::timer)
      .Field("results", &ExercisesUICorvel::results)
      .Field("templatePrefab", &ExercisesUICorvel::templatePrefab)
      .Field("template2Prefab", &ExercisesUICorvel::template2Prefab)
      .Field("template3Prefab", &ExercisesUICorvel::template3Prefab)
      .Field("correctCount", &ExercisesUICorvel::correctCount)
      .Field("wrongCount", &ExercisesUICorvel::wrongCount)
      .Method("OnPlayAgain", &ExercisesUICorvel::OnPlayAgain);
}

void ExercisesUICorvel::Start() {
  correctCount = 0;
  wrongCount = 0;
  ExerciesQueue.clear();
  visitedExercises.clear();
  if (countText) countText->SetText("1");
  RegisterEvents();
  // The records arrive later through the callback; until then the queue is empty and no question
  // is shown.
  StartCoroutine(UtilitiesCorvel::InitXmlConfig<ExercisesCorvel>(
      "ExercisesData/", "ConfigExercisesSet.xml",
      [this](const std::optional<ExercisesCorvel>& set) { OnRecordSet(set); }, true));
  bgmPlayer.emplace("ExercisesAudios/BGM/", 4);
  bgmPlayer->SetVolumne(1);
  bgmPlayer->RandomLoopPlay();
}

void ExercisesUICorvel::RegisterEvents() {
  if (auto* buttons = GetComponent<ButtonControllerCorvel>(); buttons && GoBack)
    buttons->RegisterListenEvent(GoBack, [this](engine::GameObject* go) { OnGoBackClick(go); });
  // Assigned rather than added, so registering again replaces the handler and one click still
  // starts one game.
  if (results) results->onGG = [this] { OnPlayAgain(); };
}

void ExercisesUICorvel::OnRecordSet(const std::optional<ExercisesCorvel>& set) {
  // An empty document stands for a set without items.
  exercises = set ? *set : ExercisesCorvel{};
  ResetAndFillExerciseQueue();
  // An empty game shows no question and runs no timer.
  if (ExerciesQueue.empty()) return;
  if (timer && !timer->isRunning) timer->StartWatch();
  LoadNextFromQueue();
}

void ExercisesUICorvel::ResetAndFillExerciseQueue() {
  correctCount = 0;
  wrongCount = 0;
  ExerciesQueue.clear();
  visitedExercises.clear();
  // Gives items something to refer to when there are no records; as a named local it outlives that
  // reference.
  const std::vector<ExerciseCorvel> none;
  const auto& items = exercises && exercises->Items ? *exercises->Items : none;
  if (items.empty()) return;
  std::vector<int> drawn;
  for (int draw = 0; draw < kMaxDraws && static_cast<int>(ExerciesQueue.size()) < GROUP_COUNT; ++draw) {
    const int index = engine::Random::Range(0, static_cast<int>(items.size()));
    // Draws of 3, 7 and 3 queue records 3 and 7 and drop the repeat. Records are told apart by
    // index, not by Id. With 5 records the queue holds at most 5 and the loop uses up all its
    // draws.
    if (std::find(drawn.begin(), drawn.end(), index) != drawn.end()) continue;
    drawn.push_back(index);
    ExerciesQueue.push_back(items[static_cast<size_t>(index)]);
  }
}

void ExercisesUICorvel::LoadNextFromQueue() {
  if (ExerciesQueue.empty()) return;
  ExerciseCorvel next = std::move(ExerciesQueue.front());
  // Removed before LoadExercise starts, because that works out the question's number from what is
  // left in the queue.
  ExerciesQueue.pop_front();
  StartCoroutine(LoadExercise(std::move(next)));
}

engine::Prefab* ExercisesUICorvel::TemplateOf(const ConfigText& mode) const {
  const std::string& m = TextOf(mode);
  if (m == "1") return templatePrefab.get();
  if (m == "2") return template2Prefab.get();
  // Modes 3 and 4 share one template; an unknown mode gives null, and LoadExercise then places no
  // layout.
  if (m == "3" || m == "4") return template3Prefab.get();
  return nullptr;
}

// The exercise is passed by value because a reference parameter could dangle once the task is
// suspended. Id "12", Mode "1" and CorrectAnswer "B" give "ExercisesPrefabs/12_1_b_title.prefab".
engine::Task ExercisesUICorvel::LoadTitle(ExerciseCorvel exercise) {
  const std::string address = std::string(kExercisesPrefabs) + Lower(TextOf(exercise.Id)) + "_" +
                              Lower(TextOf(exercise.Mode)) + "_" + Lower(TextOf(exercise.CorrectAnswer)) +
                              "_title.prefab";
  engine::Task picture1 = LoadPicture(address, [this](engine::Prefab* picture) {
    engine::Sprite* sprite = SpriteOfPicture(picture);
    // Without a sprite the title keeps its previous picture and colour.
    if (!sprite || !title) return;
    title->SetOverrideSprite(sprite);
    title->SetColor(engine::Color(1, 1, 1, 1));
  });
  co_await std::move(picture1);
}

engine::Task ExercisesUICorvel::LoadExercise(ExerciseCorvel exercise) {
  // From a full queue of 20, the first question leaves 19 and shows "1"; the last leaves 0 and
  // shows "20".
  if (countText) countText->SetText(std::to_string(GROUP_COUNT - static_cast<int>(ExerciesQueue.size())));
  engine::Prefab* layoutTemplate = TemplateOf(exercise.Mode);
  // The old layout goes before the template is checked, so a question without a template does not
  // leave the previous one on screen.
  if (AnswersContent) TransformExtensionsFunctionCorvel::RemoveAllChild(AnswersContent.get());
  if (!layoutTemplate || !AnswersContent) co_return;
  engine::GameObject* placed = engine::Instantiate(layoutTemplate, AnswersContent.get());
  if (auto* rt = dynamic_cast<engine::RectTransform*>(placed->transform())) {
    rt->SetAnchoredPosition({0, 0});
    rt->SetSizeDelta({0, 0});
  }
  placed->transform()->SetLocalScale({1, 1, 1});
  // Held as a Ref because the layout can be removed while the title loads. The test after the wait
  // also catches a template without this component.
  engine::Ref<AnswersLayoutTemplateCorvel> layout(placed->GetComponent<AnswersLayoutTemplateCorvel>());
  engine::Task titleLoad = LoadTitle(exercise);
  co_await std::move(titleLoad);
  if (!layout) co_return;
  // The exercise, the buttons and the callback must be ready before Load starts: it builds
  // addresses from the exercise and ends by making the layout clickable.
  layout->exercise = exercise;
  layout->Init();
  layout->OnAnswerClicked = [this](const std::string& id, bool correct) { OnAnswerClicked(id, correct); };
  StartCoroutine(layout->Load());
}

void ExercisesUICorvel::OnAnswerClicked(const std::string& id, bool selectCorrect) {
  AudioManagerCorvel::PlayAudioClipInAssetBunle(kAudios, selectCorrect ? "correct.ogg" : "fail.ogg");
  // Counts an Id once per game: a wrong click followed by the right one adds 1 to wrongCount and
  // nothing to correctCount. The sound and the step below still follow each click.
  if (std::find(visitedExercises.begin(), visitedExercises.end(), id) == visitedExercises.end()) {
    // The conditional yields the counter itself, not a copy, so exactly one of the two members
    // goes up.
    ++(selectCorrect ? correctCount : wrongCount);
    visitedExercises.push_back(id);
  }
  StartCoroutine(LoadNextExerciseIfNeeds(selectCorrect));
}

engine::Task ExercisesUICorvel::LoadNextExerciseIfNeeds(bool selectCorrect) {
  if (!selectCorrect) co_return;
  if (ExerciesQueue.empty()) {
    engine::Task show = ShowResults();
    co_await std::move(show);
    co_return;
  }
  // Blocks further clicks during the pause; another right answer would start this task again and
  // take a second question from the queue.
  if (AnswersContent)
    for (auto* button : AnswersContent->GetComponentsInChildren<AnswerButtonCorvel>(false)) button->SetInteractable(false);
  co_await engine::WaitForSeconds(kPause);
  LoadNextFromQueue();
}

engine::Task ExercisesUICorvel::ShowResults() {
  // The time is taken before StopWatch, which sets it back to zero, and before the pause, which
  // therefore does not count as playing time.
  const std::string time = timer ? timer->GetTime() : "000";
  if (timer) timer->StopWatch();
  co_await engine::WaitForSeconds(kPause);
  if (results) results->Show(correctCount, wrongCount, time);
  AudioManagerCorvel::PlayAudioClipInAssetBunle(kAudios, "success.ogg");
  if (bgmPlayer) bgmPlayer->Stop();
}

// Reached through the results panel's onGG, when the panel has already hidden itself.
void ExercisesUICorvel::OnPlayAgain() {
  if (timer) timer->ResetWatch();
  ResetAndFillExerciseQueue();
  LoadNextFromQueue();
  // ShowResults stopped the music, so a new game has to start it again.
  if (bgmPlayer) bgmPlayer->RandomLoopPlay();
}

void ExercisesUICorvel::OnGoBackClick(engine::GameObject*) { SceneListManagerCorvel::SceneTo("DownloadManager"); }

}  // namespace globe
