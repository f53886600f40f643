// WebCamTexture: a still picture or a folder of frames played at the requested rate, the
// device's properties while playing, switching devices, and black with a warning (never an
// index into an empty list) when there is no device.
#include "engine/render/WebCamTexture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "RenderTestUtil.h"
#include "engine/platform/Files.h"
#include "engine/platform/WebCam.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// Camera devices are simulated with picture files: a test writes PNGs into a temporary directory,
// registers them through WebCam::SetDevices and plays them with a WebCamTexture. StepFrames moves
// engine time on, which is what advances a folder of frames. What the texture shows is read back
// as a single pixel by Shown, so each picture is filled with one colour. A missing or unreadable
// device is expected to give black and a warning, not an error.
class WebCamTextureTest : public rendertest::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // The process id keeps test processes that run at the same time out of each other's files; the
    // removal below clears what an earlier process with the same id may have left.
    dir = fs::temp_directory_path() / ("globe-webcam-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "frames");
  }
  void TearDown() override {
    fs::remove_all(dir);
    RenderTest::TearDown();
  }
  // A w x h PNG of one colour.
  std::string Picture(const fs::path& path, int w, int h, Color32 c) {
    Texture2D* t = Texture2D::Create(w, h, TextureFormat::RGB24, false);
    t->Fill(c);
    EXPECT_TRUE(WriteFileAtomically(path.string(), t->EncodeToPNG()));
    return path.string();
  }
  // The fallback colour is half see-through and odd on purpose of comparison: the pictures are
  // opaque, so a drawn texture that is no Texture2D cannot match an expected colour.
  static Color32 Shown(WebCamTexture* cam) {
    auto* t = dynamic_cast<Texture2D*>(cam->drawnTexture());
    return t ? t->GetPixels32()[0] : Color32(1, 2, 3, 4);
  }
  // The name stays unset; the folder test reaches its unnamed first device as "Camera 0".
  static WebCamDevice Device(std::string source, bool front = false, int rotation = 0, bool mirrored = false) {
    WebCamDevice d;
    d.source = std::move(source);
    d.isFrontFacing = front;
    d.rotationAngle = rotation;
    d.verticallyMirrored = mirrored;
    return d;
  }
  fs::path dir;
};

TEST_F(WebCamTextureTest, WithoutDevicesItDrawsBlackAndWarnsInsteadOfFailing) {
  WebCamTexture* cam = WebCamTexture::Create();
  cam->Play();
  StepFrames(2);
  EXPECT_FALSE(cam->isPlaying());
  // Without a picture the texture still reports a small placeholder width rather than zero.
  EXPECT_EQ(cam->width(), 16);
  EXPECT_EQ(cam->drawnTexture(), Texture2D::blackTexture());
  EXPECT_EQ(cam->videoRotationAngle(), 0);
  EXPECT_TRUE(LogContains("there is no camera device"));
  EXPECT_EQ(CountLogOfType(LogType::Error), 0);
  WebCamTexture* named = WebCamTexture::Create("Camera 3");
  named->Play();
  EXPECT_TRUE(LogContains("no camera device 'Camera 3'"));
}

TEST_F(WebCamTextureTest, AStillPictureShowsAtItsOwnSizeWithTheDevicesProperties) {
  // The request below asks for 1920 x 1080, but the reported size is that of the picture, 48 x 27.
  // Rotation and mirroring come from the device and apply while it plays.
  WebCam::SetDevices({Device(Picture(dir / "desk.png", 48, 27, Color32(200, 40, 10, 255)), false, 90, true)});
  WebCamTexture* cam = WebCamTexture::Create("", 1920, 1080, 30);
  EXPECT_EQ(cam->videoRotationAngle(), 0);  // nothing plays yet
  cam->Play();
  EXPECT_TRUE(cam->isPlaying());
  EXPECT_TRUE(cam->didUpdateThisFrame());
  EXPECT_EQ(cam->width(), 48);
  EXPECT_EQ(cam->height(), 27);
  EXPECT_EQ(Shown(cam), Color32(200, 40, 10, 255));
  EXPECT_EQ(cam->videoRotationAngle(), 90);
  EXPECT_TRUE(cam->videoVerticallyMirrored());
  StepFrames(3);
  EXPECT_EQ(cam->frameIndex(), 0);
  cam->Stop();
  EXPECT_FALSE(cam->isPlaying());
  EXPECT_FALSE(cam->videoVerticallyMirrored());
  EXPECT_EQ(Shown(cam), Color32(200, 40, 10, 255));  // the last picture stays
}

