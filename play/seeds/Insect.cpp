#include "play/seeds/Insect.h"

#include <limits>

#include "play/looks/Looks.h"

namespace grainfall {

void Insect::Start() {
  // It buzzes from the moment it first shows until it is eaten.
  if (!eaten) Looks::SoundLoop(GetNode(), "buzz");
}

void Insect::Update() {
  // The body stays upright in the world however its carrier turns.
  if (engine::Node* body = bodyAnimation.Get()) body->SetRotation(0);
}

float Insect::HowIsPointIn(engine::Vec3 point) const {
  if (eaten) return std::numeric_limits<float>::infinity();
  const float d = (GetNode().GetPosition() - point).Length();
  return d / (GetNode().GetLossyScale().x * 0.2f);
}

bool Insect::IsArrowShown() const {
  const engine::Node* arrow = tutorArrow.Get();
  return arrow != nullptr && arrow->IsActiveSelf();
}

void Insect::WasEaten() {
  if (eaten) return;
  eaten = true;
  Looks::Play(GetNode(), "pshik");
  Looks::Sound(GetNode(), "peck");
  Looks::StopSoundLoop(GetNode(), "buzz");
  if (engine::Node* body = bodyAnimation.Get()) body->SetActive(false);
  if (engine::Node* arrow = tutorArrow.Get(); arrow != nullptr && arrow->IsActiveSelf()) arrow->SetActive(false);
}

}  // namespace grainfall
