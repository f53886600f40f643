// The atmosphere diagrams' animation components and their controllers, on the test clock: each
// component's state after reset, play and show, the looping re-arms, and what each topic key does
// to the weakening and heat-preservation diagrams.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lessons/explanation/AtmosphereDiagrams.h"
#include "lessons/explanation/DiagramAnimations.h"

using namespace engine;
using namespace globe::explanation;

namespace {

// A dependent that counts what its wave asks of it.
class CountingAnimation : public BaseAnimation {
 public:
  // Separate counters, so a test can tell a passed-on reset or show from a play; nothing here
  // moves or fades.
  int plays = 0, resets = 0, shows = 0;
  const DiagramRow& Row() const override { return kWeakeningDiagram; }
  void Play() override { ++plays; }
  void ResetState() override { ++resets; }
  void ShowPanel() override { ++shows; }
};
ENGINE_TEST_TYPE(CountingAnimation, BaseAnimation, "DiagramAnimationsTest.CountingAnimation")

template <const DiagramRow& R>
using W = DiagramOf<R, FloatingAnimation>;

// Fixture for the element tests and, through WeakeningDiagramTest, the base for one controller
// test. Tests step the clock themselves and then read positions, colours and flags directly from
// the components.
class DiagramAnimationsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Frames of a twentieth of a second set the precision of the timing checks below: a wait meant
    // to end just before an event stops at least one frame, 0.05 s, short of it.
    frameTime = 0.05;
    // The floating elements pick their legs at random; a fixed seed makes every run drift along
    // the same points.
    Random::InitState(7);
  }

  // An image element at a position carrying the component T, alpha as the scene authors it.
  template <typename T>
  T* Element(const std::string& name, Vector2 pos, float alpha = 0, Color rgb = Color::white()) {
    // The rect and the image get their values before T is added, because a component may take its
    // start position, colour or fill from them as it wakes. Setting them afterwards would leave it
    // with the wrong state to return to on reset.
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>()->SetAnchoredPosition(pos);
    auto* image = go->AddComponent<ui::Image>();
    image->SetColor(Color(rgb.r, rgb.g, rgb.b, alpha));
    return go->AddComponent<T>();
  }
  // Reads the image on the component's own object, so the component must come from Element or
  // otherwise have an Image beside it.
  static float Alpha(BaseAnimation* c) { return c->GetComponent<ui::Image>()->color().a; }
  static Vector2 At(BaseAnimation* c) { return RectTransform::From(c->transform())->anchoredPosition(); }
};

