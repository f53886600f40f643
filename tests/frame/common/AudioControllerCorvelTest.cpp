// The audio service: the five-source clip pool, end actions, content-store clips (loading,
// failures), background music and the random playlist, and the facade's settings switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "frame/common/AudioControllerCorvel.h"
#include "frame/common/AudioManagerCorvel.h"
#include "frame/common/BGMPlayerCorvel.h"
#include "tests/frame/common/ServiceTestSupport.h"

using namespace engine;
using globe::AudioControllerCorvel;
using globe::AudioManagerCorvel;
using globe::BGMPlayerCorvel;

namespace {

// Plays short generated sounds through the facade and checks the audio event log, the controller's
// child objects and the end actions. Built-in clips and built-in music are children of the one
// kept controller. Store clips are pooled there too, while store music sits in the current scene
// and is lost with it. End actions run on a timer of the clip's length, separate from the source,
// so pausing a clip or losing a music object does not cancel them. Store tests call
// InitStoreFromDirectory before playing, after any change to the pack's contents.
class AudioControllerCorvelTest : public servicetest::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    // Six clips for a pool of five, so that playing them all forces one eviction. Each lasts 0.5
    // s, which the step times in the tests rely on.
    for (int i = 1; i <= 6; ++i) AddResource("Voice/music/c" + std::to_string(i) + ".wav", servicetest::Wav(0.5));
    AddResource("Audio/theme.wav", servicetest::Wav(1.0));
    AddResource("Audio/other.wav", servicetest::Wav(1.0));
    pack.Add("Narration/a.ogg", "n/a.wav", servicetest::Wav(0.5), "AudioClip")
        .Add("Narration/b.ogg", "n/b.wav", servicetest::Wav(0.75), "AudioClip")
        .Label("narration", {"Narration/a.ogg", "Narration/b.ogg"});
    // The lengths differ so that the playlist test can tell from each gap whether the timer
    // followed the right track.
    const double lengths[] = {0.25, 0.5, 0.75, 1.0};
    std::vector<std::string> tracks;
    for (int i = 1; i <= 4; ++i) {
      const std::string address = "ExercisesAudios/BGM/bgm" + std::to_string(i) + ".ogg";
      pack.Add(address, "bgm/bgm" + std::to_string(i) + ".wav", servicetest::Wav(lengths[i - 1]), "AudioClip");
      tracks.push_back(address);
    }
    // The label is the same text as the address prefix, and it is what the playlist tests download
    // by.
    pack.Label("ExercisesAudios/BGM/", tracks);
  }

  AudioControllerCorvel* Controller() { return AudioControllerCorvel::Instance(); }
  // Names of the controller's children, in order.
  std::vector<std::string> Children() {
    std::vector<std::string> out;
    // Objects that are already destroyed are skipped, so the counts cover only live sources.
    for (Transform* c : Controller()->transform()->children())
      if (c->gameObject()->alive()) out.push_back(c->gameObject()->name());
    return out;
  }
  int CountChildren(const std::string& name) {
    auto c = Children();
    return static_cast<int>(std::count(c.begin(), c.end(), name));
  }
  // Started events of a clip (by clip name), in order.
  std::vector<AudioEvent> Starts(const std::string& clip) { return AudioMonitor::Where(AudioEventKind::Started, {}, clip); }
  // The controller's child of that name (names hold '/', so no path lookup).
  GameObject* Child(const std::string& name) {
    for (Transform* c : Controller()->transform()->children())
      if (c->gameObject()->alive() && c->gameObject()->name() == name) return c->gameObject();
    return nullptr;
  }
  bool IsPlayingOn(const std::string& objectName) {
    // A missing child gives false as well, so a false result alone does not prove that the source
    // still exists.
    GameObject* go = Child(objectName);
    return go && go->GetComponent<AudioSource>()->isPlaying();
  }
};

