/*
 * Runs the caption lessons from their rows. A press goes from CTButton::OnClick to the
 * controller's Change, which swaps caption and narration in the text panel, sounds the click, and
 * moves the effect, light or animation state the row selects. Before that, CTDataParse fills the
 * controller's maps by key, and InitData wires the buttons and presses the first one when the
 * row's start event arrives. lastKey holds the current key, so the next change knows what to undo.
 * The text panel can also work without a controller, loading its own narration and click.
 */
#include "lessons/subtitle/SubtitleFrame.h"

#include <algorithm>

#include "ar/lesson/LumavoModelTrackableHandler.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Subscribers.h"
#include "engine/scene/Transform.h"
#include "engine/text/TextMesh.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweens.h"
#include "frame/common/ButtonControllerCorvel.h"
#include "frame/common/SceneListManagerCorvel.h"
#include "frame/lessonkit/StudentConstants.h"
#include "frame/lessonkit/Util.h"
#include "lessons/arframe/ArFrame.h"

namespace globe::subtitle {

namespace {
constexpr float kTweenSeconds = 0.3f;
// The panel's y when there is no text to show, used by PanelPosition and by sequence panels
// without lines.
constexpr float kEmptyPanel = -150;
constexpr float kSequenceSeconds = 0.25f;
constexpr float kSequenceRetractTop = 80;
// Each tag, paired with the subscribing object, names one subscription. OnDisable builds the same
// pair to take the found, plain-AR and scan handlers off again.
constexpr uintptr_t kFoundTag = 2;
constexpr uintptr_t kPlainARTag = 3;
constexpr uintptr_t kLoadedTag = 4;
constexpr uintptr_t kScanTag = 5;

// The globe model's instance, or null.
engine::Transform* Earth() {
  // Looked up afresh on each call, because the globe can be loaded after the buttons exist.
  // Callers must accept null.
  engine::GameObject* earth = engine::GameObject::Find("Earth");
  return earth ? earth->transform() : nullptr;
}

}  // namespace

engine::AudioSource* MakeAudioSource(engine::Transform* parent, const std::string& name) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform()->SetParent(parent, false);
  go->transform()->SetAsLastSibling();
  auto* source = go->AddComponent<engine::AudioSource>();
  source->SetLoop(false);
  source->SetPlayOnAwake(false);
  source->SetVolume(1);
  return source;
}

void ExitToHome(engine::AudioSource* click, engine::Transform* homeButton) {
  if (click) click->Play();
  if (!homeButton) return;
  engine::Ref<engine::Transform> button(homeButton);
  engine::DOScale(button.get(), 0.3f, 0.1f).OnComplete([button] {
    if (!button) return;
    engine::DOScale(button.get(), 1.0f, 0.1f).OnComplete(
        [] { engine::SceneManager::LoadScene(StudentConstants::STUDENT_DOWNLOAD_MANAGER); });
  });
}

void SubTitle::Reflect(engine::StructBuilder<SubTitle>& s) {
  s.Field("ID", &SubTitle::ID).Field("subTitle", &SubTitle::subTitle).Field("hasPanel", &SubTitle::hasPanel);
}

void FontOutline::Start() {
  for (engine::TextMesh* label : GetComponentsInChildren<engine::TextMesh>(false)) label->SetOutlineWidth(0.1f);
}

// Ends at scale 1.0 whatever the scale was before: 0.2 s down to 0.2, then 0.1 s back up. The Ref
// is tested between the steps because the button may be destroyed while the first one runs.
void Pulse(engine::Transform* button) {
  if (!button) return;
  engine::Ref<engine::Transform> target(button);
  engine::DOScale(button, 0.2f, 0.2f).SetEase(engine::Ease::OutCirc).OnComplete([target] {
    if (target) engine::DOScale(target.get(), 1.0f, 0.1f).SetEase(engine::Ease::OutExpo);
  });
}

// --- CanvasControl ----------------------------------------------------------------------------

void CanvasControl::Awake() { RegisterEventListener(); }

// Needs a ButtonControllerCorvel on this same object and a child at "TopBg/BtnHome"; if either is
// missing, no home handler is registered.
void CanvasControl::RegisterEventListener() {
  auto* registry = GetComponent<ButtonControllerCorvel>();
  engine::Transform* home = transform()->Find("TopBg/BtnHome");
  if (!registry || !home) return;
  registry->RegisterListenEvent(engine::Ref<engine::GameObject>(home->gameObject()),
                                [](engine::GameObject*) { GoHome(); });
}

