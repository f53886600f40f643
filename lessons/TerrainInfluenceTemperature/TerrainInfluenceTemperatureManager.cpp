/*
 * One linear tween on the thermometer's y drives the whole scene: each update turns the height
 * reached into a fraction from 0 to 1, and the masks and their contents are placed from that
 * fraction alone. Start records the resting position of every moving rectangle first, because both
 * the climb and the reset are computed from those records. When the tween completes, a delayed
 * call resets the positions and starts the next climb, so the cycle keeps itself going through
 * callbacks rather than a loop. The narration and the panel folding share no state with the climb.
 */
#include "lessons/TerrainInfluenceTemperature/TerrainInfluenceTemperatureManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/UITweens.h"
#include "frame/lessonkit/StudentConstants.h"
#include "lessons/board/BoardKit.h"
#include "lessons/board/ContentPanel.h"

using namespace engine;

namespace globe {

namespace {
// A 2-vector as the engine's log line of it reads: "(x, y)" with two decimals.
std::string Text(Vector2 v) { return "(" + ToString(v.x, "F2") + ", " + ToString(v.y, "F2") + ")"; }
// An unset rectangle reads as (0, 0) here and is skipped by Place, so a scene that lacks one still
// runs the rest of the animation.
Vector2 At(RectTransform* r) { return r ? r->anchoredPosition() : Vector2::zero(); }
void Place(RectTransform* r, Vector2 at) {
  if (r) r->SetAnchoredPosition(at);
}
}  // namespace

void TerrainInfluenceTemperatureManager::Reflect(TypeBuilder<TerrainInfluenceTemperatureManager>& t) {
  using M = TerrainInfluenceTemperatureManager;
  // Only fields configured from outside are registered. The recorded start positions, clickAudio
  // and isContentHide are run-time state and stay out.
  t.Field("contentPanelTransform", &M::contentPanelTransform)
      .Field("thermometerRectTransform", &M::thermometerRectTransform)
      .Field("liquidMaskRectTransform", &M::liquidMaskRectTransform)
      .Field("liquidRectTransform", &M::liquidRectTransform)
      .Field("temperatureArrowBackGroundMaskRectTransform", &M::temperatureArrowBackGroundMaskRectTransform)
      .Field("temperatureArrowBackGroundRectTransform", &M::temperatureArrowBackGroundRectTransform)
      .Field("temperatureArrowMaskRectTransform", &M::temperatureArrowMaskRectTransform)
      .Field("temperatureArrowRectTransform", &M::temperatureArrowRectTransform)
      .Field("imageArrow", &M::imageArrow)
      .Field("imageContentSound", &M::imageContentSound)
      .Field("imageHome", &M::imageHome)
      .Field("contentAudioSource", &M::contentAudioSource)
      .Field("animationDuration", &M::animationDuration)
      .Field("delayDuration", &M::delayDuration)
      .Field("thermometerTargetPositionHeight", &M::thermometerTargetPositionHeight)
      .Field("temperatureArrowBackGroundMaskYMin", &M::temperatureArrowBackGroundMaskYMin)
      .Field("temperatureArrowBackGroundMaskYMax", &M::temperatureArrowBackGroundMaskYMax)
      .Field("liquidMaskYMin", &M::liquidMaskYMin)
      .Field("liquidMaskYMax", &M::liquidMaskYMax)
      .Method("PlayContentAudio", &M::PlayContentAudio)
      .Method("StartThermometerAnimation", &M::StartThermometerAnimation)
      .Method("ShowContent", &M::ShowContent);
}

void TerrainInfluenceTemperatureManager::Start() {
  if (contentAudioSource) {
    contentAudioSource->SetVolume(1);
    contentAudioSource->SetEnabled(true);
    contentAudioSource->SetLoop(false);
    contentAudioSource->SetSpatialBlend(0);
  }
  // The callbacks outlive this call, so they hold a Ref and test it before use instead of
  // capturing the bare pointer.
  Ref<TerrainInfluenceTemperatureManager> self(this);
  StartCoroutine(board::LoadClickThen("terraininfluencetemperature_voice/click.mp3", [self](AudioClip* click) {
    if (!self) return;
    self->clickAudio = Ref<AudioClip>(click);
    // bind itself runs only inside this callback and may capture by reference, but the press
    // handler is kept for later and therefore copies action.
    auto bind = [&](ui::Image* image, std::function<void()> action) {
      board::BindPress(self.get(), image ? image->gameObject() : nullptr, [action](GameObject*) { action(); }, click);
    };
    bind(self->imageArrow.get(), [self] { if (self) self->ShowContent(); });
    bind(self->imageContentSound.get(), [self] { if (self) self->PlayContentAudio(); });
    bind(self->imageHome.get(), [] { SceneManager::LoadScene(StudentConstants::STUDENT_DOWNLOAD_MANAGER); });
  }));
  // These must be recorded before StartThermometerAnimation below, which takes its start and
  // target heights from thermometerStartPosition.
  thermometerStartPosition = At(thermometerRectTransform.get());
  liquidMaskStartPosition = At(liquidMaskRectTransform.get());
  liquidStartPosition = At(liquidRectTransform.get());
  temperatureArrowMaskStartPosition = At(temperatureArrowMaskRectTransform.get());
  temperatureArrowStartPosition = At(temperatureArrowRectTransform.get());
  temperatureArrowBackGroundMaskStartPosition = At(temperatureArrowBackGroundMaskRectTransform.get());
  temperatureArrowBackGroundStartPosition = At(temperatureArrowBackGroundRectTransform.get());
  PlayContentAudio();
  StartThermometerAnimation();
}

void TerrainInfluenceTemperatureManager::PlayContentAudio() {
  if (contentAudioSource) contentAudioSource->Play();
}

// Every position is computed from the recorded starts or the configured limits, never from the
// previous frame, so skipped or uneven updates leave no accumulated error.
void TerrainInfluenceTemperatureManager::ApplyClimb(float t) {
  // This reduces to t * (liquidMaskYMax - liquidMaskYMin): with 140 and -30, t = 0.5 gives m = 85,
  // so the mask sits 85 below its start and the liquid 85 above its own. Both are placed at x = 0,
  // while the other rectangles keep their recorded x.
  const float m = liquidMaskYMax - (liquidMaskYMax + t * (liquidMaskYMin - liquidMaskYMax));
  Place(liquidMaskRectTransform.get(), Vector2(0, liquidMaskStartPosition.y - m));
  Place(liquidRectTransform.get(), Vector2(0, liquidStartPosition.y + m));
  // The background mask's y is absolute, running between the two limits: with 30 and 1210, t = 0.5
  // gives 620.
  const float b = temperatureArrowBackGroundMaskYMin + t * (temperatureArrowBackGroundMaskYMax - temperatureArrowBackGroundMaskYMin);
  Place(temperatureArrowBackGroundMaskRectTransform.get(), Vector2(temperatureArrowBackGroundMaskStartPosition.x, b));
  // The distance travelled from the lower limit, 590 in that example, is what the other three
  // rectangles are offset by: the arrow mask up, both contents down.
  const float d = b - temperatureArrowBackGroundMaskYMin;
  Place(temperatureArrowBackGroundRectTransform.get(),
        Vector2(temperatureArrowBackGroundStartPosition.x, temperatureArrowBackGroundStartPosition.y - d));
  Place(temperatureArrowMaskRectTransform.get(), Vector2(temperatureArrowMaskStartPosition.x, temperatureArrowMaskStartPosition.y + d));
  Place(temperatureArrowRectTransform.get(), Vector2(temperatureArrowStartPosition.x, temperatureArrowStartPosition.y - d));
}

// Restores the full recorded vectors, x included, so each cycle begins from identical positions.
void TerrainInfluenceTemperatureManager::ResetPositions() {
  Place(thermometerRectTransform.get(), thermometerStartPosition);
  Place(liquidMaskRectTransform.get(), liquidMaskStartPosition);
  Place(liquidRectTransform.get(), liquidStartPosition);
  Place(temperatureArrowMaskRectTransform.get(), temperatureArrowMaskStartPosition);
  Place(temperatureArrowRectTransform.get(), temperatureArrowStartPosition);
  Place(temperatureArrowBackGroundMaskRectTransform.get(), temperatureArrowBackGroundMaskStartPosition);
  Place(temperatureArrowBackGroundRectTransform.get(), temperatureArrowBackGroundStartPosition);
}

void TerrainInfluenceTemperatureManager::StartThermometerAnimation() {
  RectTransform* thermometer = thermometerRectTransform.get();
  // Without a thermometer there is no tween, and since ApplyClimb is called only from its updates,
  // the masks stay still too.
  if (!thermometer) return;
  const float startY = thermometerStartPosition.y;
  const float targetY = startY + thermometerTargetPositionHeight;
  Log::Info(" 开始StartThermometerAnimation  thermometerRectTransform  " + Text(thermometerStartPosition));
  Ref<TerrainInfluenceTemperatureManager> self(this);
  Ref<RectTransform> tr(thermometer);
  // The tween sets off from the thermometer's current y, whereas the fraction is measured from the
  // recorded start; the two agree because the positions are reset before each repeat.
  DOAnchorPosY(thermometer, targetY, animationDuration)
      .SetEase(Ease::Linear)
      .OnUpdate([self, tr, startY, targetY] {
        if (!self || !tr) return;
        const float y = tr->anchoredPosition().y;
        // Reading the fraction from the actual height keeps the masks in step with the
        // thermometer. With a start of 100 and a target of 750, a height of 425 gives 0.5. A climb
        // height of 0 would divide by zero, so it yields 0 instead.
        const float t = targetY == startY ? 0.0f : std::clamp((y - startY) / (targetY - startY), 0.0f, 1.0f);
        Log::Info(Format(" StartThermometerAnimation thermometerRectTransform {0}  thermometerStartPosition  {1}  thermometerTargetPositionY {2},  thermometerY  {3},  lerp  {4}",
                         tr->name(), Text(self->thermometerStartPosition), targetY, y, t));
        self->ApplyClimb(t);
      })
      .OnComplete([self] {
        if (!self) return;
        // The component can go away during the pause, so the inner callback tests self again. The
        // reset has to come before the restart: otherwise the thermometer would already be at its
        // target and the fraction would stay at 1.
        VirtualTween::DelayedCall(self->delayDuration, [self] {
          if (!self) return;
          self->ResetPositions();
          self->StartThermometerAnimation();
        });
      });
}

void TerrainInfluenceTemperatureManager::ShowContent() {
  RectTransform* panel = contentPanelTransform.get();
  // The panel's height is read at the press, with 0 passed when no panel is set.
  board::FoldPanel(panel, imageArrow.get(), isContentHide, panel ? panel->rect().height : 0, kFoldedStrip);
}

}  // namespace globe
