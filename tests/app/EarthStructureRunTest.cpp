// The earth structure lessons' walk-throughs run by the globe executable against their labels
// served on loopback, each opened from the lesson catalogue and left through home, with nothing
// logged at error level: the inner spheres (scripts/innerearthstructure-demo.script) open on the
// crust, light the mantle, the asthenosphere and then every layer with the overview, slide the
// panel out and turn the camera; the outer spheres (scripts/outerearthstructure-demo.script) drift
// their clouds, choose the hydrosphere by its button on the model and the atmosphere by its toggle,
// slide the panel out and press the atmosphere's button again.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "tests/app/RunTestSupport.h"
#include "tests/tools/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;
using runtest::ChangedPixels;

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)

TEST(EarthStructureRunTest, TheInnerSpheresLightTheirLayersSlideThePanelTurnTheViewAndGoHome) {
  runtest::LabelWalk w("innerearthstructure");
  ASSERT_EQ(w.Failure(), "");
  EXPECT_EQ(runtest::MissingInOrder(w.log(), {"waitscene InnerEarthStructure", "ies-panel-out.png",
                                              "waitscene StudentDownloadManager", "ies-home.png"}),
            "")
      << w.log();
  EXPECT_EQ(w.Blank({"ies-crust.png", "ies-mantle-blink.png", "ies-mantle.png", "ies-asthenosphere.png", "ies-overview.png",
                     "ies-panel-out.png", "ies-turned.png", "ies-home.png"}),
            "");

  // Points of the cut-away quarter (centre 529, 360; radius 220), 20 degrees below the
  // horizontal: a highlight brightens its layer's green and blue.
  struct Point {
    const char* layer;
    int x, y;
  };
  const Point crust{"crust", 729, 287}, mantle{"mantle", 663, 311}, core{"core", 601, 334}, astheno{"asthenosphere", 696, 299};
  auto light = [&](const char* shot, const Point& p) {
    const engine::Color c = runtest::PixelAt(w.shot(shot), p.x, p.y);
    return c.g + c.b;
  };
  auto lit = [&](const char* shot, const Point& p, const char* darkShot) {
    EXPECT_GT(light(shot, p), light(darkShot, p) + 0.2f) << p.layer << " lit in " << shot << ", dark in " << darkShot;
  };
  lit("ies-crust.png", crust, "ies-mantle.png");  // the lesson opens on the crust
  lit("ies-mantle.png", mantle, "ies-crust.png");
  lit("ies-asthenosphere.png", astheno, "ies-crust.png");
  lit("ies-mantle.png", mantle, "ies-asthenosphere.png");  // the mantle went dark again
  // The overview lights all five, each against a shot where that layer was dark.
  lit("ies-overview.png", crust, "ies-mantle.png");
  lit("ies-overview.png", mantle, "ies-asthenosphere.png");
  lit("ies-overview.png", core, "ies-crust.png");
  lit("ies-overview.png", astheno, "ies-crust.png");

  // The arrow slid the overview's panel (dark blue) down: only its arrow is left above the edge.
  EXPECT_GT(runtest::PixelAt(w.shot("ies-overview.png"), 1060, 250).b, runtest::PixelAt(w.shot("ies-panel-out.png"), 1060, 250).b + 0.08f);
  EXPECT_GT(runtest::PixelAt(w.shot("ies-panel-out.png"), 1060, 80).b, 0.8f);
  // The drag on the model turned the camera: the earth's face moved.
  EXPECT_GT(ChangedPixels(w.shot("ies-panel-out.png"), w.shot("ies-turned.png"), 350, 400, 520, 560), 40);
}

TEST(EarthStructureRunTest, TheOuterSpheresDriftTheirCloudsChooseTopicsByButtonAndToggleAndGoHome) {
  runtest::LabelWalk w("outerearthstructure");
  ASSERT_EQ(w.Failure(), "");
  EXPECT_EQ(runtest::MissingInOrder(w.log(), {"waitscene OuterEarthStructure", "oes-panel-out.png",
                                              "waitscene StudentDownloadManager", "oes-home.png"}),
            "")
      << w.log();
  EXPECT_EQ(w.Blank({"oes-start.png", "oes-drift.png", "oes-hydrosphere.png", "oes-atmosphere.png", "oes-panel-out.png",
                     "oes-again.png", "oes-home.png"}),
            "");

  // The first cloud drifted between the two shots.
  EXPECT_GT(ChangedPixels(w.shot("oes-start.png"), w.shot("oes-drift.png"), 290, 460, 470, 560), 10);
  // A toggle that is on shows its check colour (bright blue).
  auto on = [&](const char* shot, int y) { return runtest::PixelAt(w.shot(shot), 40, y).b > 0.9f; };
  EXPECT_TRUE(on("oes-start.png", 582)) << "the outer spheres";
  EXPECT_TRUE(on("oes-hydrosphere.png", 442)) << "the hydrosphere's button switched its toggle on";
  EXPECT_FALSE(on("oes-hydrosphere.png", 582));
  EXPECT_TRUE(on("oes-atmosphere.png", 372));
  EXPECT_TRUE(on("oes-again.png", 372)) << "the atmosphere's button keeps its topic";
  // Each chosen topic shows its panel (dark blue); the arrow slides it down, and choosing the same
  // topic again leaves it there.
  auto panel = [&](const char* shot) { return runtest::PixelAt(w.shot(shot), 1060, 250).b; };
  EXPECT_GT(panel("oes-hydrosphere.png"), panel("oes-panel-out.png") + 0.08f);
  EXPECT_GT(panel("oes-atmosphere.png"), panel("oes-panel-out.png") + 0.08f);
  EXPECT_LT(panel("oes-again.png"), panel("oes-atmosphere.png") - 0.08f);
  EXPECT_GT(runtest::PixelAt(w.shot("oes-panel-out.png"), 1060, 80).b, 0.8f);
}

#endif

}  // namespace
