/*
 * Plays clips through voices and reads the outcome from a null backend, which logs events and
 * keeps the state of each source. A voice's volume and pitch and its group's level meet in the
 * source that the backend plays; the master volume goes to the listener instead. Time advances
 * only when a test calls Update, so positions and endings can be calculated exactly. The later
 * tests cover shared clip uploads, freed sources, a replaced backend and a voice that outlives its
 * mixer.
 */
#include "engine/audio/AudioVoice.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/audio/AudioTestClips.h"

namespace engine {
namespace {

using testkit::MakeClip;
using Kind = NullAudioBackend::EventKind;

/// A mixer on a null backend that the test can inspect.
class AudioVoiceTest : public ::testing::Test {
 protected:
  AudioVoiceTest() {
    auto backend = std::make_unique<NullAudioBackend>();
    // The mixer owns the backend once it is moved in; the tests keep this plain pointer to look
    // inside.
    null_ = backend.get();
    mixer_ = std::make_unique<AudioMixer>(std::move(backend));
  }
  /// State of the last source that started playing.
  NullAudioBackend::SourceState LastStarted() const {
    // Searches from the newest event backwards, because events of other kinds may follow the
    // start. The result is a copy of the source's present state, not of the values at the moment
    // it started.
    for (auto it = null_->Events().rbegin(); it != null_->Events().rend(); ++it) {
      if (it->kind == Kind::Start) return *null_->Source(it->source);
    }
    ADD_FAILURE() << "nothing started";
    return {};
  }