TEST_F(AudioControllerCorvelTest, TheFacadeMakesOneKeptControllerWhosePoolSurvivesSceneChanges) {
  SceneManager::RegisterScene("Next", [] {});
  AudioManagerCorvel::PlayClickAudio();  // no "click" resource: a pooled source without a clip
  AudioManagerCorvel::PlayAudioClip("c1");
  AudioControllerCorvel* c = Controller();
  EXPECT_EQ(c->gameObject()->name(), "AudioControllerCorvel (Singleton)");
  SceneManager::LoadScene("Next");
  StepFrames(1);
  EXPECT_EQ(AudioControllerCorvel::Instance(), c);
  // The source for the missing click clip takes a pool place as well, though it never produced a
  // Started event.
  EXPECT_EQ(Children(), (std::vector<std::string>{"Clipclick", "Clipc1"}));
  EXPECT_TRUE(IsPlayingOn("Clipc1"));
  EXPECT_TRUE(Starts("click").empty());
}

TEST_F(AudioControllerCorvelTest, PoolKeepsFiveAndEvictsTheLeastRecentlyUsedDroppingItsAction) {
  std::vector<std::string> ended;
  // Each action records its clip's name, so the list shows whose action ran and how often.
  auto play = [&](const std::string& name) { AudioManagerCorvel::PlayAudioClip(name, [&ended, name] { ended.push_back(name); }); };
  for (int i = 1; i <= 5; ++i) play("c" + std::to_string(i));
  StepFrames(2);
  play("c1");  // used again: now the most recent
  play("c6");  // the sixth key: c2 is the least recently used
  StepFrames(1);
  // The children's order follows use, oldest first: the replay moved c1 behind c5, and c6 was
  // added last.
  EXPECT_EQ(Children(), (std::vector<std::string>{"Clipc3", "Clipc4", "Clipc5", "Clipc1", "Clipc6"}));
  StepSeconds(1.0);
  // The order in which the actions ran is not what is tested here, only which of them ran, and
  // that each ran once.
  std::sort(ended.begin(), ended.end());
  EXPECT_EQ(ended, (std::vector<std::string>{"c1", "c3", "c4", "c5", "c6"}))
      << "c2's action went with its source; c1's first action was replaced by its second";
}

TEST_F(AudioControllerCorvelTest, ReplayRestartsTheClipAndOnlyTheSecondActionRunsAfterTheFullLength) {
  int first = 0, second = 0;
  AudioManagerCorvel::PlayAudioClip("c1", [&] { ++first; });
  // The first play would end at 0.5 s; the replay at 0.3 s moves the end to 0.8 s. The checks fall
  // at 0.7 s, between the two, and at 0.9 s, after both.
  StepSeconds(0.3);
  AudioManagerCorvel::PlayAudioClip("c1", [&] { ++second; });
  const auto starts = Starts("c1");
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[1].clipTime, 0.0) << "played from its start";
  StepSeconds(0.4);  // past the first play's end
  EXPECT_EQ(first + second, 0);
  StepSeconds(0.2);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(AudioControllerCorvelTest, EndActionRunsAfterTheLengthInScaledTimeEvenWhenPausedInBetween) {
  int ended = 0;
  AudioManagerCorvel::PlayAudioClip("c1", [&] { ++ended; });
  StepSeconds(0.1);
  AudioManagerCorvel::PauseAudioClip("c1");
  EXPECT_FALSE(IsPlayingOn("Clipc1"));
  // The total is now 0.45 s, just short of the 0.5 s length; the next step brings it to 0.55 s.
  // The pause at 0.1 s has not moved the end.
  StepSeconds(0.35);
  EXPECT_EQ(ended, 0);
  StepSeconds(0.1);
  EXPECT_EQ(ended, 1);

  // Scaled time: at half speed the same clip's action needs twice the frames.
  Time::SetTimeScale(0.5f);
  AudioManagerCorvel::PlayAudioClip("c2", [&] { ++ended; });
  // At half speed 0.5 s of clip time takes 1 s of stepping, so the action is due between 0.9 s and
  // 1.1 s.
  StepSeconds(0.9);
  EXPECT_EQ(ended, 1);
  StepSeconds(0.2);
  EXPECT_EQ(ended, 2);
}

