// AudioClip: decoding with libsndfile, generated clips, sample access, the Resources loader and
// decoding on a worker thread.
//
// Every decode goes through memory (a virtual sndfile over the bytes), so a file, a content-store
// asset and a web reply take the same path and libsndfile finds the format from the content, not
// from a file name. The whole clip is decoded at once: narration and clicks are short, and a
// decoded clip's sample count is its exact length.
#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <limits>
#include <mutex>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/audio/detail/AudioInternal.h"
#include "engine/content/ContentStore.h"
#include "engine/content/Resources.h"
#include "engine/net/WebRequest.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/Files.h"
#include "engine/tasks/MainLoop.h"

namespace engine {
namespace {

// --- a read-only virtual file over a byte string -------------------------------------------------

struct MemoryFile {
  const std::string* bytes;
  sf_count_t pos = 0;
};

sf_count_t MemLength(void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes->size()); }

sf_count_t MemSeek(sf_count_t offset, int whence, void* user) {
  auto* m = static_cast<MemoryFile*>(user);
  sf_count_t size = static_cast<sf_count_t>(m->bytes->size());
  sf_count_t base = whence == SEEK_CUR ? m->pos : whence == SEEK_END ? size : 0;
  sf_count_t next = base + offset;
  if (next < 0) return -1;
  m->pos = next;
  return m->pos;
}

sf_count_t MemRead(void* ptr, sf_count_t count, void* user) {
  auto* m = static_cast<MemoryFile*>(user);
  sf_count_t size = static_cast<sf_count_t>(m->bytes->size());
  if (m->pos >= size || count <= 0) return 0;
  sf_count_t n = std::min(count, size - m->pos);
  std::memcpy(ptr, m->bytes->data() + m->pos, static_cast<size_t>(n));
  m->pos += n;
  return n;
}

sf_count_t MemWrite(const void*, sf_count_t, void*) { return 0; }

sf_count_t MemTell(void* user) { return static_cast<MemoryFile*>(user)->pos; }

// libsndfile keeps the reason of a failed open in a process-wide slot: read it under a lock.
std::mutex& OpenMutex() {
  static std::mutex m;
  return m;
}

struct Decoded {
  int channels = 0;
  int frequency = 0;
  std::vector<float> data;
};

bool DecodeSamples(const std::string& bytes, Decoded& out, std::string& error) {
  if (bytes.empty()) {
    error = "no data";
    return false;
  }
  MemoryFile mem{&bytes};
  SF_VIRTUAL_IO io{MemLength, MemSeek, MemRead, MemWrite, MemTell};
  SF_INFO info{};
  SNDFILE* file = nullptr;
  {
    std::lock_guard lock(OpenMutex());
    file = sf_open_virtual(&io, SFM_READ, &info, &mem);
    if (!file) {
      error = sf_strerror(nullptr);
      return false;
    }
  }
  struct Closer {
    SNDFILE* f;
    ~Closer() { sf_close(f); }
  } closer{file};
  if (info.channels <= 0 || info.samplerate <= 0) {
    error = "no channels or no sample rate";
    return false;
  }
  constexpr sf_count_t kChunk = 4096;
  const sf_count_t maxFrames = std::numeric_limits<int>::max() / info.channels;
  if (info.frames > 0 && info.frames <= maxFrames) out.data.reserve(static_cast<size_t>(info.frames * info.channels));
  // Read to the end rather than trusting the header's frame count: a decoder's count may be an
  // estimate, and the clip's length must be the sound actually there.
  sf_count_t frames = 0;
  for (;;) {
    out.data.resize(static_cast<size_t>((frames + kChunk) * info.channels));
    sf_count_t got = sf_readf_float(file, out.data.data() + frames * info.channels, kChunk);
    if (got <= 0) break;
    frames += got;
    if (frames > maxFrames) {
      error = "the file is too long";
      return false;
    }
  }
  out.data.resize(static_cast<size_t>(frames * info.channels));
  if (frames == 0) {
    int code = sf_error(file);
    error = code ? sf_error_number(code) : "no sound in the file";
    return false;
  }
  out.channels = info.channels;
  out.frequency = info.samplerate;
  return true;
}

// --- worker decodes -------------------------------------------------------------------------------

struct Workers {
  std::mutex mutex;
  std::condition_variable idle;
  int running = 0;
  std::atomic<uint64_t> generation{0};  // bumped by the process reset: older results are dropped
};

// Never destroyed: a worker may still be finishing while the process exits.
Workers& W() {
  static Workers* w = new Workers;
  static bool registered = [] {
    RegisterProcessReset([] { W().generation.fetch_add(1); });
    return true;
  }();
  (void)registered;
  return *w;
}

void Fail(const std::string& name, const std::string& why) {
  Log::Error("AudioClip: cannot decode '" + name + "': " + why);
}

}  // namespace

// --- AudioClip --------------------------------------------------------------------------------------

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> data)
    : channels_(channels), frequency_(frequency), data_(std::move(data)) {
  name_ = std::move(name);
  samples_ = channels_ > 0 ? static_cast<int>(data_.size() / static_cast<size_t>(channels_)) : 0;
}

