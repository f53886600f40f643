// The plants-and-animals overlay end to end through the built `globe` executable, run as a new
// user would: the walk-through scripts/plantandanimal-demo.script downloads the label
// "plantandanimalsystem" from the catalogue, opens the globe with its plants and animals, taps the
// panda for the detail view (panel texts, the country's flag and name, detail model, the three
// clips), taps the flag, closes the view, opens the kangaroo by its flag and goes back to the
// catalogue through "UIBack".
#include <gtest/gtest.h>

#include "tests/app/OverlayRunSupport.h"

namespace {

namespace fs = std::filesystem;
using runtest::PixelAt;

bool Orange(engine::Color c) { return c.r > 0.6f && c.g > 0.25f && c.g < 0.6f && c.b < 0.25f; }
bool Cream(engine::Color c) { return c.r > 0.7f && c.g > 0.7f && c.b > 0.6f; }
bool Red(engine::Color c) { return c.r > 0.6f && c.g < 0.3f && c.b < 0.3f; }

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)

TEST(PlantAndAnimalRunTest, TheWalkThroughOpensAnAnimalWithItsCountryClosesItAndGoesBack) {
  runtest::ServedPack pack(runtest::OverlayManifest("plantandanimalsystem"));
  ASSERT_EQ(pack.error(), "");
  tooltest::Finished run = runtest::RunWalkThrough(pack, "plantandanimal");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(runtest::UnexpectedErrors(run.err), "") << run.err;
  EXPECT_EQ(run.err.find("did not appear"), std::string::npos) << run.err;
  EXPECT_EQ(runtest::MissingInOrder(run.err, {"waitscene PlantAndAnimalSystem", "Loading SuccessPanda",
                                             "Loading SuccessKangaroo", "waitscene DownloadManager"}), "")
      << run.err;

  const fs::path temp = pack.temp().path();
  for (const char* shot : {"plantandanimal-catalogue.png", "plantandanimal-globe.png", "plantandanimal-detail.png",
                           "plantandanimal-closed.png", "plantandanimal-second.png", "plantandanimal-back.png"})
    EXPECT_EQ(runtest::NotUniform(temp / shot), "");
  // The panda's ball is orange on the globe; the detail view hides the globe, covers the right of
  // the screen with its panel and shows China's red flag at its top; closing it brings the globe
  // back.
  EXPECT_TRUE(Orange(PixelAt(temp / "plantandanimal-globe.png", 686, 384)));
  EXPECT_FALSE(Cream(PixelAt(temp / "plantandanimal-globe.png", 1000, 200)));
  EXPECT_TRUE(Cream(PixelAt(temp / "plantandanimal-detail.png", 1000, 200)));
  EXPECT_TRUE(Red(PixelAt(temp / "plantandanimal-detail.png", 840, 660)));
  EXPECT_TRUE(Orange(PixelAt(temp / "plantandanimal-closed.png", 686, 384)));
  EXPECT_FALSE(Cream(PixelAt(temp / "plantandanimal-closed.png", 1000, 200)));
  EXPECT_TRUE(Cream(PixelAt(temp / "plantandanimal-second.png", 1000, 200)));
  EXPECT_FALSE(Red(PixelAt(temp / "plantandanimal-second.png", 840, 660))) << "Australia's flag";
}

#endif

}  // namespace
