// The earth-home step scene's walk-through (scripts/earthhomestep-demo.script) run by the globe
// executable as the host drives it: the scene opened by a host message welcomes the user beside
// the earth; skip shows the choice of a topic; the seasons topic stands the camera back with the
// sun shown and the earth on its orbit; its panel's summer card moves the earth and the camera
// to the summer position, shows its card and names it in the title; its overview button puts the
// camera back to the seasons pose; the inner back returns to
// the choice of a topic with camera and earth at home; the sea-and-land topic's sea card
// recolours the earth until the inner back gives it its own material again; back answers
// GO_BACK; nothing is logged at error level.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/RunTestSupport.h"
#include "tests/tools/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)

TEST(EarthHomeStepRunTest, TheHostOpensTheSceneWhichStepsToTheSeasonsAndTheSeasAndGoesBack) {
  // The scene and its data are built in; the pack only serves the catalogue's first screen.
  nlohmann::json manifest = {{"format", 1}, {"version", "earthhomestep-run"},
                             {"labels", {{"daynightduration", runtest::SampleLabel("daynightduration")}}}};
  runtest::ServedPack pack(manifest.dump());
  ASSERT_EQ(pack.error(), "");
  const fs::path temp = pack.temp().path();
  tooltest::Finished run = runtest::RunWalkThrough(pack, "earthhomestep");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& log = run.err;
  EXPECT_EQ(runtest::UnexpectedErrors(log), "") << log;
  EXPECT_EQ(runtest::MissingInOrder(
                log, {"loadScene EarthHomeStep", "host message: SCENE_LOADED", "eh-entrance.png", "eh-topics.png",
                      "------------ SwitchTopic: Season", "++++++ openOrCloseLine: Season SEASONS", "eh-season.png",
                      "eh-season-panel.png", "PANEL_ITEM_PRESSED Summer",
                      "EarthPositionController onPositionChange: Season 1", "eh-summer.png",
                      "++++++ openOrCloseLine: Season SEASONS", "eh-overview.png", "InnerBack Pressed: 1 Entrance", "++++++ openOrCloseLine: Entrance NONE", "eh-back.png",
                      "------------ SwitchTopic: SeaLand", "-------------- ChangeMaterial: SeaLand Sea", "eh-sea.png",
                      "eh-back-again.png", "host message: GO_BACK"}),
            "")
      << log;
  for (const char* shot : {"eh-entrance.png", "eh-topics.png", "eh-season.png", "eh-season-panel.png", "eh-summer.png",
                           "eh-overview.png", "eh-back.png", "eh-sea.png", "eh-back-again.png"})
    EXPECT_EQ(runtest::NotUniform(temp / shot), "") << shot;

  auto yellow = [](engine::Color c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.5f; };
  auto orange = [](engine::Color c) { return c.r > c.b + 0.4f && c.g < 0.7f; };
  auto at = [&](const char* shot, int x, int y) { return runtest::PixelAt(temp / shot, x, y); };
  // The entrance: the earth in the middle, its night-blue seas; no sun.
  const engine::Color earth = at("eh-entrance.png", 640, 390);
  EXPECT_GT(earth.b, earth.r) << "the earth";
  // The topic choice: its three buttons.
  EXPECT_TRUE(orange(at("eh-topics.png", 840, 196))) << "the seasons button";
  // The seasons: the camera stands back and sees the sun.
  EXPECT_TRUE(yellow(at("eh-season.png", 640, 467))) << "the sun";
  EXPECT_FALSE(yellow(at("eh-entrance.png", 640, 467))) << "no sun at the entrance";
  // The summer card: its button selected, the card on the left, the sun now off to the right.
  EXPECT_FALSE(orange(at("eh-season-panel.png", 555, 196))) << "no season chosen yet";
  EXPECT_TRUE(orange(at("eh-summer.png", 555, 196))) << "the summer button";
  EXPECT_GT(at("eh-summer.png", 100, 300).b, 0.15f) << "the summer card";
  EXPECT_TRUE(yellow(at("eh-summer.png", 1010, 390))) << "the sun seen from the summer pose";
  // The overview button: the seasons pose again, the sun back in the middle of the view.
  EXPECT_TRUE(yellow(at("eh-overview.png", 640, 467))) << "the sun";
  EXPECT_FALSE(yellow(at("eh-overview.png", 1010, 390))) << "the summer pose left";
  // The inner back: the topic choice again, the earth at home in the middle.
  EXPECT_TRUE(orange(at("eh-back.png", 840, 196))) << "the seasons button";
  EXPECT_GT(at("eh-back.png", 640, 390).b, at("eh-back.png", 640, 390).r) << "the earth";
  // The sea card brightens the seas; the inner back gives the earth its own darker blue again.
  const engine::Color sea = at("eh-sea.png", 720, 420), again = at("eh-back-again.png", 720, 420);
  EXPECT_GT(sea.b, 0.8f) << "the bright sea";
  EXPECT_LT(again.b, sea.b - 0.3f) << "the earth's own sea";
}

#endif

}  // namespace