// Unlike ExitToHome this leaves through the scene list manager, with no click sound and no button
// tween.
void CanvasControl::GoHome() { SceneListManagerCorvel::SceneTo(StudentConstants::STUDENT_DOWNLOAD_MANAGER); }

// --- CTButton ---------------------------------------------------------------------------------

void CTButton::Reflect(engine::TypeBuilder<CTButton>& t) {
  t.Field("earthEffectName", &CTButton::earthEffectName)
      .Method("OnClick", &CTButton::OnClick)
      .Method("Disable", &CTButton::Disable);
}

// Must run before OnClick, which depends on the callback and, in some rows, the stored key.
// InitData may call it again, for instance each time the AR hub reports a find; the lookups are
// then repeated, so a globe effect that was absent the first time is picked up.
void CTButton::OnInit(const std::string& k, std::function<void(const std::string&)> c) {
  key = k;
  change = std::move(c);
  text = GetComponentInChildren<engine::ui::Text>(true);
  if (Row().selectionImage) {
    if (engine::Transform* t = transform()->Find("Select_Image")) selectedImage = t->GetComponent<engine::ui::Image>();
  }
  // The effect is found by earthEffectName, not by the key. While the globe is absent earthEffect
  // stays null, and OnClick and Disable pass over it.
  if (Row().perKey == PerKey::ButtonEffect) {
    engine::Transform* earth = Earth();
    engine::Transform* effect = earth ? earth->Find("Earth_good/" + earthEffectName) : nullptr;
    earthEffect = effect ? effect->gameObject() : nullptr;
  }
}

void CTButton::OnClick(const std::string& k) {
  // change runs first: re-pressing the selected key resets this button, which then shows again.
  const std::string used = Row().storedKey ? key : k;
  if (change) change(used);
  ShowOwnEffects();
  if (Row().selectionImage && selectedImage) {
    if (Row().enablesImage) selectedImage->SetEnabled(true);
    selectedImage->gameObject()->SetActive(true);
  }
  if (earthEffect) earthEffect->SetActive(true);
  // Set last for the same reason. With "a" current and "a" pressed again, change can reach Disable
  // on this very button, which hides its image and clears isSelected; the lines after change then
  // restore both.
  isSelected = true;
}

// Undoes what OnClick showed. Text scale returns to 1 and character spacing to 0 over 0.3 s, while
// the image, the effect and the flag change at once.
void CTButton::Disable() {
  if (text && Row().disableTweens) {
    engine::DOScale(text->transform(), 1.0f, kTweenSeconds).SetEase(engine::Ease::OutExpo);
    engine::Ref<engine::ui::Text> label = text;
    // The tween keeps calling both lambdas after this method has returned, so each tests the label
    // and the getter falls back to 0 when it is gone.
    engine::Tweening::To([label] { return label ? label->characterSpacing() : 0.0f; },
                         [label](float v) {
                           if (label) label->SetCharacterSpacing(v);
                         },
                         0.0f, kTweenSeconds);
  }
  if (Row().selectionImage && selectedImage) selectedImage->gameObject()->SetActive(false);
  if (earthEffect) earthEffect->SetActive(false);
  isSelected = false;
}

// --- CTIntroductionText -----------------------------------------------------------------------

void CTIntroductionText::Reflect(engine::TypeBuilder<CTIntroductionText>& t) {
  t.Field("rectTransform", &CTIntroductionText::rectTransform)
      .Field("arrow", &CTIntroductionText::arrow)
      .Field("audioButton", &CTIntroductionText::audioButton)
      .Field("text", &CTIntroductionText::text)
      .Field("buttonAudioLength", &CTIntroductionText::buttonAudioLength)
      .Method("IntroductionTextAdaptive", &CTIntroductionText::IntroductionTextAdaptive)
      .Method("ArrowClick", &CTIntroductionText::ArrowClick)
      .Method("AudioClick", &CTIntroductionText::AudioClick);
}

