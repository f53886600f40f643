/*
 * Fills a question's answer layout with pictures, judges clicks on its buttons and reports the
 * verdict. Init binds the buttons, and both it and the exercise must be in place before Load runs,
 * because Load walks answerButtons and builds its addresses from the exercise. Load hides the
 * layout, awaits LoadSpriteToAnswer for one button after another and then shows it. A click
 * travels from the button through OnAnswerButtonClick to the OnAnswerClicked callback. The derived
 * layout reuses this path, but first loads a content picture and places its markers.
 */
#include "overlays/Exercises/AnswersLayoutTemplateCorvel.h"

#include <algorithm>
#include <cctype>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "overlays/Exercises/QuizPictures.h"


namespace globe {

namespace {

// The lambda takes an unsigned char because tolower is undefined for negative values, which bytes
// above 127 are where char is signed.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// A null parent, a missing child and a missing component all give null, so callers test only the
// result.
template <typename T>
T* ChildComponent(engine::Transform* parent, const char* name) {
  engine::Transform* t = parent ? parent->Find(name) : nullptr;
  return t ? t->GetComponent<T>() : nullptr;
}

// The cast also gives null for a child whose transform is not a RectTransform.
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
  // A button that was not found stays in the list as an empty entry, hence the null tests in the
  // loops. Assigning the list instead of appending keeps it at four entries when Init runs again.
  answerButtons = {A, B, C, D};
  for (auto& button : answerButtons)
    if (button) button->OnClick = [this](AnswerButtonCorvel* btn) { OnAnswerButtonClick(btn); };
}

// With Id "12" and suffix "_a" this gives "ExercisesPrefabs/12_a.prefab". Without an exercise an
// empty ConfigText takes the place of the Id, so the empty optional is not read.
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
  // A local list keeps the loop independent of answerButtons, which Init may reassign while a
  // picture is awaited.
  std::vector<AnswerButtonCorvel*> buttons;
  for (const auto& button : answerButtons)
    if (button) buttons.push_back(button.get());
  for (AnswerButtonCorvel* button : buttons) {
    // This call is virtual, so layout 3 runs the same loop with its own way of loading.
    engine::Task load = LoadSpriteToAnswer(button);
    co_await std::move(load);
    // The layout may have gone during the wait; its members must not be touched then, so the task
    // ends without showing it.
    if (!self) co_return;
  }
  gameObject()->SetActive(true);
}

engine::Task AnswersLayoutTemplateCorvel::LoadSpriteToAnswer(AnswerButtonCorvel* target) {
  engine::Ref<AnswerButtonCorvel> button(target);
  // Binds the button's images and clears its verdict first, so the pictures have a place to go
  // even if Awake has not run yet.
  target->Init();
  const std::string letter = "_" + Letter(*target);
  bool hasBackground = false;
  // The flag lives in this task's frame, which stays alive while picture1 is awaited. It turns
  // true only when a sprite has really been set, so a failed load and a template without an image
  // look the same afterwards.
  engine::Task picture1 = LoadPicture(PictureAddress(letter), [button, &hasBackground](engine::Prefab* picture) {
    engine::Sprite* sprite = SpriteOfPicture(picture);
    if (!sprite || !button) return;
    button->SetButtonBG(sprite);
    hasBackground = true;
  });
  co_await std::move(picture1);
  if (!button) co_return;
  // A missing background (a failed load, or a picture without an image) switches the button's
  // own image off rather than leaving the template's placeholder.
  if (!hasBackground && button->background) button->background->SetEnabled(false);
  // For button "A" the suffix is "_a_xuanxiang". Unlike the background, a missing option picture
  // changes nothing on the button.
  engine::Task picture2 = LoadPicture(PictureAddress(letter + "_xuanxiang"), [button](engine::Prefab* picture) {
    if (engine::Sprite* sprite = SpriteOfPicture(picture); sprite && button) button->SetXuanXiangBG(sprite);
  });
  co_await std::move(picture2);
}

