/*
 * Narrates a lesson and slides its explanation panel between two rest positions. Awake records
 * where the scene put the panel and the fold image, wires the buttons and starts the narration. A
 * fold press passes through the click sound to TogglePanel, which flips the image's scale and
 * hands the new value to a coroutine; RestY turns that value into the panel's target. Awake must
 * therefore read both rest values before the first flip.
 */
#include "lessons/TopographicProfile/DetailCanvas.h"

#include <cmath>
#include <functional>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweening.h"
#include "frame/common/AudioManagerCorvel.h"
#include "frame/common/TransformExtensionsFunctionCorvel.h"
#include "lessons/knowledge/KnowledgeClick.h"

namespace globe::topographicprofile {

void DetailCanvas::Awake() {
  if (panel) restY_ = panel->transform()->localPosition().y;
  if (engine::Transform* fold = ToggleImage()) restScale_ = fold->localScale().y;
  engine::Ref<DetailCanvas> self(this);
  if (toggleBtn)
    toggleBtn->onClick.AddListener([self] {
      if (self) self->HandleTogglePanel();
    });
  if (voiceBtn)
    voiceBtn->onClick.AddListener([self] {
      if (self)
        self->PlayClickAudio([self] {
          if (self) self->HandlePlayAudio();
        });
    });
  HandlePlayAudio();
}

engine::Transform* DetailCanvas::ToggleImage() const {
  return toggleBtn ? toggleBtn->transform()->Find("ToggleImage") : nullptr;
}

float DetailCanvas::RestY(float foldScaleY) const {
  // The state the scene opened in rests where the scene put the panel; the other one fold
  // distance away in the direction of the new scale.
  if ((foldScaleY < 0) == (restScale_ < 0)) return restY_;
  // With a rest scale of 1 and a rest y of 50, a flip to -1 gives 50 - 140 = -90, and the flip
  // back to 1 has the opening sign again and returns 50.
  return restY_ + foldScaleY * kFoldDistance;
}

void DetailCanvas::HandlePlayAudio() {
  // Must come before the play call, since it would silence a narration already started.
  AudioManagerCorvel::StopAllClips();
  AudioManagerCorvel::PlayAudioClipInAssetBunle(knowledgepanel::SceneAudioGroup(), kNarration);
}

void DetailCanvas::PlayClickAudio(std::function<void()> callback) {
  knowledgepanel::PlaySceneClick(std::move(callback), clickWarned_);
}

void DetailCanvas::HandleTogglePanel() {
  engine::Ref<DetailCanvas> self(this);
  PlayClickAudio([self] {
    if (self) self->TogglePanel();
  });
}

void DetailCanvas::TogglePanel() {
  engine::Transform* fold = ToggleImage();
  if (!fold) {
    engine::Log::Warning(engine::Format("{0}: the fold button has no child 'ToggleImage'", gameObject()->name()));
    return;
  }
  TransformExtensionsFunctionCorvel::SetScale(fold, 1, -fold->localScale().y, 0);
  // The scale is already flipped here, so the coroutine receives the new state, not the old one.
  StartCoroutine(CreateTweenSequence(fold->localScale().y));
}

engine::Task DetailCanvas::CreateTweenSequence(float direction) {
  co_await engine::NextFrame();
  engine::Log::Info("----------- 创建动画");
  engine::Tweening::Init();
  engine::Sequence sequence = engine::Tweening::Sequence();
  // RestY gives an absolute target, so overlapping moves do not add up.
  if (panel) sequence.Append(engine::DOLocalMoveY(panel->transform(), RestY(direction), kFoldSeconds, true));
  sequence.OnPlay([] { engine::Log::Info("-------------- 收起动画开始"); })
      .OnComplete([] { engine::Log::Info("-------------- 收起动画完成"); });
  // Nothing is awaited from here on: the coroutine ends while the sequence plays.
  engine::Log::Info("----------- 等待完成。");
}

void DetailCanvas::Reflect(engine::TypeBuilder<DetailCanvas>& t) {
  t.Field("panel", &DetailCanvas::panel)
      .Field("toggleBtn", &DetailCanvas::toggleBtn)
      .Field("voiceBtn", &DetailCanvas::voiceBtn)
      .Method("HandlePlayAudio", &DetailCanvas::HandlePlayAudio)
      .Method("HandleTogglePanel", &DetailCanvas::HandleTogglePanel);
}

namespace {
// The lesson's columns of the knowledge-panel table: only the canvas is used (no list, no panel).
constexpr knowledgepanel::KnowledgeModuleRow kRow = knowledgepanel::detail::Row(
    "TopographicProfile", knowledgepanel::ListKind::ToggleOn, knowledgepanel::FirstSelection::None, false,
    knowledgepanel::HomeLookup::MainCanvas, knowledgepanel::BackgroundFit::None, 0, 0, knowledgepanel::FoldOffset::None,
    false, false, false, {});
}  // namespace

CanvasControl::CanvasControl() : knowledgepanel::CanvasControl(kRow) {}

void CanvasControl::Reflect(engine::TypeBuilder<CanvasControl>& t) {
  // mainCanvas is declared in the base class, so its address has the base's member-pointer type;
  // the cast turns it into one of this class, matching the builder's type.
  t.Field("mainCanvas", static_cast<engine::Ref<engine::CanvasGroup> CanvasControl::*>(&knowledgepanel::CanvasControl::mainCanvas));
}

}  // namespace globe::topographicprofile