void CTIntroductionText::Start() {
  audioSource = MakeAudioSource(transform(), "AudioSource");
  // A row with a panelClip makes the panel work alone: it loads its own sounds and needs its own
  // click source. Otherwise the controller supplies text, clip and click action.
  const bool standAlone = !Row().panelClip.empty();
  if (standAlone) buttonClickSource = MakeAudioSource(transform(), "ButtonClickSource");
  if (arrow) arrowInitScale = arrow->localScale();
  // The y set in the scene is the base for PanelPosition, so it must be read before anything moves
  // the panel.
  if (rectTransform) initTextHeight = targetTextHeight = rectTransform->anchoredPosition().y;
  engine::Ref<CTIntroductionText> self(this);
  if (standAlone) {
    // The panel stays where the scene put it until both loads have ended.
    buttonClickAction = [self] {
      if (self && self->buttonClickSource && self->buttonClickSource->clip()) {
        self->buttonClickSource->Stop();
        self->buttonClickSource->Play();
      }
    };
    // Subscribed before the coroutine starts, so the end of the loads can't be missed.
    dataLoadComplete += engine::OwnedBy<>(this, 1, [this] { SetData(); });
    StartCoroutine(ParseData());
  } else if (text && !text->text().empty()) {
    IntroductionTextAdaptive();
  }
  if (arrow)
    if (auto* b = arrow->GetComponent<engine::ui::Button>())
      b->onClick.AddListener([self] {
        if (self) self->ArrowClick();
      });
  if (audioButton)
    audioButton->onClick.AddListener([self] {
      if (self) self->AudioClick();
    });
}

// Paired with OnDisable. scanHub_ keeps the hub that was subscribed to, so the handler is removed
// from that same one.
void CTIntroductionText::OnEnable() {
  if (!Row().retractsOnScan) return;
  if (LumavoModelTrackableHandler* hub = arframe::SceneHub()) {
    hub->OnScanMode += engine::OwnedBy<>(this, kScanTag, [this] { HandleScanMode(); });
    scanHub_ = hub;
  }
}

void CTIntroductionText::OnDisable() {
  if (scanHub_) scanHub_->OnScanMode -= engine::HandlerKey{this, kScanTag};
  scanHub_ = nullptr;
}

// ArrowClick is a toggle, so without the test a scan would open a panel that is already collapsed.
void CTIntroductionText::HandleScanMode() {
  if (!isRetract) ArrowClick();
}

// Gives the open panel's y for a line count, 54 units per line beyond the second. With
// initTextHeight 100, a Raised panel stands at 100 for up to 2 lines and at 208 for 4. Other forms
// give -150 for none, 65 for 1, 85 for 2 and 139 for 3.
float CTIntroductionText::PanelPosition(int lines) const {
  if (Row().panel == PanelForm::Raised) return initTextHeight + 54.0f * static_cast<float>(std::max(lines - 2, 0));
  if (lines <= 0) return kEmptyPanel;
  if (lines == 1) return initTextHeight - 35;
  return initTextHeight + 54.0f * static_cast<float>(lines - 2) - 15;
}

// Counts lines as the text generator laid them out, so wrapped lines count too. Empty text is 0
// without asking the generator.
int CTIntroductionText::LaidOutLines() {
  if (!text || text->text().empty()) return 0;
  return static_cast<int>(text->cachedTextGenerator().lines.size());
}

// Replaces caption and narration; empty text with a null clip leaves just the click. A collapsed
// panel is skipped by IntroductionTextAdaptive and opened by the ArrowClick at the end, which
// works out the height from the new text.
void CTIntroductionText::SetData(const std::string& introduction, engine::AudioClip* audioClip) {
  if (text) text->SetText(introduction);
  if (audioSource) {
    // The old narration stops even when the new key has no clip.
    audioSource->Stop();
    audioSource->SetClip(audioClip);
  }
  IntroductionTextAdaptive();
  if (audioClip) PlayIntroductionAudio();
  PlayButtonAudio();
  if (isRetract) ArrowClick();
}

// Loads the narration, then the click, one after the other. dataLoadComplete is raised after both
// waits, whether or not a clip arrived, so the panel is still placed when a sound is absent.
engine::Task CTIntroductionText::ParseData() {
  engine::Ref<CTIntroductionText> self(this);
  const std::string folder(Row().audioFolder);
  engine::Task narration = Util::LoadFileFromAddress<engine::AudioClip>(
      folder + std::string(Row().panelClip), [self](engine::AudioClip* c) {
        if (self && self->audioSource && c) self->audioSource->SetClip(c);
      });
  co_await std::move(narration);
  engine::Task click = Util::LoadFileFromAddress<engine::AudioClip>(folder + "click.mp3", [self](engine::AudioClip* c) {
    if (self && self->buttonClickSource && c) self->buttonClickSource->SetClip(c);
  });
  co_await std::move(click);
  if (self) self->dataLoadComplete();
}

