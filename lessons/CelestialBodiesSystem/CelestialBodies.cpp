/*
 * Runs a lesson in which choosing a body zooms its picture and shows its caption. The controller
 * starts the loader, which fills the controller's caption and clip maps and then calls InitPanel;
 * that hands each button its key and callback and presses the first. A press travels from the
 * button back through Change, which updates the panel and fades the button chosen before. One
 * static flag ties the buttons together by blocking presses while a zoom task lives. Loading and
 * zooming span many frames, so the callbacks hold a Ref and test it before use.
 */
#include "lessons/CelestialBodiesSystem/CelestialBodies.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/UITweens.h"
#include "frame/lessonkit/Util.h"

namespace globe::celestial {

namespace {
constexpr float kLabelSeconds = 0.3f;
constexpr float kSelectedScale = 1.6f;
constexpr float kSelectedSpacing = 2.7f;

// Holds the lesson's busy flag for as long as it lives: a zoom keeps one in its frame, which is
// freed however the zoom ends.
struct Busy {
  Busy() { CBSButton::isAfterimageFade = true; }
  ~Busy() { CBSButton::isAfterimageFade = false; }
  // A copy would clear the flag on its own destruction while the zoom that set it was still
  // running.
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;
};

void SetUniformScale(engine::Transform* t, float s) {
  if (t) t->SetLocalScale({s, s, s});
}
}  // namespace

bool CBSButton::isAfterimageFade = false;

// --- CBSButton --------------------------------------------------------------------------------

void CBSButton::Reflect(engine::TypeBuilder<CBSButton>& t) {
  t.Field("image", &CBSButton::image).Field("text", &CBSButton::text).Method("OnClick", &CBSButton::OnClick);
}

void CBSButton::Awake() { cbsRand = engine::SystemRandom(engine::Random::Range(0, std::numeric_limits<int>::max())); }

void CBSButton::OnInit(const std::string& k, std::function<void(const std::string&)> c) {
  key = k;
  change = std::move(c);
  // Key and callback are already stored, so a button without a picture still answers a press with
  // its label and caption.
  if (!image) {
    engine::Log::Error("CBSButton " + gameObject()->name() + ": no picture");
    return;
  }
  rectTransform = image->rectTransform();
  // The resting scale that every later zoom ends at. A first picture laid out at scale 3 gives 3 /
  // 3 = 1 after the division below.
  initScale = image->transform()->localScale().x;
  // The first picture is laid out in its enlarged state.
  if (image->transform()->parent() && image->transform()->GetSiblingIndex() == 0) initScale /= maxScaleRatio;
  CopyAfterimage();
}

void CBSButton::CopyAfterimage() {
  if (!image) return;
  engine::Transform* picture = image->transform();
  // The children are gathered before any is moved, because reparenting takes them out of the
  // picture and would shift the indices of a loop still reading them.
  std::vector<engine::Transform*> children;
  for (int i = 0; i < picture->childCount(); ++i) children.push_back(picture->GetChild(i));
  // A child without an Image still adds an entry, a null one, so afterimages and afterimagesRT
  // keep matching indices.
  for (engine::Transform* child : children) afterimages.emplace_back(child->GetComponent<engine::ui::Image>());
  for (engine::Transform* child : children) {
    // As siblings of the picture the copies no longer inherit its scale, so each can be tweened on
    // its own.
    child->SetParent(picture->parent(), true);
    afterimagesRT.emplace_back(dynamic_cast<engine::RectTransform*>(child));
  }
}

void CBSButton::OnClick() {
  if (key.empty() || isSelected || isAfterimageFade) return;
  // A button chosen again soon after Disable may still be fading; those tweens would go on
  // lowering the alpha and label spacing that the new selection sets.
  KillAllTween();
  if (text) engine::DOScale(text->transform(), kSelectedScale, kLabelSeconds);
  if (zoom_.running()) StopCoroutine(zoom_);
  zoom_ = StartCoroutine(AfterimageFade());
  if (text) {
    // The tween can outlive the label, so its functions capture a Ref and test it instead of
    // reaching through the button.
    engine::Ref<engine::ui::Text> label = text;
    label->SetCharacterSpacing(0);
    textSelectTween = engine::Tweening::To([label] { return label ? label->characterSpacing() : 0.0f; },
                                           [label](float v) {
                                             if (label) label->SetCharacterSpacing(v);
                                           },
                                           kSelectedSpacing, kLabelSeconds);
  }
  // Reaches the controller's DisableLast, which clears isSelected on the previous button; without
  // that, the old button would ignore later presses.
  if (change) change(key);
  isSelected = true;
}

void CBSButton::KillAllTween() {
  textSelectTween.Kill();
  textDisableTween.Kill();
  if (text) engine::DOKill(text->transform());
  if (image) {
    // Fades are started on the image and scale tweens on its transform, so each target needs its
    // own kill. The afterimages below are split the same way.
    engine::DOKill(image.get());
    engine::DOKill(image->transform());
  }
  for (auto& a : afterimages)
    if (a) engine::DOKill(a.get());
  for (auto& rt : afterimagesRT)
    if (rt) engine::DOKill(rt.get());
}

float CBSButton::ZoomRatio() {
  const float x = image ? image->transform()->localScale().x : 0.0f;
  // A picture still at its enlarged layout scale has to shrink. With initScale 1, a scale of 3
  // differs by 0 and gives 3; a picture at rest differs by 2 and goes on to the random draw.
  if (std::fabs(x - maxScaleRatio * initScale) <= 0.001f) return maxScaleRatio;
  return cbsRand.Next(0, 1000) <= 500 ? minScaleRatio : maxScaleRatio;
}

engine::Task CBSButton::AfterimageFade() {
  Busy busy;
  // Must be read before the scale is set below, since ZoomRatio judges by the picture's present
  // scale.
  const float r = ZoomRatio();
  const float from = r * initScale;
  if (image) {
    // Also undoes the zero alpha that an earlier Disable left behind.
    image->SetColor(engine::Color(1, 1, 1, 1));
    SetUniformScale(image->transform(), from);
  }
  for (size_t i = 0; i < afterimages.size(); ++i) {
    if (afterimages[i]) afterimages[i]->SetColor(engine::Color(1, 1, 1, 1 - 0.25f * static_cast<float>(i + 1)));
    if (i < afterimagesRT.size()) SetUniformScale(afterimagesRT[i].get(), from);
  }
  // Shrinking, the copies lead and the picture arrives last; growing, the picture leads.
  std::vector<engine::Ref<engine::RectTransform>> order;
  // With copies A and B, a ratio of 3 gives B, A, picture, and a ratio of 0.3 gives picture, A, B.
  if (r > 1) order.assign(afterimagesRT.rbegin(), afterimagesRT.rend());
  if (r <= 1) order.push_back(rectTransform);
  if (r <= 1) order.insert(order.end(), afterimagesRT.begin(), afterimagesRT.end());
  if (r > 1) order.push_back(rectTransform);
  for (const auto& t : order) {
    // A missing entry skips its tween but not the wait, so the zoom's length depends only on the
    // number of entries.
    if (t) engine::DOScale(t.get(), initScale, ScaleTime);
    co_await engine::WaitForSeconds(ScaleSpacing);
  }
  // The last tween started one spacing ago, so 1.5 - 0.08 = 1.42 s of it remain. With three copies
  // the whole zoom takes about 4 x 0.08 + 1.42 = 1.74 s.
  co_await engine::WaitForSeconds(ScaleTime - ScaleSpacing);
}

void CBSButton::Disable() {
  KillAllTween();
  if (text) {
    engine::DOScale(text->transform(), 1.0f, kLabelSeconds);
    engine::Ref<engine::ui::Text> label = text;
    textDisableTween = engine::Tweening::To([label] { return label ? label->characterSpacing() : 0.0f; },
                                            [label](float v) {
                                              if (label) label->SetCharacterSpacing(v);
                                            },
                                            0.0f, kLabelSeconds);
  }
  // The fading pictures go to the top, over the newly chosen one.
  const float fade = ScaleTime + 0.1f;
  if (image) {
    engine::DOFade(image.get(), 0, fade);
    // The picture is raised first and the copies after it, so they end up above it in index order.
    if (rectTransform) rectTransform->SetAsLastSibling();
  }
  for (size_t i = 0; i < afterimages.size(); ++i) {
    if (afterimages[i]) engine::DOFade(afterimages[i].get(), 0, fade);
    if (i < afterimagesRT.size() && afterimagesRT[i]) afterimagesRT[i]->SetAsLastSibling();
  }
  isSelected = false;
}

// --- CBSDataParse -----------------------------------------------------------------------------

void CBSDataParse::Reflect(engine::TypeBuilder<CBSDataParse>&) {}

engine::Task CBSDataParse::ParseData(CBSController* c) {
  controller = c;
  engine::Ref<CBSController> owner(c);
  engine::Task load = LoadAsset(c->subTitles);
  // InitPanel waits for the whole load, so the first press finds the caption and clip maps filled.
  co_await std::move(load);
  if (owner) owner->InitPanel();
}

// The list is taken by value: the task is suspended between clips, and a reference would depend on
// the controller's own list surviving that long.
engine::Task CBSDataParse::LoadAsset(std::vector<subtitle::SubTitle> subTitles) {
  const std::string folder(kRow.audioFolder);
  engine::Ref<CBSController> owner = controller;
  for (const subtitle::SubTitle& entry : subTitles) {
    // The controller may have been destroyed during the previous wait, so it is tested again on
    // each turn.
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

// --- CBSController ----------------------------------------------------------------------------

void CBSController::Reflect(engine::TypeBuilder<CBSController>& t) {
  t.Field("homeButton", &CBSController::homeButton)
      .Field("subTitles", &CBSController::subTitles)
      .Field("bodyButtonsList", &CBSController::bodyButtonsList)
      .Field("dataParse", &CBSController::dataParse)
      .Field("cbsIntroductionText", &CBSController::cbsIntroductionText)
      .Method("InitPanel", &CBSController::InitPanel)
      .Method("Change", &CBSController::Change)
      .Method("DisableLast", &CBSController::DisableLast)
      .Method("PlayButtonAudio", &CBSController::PlayButtonAudio)
      .Method("ExitToHome", &CBSController::ExitToHome);
}

void CBSController::Start() {
  engine::Ref<CBSController> self(this);
  for (size_t i = 0; i < bodyButtonsList.size(); ++i) {
    CBSButton* button = bodyButtonsList[i].get();
    if (!button) {
      engine::Log::Error("CBSController: entry " + std::to_string(i) + " of bodyButtonsList is missing");
      continue;
    }
    bodyButtons.emplace_back(button->gameObject()->name(), engine::Ref<CBSButton>(button));
  }
  if (cbsIntroductionText) cbsIntroductionText->buttonClickAction = [self] {
    if (self) self->PlayButtonAudio();
  };
  // Created before loading starts, so that SetClick has a source to give the clip to.
  buttonClickSource = subtitle::MakeAudioSource(transform(), "ButtonClickSource");
  if (homeButton) homeButton->onClick.AddListener([self] {
    if (self) self->ExitToHome();
  });
  // Comes last because the load ends in InitPanel, which needs the bodyButtons filled above.
  if (dataParse) StartCoroutine(dataParse->ParseData(this));
  else engine::Log::Error("CBSController: no dataParse");
}

void CBSController::SetClick(engine::AudioClip* clip) {
  buttonClick = clip;
  if (buttonClickSource) buttonClickSource->SetClip(clip);
}

void CBSController::InitPanel() {
  // Has to precede ButtonFirst: it sets firstKey, and OnClick ignores a button whose key is still
  // empty.
  ButtonInit();
  ButtonFirst();
}

void CBSController::ButtonInit() {
  engine::Ref<CBSController> self(this);
  for (auto& [name, button] : bodyButtons) {
    if (firstKey.empty()) firstKey = name;
    if (button) button->OnInit(name, [self](const std::string& k) {
      if (self) self->Change(k);
    });
  }
}

void CBSController::ButtonFirst() {
  CBSButton* first = ButtonOf(firstKey);
  if (!first) {
    engine::Log::Error("CBSController: no button to select first");
    return;
  }
  first->OnClick();
  if (cbsIntroductionText && buttonClick) cbsIntroductionText->buttonAudioLength = buttonClick->length();
  // Again, now with the click's length as the narration's delay.
  ShowCaption(firstKey);
}

void CBSController::ShowCaption(const std::string& key) {
  if (!cbsIntroductionText) return;
  auto text = bodyIntroductions.find(key);
  auto clip = bodyAudioClips.find(key);
  cbsIntroductionText->SetData(text == bodyIntroductions.end() ? std::string() : text->second,
                               clip == bodyAudioClips.end() ? nullptr : clip->second.get());
}

void CBSController::Change(const std::string& key) {
  // An empty key leaves the panel as it is but still deselects the last button and empties
  // lastKey, so the next choice has nothing to fade.
  if (!key.empty()) ShowCaption(key);
  DisableLast(key);
}

void CBSController::DisableLast(const std::string& curKey) {
  if (!lastKey.empty())
    if (CBSButton* b = ButtonOf(lastKey)) b->Disable();
  lastKey = curKey;
}

void CBSController::PlayButtonAudio() {
  // Does nothing until the click clip has loaded; after that, stopping first restarts a click that
  // is still sounding.
  if (buttonClickSource && buttonClickSource->clip()) {
    buttonClickSource->Stop();
    buttonClickSource->Play();
  }
}

void CBSController::ExitToHome() { subtitle::ExitToHome(buttonClickSource.get(), homeButton ? homeButton->transform() : nullptr); }

CBSButton* CBSController::ButtonOf(const std::string& key) const {
  // If two buttons share an object name, the earlier one in the list is found for both.
  for (const auto& [name, button] : bodyButtons)
    if (name == key) return button.get();
  return nullptr;
}

}  // namespace globe::celestial