void AnswersLayoutTemplateCorvel::OnAnswerButtonClick(AnswerButtonCorvel* btn) {
  if (!exercise || !btn) return;
  // Both sides are lowered, so button "B" matches a CorrectAnswer of "b" or "B".
  const bool correct = Lower(btn->gameObject()->name()) == Lower(TextOf(exercise->CorrectAnswer));
  btn->SetState(correct ? AnswerButtonCorvel::State::RIGHT : AnswerButtonCorvel::State::WRONG);
  // Only the clicked button is blocked, so after a wrong answer the others can still be tried.
  btn->SetInteractable(false);
  if (OnAnswerClicked) OnAnswerClicked(TextOf(exercise->Id), correct);
}

void AnswerLayoutTempate3Corvel::Reflect(engine::TypeBuilder<AnswerLayoutTempate3Corvel>&) {}

void AnswerLayoutTempate3Corvel::Init() {
  AnswersLayoutTemplateCorvel::Init();
  // BG may be missing; ChildRect accepts the null parent and the markers then stay empty.
  engine::Transform* bg = transform()->Find("BG");
  ContentBG = ChildRect(transform(), "BG");
  MarkerA = ChildRect(bg, "MarkerA");
  MarkerB = ChildRect(bg, "MarkerB");
  MarkerC = ChildRect(bg, "MarkerC");
  MarkerD = ChildRect(bg, "MarkerD");
}

engine::Task AnswerLayoutTempate3Corvel::Load() {
  // Hidden while the content picture arrives too, not only the buttons' pictures. A layout is
  // removed only once it has been shown (or with the whole screen and its tasks).
  gameObject()->SetActive(false);
  engine::Task content = LoadContentBG();
  co_await std::move(content);
  // The base Load switches the object on at its end, so it has to come last; content loaded after
  // it would appear late on a visible layout.
  engine::Task buttons = AnswersLayoutTemplateCorvel::Load();
  co_await std::move(buttons);
}

engine::Task AnswerLayoutTempate3Corvel::LoadContentBG() {
  if (!exercise) co_return;
  engine::Ref<AnswerLayoutTempate3Corvel> self(this);
  const std::string address = std::string(kExercisesPrefabs) + TextOf(exercise->TitleBG) + ".prefab";
  engine::Task picture3 = LoadPicture(address, [this, self](engine::Prefab* picture) {
    engine::Sprite* sprite = SpriteOfPicture(picture);
    auto* image = self && ContentBG ? ContentBG->GetComponent<engine::ui::Image>() : nullptr;
    if (!sprite || !image) return;
    image->SetOverrideSprite(sprite);
    image->SetNativeSize();
  });
  co_await std::move(picture3);
  if (!self) co_return;
  // The markers are placed even if the content picture failed to load, since their positions come
  // from the exercise alone.
  SetMarkerPosition(MarkerA.get(), exercise->APos);
  SetMarkerPosition(MarkerB.get(), exercise->BPos);
  SetMarkerPosition(MarkerC.get(), exercise->CPos);
  SetMarkerPosition(MarkerD.get(), exercise->DPos);
}

void AnswerLayoutTempate3Corvel::SetMarkerPosition(engine::RectTransform* marker, const ConfigText& pos) {
  if (!marker) return;
  if (IsNullOrEmpty(pos)) {
    // Nothing here switches a marker on again. That is enough because the quiz screen places a new
    // layout for each question.
    marker->gameObject()->SetActive(false);
    return;
  }
  const engine::Vector2 xy = ExerciseCorvel::ToVector2(pos);
  // The configured y counts downwards while the UI's y grows upwards: (120, 45) puts the marker at
  // (120, -45).
  marker->SetAnchoredPosition({xy.x, -xy.y});
}

// One picture serves as both background and option picture. If it does not load, the button keeps
// the images it had.
engine::Task AnswerLayoutTempate3Corvel::LoadSpriteToAnswer(AnswerButtonCorvel* target) {
  engine::Ref<AnswerButtonCorvel> button(target);
  target->Init();
  engine::Task picture4 = LoadPicture(PictureAddress("_" + Letter(*target) + "_xuanxiang"), [button](engine::Prefab* picture) {
    engine::Sprite* sprite = SpriteOfPicture(picture);
    if (!sprite || !button) return;
    button->SetButtonBG(sprite);
    button->SetXuanXiangBG(sprite);
  });
  co_await std::move(picture4);
}

}  // namespace globe
