/*
 * Plays one of two looping tracks by showing its node and hiding the other, so the nodes' active
 * flags are the record of the choice. LevelStarted switches the flags and Start plays the chosen
 * track, or leaves a routine waiting when its clip is not made yet. That routine goes back through
 * Start once the clip is ready.
 */
#include "core/MusicManager.h"

#include <nlohmann/json.hpp>

#include "art/sound/SoundLibrary.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"

namespace grainfall {

using engine::Node;

namespace {

bool Shown(const engine::Ref<Node>& n) {
  Node* node = n.Get();
  return node != nullptr && node->IsActiveSelf();
}

/// A hidden child with a looping source in the music group; its clip is made when first played.
Node* Track(const char* name, Node* parent) {
  // The name is also the key under which Start asks the sound library for the clip.
  Node* node = Node::Create(name, parent);
  auto* source = node->AddComponent<engine::AudioSource>();
  source->SetGroup(engine::AudioMixer::kMusicGroup);
  source->SetLoop(true);
  // A track left active here would count as already chosen, and LevelStarted would return without
  // starting it.
  node->SetActive(false);
  return node;
}

}  // namespace

MusicManager::MusicManager(Node* musicNode, Node* fogmusicNode) : music(musicNode), fogmusic(fogmusicNode) {}

void MusicManager::LevelStarted(bool fogLevel) {
  const engine::Ref<Node>& chosen = fogLevel ? fogmusic : music;
  const engine::Ref<Node>& other = fogLevel ? music : fogmusic;
  if (Shown(chosen)) return;
  if (Node* n = other.Get()) n->SetActive(false);
  if (Node* n = chosen.Get()) Start(*n);
}

void MusicManager::Start(Node& track) {
  // Shown even before the clip exists: this marks the choice, so another level of the same kind
  // does not begin a second wait.
  track.SetActive(true);
  auto* source = track.GetComponent<engine::AudioSource>();
  if (source == nullptr) return;
  if (!source->Clip() && !art::SoundLibrary::IsReady(track.GetName())) {
    // Only one wait runs at a time, and a newer one replaces the track being waited for.
    StopRoutine(waiting);
    waitingTrack = &track;
    waiting = StartRoutine(PlayWhenMade());
    return;
  }
  if (!source->Clip()) source->SetClip(art::SoundLibrary::Get(track.GetName()));
  source->Play();
}

engine::Routine MusicManager::PlayWhenMade() {
  co_await engine::Until([this] {
    Node* track = waitingTrack.Get();
    // A destroyed track also ends the wait, which could otherwise go on for good.
    return track == nullptr || art::SoundLibrary::IsReady(track->GetName());
  });
  Node* track = waitingTrack.Get();
  waitingTrack = nullptr;
  // Only if the level's kind has not changed meanwhile.
  if (track != nullptr && track->IsActiveSelf()) Start(*track);
}

void MusicManager::SetPitch(float value) {
  pitch = value;
  // The hidden track takes the pitch too, so switching tracks keeps it.
  for (const engine::Ref<Node>* track : {&music, &fogmusic})
    if (Node* n = track->Get())
      if (auto* source = n->GetComponent<engine::AudioSource>()) source->SetPitch(value);
}

const char* MusicManager::PlayingTrack() const {
  if (Shown(music)) return "music";
  if (Shown(fogmusic)) return "fogmusic";
  return "";
}

void MusicManager::WriteSnapshot(nlohmann::json& root) const {
  const std::string playing = PlayingTrack();
  root["music"] = {{"playing", playing.empty() ? nlohmann::json(nullptr) : nlohmann::json(playing)}, {"pitch", pitch}};
}

void MusicManager::RegisterResource() {
  Resources::Register(kTypeName, engine::Template{kTypeName, [](Node* parent) {
                                                    Node* node = Node::Create(kTypeName, parent);
                                                    // The tracks are made first because the manager's
                                                    // constructor takes both.
                                                    Node* bright = Track("music", node);
                                                    Node* fog = Track("fogmusic", node);
                                                    node->AddComponent<MusicManager>(bright, fog);
                                                    return node;
                                                  }});
}

}  // namespace grainfall
