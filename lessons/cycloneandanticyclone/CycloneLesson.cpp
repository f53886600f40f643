/*
 * Plays two weather systems as chains of animation stages and switches between them from topic
 * buttons. ChangeShow picks a system by the button's name and calls its manager's Play, which
 * starts the first stage. A stage method resets its components and, for type 1, starts them and
 * installs a lambda that calls the next stage method; a component's Update or a tween's completion
 * fires it. For lines and bands the callback must be installed after the reset, since the reset
 * clears it. The slider writes one speedRatio to the lines and bands of both systems, and resets
 * leave that value alone.
 */
#include "lessons/cycloneandanticyclone/CycloneLesson.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/EventSystem.h"
#include "engine/core/Format.h"
#include "frame/lessonkit/StudentConstants.h"

using namespace engine;

namespace globe::cyclone {

namespace {
void SetRendererEnabledOn(Component* c, bool on) {
  if (auto* r = c->GetComponent<Renderer>()) r->SetEnabled(on);
}
}  // namespace

// --- flow lines ---------------------------------------------------------------------------------

void PostionAnimation::Reflect(TypeBuilder<PostionAnimation>& t) {
  using C = PostionAnimation;
  t.Field("initPos", &C::initPos)
      .Field("targetPos", &C::targetPos)
      .Field("minFillAmount", &C::minFillAmount)
      .Field("maxFillAmount", &C::maxFillAmount)
      .Field("speed", &C::speed)
      .Field("speedRatio", &C::speedRatio)
      .Method("ResetInit", &C::ResetInit)
      .Method("Play", &C::Play);
}

void PostionAnimation::Awake() {
  rectTransform = Ref<RectTransform>(RectTransform::From(transform()));
  image = Ref<ui::Image>(GetComponent<ui::Image>());
  ComputeTravel();
}

void PostionAnimation::ComputeTravel() {
  // For ends (0, 0, 0) and (30, 40, 0) this gives length 50 and direction (0.6, 0.8, 0). Ends that
  // coincide get a zero direction instead of a division by zero, and the line then fills in place.
  const Vector3 d = targetPos - initPos;
  offsetLen = d.magnitude();
  offsetDir = offsetLen > 0.00001f ? d / offsetLen : Vector3(0, 0, 0);
}

void PostionAnimation::ResetInit() {
  // Dropping the callback keeps an abandoned run from starting the next stage. A caller that wants
  // one must set it after this reset.
  playEndAction = nullptr;
  curValue = 0;
  isPlay = false;
  if (rectTransform) rectTransform->SetAnchoredPosition3D(initPos);
  if (image) image->SetFillAmount(minFillAmount);
}

void PostionAnimation::Play() { isPlay = true; }

void PostionAnimation::Update() {
  if (!isPlay) return;
  // With the default speed 5 and ratio 1, a frame of 0.02 s adds 0.1, so the line takes about 0.2
  // s whatever its length.
  curValue = std::clamp(curValue + speed * speedRatio * Time::deltaTime(), 0.0f, 1.0f);
  // The position is worked out from initPos each frame instead of being added up, so rounding
  // errors do not accumulate. Halfway, the default fill is 0.411.
  if (rectTransform) rectTransform->SetAnchoredPosition3D(initPos + offsetDir * (offsetLen * curValue));
  if (image) image->SetFillAmount(minFillAmount + curValue * (maxFillAmount - minFillAmount));
  // The clamp makes curValue land on 1, so a long frame cannot jump past this test.
  if (std::fabs(curValue - 1) < 0.0001f) {
    // The flag goes off before the callback runs, so a callback that plays this line again is not
    // undone.
    isPlay = false;
    RunOnce(playEndAction);
  }
}

// --- bands --------------------------------------------------------------------------------------

void UVAnimation::Reflect(TypeBuilder<UVAnimation>& t) {
  using C = UVAnimation;
  t.Field("start", &C::start)
      .Field("end", &C::end)
      .Field("midValue", &C::midValue)
      .Field("speed", &C::speed)
      .Field("speedRatio", &C::speedRatio)
      .Method("ResetUV", &C::ResetUV)
      .Method("PlayUV", &C::PlayUV);
}

void UVAnimation::Awake() {
  ratio = 0;
  curValue = start;
  // Signed, so an end below start scrolls the other way. It is computed only here: changing start
  // or end later needs it computed again.
  offsetValue = end - start;
  if (auto* r = GetComponent<Renderer>())
    if (Material* shared = r->sharedMaterial()) {
      // Without its own copy, a band would scroll every other renderer that uses the same
      // material.
      Material* own = Material::Create(*shared);
      r->SetSharedMaterial(own);
      material = Ref<Material>(own);
    }
}

void UVAnimation::Start() { ResetUV(); }

void UVAnimation::SetOffset(float x) {
  if (!material) return;
  material->SetTextureOffset(material->HasProperty("_BaseMap") ? "_BaseMap" : "_MainTex", Vector2(x, 0));
}

void UVAnimation::SetRendererEnabled(bool on) { SetRendererEnabledOn(this, on); }

void UVAnimation::ResetUV() {
  isPlay = false;
  ratio = 0;
  curValue = start;
  // Clearing both callbacks breaks the chain at this band, so they have to be installed again
  // after each reset.
  playMidFirst = nullptr;
  playEndFirst = nullptr;
  SetOffset(start);
  SetRendererEnabled(false);
}

// Continues from the present ratio; a caller that wants the cycle from its beginning calls ResetUV
// first.
void UVAnimation::PlayUV() {
  isPlay = true;
  SetRendererEnabled(true);
}

void UVAnimation::Update() {
  if (!isPlay) return;
  const float previous = curValue;
  // At the default speed 1.5 and ratio 1, a cycle takes about 0.67 s.
  ratio = std::clamp(ratio + speed * speedRatio * Time::deltaTime(), 0.0f, 1.0f);
  curValue = start + offsetValue * ratio;
  SetOffset(curValue);
  // The step that reaches or passes the midpoint fires it, however long the frame was.
  const bool crossed = (previous < midValue && curValue >= midValue) || (previous > midValue && curValue <= midValue);
  // A step from 0.48 to 0.51 crosses a midpoint of 0.5 and fires. A midpoint equal to start does
  // not fire, because the first step already begins on it. If one long frame covers the whole
  // cycle, the midpoint still fires before the end.
  if (crossed) RunOnce(playMidFirst);
  if (ratio >= 1) {
    // The end callback has to run before ResetUV, which would clear it. The reset also hides the
    // renderer, but PlayUV shows it again in the same frame, so the band does not flicker between
    // cycles.
    RunOnce(playEndFirst);
    ResetUV();
    PlayUV();
  }
}

// --- cloud and fade -----------------------------------------------------------------------------

void ScaleAnimation::Reflect(TypeBuilder<ScaleAnimation>& t) {
  using C = ScaleAnimation;
  t.Field("minScale", &C::minScale)
      .Field("maxScale", &C::maxScale)
      .Field("playtime", &C::playtime)
      .Method("ResetInit", &C::ResetInit)
      .Method("PlayScale", &C::PlayScale);
}

void ScaleAnimation::Awake() {
  // The scale the object has now is the base for both limits: a scale of 2 with minScale 0.3
  // starts at 0.6.
  oriScale = transform()->localScale();
  initScale = oriScale * minScale;
}

void ScaleAnimation::ResetInit() {
  // A growth still running would overwrite the start scale set below.
  if (tween.IsActive() && !tween.IsComplete()) tween.Kill();
  transform()->SetLocalScale(initScale);
  SetRendererEnabledOn(this, false);
}

// Does not stop a growth already running, so ResetInit should come first, as ScaleAnimationPlay
// does it.
void ScaleAnimation::PlayScale() {
  SetRendererEnabledOn(this, true);
  Ref<ScaleAnimation> self(this);
  tween = Tweening::To(
              [self](float v) {
                // The tweened value is a factor on the original scale, not on the current one, so
                // repeated plays do not compound.
                if (self) self->transform()->SetLocalScale(self->oriScale * v);
              },
              minScale, maxScale, playtime)
              .SetTarget(this)
              .OnComplete([self] {
                if (self) RunOnce(self->playEndFirst);
              });
}

void FadeInAnimation::Reflect(TypeBuilder<FadeInAnimation>& t) {
  using C = FadeInAnimation;
  t.Field("minFade", &C::minFade)
      .Field("maxFade", &C::maxFade)
      .Field("playTime", &C::playTime)
      .Method("ResetInit", &C::ResetInit)
      .Method("Play", &C::Play);
}

// The material copy is made in Start, so ResetInit and Play do nothing before that.
void FadeInAnimation::Start() {
  if (auto* r = GetComponent<Renderer>())
    if (Material* shared = r->sharedMaterial()) {
      Material* own = Material::Create(*shared);
      r->SetSharedMaterial(own);
      material = Ref<Material>(own);
    }
}

void FadeInAnimation::ResetInit() {
  if (!material) return;
  // Finds the fade by its target, the material, which Play sets for this purpose. It has to go
  // before the alpha is written, or it would overwrite minFade.
  DOKill(material.get());
  Color c = material->color();
  c.a = minFade;
  material->SetColor(c);
}

void FadeInAnimation::Play() {
  if (!material) return;
  Ref<Material> m = material;
  Ref<FadeInAnimation> self(this);
  // Starts from the present alpha; the fade begins at minFade only if ResetInit ran first.
  Tweening::ToAlpha([m] { return m ? m->color() : Color::white(); },
                    [m](Color c) {
                      if (m) m->SetColor(c);
                    },
                    maxFade, playTime)
      .SetTarget(m.get())
      .OnComplete([self] {
        if (self) RunOnce(self->playEndFirst);
      });
}

// --- the two systems ----------------------------------------------------------------------------

namespace {
// Copies the live entries into raw pointers for immediate use. Empty entries drop out here, so the
// "first" element in the stage helpers is the first live one.
template <typename T>
std::vector<T*> Live(const std::vector<Ref<T>>& list) {
  std::vector<T*> out;
  for (const auto& e : list)
    if (e) out.push_back(e.get());
  return out;
}

// Resets every line and, when started, sets each going; the first one's end gets `then`.
void LinesStage(const std::vector<Ref<PostionAnimation>>& lines, int type, std::function<void()> then) {
  bool first = true;
  for (PostionAnimation* line : Live(lines)) {
    line->ResetInit();
    if (type != 1) continue;
    line->Play();
    // Set after ResetInit, which would have cleared it. Only one line carries it, so the next
    // stage starts once rather than once per line, and it does not wait for slower lines.
    if (first && then) line->playEndAction = then;
    first = false;
  }
}

// Type 0 leaves the bands stopped and hidden. With type 1 the first live band reports the end of
// its first cycle, and all of them keep circulating afterwards.
void BandsStage(const std::vector<Ref<UVAnimation>>& bands, int type, std::function<void()> then) {
  bool first = true;
  for (UVAnimation* band : Live(bands)) {
    band->ResetUV();
    if (type != 1) continue;
    band->PlayUV();
    if (first && then) band->playEndFirst = then;
    first = false;
  }
}

// Changes only the multiplier, so each component keeps its own base speed, and the setting
// survives a replay. The single band may be null.
void SetSpeedOn(float speed, const std::vector<Ref<PostionAnimation>>& lines, const std::vector<Ref<UVAnimation>>& bands,
                UVAnimation* band) {
  for (PostionAnimation* line : Live(lines)) line->speedRatio = speed;
  for (UVAnimation* b : Live(bands)) b->speedRatio = speed;
  if (band) band->speedRatio = speed;
}
}  // namespace

void CycloneManager::Reflect(TypeBuilder<CycloneManager>& t) {
  using C = CycloneManager;
  t.Field("lines", &C::lines)
      .Field("uvBottomRotate", &C::uvBottomRotate)
      .Field("uvUpRotate", &C::uvUpRotate)
      .Field("scaleAnimation", &C::scaleAnimation)
      .Field("fadeInAnimation", &C::fadeInAnimation)
      .Field("rains", &C::rains)
      .Field("model", &C::model)
      .Method("Play", &C::Play)
      .Method("Exit", &C::Exit)
      .Method("SetSpeed", &C::SetSpeed)
      .Method("FadeAnimationPlay", &C::FadeAnimationPlay);
}

// Starts the lines only; the later stages follow through callbacks. With the default speeds and
// ratio 1, the rain comes after about 0.2 + 0.67 + 0.33 + 1.5 = 2.7 s. Later stages left from a
// previous run are not reset here, which is why a replay calls Exit first.
void CycloneManager::Play() {
  if (model) model->SetActive(true);
  PlayLine(1);
}

void CycloneManager::Exit() {
  if (model) model->SetActive(false);
  // Each stage is reset on its own, since the chain may have been left at any point. Type 0
  // installs no callbacks, so none of these calls can start another stage.
  PlayLine(0);
  UVBottomRotatePlay(0);
  UVUpRotatePlay(0);
  ScaleAnimationPlay(0);
  RainPlay(0);
}

void CycloneManager::SetSpeed(float speed) { SetSpeedOn(speed, lines, uvBottomRotate, uvUpRotate.get()); }

void CycloneManager::PlayLine(int type) {
  Ref<CycloneManager> self(this);
  // The callback holds a Ref and tests it, because it can fire after the manager is gone. For type
  // 0 the lambda is passed but not installed.
  LinesStage(lines, type, [self] { if (self) self->UVBottomRotatePlay(1); });
}

void CycloneManager::UVBottomRotatePlay(int type) {
  Ref<CycloneManager> self(this);
  BandsStage(uvBottomRotate, type, [self] { if (self) self->UVUpRotatePlay(1); });
}

void CycloneManager::UVUpRotatePlay(int type) {
  // Without this band the chain ends here, since the cloud and the rain are reached only through
  // its callback.
  if (!uvUpRotate) return;
  uvUpRotate->ResetUV();
  if (type != 1) return;
  uvUpRotate->PlayUV();
  Ref<CycloneManager> self(this);
  // Uses the midpoint rather than the end, so the cloud begins to grow while the band is still in
  // its first cycle.
  uvUpRotate->playMidFirst = [self] { if (self) self->ScaleAnimationPlay(1); };
}

void CycloneManager::ScaleAnimationPlay(int type) {
  if (!scaleAnimation) return;
  scaleAnimation->ResetInit();
  if (type != 1) return;
  scaleAnimation->PlayScale();
  Ref<CycloneManager> self(this);
  // The rain waits for the cloud to reach full size; without a cloud it is not started.
  scaleAnimation->playEndFirst = [self] { if (self) self->RainPlay(1); };
}

void CycloneManager::RainPlay(int type) {
  for (ParticleSystem* rain : Live(rains)) {
    // Stopping first lets type 1 restart a system that is already raining, while type 0 leaves it
    // stopped.
    rain->Stop();
    if (type == 1) rain->Play();
  }
}

// Stands outside the chain: neither Play nor Exit calls it, so it runs only when called by name.
void CycloneManager::FadeAnimationPlay(int type) {
  if (!fadeInAnimation) return;
  fadeInAnimation->ResetInit();
  if (type == 1) fadeInAnimation->Play();
}

void AnticycloneManager::Reflect(TypeBuilder<AnticycloneManager>& t) {
  using C = AnticycloneManager;
  t.Field("lines", &C::lines)
      .Field("uvDropRotate", &C::uvDropRotate)
      .Field("uvBottomRotate", &C::uvBottomRotate)
      .Field("model", &C::model)
      .Method("Play", &C::Play)
      .Method("Exit", &C::Exit)
      .Method("SetSpeed", &C::SetSpeed);
}

void AnticycloneManager::Play() {
  if (model) model->SetActive(true);
  // The lines and the sinking band start together and run independently; only the band leads to a
  // further stage.
  PlayLine(1);
  UVDropRotatePlay(1);
}

void AnticycloneManager::Exit() {
  if (model) model->SetActive(false);
  PlayLine(0);
  UVBottomRotatePlay(0);
  UVDropRotatePlay(0);
}

void AnticycloneManager::SetSpeed(float speed) { SetSpeedOn(speed, lines, uvBottomRotate, uvDropRotate.get()); }

void AnticycloneManager::PlayLine(int type) { LinesStage(lines, type, nullptr); }

void AnticycloneManager::UVDropRotatePlay(int type) {
  if (!uvDropRotate) return;
  uvDropRotate->ResetUV();
  if (type != 1) return;
  uvDropRotate->PlayUV();
  Ref<AnticycloneManager> self(this);
  // Waits for a whole cycle of the sinking band, unlike the cyclone's rising band, which hands
  // over at its midpoint.
  uvDropRotate->playEndFirst = [self] { if (self) self->UVBottomRotatePlay(1); };
}

// The last stage has no successor; its bands circulate until Exit resets them.
void AnticycloneManager::UVBottomRotatePlay(int type) { BandsStage(uvBottomRotate, type, nullptr); }

// --- the lesson controller ----------------------------------------------------------------------

void UIController::Reflect(TypeBuilder<UIController>& t) {
  using C = UIController;
  t.Field("backGround", &C::backGround)
      .Field("buttonRoot", &C::buttonRoot)
      .Field("buttonSource", &C::buttonSource)
      .Field("homeButton", &C::homeButton)
      .Field("playSpeedSlider", &C::playSpeedSlider)
      .Field("curSpeedValue", &C::curSpeedValue)
      .Field("cycloneTitle", &C::cycloneTitle)
      .Field("anticycloneText", &C::anticycloneText)
      .Field("cycloneManager", &C::cycloneManager)
      .Field("anticycloneManager", &C::anticycloneManager)
      .Field("interodutionPanel", &C::interodutionPanel)
      .Field("cycloneBGColor", &C::cycloneBGColor)
      .Field("anticycloneBGColor", &C::anticycloneBGColor)
      .Method("InitPanel", &C::InitPanel)
      .Method("ChangeShow", &C::ChangeShow)
      .Method("ShowCyclone", &C::ShowCyclone)
      .Method("ShowAnticyclone", &C::ShowAnticyclone)
      .Method("ButtonHigh", &C::ButtonHigh)
      .Method("PlayButtonAudio", &C::PlayButtonAudio)
      .Method("SliderChanged", &C::SliderChanged)
      .Method("ExitScene", &C::ExitScene);
}

void UIController::Awake() {
  // The load ends in InitPanel, so without a loader no topic is selected by itself.
  if (auto* loader = GetComponent<explanation::NarrationLoader>()) StartCoroutine(loader->ParseData(this));
  else Log::Warning("CycloneAndAnticyclone: no narration loader beside the lesson controller");
}

void UIController::Start() {
  // The show methods read the manager's active flag as "is being shown", so the anticyclone has to
  // start out inactive.
  if (anticycloneManager) anticycloneManager->gameObject()->SetActive(false);
  Ref<UIController> self(this);
  if (playSpeedSlider) playSpeedSlider->onValueChanged.AddListener([self](float v) { if (self) self->SliderChanged(v); });
  if (homeButton) homeButton->onClick.AddListener([self] { if (self) self->ExitScene(); });
}

void UIController::SetButtonClip(AudioClip* clip) {
  if (!clip) return;
  buttonClip = Ref<AudioClip>(clip);
  if (buttonSource) buttonSource->SetClip(clip);
}

void UIController::InitPanel() {
  if (interodutionPanel) {
    Ref<UIController> self(this);
    // The click and its length are handed over before ChangeShow below gives the panel its topic.
    interodutionPanel->buttonClipAction = [self] { if (self) self->PlayButtonAudio(); };
    interodutionPanel->buttonClipLen = buttonClip ? buttonClip->length() : 0.0f;
  }
  if (!buttonRoot || buttonRoot->transform()->childCount() == 0) {
    Log::Warning("CycloneAndAnticyclone: no topic buttons under buttonRoot");
    return;
  }
  // The order of the children decides which topic opens first; the child's name decides what it
  // shows.
  GameObject* first = buttonRoot->transform()->GetChild(0)->gameObject();
  if (auto* events = ui::EventSystem::current()) events->SetSelectedGameObject(first);
  ChangeShow(first);
}

void UIController::ChangeShow(GameObject* buttonObj) {
  if (!buttonObj) return;
  const std::string key = buttonObj->name();
  // Any other name leaves both systems as they are, yet the button is still highlighted and the
  // panel still gets the key.
  if (key == kCycloneKey || key == kAnticycloneKey) {
    const bool cyclone = key == kCycloneKey;
    if (cycloneTitle) cycloneTitle->SetEnabled(cyclone);
    if (anticycloneText) anticycloneText->SetEnabled(!cyclone);
    if (backGround) backGround->SetColor(cyclone ? cycloneBGColor : anticycloneBGColor);
    if (cyclone) ShowCyclone();
    else ShowAnticyclone();
  }
  ButtonHigh(buttonObj);
  if (interodutionPanel) interodutionPanel->SetInterodutionData(key);
}

void UIController::ShowCyclone() {
  if (cycloneManager) {
    // An active manager means a replay, so its stages are reset before Play; an inactive one only
    // needs switching on.
    if (cycloneManager->gameObject()->activeSelf()) cycloneManager->Exit();
    else cycloneManager->gameObject()->SetActive(true);
    cycloneManager->Play();
  }
  // The flag limits Exit to a system that was showing, so choosing the cyclone twice does not exit
  // the anticyclone twice.
  if (anticycloneManager && anticycloneManager->gameObject()->activeSelf()) {
    anticycloneManager->gameObject()->SetActive(false);
    anticycloneManager->Exit();
  }
}

// Mirrors ShowCyclone; the first call takes the activating branch, because Start switched this
// manager off.
void UIController::ShowAnticyclone() {
  if (anticycloneManager) {
    if (anticycloneManager->gameObject()->activeSelf()) anticycloneManager->Exit();
    else anticycloneManager->gameObject()->SetActive(true);
    anticycloneManager->Play();
  }
  if (cycloneManager && cycloneManager->gameObject()->activeSelf()) {
    cycloneManager->gameObject()->SetActive(false);
    cycloneManager->Exit();
  }
}

void UIController::ButtonHigh(GameObject* buttonObj) {
  if (!buttonObj || !buttonRoot) return;
  Transform* root = buttonRoot->transform();
  for (int i = 0; i < root->childCount(); ++i) {
    GameObject* child = root->GetChild(i)->gameObject();
    auto* button = child->GetComponent<ui::Button>();
    if (!button) continue;
    ui::ColorBlock block = button->colors();
    // Matches by name, so siblings that share a name light up together. The disabled colour serves
    // as the look of an unselected button, which stays clickable.
    const Color shown = child->name() == buttonObj->name() ? block.selectedColor : block.disabledColor;
    block.normalColor = shown;
    // Hovering uses the same colour, so the pointer does not hide which topic is chosen.
    block.highlightedColor = shown;
    button->SetColors(block);
  }
}

void UIController::PlayButtonAudio() {
  if (buttonSource) buttonSource->Play();
}

void UIController::SliderChanged(float value) {
  // The label shows one decimal, so 2 reads "2.0", while the managers get the unrounded value.
  // Both get it, so the hidden system opens at the same speed.
  if (curSpeedValue) curSpeedValue->SetText(engine::ToString(value, "F1"));
  if (cycloneManager) cycloneManager->SetSpeed(value);
  if (anticycloneManager) anticycloneManager->SetSpeed(value);
}

void UIController::ExitScene() {
  if (buttonSource) buttonSource->Play();
  if (!homeButton) return;
  Ref<Transform> home(homeButton->transform());
  // The button shrinks to 0.3 and returns to 1, 0.1 s each way, so the scene loads about 0.2 s
  // after the press. If the button goes away between the two, the load does not happen.
  DOScale(home.get(), 0.3f, 0.1f).OnComplete([home] {
    if (!home) return;
    DOScale(home.get(), 1.0f, 0.1f).OnComplete([] { SceneManager::LoadScene(StudentConstants::STUDENT_DOWNLOAD_MANAGER); });
  });
}

// --- alignment ----------------------------------------------------------------------------------

void CACUIAlignManager::Awake() {
  // Has to come first, as the loop reads sizes and positions that the alignment settles.
  AdaptiveUI();
  // Holes and elements pair up by index; extra entries in the longer list are ignored.
  for (size_t i = 0; i < holes.size() && i < holeUIElements.size(); ++i) {
    HoleData& hole = holes[i];
    // The height test also prevents a division by zero in the scale below.
    if (!hole.alignRectTransform || hole.adaptiveHeight <= 0) continue;
    hole.adaptiveScale = hole.alignRectTransform->rect().height / hole.adaptiveHeight;
    RectTransform* element = holeUIElements[i].get();
    if (!element) continue;
    auto* line = element->GetComponent<PostionAnimation>();
    if (!line) continue;
    const Vector2 at = element->anchoredPosition();
    line->initPos = Vector3(at.x, at.y, 0);
    // A rect 540 high against an adaptiveHeight of 1080 gives 0.5, turning a target of (200, 100)
    // into (100, 50). The height ratio applies to both axes. The target is scaled in place, so a
    // second pass would scale it again.
    line->targetPos = Vector3(line->targetPos.x * hole.adaptiveScale, line->targetPos.y * hole.adaptiveScale, 0);
    line->ComputeTravel();
  }
}

}  // namespace globe::cyclone
