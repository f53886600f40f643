// Clips: decoding of generated WAV, Ogg Vorbis and MP3 files with exact lengths, bad input,
// the Resources loader, generated clips and decoding on a worker.
#include <gtest/gtest.h>

#include <filesystem>

#include "AudioTestUtil.h"
#include "engine/content/Resources.h"
#include "engine/core/Error.h"

using namespace engine;
using namespace audiotest;

namespace {

// Writes short sound files into the test's data directory, reads them back as bytes and compares
// the clips AudioClip makes of them with the frame counts, rates and tone values that were
// written. Generated clips go through Create, SetData and GetData without a file. Bad content is
// expected to give a null clip and a logged error, while bad Create arguments throw. The async
// test needs both a wait for the decodes and a stepped frame before it can look at results.
class AudioClipTest : public AudioTest {};

TEST_F(AudioClipTest, DecodesFilesWithExactLengthAndSamples) {
  struct Case {
    const char* what;
    int format;
    int channels;
    int rate;
    long frames;
    // A negative value skips the sample comparison, leaving counts and length; 0.0f demands the
    // exact floats. 1/16384 is two steps of 16-bit PCM, which leaves room for rounding.
    float tolerance;  // per sample, against the written tone (lossy formats only approximate it)
  };
  const Case cases[] = {
      {"wav pcm16 1.5 s", Wav16(), 1, 44100, 66150, 1.0f / 16384},
      {"wav float stereo", WavFloat(), 2, 48000, 1000, 0.0f},
      {"ogg vorbis 1.5 s", OggVorbis(), 1, 44100, 66150, -1},
      {"ogg vorbis odd length", OggVorbis(), 2, 22050, 12345, -1},
      {"mp3 odd length", Mp3(), 1, 22050, 12345, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An unsupported format fails the test instead of skipping it, but the remaining cases still
    // run.
    if (!CanWrite(c.format, c.channels, c.rate)) {
      ADD_FAILURE() << "this libsndfile cannot write " << c.what;
      continue;
    }
    // Each case overwrites the same file. Decode gets only bytes and a clip name, so the format
    // must be recognised from the content.
    std::string path = dataDir() + "/clip.snd";
    ASSERT_TRUE(WriteSound(path, c.format, c.channels, c.rate, c.frames));
    AudioClip* clip = AudioClip::Decode(ReadBytes(path), "narration");
    ASSERT_NE(clip, nullptr) << LogText();
    EXPECT_EQ(clip->name(), "narration");
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->frequency(), c.rate);
    EXPECT_EQ(clip->samples(), c.frames);
    EXPECT_EQ(clip->length(), static_cast<float>(static_cast<double>(c.frames) / c.rate));
    // The data is counted in floats, not frames: 1000 stereo frames give 2000.
    EXPECT_EQ(clip->data().size(), static_cast<size_t>(c.frames * c.channels));
    // Only every 97th frame is compared, 682 of the 66150 in the first case. Tone differs per
    // channel, so swapped channels would be caught.
    if (c.tolerance >= 0) {
      // Interleaving and scaling: every sample where it was written.
      for (long i = 0; i < c.frames; i += 97)
        for (int ch = 0; ch < c.channels; ++ch)
          ASSERT_NEAR(clip->data()[static_cast<size_t>(i * c.channels + ch)], Tone(i, ch), c.tolerance) << i << "/" << ch;
    }
  }
}

TEST_F(AudioClipTest, LengthIsSamplesOverFrequency) {
  EXPECT_EQ(AudioClip::Create("a", 66150, 1, 44100)->length(), 1.5f);
  EXPECT_EQ(AudioClip::Create("b", 44100, 2, 44100)->length(), 1.0f) << "stereo frames count once";
  EXPECT_EQ(AudioClip::Create("c", 1, 1, 8000)->length(), 1.0f / 8000.0f);
}

TEST_F(AudioClipTest, BadBytesGiveNullAndALoggedError) {
  std::string wav = [&] {
    std::string path = dataDir() + "/good.wav";
    WriteSound(path, Wav16(), 1, 8000, 800);
    return ReadBytes(path);
  }();
  // Twelve bytes of a WAV file cover just the RIFF tag, the size and the WAVE tag, so "header
  // only" has no format or data chunk.
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"text", "this is not a sound file at all, just words"},
      {"header only", wav.substr(0, 12)},
      {"riff with garbage", "RIFF\x24\0\0\0WAVEjunkjunkjunkjunkjunk"},
  };
  for (auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    // Errors left from an earlier case would spoil the count, which must be exactly one per
    // decode.
    ClearLog();
    EXPECT_EQ(AudioClip::Decode(bytes, std::string("bad-") + what), nullptr);
    EXPECT_EQ(CountLogOfType(LogType::Error), 1) << LogText();
    EXPECT_TRUE(LogContains(std::string("bad-") + what)) << LogText();
  }
  ClearLog();
  EXPECT_EQ(AudioClip::Load(dataDir() + "/missing.ogg"), nullptr);
  EXPECT_TRUE(LogContains("missing")) << LogText();
}

