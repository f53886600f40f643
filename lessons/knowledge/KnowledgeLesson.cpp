/*
 * Runs a knowledge lesson in which a button press becomes a choice that repaints the globe,
 * switches masked canvas groups and fills panels. The components hold no pointers to each other:
 * they meet in a per-module set of events, found through the row that each one returns from
 * KRow(). The button canvas raises a flag on displayUI, the mask control passes it to the masks it
 * collected, and the item itself travels by value on openDetail or openKnowledge. Masks react only
 * once they have been collected, and subscribers hear only what is raised while they are enabled.
 */
#include "lessons/knowledge/KnowledgeLesson.h"

#include <map>
#include <utility>

#include "ar/lesson/LumavoModelTrackableHandler.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Subscribers.h"
#include "engine/scene/Transform.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "frame/common/AudioManagerCorvel.h"
#include "frame/common/UtilitiesCorvel.h"
#include "frame/lessonkit/Util.h"

namespace globe::knowledge {

namespace {
// Each tag pairs with the subscribing object to form the handler's key, so OnDisable can remove
// exactly the handler that OnEnable added. Handlers of one object on the same event need different
// tags.
constexpr uintptr_t kDisplayTag = 1;
constexpr uintptr_t kPlainARTag = 2;
constexpr uintptr_t kFoundTag = 3;
constexpr uintptr_t kOpenTag = 4;

// Created on first use and keyed by module name. Inserting into a std::map moves no existing
// entry, so a reference returned by EventsOf stays valid while other modules are added.
std::map<std::string, KnowledgeEvents, std::less<>>& AllEvents() {
  static std::map<std::string, KnowledgeEvents, std::less<>> events;
  return events;
}

void SetShown(engine::CanvasGroup* group, bool shown) { arframe::CanvasControl::SetAlpha(group, shown ? 1.0f : 0.0f); }
}  // namespace

// The entry is made by whoever asks first, so subscribers and raisers may come in either order.
// Rows with the same module name share one set of events.
KnowledgeEvents& EventsOf(const KnowledgeRow& row) {
  auto& all = AllEvents();
  auto it = all.find(row.module);
  if (it == all.end()) it = all.emplace(std::string(row.module), KnowledgeEvents{}).first;
  return it->second;
}

// Drops every module's handlers at once and ends the life of any reference obtained earlier from
// EventsOf, so callers must ask for it again.
void ResetEvents() { AllEvents().clear(); }

std::string AudioGroup() { return engine::SceneManager::GetActiveScene().name() + "Audio/"; }

void PlayClickAudio(std::function<void()> done) {
  if (done)
    AudioManagerCorvel::PlayAudioClipInAssetBunle(AudioGroup(), "click.mp3", std::move(done));
  else
    AudioManagerCorvel::PlayAudioClipInAssetBunle(AudioGroup(), "click.mp3");
}

// The stop comes before the name check: even a refused name silences the previous item's
// narration, which would otherwise go on under the new item's text.
void PlayNarration(const Knowledge& item) {
  AudioManagerCorvel::StopAllClips();
  if (!IsSimpleName(item.ID)) {
    // Two panels narrate one choice in the same frame: one line says it.
    static int64_t warnedFrame = -1;
    // Only the latest warning is remembered, by frame and ID. The same ID twice in frame 10 gives
    // one line; another ID in frame 10, or the same ID in frame 11, gives a new one.
    static std::string warnedId;
    if (warnedFrame == engine::Time::frameCount() && warnedId == item.ID) return;
    warnedFrame = engine::Time::frameCount();
    warnedId = item.ID;
    engine::Log::Warning("Knowledge item '" + item.Code + "': narration name '" + item.ID +
                         "' is not a simple name; nothing is played");
    return;
  }
  AudioManagerCorvel::PlayAudioClipInAssetBunle(AudioGroup(), item.ID + ".ogg");
}

void LoadListSprite(engine::MonoBehaviour* owner, const Knowledge& item, const char* field, const std::string& address,
                    std::function<void(engine::Sprite*)> done) {
  if (!IsContentKey(address)) {
    engine::Log::Warning("Knowledge item '" + item.Code + "': " + field + " '" + address +
                         "' is not a content address; nothing is loaded");
    return;
  }
  // The load runs as the owner's coroutine and done moves into its callback, since this function
  // returns before the sprite arrives. A load that yields no sprite never calls done, so whatever
  // the caller showed before stays.
  owner->StartCoroutine(UtilitiesCorvel::LoadAssetAsyncFromAssetBundle<engine::Sprite>(
      "", address, [done = std::move(done)](engine::Sprite* s) {
        if (s && done) done(s);
      }));
}

// --- CanvasGroupMask --------------------------------------------------------------------------

void CanvasGroupMask::Reflect(engine::TypeBuilder<CanvasGroupMask>& t) {
  t.Field("uiStateMask", &CanvasGroupMask::uiStateMask).Method("Judge", &CanvasGroupMask::Judge);
}

void CanvasGroupMask::Awake() { canvasGroup = GetComponent<engine::CanvasGroup>(); }

// With uiStateMask 24 (16 + 8), a raised 8 gives 24 & 8 = 8 and shows the group, while a raised 4
// gives 0 and hides it. A uiStateMask of 0 keeps the group hidden for every flag.
void CanvasGroupMask::Judge(int mask) {
  if (!canvasGroup) return;
  SetShown(canvasGroup.get(), (mask & uiStateMask) != 0);
}

// --- KnowledgeMeta ----------------------------------------------------------------------------

void KnowledgeMeta::Reflect(engine::TypeBuilder<KnowledgeMeta>& t) {
  t.Field("detailCode", &KnowledgeMeta::detailCode)
      .Field("detailSprite", &KnowledgeMeta::detailSprite)
      .Field("uiStateMask", &KnowledgeMeta::uiStateMask);
}

// --- KnowledgeBtnCanvas -----------------------------------------------------------------------

void KnowledgeBtnCanvas::Reflect(engine::TypeBuilder<KnowledgeBtnCanvas>& t) {
  t.Field("rightTop", &KnowledgeBtnCanvas::rightTop)
      .Field("centerBottom", &KnowledgeBtnCanvas::centerBottom)
      .Method("ShowEventBtnCanvas", &KnowledgeBtnCanvas::ShowEventBtnCanvas)
      .Method("HandleDetailClick", &KnowledgeBtnCanvas::HandleDetailClick);
}

void KnowledgeBtnCanvas::Awake() {
  // Awake and Start test the same row flag in opposite senses, so the setup runs in exactly one of
  // them and no button is bound twice.
  if (KRow().firstFrameSetup) return;
  LoadData();
  RegisterEventListener();
  RegisterTrackFoundHandler();
}

void KnowledgeBtnCanvas::Start() {
  if (!KRow().firstFrameSetup) return;
  LoadData();
  RegisterEventListener();
  RegisterTrackFoundHandler();
}

void KnowledgeBtnCanvas::OnEnable() {
  arframe::EventDelegation::plainAR(Row()) += engine::OwnedBy<>(this, kPlainARTag, [this] { HandlePlainAR(); });
}

void KnowledgeBtnCanvas::OnDisable() { arframe::EventDelegation::plainAR(Row()) -= engine::HandlerKey{this, kPlainARTag}; }

void KnowledgeBtnCanvas::LoadData() {
  StartCoroutine(list.Load(std::string(KRow().configGroup), [this] { HandleListReady(); }));
}

void KnowledgeBtnCanvas::HandleListReady() {
  // The first choice is usually made when the globe arrives, before the list has loaded, and then
  // counted its code as unlisted. Give that choice what the list holds for it now; the selection
  // marks, textures and animator state did not depend on the list and stay as they are.
  if (!knowledgeMeta) return;
  if (const Knowledge* item = list.Find(knowledgeMeta->detailCode)) ShowChoice(item);
}

// Collected afresh on each call, so the result follows the current hierarchy. Without rightTop it
// is empty, and the callers then bind, mark or choose nothing.
std::vector<engine::ui::Button*> KnowledgeBtnCanvas::KnowledgeButtons() const {
  if (!rightTop) return {};
  return rightTop->GetComponentsInChildren<engine::ui::Button>(true);
}

void KnowledgeBtnCanvas::RegisterEventListener() {
  engine::Ref<KnowledgeBtnCanvas> self(this);
  // The panel modes wait for the click to end because their choice leads to narration, which
  // starts by stopping all clips and would cut the click short. In DetailButton mode a choice
  // starts no narration, so it is made while the click still sounds.
  const bool afterClick = KRow().detail != DetailMode::DetailButton;
  for (engine::ui::Button* button : KnowledgeButtons()) {
    // The callbacks hold Refs and test them when they run, because the button or this component
    // may be gone by the time the click has sounded.
    engine::Ref<engine::ui::Button> b(button);
    if (afterClick)
      // Two presses within one click's length: the click restarts and only the later choice runs.
      BindClickListener(button, [self, b] {
        PlayClickAudio([self, b] {
          if (self && b) self->HandleKnowledgeClick(b.get());
        });
      });
    else
      BindClickListener(button, [self, b] {
        PlayClickAudio();
        if (self && b) self->HandleKnowledgeClick(b.get());
      });
  }
  if (centerBottom && KRow().detail == DetailMode::DetailButton) {
    std::vector<engine::ui::Button*> below = centerBottom->GetComponentsInChildren<engine::ui::Button>(true);
    if (!below.empty())
      BindClickListener(below.front(), [self] {
        // Two presses within one click's length: the click restarts and only its last end runs.
        PlayClickAudio([self] {
          if (self) self->HandleDetailClick();
        });
      });
  }
  LoadARMaskCanvas();
}

void KnowledgeBtnCanvas::RegisterTrackFoundHandler() {
  LumavoModelTrackableHandler* hub = arframe::SceneHub();
  if (!hub) return;
  hub->OnFound += engine::OwnedBy<std::string>(this, kFoundTag, [this](std::string name) { ShowTrackFoundUI(name); });
  foundHub_ = hub;
}

void KnowledgeBtnCanvas::HandlePlainAR() {
  // Raised before the choice below: every displayUI flag re-judges all collected masks, so the
  // last one raised decides what is visible. The other order would leave AR_LOST in place of the
  // choice's flag.
  if (KRow().detail != DetailMode::TwoLevelPanels) EventsOf(KRow()).displayUI(KRow().flags.AR_LOST);
  ShowEventBtnCanvas();
  if (LumavoModelTrackableHandler* hub = arframe::SceneHub()) hub->SetToLostMode();
}

void KnowledgeBtnCanvas::ShowEventBtnCanvas() {
  std::vector<engine::ui::Button*> buttons = KnowledgeButtons();
  if (buttons.empty()) return;
  HandleKnowledgeClick(buttons.front());
  // ShowChoice raises a button's own set only for a listed code. This second raise covers an
  // unlisted first button; for a listed one it repeats the same value and changes nothing.
  if (KRow().detail == DetailMode::TwoLevelPanels)
    if (auto* meta = buttons.front()->GetComponent<KnowledgeMeta>()) EventsOf(KRow()).displayUI(meta->uiStateMask);
}

void KnowledgeBtnCanvas::ShowTrackFoundUI(const std::string&) {
  // Finding the target again keeps the user's choice, since knowledgeMeta is already set by then.
  if (!knowledgeMeta) ShowEventBtnCanvas();
}

engine::MeshRenderer* KnowledgeBtnCanvas::KnowledgeArea() const {
  LumavoModelTrackableHandler* hub = arframe::SceneHub();
  engine::GameObject* content = hub ? hub->ModelContent() : nullptr;
  if (!content) return nullptr;
  engine::Transform* area = content->transform()->Find(std::string(KRow().areaPath));
  return area ? area->GetComponent<engine::MeshRenderer>() : nullptr;
}

void KnowledgeBtnCanvas::HandleKnowledgeClick(engine::ui::Button* button) {
  if (!button) return;
  for (engine::ui::Button* b : KnowledgeButtons())
    if (engine::Transform* mark = b->transform()->Find("Select_Image")) mark->gameObject()->SetActive(false);
  if (engine::Transform* mark = button->transform()->Find("Select_Image")) mark->gameObject()->SetActive(true);
  // Replaced even when the button carries no KnowledgeMeta. The selection mark has then moved, but
  // no flag, texture or panel changes, and the detail button does nothing until another choice.
  knowledgeMeta = button->GetComponent<KnowledgeMeta>();
  if (!knowledgeMeta) return;
  ShowChoice(list.Find(knowledgeMeta->detailCode));
  const std::string code = knowledgeMeta->detailCode;
  engine::Ref<KnowledgeBtnCanvas> self(this);
  // Nothing is inserted between textureFolder and the code, so a folder "T/" and code "A1" give
  // "T/A1/earthN.png", while "T" would give "TA1/earthN.png".
  const std::string folder = std::string(KRow().textureFolder) + code + "/";
  // The renderer is passed as a lookup rather than a pointer, so the painter gets the area that
  // exists when it asks, or null if this component or the model content is gone.
  painter_.Paint(this, folder + "earthN.png", folder + "earthS.png",
                 [self]() -> engine::MeshRenderer* { return self ? self->KnowledgeArea() : nullptr; });
  if (KRow().detail == DetailMode::TwoLevelPanels) PlayCodeState(code);
}

// Needs knowledgeMeta to be set, as both callers check first. It may run twice for one choice,
// with null before the list loads and with the item afterwards, so everything raised here must
// bear repeating.
void KnowledgeBtnCanvas::ShowChoice(const Knowledge* item) {
  const MaskFlags& f = KRow().flags;
  KnowledgeEvents& events = EventsOf(KRow());
  if (KRow().detail == DetailMode::TwoLevelPanels) {
    if (item) events.displayUI(knowledgeMeta->uiStateMask);
  } else {
    events.displayUI(item ? f.WITH_DETAIL_BTN : f.WITHOUT_DETAIL_BTN);
  }
  // The panels copy the item: the event never refers into the list.
  if (KRow().detail != DetailMode::DetailButton)
    events.openKnowledge(item ? std::optional<Knowledge>(*item) : std::nullopt);
}

void KnowledgeBtnCanvas::PlayCodeState(const std::string& code) {
  if (auto* animator = engine::FindObjectOfType<engine::Animator>()) animator->Play(code, -1, 0.0f);
}

void KnowledgeBtnCanvas::HandleDetailClick() {
  if (!knowledgeMeta) return;
  // Looked up at press time, so a choice made before the list loaded opens its detail as soon as
  // the list holds its code.
  const Knowledge* item = list.Find(knowledgeMeta->detailCode);
  if (!item) return;
  KnowledgeEvents& events = EventsOf(KRow());
  events.displayUI(KRow().flags.DETAIL_DISPLAY);
  events.openDetail(*item, knowledgeMeta->detailSprite);
}

// --- MaskCanvasControl ------------------------------------------------------------------------

void MaskCanvasControl::Awake() {
  if (!KRow().firstFrameSetup) CollectAndJudge();
}

void MaskCanvasControl::Start() {
  if (KRow().firstFrameSetup) CollectAndJudge();
}

void MaskCanvasControl::CollectAndJudge() {
  canvasGroupMasks.clear();
  for (CanvasGroupMask* mask : engine::FindObjectsOfType<CanvasGroupMask>()) {
    // This may run before a mask's own Awake has fetched its canvas group, and Judge ignores a
    // mask without one. Filling it here makes the INIT judgement below reach every mask that has a
    // group.
    if (!mask->canvasGroup) mask->canvasGroup = mask->GetComponent<engine::CanvasGroup>();
    canvasGroupMasks.emplace_back(mask);
  }
  JudgeCanvasGroupMask(KRow().flags.INIT);
  // The base setup is called from here, not directly from Awake, so with firstFrameSetup it too
  // waits for Start.
  CanvasControl::Awake();
}

void MaskCanvasControl::OnEnable() {
  EventsOf(KRow()).displayUI += engine::OwnedBy<int>(this, kDisplayTag, [this](int mask) { JudgeCanvasGroupMask(mask); });
}

void MaskCanvasControl::OnDisable() { EventsOf(KRow()).displayUI -= engine::HandlerKey{this, kDisplayTag}; }

void MaskCanvasControl::JudgeCanvasGroupMask(int mask) {
  // Masks destroyed since the collection are skipped through their Ref, and masks created after it
  // are not judged.
  for (const engine::Ref<CanvasGroupMask>& m : canvasGroupMasks)
    if (m) m->Judge(mask);
}

// --- DetailCanvas -----------------------------------------------------------------------------

void DetailCanvas::Reflect(engine::TypeBuilder<DetailCanvas>& t) {
  t.Field("closeBtn", &DetailCanvas::closeBtn)
      .Field("voiceBtn", &DetailCanvas::voiceBtn)
      .Field("image", &DetailCanvas::image)
      .Field("title", &DetailCanvas::title)
      .Field("introText", &DetailCanvas::introText)
      .Method("HandlePlayAudio", &DetailCanvas::HandlePlayAudio);
}

void DetailCanvas::Awake() {
  engine::Ref<DetailCanvas> self(this);
  if (closeBtn)
    closeBtn->onClick.AddListener([self] {
      // Stopping comes before the click, since the reverse order would silence the click just
      // started. The voice button below instead stops clips only after its click has sounded.
      AudioManagerCorvel::StopAllClips();
      PlayClickAudio();
      if (self) EventsOf(self->KRow()).displayUI(self->KRow().flags.DETAIL_HIDE);
    });
  if (voiceBtn)
    voiceBtn->onClick.AddListener([self] {
      PlayClickAudio([self] {
        AudioManagerCorvel::StopAllClips();
        if (self) self->HandlePlayAudio();
      });
    });
}

void DetailCanvas::OnEnable() {
  EventsOf(KRow()).openDetail += engine::OwnedBy<Knowledge, engine::Ref<engine::Sprite>>(
      this, kOpenTag, [this](Knowledge item, engine::Ref<engine::Sprite> sprite) { HandleOpenDetail(item, sprite.get()); });
}

void DetailCanvas::OnDisable() { EventsOf(KRow()).openDetail -= engine::HandlerKey{this, kOpenTag}; }

void DetailCanvas::HandleOpenDetail(const Knowledge& item, engine::Sprite* sprite) {
  // The item is copied and the flag set before HandlePlayAudio, which reads both. The copy also
  // lets the voice button replay the narration later without the list.
  knowledge = item;
  hasKnowledge = true;
  if (title) title->SetText(item.Title);
  if (introText) introText->SetText(item.Introduce);
  if (image) image->SetSprite(sprite);
  HandlePlayAudio();
}

void DetailCanvas::HandlePlayAudio() {
  // True until the first item is opened; a voice press then only stops what is playing.
  if (!hasKnowledge) {
    AudioManagerCorvel::StopAllClips();
    return;
  }
  PlayNarration(knowledge);
}

}  // namespace globe::knowledge
