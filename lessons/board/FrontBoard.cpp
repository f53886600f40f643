/*
 * Runs a two-view board whose buttons work only after the click request has come back. Start sets
 * the opening state and sends two independent requests, one ending in BindButtons and the other
 * filling audioSource. The tab handlers then swap the views, and PlaneInit is the common reset of
 * panel, arrow and narration that both Start and the plane tab go through. toogle_ro holds the
 * panel state between presses, and scene references are tested before use.
 */
#include "lessons/board/FrontBoard.h"

#include "lessons/board/BoardKit.h"

#include "engine/core/Log.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"
#include "frame/lessonkit/StudentConstants.h"
#include "frame/lessonkit/Util.h"

using namespace engine;

namespace globe::board {

void FrontBoardUIManager::Reflect(TypeBuilder<FrontBoardUIManager>& t) {
  using M = FrontBoardUIManager;
  // planeTimeC, sectionTimeC and toogle_ro are not listed because Start and PlaneInit set them at
  // run time.
  t.Field("Mask", &M::Mask)
      .Field("map_recttransform", &M::map_recttransform)
      .Field("homeBtn", &M::homeBtn)
      .Field("toogleBtn", &M::toogleBtn)
      .Field("audioBtn", &M::audioBtn)
      .Field("planeBtn", &M::planeBtn)
      .Field("sectionBtn", &M::sectionBtn)
      .Field("InfoRectTransform", &M::InfoRectTransform)
      .Field("planeObject", &M::planeObject)
      .Field("sectionObject", &M::sectionObject)
      .Field("tipsObject", &M::tipsObject)
      .Field("selectedColor", &M::selectedColor)
      .Field("unSelectedColor", &M::unSelectedColor)
      .Field("audioSource", &M::audioSource)
      .Field("disableList", &M::disableList)
      .Method("PlaneInit", &M::PlaneInit);
}

void FrontBoardUIManager::Start() {
  // A view without an object or timeline leaves a null reference here, which each later use tests,
  // so such a view is still shown and hidden, just not animated.
  planeTimeC = Ref<TimeUIControllerUtil>(planeObject ? planeObject->GetComponent<TimeUIControllerUtil>() : nullptr);
  sectionTimeC = Ref<TimeUIControllerUtil>(sectionObject ? sectionObject->GetComponent<TimeUIControllerUtil>() : nullptr);
  Tint(planeBtn.get(), selectedColor);
  Tint(sectionBtn.get(), unSelectedColor);
  // Runs before the narration is requested, so it plays something here only if the audio source
  // already holds a clip.
  PlaneInit();
  AdaptiveUI();
  if (planeTimeC) planeTimeC->Init();
  // The section timeline is initialised now although its view is hidden just below: its tab only
  // resets and plays it.
  if (sectionTimeC) sectionTimeC->Init();
  StartCoroutine(LoadClickThenBind());
  SetShown(planeObject.get(), true);
  SetShown(sectionObject.get(), false);
  SetShown(tipsObject.get(), false);
  for (const Ref<GameObject>& go : disableList) SetShown(go.get(), false);
  if (Mask) Mask->gameObject()->SetActive(false);
  if (planeTimeC) planeTimeC->Play(-1);
  Ref<FrontBoardUIManager> self(this);
  // The callback may run after the manager or its audio source has gone, so both are tested on
  // arrival instead of being captured as plain pointers.
  StartCoroutine(Util::LoadFileFromAddress<AudioClip>(Row().NarrationAddress(), [self](AudioClip* clip) {
    if (!self || !self->audioSource) return;
    self->audioSource->SetClip(clip);
    // Arriving after the section tab (which pauses the narration), it waits for the plane tab.
    if (!self->sectionObject || !self->sectionObject->activeSelf()) self->audioSource->Play();
  }));
}

// The only path to BindButtons; until the request is answered, presses on the board's buttons
// reach no handler.
Task FrontBoardUIManager::LoadClickThenBind() {
  Ref<FrontBoardUIManager> self(this);
  return LoadClickThen(Row().board.AudioGroup() + "clickAudio.mp3", [self](AudioClip* click) {
    if (self) self->BindButtons(click);
  });
}

void FrontBoardUIManager::BindButtons(AudioClip* click) {
  using Handler = void (FrontBoardUIManager::*)(GameObject*);
  auto bind = [&](RectTransform* button, Handler handler) {
    // The inner lambda outlives this function, so it copies this and handler; the outer one may
    // capture by reference because it is used only below.
    BindPress(this, button, [this, handler](GameObject* pressed) { (this->*handler)(pressed); }, click);
  };
  bind(homeBtn.get(), &FrontBoardUIManager::OnHome);
  bind(audioBtn.get(), &FrontBoardUIManager::OnReplay);
  bind(toogleBtn.get(), &FrontBoardUIManager::OnPanelToggle);
  bind(planeBtn.get(), &FrontBoardUIManager::OnPlaneTab);
  bind(sectionBtn.get(), &FrontBoardUIManager::OnSectionTab);
}

// Returns panel, arrow and replay button to the open state at once, without animation, whatever
// state the section tab or the toggle left them in.
void FrontBoardUIManager::PlaneInit() {
  toogle_ro = 0;
  // Running slides and turns are killed first, otherwise they would go on overwriting the position
  // and angle set below.
  if (toogleBtn) DOKill(toogleBtn.get());
  if (InfoRectTransform) DOKill(InfoRectTransform.get());
  SetShown(audioBtn.get(), true);
  if (InfoRectTransform) {
    InfoRectTransform->gameObject()->SetActive(true);
    Vector2 at = InfoRectTransform->anchoredPosition();
    // Only y is reset; the panel keeps its horizontal place.
    at.y = 0;
    InfoRectTransform->SetAnchoredPosition(at);
  }
  if (toogleBtn) toogleBtn->SetLocalEulerAngles(Vector3(0, 0, 0));
  if (audioSource && audioSource->clip()) audioSource->Play();
}

void FrontBoardUIManager::OnHome(GameObject* pressed) {
  // The scene change is handed to the click animation as its callback instead of being made
  // directly here.
  Util::GlobalUIClickAnimation(RectOf(pressed), [] { SceneManager::LoadScene(StudentConstants::STUDENT_DOWNLOAD_MANAGER); });
}

void FrontBoardUIManager::OnReplay(GameObject* pressed) {
  Ref<AudioSource> source = audioSource;
  // Captures the source rather than the manager and tests it again when called; a replay before
  // the narration has arrived does nothing.
  Util::GlobalUIClickAnimation(RectOf(pressed), [source] {
    if (source && source->clip()) source->Play();
  });
}

void FrontBoardUIManager::OnPanelToggle(GameObject* pressed) {
  RectTransform* arrow = RectOf(pressed);
  Util::GlobalUIClickAnimation(arrow, nullptr);
  if (arrow) DOKill(arrow);
  // Ends a slide still under way, so a quick second press does not leave two tweens pulling the
  // panel to different heights.
  if (InfoRectTransform) DOKill(InfoRectTransform.get());
  // The exact comparison with 0 holds because the field is only ever assigned 0 or 180.
  toogle_ro = toogle_ro == 0 ? 180.0f : 0.0f;
  if (arrow) DOLocalRotate(arrow, Vector3(0, 0, toogle_ro), 0.2f);
  const bool open = toogle_ro == 0;
  SetShown(audioBtn.get(), open);
  if (!InfoRectTransform) return;
  // Both ends are absolute, so a press in mid-slide still lands correctly. A panel 400 units high
  // closes to 70 - 400 = -330 and opens to 0.
  DOAnchorPosY(InfoRectTransform.get(), open ? 0.0f : kClosedStrip - InfoRectTransform->rect().height, 0.75f);
}

// Needs a non-null pressed. The chosen colour goes to the image actually pressed, the other colour
// to the section button.
void FrontBoardUIManager::OnPlaneTab(GameObject* pressed) {
  if (Row().logsPlaneTab) Log::Info(pressed->name());
  Util::GlobalUIClickAnimation(RectOf(pressed), nullptr);
  if (auto* image = pressed->GetComponent<ui::Image>()) image->SetColor(selectedColor);
  Tint(sectionBtn.get(), unSelectedColor);
  // Needed after a visit to the section view, which deactivates the panel's object; this activates
  // it again and opens it even if it had been closed.
  PlaneInit();
  if (planeTimeC) {
    planeTimeC->ResetPause();
    planeTimeC->Play(-1);
  }
  if (sectionTimeC) sectionTimeC->ResetPause();
  SetShown(planeObject.get(), true);
  SetShown(sectionObject.get(), false);
  SetShown(tipsObject.get(), false);
  if (audioSource && audioSource->clip()) audioSource->Play();
}

// Needs a non-null pressed, like the plane tab. Panel state and arrow angle are left alone here,
// since PlaneInit resets them on the way back.
void FrontBoardUIManager::OnSectionTab(GameObject* pressed) {
  Util::GlobalUIClickAnimation(RectOf(pressed), nullptr);
  if (auto* image = pressed->GetComponent<ui::Image>()) image->SetColor(selectedColor);
  Tint(planeBtn.get(), unSelectedColor);
  if (sectionTimeC) {
    sectionTimeC->ResetPause();
    sectionTimeC->Play(-1);
  }
  if (planeTimeC) planeTimeC->ResetPause();
  SetShown(sectionObject.get(), true);
  SetShown(planeObject.get(), false);
  SetShown(tipsObject.get(), true);
  if (InfoRectTransform) InfoRectTransform->gameObject()->SetActive(false);
  if (audioSource && audioSource->clip()) audioSource->Pause();
}

}  // namespace globe::board
