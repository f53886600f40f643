// The ocean-current overlay end to end through the built `globe` executable, run as a new user
// would: the walk-through scripts/oceancurrent-demo.script downloads the label "oceancurrent" from
// the catalogue, opens the globe with its currents running (two screenshots two seconds apart),
// presses the north Pacific button, then all oceans, and goes back to the catalogue. The pack is the
// sample content's label as it is (its current paths made by globe-waypoints), with small maps.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "engine/render/Texture2D.h"
#include "tests/app/RunTestSupport.h"

namespace {

namespace fs = std::filesystem;
using runtest::PixelAt;

std::string Manifest() {
  const fs::path src = GLOBE_SOURCE_DIR;
  nlohmann::json label = runtest::SampleLabel("oceancurrent");
  const nlohmann::json map = {{"input", (src / "tests/tools/fixtures/tiny/north.png").string()}, {"filter", "scale=64:32"}};
  nlohmann::json common = nlohmann::json::array();
  common.push_back({{"address", "CorvelCommonPrefabs/ARModeMask.prefab"}, {"type", "Prefab"}, {"file", "ARModeMask.prefab"},
                    {"copy", (src / "content/arcommon/ARModeMask.prefab").string()}});
  common.push_back({{"address", "CorvelCommonPrefabs/scaneffect.prefab"}, {"type", "Prefab"}, {"file", "scaneffect.prefab"},
                    {"copy", (src / "content/arcommon/scaneffect.prefab").string()}});
  for (const char* address : {"AerospaceModels/Textures/mapn.jpg", "AerospaceModels/Textures/maps.jpg",
                              "CorvelCommonTexture/9131/mapn.jpg", "CorvelCommonTexture/9131/maps.jpg"})
    common.push_back({{"address", address}, {"type", "Texture2D"}, {"image", map}});
  nlohmann::json manifest = {{"format", 1}, {"version", "oceancurrent-run"}, {"labels", {{"oceancurrent", label}, {"common", common}}}};
  return manifest.dump();
}

// The arrow heads and trails: near white with a warm tint.
bool Bright(engine::Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.6f; }

struct Region {
  int x0, y0, x1, y1;  // pixels from the bottom-left corner
};
// The Indian Ocean and the western Pacific of the 3-D view.
constexpr Region kIndian{480, 200, 740, 350};
constexpr Region kNorthPacific{740, 330, 840, 530};
constexpr Region kGlobe{460, 180, 840, 540};

int CountBright(const fs::path& shot, Region r) {
  auto picture = engine::Texture2D::DecodeUnowned(tooltest::ReadFile(shot), shot.filename().string());
  if (!picture) return -1;
  int n = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) n += Bright((*picture)->GetPixel(x, y)) ? 1 : 0;
  return n;
}

int CountChanged(const fs::path& a, const fs::path& b, Region r) {
  auto pa = engine::Texture2D::DecodeUnowned(tooltest::ReadFile(a), a.filename().string());
  auto pb = engine::Texture2D::DecodeUnowned(tooltest::ReadFile(b), b.filename().string());
  if (!pa || !pb) return -1;
  int n = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) {
      const engine::Color ca = (*pa)->GetPixel(x, y), cb = (*pb)->GetPixel(x, y);
      n += std::abs(ca.r - cb.r) + std::abs(ca.g - cb.g) + std::abs(ca.b - cb.b) > 0.3f ? 1 : 0;
    }
  return n;
}

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)

TEST(OceanCurrentRunTest, TheCurrentsFlowAnAreaPressShowsOnlyItsCurrentsAndBackReturns) {
  runtest::ServedPack pack(Manifest());
  ASSERT_EQ(pack.error(), "");
  const fs::path temp = pack.temp().path();
  tooltest::Finished run = runtest::RunWalkThrough(pack, "oceancurrent");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& log = run.err;

  // Nothing goes wrong; only the catalogue's items without a label in this pack answer errors.
  EXPECT_EQ(runtest::UnexpectedErrors(log), "") << log;
  EXPECT_EQ(log.find("No substitute arrow waits"), std::string::npos) << log;
  EXPECT_EQ(log.find("No current path"), std::string::npos) << log;
  EXPECT_EQ(runtest::MissingInOrder(log, {"waitscene OceanCurrent", "waitscene DownloadManager"}), "") << log;

  for (const char* shot : {"oceancurrent-catalogue.png", "oceancurrent-globe.png", "oceancurrent-flow.png",
                           "oceancurrent-northpacific.png", "oceancurrent-all.png", "oceancurrent-back.png"})
    EXPECT_EQ(runtest::NotUniform(temp / shot), "");
  // The area buttons are shown (their column's alpha went to 1).
  const engine::Color button = PixelAt(temp / "oceancurrent-globe.png", 1160, 460);
  EXPECT_GT(button.b, 0.4f);
  EXPECT_LT(button.r, 0.2f);
  // The arrows run: the globe differs between two shots two seconds apart.
  EXPECT_GT(CountChanged(temp / "oceancurrent-globe.png", temp / "oceancurrent-flow.png", kGlobe), 30);
  // Arrows in both areas at first; the north Pacific press leaves only its own; all oceans again.
  EXPECT_GT(CountBright(temp / "oceancurrent-flow.png", kIndian), 10);
  EXPECT_GT(CountBright(temp / "oceancurrent-northpacific.png", kNorthPacific), 10);
  EXPECT_EQ(CountBright(temp / "oceancurrent-northpacific.png", kIndian), 0);
  EXPECT_GT(CountBright(temp / "oceancurrent-all.png", kIndian), 10);
}

#endif

}  // namespace
