#include "play/Looks.h"

namespace grainfall {

// The rig, particle and sound components are attached by the art work; until a node carries
// them these requests have nothing to drive.
void Looks::AttachSprite(engine::Node&, const std::string&) {}
void Looks::AttachRig(engine::Node&, const std::string&) {}
void Looks::Animate(engine::Node&, int, const std::string&, bool) {}
void Looks::Queue(engine::Node&, int, const std::string&, bool) {}
void Looks::SetTimeScale(engine::Node&, float) {}
void Looks::SetSkin(engine::Node&, const std::string&) {}
void Looks::PlayState(engine::Node&, const std::string&) {}
void Looks::Play(engine::Node&, const std::string&) {}
void Looks::Sound(engine::Node&, const std::string&) {}
void Looks::HideSprites(engine::Node&) {}
void Looks::SetText(engine::Node&, const std::string&, const std::string&) {}

engine::Node* Looks::CopyFree(const engine::Node& visual, bool worldScale) {
  engine::Node* copy = engine::Node::Create(visual.GetName(), nullptr);
  copy->SetPosition(visual.GetPosition());
  copy->SetRotation(visual.GetRotation());
  copy->SetLocalScale(worldScale ? visual.GetLossyScale() : visual.localScale());
  return copy;
}

}  // namespace grainfall