TEST_F(DiagramAnimationsTest, AFloatingElementFadesInAndDriftsWithinItsRadiusOrStaysWithRadiusZero) {
  auto* still = Element<W<kWeakeningDiagram>>("Still", {10, 10});
  // Radius zero keeps the element at its start: it still fades in, but At must remain exactly (10,
  // 10).
  still->floatingRadius = 0;
  auto* drifting = Element<W<kHeatPreservationDiagram>>("Drifting", {100, 0});
  drifting->floatingRadius = 20;
  for (BaseAnimation* c : std::vector<BaseAnimation*>{still, drifting}) {
    c->ResetState();
    c->Play();
  }
  EXPECT_TRUE(still->image->enabled());
  StepSeconds(0.8);
  EXPECT_FLOAT_EQ(Alpha(still), 1);
  EXPECT_EQ(At(still), Vector2(10, 10));
  // The flag is down again once the fade-in is over, even though this element has no drift to go
  // on to.
  EXPECT_FALSE(still->isBeginPlay);

  // The drifting one goes from random point to random point, never beyond its radius.
  std::vector<Vector2> targets;
  // 200 frames of 0.05 s are 10 s of drifting, long enough for several legs.
  for (int i = 0; i < 200; ++i) {
    StepFrames(1);
    // Checked on every frame and not just at the ends of legs, so a path that bulges outside the
    // circle is caught too. The extra 0.001 absorbs float rounding.
    EXPECT_LE((At(drifting) - Vector2(100, 0)).magnitude(), 20.001f);
    // A target is stored only when it differs from the last one stored, so the list holds one
    // entry per leg, not one per frame.
    if (targets.empty() || !(targets.back() == drifting->targetPos)) targets.push_back(drifting->targetPos);
  }
  EXPECT_GE(targets.size(), 3u) << "each leg ends by re-arming the next";
  for (const Vector2& t : targets) {
    // Targets lie in a ring and not in the whole disc: with radius 20 each is between 10, half the
    // radius, and 20 from the start. The distance is measured from the start (100, 0), not from
    // the previous target, so the drift cannot wander off leg by leg.
    const float r = (t - Vector2(100, 0)).magnitude();
    EXPECT_GE(r, 10 - 1e-3);
    EXPECT_LE(r, 20 + 1e-3);
  }

  // Shown while drifting, it is fully visible at once and drifts on.
  const Vector2 before = At(drifting);
  // Showing must finish the fade without ending the drift; the position is compared a second later
  // to prove that the legs still follow each other.
  drifting->ShowPanel();
  EXPECT_FLOAT_EQ(Alpha(drifting), 1);
  StepSeconds(1);
  EXPECT_FALSE(At(drifting) == before);

  // Reset: hidden (image off, or object off in the heat-preservation lesson), back at the start.
  still->ResetState();
  // The same call hides in two ways, chosen by the diagram row the element was made with, which is
  // why the next two checks look at different things.
  drifting->ResetState();
  EXPECT_FALSE(still->image->enabled());
  EXPECT_FALSE(drifting->gameObject()->activeSelf());
  EXPECT_EQ(At(drifting), Vector2(100, 0));
  EXPECT_FLOAT_EQ(Alpha(drifting), 0);
}

TEST_F(DiagramAnimationsTest, ARadiationWaveTravelsToItsTargetAndPlaysItsDependentsOnceOrEveryCycle) {
  auto* once = Element<DiagramOf<kWeakeningDiagram, RadiationWave>>("Once", {0, 0}, 1);
  auto* looping = Element<DiagramOf<kHeatPreservationDiagram, RadiationWave>>("Looping", {0, 0}, 1);
  auto* followerOfOnce = GameObject::Create("A")->AddComponent<CountingAnimation>();
  auto* followerOfLoop = GameObject::Create("B")->AddComponent<CountingAnimation>();
  // Only this wave is told not to loop; the other keeps the default, which the later counts show
  // to be looping.
  once->loop = false;
  once->targetPos = looping->targetPos = {150, 0};
  once->dependents = {Ref<BaseAnimation>(followerOfOnce)};
  looping->dependents = {Ref<BaseAnimation>(followerOfLoop)};
  // The fill runs from 0 to this amount over the trip, so half way it should be 0.5 / 2 = 0.25.
  looping->fillAmount = 0.5f;
  // This reset is passed on to the follower and is the first of the two counted near the end; the
  // plays in between add none.
  looping->ResetState();
  once->Play();
  looping->Play();
  StepSeconds(0.75);
  // The trip takes 1.5 s, so 0.75 s gives 150 / 2 = 75. One frame covers 150 * 0.05 / 1.5 = 5
  // units, and 2.6 allows a little over half a frame either way.
  EXPECT_NEAR(At(once).x, 75, 2.6) << "linear";
  EXPECT_NEAR(looping->image->fillAmount(), 0.25f, 0.01f) << "the heat-preservation waves fill as they go";
  // Now at 1.55 s, one frame past the arrival at 1.5 s. Dependents are played on arrival, so both
  // followers have exactly one play.
  StepSeconds(0.8);
  EXPECT_EQ(At(once), Vector2(150, 0));
  EXPECT_EQ(followerOfOnce->plays, 1);
  EXPECT_EQ(followerOfLoop->plays, 1);
  // This brings the clock to 4.65 s. The looping wave has ended cycles at about 1.5, 3.0 and 4.5
  // s, which makes three plays; the spare 0.15 s allows each cycle to end a frame late.
  StepSeconds(3.1);
  EXPECT_EQ(followerOfOnce->plays, 1) << "without loop: once";
  EXPECT_EQ(followerOfLoop->plays, 3) << "with loop: again every playTime, holding at the target";
  EXPECT_EQ(At(looping), Vector2(150, 0));
  EXPECT_FLOAT_EQ(Alpha(once), 1) << "its own look is never touched";

  looping->ResetState();
  EXPECT_EQ(At(looping), Vector2(0, 0));
  EXPECT_FLOAT_EQ(looping->image->fillAmount(), 0);
  EXPECT_EQ(followerOfLoop->resets, 2) << "one per reset of its wave";
  // Showing passes on as a show and not as a play, so the follower can jump to its finished state
  // as well.
  once->ShowPanel();
  EXPECT_EQ(At(once), Vector2(150, 0));
  EXPECT_EQ(followerOfOnce->shows, 1);

  // The weakening lesson's second wave fills and plays no dependents.
  auto* second = Element<DiagramOf<kWeakeningDiagram, SecondRadiationWave>>("Second", {0, 0}, 1);
  second->targetPos = {0, 90};
  // The follower is attached on purpose: it already has one play from its own wave, so the count
  // staying at 1 below proves that this wave leaves its dependents alone.
  second->dependents = {Ref<BaseAnimation>(followerOfOnce)};
  second->ResetState();
  // No fillAmount is set here: this wave goes from empty to completely full by itself.
  EXPECT_FLOAT_EQ(second->image->fillAmount(), 0);
  second->Play();
  StepSeconds(1.6);
  EXPECT_FLOAT_EQ(second->image->fillAmount(), 1);
  EXPECT_EQ(At(second), Vector2(0, 90));
  EXPECT_EQ(followerOfOnce->plays, 1);
}

