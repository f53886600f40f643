// ExercisesUICorvel: the quiz screen. A game draws 20 different questions at random from
// "ExercisesData/ConfigExercisesSet.xml" and shows them one by one: the number of the question,
// its title picture "ExercisesPrefabs/{Id}_{Mode}_{CorrectAnswer}_title.prefab" (lower case) and
// the answer layout of its Mode ("1" layout 1, "2" layout 2, "3" or "4" layout 3; any other value
// none). A question counts by its first answer; only the right answer moves on (after 1 s). The
// stopwatch runs from the record set's arrival (or play-again) to the last right answer; 1 s later
// the results panel shows the counts and the time. Sounds "ExercisesAudios/{correct,fail,success}.ogg"
// mark the answers and the end, and a random playlist of "ExercisesAudios/BGM/bgm1..4.ogg" plays.
// The back button returns to the overlay catalogue.
//
// An empty record set (or one that does not load) gives an empty game: no question, the timer
// does not run, and back still works.
//
// Registered as "ExercisesUICorvel"; scene fields: GoBack, title, countText, AnswersContent,
// timer, results, templatePrefab, template2Prefab, template3Prefab.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tasks/Task.h"
#include "frame/common/BGMPlayerCorvel.h"
#include "frame/config/ExercisesCorvel.h"
#include "overlays/Exercises/ExerciseResultsCorvel.h"
#include "overlays/Exercises/ExercicesTimerCorvel.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace globe {

class ExercisesUICorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("ExercisesUICorvel")
  static void Reflect(engine::TypeBuilder<ExercisesUICorvel>& t);

  // Common
  engine::Ref<engine::GameObject> GoBack;
  engine::Ref<engine::ui::Image> title;
  engine::Ref<engine::ui::Text> countText;
  engine::Ref<engine::Transform> AnswersContent;
  engine::Ref<ExercicesTimerCorvel> timer;
  engine::Ref<ExerciseResultsCorvel> results;
  // Answer layout templates
  engine::Ref<engine::Prefab> templatePrefab;
  engine::Ref<engine::Prefab> template2Prefab;
  engine::Ref<engine::Prefab> template3Prefab;

  std::optional<ExercisesCorvel> exercises;
  int correctCount = 0;
  int wrongCount = 0;
  std::deque<ExerciseCorvel> ExerciesQueue;
  std::vector<std::string> visitedExercises;
  static constexpr int GROUP_COUNT = 20;
  std::optional<BGMPlayerCorvel> bgmPlayer;

  void Start() override;

  void RegisterEvents();
  // Both counts to 0, the queue and the visited list emptied, then up to 10000 draws fill the
  // queue with up to GROUP_COUNT different records.
  void ResetAndFillExerciseQueue();
  engine::Task LoadTitle(ExerciseCorvel exercise);
  engine::Task LoadExercise(ExerciseCorvel exercise);
  void OnAnswerClicked(const std::string& id, bool selectCorrect);
  engine::Task LoadNextExerciseIfNeeds(bool selectCorrect);
  engine::Task ShowResults();
  void OnPlayAgain();
  void OnGoBackClick(engine::GameObject* button);

 private:
  void OnRecordSet(const std::optional<ExercisesCorvel>& set);
  // Starts LoadExercise with the next question of the queue, if there is one.
  void LoadNextFromQueue();
  engine::Prefab* TemplateOf(const ConfigText& mode) const;
};

}  // namespace globe