TEST_F(AudioControllerCorvelTest, MissingBuiltInClipPlaysNothingAndCallsNothingBack) {
  bool ended = false;
  AudioManagerCorvel::PlayAudioClip("nothing", [&] { ended = true; });
  StepSeconds(2);
  // The end action depends on a clip having been found; with no length to wait for, it is dropped
  // and not run at once.
  EXPECT_FALSE(ended);
  EXPECT_EQ(Children(), (std::vector<std::string>{"Clipnothing"}));
  EXPECT_TRUE(AudioMonitor::Where(AudioEventKind::Started).empty());
}

TEST_F(AudioControllerCorvelTest, StopAllClipsSilencesClipsAndTheirActionsButLeavesMusicPlaying) {
  int clipEnded = 0, musicEnded = 0;
  AudioManagerCorvel::PlayAudioClip("c1", [&] { ++clipEnded; });
  AudioManagerCorvel::PlayAudioClip("c2", [&] { ++clipEnded; });
  Controller()->PlayBGM("theme", "Audio/theme", 1, [&] { ++musicEnded; }, false);
  StepFrames(3);
  AudioManagerCorvel::StopAllClips();
  EXPECT_FALSE(IsPlayingOn("Clipc1"));
  EXPECT_FALSE(IsPlayingOn("Clipc2"));
  EXPECT_TRUE(IsPlayingOn("BGM_theme"));
  // Longer than the 0.5 s clips and the 1 s theme, so an end action that survived would have run
  // by now.
  StepSeconds(1.2);
  EXPECT_EQ(clipEnded, 0);
  EXPECT_EQ(musicEnded, 1) << "only stopping the music cancels its end action";
}

TEST_F(AudioControllerCorvelTest, StopBGMCancelsTheMusicActionAndLeavesClipsPlaying) {
  int clipEnded = 0, musicEnded = 0;
  AudioManagerCorvel::PlayAudioClip("c1", [&] { ++clipEnded; });
  Controller()->PlayBGM("theme", "Audio/theme", 1, [&] { ++musicEnded; }, false);
  StepFrames(2);
  AudioManagerCorvel::StopBGM();
  // The reference is cleared within the call, before another frame is stepped.
  EXPECT_EQ(Controller()->backgroundSource(), nullptr);
  EXPECT_TRUE(IsPlayingOn("Clipc1"));
  StepSeconds(1.5);
  EXPECT_EQ(clipEnded, 1);
  EXPECT_EQ(musicEnded, 0);
  // The music's object is removed as well, unlike a stopped clip's source, which stays in the
  // pool.
  EXPECT_EQ(CountChildren("BGM_theme"), 0);
}

TEST_F(AudioControllerCorvelTest, PlayBGMReplacesTheCurrentMusic) {
  AudioManagerCorvel::PlayBGM("theme");
  StepFrames(2);
  AudioManagerCorvel::PlayBGM("other");
  StepFrames(1);
  EXPECT_EQ(Children(), (std::vector<std::string>{"BGM_other"}));
  AudioSource* bgm = Controller()->backgroundSource();
  ASSERT_NE(bgm, nullptr);
  EXPECT_TRUE(bgm->isPlaying());
  EXPECT_TRUE(bgm->loop());
  // Replacing the music stops the old track exactly once; the new one starts only after that.
  EXPECT_EQ(AudioMonitor::Where(AudioEventKind::Stopped, {}, "theme").size(), 1u);
  AudioManagerCorvel::SetBGMVolume(0.25f);
  EXPECT_EQ(bgm->volume(), 0.25f);
  // The running music is stopped before the new name is looked up, so a failed lookup ends in
  // silence and not in the old track going on.
  AudioManagerCorvel::PlayBGM("missing");
  EXPECT_EQ(Controller()->backgroundSource(), nullptr) << "a name without music stops the music and plays nothing";
}

