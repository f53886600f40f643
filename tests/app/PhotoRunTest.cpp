// Photo mode end to end through the built `globe` executable, run as a new user would, with the
// built-in virtual camera, in the dinosaur and the aerospace overlays: each walk-through
// (scripts/photo-demo.script, scripts/aerospace-photo-demo.script) opens an item's detail view,
// the photo button, turns the model, takes a photo and closes the mode. The JPEG in the gallery's
// album shows the model over the camera picture and none of the buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "tests/app/OverlayRunSupport.h"
#include "tests/app/RunTestSupport.h"

namespace {

namespace fs = std::filesystem;
using runtest::PixelAt;

// The virtual camera's picture: a blue-grey wall above a brown desk; the mode's white take-photo
// button and red close button; the detail panel.
bool Wall(engine::Color c) { return c.b > 0.45f && c.b > c.r + 0.08f; }
bool Desk(engine::Color c) { return c.r > 0.35f && c.r > c.b + 0.15f && c.g < 0.45f; }
bool White(engine::Color c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; }
bool Red(engine::Color c) { return c.r > 0.6f && c.g < 0.35f && c.b < 0.35f; }
bool Cream(engine::Color c) { return c.r > 0.7f && c.g > 0.7f && c.b > 0.6f; }

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)

struct PhotoWalk {
  std::string label;
  std::string script;  // scripts/<script>-demo.script; its screenshots are <script>-mode.png, ...
  std::string model;   // the log line of the detail model's load
};

class PhotoRunTest : public ::testing::TestWithParam<PhotoWalk> {};

TEST_P(PhotoRunTest, APhotoOfTheModelOverTheCameraPictureGoesIntoTheAlbum) {
  const PhotoWalk& w = GetParam();
  runtest::ServedPack pack(runtest::OverlayManifest(w.label));
  ASSERT_EQ(pack.error(), "");
  const fs::path temp = pack.temp().path();
  const fs::path camera = fs::path(GLOBE_SOURCE_DIR) / "resources/Camera/Room.jpg";
  ASSERT_TRUE(fs::is_regular_file(camera)) << "the build makes " << camera;
  tooltest::Finished run = runtest::RunWalkThrough(pack, w.script, {"--camera", camera.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& log = run.err;
  EXPECT_EQ(runtest::UnexpectedErrors(log), "") << log;
  EXPECT_EQ(runtest::MissingInOrder(log, {w.model, "gallery: saved", "waitscene DownloadManager"}), "") << log;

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
  for (int x = 400; x < 880; x += 4)
    for (int y = 200; y < 520; y += 4)
      if (!Wall(at(x, y)) && !Desk(at(x, y))) ++model;
  EXPECT_GT(model, 60) << "the model is not in the photo";

  // On the screen the mode shows its buttons over the picture; closed, the detail panel is back.
  const fs::path mode = temp / (w.script + "-mode.png");
  EXPECT_TRUE(White(PixelAt(mode, 640, 84)));
  EXPECT_TRUE(Red(PixelAt(mode, 1190, 630)));
  EXPECT_TRUE(Wall(PixelAt(mode, 200, 600)));
  EXPECT_TRUE(Cream(PixelAt(temp / (w.script + "-closed.png"), 1000, 200)));
  for (const char* shot : {"-detail.png", "-mode.png", "-saved.png", "-closed.png"})
    EXPECT_EQ(runtest::NotUniform(temp / (w.script + shot)), "");
}

INSTANTIATE_TEST_SUITE_P(Overlays, PhotoRunTest,
                         ::testing::Values(PhotoWalk{"dinosaur", "photo", "Loading SuccessVelociraptor"},
                                           PhotoWalk{"aerospace", "aerospace-photo", "Loading SuccessTiangong"}),
                         [](const auto& info) { return info.param.label; });

#endif

}  // namespace