AudioClip* AudioClip::Create(const std::string& name, int lengthSamples, int channels, int frequency, bool stream) {
  (void)stream;  // a generated clip is always held in memory
  if (lengthSamples <= 0) throw ArgumentError("Length of created clip must be larger than 0");
  if (channels <= 0) throw ArgumentError("Number of channels in created clip must be greater than 0");
  if (frequency <= 0) throw ArgumentError("Frequency in created clip must be greater than 0");
  if (static_cast<int64_t>(lengthSamples) * channels > std::numeric_limits<int>::max())
    throw ArgumentError("Created clip is too long");
  std::vector<float> data(static_cast<size_t>(lengthSamples) * static_cast<size_t>(channels), 0.0f);
  return ObjectRegistry::Adopt(std::make_unique<AudioClip>(name, channels, frequency, std::move(data)));
}

Result<std::unique_ptr<AudioClip>> AudioClip::DecodeUnowned(const std::string& bytes, const std::string& name) {
  Decoded d;
  std::string why;
  if (!DecodeSamples(bytes, d, why)) return Result<std::unique_ptr<AudioClip>>::Failure(why);
  return Result<std::unique_ptr<AudioClip>>(std::make_unique<AudioClip>(name, d.channels, d.frequency, std::move(d.data)));
}

AudioClip* AudioClip::Decode(const std::string& bytes, const std::string& name) {
  Result<std::unique_ptr<AudioClip>> clip = DecodeUnowned(bytes, name);
  if (!clip) {
    Fail(name, clip.Error());
    return nullptr;
  }
  return ObjectRegistry::Adopt(std::move(*clip));
}

AudioClip* AudioClip::Load(const std::string& file) {
  std::string name = std::filesystem::path(file).stem().string();
  Result<std::string> bytes = ReadFile(file);
  if (!bytes) {
    Fail(name, "cannot read '" + file + "'");
    return nullptr;
  }
  return Decode(*bytes, name);
}

std::shared_ptr<AudioClipRequest> AudioClip::DecodeAsync(std::string bytes, std::string name) {
  auto req = std::make_shared<AudioClipRequest>();
  auto& w = W();
  uint64_t generation = w.generation.load();
  {
    std::lock_guard lock(w.mutex);
    ++w.running;
  }
  std::thread([req, bytes = std::move(bytes), name = std::move(name), generation]() mutable {
    auto decoded = std::make_shared<Decoded>();
    auto why = std::make_shared<std::string>();
    bool ok = DecodeSamples(bytes, *decoded, *why);
    MainLoop::Post([req, decoded, why, ok, name, generation] {
      if (W().generation.load() != generation) return;  // started before a reset: nobody waits for it
      if (!ok) {
        Fail(name, *why);
        req->Fail(*why);
        return;
      }
      req->SetClip(ObjectRegistry::Adopt(
          std::make_unique<AudioClip>(name, decoded->channels, decoded->frequency, std::move(decoded->data))));
      req->Complete();
    });
    auto& w = W();
    std::lock_guard lock(w.mutex);
    --w.running;
    w.idle.notify_all();
  }).detach();
  return req;
}

void AudioClip::WaitForDecodes() {
  auto& w = W();
  std::unique_lock lock(w.mutex);
  w.idle.wait(lock, [&w] { return w.running == 0; });
}

float AudioClip::length() const {
  return frequency_ > 0 ? static_cast<float>(static_cast<double>(samples_) / frequency_) : 0.0f;
}

bool AudioClip::SetData(const std::vector<float>& data, int offsetSamples) {
  if (offsetSamples < 0 || offsetSamples >= samples_ || data_.empty()) return false;
  size_t at = static_cast<size_t>(offsetSamples) * static_cast<size_t>(channels_);
  for (float v : data) {
    data_[at] = v;
    if (++at == data_.size()) at = 0;
  }
  return true;
}

bool AudioClip::GetData(std::vector<float>& data, int offsetSamples) const {
  if (offsetSamples < 0 || offsetSamples >= samples_ || data_.empty()) return false;
  size_t at = static_cast<size_t>(offsetSamples) * static_cast<size_t>(channels_);
  for (float& v : data) {
    v = data_[at];
    if (++at == data_.size()) at = 0;
  }
  return true;
}

namespace {
std::unique_ptr<Object> LoadClipFile(const std::string& file, const std::string& name) {
  Result<std::string> bytes = ReadFile(file);
  if (!bytes) return nullptr;
  Result<std::unique_ptr<AudioClip>> clip = AudioClip::DecodeUnowned(*bytes, name);
  if (!clip) {
    Fail(file, clip.Error());
    return nullptr;
  }
  return std::move(*clip);
}

}  // namespace

// The same decoder serves built-in resources, content-store files and downloaded bodies.
void audio_detail::RegisterClipLoaders() {
  Resources::RegisterLoader(typeid(AudioClip), {".ogg", ".mp3", ".wav"}, LoadClipFile);
  ContentStore::RegisterLoader("AudioClip", LoadClipFile);
  WebRequestDecoders::Register(WebRequestDecoders::kAudioClip, [](const std::string& bytes, const WebRequest& request) -> Object* {
    Result<std::unique_ptr<AudioClip>> clip = AudioClip::DecodeUnowned(bytes, "");
    if (!clip) throw FormatError("audio clip from " + request.url() + ": " + clip.Error());
    return ObjectRegistry::Adopt(std::move(*clip));
  });
}

}  // namespace engine

