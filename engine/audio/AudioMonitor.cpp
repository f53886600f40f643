// AudioMonitor: the record of what played, when and where, for tests and diagnostics.
#include <cstdio>

#include "engine/audio/Audio.h"
#include "engine/audio/detail/AudioInternal.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr size_t kMaxEvents = 100000;  // a long run keeps the latest ones

// The reset hook is registered on the first call, together with the list itself, so a run that
// never touches the log registers nothing. The hook calls Events() again when it runs and so
// empties this same list.
std::deque<AudioEvent>& Events() {
  static std::deque<AudioEvent> events;
  static bool registered = [] {
    RegisterProcessReset([] { Events().clear(); });
    return true;
  }();
  (void)registered;
  return events;
}

}  // namespace

namespace audio_detail {

// Names and the instance id are copied into the event, so an entry stays readable after its source
// or clip is gone. A null clip is recorded with an empty name.
void Record(AudioEventKind kind, const AudioSource& source, const AudioClip* clip, double clipTime, bool oneShot) {
  AudioEvent e;
  e.kind = kind;
  e.oneShot = oneShot;
  e.frame = Time::frameCount();
  e.time = Time::timeAsDouble();
  e.realTime = Time::unscaledTime();
  e.clipTime = clipTime;
  e.source = source.name();
  e.sourceId = source.GetInstanceID();
  e.clip = clip ? clip->name() : std::string();
  auto& events = Events();
  events.push_back(std::move(e));
  if (events.size() > kMaxEvents) events.pop_front();
}

}  // namespace audio_detail

const std::deque<AudioEvent>& AudioMonitor::events() { return Events(); }

// The filters combine with "and"; an absent kind or an empty string matches everything. The result
// holds copies, so later recording does not disturb it, unlike the live list from events().
std::vector<AudioEvent> AudioMonitor::Where(std::optional<AudioEventKind> kind, const std::string& source,
                                            const std::string& clip) {
  std::vector<AudioEvent> out;
  for (const AudioEvent& e : Events()) {
    if (kind && e.kind != *kind) continue;
    if (!source.empty() && e.source != source) continue;
    if (!clip.empty() && e.clip != clip) continue;
    out.push_back(e);
  }
  return out;
}

// One-shots are included, since they are recorded as Started too; a clip started twice is listed
// twice.
std::vector<std::string> AudioMonitor::StartedClips(const std::string& source) {
  std::vector<std::string> out;
  for (const AudioEvent& e : Where(AudioEventKind::Started, source)) out.push_back(e.clip);
  return out;
}

void AudioMonitor::Clear() { Events().clear(); }

const char* AudioMonitor::KindName(AudioEventKind kind) {
  switch (kind) {
    case AudioEventKind::Scheduled: return "scheduled";
    case AudioEventKind::Started: return "started";
    case AudioEventKind::Paused: return "paused";
    case AudioEventKind::Resumed: return "resumed";
    case AudioEventKind::Looped: return "looped";
    case AudioEventKind::Ended: return "ended";
    case AudioEventKind::Stopped: return "stopped";
  }
  return "?";
}

// Gives for example "frame 12 started one-shot 'Click' on 'Button' at 0.5". For a Scheduled event
// the last number is the delay, because that is what AudioSource::Start passes as clip time.
std::string AudioMonitor::Describe(const AudioEvent& e) {
  char at[32];
  std::snprintf(at, sizeof at, "%g", e.clipTime);
  return "frame " + std::to_string(e.frame) + " " + KindName(e.kind) + (e.oneShot ? " one-shot '" : " '") + e.clip +
         "' on '" + e.source + "' at " + at;
}

}  // namespace engine
