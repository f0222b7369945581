#include "play/looks/StrikeFeedback.h"

#include "core/CosmeticRandom.h"
#include "engine/core/Node.h"
#include "engine/render/Renderer.h"
#include "play/camera/CameraBehavior.h"
#include "play/level/Level.h"
#include "play/looks/LookEffects.h"
#include "play/looks/Looks.h"
#include "play/looks/RenderSquash.h"
#include "play/looks/SeedPop.h"
#include "play/seeds/Seed.h"

namespace grainfall {

using engine::Node;

namespace {

constexpr float kPopDistance = 0.5f;
constexpr float kPopSpinMax = 70;

/// The look a peck takes off the seed: its grain, or the flesh quad of a cell.
Node* PoppedLook(const Seed& seed) {
  const Seed::Parts& parts = seed.GetParts();
  Node* look = seed.IsMeshSeed() ? parts.mesh.Get() : parts.good.Get();
  return look != nullptr && look->IsActiveInHierarchy() ? look : nullptr;
}

void PopLook(Seed& seed, Level& level) {
  Node* look = PoppedLook(seed);
  if (look == nullptr) return;
  const engine::Vec3 from = level.GetCenterOfTheWorld()->GetPosition();
  engine::Vec2 outward = (look->GetPosition() - from).xy();
  outward = outward.Length() > 1e-4f ? outward.Normalized() : engine::Vec2{0, 1};
  Node* copy = Looks::CopyFree(*look, true);
  copy->SetName("seedPop");
  // Over the bird, as the sparks are: the grain leaves past the beak.
  std::vector<engine::Renderer*> renderers;
  copy->GetComponentsInChildren(renderers, true);
  for (engine::Renderer* r : renderers) r->sortingOrder = LookEffects::kSortingOrder - 1;
  copy->AddComponent<SeedPop>(outward, kPopDistance * look->GetLossyScale().y,
                              CosmeticRandom::Sign() * CosmeticRandom::Range(kPopSpinMax * 0.4f, kPopSpinMax));
}

void SquashFruit(Level& level) {
  Node* holder = level.GetSeedHolder();
  Node& target = holder != nullptr ? *holder : level.GetNode();
  RenderSquash* squash = level.GetNode().GetComponent<RenderSquash>();
  if (squash == nullptr) squash = level.GetNode().AddComponent<RenderSquash>(&target);
  squash->Kick();
}

}  // namespace

void StrikeFeedback::GoodPeck(Seed& seed, Level& level) {
  PopLook(seed, level);
  Looks::Play(seed.GetNode(), "peckCrumbs");
  SquashFruit(level);
  if (CameraBehavior* camera = CameraBehavior::Instance()) camera->Nudge();
}

void StrikeFeedback::Miss(Node& owner, engine::Vec3 beak, bool quiet) {
  // One marker, kept under the owner, moved to each strike point: its emitter puffs there.
  Node* point = owner.FindChild("strikePoint");
  if (point == nullptr) point = Node::Create("strikePoint", &owner);
  point->SetPosition(beak);
  Looks::Play(*point, "missPuff");
  Looks::Play(*point, "missDust");
  if (!quiet) Looks::Sound(*point, "miss");
}

}  // namespace grainfall
