/*
 * Switches a heating diagram between six topics and can run them in sequence as an overview.
 * Change() looks the topic up in a table, puts each part of the diagram into the state its row
 * gives, and arms at most one wave chain. Update() starts the armed chain, whose end callbacks
 * either arm it again, so the topic loops, or, in overview mode, set OverviewNext. The
 * AllAnimation() coroutine waits on that flag before it moves to the next key.
 * BaseAnimation::isOverview is static state that the callbacks read when the waves end, not when
 * they start.
 */
#include "lessons/atmosphericheating/HeatingDiagram.h"

#include <array>
#include <string_view>

#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace globe::heating {

namespace {

// Apply() handles all four values, while PlayList() knows only 0 to 2 and ignores 3, so the wave
// columns of the table must not use kResetThenShow.
enum Mode : int { kReset = 0, kPlay = 1, kShow = 2, kResetThenShow = 3 };
// The wave loop a topic runs once its parts are set. None means nothing will report an end, which
// is why AllAnimation() times such topics by the clock.
enum class Chain { None, Sun, Weakening, Ground, Atmosphere };

// One topic's row: what each part of the diagram does when the topic is chosen. Every topic also
// resets the sun's waves and the five picture lists.
struct HeatingTopic {
  std::string_view key;
  // The int columns here and below hold Mode values; the bool columns switch a part on or off
  // directly.
  int shortwave, weaken, ozoneImage;
  bool ozoneText;
  int weakenFloating;
  int changbo, zengwen, groundGlow, xishou, clouds, daqiLabel, baowenLabel, baowenGlow;
  bool fixedWaves, secXishou;
  int weakeningWaves, groundWaves, atmosphereWaves;
  Chain chain;
};

// Rows are filled by position, so a new field in HeatingTopic must be added at the same place in
// all six. Parts tend to build up over the topics: changbo is reset in the first two, plays in
// g2_2_1_3 and is simply shown from g2_2_1_4 on. A topic's own waves stay at kReset here because
// its chain plays them.
constexpr std::array<HeatingTopic, 6> kHeatingTopics{{
    {"g2_2_1_1", kPlay, kReset, kReset, false, kReset, kReset, kReset, kReset, kReset, kReset, kReset, kReset, kReset,
     false, false, kReset, kReset, kReset, Chain::Sun},
    {"g2_2_1_2", kShow, kPlay, kPlay, true, kResetThenShow, kReset, kReset, kReset, kReset, kReset, kReset, kReset, kReset,
     true, true, kReset, kReset, kReset, Chain::Weakening},
    {"g2_2_1_3", kShow, kShow, kShow, true, kShow, kPlay, kPlay, kPlay, kReset, kReset, kReset, kReset, kReset,
     true, false, kShow, kReset, kReset, Chain::Ground},
    {"g2_2_1_4", kShow, kShow, kShow, true, kShow, kShow, kReset, kReset, kPlay, kPlay, kReset, kReset, kReset,
     true, false, kShow, kShow, kReset, Chain::None},
    {"g2_2_1_5", kShow, kShow, kShow, true, kShow, kShow, kReset, kReset, kShow, kReset, kPlay, kReset, kReset,
     true, false, kShow, kShow, kReset, Chain::Atmosphere},
    {"g2_2_1_6", kShow, kShow, kShow, true, kShow, kShow, kReset, kReset, kShow, kReset, kShow, kPlay, kPlay,
     true, false, kShow, kShow, kShow, Chain::None},
}};

template <typename T>
void Apply(int mode, T* c) {
  // Unassigned scene references are skipped, so a diagram may lack a part.
  if (!c) return;
  switch (mode) {
    case kReset: c->ResetState(); break;
    case kPlay:
      c->ResetState();
      c->Play();
      break;
    case kShow: c->ShowPanel(); break;
    case kResetThenShow:
      c->ResetState();
      c->ShowPanel();
      break;
    default: break;
  }
}
template <typename T>
void Apply(int mode, const std::vector<Ref<T>>& list) {
  // Iterates over a copy, so a call that changes the member list cannot invalidate the loop.
  const auto entries = list;
  for (const auto& e : entries) Apply(mode, e.get());
}

// Reset, play-each or show a list; the first entry that plays gets the end callback.
template <typename T>
void PlayList(int mode, const std::vector<Ref<T>>& list, std::function<void()> playEnd) {
  const auto entries = list;
  bool first = true;
  for (const auto& e : entries) {
    if (!e) continue;
    if (mode == 0) e->ResetState();
    else if (mode == 1) {
      e->ResetState();
      e->Play();
      // One callback stands for the whole list, so the next stage starts once, not once per entry.
      // With {null, A, B} it goes to A, since null entries are skipped before first is cleared. A
      // list without a live entry never calls back, and the chain stops there.
      if (first) e->playEndAction = playEnd;
      first = false;
    } else if (mode == 2) e->ShowPanel();
  }
}

}  // namespace