TEST_F(AudioControllerCorvelTest, ContentClipLoadsOncePerKeyAndServesTheLatestRequest) {
  InitStoreFromDirectory();
  int firstEnded = 0, secondEnded = 0;
  AudioManagerCorvel::PlayAudioClipInAssetBunle("Narration/", "a.ogg", [&] { ++firstEnded; });
  // Made before any frame is stepped, so the first request is still loading. The second takes over
  // its source and replaces its action.
  AudioManagerCorvel::PlayAudioClipInAssetBunle("Narration/", "a.ogg", [&] { ++secondEnded; });
  EXPECT_EQ(CountChildren("Narration/_a.ogg"), 1) << "a request for a key still loading makes no second source";
  ASSERT_TRUE(StepUntil([&] { return !Starts("a").empty(); }));
  EXPECT_EQ(Starts("a").size(), 1u);
  EXPECT_EQ(CountChildren("Narration/_a.ogg"), 1);
  // Past the clip's 0.5 s, so both actions would have run by now if the first had been kept.
  StepSeconds(0.6);
  EXPECT_EQ(firstEnded, 0);
  EXPECT_EQ(secondEnded, 1);

  // Pooled now: a replay starts at once, on the same source, without loading again.
  AudioManagerCorvel::PlayAudioClipInAssetBunle("Narration/", "a.ogg", [&] { ++firstEnded; });
  // No frame is stepped between the call and this check, so the start cannot have waited for a
  // load.
  EXPECT_EQ(Starts("a").size(), 2u);
  EXPECT_EQ(Starts("a")[0].sourceId, Starts("a")[1].sourceId);
}

TEST_F(AudioControllerCorvelTest, ContentClipThatFailsToLoadLeavesNoSourceAndNeverCallsBack) {
  // Added before the store is set up so that the catalogue lists it; the file is removed only
  // afterwards. In the other order the clip would fail the way the unknown one does.
  pack.Add("Narration/gone.ogg", "n/gone.wav", servicetest::Wav(0.5), "AudioClip");
  InitStoreFromDirectory();
  std::filesystem::remove(dataDir() + "/remote/n/gone.wav");  // listed, but the download will fail
  struct Case {
    const char* asset;
    const char* why;
  };
  for (const Case& c : {Case{"unknown.ogg", "not in the catalogue: fails at once"},
                        Case{"gone.ogg", "its file cannot be downloaded: fails later"}}) {
    SCOPED_TRACE(c.why);
    // An error logged by the previous case would satisfy the wait below at once.
    ClearLog();
    bool ended = false;
    AudioManagerCorvel::PlayAudioClipInAssetBunle("Narration/", c.asset, [&] { ended = true; });
    // A store clip's object is named after the folder, an underscore and the asset, here
    // "Narration/_unknown.ogg".
    const std::string key = std::string("Narration/_") + c.asset;
    ASSERT_TRUE(StepUntil([&] { return LogContains("Asset Load Error: "); }));
    // Gives the failed request's source a frame to disappear.
    StepFrames(1);
    EXPECT_EQ(CountChildren(key), 0);
    StepSeconds(1);
    EXPECT_FALSE(ended);
  }
  EXPECT_TRUE(Children().empty());
  EXPECT_TRUE(AudioMonitor::Where(AudioEventKind::Started).empty());
}

