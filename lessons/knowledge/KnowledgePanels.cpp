/*
 * Slides the introduction panes in and out and folds the button group. A choice arrives through
 * the openKnowledge event of the module's row, which the two panels join in OnEnable and leave in
 * OnDisable. Each panel stores it in knowledge, and narration, texts and pictures are all read
 * from that field. A new choice starts its slide at once, while the fold buttons go through
 * FoldPane. An empty choice stops the clips and still moves the pane, but leaves the old texts
 * standing.
 */
#include "lessons/knowledge/KnowledgePanels.h"

#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Subscribers.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/UITweens.h"
#include "frame/common/AudioManagerCorvel.h"
#include "frame/common/TransformExtensionsFunctionCorvel.h"

namespace globe::knowledge {

namespace {
constexpr float kSlideSeconds = 0.25f;
constexpr float kFoldShown = 80;  // what a folded introduction pane keeps on screen, and how far
                                  // an open second-level pane hangs below the edge
constexpr uintptr_t kOpenTag = 11;

void BindClick(engine::ui::Button* button, std::function<void()> action) {
  if (button) button->onClick.AddListener(std::move(action));
}
}  // namespace

// Both parameters are taken by value, because the coroutine goes on after the caller's arguments
// are gone.
engine::Task FoldPane(engine::Ref<engine::RectTransform> pane, std::function<float()> end) {
  co_await engine::NextFrame();
  engine::Log::Info("----------- 创建动画");
  engine::Tweening::Init();
  engine::Sequence sequence = engine::Tweening::Sequence();
  // end() is called only after the frame's wait, so it sees the pane as it is then, and a pane
  // that has gone by now is left out.
  if (pane) sequence.Append(engine::DOAnchorPosY(pane.get(), end(), kSlideSeconds, true));
  sequence.OnPlay([] { engine::Log::Info("-------------- 收起动画开始"); })
      .OnComplete([] { engine::Log::Info("-------------- 收起动画完成"); });
  // Nothing awaits the sequence, so this line is logged once the slide is set up, not when it has
  // finished.
  engine::Log::Info("----------- 等待完成。");
}

// For a height of 500 and a direction of -1 this gives -500 + 80 = -420; a direction of 1 gives 0.
// At -0.5 the pane moves only to -250 + 80 = -170.
float IntroduceFoldY(float direction, float height) { return direction >= 0 ? 0 : direction * height + kFoldShown; }

// --- IntroducePanel ---------------------------------------------------------------------------

void IntroducePanel::Reflect(engine::TypeBuilder<IntroducePanel>& t) {
  t.Field("introducePanel", &IntroducePanel::introducePanel)
      .Field("toggleBtn", &IntroducePanel::toggleBtn)
      .Field("voiceBtn", &IntroducePanel::voiceBtn)
      .Field("textMesh", &IntroducePanel::textMesh)
      .Method("HandleTogglePanel", &IntroducePanel::HandleTogglePanel)
      .Method("HandlePlayAudio", &IntroducePanel::HandlePlayAudio);
}

// Awake and Start test the flag in opposite senses, so Bind runs once and the listeners are not
// doubled.
void IntroducePanel::Awake() {
  if (!KRow().firstFrameSetup) Bind();
}

void IntroducePanel::Start() {
  if (KRow().firstFrameSetup) Bind();
}

void IntroducePanel::Bind() {
  engine::Ref<IntroducePanel> self(this);
  BindClick(toggleBtn.get(), [self] {
    // The fold does not wait for the click sound, whereas the voice button below passes the
    // narration as the click's follow-up.
    PlayClickAudio();
    if (self) self->HandleTogglePanel();
  });
  BindClick(voiceBtn.get(), [self] {
    PlayClickAudio([self] {
      if (self) self->HandlePlayAudio();
    });
  });
}

void IntroducePanel::OnEnable() {
  // The handler captures a bare this, so it must not outlast the panel. OnDisable removes it by
  // the same pair of this and kOpenTag; change the key in both places or in neither. Choices made
  // while the panel is disabled do not reach it.
  EventsOf(KRow()).openKnowledge += engine::OwnedBy<std::optional<Knowledge>>(
      this, kOpenTag, [this](std::optional<Knowledge> item) { HandleOpenDetail(item); });
}

void IntroducePanel::OnDisable() { EventsOf(KRow()).openKnowledge -= engine::HandlerKey{this, kOpenTag}; }

void IntroducePanel::HandleOpenDetail(const std::optional<Knowledge>& item) {
  // Stored first, because both calls below read the member and not the argument.
  knowledge = item;
  HandlePlayAudio();
  HandleShowPanel();
}

void IntroducePanel::HandlePlayAudio() {
  if (knowledge) PlayNarration(*knowledge);
  else AudioManagerCorvel::StopAllClips();
}

engine::Transform* IntroducePanel::Arrow() const { return toggleBtn ? toggleBtn->transform()->Find("ToggleImage") : nullptr; }

void IntroducePanel::HandleShowPanel() {
  if (knowledge && textMesh) textMesh->SetText(knowledge->Introduce);
  // The absolute value makes the arrow upright whatever it was, keeping its size: -1 becomes 1.
  // The next press of the fold button then flips it to -1 and folds the pane.
  if (engine::Transform* arrow = Arrow())
    TransformExtensionsFunctionCorvel::SetScale(arrow, 1, std::fabs(arrow->localScale().y), 0);
  if (introducePanel) engine::DOAnchorPosY(introducePanel.get(), 0, kSlideSeconds, true);
}

void IntroducePanel::HandleTogglePanel() {
  if (knowledge && textMesh) textMesh->SetText(knowledge->Introduce);
  engine::Transform* arrow = Arrow();
  if (!arrow) {
    // The arrow's sign is the only record of the fold, so without it there is nothing to flip and
    // the pane stays where it is.
    engine::Log::Warning(gameObject()->name() + ": the fold button has no child 'ToggleImage'");
    return;
  }
  // The negated value is the new state, so an arrow at 1 gives -1, which means fold.
  const float direction = -arrow->localScale().y;
  TransformExtensionsFunctionCorvel::SetScale(arrow, 1, direction, 0);
  engine::Ref<engine::RectTransform> pane = introducePanel;
  // The lambda reads the height when FoldPane calls it, after the text set above has had a frame
  // to take effect. It holds the pane's Ref and not this.
  StartCoroutine(FoldPane(pane, [pane, direction] { return pane ? IntroduceFoldY(direction, pane->rect().height) : 0.0f; }));
}

// --- SecondIntroducePanel ---------------------------------------------------------------------

void SecondIntroducePanel::Reflect(engine::TypeBuilder<SecondIntroducePanel>& t) {
  t.Field("introducePanel", &SecondIntroducePanel::introducePanel)
      .Field("openBtn", &SecondIntroducePanel::openBtn)
      .Field("closeBtn", &SecondIntroducePanel::closeBtn)
      .Field("voiceBtn", &SecondIntroducePanel::voiceBtn)
      .Field("titleMesh", &SecondIntroducePanel::titleMesh)
      .Field("textMesh", &SecondIntroducePanel::textMesh)
      .Field("tuLiImage", &SecondIntroducePanel::tuLiImage)
      .Field("detailImage", &SecondIntroducePanel::detailImage)
      .Method("HandlePlayAudio", &SecondIntroducePanel::HandlePlayAudio)
      .Method("HandleChangeTuLi", &SecondIntroducePanel::HandleChangeTuLi);
}

void SecondIntroducePanel::Start() {
  if (engine::RectTransform* pane = introducePanel.get()) {
    // Size is copied before the anchors move. With both anchors on one point sizeDelta is the size
    // itself, so writing it back keeps the pane as large as it was. The bottom pivot makes y the
    // height of the pane's lower edge above the parent's, so -h_ puts the pane just out of sight.
    const engine::Rect r = pane->rect();
    h_ = r.height;
    pane->SetAnchorMin({0.5f, 0});
    pane->SetAnchorMax({0.5f, 0});
    pane->SetPivot({0.5f, 0});
    pane->SetSizeDelta({r.width, r.height});
  }
  engine::Ref<SecondIntroducePanel> self(this);
  BindClick(openBtn.get(), [self] {
    PlayClickAudio();
    if (!self) return;
    self->HandleTogglePanel(false);
    self->HandleChangeTuLi();
  });
  BindClick(closeBtn.get(), [self] {
    PlayClickAudio();
    if (!self) return;
    self->HandleTogglePanel(true);
    // The legend is reloaded on closing as well as on opening.
    self->HandleChangeTuLi();
  });
  BindClick(voiceBtn.get(), [self] {
    PlayClickAudio([self] {
      if (self) self->HandlePlayAudio();
    });
  });
}

void SecondIntroducePanel::OnEnable() {
  EventsOf(KRow()).openKnowledge += engine::OwnedBy<std::optional<Knowledge>>(
      this, kOpenTag, [this](std::optional<Knowledge> item) { HandleOpenDetail(item); });
}

void SecondIntroducePanel::OnDisable() { EventsOf(KRow()).openKnowledge -= engine::HandlerKey{this, kOpenTag}; }

void SecondIntroducePanel::HandleOpenDetail(const std::optional<Knowledge>& item) {
  // Must precede the three calls below, which all work from the member.
  knowledge = item;
  HandlePlayAudio();
  HandleShowPanel();
  HandleChangeTuLi();
}

void SecondIntroducePanel::HandlePlayAudio() {
  if (knowledge) PlayNarration(*knowledge);
  else AudioManagerCorvel::StopAllClips();
}

void SecondIntroducePanel::ShowTexts() {
  if (!knowledge) return;
  if (titleMesh) titleMesh->SetText(knowledge->Title);
  if (textMesh) textMesh->SetText(knowledge->Introduce);
}

void SecondIntroducePanel::HandleShowPanel() {
  if (knowledge) {
    ShowTexts();
    // The picture comes through a callback, so the image is held by Ref and tested when the sprite
    // arrives.
    engine::Ref<engine::ui::Image> image = detailImage;
    LoadListSprite(this, *knowledge, "DetailImage", knowledge->DetailImage, [image](engine::Sprite* s) {
      if (image) image->SetSprite(s);
    });
  }
  // Outside the if, so an empty choice closes the pane too.
  if (introducePanel) engine::DOAnchorPosY(introducePanel.get(), -h_, kSlideSeconds, true);
}

void SecondIntroducePanel::HandleChangeTuLi() {
  if (!knowledge) return;
  engine::Ref<engine::ui::Image> image = tuLiImage;
  LoadListSprite(this, *knowledge, "TuLiImage", knowledge->TuLiImage, [image](engine::Sprite* s) {
    if (image) image->SetSprite(s);
  });
}

void SecondIntroducePanel::HandleTogglePanel(bool close) {
  ShowTexts();
  // With a height of 600, closing goes to -600 and opening to -80. The target can be fixed before
  // the wait because h_ is set only in Start.
  const float end = close ? -h_ : -kFoldShown;
  StartCoroutine(FoldPane(introducePanel, [end] { return end; }));
}

// --- ButtonGroup ------------------------------------------------------------------------------

void ButtonGroup::Reflect(engine::TypeBuilder<ButtonGroup>& t) {
  t.Field("buttons", &ButtonGroup::buttons).Field("active", &ButtonGroup::active);
}

void ButtonGroup::Start() {
  // Applies the registered flag first, so that the members match it before the first press.
  ActiveButtons(active);
  engine::Ref<ButtonGroup> self(this);
  // A group without a button of its own gets no listener and keeps its starting state.
  BindClick(GetComponent<engine::ui::Button>(), [self] {
    if (!self) return;
    self->active = !self->active;
    self->ActiveButtons(self->active);
  });
}

void ButtonGroup::ActiveButtons(bool on) {
  // Folding sets the height to 0 and leaves the objects active; entries that are unset or have no
  // RectTransform are passed over.
  for (const engine::Ref<engine::GameObject>& b : buttons)
    if (b)
      if (auto* rect = b->GetComponent<engine::RectTransform>()) rect->SetSizeDelta({300, on ? 80.0f : 0.0f});
}

}  // namespace globe::knowledge
