// The page-list lessons' walk-throughs (scripts/<label>-demo.script) run by the globe executable
// against each lesson's sample label served on loopback, as a new user meets them: from
// the lesson catalogue the item downloads and opens, the list of cards shows with its pictures and
// titles, a card's voice button pulses and narrates, the list scrolls and home returns to the
// catalogue, with nothing logged at error level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/RunTestSupport.h"
#include "tests/tools/ToolTestSupport.h"

namespace {

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)

// A point of the opened list and whether a card's light face shows there.
struct Probe {
  int x, y;
  bool light;
};

struct Lesson {
  const char* label;
  const char* scene;
  const char* listed;  // the object whose appearance says the list is built
  // The voice button pressed in the walk-through, at a point its pulse leaves.
  int voiceX, voiceY;
  std::vector<Probe> layout;
};
void PrintTo(const Lesson& l, std::ostream* os) { *os << l.label; }

bool Light(const engine::Color& c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; }
bool Green(const engine::Color& c) { return c.g > c.r + 0.2f && c.g > c.b + 0.2f; }

class PageListLessonsRunTest : public ::testing::TestWithParam<Lesson> {};

TEST_P(PageListLessonsRunTest, TheListOpensAVoicePressPulsesTheListScrollsAndHomeReturns) {
  const Lesson& l = GetParam();
  const std::string label = l.label;
  runtest::LabelWalk w(label);
  ASSERT_EQ(w.Failure(), "");
  EXPECT_EQ(w.Blank({label + "-open.png", label + "-press.png", label + "-narrated.png", label + "-scrolled.png",
                     label + "-home.png"}),
            "");
  EXPECT_EQ(runtest::MissingInOrder(w.log(), {"waitscene " + std::string(l.scene), "waitobject " + std::string(l.listed),
                                              label + "-open.png", label + "-press.png", label + "-scrolled.png",
                                              "tap 104 670", "waitscene StudentDownloadManager"}),
            "")
      << w.log();
  const auto at = [&](const char* shot, int x, int y) { return runtest::PixelAt(w.shot(label + shot), x, y); };
  // The first card's light face beside its picture; the voice button green, shrunk towards its
  // corner just after the press and whole again once the narration plays.
  EXPECT_TRUE(Light(at("-open.png", 900, 330)));
  EXPECT_FALSE(Light(at("-open.png", 200, 400))) << "the picture";
  EXPECT_TRUE(Green(at("-open.png", l.voiceX, l.voiceY)));
  EXPECT_FALSE(Green(at("-press.png", l.voiceX, l.voiceY)));
  EXPECT_TRUE(Green(at("-narrated.png", l.voiceX, l.voiceY)));
  for (const Probe& p : l.layout)
    EXPECT_EQ(Light(at("-open.png", p.x, p.y)), p.light) << p.x << ", " << p.y;
  // Scrolled on, something else stands where the first row was.
  EXPECT_GT(runtest::ColourDifference(at("-open.png", 260, 450), at("-scrolled.png", 260, 450)), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Lessons, PageListLessonsRunTest,
                         // The group header (blue) and the first card below it, the spacing between;
                         // the celestial bodies' first card as high as its 300-pixel picture, the spacing,
                         // the second card.
                         ::testing::Values(Lesson{"cognitivechange", "CognitiveChange", "对地球形状的认识", 1090, 264,
                                                  {{900, 556, false}, {900, 521, false}, {900, 500, true}}},
                                           Lesson{"commoncelestialbodies", "CommonCelestialBodies", "Item(Clone)", 1090, 548,
                                                  {{900, 290, true}, {900, 277, false}, {900, 262, true}}}),
                         [](const auto& info) { return std::string(info.param.label); });

#endif

}  // namespace