TEST_F(AudioControllerCorvelTest, StopAllClipsWhileAClipLoadsKeepsItFromStarting) {
  InitStoreFromDirectory();
  bool ended = false;
  AudioManagerCorvel::PlayAudioClipInAssetBunle("Narration/", "b.ogg", [&] { ended = true; });
  // The stop comes while there is no clip to silence yet, so it has to cancel the start that is
  // still pending.
  AudioManagerCorvel::StopAllClips();
  // Waits until the clip has reached its source. Without this the test could pass simply because
  // loading had not finished. The load itself is not cancelled, and the source stays in the pool.
  ASSERT_TRUE(StepUntil([&] {
    GameObject* go = Child("Narration/_b.ogg");
    return go && go->GetComponent<AudioSource>()->clip();
  }));
  StepSeconds(1);
  EXPECT_TRUE(Starts("b").empty());
  EXPECT_FALSE(ended);
}

TEST_F(AudioControllerCorvelTest, RandomPlaylistPlaysTheLabelsTracksOneAfterAnotherUntilStopped) {
  InitStoreFromDirectory();
  Download("ExercisesAudios/BGM/");
  // A fixed seed makes the choice of tracks the same on each run.
  Random::InitState(7);
  BGMPlayerCorvel bgm("ExercisesAudios/BGM/", 4);
  bgm.SetVolumne(0.4f);
  bgm.RandomLoopPlay();
  const std::map<std::string, double> lengths{{"bgm1", 0.25}, {"bgm2", 0.5}, {"bgm3", 0.75}, {"bgm4", 1.0}};
  auto tracks = [] {
    std::vector<AudioEvent> out;
    for (const AudioEvent& e : AudioMonitor::Where(AudioEventKind::Started))
      if (e.clip.rfind("bgm", 0) == 0) out.push_back(e);
    return out;
  };
  ASSERT_TRUE(StepUntil([&] { return tracks().size() >= 6; }));

  // A clip started meanwhile and stopped with StopAllClips does not end the playlist.
  AudioManagerCorvel::PlayAudioClip("c1");
  AudioManagerCorvel::StopAllClips();
  ASSERT_NE(Controller()->backgroundSource(), nullptr);
  EXPECT_TRUE(Controller()->backgroundSource()->isPlaying());
  const size_t before = tracks().size();
  // Two more tracks prove that the chain goes on, not just that the track playing at the time ran
  // out.
  ASSERT_TRUE(StepUntil([&] { return tracks().size() >= before + 2; }));

  const auto played = tracks();
  std::set<std::string> seen;
  for (size_t i = 0; i < played.size(); ++i) {
    ASSERT_TRUE(lengths.count(played[i].clip)) << played[i].clip;
    seen.insert(played[i].clip);
    if (i == 0) continue;
    // Each start is measured from the one before it. The lower bound allows only for rounding,
    // while the upper one grants three frames for the timer to fire and the next track to start.
    const double gap = played[i].realTime - played[i - 1].realTime;
    const double length = lengths.at(played[i - 1].clip);
    EXPECT_GE(gap, length - 1e-6) << "track " << i << " started before the previous one's length had passed";
    EXPECT_LE(gap, length + 3 * frameTime) << "track " << i;
  }
  // Only variety is asked for: a random choice may repeat a track, so expecting all four would be
  // too strict.
  EXPECT_GE(seen.size(), 2u) << "random tracks";
  AudioSource* source = Controller()->backgroundSource();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->volume(), 0.4f);
  EXPECT_FALSE(source->loop());
  // No frame has been stepped since the list was taken, so its last entry is the track on this
  // source.
  EXPECT_EQ(source->gameObject()->name(), "ExercisesAudios/BGM/_" + played.back().clip + ".ogg");
  EXPECT_EQ(source->transform()->parent(), nullptr) << "content music sits at the root of the current scene";

  bgm.Stop();
  const size_t stopped = tracks().size();
  // Longer than the longest track, 1 s, so a playlist still alive would have started another one
  // by now.
  StepSeconds(1.5);
  EXPECT_EQ(tracks().size(), stopped);
  EXPECT_EQ(Controller()->backgroundSource(), nullptr);
}

