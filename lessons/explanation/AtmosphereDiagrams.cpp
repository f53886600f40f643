/*
 * Maps a topic key to a row of a constant table and applies that row to the diagram's animation
 * components. Each controller's Change finds the row, hands its values to small helpers that call
 * ResetState, Play or ShowPanel, and then passes the key to InterodutionPlay. The weakening table
 * holds on/off flags and a delay, while the heat-preservation table holds one mode number per
 * element. The helpers skip null references, so a diagram may leave elements unassigned.
 */
#include "lessons/explanation/AtmosphereDiagrams.h"

#include <array>
#include <string_view>

#include "engine/scene/Codecs.h"

using namespace engine;

namespace globe::explanation {

// --- weakening -------------------------------------------------------------------------------

void WeakeningDiagramController::Reflect(TypeBuilder<WeakeningDiagramController>& t) {
  using C = WeakeningDiagramController;
  t.Field("ozoneLayerText", &C::ozoneLayerText)
      .Field("ozoneLayerImage", &C::ozoneLayerImage)
      .Field("imageTextShortwave", &C::imageTextShortwave)
      .Field("fansheFloatingAnimations", &C::fansheFloatingAnimations)
      .Field("sansheFloatingAnimations", &C::sansheFloatingAnimations)
      .Field("xishouFloatingAnimations", &C::xishouFloatingAnimations)
      .Field("imageTextFanshe", &C::imageTextFanshe)
      .Field("imageTextSanshe", &C::imageTextSanshe)
      .Field("imageTextXishou", &C::imageTextXishou)
      .Field("imageTextHongwaixian", &C::imageTextHongwaixian)
      .Field("imageTextZiwaixian", &C::imageTextZiwaixian)
      .Field("fansheRadiationWave", &C::fansheRadiationWave)
      .Field("sansheRadiationWave", &C::sansheRadiationWave)
      .Field("xishouRadiationWave", &C::xishouRadiationWave)
      .Field("duanboshexian", &C::duanboshexian)
      .Method("FanshePanel", &C::FanshePanel)
      .Method("SanshePanel", &C::SanshePanel)
      .Method("XishouPanel", &C::XishouPanel)
      .Method("SunShortWaveImageText", &C::SunShortWaveImageText);
}

namespace {
// Rewinds each entry and, if asked, starts it again. The reset comes first because Play on these
// components starts from the current state and does not rewind. The loop runs over a copy, so it
// stays valid even if the calls change the controller's list.
template <typename T>
void ResetThenMaybePlay(const std::vector<Ref<T>>& list, bool play) {
  const auto entries = list;
  for (const auto& e : entries) {
    if (!e) continue;
    e->ResetState();
    if (play) e->Play();
  }
}
void ResetThenMaybePlay(ImageTextShortwave* label, bool play) {
  if (!label) return;
  label->ResetState();
  if (play) label->Play();
}
}  // namespace

// With play false this only rewinds the group, which is how Change clears the topics that are not
// chosen. Resetting a wave can also reset its dependents, which RadiationWave::Play starts when
// the wave arrives.
void WeakeningDiagramController::FanshePanel(bool play) {
  ResetThenMaybePlay(fansheRadiationWave, play);
  ResetThenMaybePlay(fansheFloatingAnimations, play);
  ResetThenMaybePlay(imageTextFanshe.get(), play);
}

void WeakeningDiagramController::SanshePanel(bool play) {
  ResetThenMaybePlay(sansheRadiationWave, play);
  ResetThenMaybePlay(sansheFloatingAnimations, play);
  ResetThenMaybePlay(imageTextSanshe.get(), play);
}

void WeakeningDiagramController::XishouPanel(bool play) {
  ResetThenMaybePlay(xishouRadiationWave, play);
  ResetThenMaybePlay(xishouFloatingAnimations, play);
  ResetThenMaybePlay(imageTextXishou.get(), play);
  // These two labels have no panel of their own and follow the absorption group.
  ResetThenMaybePlay(imageTextHongwaixian.get(), play);
  ResetThenMaybePlay(imageTextZiwaixian.get(), play);
}

// The delay must be stored before Play, which reads it to choose between a timer and an immediate
// fade. ResetState first kills a timer still pending from the previous topic, which would
// otherwise fade the label in early.
void WeakeningDiagramController::SunShortWaveImageText(float delay) {
  if (!imageTextShortwave) return;
  imageTextShortwave->ResetState();
  imageTextShortwave->delayShow = delay;
  imageTextShortwave->Play();
}

// The second argument is not used here. For g2_2_2_3 the first two groups are rewound, the third
// plays, the sun label starts without a timer, and ray false disables duanboshexian while enabling
// the ozone text.
void WeakeningDiagramController::Change(std::string key, bool) {
  struct Topic {
    std::string_view key;
    bool fanshe, sanshe, xishou;
    float sunDelay;
    bool ray;  // the short-wave ray shown; the ozone text shows where the ray does not
    bool ozonePlays;
  };
  static constexpr std::array<Topic, 3> kTopics{{
      {"g2_2_2_1", true, false, false, 1.5f, true, false},
      {"g2_2_2_2", false, true, false, 1.5f, true, false},
      {"g2_2_2_3", false, false, true, 0.0f, false, true},
  }};
  // The keys in the table differ, so at most one row applies even though the loop does not stop at
  // a match.
  for (const Topic& topic : kTopics) {
    if (topic.key != key) continue;
    FanshePanel(topic.fanshe);
    SanshePanel(topic.sanshe);
    XishouPanel(topic.xishou);
    SunShortWaveImageText(topic.sunDelay);
    if (duanboshexian) duanboshexian->SetEnabled(topic.ray);
    if (ozoneLayerText) ozoneLayerText->SetEnabled(!topic.ray);
    ResetThenMaybePlay(ozoneLayerImage.get(), topic.ozonePlays);
  }
  InterodutionPlay(key);
}

// --- heat preservation -----------------------------------------------------------------------

void HeatPreservationDiagramController::Reflect(TypeBuilder<HeatPreservationDiagramController>& t) {
  using C = HeatPreservationDiagramController;
  t.Field("xishoudimianfushe", &C::xishoudimianfushe)
      .Field("dimianfusheChangboHong", &C::dimianfusheChangboHong)
      .Field("dimianfusheH2OCO2", &C::dimianfusheH2OCO2)
      .Field("daqinifushe", &C::daqinifushe)
      .Field("daqinifusheChangboHong", &C::daqinifusheChangboHong)
      .Field("daqinifusheImage", &C::daqinifusheImage)
      .Field("imageCloudGradient", &C::imageCloudGradient)
      .Field("baowenxiaoguo", &C::baowenxiaoguo)
      .Field("baowenImageText", &C::baowenImageText)
      .Field("floatingAnimations", &C::floatingAnimations);
}

namespace {
// Modes 0 and 1 both rewind, but mode 2 calls ShowPanel without a reset, so a component can keep a
// running loop going. Other values, such as -1, fall through and change nothing.
template <typename T>
void ApplyMode(int mode, T* c) {
  if (!c) return;
  if (mode == 0) c->ResetState();
  else if (mode == 1) {
    c->ResetState();
    c->Play();
  } else if (mode == 2) c->ShowPanel();
}
template <typename T>
void ApplyMode(int mode, const std::vector<Ref<T>>& list) {
  const auto entries = list;
  // Null entries are handled by the pointer overload, and each entry is finished with before the
  // next one is touched.
  for (const auto& e : entries) ApplyMode(mode, e.get());
}

// -1: the element is left as it is.
struct HeatTopic {
  std::string_view key;
  // Table rows fill these by position, so reordering them silently gives modes to the wrong
  // elements.
  int xishoudimianfushe, dimianfusheChangboHong, dimianfusheH2OCO2, daqinifushe, daqinifusheChangboHong,
      daqinifusheImage, imageCloudGradient, baowenxiaoguo, baowenImageText;
};
// Read down a column to follow an element through the lesson: daqinifushe is reset in the first
// topic, played in the second and shown finished in the third. The column order is
// xishoudimianfushe first and baowenImageText last.
constexpr std::array<HeatTopic, 3> kHeatPreservationTopics{{
    {"g2_2_3_1", 1, 1, 1, 0, 0, 0, 1, 0, 0},
    {"g2_2_3_2", 2, 2, 0, 1, 1, 1, 1, 0, 0},
    {"g2_2_3_3", 2, 2, 0, 2, 2, 0, 0, 1, 1},
}};
}  // namespace

// This and the wrappers below give ApplyMode one named entry per component type; the argument type
// picks the list or the single-element overload.
void HeatPreservationDiagramController::RadiationWavePlay(int mode, const std::vector<Ref<RadiationWave>>& waves) {
  ApplyMode(mode, waves);
}
void HeatPreservationDiagramController::ImageTextPlay(int mode, ImageTextShortwave* label) { ApplyMode(mode, label); }
void HeatPreservationDiagramController::ImageCloudGradientPlay(int mode,
                                                               const std::vector<Ref<ImageCloudGradient>>& clouds) {
  ApplyMode(mode, clouds);
}
void HeatPreservationDiagramController::WarmingupPlay(int mode, WarmingupAnimation* glow) { ApplyMode(mode, glow); }
void HeatPreservationDiagramController::FloatingAnimationPlay(int mode,
                                                              const std::vector<Ref<FloatingAnimation>>& elements) {
  ApplyMode(mode, elements);
}

// Elements are set in table order. In g2_2_3_2, xishoudimianfushe gets mode 2 and jumps to its end
// pose, while daqinifushe gets mode 1 and plays from its start.
void HeatPreservationDiagramController::Change(std::string key, bool) {
  for (const HeatTopic& t : kHeatPreservationTopics) {
    if (t.key != key) continue;
    RadiationWavePlay(t.xishoudimianfushe, xishoudimianfushe);
    ImageTextPlay(t.dimianfusheChangboHong, dimianfusheChangboHong.get());
    ImageTextPlay(t.dimianfusheH2OCO2, dimianfusheH2OCO2.get());
    RadiationWavePlay(t.daqinifushe, daqinifushe);
    ImageTextPlay(t.daqinifusheChangboHong, daqinifusheChangboHong.get());
    ImageTextPlay(t.daqinifusheImage, daqinifusheImage.get());
    ImageCloudGradientPlay(t.imageCloudGradient, imageCloudGradient);
    WarmingupPlay(t.baowenxiaoguo, baowenxiaoguo.get());
    ImageTextPlay(t.baowenImageText, baowenImageText.get());
  }
  InterodutionPlay(key);
  // Mode 2 makes the elements visible but leaves a drift already under way alone; mode 1 would
  // send them back to their start positions at each topic change.
  FloatingAnimationPlay(2, floatingAnimations);
}

}  // namespace globe::explanation
