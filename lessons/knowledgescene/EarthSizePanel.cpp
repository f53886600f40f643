/*
 * Drives a text panel with narration, and an object that spins until paused. A new record passes
 * from SetKnowledge through HandleChangeKnowledge, which starts the narration before it fills in
 * the text and begins the fade. The two buttons enter the same handlers from outside, to close the
 * panel or to replay the stored record.
 */
#include "lessons/knowledgescene/EarthSizePanel.h"

#include <utility>

#include "engine/core/Time.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweening.h"
#include "frame/common/AudioManagerCorvel.h"
#include "lessons/knowledge/KnowledgeClick.h"

namespace globe::knowledgepanel {

void SummaryPanel::Reflect(engine::TypeBuilder<SummaryPanel>& t) {
  t.Field("introducePanel", &SummaryPanel::introducePanel)
      .Field("toggleBtn", &SummaryPanel::toggleBtn)
      .Field("voiceBtn", &SummaryPanel::voiceBtn)
      .Field("textMesh", &SummaryPanel::textMesh)
      .Method("HandleChangeKnowledge", &SummaryPanel::HandleChangeKnowledge)
      .Method("HandleClosePanel", &SummaryPanel::HandleClosePanel)
      .Method("HandleHidePanel", &SummaryPanel::HandleHidePanel);
}

void SummaryPanel::Awake() {
  // The listeners hold a Ref and test it instead of capturing this, so a click or a click-sound
  // callback that arrives when the Ref is empty does nothing.
  engine::Ref<SummaryPanel> self(this);
  BindClickListener(toggleBtn.get(), [self] {
    if (!self) return;
    self->PlayClickAudio({});
    self->HandleClosePanel();
  });
  BindClickListener(voiceBtn.get(), [self] {
    if (!self) return;
    self->PlayClickAudio([self] {
      if (self) self->HandlePlayAudio();
    });
  });
}

void SummaryPanel::BindClickListener(engine::ui::Button* button, std::function<void()> action) {
  if (button) button->onClick.AddListener(std::move(action));
}

void SummaryPanel::PlayClickAudio(std::function<void()> callback) { PlaySceneClick(std::move(callback), clickWarned_); }

// The record is copied, so the caller's need not outlive the call. Null clears the copy but still
// runs the change: clips stop, nothing is narrated, the text stays as it was and the panel fades
// in.
void SummaryPanel::SetKnowledge(const Knowledge* record) {
  if (record) _knowledge = *record;
  else _knowledge.reset();
  HandleChangeKnowledge();
}

void SummaryPanel::HandleChangeKnowledge() {
  HandlePlayAudio();
  HandleShowPanel();
}

void SummaryPanel::HandlePlayAudio() {
  AudioManagerCorvel::StopAllClips();
  if (_knowledge) AudioManagerCorvel::PlayAudioClipInAssetBunle(SceneAudioGroup(), _knowledge->ID + ".ogg");
}

void SummaryPanel::HandleShowPanel() {
  if (_knowledge && textMesh) textMesh->SetText(_knowledge->Introduce);
  Fade(1);
}

void SummaryPanel::HandleClosePanel() {
  if (_knowledge && textMesh) textMesh->SetText(_knowledge->Introduce);
  AudioManagerCorvel::StopAllClips();
  Fade(0);
}

// The tween's callbacks hold the canvas group, not this component, and test it on each call
// because it can go away during the fade.
void SummaryPanel::Fade(float alpha) {
  if (!introducePanel) return;
  engine::Ref<engine::CanvasGroup> group = introducePanel;
  engine::Tweening::To([group] { return group ? group->alpha() : 0.0f; },
                       [group](float a) {
                         if (group) group->SetAlpha(a);
                       },
                       alpha, kFadeSeconds)
      .SetTarget(group.get());
}

void RotateAnimation::Reflect(engine::TypeBuilder<RotateAnimation>& t) {
  t.Field("rotationSpeed", &RotateAnimation::rotationSpeed)
      .Field("axis", &RotateAnimation::axis)
      .Method("Run", &RotateAnimation::Run)
      .Method("Pause", &RotateAnimation::Pause);
}

void RotateAnimation::Update() {
  if (paused_) return;
  // Scaling by the frame time keeps the speed independent of the frame rate: at -100 degrees a
  // second, a 0.02 s frame turns the object by -2 degrees.
  transform()->Rotate(axis, rotationSpeed * engine::Time::deltaTime(), engine::Space::Self);
}

void RegisterEarthSizePanel() {
  engine::RegisterType<SummaryPanel, engine::MonoBehaviour>("DiQiuDaXiao.SummaryPanel");
  engine::RegisterType<RotateAnimation, engine::MonoBehaviour>("DiQiuDaXiao.RotateAnimation");
}

}  // namespace globe::knowledgepanel
