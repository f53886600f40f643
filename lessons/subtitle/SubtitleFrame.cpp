#include "lessons/subtitle/SubtitleFrame.h"

#include "engine/scene/Codecs.h"
#include "engine/scene/Subscribers.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/UITweens.h"
#include "frame/common/ButtonControllerCorvel.h"
#include "frame/common/SceneListManagerCorvel.h"
#include "frame/lessonkit/StudentConstants.h"
#include "frame/lessonkit/Util.h"

namespace globe::subtitle {

namespace {
constexpr float kTweenSeconds = 0.3f;
constexpr float kEmptyPanel = -150;

engine::AudioSource* MakeSource(engine::Transform* parent, const std::string& name) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform()->SetParent(parent, false);
  go->transform()->SetAsLastSibling();
  auto* source = go->AddComponent<engine::AudioSource>();
  source->SetLoop(false);
  source->SetPlayOnAwake(false);
  source->SetVolume(1);
  return source;
}
}  // namespace

void SubTitle::Reflect(engine::StructBuilder<SubTitle>& s) { s.Field("ID", &SubTitle::ID).Field("subTitle", &SubTitle::subTitle); }

void Pulse(engine::Transform* button) {
  if (!button) return;
  engine::Ref<engine::Transform> target(button);
  engine::DOScale(button, 0.2f, 0.2f).SetEase(engine::Ease::OutCirc).OnComplete([target] {
    if (target) engine::DOScale(target.get(), 1.0f, 0.1f).SetEase(engine::Ease::OutExpo);
  });
}

// --- CanvasControl ----------------------------------------------------------------------------

void CanvasControl::Awake() { RegisterEventListener(); }

void CanvasControl::RegisterEventListener() {
  auto* registry = GetComponent<ButtonControllerCorvel>();
  engine::Transform* home = transform()->Find("TopBg/BtnHome");
  if (!registry || !home) return;
  registry->RegisterListenEvent(engine::Ref<engine::GameObject>(home->gameObject()),
                                [](engine::GameObject*) { GoHome(); });
}

void CanvasControl::GoHome() { SceneListManagerCorvel::SceneTo(StudentConstants::STUDENT_DOWNLOAD_MANAGER); }

// --- CTButton ---------------------------------------------------------------------------------

void CTButton::Reflect(engine::TypeBuilder<CTButton>& t) {
  t.Method("OnClick", &CTButton::OnClick).Method("Disable", &CTButton::Disable);
}

void CTButton::OnInit(const std::string& k, std::function<void(const std::string&)> c) {
  key = k;
  change = std::move(c);
  text = GetComponentInChildren<engine::ui::Text>(true);
  if (Row().selectionImage) {
    if (engine::Transform* t = transform()->Find("Select_Image")) selectedImage = t->GetComponent<engine::ui::Image>();
  }
}

void CTButton::OnClick(const std::string& k) {
  if (change) change(k);
  if (Row().selectionImage && selectedImage) {
    selectedImage->SetEnabled(true);
    selectedImage->gameObject()->SetActive(true);
  }
}

