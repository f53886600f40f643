/*
 * Takes a board from start-up to its button presses. The loader fills a table of texts by ID and
 * then calls the manager back, which puts the views and the panel in their starting state, loads
 * the click sound and binds the buttons. From then on the name of the pressed object is the link:
 * a tab press uses it to find the panel's text in the table and to build the narration's address.
 * The panel and area toggles keep their state in two flags, which PlaneInit sets to closed and
 * shown.
 */
#include "lessons/board/BoardLesson.h"

#include "lessons/board/BoardKit.h"

#include <algorithm>
#include <exception>

#include "engine/content/TextAsset.h"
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

// --- the data loader -------------------------------------------------------------------------

void BoardDatas::ReadData(std::function<void()> callback) { StartCoroutine(Read(std::move(callback))); }

// The callback runs after a failed load or parse as well, with no texts in the table; the manager
// needs it to bind its buttons, the home button included.
Task BoardDatas::Read(std::function<void()> callback) {
  const std::string address = Row().DataAddress();
  bool arrived = false;
  std::string text;
  // The flag tells a file that never came from one that came empty; an empty text still goes to
  // the parser.
  Task load = Util::LoadFileFromAddress<TextAsset>(address, [&](TextAsset* asset) {
    arrived = true;
    text = asset->text();
  });
  co_await std::move(load);
  if (!arrived) {
    Log::Warning(address + " did not load: the board shows without texts");
  } else {
    try {
      // The assignment happens after a complete parse, so an exception leaves root as it was.
      root = Util::ReadFromXML<Root>(text);
      hasRoot = true;
    } catch (const std::exception& e) {
      Log::Warning(address + " is not a board data file (" + e.what() + "): the board shows without texts");
    }
  }
  // A repeated ID keeps its last entry, because each assignment replaces the one before.
  for (const SubTitle& entry : root.SubTitles) infoDic[entry.ID] = entry;
  if (callback) callback();
}

// --- the manager -----------------------------------------------------------------------------

void BoardUIManager::Reflect(TypeBuilder<BoardUIManager>& t) {
  using M = BoardUIManager;
  t.Field("Mask", &M::Mask)
      .Field("map_recttransform", &M::map_recttransform)
      .Field("homeBtn", &M::homeBtn)
      .Field("toogleBtn", &M::toogleBtn)
      .Field("audioBtn", &M::audioBtn)
      .Field("planeBtn", &M::planeBtn)
      .Field("sectionBtn", &M::sectionBtn)
      .Field("toogleDSState", &M::toogleDSState)
      .Field("DSStateSprites", &M::DSStateSprites)
      .Field("textInfoContent", &M::textInfoContent)
      .Field("InfoRectTransform", &M::InfoRectTransform)
      .Field("areaGroup", &M::areaGroup)
      .Field("planeObject", &M::planeObject)
      .Field("planeTimeC", &M::planeTimeC)
      .Field("sectionObject", &M::sectionObject)
      .Field("selectedColor", &M::selectedColor)
      .Field("unSelectedColor", &M::unSelectedColor)
      .Field("audioSource", &M::audioSource)
      .Method("PlaneInit", &M::PlaneInit);
}

void BoardUIManager::Start() {
  datas = Ref<BoardDatas>(AddDatas());
  // The load may finish after the manager is gone, so the callback checks a Ref before it touches
  // the manager.
  Ref<BoardUIManager> self(this);
  datas->ReadData([self] {
    if (self) self->OnDataLoaded();
  });
}

void BoardUIManager::OnDataLoaded() {
  planeTimeC = Ref<TimeUIControllerUtil>(planeObject ? planeObject->GetComponent<TimeUIControllerUtil>() : nullptr);
  sectionTimeC = Ref<TimeUIControllerUtil>(sectionObject ? sectionObject->GetComponent<TimeUIControllerUtil>() : nullptr);
  // Both tabs start in the selected colour; the first tab press dims the other one.
  Tint(planeBtn.get(), selectedColor);
  Tint(sectionBtn.get(), selectedColor);
  PlaneInit();
  AdaptiveUI();
  if (planeTimeC) planeTimeC->Init();
  if (sectionTimeC) sectionTimeC->Init();
  if (planeObject) planeObject->SetActive(false);
  if (sectionObject) sectionObject->SetActive(false);
  StartCoroutine(LoadClickThenBind());
  // The mask is hidden without waiting for the click sound, so the buttons may be visible shortly
  // before BindButtons has run.
  SetShown(Mask.get(), false);
}

