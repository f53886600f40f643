// The video player on clips made by ffmpeg whose frame n has its own grey level: it shows each frame no
// earlier than its time, seeks to the asked frame, pauses and resumes, ends once or loops, writes
// into a render texture or a material, routes the sound through the mixer, and reports a source
// it cannot play.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"

namespace engine {
namespace {

// Plays short generated clips on a player component and checks the picture by its brightness,
// since the grey level of a pixel tells which frame was decoded. The fixture writes a clip to the
// data directory, loads it and attaches a player that starts only when told to. Each test then
// sets the player up, calls Play or Prepare, and steps the engine until a condition holds, because
// decoding runs on its own thread and a frame is not ready at once. Event handlers count or record
// what the player raises between the steps.
class VideoPlayerTest : public testing::EngineTest {
 protected:
  // 25 frames at 10 per second, 32x24, frame n luma 16 + 8n; with a 440 Hz tone when sound is asked for.
  std::string MakeClip(bool sound, const std::string& file = "clip.mp4") {
    std::string path = dataDir() + "/" + file;
    // Neutral chroma (128) makes red, green and blue equal, so reading one channel is enough. The
    // brightest frame, 24, has luma 16 + 8 x 24 = 208, still below the video white of 235, so no
    // two frames clip to the same grey.
    std::string cmd = "ffmpeg -loglevel error -y -f lavfi -i \"nullsrc=s=32x24:r=10:d=2.5,geq=lum='16+8*N':cb=128:cr=128\" ";
    if (sound) cmd += "-f lavfi -i \"sine=frequency=440:duration=2.5\" -c:a aac ";
    // A key frame comes at least every 5 frames, so a seek to a frame such as 17 has to decode
    // forward from an earlier one instead of landing on it directly.
    cmd += "-pix_fmt yuv420p -g 5 " + path;
    if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "ffmpeg failed: " << cmd;
    return path;
  }
  VideoClip* Clip(bool sound) {
    auto clip = VideoClip::FromBytes(ReadFile(MakeClip(sound)).ValueOr(""), "clip");
    // EXPECT, not ASSERT: gtest's fatal checks return without a value and cannot stand in a
    // function that returns a pointer. The caller therefore gets nullptr after a recorded failure.
    EXPECT_TRUE(clip) << clip.Error();
    return clip ? ObjectRegistry::Adopt(std::move(*clip)) : nullptr;
  }
  VideoPlayer* Player(VideoClip* clip) {
    auto* p = GameObject::Create("Video")->AddComponent<VideoPlayer>();
    p->SetPlayOnAwake(false);
    p->SetClip(clip);
    return p;
  }
  // Steps frames (the decoder works on its own thread) until pred holds; false after 20 s.
  // A grey level of a picture as a frame number (video levels: luma 16 + 8n is grey 8n x 255/219).
  static int FrameOfGrey(uint8_t grey) { return static_cast<int>(std::lround(grey * 219.0 / 255.0 / 8.0)); }
  static int ShownFrame(const VideoPlayer* p) {
    // Reads row 12, column 16, the middle of a 32x24 picture. With a 16x12 target the index would
    // be 16 x 12 + 16 = 208, past its 192 pixels, so that case reads the target's pixels itself.
    // Without a texture the answer is -1.
    auto* t = static_cast<Texture2D*>(p->texture());
    return t ? FrameOfGrey(t->GetPixels32()[t->width() * 12 + 16].r) : -1;
  }
};

TEST_F(VideoPlayerTest, PlaysEachFrameNoEarlierThanItsTimeAndEndsOnce) {
  VideoPlayer* p = Player(Clip(false));
  int prepared = 0, ended = 0, started = 0;
  // The handlers are attached before Play, so an event raised during the first steps is counted
  // too.
  p->prepareCompleted += [&](VideoPlayer*) { ++prepared; };
  p->loopPointReached += [&](VideoPlayer*) { ++ended; };
  p->started += [&](VideoPlayer*) { ++started; };
  p->Play();
  EXPECT_TRUE(p->isPlaying());
  // frame() stays negative until the first picture is there, although isPlaying() is already true
  // right after Play.
  ASSERT_TRUE(StepUntil([&] { return p->frame() >= 0; })) << LogText();
  EXPECT_EQ(prepared, 1);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(p->frameCount(), 25u);
  EXPECT_FLOAT_EQ(p->frameRate(), 10.0f);
  EXPECT_NEAR(p->length(), 2.5, 0.05);
  EXPECT_EQ(p->width(), 32u);
  EXPECT_EQ(p->height(), 24u);
  EXPECT_EQ(p->frame(), 0);
  EXPECT_EQ(ShownFrame(p), 0);

  int64_t last = 0;
  ASSERT_TRUE(StepUntil([&] {
    // Frame f may show from f / 10 s on: at 0.35 s at most frame 3. Lagging behind is allowed,
    // since the decoder may be late; the 1e-6 absorbs rounding when the time falls just short of a
    // frame's start.
    EXPECT_LE(p->frame(), static_cast<int64_t>(std::floor(p->time() * 10 + 1e-6))) << "a frame before its time";
    EXPECT_GE(p->frame(), last) << "frames go forward";
    EXPECT_LE(p->frame(), last + 1) << "no picture skipped";
    last = p->frame();
    return ended > 0;
  }));
  EXPECT_EQ(p->frame(), 24);
  EXPECT_EQ(ShownFrame(p), 24);
  EXPECT_FALSE(p->isPlaying());
  StepSeconds(1);
  EXPECT_EQ(ended, 1) << "ends once";
  EXPECT_EQ(ShownFrame(p), 24) << "the last picture stays";
  EXPECT_EQ(CountLogOfType(LogType::Error), 0) << LogText();
}

TEST_F(VideoPlayerTest, SeeksToTheAskedFramePausesResumesAndLoops) {
  VideoPlayer* p = Player(Clip(false));
  int seeks = 0, loops = 0;
  p->seekCompleted += [&](VideoPlayer*) { ++seeks; };
  p->loopPointReached += [&](VideoPlayer*) { ++loops; };
  p->Prepare();
  ASSERT_TRUE(StepUntil([&] { return p->isPrepared(); }));
  // A seek forward, one back, one to the last frame and one past the end. The player is only
  // prepared, not playing, so the time must come from the seek itself: 1.7, 0.3, 2.4 and 2.4 s.
  for (int64_t target : {17, 3, 24, 40}) {
    SCOPED_TRACE(target);
    const int before = seeks;
    p->SetFrame(target);
    ASSERT_TRUE(StepUntil([&] { return seeks > before; }));
    const int64_t expected = std::min<int64_t>(target, 24);  // past the end: the last frame
    EXPECT_EQ(p->frame(), expected);
    EXPECT_EQ(ShownFrame(p), expected);
    EXPECT_NEAR(p->time(), expected / 10.0, 1e-3);
  }

  p->SetFrame(5);
  ASSERT_TRUE(StepUntil([&] { return p->frame() == 5; }));
  p->Play();
  StepSeconds(0.5);
  p->Pause();
  EXPECT_TRUE(p->isPaused());
  const double pausedAt = p->time();
  const int64_t pausedFrame = p->frame();
  // Playback began at frame 5, which is 0.5 s, so a later time shows that Play went on from the
  // seek position and the clock moved.
  EXPECT_GT(pausedAt, 0.5);
  StepSeconds(1);
  EXPECT_EQ(p->time(), pausedAt) << "time holds while paused";
  EXPECT_EQ(p->frame(), pausedFrame);
  p->Play();
  ASSERT_TRUE(StepUntil([&] { return p->frame() > pausedFrame; }));

  p->SetLooping(true);
  // Starts at -1 so that a handler that was not called cannot pass for a time of 0. The time is
  // read inside the event, which requires the clock to be reset before the event is raised.
  double timeAtLoop = -1;
  p->loopPointReached += [&](VideoPlayer* v) { timeAtLoop = v->time(); };
  ASSERT_TRUE(StepUntil([&] { return loops == 1; }));
  EXPECT_EQ(timeAtLoop, 0.0) << "back to the start";
  EXPECT_TRUE(p->isPlaying()) << "a looping video plays on";
  ASSERT_TRUE(StepUntil([&] { return p->frame() < 24; })) << "frames of the next pass";
}

TEST_F(VideoPlayerTest, WritesIntoARenderTextureOrAMaterialAndSoundsThroughTheMixer) {
  AudioMixer::SetBackend(AudioBackend::Capture, 48000);
  VideoPlayer* p = Player(Clip(true));
  auto* rt = RenderTexture::Create(16, 12, 0);
  p->SetRenderMode(VideoRenderMode::RenderTexture);
  p->SetTargetTexture(rt);
  auto* sound = p->gameObject()->AddComponent<AudioSource>();
  p->SetTargetAudioSource(0, sound);
  p->Play();
  ASSERT_TRUE(StepUntil([&] { return p->frame() >= 10; }));
  EXPECT_EQ(p->texture()->width(), 16) << "the picture comes at the target's size";
  ASSERT_EQ(rt->cpuPixels().size(), 16u * 12u);
  // The render texture is half the clip's size, so its middle is row 6, column 8. One frame of
  // difference is tolerated.
  EXPECT_NEAR(FrameOfGrey(rt->cpuPixels()[6 * 16 + 8].r), p->frame(), 1);
  EXPECT_GT(rt->pixelsVersion(), 1u);

  ASSERT_NE(sound->clip(), nullptr);
  EXPECT_NEAR(sound->clip()->length(), 2.5, 0.1);
  EXPECT_TRUE(sound->isPlaying()) << "the sound started with the picture";
  EXPECT_NEAR(sound->time(), p->time(), 0.1) << "and keeps with it, also when the picture is waited for";
  // Throws away the sound captured so far, so the peak below comes from the next 0.2 s alone.
  AudioMixer::TakeCaptured();
  StepSeconds(0.2);
  float peak = 0;
  for (float v : AudioMixer::TakeCaptured()) peak = std::max(peak, std::abs(v));
  EXPECT_GT(peak, 0.05f) << "the tone is heard";
  p->Pause();
  StepFrames(1);
  EXPECT_FALSE(sound->isPlaying());
  p->Stop();
  EXPECT_FALSE(p->isPrepared());
  EXPECT_EQ(p->frame(), -1);

  // Material override: the renderer's own material shows the picture.
  auto* quad = CreatePrimitive(PrimitiveType::Quad);
  // The second player uses the same clip after the first was stopped, so a clip must outlive the
  // playback of one player.
  VideoPlayer* q = Player(p->clip());
  q->SetRenderMode(VideoRenderMode::MaterialOverride);
  q->SetTargetMaterialRenderer(quad->GetComponent<MeshRenderer>());
  q->Play();
  ASSERT_TRUE(StepUntil([&] { return q->frame() >= 0; }));
  EXPECT_EQ(quad->GetComponent<MeshRenderer>()->material()->GetTexture("_MainTex"), q->texture());
}

TEST_F(VideoPlayerTest, AnUnplayableSourceIsReportedAndAUrlPlays) {
  VideoPlayer* p = Player(nullptr);
  std::string error;
  p->errorReceived += [&](VideoPlayer*, const std::string& why) { error = why; };
  p->SetSource(VideoSource::Url);
  p->SetUrl(dataDir() + "/missing.mp4");
  p->Play();
  ASSERT_TRUE(StepUntil([&] { return !error.empty(); }));
  EXPECT_NE(error.find("cannot open the video"), std::string::npos) << error;
  EXPECT_FALSE(p->isPlaying());
  EXPECT_TRUE(LogContains("VideoPlayer: cannot open the video"));

  WriteFileAtomically(dataDir() + "/junk.mp4", std::string(4096, 'x'));
  // The old message must go first, or the wait below would end at once on the error of the missing
  // file.
  error.clear();
  p->SetUrl(dataDir() + "/junk.mp4");
  p->Play();
  ASSERT_TRUE(StepUntil([&] { return !error.empty(); }));

  // The same player, after two failed sources, must play a good one without being created anew.
  p->SetUrl(MakeClip(false, "url.mp4"));
  p->Play();
  ASSERT_TRUE(StepUntil([&] { return p->frame() >= 3; }));
  EXPECT_EQ(ShownFrame(p), p->frame());
}

}  // namespace
}  // namespace engine