TEST_F(DiagramAnimationsTest, APulsingLabelResetMidCycleStaysHiddenShowsStillAndPulsesAgainWhenPlayed) {
  // Red and transparent at first. The pulse goes towards blue, so a falling red channel is the
  // sign that it is running.
  auto* label = Element<DiagramOf<kWeakeningDiagram, ImageTextShortwave>>("Label", {0, 0}, 0, Color(1, 0, 0, 1));
  label->isColorPingPong = true;
  label->targetColor = Color(0, 0, 1, 1);
  label->delayShow = 0.5f;
  label->Play();
  // One frame short of the 0.5 s delay.
  StepSeconds(0.45);
  EXPECT_FLOAT_EQ(Alpha(label), 0) << "waits its delay";
  // At 1.55 s the delay and the fade-in are both over; the pulse starts only after them, which is
  // why it is checked half a second later.
  StepSeconds(1.1);
  EXPECT_FLOAT_EQ(Alpha(label), 1);
  StepSeconds(0.5);
  EXPECT_TRUE(label->isColorPingPonging);
  EXPECT_LT(label->image->color().r, 0.9f) << "pulsing towards blue";

  // The reset falls in the middle of a pulse, so it must stop the running tween as well as restore
  // the colour. A tween left alive would go on to start its next half and make the label visible
  // again.
  label->ResetState();
  EXPECT_FLOAT_EQ(Alpha(label), 0);
  EXPECT_EQ(label->image->color().r, 1);
  // Two seconds is ample time for a surviving callback to betray itself.
  StepSeconds(2);
  EXPECT_FLOAT_EQ(Alpha(label), 0) << "nothing re-arms from a killed cycle";
  // isColorPingPong is still true here, yet showing gives the still, finished look in the original
  // red; pulsing belongs to Play.
  label->ShowPanel();
  EXPECT_FLOAT_EQ(Alpha(label), 1);
  StepSeconds(2);
  EXPECT_EQ(label->image->color(), Color(1, 0, 0, 1)) << "shown without pulsing";
  // Reset again so that Play begins from the hidden state. With no delay, 1.5 s covers the fade-in
  // and the beginning of a pulse.
  label->ResetState();
  label->delayShow = 0;
  label->Play();
  StepSeconds(1.5);
  EXPECT_FLOAT_EQ(Alpha(label), 1);
  EXPECT_LT(label->image->color().r, 0.9f) << "played again, it pulses again";
}

