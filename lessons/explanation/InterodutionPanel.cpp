/*
 * Shows a topic's text and narration in a panel that resizes to the text and slides in and out of
 * view. In the topic form, Start records the designed sizes and builds the text table, and
 * SetInterodutionData then drives the rest: text, size, visibility, sound. The plain form has one
 * fixed text and clip, so it keeps only the slide and the replay. Both forms delay narration by
 * buttonClipLen so that it follows the click, and share the audio button's pulse.
 */
#include "lessons/explanation/InterodutionPanel.h"

#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/UITweens.h"

using namespace engine;

namespace globe::explanation {

// With a designed panel of 300 and text of 100, six lines under {4, 0, true} give growth (6 - 4) *
// 100 / 4 = 50: height 350, shiftY -25. Three lines under {6, 0, false} give -50, so the panel
// shrinks to 250. baseLines is a divisor and must not be 0.
PanelSize PanelHeightFor(const HeightRule& rule, int lines, float designedHeight, float designedTextHeight) {
  if (rule.designedUpTo > 0 && lines <= rule.designedUpTo) return {designedHeight, 0};
  const float growth = static_cast<float>(lines - rule.baseLines) * designedTextHeight / static_cast<float>(rule.baseLines);
  return {designedHeight + growth, rule.keepsTop ? -growth / 2 : 0};
}

void TopicData::Reflect(StructBuilder<TopicData>& s) {
  s.Field("name", &TopicData::name).Field("key", &TopicData::key).Field("interodution", &TopicData::interodution);
}

void InterodutionPanel::Reflect(TypeBuilder<InterodutionPanel>& t) {
  t.Field("interodutionText", &InterodutionPanel::interodutionText)
      .Field("audioButton", &InterodutionPanel::audioButton)
      .Field("arrowButton", &InterodutionPanel::arrowButton)
      .Field("audioSource", &InterodutionPanel::audioSource)
      .Field("isShow", &InterodutionPanel::isShow)
      .Field("initPos", &InterodutionPanel::initPos)
      .Field("initSize", &InterodutionPanel::initSize)
      .Field("initTextSize", &InterodutionPanel::initTextSize)
      .Field("datas", &InterodutionPanel::datas)
      .Method("SetInterodutionData", &InterodutionPanel::SetInterodutionData)
      .Method("CalcSize", &InterodutionPanel::CalcSize)
      .Method("Show", &InterodutionPanel::Show)
      .Method("PlayAudio", &InterodutionPanel::PlayAudio)
      .Method("AudioPlay", &InterodutionPanel::AudioPlay);
}

namespace {
std::string WithLineBreaks(std::string text) {
  // The search literal is two characters, a backslash and an n, and one newline replaces both. The
  // search resumes right after that newline, so two adjacent pairs both become breaks.
  for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) text.replace(at, 2, "\n");
  return text;
}
}  // namespace

void InterodutionPanel::Start() {
  rectTransform = Ref<RectTransform>(RectTransform::From(transform()));
  if (interodutionText) textRectTransform = Ref<RectTransform>(RectTransform::From(interodutionText->transform()));
  if (rectTransform) {
    // Measured before CalcSize first changes the panel. Every later size is computed from these
    // values and not from the current ones, so growth does not add up from topic to topic.
    initSize = rectTransform->rect().size();
    initPos = rectTransform->anchoredPosition();
  }
  if (textRectTransform) initTextSize = textRectTransform->rect().size();
  // emplace keeps the first record when a key occurs twice. The texts are copied here, so later
  // changes to datas do not reach the panel.
  for (const TopicData& d : datas)
    interodutionDic.emplace(d.key, Row().breakAtBackslashN ? WithLineBreaks(d.interodution) : d.interodution);
  Ref<InterodutionPanel> self(this);
  if (arrowButton) arrowButton->onClick.AddListener([self] { if (self) self->Show(); });
  if (audioButton) audioButton->onClick.AddListener([self] { if (self) self->AudioPlay(); });
}

// An unknown key, or a call before Start has filled the table, changes nothing. The text is set
// before CalcSize because the height comes from its line count. Show is a toggle, hence the test
// of isShow. curKey is stored even if the clip has not arrived yet, so the audio button can play
// it later.
void InterodutionPanel::SetInterodutionData(std::string key) {
  auto it = interodutionDic.find(key);
  if (it == interodutionDic.end()) return;
  if (interodutionText) interodutionText->SetText(it->second);
  CalcSize();
  if (!isShow) Show();
  curKey = key;
  PlayAudio(key);
}