TEST_F(AudioControllerCorvelTest, ContentMusicGoesWithItsSceneButItsPlaylistGoesOnUntilStopBGM) {
  InitStoreFromDirectory();
  Download("ExercisesAudios/BGM/");
  SceneManager::RegisterScene("Next", [] {});
  int ended = 0;
  // The end notification is timed by the controller, which survives the scene change, and not by
  // the music's own object.
  AudioManagerCorvel::PlayBGMFromAssetBundle("ExercisesAudios/BGM/", "bgm1.ogg", 1, [&] { ++ended; });
  ASSERT_TRUE(StepUntil([&] { return Controller()->backgroundSource() != nullptr; }));
  SceneManager::LoadScene("Next");
  StepFrames(1);
  EXPECT_EQ(Controller()->backgroundSource(), nullptr) << "the music's object went with its scene";
  ASSERT_TRUE(StepUntil([&] { return ended == 1; })) << "its end notification still runs";

  // A playlist started in one scene plays its next track in the next scene.
  BGMPlayerCorvel bgm("ExercisesAudios/BGM/", 4);
  bgm.SetVolumne(1);
  bgm.RandomLoopPlay();
  ASSERT_TRUE(StepUntil([&] { return Controller()->backgroundSource() != nullptr; }));
  SceneManager::LoadScene("Next");
  StepFrames(1);
  // The playing track went with the old scene, so a source here can only come from the playlist's
  // timer moving on to its next track.
  ASSERT_TRUE(StepUntil([&] { return Controller()->backgroundSource() != nullptr; })) << "the next track starts";
  EXPECT_TRUE(Controller()->backgroundSource()->isPlaying());
  EXPECT_EQ(Controller()->backgroundSource()->gameObject()->scene().name(), "Next");
  AudioManagerCorvel::StopBGM();
  // Taken after the stop, and compared after more than the longest track's length.
  const size_t started = AudioMonitor::Where(AudioEventKind::Started).size();
  StepSeconds(1.5);
  EXPECT_EQ(Controller()->backgroundSource(), nullptr);
  EXPECT_EQ(AudioMonitor::Where(AudioEventKind::Started).size(), started) << "StopBGM ends the playlist";

  // Built-in music sits on the controller and plays on across the change.
  AudioManagerCorvel::PlayBGM("theme");
  SceneManager::LoadScene("Next");
  StepFrames(2);
  // This source was made under the controller, which is kept across scene loads, so it is still
  // there and playing.
  ASSERT_NE(Controller()->backgroundSource(), nullptr);
  EXPECT_TRUE(Controller()->backgroundSource()->isPlaying());
}

TEST_F(AudioControllerCorvelTest, SettingsAwareClipPlaysOnlyWhileTheStartUpObjectExistsWithSoundOn) {
  struct Case {
    const char* what;
    bool setOwner;
    bool destroyOwner;
    bool soundOn;
    bool plays;
  };
  const Case cases[] = {
      {"no start-up object", false, false, true, false},
      {"sound on", true, false, true, true},
      {"sound off", true, false, false, false},
      {"start-up object destroyed", true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case plays the same clip, so starts left from the case before would spoil the count.
    AudioMonitor::Clear();
    // Clears the owner and switch of the previous case; the case without a start-up object depends
    // on it.
    AudioManagerCorvel::SetSoundSwitch(nullptr, nullptr);
    if (c.setOwner) {
      GameObject* owner = GameObject::Create("GlobalScript");
      const bool on = c.soundOn;
      // The value is captured by copy because the switch is kept and called after this block has
      // ended.
      AudioManagerCorvel::SetSoundSwitch(owner, [on] { return on; });
      // The switch would still answer true here, so silence shows that the owner's existence is
      // checked on its own.
      if (c.destroyOwner) Object::DestroyImmediate(owner);
    }
    AudioManagerCorvel::PlayAudioClipBaseOnSettings("c1");
    EXPECT_EQ(Starts("c1").size(), c.plays ? 1u : 0u);
  }
}

}  // namespace