TEST_F(DiagramAnimationsTest, ACloudIgnoresAPlayWhileCyclingAndOnlyItsFirstPlayAfterAResetWaits) {
  auto* cloud = Element<DiagramOf<kHeatPreservationDiagram, ImageCloudGradient>>("Cloud", {0, 0}, 1);
  cloud->targetColor = Color(0.5f, 0.5f, 0.5f, 1);
  cloud->delayShow = 1.5f;
  // The component's start has to run before the reset and play below.
  StepFrames(1);  // it starts
  cloud->ResetState();
  cloud->Play();
  // One tenth of a second before the 1.5 s delay ends, so the colour has not begun to change.
  StepSeconds(1.4);
  EXPECT_EQ(cloud->image->color(), Color::white()) << "the first play waits delayShow";
  // 3 s after the play, the cloud is about half way through its 3 s swell from white to grey.
  StepSeconds(1.6);
  EXPECT_TRUE(cloud->isPlaying);
  EXPECT_LT(cloud->image->color().r, 0.9f);
  const float r = cloud->image->color().r;
  cloud->Play();  // ignored while a cycle runs
  StepFrames(1);
  // While the cloud swells its red channel only falls, so a value above the earlier one would mean
  // the second Play had disturbed the cycle.
  EXPECT_LE(cloud->image->color().r, r);
  // Swell 3 s, hold 3 s, return 3 s; then the next cycle at once, without the delay.
  StepSeconds(7.35);
  EXPECT_GT(cloud->image->color().r, 0.99f) << "back to its colour";
  // At 11.4 s the second swell has run for about 0.9 s. Had the 1.5 s delay been repeated, it
  // would not begin before 12 s and the cloud would still be white.
  StepSeconds(1);
  EXPECT_TRUE(cloud->isPlaying);
  EXPECT_LT(cloud->image->color().r, 0.99f) << "swelling again";
  // delayShowTemp is the wait the cycles really use: zero once the first has begun, and set back
  // to delayShow by a reset. The authored delayShow itself is left alone.
  EXPECT_EQ(cloud->delayShowTemp, 0);
  cloud->ResetState();
  EXPECT_EQ(cloud->delayShowTemp, 1.5f);
  EXPECT_EQ(cloud->image->color(), Color::white());
}

TEST_F(DiagramAnimationsTest, TheGlowBreathesInHoldsAndOutThenAgain) {
  auto* glow = Element<DiagramOf<kHeatPreservationDiagram, WarmingupAnimation>>("Glow", {0, 0}, 0);
  StepFrames(1);
  glow->ResetState();
  glow->Play();
  // The checks fall at 2.05, 4.95, 6.95 and 7.95 s: just after the rise, late in the hold, at the
  // bottom of the fade and well into the next rise.
  StepSeconds(2.05);
  EXPECT_FLOAT_EQ(Alpha(glow), 1);
  StepSeconds(2.9);
  EXPECT_FLOAT_EQ(Alpha(glow), 1) << "held";
  StepSeconds(2.0);
  EXPECT_LT(Alpha(glow), 0.01f);
  StepSeconds(1);
  EXPECT_GT(Alpha(glow), 0.2f) << "the next breath";
  // Shown in the middle of a rise, the glow must jump to full and stop breathing; the second look
  // a second later would catch a breath still running.
  glow->ShowPanel();
  EXPECT_FLOAT_EQ(Alpha(glow), 1);
  StepSeconds(1);
  EXPECT_FLOAT_EQ(Alpha(glow), 1);
}

// --- the heating lesson's copies ---------------------------------------------------------------