// The form for a panel that works alone: the text is the scene's own and the clip is already on
// the source.
void CTIntroductionText::SetData() {
  IntroductionTextAdaptive();
  if (audioSource && audioSource->clip()) PlayIntroductionAudio();
  PlayButtonAudio();
  if (isRetract) ArrowClick();
}

// Moves the open panel at once, without a tween. A collapsed panel is left where it is, or new
// text would pull it back into view while isRetract still says collapsed.
void CTIntroductionText::IntroductionTextAdaptive() {
  if (isRetract || !rectTransform) return;
  if (IsSequence(Row().panel)) {
    engine::Vector2 p = rectTransform->anchoredPosition();
    // SequenceAtTop stands at 0 even without text; the other sequence form drops to -150 when
    // there are no lines.
    const bool top = Row().panel == PanelForm::SequenceAtTop || LaidOutLines() > 0;
    rectTransform->SetAnchoredPosition({p.x, top ? 0.0f : kEmptyPanel});
    return;
  }
  targetTextHeight = PanelPosition(LaidOutLines());
  engine::Vector2 p = rectTransform->anchoredPosition();
  rectTransform->SetAnchoredPosition({p.x, targetTextHeight});
}

void CTIntroductionText::ArrowClick() {
  // Flipped first, so everything below reads the state being moved to.
  isRetract = !isRetract;
  if (IsSequence(Row().panel)) {
    if (arrow)
      arrow->SetLocalScale(isRetract ? engine::Vector3{arrowInitScale.x, -arrowInitScale.y, arrowInitScale.z}
                                     : arrowInitScale);
    StartCoroutine(CreateTweenSequence(isRetract));
    return;
  }
  if (!isRetract) {
    targetTextHeight = PanelPosition(LaidOutLines());
    // An own-canvas lesson opens an empty panel at the one-line position. With initTextHeight 100
    // in a form that isn't Raised, that is 65 and not -150.
    if (Row().ownCanvas && LaidOutLines() == 0) targetTextHeight = PanelPosition(1);
    if (rectTransform) engine::DOAnchorPosY(rectTransform.get(), targetTextHeight, kTweenSeconds);
    if (arrow) arrow->SetLocalScale(arrowInitScale);
  } else {
    if (rectTransform) engine::DOAnchorPosY(rectTransform.get(), Row().retractHeight, kTweenSeconds);
    // The negated y turns the arrow upside down. It is always derived from arrowInitScale, so
    // repeated presses can't accumulate a change.
    if (arrow) arrow->SetLocalScale({arrowInitScale.x, -arrowInitScale.y, arrowInitScale.z});
  }
}

// The direction is passed by value at the press, so a second press during the one-frame wait
// doesn't alter this run's target. The panel's height is read after that wait.
engine::Task CTIntroductionText::CreateTweenSequence(bool retract) {
  co_await engine::NextFrame();
  engine::Log::Info("----------- 创建动画");
  engine::Tweening::Init();
  if (rectTransform) {
    // Collapsed, only the panel's top 80 units stay in sight.
    const float target = retract ? kSequenceRetractTop - rectTransform->rect().height : 0.0f;
    engine::Tweening::Sequence()
        .Append(engine::DOAnchorPosY(rectTransform.get(), target, kSequenceSeconds, true))
        .OnPlay([] { engine::Log::Info("-------------- 收起动画开始"); })
        .OnComplete([] { engine::Log::Info("-------------- 收起动画完成"); });
  }
  engine::Log::Info("----------- 等待完成。");
}

// Replays the narration already on the source. Without an audioButton it does nothing, which also
// holds when the controller calls it for a detail panel.
void CTIntroductionText::AudioClick() {
  if (!audioButton) return;
  PlayIntroductionAudio();
  PlayButtonAudio();
  Pulse(audioButton->transform());
}

void CTIntroductionText::PlayIntroductionAudio() {
  if (!audioSource || !audioSource->clip()) return;
  // Under a controller the narration waits buttonAudioLength seconds so that it follows the click.
  // A panel working alone starts it from the beginning at once.
  if (Row().panelClip.empty()) {
    audioSource->PlayDelayed(buttonAudioLength);
    return;
  }
  audioSource->Stop();
  audioSource->Play();
}

