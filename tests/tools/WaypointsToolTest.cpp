// globe-waypoints: the current paths of the sample map from the source tree's resources, and a
// broken texture file set refused with a message naming its file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/tools/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;

#ifdef GLOBE_WAYPOINTS

// The recipe of the first test only; it gives no name for the root, so the expected "Effects"
// there matches the stem of the output file.
const char* kRecipe = R"({"texture": "OceanMap", "trailMaterial": "OceanCurrent/Trail", "scale": 0.0003})";

// Runs the real program and reads its prefab back as JSON. Exit status is asserted before parsing,
// because a failed run leaves nothing worth reading.
TEST(WaypointsToolTest, TheSampleMapGivesOnePathPerRunUnderTheRoot) {
  tooltest::TempDir dir;
  const fs::path out = dir / "Effects.prefab";
  tooltest::Finished run = tooltest::RunProgram({GLOBE_WAYPOINTS, "--out", out.string(), "--recipe", kRecipe});
  ASSERT_EQ(run.status, 0) << run.err;
  auto doc = nlohmann::json::parse(tooltest::ReadFile(out));
  int paths = 0, arrows = 0;
  for (auto& o : doc["objects"]) {
    // The root has id 1, so objects whose parent is 1 are the paths. An object without a parent
    // reads as 0 and is not counted.
    if (o.value("parent", 0) == 1) ++paths;
    if (o.value("name", "") == "OceanCurrent_3DFather(Clone)") ++arrows;
  }
  EXPECT_EQ(doc["objects"][0]["name"], "Effects");
  EXPECT_EQ(paths, 9);  // eight currents, one of them with a second run
  // A lower bound: nine paths need at least 18 arrow clones in total.
  EXPECT_GE(arrows, 2 * paths);
}

TEST(WaypointsToolTest, ABrokenSetIsAnErrorNamingItsFile) {
  tooltest::TempDir dir;
  fs::create_directories(dir / "res/XML/Map");
  // The template and the trail material are put in place, so that the waypoint set is what the run
  // fails on.
  fs::copy_file(fs::path(GLOBE_SOURCE_DIR) / "resources/OceanCurrent_3DFather.prefab", dir / "res/OceanCurrent_3DFather.prefab");
  fs::create_directories(dir / "res/OceanCurrent");
  std::ofstream(dir / "res/OceanCurrent/Trail.mat") << R"({"shader": "Sprites/Default"})";
  std::ofstream(dir / "res/XML/Map/Map_All.xml")
      << "<TextureFileSetCorvel><data><TextureFileDataCorvel><textureName>Map</textureName><Count>2</Count><cusSets>"
         "<CustomSetCorvel><fstVecs><CustomVectorCorvel><x>1</x><y>2</y></CustomVectorCorvel></fstVecs></CustomSetCorvel>"
         "</cusSets></TextureFileDataCorvel></data></TextureFileSetCorvel>";
  struct Case {
    const char* texture;
    const char* message;
  };
  // "Map" declares Count 2 but holds one CustomSetCorvel; "Other" has no set in the folder at all.
  for (const Case& c : {Case{"Map", "XML/Map/Map_All: Count is 2 but the entry holds 1 currents"},
                        Case{"Other", "XML/Other/Other_All"}}) {
    const std::string recipe = std::string(R"({"texture": ")") + c.texture + R"(", "trailMaterial": "OceanCurrent/Trail"})";
    tooltest::Finished run = tooltest::RunProgram(
        {GLOBE_WAYPOINTS, "--out", (dir / "out.prefab").string(), "--recipe", recipe, "--resources", (dir / "res").string()});
    EXPECT_EQ(run.status, 1) << c.texture;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // A refused set must leave no output. Both cases share the path, so a file left by the first
    // would fail the second too.
    EXPECT_FALSE(fs::exists(dir / "out.prefab"));
  }
}

#endif

}  // namespace