TEST_F(DiagramAnimationsTest, AHeatingWaveFindsItsTargetAlongItsRightAndRunsItsEndActionOnce) {
  // This wave is never played; it exists only to read the default.
  auto* wave = Element<DiagramOf<kHeatingDiagram, RadiationWave>>("Wave", {10, 20}, 1);
  EXPECT_EQ(wave->fillAmount, -1) << "the heating waves empty as they travel by default";
  // A wave made turned by 90 degrees, 100 wide, with an offset of 20: its target is 120 up.
  GameObject* go = GameObject::Create("Turned");
  auto* rect = go->AddComponent<RectTransform>();
  rect->SetSizeDelta({100, 10});
  rect->SetAnchoredPosition({10, 20});
  // Turned by 90 degrees, its right points up. The distance is width plus offset, 100 + 20 = 120,
  // so from (10, 20) the target is (10, 140).
  go->transform()->SetLocalEulerAngles({0, 0, 90});
  go->AddComponent<ui::Image>()->SetFillAmount(0.5f);
  // Inactive while the component is added, so that offset is in place before it wakes: the target
  // is worked out on activation, and an offset set later would not be in it.
  go->SetActive(false);
  auto* turned = go->AddComponent<DiagramOf<kHeatingDiagram, RadiationWave>>();
  turned->offset = 20;
  go->SetActive(true);
  EXPECT_NEAR(turned->targetPos.x, 10, 1e-3);
  EXPECT_NEAR(turned->targetPos.y, 140, 1e-3);
  // The image's own fill is remembered as the starting fill, and the reset at the end returns to
  // it rather than to 0.
  EXPECT_FLOAT_EQ(turned->initFillAmount, 0.5f);

  int ends = 0;
  turned->playEndAction = [&] { ++ends; };
  turned->fillAmount = 3;  // limited to 1
  turned->Play();
  StepSeconds(1.6);
  // An exact comparison: the wave finishes on the target itself, without leftover error from the
  // steps.
  EXPECT_EQ(At(turned), turned->targetPos);
  EXPECT_FLOAT_EQ(turned->image->fillAmount(), 1);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(turned->playEndAction) << "cleared once run";
  turned->Play();
  StepSeconds(1.6);
  EXPECT_EQ(ends, 1) << "no step replays it, and the end action ran only once";

  // A reset also drops a waiting end action, so whoever wants to be told must set it again before
  // the next play.
  turned->playEndAction = [&] { ++ends; };
  turned->ResetState();
  EXPECT_EQ(At(turned), Vector2(10, 20));
  EXPECT_FLOAT_EQ(turned->image->fillAmount(), 0.5f);
  EXPECT_FALSE(turned->playEndAction);
}

TEST_F(DiagramAnimationsTest, InOverviewModeTheHeatingFadesShortenAndCloudsAndGlowsPlayOneCycle) {
  // The flag is static and not kept per element, so this one assignment covers the label, the
  // cloud and the glow made below.
  BaseAnimation::isOverview = true;
  auto* label = Element<DiagramOf<kHeatingDiagram, ImageTextShortwave>>("Label", {0, 0});
  label->delayShow = 0;
  auto* cloud = Element<DiagramOf<kHeatingDiagram, ImageCloudGradient>>("Cloud", {0, 0}, 1);
  cloud->targetColor = Color(0.5f, 0.5f, 0.5f, 1);
  auto* glow = Element<DiagramOf<kHeatingDiagram, WarmingupAnimation>>("Glow", {0, 0});
  StepFrames(1);
  label->Play();
  cloud->ResetState();
  cloud->Play();
  glow->Play();
  // Checked before any frame is stepped: the cycle has to begin inside Play itself, although the
  // reset just before would normally bring the first delay back.
  EXPECT_TRUE(cloud->isPlaying) << "no first delay in overview mode";
  // One frame more than the shortened fade of 0.75 s.
  StepSeconds(0.8);
  EXPECT_FLOAT_EQ(Alpha(label), 1);
  EXPECT_FLOAT_EQ(label->fadeInTime, 0.75f);
  // At 3.8 s both are past their single cycle, which lasts 3.5 s for the cloud and 3 s for the
  // glow.
  StepSeconds(3);  // cloud 1 + 1.5 + 1, glow 1 + 1 + 1
  EXPECT_FALSE(cloud->isPlaying);
  EXPECT_FALSE(cloud->isPlay) << "one cycle only";
  EXPECT_FALSE(glow->isPlay) << "one breath only";
  // A further second makes sure that nothing starts again: a second cycle would by now show in the
  // cloud's grey or in the glow's alpha.
  StepSeconds(1);
  EXPECT_EQ(cloud->image->color(), Color::white());
  EXPECT_LT(Alpha(glow), 0.01f);
}