  NullAudioBackend* null_ = nullptr;
  std::unique_ptr<AudioMixer> mixer_;
};

TEST_F(AudioVoiceTest, PitchVolumeAndGroupLevelReachTheBackend) {
  struct Case {
    const char* group;
    float groupDb;
    float volume;
    float pitch;
    float expectedGain;
  };
  // The expected gain is the voice's volume times the group's gain: in the third row -6.0206 dB
  // gives 0.5, and 0.5 times the volume 0.5 is 0.25. The last row shows that a muted group still
  // starts its sound, at gain 0.
  const Case cases[] = {
      {"ShotsVolume", 0.0f, 1.0f, 1.0f, 1.0f},
      {"ShotsVolume", -6.0206f, 1.0f, 1.5f, 0.5f},
      {"MusicVolume", -6.0206f, 0.5f, 0.5f, 0.25f},
      {"MusicVolume", -80.0f, 1.0f, 2.0f, 0.0f},
  };
  for (const Case& c : cases) {
    mixer_->SetFloat(c.group, c.groupDb);
    AudioVoice voice(*mixer_);
    voice.SetClip(MakeClip("tone", 1.0f));
    voice.SetGroup(c.group);
    voice.SetVolume(c.volume);
    voice.SetPitch(c.pitch);
    voice.Play();
    NullAudioBackend::SourceState state = LastStarted();
    EXPECT_EQ(state.clip, "tone");
    EXPECT_NEAR(state.gain, c.expectedGain, 1e-5f) << c.group << " " << c.groupDb << " dB";
    EXPECT_FLOAT_EQ(state.pitch, c.pitch);
    mixer_->SetFloat(c.group, 0.0f);
  }
}

TEST_F(AudioVoiceTest, ChangesReachASoundWhilePlaying) {
  AudioVoice music(*mixer_);
  music.SetClip(MakeClip("music", 30.0f));
  music.SetGroup("MusicVolume");
  music.SetLoop(true);
  music.SetVolume(0.8f);
  music.Play();
  AudioVoice shot(*mixer_);
  shot.SetClip(MakeClip("peck", 30.0f));
  shot.Play();
  // Only the two Play calls have logged anything so far, so the first event belongs to the music
  // and the last to the shot.
  AudioSourceId musicSource = null_->Events().front().source;
  AudioSourceId shotSource = null_->Events().back().source;

  mixer_->SetFloat("MusicVolume", -6.0206f);
  // The voice's volume 0.8 times the group's new gain 0.5. After SetVolume(0.5) further down the
  // product is 0.25, so either factor can change without losing the other.
  EXPECT_NEAR(null_->Source(musicSource)->gain, 0.4f, 1e-5f);
  EXPECT_FLOAT_EQ(null_->Source(shotSource)->gain, 1.0f) << "another group must not change";

  music.SetPitch(0.5f);
  music.SetVolume(0.5f);
  EXPECT_FLOAT_EQ(null_->Source(musicSource)->pitch, 0.5f);
  EXPECT_NEAR(null_->Source(musicSource)->gain, 0.25f, 1e-5f);

  mixer_->SetFloat("MusicVolume", -80.0f);
  EXPECT_EQ(null_->Source(musicSource)->gain, 0.0f);
  EXPECT_TRUE(music.IsPlaying()) << "a muted group keeps its sounds going";
}

TEST_F(AudioVoiceTest, StopAndFinishEndPlayback) {
  AudioVoice voice(*mixer_);
  EXPECT_FALSE(voice.IsPlaying());
  voice.Play();
  EXPECT_FALSE(voice.IsPlaying()) << "no clip, nothing to play";

  voice.SetClip(MakeClip("click", 0.5f));
  voice.Play();
  EXPECT_TRUE(voice.IsPlaying());
  voice.Stop();
  EXPECT_FALSE(voice.IsPlaying());
  EXPECT_EQ(null_->Events().back().kind, Kind::Stop);

  voice.SetPitch(2.0f);  // half a second of clip takes a quarter second at double speed
  voice.Play();
  // 0.2 s at double speed uses 0.4 s of the 0.5 s clip. The next 0.1 s takes it past the end,
  // which is logged as Finish, whereas the earlier call to Stop was logged as Stop.
  null_->Update(0.2f);
  EXPECT_TRUE(voice.IsPlaying());
  null_->Update(0.1f);
  EXPECT_FALSE(voice.IsPlaying());
  EXPECT_EQ(null_->Events().back().kind, Kind::Finish);
}

TEST_F(AudioVoiceTest, LoopKeepsPlayingPastItsEndAndPauseHoldsIt) {
  AudioVoice voice(*mixer_);
  voice.SetClip(MakeClip("ufo", 0.5f));
  voice.SetLoop(true);
  voice.Play();
  AudioSourceId source = null_->Events().back().source;
  // 1.3 s into a 0.5 s loop is two full rounds and 0.3 s of the third.
  mixer_->Update(1.3f);
  EXPECT_TRUE(voice.IsPlaying());
  EXPECT_NEAR(null_->Source(source)->position, 0.3f, 1e-4f);
  voice.Pause();
  EXPECT_FALSE(voice.IsPlaying());
  EXPECT_TRUE(voice.IsPaused());
  mixer_->Update(0.1f);
  EXPECT_NEAR(null_->Source(source)->position, 0.3f, 1e-4f) << "a paused sound holds its place";
  voice.UnPause();
  EXPECT_TRUE(voice.IsPlaying());
}

TEST_F(AudioVoiceTest, PitchIsClampedAboveZero) {
  AudioVoice voice(*mixer_);
  voice.SetClip(MakeClip("blink", 1.0f));
  voice.Play();
  AudioSourceId source = null_->Events().back().source;
  // Zero, a negative value and a positive value below the minimum all end at kMinPitch, both in
  // the voice's own setting and in the source that is already playing.
  for (float pitch : {0.0f, -1.0f, 0.001f}) {
    voice.SetPitch(pitch);
    EXPECT_FLOAT_EQ(voice.Pitch(), AudioBackend::kMinPitch) << pitch;
    EXPECT_FLOAT_EQ(null_->Source(source)->pitch, AudioBackend::kMinPitch) << pitch;
  }
  EXPECT_FLOAT_EQ(AudioBackend::ClampPitch(-3.0f), AudioBackend::kMinPitch);
  EXPECT_FLOAT_EQ(AudioBackend::ClampGain(4.0f), 1.0f);
}

TEST_F(AudioVoiceTest, OneShotsOverlapScaleAndStopWithTheSource) {
  AudioVoice voice(*mixer_);
  voice.SetVolume(0.5f);
  auto coin = MakeClip("coin", 1.0f);
  voice.PlayOneShot(coin, 0.5f);
  voice.PlayOneShot(coin, 1.0f);
  ASSERT_EQ(null_->Events().size(), 2u);
  EXPECT_NE(null_->Events()[0].source, null_->Events()[1].source) << "one-shots overlap";
  // A one-shot's gain is the voice's volume 0.5 times its own scale 0.5.
  EXPECT_NEAR(null_->Events()[0].gain, 0.25f, 1e-5f);
  EXPECT_FALSE(voice.IsPlaying()) << "one-shots are not the source's clip";

  mixer_->SetFloat("ShotsVolume", -6.0206f);
  // The second one-shot has scale 1, so its gain falls from 0.5 to 0.25 with the group. The voice
  // was given no group, so this also shows that it belongs to "ShotsVolume" by default and that
  // one-shots already sounding follow level changes.
  EXPECT_NEAR(null_->Source(null_->Events()[1].source)->gain, 0.25f, 1e-5f);

  voice.Stop();
  EXPECT_FALSE(null_->Source(null_->Events()[0].source)->playing);
  EXPECT_FALSE(null_->Source(null_->Events()[1].source)->playing);

  // No time passes in this loop, so none of the 1 s coins can finish. Staying within the limit
  // means taking over sources that are still sounding.
  for (int i = 0; i < AudioVoice::kMaxOneShots * 3; ++i) voice.PlayOneShot(coin);
  EXPECT_LE(null_->LiveSourceCount(), AudioVoice::kMaxOneShots) << "one-shot sources are reused";
}

TEST_F(AudioVoiceTest, ClipIsUploadedOnceAndSourcesAreFreed) {
  auto clip = MakeClip("star", 1.0f);
  {
    AudioVoice first(*mixer_);
    AudioVoice second(*mixer_);
    first.SetClip(clip);
    second.SetClip(clip);
    EXPECT_EQ(null_->UploadCount(), 0) << "uploading waits for the first play";
    first.Play();
    first.Play();
    second.Play();
    second.PlayOneShot(clip);
    // Two voices, a repeated Play and a one-shot all share one clip object, so the backend
    // receives its samples once.
    EXPECT_EQ(null_->UploadCount(), 1);
  }
  // The mixer is still alive here, so the sources were freed by the end of the two voices.
  EXPECT_EQ(null_->LiveSourceCount(), 0);
}

TEST_F(AudioVoiceTest, UnknownGroupWarnsAndPlaysAtMasterLevel) {
  LogCapture log;
  AudioVoice voice(*mixer_);
  voice.SetGroup("Ambience");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Ambience"));
  voice.SetClip(MakeClip("buzz", 1.0f));
  voice.Play();
  EXPECT_FLOAT_EQ(LastStarted().gain, 1.0f);
}

TEST_F(AudioVoiceTest, MasterVolumeGoesOnTheListenerAndSurvivesABackendSwap) {
  mixer_->SetMasterVolume(0.3f);
  EXPECT_FLOAT_EQ(null_->ListenerGain(), 0.3f);
  AudioVoice voice(*mixer_);
  voice.SetClip(MakeClip("music", 10.0f));
  voice.Play();
  EXPECT_FLOAT_EQ(LastStarted().gain, 1.0f) << "master volume is not folded into source gains";

  auto replacement = std::make_unique<NullAudioBackend>();
  NullAudioBackend* next = replacement.get();
  mixer_->SetBackend(std::move(replacement));
  // LastStarted and the tests read through null_, so it has to follow the backend the mixer now
  // holds.
  null_ = next;
  EXPECT_FLOAT_EQ(next->ListenerGain(), 0.3f);
  // Replacing the backend directly does not resume the voice, unlike the hand-over by
  // AudioDeviceOpener. The voice stays usable and starts on the new backend at the next Play.
  EXPECT_FALSE(voice.IsPlaying());
  voice.Play();
  EXPECT_TRUE(voice.IsPlaying());
}

TEST(AudioVoiceLifetimeTest, VoiceOutlivingItsMixerFallsSilent) {
  auto mixer = std::make_unique<AudioMixer>();
  AudioVoice voice(*mixer);
  voice.SetClip(MakeClip("peck", 1.0f));
  voice.Play();
  // The mixer goes first on purpose. From here on the voice must notice that its mixer is gone:
  // Play and SetVolume may still be called, but nothing plays.
  mixer.reset();
  EXPECT_FALSE(voice.IsPlaying());
  voice.Play();
  voice.SetVolume(0.5f);
  EXPECT_FALSE(voice.IsPlaying());
}

}  // namespace
}  // namespace engine