// The action comes either from the controller's Start or from this panel's own, so the click
// sounds on whichever of them owns the source.
void CTIntroductionText::PlayButtonAudio() {
  if (buttonClickAction) buttonClickAction();
}

// --- CTDataParse ------------------------------------------------------------------------------

engine::Task CTDataParse::ParseData(CTController* c) {
  // LoadAsset reads controller as soon as it runs, so it is set first. The caption list is passed
  // as a copy that stays valid through the waits.
  controller = c;
  engine::Task load = LoadAsset(c->subTitles);
  co_await std::move(load);
  dataLoadComplete();
}

engine::Task CTDataParse::LoadAsset(std::vector<SubTitle> subTitles) {
  const std::string folder(controller->Row().audioFolder);
  engine::Ref<CTController> owner = controller;
  for (const SubTitle& entry : subTitles) {
    if (!owner) co_return;
    // Text is stored before its clip is awaited, so a caption whose narration doesn't load still
    // shows. When two entries share an ID, the later text replaces the earlier.
    owner->bodyIntroductions[entry.ID] = entry.subTitle;
    if (owner->Row().detailPanel) owner->bodyPanels[entry.ID] = entry.hasPanel;
    const std::string id = entry.ID;
    // The clip's file name is the key itself: ID "a" loads "a.ogg" from the row's folder. The
    // callback gets its own copy of the ID.
    engine::Task clip = Util::LoadFileFromAddress<engine::AudioClip>(folder + id + ".ogg", [owner, id](engine::AudioClip* c) {
      if (owner) owner->bodyAudioClips[id] = c;
    });
    co_await std::move(clip);
  }
  engine::Task click = Util::LoadFileFromAddress<engine::AudioClip>(folder + "click.mp3", [owner](engine::AudioClip* c) {
    if (owner) owner->SetClick(c);
  });
  co_await std::move(click);
}

// --- CTController -----------------------------------------------------------------------------

void CTController::Reflect(engine::TypeBuilder<CTController>& t) {
  // "InitPanel" and "InitData" are two registered names for the same method.
  t.Field("buttonRoot", &CTController::buttonRoot)
      .Field("subTitles", &CTController::subTitles)
      .Field("homeButton", &CTController::homeButton)
      .Method("InitData", &CTController::InitData)
      .Method("InitPanel", &CTController::InitData)
      .Method("ExitToHome", &CTController::ExitToHome)
      .Method("Change", &CTController::Change)
      .Method("DisableLast", &CTController::DisableLast)
      .Method("AudioClick", &CTController::AudioClick);
}

void CTController::Awake() {
  if (!Row().arGlobe || Row().perKey != PerKey::EffectsAnimator) return;
  // The effects group is taken once the hub has the globe, whenever that is.
  if (LumavoModelTrackableHandler* hub = arframe::SceneHub()) {
    engine::Ref<LumavoModelTrackableHandler> h(hub);
    // Until this handler runs, earthEffects and animator are null, and ShowAllEffects and
    // PlayMapState simply do nothing.
    hub->LoadCompleted += engine::OwnedBy<>(this, kLoadedTag, [this, h] {
      engine::GameObject* content = h ? h->ModelContent() : nullptr;
      engine::Transform* group = content ? content->transform()->Find(std::string(Row().effectsGroup)) : nullptr;
      earthEffects = group ? group->gameObject() : nullptr;
      animator = group ? group->GetComponent<engine::Animator>() : nullptr;
    });
  }
}