TEST_F(DiagramAnimationsTest, APictureFadesOutAfterItsDelayAndAResetBeforeThenKeepsIt) {
  auto* picture = Element<DiagramOf<kHeatingDiagram, ImageFadeOut>>("Picture", {0, 0}, 1);
  StepFrames(1);
  int ends = 0;
  picture->playEndAction = [&] { ++ends; };
  picture->Play();
  // Still waiting at 1.4 s and gone by 2.1 s, so the delay and the fade both end between these two
  // checks.
  StepSeconds(1.4);
  EXPECT_FLOAT_EQ(Alpha(picture), 1);
  StepSeconds(0.7);
  EXPECT_FLOAT_EQ(Alpha(picture), 0);
  EXPECT_EQ(ends, 1);

  picture->ResetState();
  EXPECT_FLOAT_EQ(Alpha(picture), 1);
  picture->playEndAction = [&] { ++ends; };
  picture->Play();
  // Stops inside the delay, since the picture was still whole at 1.4 s. The 1.5 s after the reset
  // reach 2.5 s from the play, beyond the point where the fade would have finished.
  StepSeconds(1);
  picture->ResetState();  // before the delay is over: the fade never comes
  StepSeconds(1.5);
  EXPECT_FLOAT_EQ(Alpha(picture), 1);
  EXPECT_EQ(ends, 1);
  picture->Play();
  // For this element the finished state is the invisible one, so showing it sets alpha to 0 where
  // the other elements go to 1.
  picture->ShowPanel();
  EXPECT_FLOAT_EQ(Alpha(picture), 0);
  StepSeconds(2.5);
  EXPECT_FLOAT_EQ(Alpha(picture), 0);
  EXPECT_EQ(ends, 1) << "shown finished, its pending fade calls nothing";
}

// --- the controllers -------------------------------------------------------------------------

class WeakeningDiagramTest : public DiagramAnimationsTest {
 protected:
  using Label = DiagramOf<kWeakeningDiagram, ImageTextShortwave>;
  using Wave = DiagramOf<kWeakeningDiagram, RadiationWave>;
  void SetUp() override {
    DiagramAnimationsTest::SetUp();
    d = GameObject::Create("Diagram")->AddComponent<WeakeningDiagramController>();
    auto label = [&](const char* n) { return Ref<ImageTextShortwave>(Element<Label>(n, {0, 0})); };
    d->imageTextShortwave = label("Sun");
    d->ozoneLayerImage = label("Ozone");
    d->imageTextFanshe = label("Fanshe");
    d->imageTextSanshe = label("Sanshe");
    d->imageTextXishou = label("Xishou");
    d->imageTextHongwaixian = label("Hongwaixian");
    d->imageTextZiwaixian = label("Ziwaixian");
    d->fansheRadiationWave = {Ref<RadiationWave>(Element<Wave>("FansheWave", {0, 0}, 1))};
    d->xishouRadiationWave = {Ref<RadiationWave>(Element<Wave>("XishouWave", {0, 0}, 1))};
    // The braces copy the two Refs, but each copy still points at its wave, so the targets land on
    // the real components.
    for (auto& w : {d->fansheRadiationWave[0], d->xishouRadiationWave[0]}) w->targetPos = {0, 100};
    d->ozoneLayerText = Ref<ui::Text>(GameObject::Create("OzoneText")->AddComponent<ui::Text>());
    d->duanboshexian = Ref<ui::Image>(GameObject::Create("Ray")->AddComponent<ui::Image>());
    // The sun's label is left out on purpose: the controller changes its delay from topic to
    // topic, and that is what the test watches. With the others at 0, only the sun's timing has a
    // wait in it.
    for (ImageTextShortwave* l : {d->ozoneLayerImage.get(), d->imageTextFanshe.get(), d->imageTextSanshe.get(),
                                  d->imageTextXishou.get(), d->imageTextHongwaixian.get(), d->imageTextZiwaixian.get()})
      l->delayShow = 0;
  }
  WeakeningDiagramController* d = nullptr;
};

