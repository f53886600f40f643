// The famous people, universities and sea animals overlays end to end through the built `globe`
// executable, run as a new user would: each walk-through (scripts/<label>-demo.script) downloads
// its label from the catalogue, opens the globe with its markers, taps a marker for the detail
// view (panel texts, picture or model, narration), closes it, opens a second one and goes back to
// the catalogue. The pack is the sample content's label as it is, with small generated maps.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "tests/app/RunTestSupport.h"
#include "tests/tools/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;
using runtest::PixelAt;
using tooltest::ReadFile;

struct Walk {
  const char* label;
  std::vector<std::string> steps;  // log lines in the order they must come
  int pictureX, pictureY;          // a point of the picture in both detail screenshots (0: a model)
};

// The sample content's label and the shared assets it names made small: the templates as they
// are and the maps from a tiny picture.
std::string Manifest(const std::string& name) {
  const fs::path src = GLOBE_SOURCE_DIR;
  nlohmann::json label = runtest::SampleLabel(name);
  const nlohmann::json map = {{"input", (src / "tests/tools/fixtures/tiny/north.png").string()}, {"filter", "scale=64:32"}};
  nlohmann::json common = nlohmann::json::array();
  for (const char* prefab : {"ARModeMask.prefab", "scaneffect.prefab", "ARPhotoTaker.prefab"})
    common.push_back({{"address", std::string("CorvelCommonPrefabs/") + prefab}, {"type", "Prefab"}, {"file", prefab},
                      {"copy", (src / "content/arcommon" / prefab).string()}});
  for (const char* address : {"AerospaceModels/Textures/mapn.jpg", "AerospaceModels/Textures/maps.jpg",
                              "CorvelCommonTexture/9131/mapn.jpg", "CorvelCommonTexture/9131/maps.jpg"})
    common.push_back({{"address", address}, {"type", "Texture2D"}, {"image", map}});
  nlohmann::json manifest = {{"format", 1}, {"version", name + "-run"}, {"labels", {{name, label}, {"common", common}}}};
  return manifest.dump();
}

bool Cream(engine::Color c) { return c.r > 0.7f && c.g > 0.7f && c.b > 0.6f; }
bool Dark(engine::Color c) { return c.r + c.g + c.b < 0.45f; }
// Whether anything brighter than the dark backdrop was drawn on the left 60 % of the screen.
bool SomethingOnTheLeft(const fs::path& shot) {
  auto picture = engine::Texture2D::DecodeUnowned(ReadFile(shot), shot.filename().string());
  if (!picture) return false;
  for (int y = 40; y < 680; y += 8)
    for (int x = 170; x < 760; x += 8)
      if (!Dark((*picture)->GetPixel(x, y))) return true;
  return false;
}

class PanelOverlaysRunTest : public ::testing::TestWithParam<Walk> {};

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)

TEST_P(PanelOverlaysRunTest, TheWalkThroughOpensTwoDetailsAndGoesBack) {
  const Walk& walk = GetParam();
  const std::string name = walk.label;
  runtest::ServedPack pack(Manifest(name));
  ASSERT_EQ(pack.error(), "");
  const fs::path temp = pack.temp().path();
  tooltest::Finished run = runtest::RunWalkThrough(pack, name);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& log = run.err;

  // Nothing goes wrong; only the catalogue's items without a label in this pack answer errors.
  EXPECT_EQ(runtest::UnexpectedErrors(log), "") << log;
  EXPECT_EQ(log.find("[Warning]"), std::string::npos) << log;
  EXPECT_EQ(log.find("did not appear"), std::string::npos) << log;
  EXPECT_EQ(runtest::MissingInOrder(log, walk.steps), "") << log;

  auto shot = [&](const char* suffix) { return temp / (name + "-" + suffix + ".png"); };
  for (const char* suffix : {"catalogue", "globe", "detail", "closed", "second", "back"})
    EXPECT_EQ(runtest::NotUniform(shot(suffix)), "");
  // The detail view covers the right of the screen with its panel and shows the item on the left;
  // closing it brings the globe back.
  EXPECT_FALSE(Cream(PixelAt(shot("globe"), 1000, 200)));
  for (const char* suffix : {"detail", "second"}) {
    EXPECT_TRUE(Cream(PixelAt(shot(suffix), 1000, 200))) << suffix;
    EXPECT_TRUE(SomethingOnTheLeft(shot(suffix))) << suffix;
  }
  EXPECT_FALSE(Cream(PixelAt(shot("closed"), 1000, 200)));
  if (walk.pictureX) {
    // Each detail shows its own picture: neither the frame nor the other item's picture.
    const engine::Color first = PixelAt(shot("detail"), walk.pictureX, walk.pictureY);
    const engine::Color second = PixelAt(shot("second"), walk.pictureX, walk.pictureY);
    EXPECT_FALSE(Cream(first));
    EXPECT_FALSE(Cream(second));
    EXPECT_FALSE(first == second);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Labels, PanelOverlaysRunTest,
    ::testing::Values(Walk{"famouspeople",
                           {"waitscene FamousPeople", "FamousPeopleUICorvel: ZhangHeng, id 1",
                            "FamousPeopleUICorvel: Gandhi, id 3", "waitscene DownloadManager"},
                           384, 360},
                      Walk{"universities",
                           {"waitscene Universities", "UniversityCtrlCorvel: PekingUniversity, id 1",
                            "UniversityCtrlCorvel: NationalUniversityOfSingapore, id 3", "waitscene DownloadManager"},
                           384, 520},
                      Walk{"seaanimals",
                           {"waitscene SeaAnimals", "SeaAnimalCtrlCorvel: Dolphin, id 3", "Loading SuccessDolphin",
                            "SeaAnimalCtrlCorvel: Octopus, id 10", "Loading SuccessOctopus", "waitscene DownloadManager"},
                           0, 0}),
    [](const ::testing::TestParamInfo<Walk>& info) { return std::string(info.param.label); });

#endif

}  // namespace