void HeatingDiagramController::Reflect(TypeBuilder<HeatingDiagramController>& t) {
  using C = HeatingDiagramController;
  t.Field("ozoneLayerText", &C::ozoneLayerText)
      .Field("ozoneLayerImage", &C::ozoneLayerImage)
      .Field("imageTextShortwave", &C::imageTextShortwave)
      .Field("imageTextWeaken", &C::imageTextWeaken)
      .Field("imageTextDimainChangbo", &C::imageTextDimainChangbo)
      .Field("imageTextDimainZengwen", &C::imageTextDimainZengwen)
      .Field("dimainfusheWarmingup", &C::dimainfusheWarmingup)
      .Field("imageTextDaqixishoudimianfushe", &C::imageTextDaqixishoudimianfushe)
      .Field("imageCloudGradients", &C::imageCloudGradients)
      .Field("imageTextDaqifushechangbofushe", &C::imageTextDaqifushechangbofushe)
      .Field("imageTextBaowenzuoyong", &C::imageTextBaowenzuoyong)
      .Field("baowenzuoyongWarmingup", &C::baowenzuoyongWarmingup)
      .Field("weakenFloatingAnimations", &C::weakenFloatingAnimations)
      .Field("Keys", &C::Keys)
      .Field("taiyangfusheWaves", &C::taiyangfusheWaves)
      .Field("taiyangfusheImages", &C::taiyangfusheImages)
      .Field("xueruozuoyongWaves", &C::xueruozuoyongWaves)
      .Field("xueruozuoyongImages", &C::xueruozuoyongImages)
      .Field("xueruozuoyongFixedWaves", &C::xueruozuoyongFixedWaves)
      .Field("xueruozuoyongSecWaves", &C::xueruozuoyongSecWaves)
      .Field("xueruozuoyongSecImages", &C::xueruozuoyongSecImages)
      .Field("xueruozuoyongSecXishou", &C::xueruozuoyongSecXishou)
      .Field("dimianfusheWaves", &C::dimianfusheWaves)
      .Field("dimianfusheImages", &C::dimianfusheImages)
      .Field("daqifusheWaves", &C::daqifusheWaves)
      .Field("daqifusheImages", &C::daqifusheImages)
      .Method("TaiYangFushe", &C::TaiYangFushe)
      .Method("Xueruozuoyong", &C::Xueruozuoyong)
      .Method("Dimainfushe", &C::Dimainfushe)
      .Method("Daqifushe", &C::Daqifushe);
}

