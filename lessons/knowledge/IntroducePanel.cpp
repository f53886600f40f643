/*
 * Drives the sliding text pane: a new record restarts the narration and then shows or hides the
 * pane, while the fold button flips the fold image and slides the pane to match. The stored record
 * feeds both text and narration, and the fold image's vertical scale is the one fold state the
 * methods share. Slides are started and not awaited, so these methods return before the pane has
 * arrived.
 */
#include "lessons/knowledge/IntroducePanel.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/UITweens.h"
#include "frame/common/AudioManagerCorvel.h"
#include "frame/common/TransformExtensionsFunctionCorvel.h"
#include "lessons/knowledge/KnowledgeClick.h"

namespace globe::knowledgepanel {

namespace {
constexpr float kSlideSeconds = 0.25f;
constexpr float kFrameSeconds = 0.15f;
}  // namespace

void IntroducePanel::Awake() {
  // Awake and Start test the same flag in opposite senses, so the buttons are bound in just one of
  // them; binding in both would run each click twice.
  if (!row_.panelBindsWhenStarted) BindButtons();
}

void IntroducePanel::Start() {
  if (row_.panelBindsWhenStarted) BindButtons();
}

void IntroducePanel::BindButtons() {
  // The listeners hold a Ref instead of a bare this and test it when they run. The voice button
  // tests it again once the click has sounded, as the panel may have gone meanwhile.
  engine::Ref<IntroducePanel> self(this);
  BindClickListener(toggleBtn.get(), [self] {
    if (!self) return;
    // The fold does not wait for its click and does not stop the narration.
    self->PlayClickAudio(nullptr);
    self->HandleTogglePanel();
  });
  BindClickListener(voiceBtn.get(), [self] {
    if (!self) return;
    self->PlayClickAudio([self] {
      if (self) self->HandlePlayAudio();
    });
  });
}

void IntroducePanel::BindClickListener(engine::ui::Button* button, std::function<void()> action) {
  if (button) button->onClick.AddListener(std::move(action));
}

// Null clears the record but not the text: ShowText then writes nothing, so a pane that is still
// shown keeps its previous text.
void IntroducePanel::SetKnowledge(const Knowledge* record) {
  if (record) _knowledge = *record;
  else _knowledge.reset();
  HandleChangeKnowledge();
}

void IntroducePanel::SetSprite(engine::Sprite* sprite) {
  if (image) image->SetSprite(sprite);
}

void IntroducePanel::HandleChangeKnowledge() {
  HandlePlayAudio();
  if (row_.panelHidesWithoutRecord && !_knowledge) HandleHidePanel();
  else HandleShowPanel();
}

void IntroducePanel::HandlePlayAudio() {
  // Stopping comes before the record test, so an empty selection also silences the narration that
  // was running.
  AudioManagerCorvel::StopAllClips();
  if (_knowledge) PlayAudio(engine::SceneManager::GetActiveScene().name(), _knowledge->ID + ".ogg");
}

void IntroducePanel::PlayAudio(const std::string& moduleCategory, const std::string& clipName) {
  AudioManagerCorvel::PlayAudioClipInAssetBunle(engine::Format("{0}Audio/", moduleCategory), clipName);
}

void IntroducePanel::PlayClickAudio(std::function<void()> callback) { PlaySceneClick(std::move(callback), clickWarned_); }

engine::Transform* IntroducePanel::ToggleImage() const {
  return toggleBtn ? toggleBtn->transform()->Find("ToggleImage") : nullptr;
}

void IntroducePanel::SetFoldImageY(float y) {
  if (engine::Transform* fold = ToggleImage()) TransformExtensionsFunctionCorvel::SetScale(fold, 1, y, 0);
}

void IntroducePanel::ShowText() {
  if (_knowledge && textMesh) textMesh->SetText(_knowledge->Introduce);
}

void IntroducePanel::HandleShowPanel() {
  ShowText();
  // The absolute value makes this repeatable: −0.8 becomes 0.8 and 0.8 stays, whereas a toggle
  // would flip it.
  if (engine::Transform* fold = ToggleImage()) SetFoldImageY(std::fabs(fold->localScale().y));
  if (introducePanel) engine::DOAnchorPosY(introducePanel.get(), 0, kSlideSeconds, true);
}

void IntroducePanel::HandleTogglePanel() {
  ShowText();
  engine::Transform* fold = ToggleImage();
  if (!fold) {
    engine::Log::Warning(engine::Format("{0}: the fold button has no child 'ToggleImage'", gameObject()->name()));
    return;
  }
  // The new sign is the direction: from 1 the image goes to −1 and the pane folds, and the next
  // click brings 1 and opens it. The value is handed to the coroutine, so a later click cannot
  // change this slide's direction.
  const float y = -fold->localScale().y;
  SetFoldImageY(y);
  StartCoroutine(CreateTweenSequence(y));
}

// With h = 400 and direction −1 the pane ends at −400 without an offset, at −320 with Plus80, and
// at −350 with a fixHight of 50. A direction of 0 counts as open.
float IntroducePanel::FoldedY(float direction, float h) const {
  if (direction >= 0) return 0;
  float end = direction * h;
  switch (row_.fold) {
    case FoldOffset::None: break;
    case FoldOffset::Plus80: end += 80; break;
    case FoldOffset::FixHight: end += fixHight; break;
  }
  return end;
}

engine::Task IntroducePanel::CreateTweenSequence(float direction) {
  co_await engine::NextFrame();
  engine::Log::Info("----------- 创建动画");
  engine::Tweening::Init();
  engine::Sequence sequence = engine::Tweening::Sequence();
  if (engine::RectTransform* pane = introducePanel.get()) {
    // The height as laid out now: nothing sizes the pane to its text.
    const float end = FoldedY(direction, pane->rect().height);
    sequence.Append(engine::DOAnchorPosY(pane, end, kSlideSeconds, true));
  }
  // Both callbacks only log. The coroutine ends without awaiting the sequence, which plays on by
  // itself.
  sequence.OnPlay([] { engine::Log::Info("-------------- 收起动画开始"); })
      .OnComplete([] { engine::Log::Info("-------------- 收起动画完成"); });
  engine::Log::Info("----------- 等待完成。");
}

void IntroducePanel::HandleHidePanel() {
  if (row_.panelHidesWithoutRecord) {
    if (textMesh) textMesh->SetText("");
  } else {
    ShowText();
    if (engine::Transform* fold = ToggleImage()) SetFoldImageY(-std::fabs(fold->localScale().y));
  }
  // The module's fold offset is left out here, so the pane goes its full height down: −400 for h =
  // 400, where a Plus80 fold stops at −320.
  if (engine::RectTransform* pane = introducePanel.get())
    engine::DOAnchorPosY(pane, -pane->rect().height, kSlideSeconds, true);
}

void IntroducePanel::SetAnimationFrames(std::vector<engine::Ref<engine::Sprite>> frames) {
  _animationFrames = std::move(frames);
  // The old cycle must stop, since its index may lie beyond the end of the new list. On an
  // inactive object the frames are stored but no cycle starts.
  if (frameCycle_) StopCoroutine(frameCycle_);
  frameCycle_ = {};
  if (!_animationFrames.empty() && gameObject()->activeInHierarchy()) frameCycle_ = StartCoroutine(FrameCycle());
}

engine::Task IntroducePanel::FrameCycle() {
  // The modulo wraps the index, so three frames run 0, 1, 2, 0 until the coroutine is stopped. An
  // empty list fails the first test and never reaches the modulo by zero.
  for (size_t i = 0; i < _animationFrames.size(); i = (i + 1) % _animationFrames.size()) {
    if (animationImage) animationImage->SetSprite(_animationFrames[i].get());
    co_await engine::WaitForSeconds(kFrameSeconds);
  }
}

// --- per-module reflection ---------------------------------------------------------------------------

namespace {
template <class T, class M, class B>
void F(engine::TypeBuilder<T>& t, const char* name, M B::*member) {
  t.Field(name, static_cast<M T::*>(member));
}
}  // namespace

template <KnowledgeModule Mod>
void ModuleIntroducePanel<Mod>::Reflect(engine::TypeBuilder<ModuleIntroducePanel>& t) {
  using P = IntroducePanel;
  constexpr const KnowledgeModuleRow& row = RowOf(Mod);
  F(t, "introducePanel", &P::introducePanel);
  F(t, "toggleBtn", &P::toggleBtn);
  F(t, "voiceBtn", &P::voiceBtn);
  F(t, "textMesh", &P::textMesh);
  if (row.panelFields & kPanelImage) F(t, "image", &P::image);
  if (row.panelFields & kPanelFixHight) F(t, "fixHight", &P::fixHight);
  if (row.panelFields & kPanelAnimationImage) F(t, "animationImage", &P::animationImage);
  // The cast makes the inherited method a member of the registered type; Reflect exposes it only
  // in modules whose row asks for it.
  if (row.panelHasHidePanel) t.Method("HandleHidePanel", static_cast<void (ModuleIntroducePanel::*)()>(&P::HandleHidePanel));
}

}  // namespace globe::knowledgepanel

#include "lessons/knowledge/ModuleInstances.h"
GLOBE_KNOWLEDGE_INSTANTIATE(ModuleIntroducePanel)