Task BoardUIManager::LoadClickThenBind() {
  Ref<BoardUIManager> self(this);
  return LoadClickThen(Row().AudioGroup() + "clickAudio.mp3", [self](AudioClip* click) {
    if (self) self->BindButtons(click);
  });
}

void BoardUIManager::Bind(RectTransform* button, std::function<void(GameObject*)> handler, AudioClip* click) {
  BindPress(this, button, std::move(handler), click);
}

void BoardUIManager::BindButtons(AudioClip* click) {
  using Handler = void (BoardUIManager::*)(GameObject*);
  auto bind = [&](RectTransform* button, Handler handler) {
    // Capturing this is enough here: BindPress gets the manager as owner and skips the handler
    // once the owner is gone.
    Bind(button, [this, handler](GameObject* pressed) { (this->*handler)(pressed); }, click);
  };
  bind(homeBtn.get(), &BoardUIManager::OnHome);
  bind(audioBtn.get(), &BoardUIManager::OnReplay);
  bind(toogleBtn.get(), &BoardUIManager::OnPanelToggle);
  bind(planeBtn.get(), &BoardUIManager::OnPlaneTab);
  bind(sectionBtn.get(), &BoardUIManager::OnSectionTab);
  bind(toogleDSState.get(), &BoardUIManager::OnAreaToggle);
}

// Also registered by name in Reflect, so it can run again later: running tweens are stopped first,
// or they would move the panel away from the position set here.
void BoardUIManager::PlaneInit() {
  if (areaGroup) areaGroup->SetAlpha(1);
  if (toogleBtn) DOKill(toogleBtn.get());
  isToogleDSState = true;
  isToogleInitState = false;
  SetShown(audioBtn.get(), false);
  if (!InfoRectTransform) return;
  DOKill(InfoRectTransform.get());
  Vector2 at = InfoRectTransform->anchoredPosition();
  // Puts the panel 1.1 times its own height below zero: a height of 300 gives y = -330.
  at.y = -1.1f * InfoRectTransform->rect().height;
  InfoRectTransform->SetAnchoredPosition(at);
}

Task BoardUIManager::UpdateTextRectSize() {
  // The text was changed just before this task started; its height is read after the frame's end
  // so that the new text can be laid out first.
  co_await WaitForEndOfFrame();
  if (!InfoRectTransform) co_return;
  const float w = InfoRectTransform->rect().width;
  if (toogleBtn) {
    DOKill(toogleBtn.get());
    // An open panel turns its arrow back in 0.2 s; a closed one sets it at once, as the whole
    // panel is about to slide in. The flag must therefore be read before it is set to true below.
    DOLocalRotate(toogleBtn.get(), Vector3(0, 0, 0), isToogleInitState ? 0.2f : 0.0f);
  }
  DOKill(InfoRectTransform.get());
  const float textHeight = textInfoContent ? RectTransform::From(textInfoContent->transform())->rect().height : 0.0f;
  InfoRectTransform->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, w);
  // The panel is twice as high as its text, but not below the board's minimum: a text height of 80
  // gives 160, raised to 200 where the minimum is 200.
  InfoRectTransform->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, std::max(2 * textHeight, Row().minPanelHeight));
  SetShown(audioBtn.get(), true);
  isToogleInitState = true;
  DOAnchorPosY(InfoRectTransform.get(), kOpenY, 0.75f);
}

void BoardUIManager::OnHome(GameObject* pressed) {
  Util::GlobalUIClickAnimation(RectOf(pressed), [] { SceneManager::LoadScene(StudentConstants::STUDENT_DOWNLOAD_MANAGER); });
}

void BoardUIManager::OnReplay(GameObject* pressed) {
  Log::Info(pressed->name());
  // The callback holds the audio source itself, so it does not depend on the manager still being
  // there.
  Ref<AudioSource> source = audioSource;
  Util::GlobalUIClickAnimation(RectOf(pressed), [source] {
    if (source && source->clip()) source->Play();
  });
}