// A key without a row leaves the diagram and the armed chain as they are, but still reaches
// InterodutionPlay().
void HeatingDiagramController::Change(std::string key, bool isOverview) {
  BaseAnimation::isOverview = isOverview;
  if (interodutionPanel) interodutionPanel->gameObject()->SetActive(!isOverview);
  if (key == kOverviewKey) allAnimationTask = StartCoroutine(AllAnimation());
  for (const HeatingTopic& row : kHeatingTopics) {
    if (row.key != key) continue;
    // An old topic's armed chain must not run in this one.
    isTaiYangFushePlay = isXueruozuoyong = isDimainfushe = isDaqifushe = false;
    Apply(row.shortwave, imageTextShortwave.get());
    Apply(row.weaken, imageTextWeaken.get());
    Apply(row.ozoneImage, ozoneLayerImage.get());
    if (ozoneLayerText) ozoneLayerText->SetEnabled(row.ozoneText);
    Apply(row.weakenFloating, weakenFloatingAnimations);
    Apply(row.changbo, imageTextDimainChangbo.get());
    Apply(row.zengwen, imageTextDimainZengwen.get());
    Apply(row.groundGlow, dimainfusheWarmingup.get());
    Apply(row.xishou, imageTextDaqixishoudimianfushe.get());
    Apply(row.clouds, imageCloudGradients);
    Apply(row.daqiLabel, imageTextDaqifushechangbofushe.get());
    Apply(row.baowenLabel, imageTextBaowenzuoyong.get());
    Apply(row.baowenGlow, baowenzuoyongWarmingup.get());
    for (const auto& arrow : xueruozuoyongFixedWaves)
      if (arrow) arrow->SetEnabled(row.fixedWaves);
    if (xueruozuoyongSecXishou) xueruozuoyongSecXishou->SetEnabled(row.secXishou);
    // The sun's waves have no column: they are reset for every topic, and g2_2_1_1 then plays them
    // through its chain.
    RadiationWavePlay(0, taiyangfusheWaves);
    RadiationWavePlay(row.weakeningWaves, xueruozuoyongWaves);
    RadiationWavePlay(row.weakeningWaves, xueruozuoyongSecWaves);
    RadiationWavePlay(row.groundWaves, dimianfusheWaves);
    RadiationWavePlay(row.atmosphereWaves, daqifusheWaves);
    for (const auto* pictures : {&taiyangfusheImages, &xueruozuoyongImages, &xueruozuoyongSecImages, &dimianfusheImages,
                                 &daqifusheImages})
      ImageFadeOutPlay(0, *pictures);
    // Armed last, after every part is in place. Since chain holds a single value, at most one flag
    // becomes true, and Chain::None leaves all four false.
    isTaiYangFushePlay = row.chain == Chain::Sun;
    isXueruozuoyong = row.chain == Chain::Weakening;
    isDimainfushe = row.chain == Chain::Ground;
    isDaqifushe = row.chain == Chain::Atmosphere;
  }
  InterodutionPlay(key);
}

// Narration belongs to single topics: in the overview the panel's audio is stopped instead, and
// the overview key itself does nothing here.
void HeatingDiagramController::InterodutionPlay(std::string key) {
  if (key == kOverviewKey) return;
  if (BaseAnimation::isOverview) {
    if (interodutionPanel && interodutionPanel->audioSource) interodutionPanel->audioSource->Stop();
    return;
  }
  DiagramController::InterodutionPlay(std::move(key));
}

// Ends the sequence but leaves the diagram, the running waves and BaseAnimation::isOverview as
// they are; the next Change() sets those.
void HeatingDiagramController::StopOverview() {
  OverviewNext = false;
  if (allAnimationTask) StopCoroutine(allAnimationTask);
}

void HeatingDiagramController::RadiationWavePlay(int mode, const std::vector<Ref<RadiationWave>>& waves,
                                                 std::function<void()> playEnd) {
  PlayList(mode, waves, std::move(playEnd));
}

void HeatingDiagramController::ImageFadeOutPlay(int mode, const std::vector<Ref<ImageFadeOut>>& pictures,
                                                std::function<void()> playEnd) {
  PlayList(mode, pictures, std::move(playEnd));
}