void CTController::Start() {
  // A child's name is its key, and child order matters: InitData presses the first one in rows
  // that don't take the first key from the caption list. A child without a CTButton stays in the
  // list with a null button.
  if (buttonRoot) {
    engine::Transform* root = buttonRoot->transform();
    for (int i = 0; i < root->childCount(); ++i) {
      engine::Transform* child = root->GetChild(i);
      bodyButtons.emplace_back(child->gameObject()->name(), engine::Ref<CTButton>(child->GetComponent<CTButton>()));
    }
  }
  engine::Ref<CTController> self(this);
  const SubtitleRow& row = Row();
  if (row.arGlobe) {
    if (row.homeButton && homeButton) homeButton->onClick.AddListener([self] {
      if (self) self->ExitToHome();
    });
    if (LumavoModelTrackableHandler* hub = arframe::SceneHub()) {
      // Each find runs InitData again, which returns the lesson to its first key.
      hub->OnFound += engine::OwnedBy<std::string>(this, kFoundTag, [this](std::string name) { HandleFound(name); });
      foundHub_ = hub;
    }
    if (row.start == CaptionStart::FoundAndPlainAR)
      arframe::EventDelegation::plainAR(*row.arGlobe) += engine::OwnedBy<>(this, kPlainARTag, [this] { InitData(); });
  }
  // Lessons without captions need no data loader or text panel, just the click source and perhaps
  // the map's animator. LoadClickOnly raises dataLoadComplete when its load has ended.
  if (!row.hasCaptions) {
    if (row.perKey == PerKey::MapAnimation)
      if (engine::Transform* map = transform()->Find("Map")) animator = map->GetComponent<engine::Animator>();
    buttonClickSource = MakeAudioSource(transform(), "ButtonClickSource");
    if (row.loadsClick) StartCoroutine(LoadClickOnly());
    if (row.start == CaptionStart::DataLoaded) dataLoadComplete += engine::OwnedBy<>(this, 1, [this] { InitData(); });
    return;
  }
  dataParse = gameObject()->AddComponent<CTDataParse>();
  ctIntroductionText = GetComponentInChildren<CTIntroductionText>(true);
  // Gives the text panel its click, so SetData and AudioClick there sound it through this
  // controller's source.
  if (ctIntroductionText) ctIntroductionText->buttonClickAction = [self] {
    if (self) self->PlayButtonAudio();
  };
  if (row.detailPanel)
    if (engine::Transform* audio = transform()->Find("Panel/Audio")) {
      audioButton = audio->GetComponent<engine::ui::Button>();
      // The detail panel's replay goes through the text panel, whose source holds the key's clip.
      if (audioButton) audioButton->onClick.AddListener([self] {
        if (self && self->ctIntroductionText) self->ctIntroductionText->AudioClick();
      });
    }
  engine::TaskHandle data = StartCoroutine(dataParse->ParseData(this));
  if (Row().perKey == PerKey::MapAnimation)
    if (engine::Transform* map = transform()->Find("Map")) animator = map->GetComponent<engine::Animator>();
  if (row.start == CaptionStart::DataLoaded)
    dataParse->dataLoadComplete += engine::OwnedBy<>(this, 1, [this] { InitData(); });
  buttonClickSource = MakeAudioSource(transform(), "ButtonClickSource");
  // For a globe that isn't loaded on creation, OrderedStart holds back the plain-AR event until
  // the loads end. The handle lets it wait for the captions already being loaded.
  if (row.arGlobe && !row.arGlobe->loadsWhenCreated) StartCoroutine(OrderedStart(data));
}

// The globe and effects loads start before the first wait, so they overlap with the captions and
// the total is about the longest load, not the sum. The event raised at the end leads to InitData
// in FoundAndPlainAR rows, which by then has captions to show.
engine::Task CTController::OrderedStart(engine::TaskHandle data) {
  engine::TaskHandle model;
  if (auto* control = engine::FindObjectOfType<arframe::ARControl>()) model = control->StartCoroutine(control->LoadModel());
  engine::TaskHandle effects = StartEffectsLoad();
  // A load that fails ends its task like one that succeeds, so every wait ends.
  engine::WaitUntil captions([data] { return !data.running(); });
  co_await captions;
  engine::WaitUntil globe([model] { return !model.running(); });
  co_await globe;
  engine::WaitUntil effectsLoaded([effects] { return !effects.running(); });
  co_await effectsLoaded;
  arframe::EventDelegation::HandlePlainAR(*Row().arGlobe);
}

void CTController::OnDisable() {
  // Taken off the hub remembered in Start, not off whichever hub the scene has now.
  if (foundHub_) foundHub_->OnFound -= engine::HandlerKey{this, kFoundTag};
  foundHub_ = nullptr;
  if (Row().arGlobe) arframe::EventDelegation::plainAR(*Row().arGlobe) -= engine::HandlerKey{this, kPlainARTag};
}

void CTController::HandleFound(const std::string&) { InitData(); }

void CTController::ExitToHome() {
  // The qualifier is needed because this member's name hides the free function.
  subtitle::ExitToHome(buttonClickSource.get(), homeButton ? homeButton->transform() : nullptr);
}

engine::Task CTController::LoadClickOnly() {
  engine::Ref<CTController> self(this);
  engine::Task click = Util::LoadFileFromAddress<engine::AudioClip>(std::string(Row().audioFolder) + "click.mp3",
                                                                    [self](engine::AudioClip* c) {
                                                                      if (self) self->SetClick(c);
                                                                    });
  co_await std::move(click);
  dataLoadComplete();
}

