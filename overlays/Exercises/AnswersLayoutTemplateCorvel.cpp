#include "overlays/Exercises/AnswersLayoutTemplateCorvel.h"

#include <algorithm>
#include <cctype>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "overlays/Exercises/QuizPictures.h"

ENGINE_REGISTER_TYPE(globe::AnswersLayoutTemplateCorvel, engine::MonoBehaviour, "AnswersLayoutTemplateCorvel")
ENGINE_REGISTER_TYPE(globe::AnswerLayoutTempate3Corvel, globe::AnswersLayoutTemplateCorvel, "AnswerLayoutTempate3Corvel")

namespace globe {

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

template <typename T>
T* ChildComponent(engine::Transform* parent, const char* name) {
  engine::Transform* t = parent ? parent->Find(name) : nullptr;
  return t ? t->GetComponent<T>() : nullptr;
}

engine::RectTransform* ChildRect(engine::Transform* parent, const char* name) {
  return parent ? dynamic_cast<engine::RectTransform*>(parent->Find(name)) : nullptr;
}

}  // namespace

void AnswersLayoutTemplateCorvel::Reflect(engine::TypeBuilder<AnswersLayoutTemplateCorvel>&) {}

void AnswersLayoutTemplateCorvel::Init() {
  A = ChildComponent<AnswerButtonCorvel>(transform(), "A");
  B = ChildComponent<AnswerButtonCorvel>(transform(), "B");
  C = ChildComponent<AnswerButtonCorvel>(transform(), "C");
  D = ChildComponent<AnswerButtonCorvel>(transform(), "D");
  answerButtons = {A, B, C, D};
  for (auto& button : answerButtons)
    if (button) button->OnClick = [this](AnswerButtonCorvel* btn) { OnAnswerButtonClick(btn); };
}

std::string AnswersLayoutTemplateCorvel::PictureAddress(const std::string& suffix) const {
  return std::string(kExercisesPrefabs) + TextOf(exercise ? exercise->Id : ConfigText{}) + suffix + ".prefab";
}

std::string AnswersLayoutTemplateCorvel::Letter(const AnswerButtonCorvel& button) {
  return Lower(button.gameObject()->name());
}

engine::Task AnswersLayoutTemplateCorvel::Load() {
  // The quiz screen runs this task, so the layout may be removed while a picture is awaited.
  engine::Ref<AnswersLayoutTemplateCorvel> self(this);
  gameObject()->SetActive(false);
  const auto buttons = answerButtons;
  for (const auto& button : buttons) {
    if (button) co_await LoadSpriteToAnswer(button);
    if (!self) co_return;
  }
  gameObject()->SetActive(true);
}

engine::Task AnswersLayoutTemplateCorvel::LoadSpriteToAnswer(engine::Ref<AnswerButtonCorvel> button) {
  button->Init();
  const std::string letter = "_" + Letter(*button);
  bool hasBackground = false;
  co_await LoadPicture(PictureAddress(letter), [button, &hasBackground](engine::Prefab* picture) {
    engine::Sprite* sprite = SpriteOfPicture(picture);
    if (!sprite || !button) return;
    button->SetButtonBG(sprite);
    hasBackground = true;
  });
  if (!button) co_return;
  // A missing background (a failed load, or a picture without an image) switches the button's
  // own image off rather than leaving the template's placeholder.
  if (!hasBackground && button->background) button->background->SetEnabled(false);
  co_await LoadPicture(PictureAddress(letter + "_xuanxiang"), [button](engine::Prefab* picture) {
    if (engine::Sprite* sprite = SpriteOfPicture(picture); sprite && button) button->SetXuanXiangBG(sprite);
  });
}

void AnswersLayoutTemplateCorvel::OnAnswerButtonClick(AnswerButtonCorvel* btn) {
  if (!exercise || !btn) return;
  const bool correct = Lower(btn->gameObject()->name()) == Lower(TextOf(exercise->CorrectAnswer));
  btn->SetState(correct ? AnswerButtonCorvel::State::RIGHT : AnswerButtonCorvel::State::WRONG);
  btn->SetInteractable(false);
  if (OnAnswerClicked) OnAnswerClicked(TextOf(exercise->Id), correct);
}

void AnswerLayoutTempate3Corvel::Reflect(engine::TypeBuilder<AnswerLayoutTempate3Corvel>&) {}

void AnswerLayoutTempate3Corvel::Init() {
  AnswersLayoutTemplateCorvel::Init();
  engine::Transform* bg = transform()->Find("BG");
  ContentBG = ChildRect(transform(), "BG");
  MarkerA = ChildRect(bg, "MarkerA");
  MarkerB = ChildRect(bg, "MarkerB");
  MarkerC = ChildRect(bg, "MarkerC");
  MarkerD = ChildRect(bg, "MarkerD");
}

engine::Task AnswerLayoutTempate3Corvel::Load() {
  engine::Ref<AnswerLayoutTempate3Corvel> self(this);
  // Hidden while the content picture arrives too, not only the buttons' pictures.
  gameObject()->SetActive(false);
  co_await LoadContentBG();
  if (self) co_await AnswersLayoutTemplateCorvel::Load();
}

engine::Task AnswerLayoutTempate3Corvel::LoadContentBG() {
  if (!exercise) co_return;
  engine::Ref<AnswerLayoutTempate3Corvel> self(this);
  const std::string address = std::string(kExercisesPrefabs) + TextOf(exercise->TitleBG) + ".prefab";
  co_await LoadPicture(address, [this, self](engine::Prefab* picture) {
    engine::Sprite* sprite = SpriteOfPicture(picture);
    auto* image = self && ContentBG ? ContentBG->GetComponent<engine::ui::Image>() : nullptr;
    if (!sprite || !image) return;
    image->SetOverrideSprite(sprite);
    image->SetNativeSize();
  });
  if (!self) co_return;
  SetMarkerPosition(MarkerA.get(), exercise->APos);
  SetMarkerPosition(MarkerB.get(), exercise->BPos);
  SetMarkerPosition(MarkerC.get(), exercise->CPos);
  SetMarkerPosition(MarkerD.get(), exercise->DPos);
}

void AnswerLayoutTempate3Corvel::SetMarkerPosition(engine::RectTransform* marker, const ConfigText& pos) {
  if (!marker) return;
  if (IsNullOrEmpty(pos)) {
    marker->gameObject()->SetActive(false);
    return;
  }
  const engine::Vector2 xy = ExerciseCorvel::ToVector2(pos);
  marker->SetAnchoredPosition({xy.x, -xy.y});
}

engine::Task AnswerLayoutTempate3Corvel::LoadSpriteToAnswer(engine::Ref<AnswerButtonCorvel> button) {
  button->Init();
  co_await LoadPicture(PictureAddress("_" + Letter(*button) + "_xuanxiang"), [button](engine::Prefab* picture) {
    engine::Sprite* sprite = SpriteOfPicture(picture);
    if (!sprite || !button) return;
    button->SetButtonBG(sprite);
    button->SetXuanXiangBG(sprite);
  });
}

}  // namespace globe
