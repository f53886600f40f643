// Video clips: length and size from the container; damaged or foreign bytes refused.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/content/Resources.h"
#include "engine/platform/Files.h"
#include "engine/testing/EngineTest.h"
#include "engine/video/VideoClip.h"

namespace engine {
namespace {

class VideoClipTest : public testing::EngineTest {
 protected:
  // A 2 s, 64x48 test clip made with ffmpeg (installed with the project's packages).
  std::string MakeClip(const std::string& ext) {
    std::string path = dataDir() + "/clip" + ext;
    std::string cmd = "ffmpeg -loglevel error -y -f lavfi -i testsrc=duration=2:size=64x48:rate=10 " +
                      std::string(ext == ".webm" ? "-c:v libvpx " : "-pix_fmt yuv420p ") + path;
    if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "ffmpeg failed: " << cmd;
    return engine::ReadFile(path).ValueOr("");
  }
};

TEST_F(VideoClipTest, Mp4LengthAndSizeComeFromItsHeaders) {
  std::string bytes = MakeClip(".mp4");
  auto read = VideoClip::FromBytes(bytes, "clip");
  ASSERT_TRUE(read) << read.Error();
  const VideoClip* clip = read->get();
  EXPECT_EQ(clip->container(), "mp4");
  EXPECT_NEAR(clip->length(), 2.0, 0.05);
  EXPECT_EQ(clip->width(), 64);
  EXPECT_EQ(clip->height(), 48);

  // Cut short at every size up to the first kilobyte: refused or read, never a crash.
  for (size_t n = 0; n < std::min<size_t>(bytes.size(), 1024); n += 7) (void)VideoClip::FromBytes(bytes.substr(0, n), "cut");
  auto refused = VideoClip::FromBytes("not a video at all", "x");
  EXPECT_FALSE(refused);
  EXPECT_NE(refused.Error().find("not an MP4 or WebM"), std::string::npos);
}

TEST_F(VideoClipTest, WebmLoadsWithItsLengthAndResourcesFindClips) {
  auto clip = VideoClip::FromBytes(MakeClip(".webm"), "clip");
  ASSERT_TRUE(clip) << clip.Error();
  EXPECT_EQ((*clip)->container(), "webm");
  EXPECT_NEAR((*clip)->length(), 2.0, 0.05);
  EXPECT_EQ((*clip)->width(), 64);

  MakeClip(".mp4");
  Resources::SetRoot(dataDir());
  auto* loaded = Resources::Load<VideoClip>("clip");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->name(), "clip");
  EXPECT_GT(loaded->length(), 1.9);
}

}  // namespace
}  // namespace engine
