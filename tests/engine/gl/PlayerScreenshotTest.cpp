// The player's screenshots headless: the options' frames and the script's lines write the
// pictures of exactly those frames; bad script lines are refused when the script is read.
#include <filesystem>

#include "engine/platform/Files.h"
#include "engine/player/Player.h"
#include "engine/player/Script.h"
#include "engine/testing/FileSizeLimit.h"
#include "tests/engine/gl/GlTestUtil.h"

namespace gltest {
namespace {

// Runs a player over a scene that paints its frame number into the clear colour, then reads the
// saved pictures back to see which frame each one holds. The script's lines and the options ask
// for pictures in the same run. Further tests cover lines the parser refuses and pictures that
// can't be saved, where the return value, the log and the files on disk must agree.
class PlayerScreenshotTest : public GlTest {};

// A scene whose clear colour tells the frame: frame n clears to (10 n, 0, 0).
class FrameColour : public MonoBehaviour {
 public:
  int frame = 0;
  // Counts before it sets the colour, so the first frame is 10 and not 0. Dividing by 255 makes
  // each step land on a whole byte; the scheme holds up to frame 25, as 26 would pass 255.
  void Update() override {
    ++frame;
    GetComponent<Camera>()->SetBackgroundColor(Color(frame * 10 / 255.0f, 0, 0, 1));
  }
};

Color32 CornerOf(const std::string& png) {
  Texture2D* t = Texture2D::FromImage(engine::ReadFile(png).ValueOr(""), png);
  // A picture that is missing or can't be decoded gives a colour that no frame has, so the
  // comparison fails instead of the test crashing on null.
  return t ? t->GetPixels32()[0] : Color32(1, 2, 3, 4);
}

// Three ways to ask, three frames: the option's 2 gives red 20, the script's @3 gives 30, and the
// closing screenshot shows the last of the 5 frames, 50. A picture taken one frame early or late
// would be off by 10.
TEST_F(PlayerScreenshotTest, ScreenshotsShowTheFramesTheyWereAskedFor) {
  SceneManager::RegisterScene("Frames", [] {
    Camera* cam = MakeCamera(Vector3::zero(), Color::black());
    cam->gameObject()->AddComponent<FrameColour>();
  });
  std::vector<std::string> errors;
  std::string scripted = dataDir() + "/at3.png";
  std::optional<Script> script = Script::Parse("@3 screenshot " + scripted + "\n", "shots.script", errors);
  ASSERT_TRUE(script);
  PlayerOptions o;
  o.dataDir = dataDir();
  o.firstScene = "Frames";
  o.frames = 5;
  o.screenshotsAt = {{2, dataDir() + "/at2.png"}};
  o.screenshot = dataDir() + "/last.png";
  {
    // The inner block ends the player before the checks, so the last one sees the device as the
    // player's destructor left it.
    Player player(o);
    script->Attach(player);
    ASSERT_TRUE(player.Start());
    player.Run();
  }
  EXPECT_TRUE(Close(CornerOf(dataDir() + "/at2.png"), {20, 0, 0, 255}));
  EXPECT_TRUE(Close(CornerOf(scripted), {30, 0, 0, 255}));
  EXPECT_TRUE(Close(CornerOf(o.screenshot), {50, 0, 0, 255}));
  EXPECT_TRUE(gl::Graphics::IsOpen()) << "the device the player found open stays open";
}

// A bad line must make the whole parse fail and leave exactly one message. The blanks after the
// command in the second row don't count as a name.
TEST_F(PlayerScreenshotTest, BadScreenshotLinesAreRefused) {
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      {"1 screenshot", "needs a file name"},
      {"1 screenshot   ", "needs a file name"},
      {"1 screenshot shot.jpg", "does not end in .png"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    EXPECT_FALSE(Script::Parse(std::string(c.line) + "\n", "bad.script", errors)) << c.line;
    ASSERT_EQ(errors.size(), 1u) << c.line;
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
  }
  std::vector<std::string> errors;
  // The ending is accepted in capitals too, and the folder need not exist when the script is read.
  EXPECT_TRUE(Script::Parse("1 screenshot Shots/A.PNG\n", "good.script", errors));
}

TEST_F(PlayerScreenshotTest, AScreenshotWithoutADeviceIsAnError) {
  gl::Graphics::Close();
  EXPECT_FALSE(gl::Graphics::SaveScreenshot(dataDir() + "/none.png"));
  EXPECT_TRUE(LogContains("no graphics device is open"));
  EXPECT_FALSE(std::filesystem::exists(dataDir() + "/none.png"));
}

// Saves a good picture first, then makes the second save to the same path fail, so there is an old
// file that could be harmed.
TEST_F(PlayerScreenshotTest, AScreenshotThatCannotBeWrittenLeavesTheOldPictureAndNoPartFile) {
  const std::string folder = dataDir() + "/shots";
  std::filesystem::create_directories(folder);
  const std::string shot = folder + "/shot.png";
  ASSERT_TRUE(gl::Graphics::SaveScreenshot(shot));
  const std::string before = engine::ReadFile(shot).ValueOr("");
  // Without this, two failed reads would compare as equal empty strings further down.
  ASSERT_FALSE(before.empty());

  std::string error;
  {
    // 16 bytes are too few for a whole PNG. The limit is held in a block of its own so that it is
    // lifted before the test goes on.
    engine::testing::ScopedFileSizeLimit limit(16);  // the disk refuses the picture half-way
    EXPECT_FALSE(gl::Graphics::SaveScreenshot(shot, &error));
  }
  // rfind from position 0 asks whether the message begins with this text; what the system adds
  // after it is left open.
  EXPECT_EQ(error.rfind("cannot write '" + shot + "'", 0), 0u) << error;
  EXPECT_TRUE(LogContains("screenshot " + shot + ": cannot write"));
  EXPECT_EQ(engine::ReadFile(shot).ValueOr(""), before);
  std::vector<std::string> names;
  for (auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  // The full listing shows that no temporary file stays beside the picture.
  EXPECT_EQ(names, std::vector<std::string>{"shot.png"});
}

}  // namespace
}  // namespace gltest