// The clip is kept twice: the source plays it, and InitData reads its length from buttonClick as
// the narration's delay.
void CTController::SetClick(engine::AudioClip* clip) {
  buttonClick = clip;
  if (buttonClickSource) buttonClickSource->SetClip(clip);
}

// Wires the buttons and selects the first key; it can run many times. The first key is either the
// caption list's first ID or the first child's name, as the row says.
void CTController::InitData() {
  engine::Ref<CTController> self(this);
  for (auto& [name, button] : bodyButtons)
    if (button) button->OnInit(name, [self](const std::string& k) {
      if (self) self->Change(k);
    });
  if (Row().firstKeyFromList) {
    if (subTitles.empty() || bodyIntroductions.empty()) return;  // nothing loaded: nothing selected
    const std::string first = subTitles.front().ID;
    if (CTButton* button = ButtonOf(first)) button->OnClick(first);
    // Set before the SetData below, so that narration already waits: a click of 0.4 s delays it by
    // 0.4 s.
    if (Row().delayByClick && buttonClick && ctIntroductionText) ctIntroductionText->buttonAudioLength = buttonClick->length();
    // The first caption's own text and narration, even when it is the overview's key.
    auto clip = bodyAudioClips.find(first);
    if (ctIntroductionText)
      ctIntroductionText->SetData(bodyIntroductions[first], clip == bodyAudioClips.end() ? nullptr : clip->second.get());
    return;
  }
  if (!bodyButtons.empty() && bodyButtons.front().second) bodyButtons.front().second->OnClick(bodyButtons.front().first);
  if (Row().delayByClick && buttonClick && ctIntroductionText) ctIntroductionText->buttonAudioLength = buttonClick->length();
}

// The first match wins when names repeat. The result is null for an unknown key and for a child
// without a CTButton.
CTButton* CTController::ButtonOf(const std::string& key) const {
  for (const auto& [name, button] : bodyButtons)
    if (name == key) return button.get();
  return nullptr;
}

// Runs inside CTButton::OnClick, before the button marks itself selected. Rows differ in when the
// previous key is undone, so each branch must update lastKey exactly once, itself or through
// DisableLast.
void CTController::Change(const std::string& key) {
  if (key.empty()) return;
  const SubtitleRow& row = Row();
  if (row.detailPanel) {
    ChangeWithPanel(key);
    return;
  }
  if (!row.hasCaptions) {
    DisableLast(key);
    PlayButtonAudio();
    PlayMapState(key);
    return;
  }
  // The previous key's effect hides before this one's shows, so re-pressing a key shows it afresh.
  if (row.perKey == PerKey::EffectChild) DisableLast(key);
  if (row.ownCanvas && ctIntroductionText)
    arframe::CanvasControl::SetAlpha(ctIntroductionText->GetComponent<engine::CanvasGroup>(), 1);
  if (ctIntroductionText) {
    if (IsOverviewKey(row, key)) {
      ctIntroductionText->SetData({}, nullptr);
    } else {
      // find is used because operator[] would add an empty entry for an unknown key. Such a key
      // shows no text and plays no narration.
      auto text = bodyIntroductions.find(key);
      auto clip = bodyAudioClips.find(key);
      ctIntroductionText->SetData(text == bodyIntroductions.end() ? std::string() : text->second,
                                  clip == bodyAudioClips.end() ? nullptr : clip->second.get());
    }
  }
  // Going from "a" to "b" disables button a, turns light a off and light b on. Turning on comes
  // last, so pressing "a" twice leaves its light on. The overview key's light isn't turned off
  // when another key follows it.
  if (row.perKey == PerKey::TerrainLights) {
    const std::string previous = lastKey;
    if (CTButton* b = previous.empty() ? nullptr : ButtonOf(previous)) b->Disable();
    if (!previous.empty() && !IsOverviewKey(row, previous)) SetLight(previous, false);
    SetLight(key, true);
    lastKey = key;
    return;
  }
  if (row.perKey == PerKey::EffectChild) {
    // The previous effect is already hidden and lastKey already set by the DisableLast above.
    SetGlobeEffect(key, true);
    return;
  }
  DisableLast(key);
  if (row.perKey == PerKey::MapAnimation || row.perKey == PerKey::EffectsAnimator) PlayMapState(key);
}

