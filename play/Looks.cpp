/*
 * Gives nodes their visible and audible side by adding engine components to them or reusing those
 * already there. The rig calls from AttachRig to SetText have empty bodies, while the sprite and
 * sound calls do real work. Sound plays one-shots through a source on the node itself, whereas
 * SoundLoop keeps each loop on a child named after the sound, which is how StopSoundLoop finds it
 * again.
 */
#include "play/Looks.h"

#include <vector>

#include "art/sound/SoundLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"

namespace grainfall {

// Rigs come with the art's rig library: until a node carries a rig these requests (kept by the
// rules' own records: the bird's tracks, the worm's animation) have nothing to drive yet.
void Looks::AttachRig(engine::Node&, const std::string&) {}
void Looks::Animate(engine::Node&, int, const std::string&, bool) {}
void Looks::Queue(engine::Node&, int, const std::string&, bool) {}
void Looks::SetTimeScale(engine::Node&, float) {}
void Looks::SetSkin(engine::Node&, const std::string&) {}
void Looks::PlayState(engine::Node&, const std::string&) {}
void Looks::Play(engine::Node&, const std::string&) {}
void Looks::SetText(engine::Node&, const std::string&, const std::string&) {}

void Looks::AttachSprite(engine::Node& node, const std::string& lookId) {
  if (lookId.empty()) return;
  node.AddComponent<engine::SpriteRenderer>()->look = lookId;
}

// Switches off the renderers, not the nodes, so Sound and SoundLoop still pass their active check
// on a hidden node.
void Looks::HideSprites(engine::Node& node) {
  std::vector<engine::SpriteRenderer*> sprites;
  node.GetComponentsInChildren(sprites, true);
  for (engine::SpriteRenderer* sprite : sprites) sprite->SetEnabled(false);
}

void Looks::Sound(engine::Node& node, const std::string& sound) {
  if (!node.IsActiveInHierarchy()) return;
  std::shared_ptr<const engine::AudioClip> clip = art::SoundLibrary::Get(sound);
  if (!clip) return;
  engine::AudioSource* source = node.GetComponent<engine::AudioSource>();
  if (source == nullptr) source = node.AddComponent<engine::AudioSource>();
  source->PlayOneShot(std::move(clip));
}

void Looks::SoundLoop(engine::Node& node, const std::string& sound) {
  if (!node.IsActiveInHierarchy()) return;
  std::shared_ptr<const engine::AudioClip> clip = art::SoundLibrary::Get(sound);
  if (!clip) return;
  // One child per sound lets several loops run on a node and be stopped separately; a repeated
  // call reuses the child and its source.
  engine::Node* holder = nullptr;
  for (const auto& child : node.Children())
    if (child->GetName() == sound) holder = child.get();
  if (holder == nullptr) holder = engine::Node::Create(sound, &node);
  engine::AudioSource* source = holder->GetComponent<engine::AudioSource>();
  if (source == nullptr) source = holder->AddComponent<engine::AudioSource>();
  source->SetClip(std::move(clip));
  source->SetLoop(true);
  source->Play();
}

// Has no active check, so a loop can be stopped after its node was switched off. The child stays
// for the next SoundLoop.
void Looks::StopSoundLoop(engine::Node& node, const std::string& sound) {
  for (const auto& child : node.Children())
    if (child->GetName() == sound)
      if (engine::AudioSource* source = child->GetComponent<engine::AudioSource>()) source->Stop();
}

engine::Node* Looks::CopyFree(const engine::Node& visual, bool worldScale) {
  engine::Node* copy = engine::Node::Create(visual.GetName(), nullptr);
  copy->SetPosition(visual.GetPosition());
  copy->SetRotation(visual.GetRotation());
  // The copy has no parent to scale it: a visual of local scale 1 under a parent scaled by 2 gets
  // 2 with worldScale, and 1 without.
  copy->SetLocalScale(worldScale ? visual.GetLossyScale() : visual.localScale());
  if (const auto* sprite = visual.GetComponent<engine::SpriteRenderer>()) {
    auto* look = copy->AddComponent<engine::SpriteRenderer>();
    look->look = sprite->look;
    look->size = sprite->size;
    look->color = sprite->color;
  }
  return copy;
}

}  // namespace grainfall
