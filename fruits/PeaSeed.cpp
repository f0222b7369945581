#include "fruits/PeaSeed.h"

#include <nlohmann/json.hpp>

namespace grainfall {

float PeaSeed::HowIsPointIn(engine::Vec3 point) const {
  const float d = (GetNode().GetPosition() - point).Length();
  return 0.9f * d / (GetNode().GetLossyScale().x * GetRadius());
}

void PeaSeed::WormGetOut() {
  // The pea itself turns as it rolls; the worm's socket is set to look out the pod's way.
  if (engine::Node* worm = GetParts().worm.Get())
    if (engine::Node* socket = worm->GetParent()) socket->SetRotation(wormAngle);
  Seed::WormGetOut();
}

void PeaSeed::WriteSnapshotFields(nlohmann::json& entry) const {
  Seed::WriteSnapshotFields(entry);
  entry["podNumber"] = podNumber;
  entry["positionInPea"] = positionInPea;
  entry["movementDirection"] = movementDirection;
  entry["wormAngle"] = wormAngle;
}

}  // namespace grainfall
