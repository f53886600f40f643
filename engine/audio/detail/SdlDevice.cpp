// The sound-device backend: SDL2's default playback device, loaded at run time.
//
// SDL2 is opened with dlopen so that the engine neither links it for sound nor fails to start
// where it is missing: no library, no device, or a device that will not open all mean "silent".
// If the process already has SDL2 loaded (the windowed player), dlopen hands back that same copy.
//
// Threading: the device is opened in queue mode (no callback). The main thread queues each
// frame's mixed block with SDL_QueueAudio; SDL's audio thread only drains SDL's own queue. No
// engine state is touched off the main thread. Latency is one frame plus what is queued; a
// backlog beyond kMaxQueuedSeconds (after a stall) is dropped so the sound catches up.
#define SDL_MAIN_HANDLED
#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <vector>

#include "engine/audio/detail/AudioInternal.h"

namespace engine::audio_detail {
namespace {

constexpr int kWantFrequency = 48000;
constexpr double kCushionSeconds = 0.05;    // silence queued at open, against underruns
constexpr double kMaxQueuedSeconds = 0.25;  // more than this queued means we fell behind

struct Sdl {
  decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
  decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
  decltype(&SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
  decltype(&SDL_CloseAudioDevice) CloseAudioDevice = nullptr;
  decltype(&SDL_PauseAudioDevice) PauseAudioDevice = nullptr;
  decltype(&SDL_QueueAudio) QueueAudio = nullptr;
  decltype(&SDL_GetQueuedAudioSize) GetQueuedAudioSize = nullptr;
  decltype(&SDL_ClearQueuedAudio) ClearQueuedAudio = nullptr;
  decltype(&SDL_GetError) GetError = nullptr;
};

// The loaded functions, or null with the reason. Loaded once; the library stays loaded.
const Sdl* LoadSdl(std::string& error) {
  static Sdl sdl;
  static std::string failure;
  static bool loaded = [] {
    void* lib = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
      const char* e = dlerror();
      failure = e ? e : "cannot load libSDL2-2.0.so.0";
      return false;
    }
    bool ok = true;
    auto get = [&](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
      if (!fn) {
        ok = false;
        failure = std::string("libSDL2 lacks ") + name;
      }
    };
    get(sdl.InitSubSystem, "SDL_InitSubSystem");
    get(sdl.QuitSubSystem, "SDL_QuitSubSystem");
    get(sdl.OpenAudioDevice, "SDL_OpenAudioDevice");
    get(sdl.CloseAudioDevice, "SDL_CloseAudioDevice");
    get(sdl.PauseAudioDevice, "SDL_PauseAudioDevice");
    get(sdl.QueueAudio, "SDL_QueueAudio");
    get(sdl.GetQueuedAudioSize, "SDL_GetQueuedAudioSize");
    get(sdl.ClearQueuedAudio, "SDL_ClearQueuedAudio");
    get(sdl.GetError, "SDL_GetError");
    return ok;
  }();
  if (!loaded) {
    error = failure;
    return nullptr;
  }
  return &sdl;
}

class SdlOutput final : public Output {
 public:
  SdlOutput(const Sdl& sdl, SDL_AudioDeviceID device, int frequency)
      : sdl_(sdl), device_(device), frequency_(frequency) {
    std::vector<float> silence(static_cast<size_t>(kCushionSeconds * frequency_) * 2, 0.0f);
    sdl_.QueueAudio(device_, silence.data(), static_cast<Uint32>(silence.size() * sizeof(float)));
    sdl_.PauseAudioDevice(device_, 0);
  }
  ~SdlOutput() override {
    sdl_.CloseAudioDevice(device_);
    sdl_.QuitSubSystem(SDL_INIT_AUDIO);
  }
  int frequency() const override { return frequency_; }
  void Submit(const float* stereo, int frames) override {
    const Uint32 maxQueued = static_cast<Uint32>(kMaxQueuedSeconds * frequency_) * 2 * sizeof(float);
    if (sdl_.GetQueuedAudioSize(device_) > maxQueued) sdl_.ClearQueuedAudio(device_);
    sdl_.QueueAudio(device_, stereo, static_cast<Uint32>(frames) * 2 * sizeof(float));
  }

 private:
  const Sdl& sdl_;
  SDL_AudioDeviceID device_;
  int frequency_;
};

}  // namespace

std::unique_ptr<Output> OpenDevice(std::string& error) {
  const Sdl* sdl = LoadSdl(error);
  if (!sdl) return nullptr;
  if (sdl->InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = sdl->GetError();
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = kWantFrequency;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = nullptr;  // queue mode
  SDL_AudioSpec have{};
  SDL_AudioDeviceID device = sdl->OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device == 0) {
    error = sdl->GetError();
    sdl->QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return std::make_unique<SdlOutput>(*sdl, device, have.freq > 0 ? have.freq : kWantFrequency);
}

}  // namespace engine::audio_detail