// Undoes the previous key and records the new one. On the first press lastKey is empty and there
// is nothing to undo.
void CTController::DisableLast(const std::string& curKey) {
  if (!lastKey.empty()) {
    if (CTButton* b = ButtonOf(lastKey)) b->Disable();
    if (Row().perKey == PerKey::HidePreviousLight) SetLight(lastKey, false);
    if (Row().perKey == PerKey::EffectChild) SetGlobeEffect(lastKey, false);
  }
  lastKey = curKey;
}

// Switches the children and not the group, because the animator PlayMapState uses sits on the
// group itself.
void CTController::ShowAllEffects(bool on) {
  if (!earthEffects) return;
  engine::Transform* group = earthEffects->transform();
  for (int i = 0; i < group->childCount(); ++i) group->GetChild(i)->gameObject()->SetActive(on);
}

// Takes one of three ways: the overview shows all effects with an empty caption, a key flagged in
// bodyPanels opens the detail panel, and any other key uses the text panel with its own animation
// state.
void CTController::ChangeWithPanel(const std::string& key) {
  engine::Transform* panelTransform = transform()->Find("Panel");
  engine::GameObject* panel = panelTransform ? panelTransform->gameObject() : nullptr;
  auto text = bodyIntroductions.find(key);
  auto clip = bodyAudioClips.find(key);
  const std::string caption = text == bodyIntroductions.end() ? std::string() : text->second;
  engine::AudioClip* narration = clip == bodyAudioClips.end() ? nullptr : clip->second.get();
  if (IsOverviewKey(Row(), key)) {
    ShowAllEffects(true);
    if (panel) panel->SetActive(false);
    if (ctIntroductionText) ctIntroductionText->SetData({}, nullptr);
    DisableLast(key);
    return;
  }
  auto hasPanel = bodyPanels.find(key);
  // A key without an entry in bodyPanels counts as having no detail panel.
  if (hasPanel != bodyPanels.end() && hasPanel->second) {
    // The detail panel takes the caption; the text panel keeps its own and the effects their state.
    if (panel) {
      panel->SetActive(true);
      if (auto* label = panel->GetComponentInChildren<engine::ui::Text>(true)) label->SetText(caption);
    }
    if (ctIntroductionText) {
      // The clip is swapped directly, since SetData would also replace the text panel's caption.
      // AudioClick then plays it.
      if (ctIntroductionText->audioSource) {
        ctIntroductionText->audioSource->Stop();
        ctIntroductionText->audioSource->SetClip(narration);
      }
      ctIntroductionText->AudioClick();
    }
    DisableLast(key);
    // Played after the panel was made active above; the state bears the key's name.
    if (auto* panelAnimator = panel ? panel->GetComponent<engine::Animator>() : nullptr) panelAnimator->Play(key, 0, 0.0f);
    return;
  }
  // All effects are hidden first, so what the previous key or the overview left showing doesn't
  // stay beside this key's state.
  ShowAllEffects(false);
  if (panel) panel->SetActive(false);
  if (ctIntroductionText) ctIntroductionText->SetData(caption, narration);
  DisableLast(key);
  PlayMapState(key);
}

// The effect's object must carry the key as its name under "Earth_effects". A missing globe or
// child is passed over.
void CTController::SetGlobeEffect(const std::string& key, bool on) {
  engine::Transform* earth = Earth();
  if (engine::Transform* effect = earth ? earth->Find("Earth_effects/" + key) : nullptr) effect->gameObject()->SetActive(on);
}

void CTController::SetLight(const std::string& key, bool on) {
  engine::GameObject* lights = engine::GameObject::Find("Lights");
  if (!lights) return;
  if (engine::Transform* light = lights->transform()->Find(key)) light->gameObject()->SetActive(on);
}

void CTController::PlayMapState(const std::string& key) {
  // Plays the state named after the key on layer 0 from time 0, so pressing the same key again
  // restarts it.
  if (animator) animator->Play(key, 0, 0.0f);
}

void CTController::PlayButtonAudio() {
  if (buttonClickSource && buttonClickSource->clip()) {
    buttonClickSource->Stop();
    buttonClickSource->Play();
  }
}

// Sounds the click and pulses the given button only; narration is left to the text panel's
// AudioClick.
void CTController::AudioClick(engine::GameObject* button) {
  if (!button) return;
  PlayButtonAudio();
  Pulse(button->transform());
}

}  // namespace globe::subtitle
