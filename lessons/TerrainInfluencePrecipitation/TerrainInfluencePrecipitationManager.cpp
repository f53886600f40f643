/*
 * Runs a lesson in which three buttons each play a staged scene of a sliding arrow texture, a
 * moving and darkening cloud and rain, with a caption and its narration. Start loads captions,
 * rain frames and the click sound in turn, and the presses are bound in that last step. A press
 * goes through Operate, which recolours the buttons, starts the scene and then changes the panel.
 * The scenes share one set of tween handles, the isRaining flag and the rain coroutines, so each
 * scene begins by stopping whatever the one before left running. Delayed steps hold a Ref to the
 * manager and check it before touching anything.
 */
#include "lessons/TerrainInfluencePrecipitation/TerrainInfluencePrecipitationManager.h"

#include <cstdio>
#include <exception>

#include "engine/content/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/UITweens.h"
#include "frame/lessonkit/StudentConstants.h"
#include "frame/lessonkit/Util.h"
#include "lessons/board/BoardKit.h"
#include "lessons/board/ContentPanel.h"

using namespace engine;

namespace globe {

namespace {
// The handle is emptied as well as killed, so a stopped tween and one that was never started look
// the same to later calls.
void StopTween(Tweener& t) {
  if (t.IsActive()) t.Kill();
  t = Tweener();
}
void StopTween(Tween& t) {
  if (t.IsActive()) t.Kill();
  t = Tween();
}
Color Opaque(Color c) {
  c.a = 1;
  return c;
}
}  // namespace

void TerrainInfluencePrecipitationManager::Reflect(TypeBuilder<TerrainInfluencePrecipitationManager>& t) {
  using M = TerrainInfluencePrecipitationManager;
  // The strings are separate from the members they name: renaming a member leaves its string as it
  // was, and the odd spellings have to be kept in both or changed knowingly. The cloud's two end
  // points are not listed, because Start sets them in code.
  t.Field("qiHouwMaterialRenderer", &M::qiHouwMaterialRenderer)
      .Field("qiHouwArrowStartOffsetX", &M::qiHouwArrowStartOffsetX)
      .Field("qiHouwArrowMiddleOffsetX", &M::qiHouwArrowMiddleOffsetX)
      .Field("qiHouwArrowEndOffsetX", &M::qiHouwArrowEndOffsetX)
      .Field("animationDuration", &M::animationDuration)
      .Field("contentPanelTransform", &M::contentPanelTransform)
      .Field("label3D", &M::label3D)
      .Field("imageArrow", &M::imageArrow)
      .Field("imageContentSound", &M::imageContentSound)
      .Field("imageYingFengPo", &M::imageYingFengPo)
      .Field("imageBeiFengPo", &M::imageBeiFengPo)
      .Field("imageZongJie", &M::imageZongJie)
      .Field("imageHome", &M::imageHome)
      .Field("buttonBrightColor", &M::buttonBrightColor)
      .Field("buttonDarkColor", &M::buttonDarkColor)
      .Field("contentAudioSource", &M::contentAudioSource)
      .Field("contengtPanelOriginal", &M::contengtPanelOriginal)
      .Field("contengtPanelOffsetY", &M::contengtPanelOffsetY)
      .Field("arrowPanelHeight", &M::arrowPanelHeight)
      .Field("cloud", &M::cloud)
      .Field("cloudRenderer1", &M::cloudRenderer1)
      .Field("cloudRenderer8", &M::cloudRenderer8)
      .Field("cloudOriginalColor", &M::cloudOriginalColor)
      .Field("cloudTargetColor", &M::cloudTargetColor)
      .Field("cloudRainAnimationDuration", &M::cloudRainAnimationDuration)
      .Field("cloudRainFadeInDuration", &M::cloudRainFadeInDuration)
      .Field("rainPanel", &M::rainPanel)
      .Field("rainDropInterval", &M::rainDropInterval)
      .Field("originalColor", &M::originalColor)
      .Field("fullColor", &M::fullColor)
      .Method("OperateYingFengPo", &M::OperateYingFengPo)
      .Method("OperateBeiFengPo", &M::OperateBeiFengPo)
      .Method("OperateZongjie", &M::OperateZongjie)
      .Method("ShowContent", &M::ShowContent)
      .Method("StopAnimation", &M::StopAnimation);
}

// --- start-up ------------------------------------------------------------------------------------

void TerrainInfluencePrecipitationManager::Start() {
  GetRainDropImages();
  // This is the renderer's shared material, so offsets written here outlast the lesson unless they
  // are put back, which OnDestroy does. It has to be fetched before SetArrowOffsetX, which does
  // nothing without it.
  if (qiHouwMaterialRenderer) qiHouwMaterial = Ref<Material>(qiHouwMaterialRenderer->sharedMaterial());
  SetArrowOffsetX(qiHouwArrowStartOffsetX);
  if (contentAudioSource) {
    contentAudioSource->SetVolume(1);
    contentAudioSource->SetEnabled(true);
    contentAudioSource->SetLoop(false);
    contentAudioSource->SetSpatialBlend(0);
  }
  // Both points have the same z, so the cloud moves in one plane: 65.7 along x (-44.5 to 21.2) and
  // 48.8 up y (-63.6 to -14.8).
  cloudStartPoint = Vector3(-44.5f, -63.6f, -16.30603f);
  cloudEndPoint = Vector3(21.2f, -14.8f, -16.30603f);
  Ref<TerrainInfluencePrecipitationManager> self(this);
  // The Ref is passed as a parameter, not captured: a parameter is kept in the coroutine's frame,
  // while captures would vanish with the temporary lambda at the end of this statement.
  StartCoroutine([](Ref<TerrainInfluencePrecipitationManager> self) -> Task {
    Task load = self->LoadAllResources();
    co_await std::move(load);
    // The manager may have been destroyed while the loads were awaited.
    if (!self) co_return;
    self->Rest();
    self->resourcesLoaded_ = true;
    Log::Info("所有资源已加载完成，执行后续逻辑...");
  }(self));
}

// Only the arrow needs stopping here. The delayed calls check their Ref to the manager first and
// do nothing once it is gone.
void TerrainInfluencePrecipitationManager::OnDestroy() {
  // The arrow's material is shared with whatever draws it next: nothing of ours may go on moving it,
  // and it keeps the start offset rather than the last one.
  StopTween(arrowTweener);
  SetArrowOffsetX(qiHouwArrowStartOffsetX);
}

// The steps run strictly one after another. Audio comes last because it binds the buttons, so by
// the first bound press the captions and rain frames have already been tried.
Task TerrainInfluencePrecipitationManager::LoadAllResources() {
  Task data = LoadDataXml();
  co_await std::move(data);
  Task rain = LoadRainDropSprites();
  co_await std::move(rain);
  Task audio = LoadAudio();
  co_await std::move(audio);
}

Task TerrainInfluencePrecipitationManager::LoadDataXml() {
  Ref<TerrainInfluencePrecipitationManager> self(this);
  bool arrived = false;
  // Capturing arrived by reference is sound because the load is awaited in this same function,
  // which keeps the local alive until the callback can no longer run.
  Task load = Util::LoadFileFromAddress<TextAsset>(kCaptions, [self, &arrived](TextAsset* asset) {
    arrived = true;
    if (self) self->ParseTextAsset(asset->text());
  });
  co_await std::move(load);
  if (!arrived) Log::Warning(std::string(kCaptions) + " did not load: the lesson shows no captions");
}

void TerrainInfluencePrecipitationManager::ParseTextAsset(const std::string& text) {
  // A caption file that is no caption list must not end the start-up before the buttons are bound.
  try {
    subTitleList = Util::ReadFromXML<SubTitleList>(text);
  } catch (const std::exception& e) {
    // With an empty list, Operate finds no caption at any index, so the buttons still play their
    // animations and leave the panel alone.
    subTitleList = SubTitleList();
    Log::Warning(std::string(kCaptions) + " is no caption list (" + e.what() + "): the lesson shows no captions");
  }
}

Task TerrainInfluencePrecipitationManager::LoadRainDropSprites() {
  rainDropSprites.clear();
  Ref<TerrainInfluencePrecipitationManager> self(this);
  for (int i = 0; i < kRainFrameCount; ++i) {
    char digits[12];
    // Frame numbers are padded to two digits, so 7 asks for "07.png". Twelve characters hold any
    // int with its sign and terminator.
    std::snprintf(digits, sizeof digits, "%02d", i);
    Task load = Util::LoadFileFromAddress<Texture2D>(std::string(kRainFrames) + digits + ".png", [self](Texture2D* texture) {
      if (!self) return;
      Sprite* s = Sprite::Create(texture, Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
                                 Vector2(0, 1));
      // Frames are awaited one at a time, so they are stored in number order. RainDropAnimation
      // goes by the size of this list, not by kRainFrameCount, and so copes with a shorter one.
      self->rainDropSprites.push_back(Ref<Sprite>(s));
    });
    co_await std::move(load);
  }
}

Task TerrainInfluencePrecipitationManager::LoadAudio() {
  Ref<TerrainInfluencePrecipitationManager> self(this);
  Task load = board::LoadClickThen(std::string(kVoice) + "click.mp3", [self](AudioClip* click) {
    if (!self) return;
    self->clickAudio = Ref<AudioClip>(click);
    // Captures by reference, which works because bind is only called inside this callback. The
    // inner press handler outlives it and therefore copies self and action instead.
    auto bind = [&](ui::Image* image, std::function<void(TerrainInfluencePrecipitationManager*)> action) {
      board::BindPress(self.get(), image ? image->gameObject() : nullptr,
                       [self, action](GameObject*) {
                         if (self) action(self.get());
                       },
                       click);
    };
    bind(self->imageArrow.get(), [](auto* m) { m->ShowContent(); });
    bind(self->imageContentSound.get(), [](auto* m) {
      if (m->contentAudioSource) m->contentAudioSource->Play();
    });
    bind(self->imageYingFengPo.get(), [](auto* m) { m->OperateYingFengPo(); });
    bind(self->imageBeiFengPo.get(), [](auto* m) { m->OperateBeiFengPo(); });
    bind(self->imageZongJie.get(), [](auto* m) { m->OperateZongjie(); });
    bind(self->imageHome.get(), [](auto* m) { m->GoHome(); });
  });
  co_await std::move(load);
}

// Takes direct children only, in child order, and skips those without an Image. The order matters:
// StartRainWithDelay fades in the first kFirstDrops of them earlier than the rest. Without a rain
// panel the list stays empty and the rain loops have nothing to do.
void TerrainInfluencePrecipitationManager::GetRainDropImages() {
  rainDropImages.clear();
  if (!rainPanel) return;
  Transform* panel = rainPanel.get();
  for (int i = 0; i < panel->childCount(); ++i)
    if (auto* image = panel->GetChild(i)->gameObject()->GetComponent<ui::Image>()) rainDropImages.push_back(Ref<ui::Image>(image));
}

// --- the buttons -----------------------------------------------------------------------------------

void TerrainInfluencePrecipitationManager::OperateYingFengPo() {
  Operate(imageYingFengPo.get(), &TerrainInfluencePrecipitationManager::StartYingFengPoAnimation, 0);
}
void TerrainInfluencePrecipitationManager::OperateBeiFengPo() {
  Operate(imageBeiFengPo.get(), &TerrainInfluencePrecipitationManager::StartBeiFengPoAnimation, 1);
}
void TerrainInfluencePrecipitationManager::OperateZongjie() {
  Operate(imageZongJie.get(), &TerrainInfluencePrecipitationManager::StartZongjieAnimation, 2);
}

// The caption index is the button's place in the caption list: 0, 1 or 2. If the list holds only
// two entries, index 2 fails the size check, so that press still animates but the earlier caption
// and narration stay.
void TerrainInfluencePrecipitationManager::Operate(ui::Image* chosen, void (TerrainInfluencePrecipitationManager::*animation)(),
                                                   size_t caption) {
  for (ui::Image* button : {imageYingFengPo.get(), imageBeiFengPo.get(), imageZongJie.get()})
    if (button) button->SetColor(button == chosen ? buttonBrightColor : buttonDarkColor);
  (this->*animation)();
  if (caption < subTitleList.SubTitles.size()) ChangeContentAndPlayAudio(subTitleList.SubTitles[caption]);
}

// --- the animations --------------------------------------------------------------------------------

void TerrainInfluencePrecipitationManager::StopAnimation() {
  // The pending delayed calls must go too, or one left from an earlier press would start its cloud
  // or rain stage in the middle of the next scene.
  StopTween(delayedCallTween);
  StopTween(cloudColorChangeTween);
  StopTween(rainDelayedCallTween);
  StopTween(arrowTweener);
  StopTween(cloudTweener);
  StopTween(cloud1ChangeColorTweener);
  StopTween(cloud8ChangeColorTweener);
  StopRainEffect();
}

void TerrainInfluencePrecipitationManager::Rest() {
  // Stopping comes first: a tween still running would write over the values set below on its next
  // step.
  StopAnimation();
  SetCloudColors(cloudOriginalColor);
  SetArrowOffsetX(qiHouwArrowStartOffsetX);
  if (cloud) cloud->SetPosition(cloudStartPoint);
}

void TerrainInfluencePrecipitationManager::StartYingFengPoAnimation() { StartRising(qiHouwArrowMiddleOffsetX, animationDuration); }

void TerrainInfluencePrecipitationManager::StartZongjieAnimation() { StartRising(qiHouwArrowEndOffsetX, 2 * animationDuration); }

// With D for kStageDelay, the arrow slides from time 0; at D the cloud starts to move and turn
// opaque and the first drops fade in; at 2D the cloud starts to darken and the other drops follow.
// The two callers differ only in how far and how long the arrow slides.
void TerrainInfluencePrecipitationManager::StartRising(float endOffsetX, float duration) {
  Rest();
  if (qiHouwMaterial) {
    Ref<Material> m = qiHouwMaterial;
    // The lambdas hold their own Ref to the material and check it, so a step after the material is
    // gone does nothing. Only x travels; the target repeats the current y.
    arrowTweener = Tweening::To([m] { return m ? m->mainTextureOffset() : Vector2(); },
                                [m](Vector2 v) {
                                  if (m) m->SetMainTextureOffset(v);
                                },
                                Vector2(endOffsetX, m->mainTextureOffset().y), duration)
                       .SetTarget(m.get());
  }
  Ref<TerrainInfluencePrecipitationManager> self(this);
  delayedCallTween = VirtualTween::DelayedCall(kStageDelay, [self] {
    if (!self) return;
    self->delayedCallTween = Tween();
    if (self->cloud) self->cloudTweener = DOMove(self->cloud.get(), self->cloudEndPoint, self->cloudRainAnimationDuration).SetEase(Ease::Linear);
    self->StartFadeInWithDelay(self->cloudRainFadeInDuration);
    if (!self->isRaining) {
      // The flag goes up before the drops start, because RainDropAnimation loops only while it is
      // set and would otherwise end at once.
      self->isRaining = true;
      self->StartRainWithDelay();
    }
  });
}

void TerrainInfluencePrecipitationManager::StartBeiFengPoAnimation() {
  // StopAnimation rather than Rest, since this scene starts where the rising one leads: arrow at
  // the middle offset, cloud at its end point and already in the target colour. From there the
  // arrow goes on to the end offset and the rain is at full strength immediately.
  StopAnimation();
  SetArrowOffsetX(qiHouwArrowMiddleOffsetX);
  if (cloud) cloud->SetPosition(cloudEndPoint);
  SetCloudColors(cloudTargetColor);
  if (qiHouwMaterial) {
    Ref<Material> m = qiHouwMaterial;
    arrowTweener = Tweening::To([m] { return m ? m->mainTextureOffset() : Vector2(); },
                                [m](Vector2 v) {
                                  if (m) m->SetMainTextureOffset(v);
                                },
                                Vector2(qiHouwArrowEndOffsetX, m->mainTextureOffset().y), animationDuration)
                       .SetTarget(m.get());
  }
  if (!isRaining) {
    isRaining = true;
    StartRainImmediately();
  }
}

void TerrainInfluencePrecipitationManager::StartFadeInWithDelay(float fadeInDuration) {
  FadeInClouds(fadeInDuration);
  Ref<TerrainInfluencePrecipitationManager> self(this);
  cloudColorChangeTween = VirtualTween::DelayedCall(kStageDelay, [self, fadeInDuration] {
    if (!self) return;
    self->cloudColorChangeTween = Tween();
    // Both tweens write the same material colour, so the opacity fade is stopped before the
    // darkening starts. If fadeInDuration exceeds kStageDelay, the fade is cut short and the
    // darkening carries on from the colour reached.
    StopTween(self->cloud1ChangeColorTweener);
    StopTween(self->cloud8ChangeColorTweener);
    self->FadeInCloudWithColorChange(fadeInDuration);
  });
}

void TerrainInfluencePrecipitationManager::FadeInClouds(float duration) {
  // The target is the present colour with alpha 1, so this stage changes opacity only. The
  // material is checked here because its colour is read before TweenCloudColor makes its own
  // check.
  if (Material* m = CloudMaterial(cloudRenderer1.get())) cloud1ChangeColorTweener = TweenCloudColor(cloudRenderer1.get(), Opaque(m->color()), duration);
  if (Material* m = CloudMaterial(cloudRenderer8.get())) cloud8ChangeColorTweener = TweenCloudColor(cloudRenderer8.get(), Opaque(m->color()), duration);
}

void TerrainInfluencePrecipitationManager::FadeInCloudWithColorChange(float duration) {
  // Kept in the colour tweens' handles, so that a press while the clouds darken stops this too.
  cloud1ChangeColorTweener = TweenCloudColor(cloudRenderer1.get(), cloudTargetColor, duration);
  // The alpha of cloudTargetColor is applied as well, so a value below 1 there would thin the
  // clouds again after the fade-in.
  cloud8ChangeColorTweener = TweenCloudColor(cloudRenderer8.get(), cloudTargetColor, duration);
}

Material* TerrainInfluencePrecipitationManager::CloudMaterial(Renderer* r) { return r ? r->material() : nullptr; }

Tweener TerrainInfluencePrecipitationManager::TweenCloudColor(Renderer* r, Color to, float duration) {
  Material* material = CloudMaterial(r);
  // An empty handle is a valid result: StopTween finds it inactive and leaves it.
  if (!material) return Tweener();
  Ref<Material> m(material);
  return Tweening::To([m] { return m ? m->color() : Color(); },
                      [m](Color c) {
                        if (m) m->SetColor(c);
                      },
                      to, duration)
      .SetTarget(material);
}

// Overwrites alpha along with the colour, so the alpha of cloudOriginalColor decides how visible
// the clouds are before a scene fades them in.
void TerrainInfluencePrecipitationManager::SetCloudColors(const Color& c) {
  for (Renderer* r : {cloudRenderer1.get(), cloudRenderer8.get()})
    if (Material* m = CloudMaterial(r)) m->SetColor(c);
}

void TerrainInfluencePrecipitationManager::SetArrowOffsetX(float x) {
  if (!qiHouwMaterial) return;
  Vector2 offset = qiHouwMaterial->mainTextureOffset();
  offset.x = x;
  qiHouwMaterial->SetMainTextureOffset(offset);
}

// --- the rain --------------------------------------------------------------------------------------

void TerrainInfluencePrecipitationManager::StartRainEffect(bool delayStart) {
  if (isRaining) return;
  isRaining = true;
  if (delayStart) StartRainWithDelay();
  else StartRainImmediately();
}

void TerrainInfluencePrecipitationManager::StartRainWithDelay() {
  for (const Ref<ui::Image>& drop : rainDropImages) {
    if (!drop) continue;
    drop->SetColor(originalColor);
    // Every drop gets its own coroutine at once, including those that fade in later, and its
    // handle is kept so that StopRainEffect can end it.
    rainTasks.push_back(StartCoroutine(RainDropAnimation(drop)));
  }
  for (size_t i = 0; i < rainDropImages.size() && i < kFirstDrops; ++i) FadeIn(rainDropImages[i].get(), kRainFadeIn);
  Ref<TerrainInfluencePrecipitationManager> self(this);
  rainDelayedCallTween = VirtualTween::DelayedCall(kStageDelay, [self] {
    if (!self) return;
    self->rainDelayedCallTween = Tween();
    // Were kFirstDrops 4 and the panel to hold 10 images, 0 to 3 would fade in at once and 4 to 9
    // here; with 4 or fewer images this loop does not run.
    for (size_t i = kFirstDrops; i < self->rainDropImages.size(); ++i) self->FadeIn(self->rainDropImages[i].get(), kRainFadeIn);
  });
}

void TerrainInfluencePrecipitationManager::StartRainImmediately() {
  for (const Ref<ui::Image>& drop : rainDropImages) {
    if (!drop) continue;
    drop->SetColor(fullColor);
    rainTasks.push_back(StartCoroutine(RainDropAnimation(drop)));
  }
}

void TerrainInfluencePrecipitationManager::FadeIn(ui::Image* image, float duration) {
  // The tween's handle is not kept. StopRainEffect ends it through the image, with DOKill.
  if (image) DOColor(image, Opaque(image->color()), duration);
}

// The image is taken by value, so the coroutine owns its Ref across the waits and does not depend
// on the caller's loop variable.
Task TerrainInfluencePrecipitationManager::RainDropAnimation(Ref<ui::Image> image) {
  while (isRaining) {
    // Any of the loaded frames, the last one included.
    if (image && !rainDropSprites.empty())
      image->SetSprite(rainDropSprites[static_cast<size_t>(Random::Range(0, static_cast<int>(rainDropSprites.size())))].get());
    // The wait stands outside the check above, so a drop without an image or frames still yields
    // each round instead of looping without a pause.
    co_await WaitForSeconds(rainDropInterval);
  }
}

void TerrainInfluencePrecipitationManager::StopRainEffect() {
  if (!isRaining) return;
  isRaining = false;
  for (const TaskHandle& task : rainTasks) StopCoroutine(task);
  rainTasks.clear();
  for (const Ref<ui::Image>& drop : rainDropImages) {
    if (!drop) continue;
    // Kills the fade before the colour is reset; otherwise the fade would go on raising the drop's
    // alpha after the rain has stopped.
    DOKill(drop.get());
    drop->SetColor(originalColor);
  }
}

// --- the content panel -----------------------------------------------------------------------------

float TerrainInfluencePrecipitationManager::PanelHeight() const {
  const bool tall = currentSubTitle && currentSubTitle->ID == kTallCaption;
  // With an original height of 500 and an offset of 120, the kTallCaption panel is 500 high and
  // any other 380. Before a caption is chosen the lower height applies.
  return contengtPanelOriginal - (tall ? 0 : contengtPanelOffsetY);
}

void TerrainInfluencePrecipitationManager::ChangeContentAndPlayAudio(const SubTitle& caption) {
  // Set first, because ChangeContent and PanelHeight both read the current caption.
  currentSubTitle = caption;
  ChangeContent();
  // Each press takes a new number and its load remembers it. If press 1 is still loading when
  // press 2 raises the counter to 2, the clip for 1 arrives, finds 1 != 2 and is dropped.
  const int request = ++narrationRequest_;
  if (contentAudioSource) {
    contentAudioSource->Stop();
    // Clearing the clip keeps the sound button from replaying the previous caption's narration
    // while the new one loads.
    contentAudioSource->SetClip(nullptr);
  }
  Ref<TerrainInfluencePrecipitationManager> self(this);
  StartCoroutine(Util::LoadFileFromAddress<AudioClip>(std::string(kVoice) + caption.ID + ".ogg", [self, request](AudioClip* clip) {
    // A press made since has its own narration coming (or none): this one is too late.
    if (!self || request != self->narrationRequest_ || !self->contentAudioSource) return;
    self->contentAudioSource->SetClip(clip);
    self->contentAudioSource->Play();
  }));
}

void TerrainInfluencePrecipitationManager::ChangeContent() {
  const float h = PanelHeight();
  if (RectTransform* panel = contentPanelTransform.get()) {
    panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, h);
    board::PlacePanel(panel, h, false, arrowPanelHeight);
  }
  // A new caption reopens a folded panel, and the arrow is turned back only if it was folded.
  if (isContentHide) {
    isContentHide = false;
    board::TurnFoldArrow(imageArrow.get(), false);
  }
  if (label3D && currentSubTitle) label3D->SetText(currentSubTitle->SubTitleText.value_or(""));
}

void TerrainInfluencePrecipitationManager::ShowContent() {
  // Until a caption has been chosen there is nothing to fold, so the press is ignored.
  if (!currentSubTitle) return;
  board::FoldPanel(contentPanelTransform.get(), imageArrow.get(), isContentHide, PanelHeight(), arrowPanelHeight);
}

void TerrainInfluencePrecipitationManager::GoHome() {
  // Puts the shared arrow material back and cancels the pending stages before the scene change is
  // requested.
  Rest();
  SceneManager::LoadScene(StudentConstants::STUDENT_DOWNLOAD_MANAGER);
}

}  // namespace globe