void InterodutionPanel::CalcSize() {
  if (!interodutionText || !rectTransform) return;
  const int lines = interodutionText->cachedTextGenerator().LineCount();
  const PanelSize size = PanelHeightFor(Row().height, lines, initSize.y, initTextSize.y);
  rectTransform->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, initSize.x);
  rectTransform->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.height);
  if (Row().height.keepsTop) rectTransform->SetAnchoredPosition({initPos.x, initPos.y + size.shiftY});
}

void InterodutionPanel::Show() {
  isShow = !isShow;
  if (!rectTransform) return;
  // Ends a slide still under way, so that two tweens do not pull x to opposite ends when the arrow
  // is pressed twice quickly.
  DOKill(rectTransform.get());
  if (arrowButton) arrowButton->transform()->SetLocalEulerAngles(isShow ? Vector3(0, 0, 0) : Vector3(0, 0, 180));
  DOAnchorPosX(rectTransform.get(), isShow ? kInViewX : kOutOfViewX, Row().slideSeconds);
}

void InterodutionPanel::PlayAudio(std::string key) {
  auto it = audioClips.find(key);
  if (it == audioClips.end() || !it->second || !audioSource) return;
  audioSource->SetClip(it->second.get());
  audioSource->PlayDelayed(buttonClipLen);
}

void InterodutionPanel::AudioPlay() {
  // No topic has been set yet, so there is nothing to replay and the click stays silent too.
  if (curKey.empty()) return;
  if (buttonClipAction) buttonClipAction();
  PlayAudio(curKey);
  if (audioButton) PulseAudioButton(audioButton->transform());
}

void PulseAudioButton(Transform* button) {
  // The scale at the call is the one returned to, with x standing for all axes: a button at 0.5
  // shrinks to 0.1 in 0.2 s and is back at 0.5 after another 0.1 s.
  const float s = button->localScale().x;
  Ref<Transform> target(button);
  DOScale(button, 0.2f * s, 0.2f).SetEase(Ease::OutCirc).OnComplete([target, s] {
    if (target) DOScale(target.get(), s, 0.1f).SetEase(Ease::OutExpo);
  });
}

// --- the plain form --------------------------------------------------------------------------

void PlainInterodutionPanel::Reflect(TypeBuilder<PlainInterodutionPanel>& t) {
  t.Field("interodutionText", &PlainInterodutionPanel::interodutionText)
      .Field("audioButton", &PlainInterodutionPanel::audioButton)
      .Field("arrowButton", &PlainInterodutionPanel::arrowButton)
      .Field("audioSource", &PlainInterodutionPanel::audioSource)
      .Field("isShow", &PlainInterodutionPanel::isShow)
      .Method("Show", &PlainInterodutionPanel::Show)
      .Method("PlayAudio", &PlainInterodutionPanel::PlayAudio)
      .Method("AudioPlay", &PlainInterodutionPanel::AudioPlay);
}

void PlainInterodutionPanel::Start() {
  rectTransform = Ref<RectTransform>(RectTransform::From(transform()));
  Ref<PlainInterodutionPanel> self(this);
  if (arrowButton) arrowButton->onClick.AddListener([self] { if (self) self->Show(); });
  if (audioButton) audioButton->onClick.AddListener([self] { if (self) self->AudioPlay(); });
  if (rectTransform) initY = rectTransform->anchoredPosition().y;
  // Both ends of the slide are fixed here: with initY 40 and a hideDistance of 360 the hidden
  // position is -320. Show moves to one of these absolute values, so an interrupted slide still
  // lands exactly.
  targetY = initY - Row().hideDistance;
}

void PlainInterodutionPanel::Show() {
  isShow = !isShow;
  if (!rectTransform) return;
  DOKill(rectTransform.get());
  if (arrowButton) arrowButton->transform()->SetLocalEulerAngles(isShow ? Vector3(0, 0, 0) : Vector3(0, 0, 180));
  DOAnchorPosY(rectTransform.get(), isShow ? initY : targetY, kSlideSeconds);
}

void PlainInterodutionPanel::PlayAudio() {
  // Sets no clip: the source plays the one it already holds, once the click's length has passed.
  if (audioSource) audioSource->PlayDelayed(buttonClipLen);
}

void PlainInterodutionPanel::AudioPlay() {
  if (buttonClipAction) buttonClipAction();
  PlayAudio();
  if (audioButton) PulseAudioButton(audioButton->transform());
}

}  // namespace globe::explanation