// The flags are one-shot requests: the chosen method clears its own, and its last callback sets it
// again. Looping through the flag starts each round from here instead of nesting it inside the
// previous round's callback.
void HeatingDiagramController::Update() {
  if (isTaiYangFushePlay) TaiYangFushe();
  else if (isXueruozuoyong) Xueruozuoyong();
  else if (isDimainfushe) Dimainfushe();
  else if (isDaqifushe) Daqifushe();
}

void HeatingDiagramController::TaiYangFushe() {
  // Cleared first, or Update() would restart the waves on every frame.
  isTaiYangFushePlay = false;
  // The callbacks are stored in the waves and pictures and may run after this controller is gone,
  // so each one tests self before using it.
  Ref<HeatingDiagramController> self(this);
  RadiationWavePlay(1, taiyangfusheWaves, [self] {
    if (!self) return;
    // The overview plays a single round: it skips the fade and releases AllAnimation(), and the
    // chain stays unarmed.
    if (BaseAnimation::isOverview) {
      self->OverviewNext = true;
      return;
    }
    self->ImageFadeOutPlay(1, self->taiyangfusheImages, [self] { if (self) self->isTaiYangFushePlay = true; });
  });
}

// Has one stage more than the other chains: the second waves start when the first ones end, and
// only their end counts as the end of the round.
void HeatingDiagramController::Xueruozuoyong() {
  isXueruozuoyong = false;
  Ref<HeatingDiagramController> self(this);
  RadiationWavePlay(1, xueruozuoyongWaves, [self] {
    if (!self) return;
    self->RadiationWavePlay(1, self->xueruozuoyongSecWaves, [self] {
      if (!self) return;
      if (BaseAnimation::isOverview) {
        self->OverviewNext = true;
        return;
      }
      // Both picture lists fade at the same time, but only the second carries the callback, so the
      // chain is armed once per round.
      self->ImageFadeOutPlay(1, self->xueruozuoyongImages);
      self->ImageFadeOutPlay(1, self->xueruozuoyongSecImages, [self] { if (self) self->isXueruozuoyong = true; });
    });
  });
}

void HeatingDiagramController::Dimainfushe() {
  isDimainfushe = false;
  Ref<HeatingDiagramController> self(this);
  RadiationWavePlay(1, dimianfusheWaves, [self] {
    if (!self) return;
    if (BaseAnimation::isOverview) {
      self->OverviewNext = true;
      return;
    }
    self->ImageFadeOutPlay(1, self->dimianfusheImages, [self] { if (self) self->isDimainfushe = true; });
  });
}

void HeatingDiagramController::Daqifushe() {
  isDaqifushe = false;
  Ref<HeatingDiagramController> self(this);
  RadiationWavePlay(1, daqifusheWaves, [self] {
    if (!self) return;
    if (BaseAnimation::isOverview) {
      self->OverviewNext = true;
      return;
    }
    self->ImageFadeOutPlay(1, self->daqifusheImages, [self] { if (self) self->isDaqifushe = true; });
  });
}

// Plays the topics of Keys in order, with OverviewNext as the gate between them. It starts open so
// that the first key does not wait.
Task HeatingDiagramController::AllAnimation() {
  OverviewNext = true;
  // The coroutine is suspended across many frames, so it walks its own copy of the keys.
  const std::vector<std::string> keys = Keys;
  for (const std::string& key : keys) {
    while (!OverviewNext) co_await NextFrame{};
    if (key != "g2_2_1_1") co_await WaitForSeconds(1);
    // These two topics have no chain to open the gate, so it is left open and the topic is held
    // for 4 seconds. With the 1 second pause before the next key, g2_2_1_5 follows g2_2_1_4 after
    // about 5 seconds. Another topic with Chain::None would have to join this test, or the key
    // after it would wait with nothing to release it.
    if (key == "g2_2_1_4" || key == "g2_2_1_6") {
      OverviewNext = true;
      Change(key, true);
      co_await WaitForSeconds(4);
    } else {
      // Closed before the chain is armed, so the next key waits until the waves have ended.
      OverviewNext = false;
      Change(key, true);
    }
  }
}

}  // namespace globe::heating
