// The terrain and precipitation lesson (scene "TerrainInfluencePrecipitation"): a mountain diagram
// with an airflow arrow (a renderer whose shared material's main texture scrolls in x), a cloud of
// two sprites that rises along the windward slope and darkens, and a rain panel whose drop images
// flicker through rain frames. Three images choose what is shown:
//
//   windward  the arrow flows from its start to its middle offset in animationDuration; 2 s after
//             the press the cloud rises from cloudStartPoint to cloudEndPoint (linear, 3 s) while
//             it turns opaque (1 s), turns dark 2 s later (1 s), and the rain fades in (the first
//             three drops at once, the rest 2 s later, each over 10 s);
//   leeward   the cloud dark at its end point and full rain at once, the arrow flowing from the
//             middle to the end offset;
//   summary   as windward, the arrow flowing from the start to the end offset in twice the time.
//
// Every press stops all of it first and starts its own from its start, tints the pressed image
// bright and the other two dark, shows its caption (entry 0, 1 or 2 of the caption list) in the
// content panel, expanded, and plays its narration "terraininfluenceprecipitation_voice/<ID>.ogg",
// loaded at the press; a narration that arrives after a later press is dropped, so the last
// press is the one heard. The panel is 290 units tall for the caption "2-14-2" and 170 for the
// others; the arrow image folds it to a 70-unit strip and back once a caption is shown.
//
// Start-up loads, in order, the captions "terraininfluenceprecipitation_config/data.xml", the 21
// rain frames "terraininfluenceprecipitation_ui/Rain/wt_mid0000.png" .. "wt_mid0020.png" (those
// that fail are skipped) and the click "terraininfluenceprecipitation_voice/click.mp3", then binds
// the images, each sounding the click. A caption list that is missing or unreadable leaves the
// buttons animating without captions; a click that does not load leaves them bound and silent,
// so the home image always leaves.
//
// The arrow's material is shared: its offset is put back to the start when the lesson goes.
// Registered as "TerrainInfluencePrecipitationManager"; callable by name: OperateYingFengPo,
// OperateBeiFengPo, OperateZongjie, ShowContent, StopAnimation. Main loop only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/lessonkit/SubTitleList.h"

namespace globe {

class TerrainInfluencePrecipitationManager : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("TerrainInfluencePrecipitationManager")

  static constexpr const char* kCaptions = "terraininfluenceprecipitation_config/data.xml";
  static constexpr const char* kRainFrames = "terraininfluenceprecipitation_ui/Rain/wt_mid00";
  static constexpr int kRainFrameCount = 21;
  static constexpr const char* kVoice = "terraininfluenceprecipitation_voice/";
  static constexpr const char* kTallCaption = "2-14-2";
  // Seconds from a windward or summary press to its rain stage, and from the clouds turning opaque
  // to their darkening; the later rain drops join after as long.
  static constexpr float kStageDelay = 2;
  static constexpr float kRainFadeIn = 10;
  static constexpr int kFirstDrops = 3;

