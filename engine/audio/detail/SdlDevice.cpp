// The sound-device backend: SDL2's default playback device.
//
// No device, or a device that will not open, means "silent": the mixer then advances playback
// positions on the frame clock as the silent backend does. SDL2 is linked (the windowed player
// uses it too, so both share one copy of it).
//
// Threading: the device is opened in queue mode (no callback). The main thread queues each
// frame's mixed block with SDL_QueueAudio; SDL's audio thread only drains SDL's own queue. No
// engine state is touched off the main thread. Latency is one frame plus what is queued; a
// backlog beyond kMaxQueuedSeconds (after a stall) is dropped so the sound catches up.
#define SDL_MAIN_HANDLED
#include <SDL2/SDL.h>

#include <vector>

#include "engine/audio/detail/AudioInternal.h"

namespace engine::audio_detail {
namespace {

constexpr int kWantFrequency = 48000;
constexpr double kCushionSeconds = 0.05;    // silence queued at open, against underruns
constexpr double kMaxQueuedSeconds = 0.25;  // more than this queued means we fell behind

class SdlOutput final : public Output {
 public:
  SdlOutput(SDL_AudioDeviceID device, int frequency) : device_(device), frequency_(frequency) {
    std::vector<float> silence(static_cast<size_t>(kCushionSeconds * frequency_) * 2, 0.0f);
    SDL_QueueAudio(device_, silence.data(), static_cast<Uint32>(silence.size() * sizeof(float)));
    SDL_PauseAudioDevice(device_, 0);
  }
  ~SdlOutput() override {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  int frequency() const override { return frequency_; }
  void Submit(const float* stereo, int frames) override {
    const Uint32 maxQueued = static_cast<Uint32>(kMaxQueuedSeconds * frequency_) * 2 * sizeof(float);
    if (SDL_GetQueuedAudioSize(device_) > maxQueued) SDL_ClearQueuedAudio(device_);
    SDL_QueueAudio(device_, stereo, static_cast<Uint32>(frames) * 2 * sizeof(float));
  }

 private:
  SDL_AudioDeviceID device_;
  int frequency_;
};

}  // namespace

std::unique_ptr<Output> OpenDevice(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = kWantFrequency;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = nullptr;  // queue mode
  SDL_AudioSpec have{};
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device == 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return std::make_unique<SdlOutput>(device, have.freq > 0 ? have.freq : kWantFrequency);
}

}  // namespace engine::audio_detail
