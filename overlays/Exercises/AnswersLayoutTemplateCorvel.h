// The quiz's answer layouts: the root component of a layout template with the answer buttons
// "A" to "D".
//
// AnswersLayoutTemplateCorvel (layouts 1 and 2): each button gets a background picture
// "ExercisesPrefabs/{Id}_{a..d}.prefab" and an option picture "{Id}_{a..d}_xuanxiang.prefab".
// AnswerLayoutTempate3Corvel (layout 3): a content picture "BG" ("ExercisesPrefabs/" + TitleBG +
// ".prefab") with the letter markers "BG/MarkerA".."BG/MarkerD" placed on it at APos..DPos (UI
// units right and down from the anchor), and buttons showing their option picture only.
//
// Load keeps the layout's object switched off until all four buttons have been given their
// pictures, loaded one after another in A-D order. A click is right when the button's name is
// CorrectAnswer (ignoring case); the button shows its verdict and takes no further clicks, and
// OnAnswerClicked(Id, verdict) tells the quiz screen.
//
// Registered as "AnswersLayoutTemplateCorvel" and "AnswerLayoutTempate3Corvel" (no scene fields).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tasks/Task.h"
#include "frame/config/ExercisesCorvel.h"
#include "overlays/Exercises/AnswerButtonCorvel.h"

namespace engine {
class RectTransform;
}

namespace globe {

class AnswersLayoutTemplateCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("AnswersLayoutTemplateCorvel")
  static void Reflect(engine::TypeBuilder<AnswersLayoutTemplateCorvel>& t);

  std::optional<ExerciseCorvel> exercise;
  std::function<void(const std::string& id, bool correct)> OnAnswerClicked;
  engine::Ref<AnswerButtonCorvel> A, B, C, D;
  std::vector<engine::Ref<AnswerButtonCorvel>> answerButtons;

  void Awake() override { Init(); }

  // Finds A to D and points their OnClick here; calling it again gives the same result.
  virtual void Init();
  virtual engine::Task LoadSpriteToAnswer(AnswerButtonCorvel* button);
  virtual engine::Task Load();
  void OnAnswerButtonClick(AnswerButtonCorvel* btn);

 protected:
  // The content address of a picture of this question: "ExercisesPrefabs/{Id}{suffix}.prefab".
  std::string PictureAddress(const std::string& suffix) const;
  // The button's name in lower case ("a".."d").
  static std::string Letter(const AnswerButtonCorvel& button);
};

class AnswerLayoutTempate3Corvel : public AnswersLayoutTemplateCorvel {
 public:
  ENGINE_TYPE_NAME("AnswerLayoutTempate3Corvel")
  static void Reflect(engine::TypeBuilder<AnswerLayoutTempate3Corvel>& t);

  engine::Ref<engine::RectTransform> ContentBG;
  engine::Ref<engine::RectTransform> MarkerA, MarkerB, MarkerC, MarkerD;

  void Init() override;
  engine::Task LoadSpriteToAnswer(AnswerButtonCorvel* button) override;
  engine::Task Load() override;
  engine::Task LoadContentBG();
  // An absent or empty pos hides the marker; else it goes to (x, -y) of ToVector2(pos).
  static void SetMarkerPosition(engine::RectTransform* marker, const ConfigText& pos);
};

}  // namespace globe