TEST_F(WeakeningDiagramTest, ReflectionAfterAbsorptionUndoesAbsorptionAndTheSunsLabelWaitsAgain) {
  // Absorption comes first, so that the next topic has something to undo.
  d->Change("g2_2_2_3", false);
  StepSeconds(0.5);
  EXPECT_GT(Alpha(d->imageTextShortwave.get()), 0.3f) << "absorption: the sun's label fades in at once";
  StepSeconds(1.2);
  EXPECT_FLOAT_EQ(Alpha(d->imageTextXishou.get()), 1);
  EXPECT_FLOAT_EQ(Alpha(d->imageTextZiwaixian.get()), 1);
  EXPECT_FLOAT_EQ(Alpha(d->ozoneLayerImage.get()), 1);
  EXPECT_TRUE(d->ozoneLayerText->enabled());
  EXPECT_FALSE(d->duanboshexian->enabled());
  EXPECT_EQ(At(d->xishouRadiationWave[0].get()), Vector2(0, 100));

  // The checks up to the next step run in the same frame: the controller clears the old topic
  // during Change and not over time.
  d->Change("g2_2_2_1", false);
  EXPECT_EQ(At(d->xishouRadiationWave[0].get()), Vector2(0, 0)) << "the absorption waves return";
  for (BaseAnimation* c : std::vector<BaseAnimation*>{d->imageTextXishou.get(), d->imageTextHongwaixian.get(),
                                                      d->imageTextZiwaixian.get(), d->ozoneLayerImage.get(),
                                                      d->imageTextShortwave.get()})
    EXPECT_FLOAT_EQ(Alpha(c), 0) << c->gameObject()->name();
  EXPECT_FALSE(d->ozoneLayerText->enabled());
  EXPECT_TRUE(d->duanboshexian->enabled());
  // One frame short of the 1.5 s delay. At 2.65 s, after the next step, both the delay and the
  // fade-in are over.
  StepSeconds(1.45);
  EXPECT_FLOAT_EQ(Alpha(d->imageTextShortwave.get()), 0) << "1.5 s before the sun's label fades in again";
  StepSeconds(1.2);
  EXPECT_FLOAT_EQ(Alpha(d->imageTextShortwave.get()), 1);
  EXPECT_EQ(At(d->fansheRadiationWave[0].get()), Vector2(0, 100));
  EXPECT_FLOAT_EQ(d->imageTextShortwave->delayShow, 1.5f);
  EXPECT_FLOAT_EQ(Alpha(d->imageTextFanshe.get()), 1);

  // A key the diagram does not know changes nothing in it.
  d->Change("elsewhere", false);
  EXPECT_FLOAT_EQ(Alpha(d->imageTextFanshe.get()), 1);
  EXPECT_TRUE(d->duanboshexian->enabled());
}

