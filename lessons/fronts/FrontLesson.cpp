/*
 * Plays the front lessons' diagram as a chain of tweens, coroutine waits and completion callbacks.
 * The controller's Start wires the buttons, panel and bands, then lets the mask's fade lead into
 * the timeline, which starts the small animation components step by step. Those components follow
 * one pattern: a reset stops what is running and restores the starting state, a play method starts
 * a tween, and a stored callback reports the end. Bands and sliding images restart themselves
 * through an isPlay flag that their Update picks up. Callbacks hold Ref handles and test them
 * before use, because a tween may outlive the object it drives.
 */
#include "lessons/fronts/FrontLesson.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/UITweens.h"
#include "frame/lessonkit/StudentConstants.h"

using namespace engine;

namespace globe::fronts {

namespace {
// Colour is read and written as a whole, so the current value is fetched first to keep red, green
// and blue.
void SetAlpha(ui::Image* image, float a) {
  Color c = image->color();
  c.a = a;
  image->SetColor(c);
}
void SetAlpha(Material* m, float a) {
  Color c = m->color();
  c.a = a;
  m->SetColor(c);
}
// Fades from whatever alpha the material has now, not from a given start. The material is set as
// the tween's target, so DOKill on that material also stops this fade; UVAnimation::ResetUV relies
// on the same target.
Tween FadeMaterial(Material* m, float to, float seconds) {
  Ref<Material> ref(m);
  return Tweening::ToAlpha([ref] { return ref ? ref->color() : Color::white(); },
                           [ref](Color c) {
                             if (ref) ref->SetColor(c);
                           },
                           to, seconds)
      .SetTarget(m);
}
}  // namespace

// --- fades --------------------------------------------------------------------------------------

void FadeInOutAnimation::Reflect(TypeBuilder<FadeInOutAnimation>& t) {
  using C = FadeInOutAnimation;
  t.Field("startFade", &C::startFade).Field("endFade", &C::endFade).Field("playTime", &C::playTime)
      .Method("ResetInit", &C::ResetInit).Method("Play", &C::Play);
}

void FadeInOutAnimation::Awake() { image = Ref<ui::Image>(GetComponent<ui::Image>()); }

// The running fade is killed before the alpha is set, since its next step would otherwise
// overwrite startFade.
void FadeInOutAnimation::ResetInit() {
  if (!image) return;
  DOKill(image.get());
  SetAlpha(image.get(), startFade);
}

// Starts at the image's current alpha; startFade counts only if ResetInit ran first. Without an
// image nothing starts and playEndFirst is not called, so a caller waiting for the end needs an
// Image on this object.
void FadeInOutAnimation::Play() {
  if (!image) return;
  Ref<FadeInOutAnimation> self(this);
  Ref<ui::Image> im = image;
  Tweening::ToAlpha([im] { return im ? im->color() : Color::white(); },
                    [im](Color c) {
                      if (im) im->SetColor(c);
                    },
                    endFade, playTime)
      .SetTarget(im.get())
      .OnComplete([self] {
        // playEndFirst is looked up when the fade ends, not when it starts, so a caller may assign
        // it after Play.
        if (self) RunOnce(self->playEndFirst);
      });
}

void FadeInOutMaterial::Reflect(TypeBuilder<FadeInOutMaterial>& t) {
  using C = FadeInOutMaterial;
  t.Field("startFade", &C::startFade).Field("endFade", &C::endFade).Field("playTime", &C::playTime)
      .Method("ResetInit", &C::ResetInit).Method("Play", &C::Play);
}

// Has to stay in Start: in Awake, the order of the components would decide whether this takes the
// renderer's first material or the copy that UVAnimation::Awake installs.
void FadeInOutMaterial::Start() {
  if (auto* r = GetComponent<Renderer>()) material = Ref<Material>(r->sharedMaterial());
}

void FadeInOutMaterial::ResetInit() {
  if (tween.IsActive()) tween.Kill();
  if (material) SetAlpha(material.get(), startFade);
}

// Like the image fade, this begins at the current alpha and reports no end when there is no
// material.
void FadeInOutMaterial::Play() {
  if (!material) return;
  Ref<FadeInOutMaterial> self(this);
  FadeMaterial(material.get(), endFade, playTime).OnComplete([self] {
    if (self) RunOnce(self->playEndFirst);
  });
}

void FadeInOutLineRendererAnimation::Reflect(TypeBuilder<FadeInOutLineRendererAnimation>& t) {
  using C = FadeInOutLineRendererAnimation;
  t.Field("startFade", &C::startFade).Field("endFade", &C::endFade).Field("playTime", &C::playTime)
      .Method("ResetInit", &C::ResetInit).Method("Play", &C::Play);
}

void FadeInOutLineRendererAnimation::Start() {
  lineRenderer = Ref<LineRenderer>(GetComponent<LineRenderer>());
  if (lineRenderer) material = Ref<Material>(lineRenderer->sharedMaterial());
}

// Re-reads both end colours from the renderer and stores them with startFade as alpha. Play writes
// these stored colours back, so this must run first; otherwise the white defaults would replace
// the line's own colours.
void FadeInOutLineRendererAnimation::ResetInit() {
  if (tween.IsActive()) tween.Kill();
  if (!lineRenderer) return;
  startColor = lineRenderer->startColor();
  endColor = lineRenderer->endColor();
  startColor.a = startFade;
  endColor.a = startFade;
  lineRenderer->SetStartColor(startColor);
  lineRenderer->SetEndColor(endColor);
}

// Unlike the other two fades, this one runs from startFade whatever the line shows now. If the
// renderer goes away the steps do nothing, but the tween still ends and reports it.
void FadeInOutLineRendererAnimation::Play() {
  Ref<FadeInOutLineRendererAnimation> self(this);
  tween = Tweening::To(
              [self](float a) {
                if (!self || !self->lineRenderer) return;
                self->startColor.a = a;
                self->endColor.a = a;
                self->lineRenderer->SetStartColor(self->startColor);
                self->lineRenderer->SetEndColor(self->endColor);
              },
              startFade, endFade, playTime)
              .SetTarget(this)
              .OnComplete([self] {
                if (self) RunOnce(self->playEndFirst);
              });
}

// --- moving, growing, flowing -------------------------------------------------------------------

void PositionAnimation::Reflect(TypeBuilder<PositionAnimation>& t) {
  using C = PositionAnimation;
  t.Field("targetObj", &C::targetObj).Field("playTime", &C::playTime).Field("isLoop", &C::isLoop)
      .Field("fadeOutDelay", &C::fadeOutDelay).Method("ResetInit", &C::ResetInit).Method("Play", &C::Play);
}

void PositionAnimation::Awake() {
  image = Ref<ui::Image>(GetComponent<ui::Image>());
  rectTransform = Ref<RectTransform>(RectTransform::From(transform()));
  fade = Ref<FadeInOutAnimation>(GetComponent<FadeInOutAnimation>());
}

// Both positions are taken once, so moving the target later changes nothing. The target's anchored
// position is copied without conversion, so it marks the same spot only if both rects share parent
// and anchors.
void PositionAnimation::Start() {
  if (rectTransform) initPos = rectTransform->anchoredPosition3D();
  if (targetObj)
    if (RectTransform* target = RectTransform::From(targetObj->transform())) targetPos = target->anchoredPosition3D();
}

// Restarts a looping slide on the Update after its end. ResetInit clears playEndAction, so an
// action set by a caller serves one cycle only.
void PositionAnimation::Update() {
  if (!isPlay) return;
  ResetInit();
  Play();
}

// Assign playEndAction after this call, as it is dropped here along with the pending fade-out and
// the running slide.
void PositionAnimation::ResetInit() {
  if (fadeOutTweenDelay.IsActive()) fadeOutTweenDelay.Kill();
  if (rectTransform) {
    DOKill(rectTransform.get());
    rectTransform->SetAnchoredPosition3D(initPos);
  }
  playEndAction = nullptr;
}

void PositionAnimation::Play() {
  isPlay = false;
  if (fadeIn) fadeIn(fade.get());
  Ref<PositionAnimation> self(this);
  // A tween with an empty setter serves as a timer: after fadeOutDelay seconds its completion
  // calls the fadeOut hook, if one is set by then.
  fadeOutTweenDelay = Tweening::To([](float) {}, 0.0f, 1.0f, fadeOutDelay).SetTarget(this).OnComplete([self] {
    if (self && self->fadeOut) self->fadeOut(self->fade.get());
  });
  // The fade hooks work without a rect, but then there is no slide, no end action and no loop.
  if (!rectTransform) return;
  Ref<RectTransform> rt = rectTransform;
  Tweening::To([rt] { return rt ? rt->anchoredPosition3D() : Vector3(); },
               [rt](Vector3 v) {
                 if (rt) rt->SetAnchoredPosition3D(v);
               },
               targetPos, playTime)
      .SetTarget(rt.get())
      .OnComplete([self] {
        if (!self) return;
        RunOnce(self->playEndAction);
        // isLoop is read at the end of the slide, so changing it while the slide runs still takes
        // effect.
        if (self->isLoop) self->isPlay = true;
      });
}

void ScaleAnimation::Reflect(TypeBuilder<ScaleAnimation>& t) {
  using C = ScaleAnimation;
  t.Field("minScale", &C::minScale).Field("maxScale", &C::maxScale).Field("playtime", &C::playtime)
      .Method("ResetInit", &C::ResetInit).Method("PlayScale", &C::PlayScale);
}

void ScaleAnimation::Awake() {
  oriScale = transform()->localScale();
  initScale = oriScale * minScale;
}

// Leaves the object inactive at its small scale; PlayScale is what shows it again.
void ScaleAnimation::ResetInit() {
  if (tween.IsActive() && !tween.IsComplete()) tween.Kill();
  transform()->SetLocalScale(initScale);
  gameObject()->SetActive(false);
}

void ScaleAnimation::PlayScale() {
  gameObject()->SetActive(true);
  Ref<ScaleAnimation> self(this);
  // The tween sets absolute, uniform scales, from 0.3 to 1 with the defaults. Its target is this
  // component rather than the transform, so PositionAnimation::ResetInit, which kills the tweens
  // of the rect on the same object, does not stop the growth.
  tween = Tweening::To(
              [self](float v) {
                if (self) self->transform()->SetLocalScale(Vector3(v, v, v));
              },
              minScale, maxScale, playtime)
              .SetEase(Ease::Linear)
              .SetTarget(this)
              .OnComplete([self] {
                if (self) RunOnce(self->playEndFirst);
              });
}

void UVAnimation::Reflect(TypeBuilder<UVAnimation>& t) {
  using C = UVAnimation;
  t.Field("start", &C::start).Field("end", &C::end).Field("playTime", &C::playTime)
      .Field("fadeOutDelay", &C::fadeOutDelay).Method("ResetUV", &C::ResetUV).Method("PlayUV", &C::PlayUV);
}

void UVAnimation::Awake() {
  if (auto* r = GetComponent<Renderer>())
    if (Material* shared = r->sharedMaterial()) {
      // Offset and alpha are changed on this copy, so other renderers using the source material
      // keep their look.
      Material* own = Material::Create(*shared);
      r->SetSharedMaterial(own);
      material = Ref<Material>(own);
    }
  fade = Ref<FadeInOutMaterial>(GetComponent<FadeInOutMaterial>());
  // Only the horizontal offset moves. With the defaults it goes from 0 to 1, one full texture
  // width, so on a repeating texture the jump back to the start does not show. Both are computed
  // once; later changes to start or end have no effect.
  startOffset = Vector2(start, 0);
  endOffset = Vector2(end, 0);
}

void UVAnimation::Start() { ResetUV(); }

// The reset must come before the play: it kills every tween on the material, which would include
// the fade-in that PlayUV has just started.
void UVAnimation::Update() {
  if (!isPlay) return;
  ResetUV();
  PlayUV();
}

// Also lowers isPlay, so a band is to be started after its Start has run. DOKill stops fades on
// the same material as well as the scroll: with a 1.5 s scroll, a fadeOutDelay of 1 and a 1.5 s
// fade, the fade-out would need 2.5 s and is cut at the restart. The fade hooks are kept for the
// next cycle.
void UVAnimation::ResetUV() {
  playEndFirst = nullptr;
  isPlay = false;
  if (fadeOutTweenDelay.IsActive()) fadeOutTweenDelay.Kill();
  if (!material) return;
  DOKill(material.get());
  material->SetMainTextureOffset(startOffset);
}

void UVAnimation::PlayUV() {
  // Lowered at once, or Update would restart the scroll on each frame.
  isPlay = false;
  if (fadeIn) fadeIn(fade.get());
  Ref<UVAnimation> self(this);
  fadeOutTweenDelay = Tweening::To([](float) {}, 0.0f, 1.0f, fadeOutDelay).SetTarget(this).OnComplete([self] {
    if (self && self->fadeOut) self->fadeOut(self->fade.get());
  });
  if (!material) return;
  Ref<Material> m = material;
  Tweening::To([m] { return m ? m->mainTextureOffset() : Vector2(); },
               [m](Vector2 v) {
                 if (m) m->SetMainTextureOffset(v);
               },
               endOffset, playTime)
      .SetTarget(m.get())
      .OnComplete([self] {
        if (!self) return;
        RunOnce(self->playEndFirst);
        // Raised without a condition, so a band has no loop switch; the next Update begins a new
        // cycle.
        self->isPlay = true;
      });
}

// --- the lesson controller ----------------------------------------------------------------------

void UIController::Reflect(TypeBuilder<UIController>& t) {
  using C = UIController;
  t.Field("home", &C::home).Field("buttonSource", &C::buttonSource).Field("interodutionPanel", &C::interodutionPanel)
      .Field("mask", &C::mask).Field("Fade_ColdfrontLine_Text", &C::Fade_ColdfrontLine_Text)
      .Field("Fade_ColdfrontLine_LineRenderer", &C::Fade_ColdfrontLine_LineRenderer)
      .Field("Fade_ColdfrontLine_material", &C::Fade_ColdfrontLine_material)
      .Field("couldAnimation", &C::couldAnimation).Field("rainAnimation", &C::rainAnimation)
      .Field("lengqituan", &C::lengqituan).Field("nuanqituan", &C::nuanqituan)
      .Field("secondaryCamera", &C::secondaryCamera).Field("rawImage", &C::rawImage)
      .Field("cold01", &C::cold01).Field("cold02", &C::cold02).Field("cold03", &C::cold03)
      .Field("hot01", &C::hot01).Field("hot02", &C::hot02).Field("hot03", &C::hot03)
      .Method("PlayColdFront", &C::PlayColdFront).Method("PlayRain", &C::PlayRain)
      .Method("PlayFengMianLine", &C::PlayFengMianLine).Method("PlayButtonAudio", &C::PlayButtonAudio)
      .Method("ExitScene", &C::ExitScene);
}

namespace {
UVAnimation* UVOf(const Ref<GameObject>& band) { return band ? band->GetComponent<UVAnimation>() : nullptr; }
}  // namespace

void UIController::Start() {
  Ref<UIController> self(this);
  if (home) home->onClick.AddListener([self] { if (self) self->ExitScene(); });
  if (interodutionPanel) {
    interodutionPanel->buttonClipAction = [self] { if (self) self->PlayButtonAudio(); };
    // The panel delays its narration by this length. Without a source or clip it gets 0 and a
    // warning is logged.
    AudioClip* click = buttonSource ? buttonSource->clip() : nullptr;
    if (!click) Log::Warning(std::string(Row().panel.module) + ": buttonSource has no click clip; the narration starts at once");
    interodutionPanel->buttonClipLen = click ? click->length() : 0.0f;
  }
  uvCold01 = Ref<UVAnimation>(UVOf(cold01));
  uvCold02 = Ref<UVAnimation>(UVOf(cold02));
  uvHot01 = Ref<UVAnimation>(UVOf(hot01));
  uvHot02 = Ref<UVAnimation>(UVOf(hot02));
  uvHot03 = Ref<UVAnimation>(UVOf(hot03));
  if (Row().thirdColdBand) uvCold03 = Ref<UVAnimation>(UVOf(cold03));
  if (mask) {
    // ResetInit sets the mask's starting alpha, which Play alone would not. The callback can
    // follow Play because it is read when the fade ends.
    mask->ResetInit();
    mask->Play();
    mask->playEndFirst = [self] { if (self) self->PlayColdFront(); };
  } else {
    PlayColdFront();
  }
  if (Row().secondCamera) StartCoroutine(ShowRawImage());
}

Task UIController::ShowRawImage() {
  co_await WaitForSeconds(0.06f);
  if (secondaryCamera) secondaryCamera->gameObject()->SetActive(true);
  if (rawImage) rawImage->gameObject()->SetActive(true);
}

// Serves both fronts despite its name. Each call starts another Timeline, and nothing here stops
// one already running.
void UIController::PlayColdFront() {
  if (mask) mask->gameObject()->SetActive(false);
  StartCoroutine(Timeline());
}

void UIController::StartBand(GameObject* band, UVAnimation* uv) {
  if (band)
    if (auto* r = band->GetComponent<Renderer>()) r->SetEnabled(true);
  if (uv) PlayUVWithFade(uv);
}

Task UIController::Timeline() {
  if (interodutionPanel) interodutionPanel->PlayAudio();
  PlayImageScale(lengqituan.get());
  PlayImageScale(nuanqituan.get());
  // Growth and slide run side by side on each air mass. Everything up to the first wait happens in
  // one go, so the images are enabled with the masses already at their starting scale and
  // position.
  for (ScaleAnimation* mass : {lengqituan.get(), nuanqituan.get()}) {
    if (!mass) continue;
    PlayImagePositionWithoutFadeInOut(mass->GetComponent<PositionAnimation>());
  }
  for (ScaleAnimation* mass : {lengqituan.get(), nuanqituan.get()})
    if (mass)
      if (auto* image = mass->GetComponent<ui::Image>()) image->SetEnabled(true);
  StartBand(hot01.get(), uvHot01.get());
  StartBand(cold01.get(), uvCold01.get());
  co_await WaitForSeconds(1);
  StartBand(hot02.get(), uvHot02.get());
  StartBand(cold02.get(), uvCold02.get());
  co_await WaitForSeconds(1);
  StartBand(hot03.get(), uvHot03.get());
  if (Row().thirdColdBand) StartBand(cold03.get(), uvCold03.get());
  co_await WaitForSeconds(1);
  PlayImageCould(couldAnimation);
  // The wait follows the first list entry only and falls back to 0 if the list is empty or that
  // entry is null. With a playtime of 1.5 s it is 2.5 s, so the line comes 1 + 1 + 1 + 2.5 = 5.5 s
  // into the timeline, and the rain, started by the end of the growth, about a second earlier.
  const float cloudTime = !couldAnimation.empty() && couldAnimation.front() ? couldAnimation.front()->playtime : 0.0f;
  co_await WaitForSeconds(cloudTime + 1);
  PlayFengMianLine();
}

void UIController::PlayUVWithFade(UVAnimation* u) {
  if (!u) return;
  // Only raises the flag; the band starts in its own Update, by which time the two hooks below are
  // set.
  u->isPlay = true;
  Ref<UIController> self(this);
  u->fadeIn = [self](FadeInOutMaterial* f) { if (self) self->PlayMaterialFadeIn(f); };
  u->fadeOut = [self](FadeInOutMaterial* f) { if (self) self->PlayMaterialFadeOut(f); };
}

// Overwrites the fade range set in the scene but leaves its playTime. The same component serves
// for fading in and out, so the range is set anew each time.
void UIController::PlayMaterialFadeIn(FadeInOutMaterial* f) {
  if (!f) return;
  f->startFade = 0;
  f->endFade = 1;
  f->ResetInit();
  f->Play();
}

void UIController::PlayMaterialFadeOut(FadeInOutMaterial* f) {
  if (!f) return;
  f->startFade = 1;
  f->endFade = 0;
  f->ResetInit();
  f->Play();
}

void UIController::PlayImageScale(ScaleAnimation* s) {
  if (!s) return;
  s->ResetInit();
  s->PlayScale();
}

void UIController::PlayImagePositionWithoutFadeInOut(PositionAnimation* p) {
  if (!p) return;
  p->ResetInit();
  p->Play();
  // Early enough after Play, since the flag is read when the slide ends. No fade hooks are set
  // here, so the slide runs without fades.
  p->isLoop = false;
}

void UIController::PlayImageCould(const std::vector<Ref<ScaleAnimation>>& clouds) {
  bool first = true;
  for (const Ref<ScaleAnimation>& group : clouds) {
    if (!group) continue;
    // Only what the group shows now: its images among its active descendants.
    for (ui::Image* image : group->GetComponentsInChildren<ui::Image>(false)) image->SetEnabled(true);
    group->PlayScale();
    // Null entries are skipped before this test, so the rain hangs on the first group that exists,
    // and on that one only.
    if (first) {
      Ref<UIController> self(this);
      group->playEndFirst = [self] { if (self) self->PlayRain(); };
    }
    first = false;
  }
}

void UIController::PlayRain() {
  if (!rainAnimation) return;
  rainAnimation->PlayScale();
  // PlayScale has activated the rain object itself; passing true also finds particle systems on
  // children that are still inactive.
  for (ParticleSystem* ps : rainAnimation->GetComponentsInChildren<ParticleSystem>(true)) ps->gameObject()->SetActive(true);
}

void UIController::PlayFengMianLine() {
  if (Fade_ColdfrontLine_Text) Fade_ColdfrontLine_Text->Play();
  if (!Fade_ColdfrontLine_material) return;
  if (auto* r = Fade_ColdfrontLine_material->GetComponent<Renderer>()) r->SetEnabled(true);
  // The line is reset to its startFade before fading, while the label above is played without a
  // reset and so continues from its present alpha.
  Fade_ColdfrontLine_material->ResetInit();
  Fade_ColdfrontLine_material->Play();
}

void UIController::PlayButtonAudio() {
  if (buttonSource) buttonSource->Play();
}

// The button shrinks to 0.3 and returns to 1 in 0.1 s each, and the scene loads when the second
// tween ends, about 0.2 s after the click. Without a home button only the click sounds and the
// scene stays.
void UIController::ExitScene() {
  if (buttonSource) buttonSource->Play();
  if (!home) return;
  Ref<Transform> button(home->transform());
  DOScale(button.get(), 0.3f, 0.1f).OnComplete([button] {
    if (!button) return;
    DOScale(button.get(), 1.0f, 0.1f).OnComplete([] { SceneManager::LoadScene(StudentConstants::STUDENT_DOWNLOAD_MANAGER); });
  });
}

}  // namespace globe::fronts