  engine::Ref<engine::Renderer> qiHouwMaterialRenderer;
  engine::Ref<engine::Material> qiHouwMaterial;
  float qiHouwArrowStartOffsetX = 7.3f;
  float qiHouwArrowMiddleOffsetX = -0.4f;
  float qiHouwArrowEndOffsetX = -7.1f;
  float animationDuration = 10;
  engine::Ref<engine::RectTransform> contentPanelTransform;
  engine::Ref<engine::ui::Text> label3D;
  engine::Ref<engine::ui::Image> imageArrow;
  engine::Ref<engine::ui::Image> imageContentSound;
  engine::Ref<engine::ui::Image> imageYingFengPo;
  engine::Ref<engine::ui::Image> imageBeiFengPo;
  engine::Ref<engine::ui::Image> imageZongJie;
  engine::Ref<engine::ui::Image> imageHome;
  engine::Color buttonBrightColor = engine::Color(1, 1, 1, 1);
  engine::Color buttonDarkColor = engine::Color(0.5882353f, 0.5882353f, 0.5882353f, 1);
  engine::Ref<engine::AudioSource> contentAudioSource;
  engine::Ref<engine::AudioClip> clickAudio;
  SubTitleList subTitleList;
  std::optional<SubTitle> currentSubTitle;
  bool isContentHide = false;
  float contengtPanelOriginal = 290;
  float contengtPanelOffsetY = 120;
  float arrowPanelHeight = 70;
  engine::Ref<engine::Transform> cloud;
  engine::Ref<engine::Renderer> cloudRenderer1;
  engine::Ref<engine::Renderer> cloudRenderer8;
  engine::Vector3 cloudStartPoint;
  engine::Vector3 cloudEndPoint;
  engine::Color cloudOriginalColor = engine::Color(0.9019608f, 0.9019608f, 0.9019608f, 0);
  engine::Color cloudTargetColor = engine::Color(0.3882353f, 0.3882353f, 0.3882353f, 1);
  float cloudRainAnimationDuration = 3;
  float cloudRainFadeInDuration = 1;
  engine::Ref<engine::RectTransform> rainPanel;
  std::vector<engine::Ref<engine::ui::Image>> rainDropImages;
  std::vector<engine::Ref<engine::Sprite>> rainDropSprites;
  float rainDropInterval = 0.1f;
  engine::Color originalColor = engine::Color(1, 1, 1, 0);
  engine::Color fullColor = engine::Color(1, 1, 1, 1);
  bool isRaining = false;
  std::vector<engine::TaskHandle> rainTasks;
  engine::Tweener arrowTweener, cloudTweener, cloud1ChangeColorTweener, cloud8ChangeColorTweener;
  engine::Tween delayedCallTween, cloudColorChangeTween, rainDelayedCallTween;

  void Start() override;
  void OnDestroy() override;

  engine::Task LoadAllResources();
  engine::Task LoadDataXml();
  engine::Task LoadRainDropSprites();
  engine::Task LoadAudio();
  void ParseTextAsset(const std::string& text);
  void GetRainDropImages();

  void OperateYingFengPo();
  void OperateBeiFengPo();
  void OperateZongjie();
  void StartYingFengPoAnimation();
  void StartBeiFengPoAnimation();
  void StartZongjieAnimation();
  void StopAnimation();

  void ChangeContentAndPlayAudio(const SubTitle& caption);
  void ChangeContent();
  void ShowContent();

  void StartRainEffect(bool delayStart);
  void StartRainWithDelay();
  void StartRainImmediately();
  void StopRainEffect();
  engine::Task RainDropAnimation(engine::Ref<engine::ui::Image> image);
  void FadeIn(engine::ui::Image* image, float duration);
  void FadeInClouds(float duration);
  void FadeInCloudWithColorChange(float duration);
  void StartFadeInWithDelay(float fadeInDuration);

  // The panel's height for the caption shown (contengtPanelOriginal for "2-14-2", less
  // contengtPanelOffsetY for the others).
  float PanelHeight() const;
  bool ResourcesLoaded() const { return resourcesLoaded_; }

  static void Reflect(engine::TypeBuilder<TerrainInfluencePrecipitationManager>& t);

 private:
  // One button's press: tints, its animation, its caption (when the list has one at index).
  void Operate(engine::ui::Image* chosen, void (TerrainInfluencePrecipitationManager::*animation)(), size_t caption);
  // Stops every tween and delayed call and the rain, and puts the clouds, the arrow and the cloud's
  // place back at rest.
  void Rest();
  // The windward and summary animations: from rest, the arrow to endOffsetX in duration, the rain
  // stage after kStageDelay.
  void StartRising(float endOffsetX, float duration);
  void SetArrowOffsetX(float x);
  void SetCloudColors(const engine::Color& c);
  engine::Material* CloudMaterial(engine::Renderer* r);
  engine::Tweener TweenCloudColor(engine::Renderer* r, engine::Color to, float duration);
  void GoHome();

  int narrationRequest_ = 0;
  bool resourcesLoaded_ = false;
};

}  // namespace globe