TEST_F(DiagramAnimationsTest, HeatPreservationTopicsResetPlayOrShowTheirElementsAndNeverResetTheParticles) {
  auto* d = GameObject::Create("Diagram")->AddComponent<HeatPreservationDiagramController>();
  using Label = DiagramOf<kHeatPreservationDiagram, ImageTextShortwave>;
  using Wave = DiagramOf<kHeatPreservationDiagram, RadiationWave>;
  auto label = [&](const char* n) {
    // The delay is removed so that one step of 1.6 s is enough for any label to finish its fade.
    auto* l = Element<Label>(n, {0, 0});
    l->delayShow = 0;
    return Ref<ImageTextShortwave>(l);
  };
  d->xishoudimianfushe = {Ref<RadiationWave>(Element<Wave>("Ground", {0, 0}, 1))};
  d->daqinifushe = {Ref<RadiationWave>(Element<Wave>("Counter", {0, 0}, 1))};
  d->xishoudimianfushe[0]->targetPos = d->daqinifushe[0]->targetPos = {0, -100};
  d->dimianfusheChangboHong = label("GroundLong");
  d->dimianfusheH2OCO2 = label("H2OCO2");
  d->daqinifusheChangboHong = label("CounterLong");
  d->daqinifusheImage = label("CounterImage");
  d->baowenImageText = label("Preservation");
  d->baowenxiaoguo = Ref<WarmingupAnimation>(Element<DiagramOf<kHeatPreservationDiagram, WarmingupAnimation>>("Glow", {0, 0}));
  auto* particle = Element<DiagramOf<kHeatPreservationDiagram, FloatingAnimation>>("Particle", {5, 5});
  particle->floatingRadius = 8;
  d->floatingAnimations = {Ref<FloatingAnimation>(particle)};
  // Lets the new components start before the first topic plays or shows them.
  StepFrames(1);

  d->Change("g2_2_3_1", false);
  StepSeconds(1.6);
  EXPECT_EQ(At(d->xishoudimianfushe[0].get()), Vector2(0, -100));
  EXPECT_FLOAT_EQ(Alpha(d->dimianfusheH2OCO2.get()), 1);
  // This image belongs to the second topic and must not appear yet.
  EXPECT_FLOAT_EQ(Alpha(d->daqinifusheImage.get()), 0);
  EXPECT_TRUE(particle->gameObject()->activeSelf());
  // The particle was made transparent and never played by the test, so its visibility comes from
  // the topic alone.
  EXPECT_FLOAT_EQ(Alpha(particle), 1);

  // A topic can treat the elements of the one before in two ways: the ground waves stay in their
  // finished state, while their label is reset. Both are checked before a frame passes.
  d->Change("g2_2_3_2", false);
  EXPECT_EQ(At(d->xishoudimianfushe[0].get()), Vector2(0, -100)) << "shown finished";
  EXPECT_FLOAT_EQ(Alpha(d->dimianfusheH2OCO2.get()), 0) << "reset";
  StepSeconds(1.6);
  EXPECT_FLOAT_EQ(Alpha(d->daqinifusheImage.get()), 1);
  EXPECT_EQ(At(d->daqinifushe[0].get()), Vector2(0, -100));

  d->Change("g2_2_3_3", false);
  EXPECT_FLOAT_EQ(Alpha(d->daqinifusheImage.get()), 0);
  // Visible without a step, so it was shown and not played, whereas the image beside it was reset.
  EXPECT_FLOAT_EQ(Alpha(d->daqinifusheChangboHong.get()), 1);
  // The glow needs about 2 s to rise, which is longer than the waves and labels take.
  StepSeconds(2.1);
  EXPECT_FLOAT_EQ(Alpha(d->baowenxiaoguo.get()), 1) << "the glow breathes in";
  EXPECT_FLOAT_EQ(Alpha(d->baowenImageText.get()), 1);
  // The particles were shown by every topic, never reset: still drifting, still visible.
  EXPECT_TRUE(particle->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(Alpha(particle), 1);
  // Being shown is enough to set a particle drifting, so after three topics it has left its start.
  EXPECT_FALSE(At(particle) == Vector2(5, 5));
}

}  // namespace