void CTButton::Disable() {
  if (text) {
    engine::DOScale(text->transform(), 1.0f, kTweenSeconds).SetEase(engine::Ease::OutExpo);
    engine::Ref<engine::ui::Text> label = text;
    engine::Tweening::To([label] { return label ? label->characterSpacing() : 0.0f; },
                         [label](float v) {
                           if (label) label->SetCharacterSpacing(v);
                         },
                         0.0f, kTweenSeconds);
  }
  if (Row().selectionImage && selectedImage) selectedImage->gameObject()->SetActive(false);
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
  audioSource = MakeSource(transform(), "AudioSource");
  if (arrow) arrowInitScale = arrow->localScale();
  if (rectTransform) initTextHeight = targetTextHeight = rectTransform->anchoredPosition().y;
  if (text && !text->text().empty()) IntroductionTextAdaptive();
  engine::Ref<CTIntroductionText> self(this);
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

float CTIntroductionText::PanelPosition(int lines) const {
  if (lines <= 0) return kEmptyPanel;
  if (lines == 1) return initTextHeight - 35;
  return initTextHeight + 54.0f * static_cast<float>(lines - 2) - 15;
}

int CTIntroductionText::LaidOutLines() {
  if (!text || text->text().empty()) return 0;
  return static_cast<int>(text->cachedTextGenerator().lines.size());
}

void CTIntroductionText::SetData(const std::string& introduction, engine::AudioClip* audioClip) {
  if (text) text->SetText(introduction);
  if (audioSource) {
    audioSource->Stop();
    audioSource->SetClip(audioClip);
  }
  IntroductionTextAdaptive();
  if (audioClip) PlayIntroductionAudio();
  PlayButtonAudio();
  if (isRetract) ArrowClick();
}

void CTIntroductionText::IntroductionTextAdaptive() {
  if (isRetract || !rectTransform) return;
  targetTextHeight = PanelPosition(LaidOutLines());
  engine::Vector2 p = rectTransform->anchoredPosition();
  rectTransform->SetAnchoredPosition({p.x, targetTextHeight});
}

void CTIntroductionText::ArrowClick() {
  isRetract = !isRetract;
  if (!isRetract) {
    targetTextHeight = PanelPosition(LaidOutLines());
    if (rectTransform) engine::DOAnchorPosY(rectTransform.get(), targetTextHeight, kTweenSeconds);
    if (arrow) arrow->SetLocalScale(arrowInitScale);
  } else {
    if (rectTransform) engine::DOAnchorPosY(rectTransform.get(), Row().retractHeight, kTweenSeconds);
    if (arrow) arrow->SetLocalScale({arrowInitScale.x, -arrowInitScale.y, arrowInitScale.z});
  }
}

void CTIntroductionText::AudioClick() {
  if (!audioButton) return;
  PlayIntroductionAudio();
  PlayButtonAudio();
  Pulse(audioButton->transform());
}

void CTIntroductionText::PlayIntroductionAudio() {
  if (audioSource && audioSource->clip()) audioSource->PlayDelayed(buttonAudioLength);
}

void CTIntroductionText::PlayButtonAudio() {
  if (buttonClickAction) buttonClickAction();
}

// --- CTDataParse ------------------------------------------------------------------------------

engine::Task CTDataParse::ParseData(CTController* c) {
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
    owner->bodyIntroductions[entry.ID] = entry.subTitle;
    const std::string id = entry.ID;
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
  t.Field("buttonRoot", &CTController::buttonRoot)
      .Field("subTitles", &CTController::subTitles)
      .Method("InitData", &CTController::InitData)
      .Method("Change", &CTController::Change)
      .Method("DisableLast", &CTController::DisableLast)
      .Method("AudioClick", &CTController::AudioClick);
}

void CTController::Start() {
  if (buttonRoot) {
    engine::Transform* root = buttonRoot->transform();
    for (int i = 0; i < root->childCount(); ++i) {
      engine::Transform* child = root->GetChild(i);
      bodyButtons.emplace_back(child->gameObject()->name(), engine::Ref<CTButton>(child->GetComponent<CTButton>()));
    }
  }
  engine::Ref<CTController> self(this);
  if (!Row().hasCaptions) {
    if (Row().perKey == PerKey::MapAnimation)
      if (engine::Transform* map = transform()->Find("Map")) animator = map->GetComponent<engine::Animator>();
    buttonClickSource = MakeSource(transform(), "ButtonClickSource");
    StartCoroutine(LoadClickOnly());
    dataLoadComplete += engine::OwnedBy<>(this, 1, [this] { InitData(); });
    return;
  }
  dataParse = gameObject()->AddComponent<CTDataParse>();
  ctIntroductionText = GetComponentInChildren<CTIntroductionText>(true);
  if (ctIntroductionText) ctIntroductionText->buttonClickAction = [self] {
    if (self) self->PlayButtonAudio();
  };
  StartCoroutine(dataParse->ParseData(this));
  if (Row().perKey == PerKey::MapAnimation)
    if (engine::Transform* map = transform()->Find("Map")) animator = map->GetComponent<engine::Animator>();
  dataParse->dataLoadComplete += engine::OwnedBy<>(this, 1, [this] { InitData(); });
  buttonClickSource = MakeSource(transform(), "ButtonClickSource");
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

void CTController::SetClick(engine::AudioClip* clip) {
  buttonClick = clip;
  if (buttonClickSource) buttonClickSource->SetClip(clip);
}

void CTController::InitData() {
  engine::Ref<CTController> self(this);
  for (auto& [name, button] : bodyButtons)
    if (button) button->OnInit(name, [self](const std::string& k) {
      if (self) self->Change(k);
    });
  if (!bodyButtons.empty() && bodyButtons.front().second) bodyButtons.front().second->OnClick(bodyButtons.front().first);
}

CTButton* CTController::ButtonOf(const std::string& key) const {
  for (const auto& [name, button] : bodyButtons)
    if (name == key) return button.get();
  return nullptr;
}

void CTController::Change(const std::string& key) {
  if (key.empty()) return;
  const SubtitleRow& row = Row();
  if (!row.hasCaptions) {
    DisableLast(key);
    PlayButtonAudio();
    PlayMapState(key);
    return;
  }
  if (ctIntroductionText) {
    if (IsOverviewKey(row, key)) {
      ctIntroductionText->SetData({}, nullptr);
    } else {
      auto text = bodyIntroductions.find(key);
      auto clip = bodyAudioClips.find(key);
      ctIntroductionText->SetData(text == bodyIntroductions.end() ? std::string() : text->second,
                                  clip == bodyAudioClips.end() ? nullptr : clip->second.get());
    }
  }
  if (row.perKey == PerKey::TerrainLights) {
    const std::string previous = lastKey;
    if (CTButton* b = previous.empty() ? nullptr : ButtonOf(previous)) b->Disable();
    if (!previous.empty() && !IsOverviewKey(row, previous)) SetLight(previous, false);
    SetLight(key, true);
    lastKey = key;
    return;
  }
  DisableLast(key);
  if (row.perKey == PerKey::MapAnimation) PlayMapState(key);
}

void CTController::DisableLast(const std::string& curKey) {
  if (!lastKey.empty()) {
    if (CTButton* b = ButtonOf(lastKey)) b->Disable();
    if (Row().perKey == PerKey::HidePreviousLight) SetLight(lastKey, false);
  }
  lastKey = curKey;
}

void CTController::SetLight(const std::string& key, bool on) {
  engine::GameObject* lights = engine::GameObject::Find("Lights");
  if (!lights) return;
  if (engine::Transform* light = lights->transform()->Find(key)) light->gameObject()->SetActive(on);
}

void CTController::PlayMapState(const std::string& key) {
  if (animator) animator->Play(key, 0, 0.0f);
}

void CTController::PlayButtonAudio() {
  if (buttonClickSource && buttonClickSource->clip()) {
    buttonClickSource->Stop();
    buttonClickSource->Play();
  }
}

void CTController::AudioClick(engine::GameObject* button) {
  if (!button) return;
  PlayButtonAudio();
  Pulse(button->transform());
}

}  // namespace globe::subtitle
