// The dinosaur overlay end to end through the built `globe` executable, run as a new user would:
// the walk-through scripts/dinosaur-demo.script downloads the label "dinosaur" from the catalogue,
// opens the globe with its markers, taps a marker for the detail view (panel texts, detail model,
// narration), closes it, opens a second one and goes back to the catalogue. The pack is the
// sample content's label as it is, with small generated maps. The photo walk-through
// scripts/photo-demo.script runs there too, with the built-in virtual camera: a marker's detail
// view, the photo button, the model turned, a photo taken and the mode closed; the JPEG in the
// gallery's album shows the model over the camera picture and none of the buttons.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <regex>
#include <string>

#include "engine/render/Texture2D.h"
#include "tests/app/RunTestSupport.h"

namespace {

namespace fs = std::filesystem;
using runtest::PixelAt;

// The sample content's "dinosaur" label, its copies read from the source tree, and the shared
// assets it names made small: the mode mask as it is and the maps from a tiny picture.
std::string Manifest() {
  const fs::path src = GLOBE_SOURCE_DIR;
  nlohmann::json label = runtest::SampleLabel("dinosaur");
  const nlohmann::json map = {{"input", (src / "tests/tools/fixtures/tiny/north.png").string()}, {"filter", "scale=64:32"}};
  nlohmann::json common = nlohmann::json::array();
  common.push_back({{"address", "CorvelCommonPrefabs/ARModeMask.prefab"}, {"type", "Prefab"}, {"file", "ARModeMask.prefab"},
                    {"copy", (src / "content/arcommon/ARModeMask.prefab").string()}});
  for (const char* address : {"AerospaceModels/Textures/mapn.jpg", "AerospaceModels/Textures/maps.jpg",
                              "CorvelCommonTexture/9131/mapn.jpg", "CorvelCommonTexture/9131/maps.jpg"})
    common.push_back({{"address", address}, {"type", "Texture2D"}, {"image", map}});
  nlohmann::json manifest = {{"format", 1}, {"version", "dinosaur-run"}, {"labels", {{"dinosaur", label}, {"common", common}}}};
  return manifest.dump();
}

bool Reddish(engine::Color c) { return c.r > 0.6f && c.g < 0.35f && c.b < 0.35f; }
bool Cream(engine::Color c) { return c.r > 0.7f && c.g > 0.7f && c.b > 0.6f; }
// The virtual camera's picture: a blue-grey wall above a brown desk; the photo mode's white
// take-photo button and red close button.
bool Wall(engine::Color c) { return c.b > 0.45f && c.b > c.r + 0.08f; }
bool Desk(engine::Color c) { return c.r > 0.35f && c.r > c.b + 0.15f && c.g < 0.45f; }
bool White(engine::Color c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; }

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)

TEST(DinosaurRunTest, TheWalkThroughOpensAMarkersDetailClosesItAndGoesBack) {
  runtest::ServedPack pack(Manifest());
  ASSERT_EQ(pack.error(), "");
  const fs::path temp = pack.temp().path();
  tooltest::Finished run = runtest::RunWalkThrough(pack, "dinosaur");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& log = run.err;

  // Nothing goes wrong; only the catalogue's items without a label in this pack answer errors.
  EXPECT_EQ(runtest::UnexpectedErrors(log), "") << log;
  EXPECT_EQ(log.find("did not appear"), std::string::npos) << log;

  // In order: the marker picked, its model loaded, the second marker, back in the catalogue.
  EXPECT_EQ(runtest::MissingInOrder(log, {"waitscene Dinosaur", "GameObject found: Velociraptor",
                                          "Loading SuccessVelociraptor", "GameObject found: Mamenchisaurus",
                                          "Loading SuccessMamenchisaurus", "waitscene DownloadManager"}),
            "")
      << log;

  for (const char* shot : {"dinosaur-catalogue.png", "dinosaur-globe.png", "dinosaur-detail.png", "dinosaur-closed.png",
                           "dinosaur-second.png", "dinosaur-back.png"})
    EXPECT_EQ(runtest::NotUniform(temp / shot), "");
  // The velociraptor's marker is red on the globe; the detail view covers the right of the screen
  // with its panel; closing it brings the globe and its marker back.
  EXPECT_TRUE(Reddish(PixelAt(temp / "dinosaur-globe.png", 669, 438)));
  EXPECT_FALSE(Cream(PixelAt(temp / "dinosaur-globe.png", 1000, 200)));
  EXPECT_TRUE(Cream(PixelAt(temp / "dinosaur-detail.png", 1000, 200)));
  EXPECT_TRUE(Reddish(PixelAt(temp / "dinosaur-closed.png", 669, 438)));
  EXPECT_FALSE(Cream(PixelAt(temp / "dinosaur-closed.png", 1000, 200)));
  EXPECT_TRUE(Cream(PixelAt(temp / "dinosaur-second.png", 1000, 200)));
}