void BoardUIManager::OnPanelToggle(GameObject* pressed) {
  RectTransform* arrow = RectOf(pressed);
  Util::GlobalUIClickAnimation(arrow, nullptr);
  if (arrow) DOKill(arrow);
  if (InfoRectTransform) DOKill(InfoRectTransform.get());
  // The old state is kept because the arrow turns according to what the panel was, while the
  // button and the slide follow the new state.
  const bool wasOpen = isToogleInitState;
  isToogleInitState = !wasOpen;
  if (arrow) DOLocalRotate(arrow, wasOpen ? Vector3(0, 0, -180) : Vector3(0, 0, 0), 0.2f);
  SetShown(audioBtn.get(), isToogleInitState);
  if (!InfoRectTransform) return;
  // The closed position follows the current height, which changes with the text: a panel 300 high
  // goes 100 lower than one 200 high.
  DOAnchorPosY(InfoRectTransform.get(), isToogleInitState ? kOpenY : kClosedStrip - InfoRectTransform->rect().height,
               0.75f);
}

void BoardUIManager::OnPlaneTab(GameObject* pressed) { ShowView(pressed, true); }
void BoardUIManager::OnSectionTab(GameObject* pressed) { ShowView(pressed, false); }

// Shared by both tabs. Both time controllers are reset on every press, so the chosen view starts
// from its beginning even when its own tab is pressed again.
void BoardUIManager::ShowView(GameObject* pressed, bool plane) {
  Util::GlobalUIClickAnimation(RectOf(pressed), nullptr);
  if (auto* image = pressed->GetComponent<ui::Image>()) image->SetColor(selectedColor);
  Tint(plane ? sectionBtn.get() : planeBtn.get(), unSelectedColor);
  TimeUIControllerUtil* shown = plane ? planeTimeC.get() : sectionTimeC.get();
  TimeUIControllerUtil* other = plane ? sectionTimeC.get() : planeTimeC.get();
  if (shown) {
    shown->ResetAll();
    shown->Play(-1);
  }
  if (other) other->ResetAll();
  if (planeObject) planeObject->SetActive(plane);
  if (sectionObject) sectionObject->SetActive(!plane);
  if (datas) {
    // Without an entry under the pressed name the panel keeps its text and position, but the
    // narration is still requested.
    auto it = datas->infoDic.find(pressed->name());
    if (it != datas->infoDic.end()) {
      if (textInfoContent) textInfoContent->SetText(it->second.Content);
      StartCoroutine(UpdateTextRectSize());
    }
  }
  RequestNarration(pressed->name());
}

void BoardUIManager::SilenceNarration() {
  if (audioSource && audioSource->clip()) audioSource->Pause();
  // Raising the number makes any narration still loading out of date, so it cannot start after the
  // silence.
  ++narrationRequest_;
}

void BoardUIManager::RequestNarration(const std::string& name) {
  SilenceNarration();
  // Read after SilenceNarration has raised it. If one press gets 5 and the next gets 6, the clip
  // of the first arrives with 5, no longer matches and is dropped.
  const int request = narrationRequest_;
  Ref<BoardUIManager> self(this);
  StartCoroutine(Util::LoadFileFromAddress<AudioClip>(Row().AudioGroup() + name + ".ogg", [self, request](AudioClip* clip) {
    // A press made since then has its own narration coming (or none); this one is too late.
    if (!self || request != self->narrationRequest_ || !self->audioSource) return;
    self->audioSource->SetClip(clip);
    self->audioSource->Play();
  }));
}

void BoardUIManager::OnAreaToggle(GameObject* pressed) {
  Util::GlobalUIClickAnimation(RectOf(pressed), nullptr);
  const bool wasShown = isToogleDSState;
  isToogleDSState = !wasShown;
  // Sprite 1 is the look for a hidden area group, sprite 0 for a shown one; with too few sprites
  // the button keeps its picture and the group still switches.
  const size_t look = wasShown ? 1 : 0;
  if (auto* image = pressed->GetComponent<ui::Image>(); image && look < DSStateSprites.size())
    image->SetSprite(DSStateSprites[look].get());
  // Hides the group through its alpha, so its object stays active.
  if (areaGroup) areaGroup->SetAlpha(isToogleDSState ? 1.0f : 0.0f);
}

}  // namespace globe::board