TEST_F(WebCamTextureTest, AFolderOfFramesPlaysInNameOrderAtTheRequestedRateAndLoops) {
  // b.png is written before a.png, so playing in order of creation would show green first and
  // fail.
  Picture(dir / "frames" / "b.png", 4, 4, Color32(0, 200, 0, 255));
  Picture(dir / "frames" / "a.png", 4, 4, Color32(200, 0, 0, 255));
  Picture(dir / "frames" / "c.jpg.txt", 4, 4, Color32(9, 9, 9, 255));  // not a frame
  WebCam::SetDevices({Device((dir / "frames").string())});
  // At 4 pictures a second each lasts 0.25 s, two steps of 0.125 s. One step leaves frame 0, the
  // second reaches frame 1, and two more wrap round to 0. Both times are exact in binary, so the
  // sums meet the limit without rounding.
  frameTime = 0.125;
  WebCamTexture* cam = WebCamTexture::Create("Camera 0", 0, 0, 4);  // a frame every 0.25 s
  cam->Play();
  EXPECT_EQ(Shown(cam), Color32(200, 0, 0, 255));
  StepFrames(1);
  EXPECT_EQ(cam->frameIndex(), 0);
  StepFrames(1);
  EXPECT_EQ(cam->frameIndex(), 1);
  EXPECT_EQ(Shown(cam), Color32(0, 200, 0, 255));
  StepFrames(2);
  EXPECT_EQ(cam->frameIndex(), 0);  // looped
  cam->Pause();
  StepFrames(4);
  EXPECT_EQ(cam->frameIndex(), 0);
  // Play after Pause carries on, and two more steps are again one picture.
  cam->Play();
  StepFrames(2);
  EXPECT_EQ(cam->frameIndex(), 1);
}

TEST_F(WebCamTextureTest, SwitchingTheDeviceWhilePlayingPlaysTheOther) {
  WebCam::SetDevices({Device(Picture(dir / "back.png", 8, 8, Color32(10, 10, 200, 255))),
                      Device(Picture(dir / "front.png", 6, 8, Color32(250, 250, 0, 255)), true, 270)});
  WebCamTexture* cam = WebCamTexture::Create(WebCamTexture::devices()[0].name);
  cam->Play();
  // No second Play is needed: changing the name during playback starts the other device at once.
  // Its width of 6 instead of 8 shows which one is playing.
  cam->SetDeviceName(WebCamTexture::devices()[1].name);
  EXPECT_TRUE(cam->isPlaying());
  EXPECT_EQ(cam->width(), 6);
  EXPECT_EQ(Shown(cam), Color32(250, 250, 0, 255));
  EXPECT_EQ(cam->videoRotationAngle(), 270);
}

TEST_F(WebCamTextureTest, AnUnreadableDeviceWarnsAndStaysBlack) {
  // The device is listed but its file was never written, so the failure shows when it is played,
  // not as an empty device list.
  WebCam::SetDevices({Device((dir / "missing.jpg").string())});
  WebCamTexture* cam = WebCamTexture::Create();
  cam->Play();
  StepFrames(2);
  EXPECT_EQ(cam->drawnTexture(), Texture2D::blackTexture());
  EXPECT_TRUE(LogContains("cannot show"));
  EXPECT_EQ(CountLogOfType(LogType::Error), 0);
}

}  // namespace