TEST(DinosaurRunTest, APhotoOfTheModelOverTheCameraPictureGoesIntoTheAlbum) {
  runtest::ServedPack pack(Manifest());
  ASSERT_EQ(pack.error(), "");
  const fs::path temp = pack.temp().path();
  const fs::path camera = fs::path(GLOBE_SOURCE_DIR) / "resources/Camera/Room.jpg";
  ASSERT_TRUE(fs::is_regular_file(camera)) << "the build makes " << camera;
  tooltest::Finished run = runtest::RunWalkThrough(pack, "photo", {"--camera", camera.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& log = run.err;
  EXPECT_EQ(runtest::UnexpectedErrors(log), "") << log;
  EXPECT_EQ(runtest::MissingInOrder(log, {"waitscene Dinosaur", "Loading SuccessVelociraptor", "gallery: saved",
                                          "waitscene DownloadManager"}),
            "")
      << log;

  // One photo, in the album, named by the time, of the whole screen.
  std::vector<fs::path> photos;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(temp / "data" / "Pictures" / "Corvel AR地球仪", ec)) photos.push_back(e.path());
  ASSERT_EQ(photos.size(), 1u) << log;
  EXPECT_TRUE(std::regex_match(photos[0].filename().string(), std::regex(R"(Corvel_\d{14}\.\d{3}\.jpg)")));
  auto photo = engine::Texture2D::DecodeUnowned(tooltest::ReadFile(photos[0]), "photo");
  ASSERT_TRUE(photo) << photo.Error();
  EXPECT_EQ((*photo)->width(), 1280);
  EXPECT_EQ((*photo)->height(), 720);
  // The camera picture fills it, also where the overlay's back button and the mode's close,
  // switch and take-photo buttons are on the screen; the model stands in the middle.
  auto at = [&](int x, int y) { return (*photo)->GetPixel(x, y); };
  EXPECT_TRUE(Wall(at(200, 600)));
  EXPECT_TRUE(Desk(at(200, 100)));
  EXPECT_TRUE(Wall(at(86, 684)));    // the overlay's back button
  EXPECT_TRUE(Wall(at(1190, 630)));  // close
  EXPECT_TRUE(Desk(at(640, 84)));    // take photo
  EXPECT_TRUE(Desk(at(107, 76)));    // switch camera
  int model = 0;
  for (int x = 400; x < 880; x += 8)
    for (int y = 200; y < 520; y += 8)
      if (!Wall(at(x, y)) && !Desk(at(x, y))) ++model;
  EXPECT_GT(model, 40) << "the model is not in the photo";

  // On the screen the mode shows its buttons over the picture.
  EXPECT_TRUE(White(PixelAt(temp / "photo-mode.png", 640, 84)));
  EXPECT_TRUE(Reddish(PixelAt(temp / "photo-mode.png", 1190, 630)));
  EXPECT_TRUE(Wall(PixelAt(temp / "photo-mode.png", 200, 600)));
  // Closed, the detail view is back with its panel.
  EXPECT_TRUE(Cream(PixelAt(temp / "photo-closed.png", 1000, 200)));
  for (const char* shot : {"photo-detail.png", "photo-mode.png", "photo-posed.png", "photo-saved.png", "photo-closed.png"})
    EXPECT_EQ(runtest::NotUniform(temp / shot), "");
}

#endif

}  // namespace
