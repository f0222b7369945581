/*
 * Drives an audio component on a node through the engine and checks what a null backend records.
 * Disabling the component, hiding its node or destroying the node must end the sound, and a
 * disabled source must refuse to start one. The last tests go through the engine itself, for its
 * snapshot and for frames run under a time scale.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/AudioTestClips.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

using testkit::MakeClip;

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    auto backend = std::make_unique<NullAudioBackend>();
    null_ = backend.get();
    mixer_ = std::make_unique<AudioMixer>(std::move(backend));
    node_ = Node::Create("Music");
    source_ = node_->AddComponent<AudioSource>(*mixer_);
    source_->SetClip(MakeClip("music", 30.0f));
    source_->SetLoop(true);
  }
  // Runs before the fixture's members are destroyed, so mixer_ still exists while the engine lets
  // go of what was given a reference to it.
  void TearDown() override { Engine::Get().Reset(); }

  NullAudioBackend* null_ = nullptr;
  std::unique_ptr<AudioMixer> mixer_;
  Node* node_ = nullptr;
  AudioSource* source_ = nullptr;
};

TEST_F(AudioSourceTest, SoundStopsWhenDisabledOrHidden) {
  source_->Play();
  ASSERT_TRUE(source_->IsPlaying());
  source_->SetEnabled(false);
  EXPECT_FALSE(source_->IsPlaying());

  source_->SetEnabled(true);
  source_->Play();
  node_->SetActive(false);
  EXPECT_FALSE(source_->IsPlaying());
}

TEST_F(AudioSourceTest, SoundStopsWhenDestroyedAtTheEndOfTheFrame) {
  source_->Play();
  Engine::Get().QueueDestroy(node_);
  EXPECT_TRUE(source_->IsPlaying()) << "a destroyed node answers until the frame ends";
  // Destruction happens inside this frame. Afterwards node_ and source_ must not be used, so the
  // remaining checks go through the backend.
  Engine::Get().RunFrame(1.0 / 60.0);
  EXPECT_EQ(null_->Events().back().kind, NullAudioBackend::EventKind::Stop);
  EXPECT_EQ(null_->LiveSourceCount(), 0);
}

TEST_F(AudioSourceTest, DisabledSourceRefusesToPlay) {
  source_->SetEnabled(false);
  LogCapture log;
  source_->Play();
  source_->PlayOneShot(MakeClip("coin", 0.2f));
  EXPECT_TRUE(null_->Events().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot play"));
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsEachTimeItIsEnabled) {
  source_->SetPlayOnAwake(true);
  // The source is already enabled when the flag is set, so it has to be switched off and on for
  // the flag to take effect.
  source_->SetEnabled(false);
  source_->SetEnabled(true);
  EXPECT_TRUE(source_->IsPlaying());
}

TEST_F(AudioSourceTest, SnapshotShowsWhatPlays) {
  source_->SetGroup("MusicVolume");
  source_->SetPitch(0.5f);
  source_->Play();
  // Entries under "audio" are keyed by the node's name, here "Music".
  nlohmann::json audio = Engine::Get().BuildSnapshot()["audio"]["Music"];
  EXPECT_EQ(audio["clip"], "music");
  EXPECT_EQ(audio["playing"], true);
  EXPECT_EQ(audio["group"], "MusicVolume");
  EXPECT_FLOAT_EQ(audio["pitch"].get<float>(), 0.5f);
}

TEST_F(AudioSourceTest, AudioSystemKeepsRealTimeUnderATimeScale) {
  Engine::Get().AddSystem(std::make_unique<AudioSystem>(*mixer_));
  // The fixture's clip loops and would never end, so looping is turned off.
  source_->SetLoop(false);
  source_->SetClip(MakeClip("fireworks", 0.5f));
  source_->Play();
  Time::timeScale = 0.5f;
  // 27 frames make 0.45 s of real time, just short of the 0.5 s clip, and 6 more make 0.55 s.
  // Counted in scaled time the total would be only 0.275 s and the clip would still be playing at
  // the last check.
  for (int frame = 0; frame < 27; ++frame) Engine::Get().RunFrame(1.0 / 60.0);
  EXPECT_TRUE(source_->IsPlaying());
  for (int frame = 0; frame < 6; ++frame) Engine::Get().RunFrame(1.0 / 60.0);
  EXPECT_FALSE(source_->IsPlaying()) << "half a second of real time has passed";
}

}  // namespace
}  // namespace engine
