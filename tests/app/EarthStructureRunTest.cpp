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

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)

struct Walk {
  explicit Walk(const std::string& label)
      : pack(nlohmann::json{{"format", 1}, {"version", label + "-run"}, {"labels", {{label, runtest::SampleLabel(label)}}}}
                 .dump()) {}
  runtest::ServedPack pack;
  fs::path shot(const char* name) const { return pack.temp().path() / name; }
};

// Pixels that differ between two shots inside a box given as scripts give points (every second
// pixel each way); -1 when a shot is not a picture.
int Changed(const fs::path& a, const fs::path& b, int x0, int y0, int x1, int y1) {
  auto pa = engine::Texture2D::DecodeUnowned(tooltest::ReadFile(a), a.filename().string());
  auto pb = engine::Texture2D::DecodeUnowned(tooltest::ReadFile(b), b.filename().string());
  if (!pa || !pb) return -1;
  int changed = 0;
  for (int y = y0; y <= y1; y += 2)
    for (int x = x0; x <= x1; x += 2) {
      const engine::Color p = (*pa)->GetPixel(x, y), q = (*pb)->GetPixel(x, y);
      if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.1f) ++changed;
    }
  return changed;
}

TEST(EarthStructureRunTest, TheInnerSpheresLightTheirLayersSlideThePanelTurnTheViewAndGoHome) {
  Walk w("innerearthstructure");
  ASSERT_EQ(w.pack.error(), "");
  tooltest::Finished run = runtest::RunWalkThrough(w.pack, "innerearthstructure");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(runtest::UnexpectedErrors(run.err), "") << run.err;
  EXPECT_EQ(runtest::MissingInOrder(run.err, {"waitscene InnerEarthStructure", "ies-panel-out.png",
                                              "waitscene StudentDownloadManager", "ies-home.png"}),
            "")
      << run.err;
  for (const char* shot : {"ies-crust.png", "ies-mantle-blink.png", "ies-mantle.png", "ies-asthenosphere.png",
                           "ies-overview.png", "ies-panel-out.png", "ies-turned.png", "ies-home.png"})
    EXPECT_EQ(runtest::NotUniform(w.shot(shot)), "") << shot;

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
  EXPECT_GT(Changed(w.shot("ies-panel-out.png"), w.shot("ies-turned.png"), 350, 400, 520, 560), 40);
}

TEST(EarthStructureRunTest, TheOuterSpheresDriftTheirCloudsChooseTopicsByButtonAndToggleAndGoHome) {
  Walk w("outerearthstructure");
  ASSERT_EQ(w.pack.error(), "");
  tooltest::Finished run = runtest::RunWalkThrough(w.pack, "outerearthstructure");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(runtest::UnexpectedErrors(run.err), "") << run.err;
  EXPECT_EQ(runtest::MissingInOrder(run.err, {"waitscene OuterEarthStructure", "oes-panel-out.png",
                                              "waitscene StudentDownloadManager", "oes-home.png"}),
            "")
      << run.err;
  for (const char* shot : {"oes-start.png", "oes-drift.png", "oes-hydrosphere.png", "oes-atmosphere.png",
                           "oes-panel-out.png", "oes-again.png", "oes-home.png"})
    EXPECT_EQ(runtest::NotUniform(w.shot(shot)), "") << shot;

  // The first cloud drifted between the two shots.
  EXPECT_GT(Changed(w.shot("oes-start.png"), w.shot("oes-drift.png"), 290, 460, 470, 560), 10);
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