TEST_F(AudioClipTest, LoadsFromAFileAndThroughResources) {
  namespace fs = std::filesystem;
  // The directories must exist first, because opening a file for writing does not create them.
  fs::create_directories(dataDir() + "/res/Voice/music");
  ASSERT_TRUE(WriteSound(dataDir() + "/res/Voice/music/click.ogg", OggVorbis(), 1, 44100, 4410));
  ASSERT_TRUE(WriteSound(dataDir() + "/res/Voice/music/message.wav", Wav16(), 2, 16000, 8000));
  // The temporary stream closes at the end of the statement, so the text is on disk before
  // anything loads it.
  std::ofstream(dataDir() + "/res/Voice/music/broken.mp3") << "no sound here";

  AudioClip* direct = AudioClip::Load(dataDir() + "/res/Voice/music/click.ogg");
  ASSERT_NE(direct, nullptr);
  EXPECT_EQ(direct->name(), "click");
  EXPECT_EQ(direct->length(), 0.1f);

  // Paths given to Resources are relative to this root and carry no extension: "Voice/music/click"
  // finds click.ogg and "Voice/music/message" finds message.wav.
  Resources::SetRoot(dataDir() + "/res");
  AudioClip* click = Resources::Load<AudioClip>("Voice/music/click");
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click->name(), "click");
  EXPECT_EQ(click->samples(), 4410);
  EXPECT_EQ(Resources::Load<AudioClip>("Voice/music/click"), click) << "cached";
  AudioClip* message = Resources::Load<AudioClip>("Voice/music/message");
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->length(), 0.5f);
  ClearLog();
  EXPECT_EQ(Resources::Load<AudioClip>("Voice/music/broken"), nullptr);
  EXPECT_TRUE(LogContains("broken")) << LogText();
}

TEST_F(AudioClipTest, GeneratedClipDataWrapsAroundAndChecksItsArguments) {
  AudioClip* clip = AudioClip::Create("gen", 4, 2, 8000);
  EXPECT_EQ(clip->data(), std::vector<float>(8, 0.0f)) << "a new clip is silent";
  // Three frames written from frame 2 of 4: the last one wraps to frame 0.
  ASSERT_TRUE(clip->SetData({1, 2, 3, 4, 5, 6}, 2));
  // The offset counts frames, so writing begins at float 4: frame 2 gets 1, 2, frame 3 gets 3, 4,
  // and 5, 6 land in frame 0. Frame 1 is untouched.
  EXPECT_EQ(clip->data(), (std::vector<float>{5, 6, 0, 0, 1, 2, 3, 4}));
  // The buffer size sets how much is read: four floats are two frames, here frame 3 and then frame
  // 0.
  std::vector<float> read(4);
  ASSERT_TRUE(clip->GetData(read, 3));
  EXPECT_EQ(read, (std::vector<float>{3, 4, 5, 6}));
  EXPECT_FALSE(clip->SetData({1}, 4));
  // The buffer holds whole frames, so the negative offset alone must cause the refusal; it is not
  // wrapped to the last frame.
  EXPECT_FALSE(clip->GetData(read, -1));

  // Each tuple breaks a single argument, so every check has to exist on its own.
  for (auto [samples, channels, rate] : {std::tuple{0, 1, 8000}, {4, 0, 8000}, {4, 1, 0}, {-1, 1, 8000}})
    EXPECT_THROW(AudioClip::Create("bad", samples, channels, rate), ArgumentError) << samples << " " << channels << " " << rate;
}

TEST_F(AudioClipTest, DecodeAsyncCompletesOnTheMainLoop) {
  std::string path = dataDir() + "/async.ogg";
  ASSERT_TRUE(WriteSound(path, OggVorbis(), 1, 32000, 16000));
  auto good = AudioClip::DecodeAsync(ReadBytes(path), "async");
  auto bad = AudioClip::DecodeAsync("garbage", "junk");
  // Without this wait the next two checks could pass just because decoding was still running, and
  // one frame might not be enough to deliver both results.
  AudioClip::WaitForDecodes();
  EXPECT_FALSE(good->isDone()) << "results wait for the main-loop drain";
  EXPECT_FALSE(bad->isDone());
  StepFrames(1);
  ASSERT_TRUE(good->isDone());
  ASSERT_FALSE(good->failed());
  ASSERT_NE(good->clip(), nullptr);
  EXPECT_EQ(good->clip()->name(), "async");
  EXPECT_EQ(good->clip()->length(), 0.5f);
  // A failed decode also becomes done, so isDone alone does not promise a clip.
  ASSERT_TRUE(bad->isDone());
  EXPECT_TRUE(bad->failed());
  EXPECT_EQ(bad->clip(), nullptr);
  EXPECT_TRUE(LogContains("junk")) << LogText();
}

}  // namespace
