// The video player's decoding next to ffmpeg decoding the same 720p clip to nothing
// (`ffmpeg -f null`), in one run. The clip (5 s of ffmpeg's testsrc2 at 30 frames per second,
// H.264 where libx264 is there) is made once. The player plays it in frames of a whole second, so
// play-back never waits on the clock: the time is the decoding and the picture conversion to
// RGBA. Counters: "fps" the player's decoded frames per second, "x_ffmpeg" ffmpeg's time / the
// player's (the player's share of ffmpeg's speed).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench/BenchSupport.h"
#include "engine/core/ProcessState.h"
#include "engine/scene/Frame.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"

namespace {

constexpr int kFrames = 150;

struct Clip {
  bench::TempDir dir;
  std::string path = (dir / "clip.mp4").string();
  Clip() {
    std::string cmd = "ffmpeg -loglevel error -y -f lavfi -i testsrc2=size=1280x720:rate=30:duration=5 -pix_fmt yuv420p " +
                      path;
    if (std::system(cmd.c_str()) != 0) std::abort();
  }
};

const Clip& TheClip() {
  static Clip clip;
  return clip;
}

void BM_VideoDecode720p(benchmark::State& state) {
  const std::string bytes = bench::ReadFile(TheClip().path);
  const std::string null = "ffmpeg -loglevel error -threads 0 -i " + TheClip().path + " -f null -";
  double player = 0, ffmpeg = 0;
  for (auto _ : state) {
    engine::ResetProcessState();
    engine::SceneManager::CreateScene("Bench");
    auto clip = engine::VideoClip::FromBytes(bytes, "clip");
    auto* p = engine::GameObject::Create("Video")->AddComponent<engine::VideoPlayer>();
    p->SetClip(clip->get());
    bool ended = false;
    p->loopPointReached += [&](engine::VideoPlayer*) { ended = true; };
    bench::Stopwatch watch;
    p->Play();
    while (!ended) engine::Frame::Run(1.0);
    player += watch.Seconds();

    bench::Stopwatch base;
    if (std::system(null.c_str()) != 0) state.SkipWithError("ffmpeg failed");
    ffmpeg += base.Seconds();
  }
  state.counters["fps"] = kFrames * static_cast<double>(state.iterations()) / player;
  state.counters["x_ffmpeg"] = ffmpeg / player;
}
BENCHMARK(BM_VideoDecode720p)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
