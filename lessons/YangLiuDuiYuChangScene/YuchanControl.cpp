/*
 * Runs the fisheries text panel and the double blink of a sprite. Start builds the narration
 * player before SetData uses it, then binds toggles, arrow and replay button to methods that share
 * that player and the text. The panel's height follows the text's line count, and isRetract
 * decides whether the arrow folds or unfolds it. The blink is a coroutine for the hidden wait,
 * followed by a tween that runs on its own.
 */
#include "lessons/YangLiuDuiYuChangScene/YuchanControl.h"

#include "engine/scene/Codecs.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/UITweens.h"

namespace globe {

const char* const YuchanControl::kPeruText =
    "秘鲁沿岸有强大的秘鲁寒流经过，在常年盛行西风和东南风的吹拂下，发生表层海水偏离海岸、下层冷水上泛的现象。"
    "这不仅使水温显著下降，同时更重要的是带上大量的硝酸盐、磷酸盐等营养物质;"
    "加之沿海多云雾笼罩，日照不强烈，利于沿海的浮游生物的大量繁殖。";
const char* const YuchanControl::kMeetingText =
    "洋流对世界渔场的地理分布有着显著的影响。在寒暖流交流的海区，海水受到扰动，可以把下层丰富的营养盐类带到表层，"
    "使浮游生物大量繁殖，浮游生物又为各种鱼类提供饵料，易形成较大的渔场。";

namespace {
constexpr float kMoveSeconds = 0.3f;
// Panel height when the text has no line, used by both the first layout and unfolding.
constexpr float kEmpty = -150;
}  // namespace

void YuchanControl::Start() {
  engine::GameObject* holder = engine::GameObject::Create("AudioSource");
  holder->transform()->SetParent(transform(), false);
  auto* source = holder->AddComponent<engine::AudioSource>();
  source->SetLoop(false);
  source->SetPlayOnAwake(false);
  source->SetVolume(1);
  // The Peru clip has to be in place before SetData below, which plays whatever clip the player
  // holds.
  source->SetClip(audioPath1.get());
  audioSource = engine::Ref<engine::AudioSource>(source);

  SetData();

  engine::Ref<YuchanControl> self(this);
  if (togs)
    for (engine::ui::Toggle* toggle : togs->GetComponentsInChildren<engine::ui::Toggle>(false)) {
      // Each listener holds its own checked reference to its toggle, so it does nothing once the
      // toggle or this panel is gone.
      engine::Ref<engine::ui::Toggle> t(toggle);
      toggle->onValueChanged.AddListener([self, t](bool on) {
        if (self && t) self->OnToggleChanged(t.get(), on);
      });
    }
  if (arrow)
    if (auto* button = arrow->GetComponent<engine::ui::Button>())
      button->onClick.AddListener([self] {
        if (self) self->ArrowClick();
      });
  if (audioButton)
    audioButton->onClick.AddListener([self] {
      if (self) self->AudioClick();
    });
}

void YuchanControl::SetData() {
  IntroductionTextAdaptive();
  if (audioSource && audioSource->clip()) audioSource->Play();
  PlayButtonAudio();
}

int YuchanControl::LineCount() {
  if (!text || text->text().empty()) return 0;
  return text->cachedTextGenerator().LineCount();
}

void YuchanControl::IntroductionTextAdaptive() {
  // A folded panel stays folded: its height is worked out again when ArrowClick unfolds it.
  if (isRetract || !rectTransform) return;
  const int n = LineCount();
  if (n <= 0) {
    targetTextHeight = kEmpty;
  } else if (n == 1) {
    // Both heights start at 0, so a first one-line layout returns here without moving the panel.
    if (targetTextHeight == initTextHeight) return;
    targetTextHeight = initTextHeight - 35;
  } else {
    // With a base of 0, two lines give 108 - 108 - 35 = -35, the same as one line, and three give
    // 162 - 108 - 35 = 19; each further line adds 54.
    targetTextHeight = initTextHeight + (54.0f * static_cast<float>(n) - 108) - 35;
  }
  const engine::Vector2 p = rectTransform->anchoredPosition();
  rectTransform->SetAnchoredPosition({p.x, targetTextHeight});
}

void YuchanControl::OnToggleChanged(engine::ui::Toggle* toggle, bool isOn) {
  // Only the toggle turning on acts. When a choice changes, the one turning off would otherwise
  // switch the panel as well.
  if (!isOn || !toggle) return;
  const bool peru = toggle->gameObject()->name() == "bilu";
  // The clip is set before PlayIntroductionAudio below, which restarts whatever clip the player
  // holds.
  if (audioSource) audioSource->SetClip(peru ? audioPath1.get() : audioPath2.get());
  if (bilu) bilu->SetActive(peru);
  if (beihai) beihai->SetActive(!peru);
  if (text) text->SetText(peru ? kPeruText : kMeetingText);
  PlayIntroductionAudio();
}

void YuchanControl::ArrowClick() {
  // isRetract still describes the state before the click and is flipped at the end, so this branch
  // unfolds. The line count is taken afresh because a toggle may have changed the text while
  // folded.
  if (isRetract) {
    const int n = LineCount();
    if (n < 1) targetTextHeight = kEmpty;
    else if (n == 1) targetTextHeight = initTextHeight - 35;
    else targetTextHeight = initTextHeight + (54.0f * static_cast<float>(n) - 108) - 15;
    if (rectTransform) engine::DOAnchorPosY(rectTransform.get(), targetTextHeight, kMoveSeconds);
    if (arrow) arrow->SetLocalScale(arrowInitScale);
  } else {
    if (rectTransform) engine::DOAnchorPosY(rectTransform.get(), retractHeight, kMoveSeconds);
    // Mirroring starts from arrowInitScale instead of the current scale, so repeated clicks cannot
    // add up.
    if (arrow) arrow->SetLocalScale({arrowInitScale.x, -arrowInitScale.y, arrowInitScale.z});
  }
  isRetract = !isRetract;
}

void YuchanControl::AudioClick() {
  PlayIntroductionAudio();
  PlayButtonAudio();
  if (!audioButton) return;
  engine::Ref<engine::Transform> button(audioButton->transform());
  // The button shrinks to 0.2 in 0.2 s and then grows back to 1 in 0.1 s. The second tween starts
  // from the first one's completion, so the two do not pull at the same scale together.
  engine::DOScale(button.get(), 0.2f, 0.2f).SetEase(engine::Ease::OutCirc).OnComplete([button] {
    if (button) engine::DOScale(button.get(), 1.0f, 0.1f).SetEase(engine::Ease::OutExpo);
  });
}

void YuchanControl::PlayIntroductionAudio() {
  if (!audioSource || !audioSource->clip()) return;
  audioSource->Stop();
  audioSource->Play();
}

void YuchanControl::PlayButtonAudio() {
  if (buttonClickSource && buttonClickSource->clip()) buttonClickSource->Play();
}

void YuchanControl::Reflect(engine::TypeBuilder<YuchanControl>& t) {
  t.Field("rectTransform", &YuchanControl::rectTransform)
      .Field("arrow", &YuchanControl::arrow)
      .Field("audioButton", &YuchanControl::audioButton)
      .Field("text", &YuchanControl::text)
      .Field("togs", &YuchanControl::togs)
      .Field("buttonClickSource", &YuchanControl::buttonClickSource)
      .Field("audioPath1", &YuchanControl::audioPath1)
      .Field("audioPath2", &YuchanControl::audioPath2)
      .Field("bilu", &YuchanControl::bilu)
      .Field("beihai", &YuchanControl::beihai)
      .Method("ArrowClick", &YuchanControl::ArrowClick)
      .Method("AudioClick", &YuchanControl::AudioClick);
}

// --- the double blink -----------------------------------------------------------------------------

void AnDubleFadeIn::OnEnable() { StartCoroutine(PlayAnimationsWithDelay()); }

engine::Task AnDubleFadeIn::PlayAnimationsWithDelay() {
  // Looked up on the first enable and kept; without a sprite renderer the coroutine ends here.
  if (!targetImages) targetImages = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
  if (!targetImages) co_return;
  targetImages->SetEnabled(false);
  co_await engine::WaitForSeconds(1);
  // Tested again because the renderer may have been destroyed during the wait.
  if (!targetImages) co_return;
  targetImages->SetEnabled(true);
  Blink();
}

void AnDubleFadeIn::Blink() {
  engine::Ref<engine::SpriteRenderer> r = targetImages;
  if (!r) return;
  engine::Tweening::ToAlpha([r] { return r ? r->color() : engine::Color(); },
                            [r](engine::Color c) {
                              if (r) r->SetColor(c);
                            },
                            0, 0.3f)
      .SetEase(engine::Ease::Linear)
      .SetLoops(4, engine::LoopType::Yoyo)
      .SetTarget(r.get())
      .OnComplete([r] {
        if (!r) return;
        engine::Color c = r->color();
        c.a = 1;
        r->SetColor(c);
      });
}

void AnDubleFadeIn::Reflect(engine::TypeBuilder<AnDubleFadeIn>&) {}

}  // namespace globe
