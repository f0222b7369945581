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

engine::Node* Looks::CopyFree(const engine::Node& visual, bool worldScale) {
  engine::Node* copy = engine::Node::Create(visual.GetName(), nullptr);
  copy->SetPosition(visual.GetPosition());
  copy->SetRotation(visual.GetRotation());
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
