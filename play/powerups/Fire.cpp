#include "play/powerups/Fire.h"

#include <nlohmann/json.hpp>

#include "play/bird/Hen.h"
#include "play/flow/Gameplay.h"
#include "play/level/Level.h"
#include "play/seeds/Insect.h"
#include "play/seeds/Seed.h"

namespace grainfall {

void Fire::Start() {
  counter = amount;
  if (Hen* hen = Hen::Instance()) hen->SetTrailActive(true);
  controller.SetMusicPitch(3);  // the music races with the bird
}

void Fire::Finish() {
  counter = 0;
  if (Hen* hen = Hen::Instance()) hen->SetTrailActive(false);
  controller.SetMusicPitch(1);
}

void Fire::Update() {
  if (counter <= 0) return;
  Level* level = controller.GetCurrentLevel();
  Hen* hen = Hen::Instance();
  if (level == nullptr || hen == nullptr) return;
  if (Seed* seed = SeedUnderBeak(*level, *hen)) {
    // The peck may end the level, which puts the fire out first: the count then goes below
    // zero for a moment and is set back to zero just below.
    controller.SeedPecked(seed);
    --counter;
  }
  if (counter <= 0) Finish();
}

Seed* Fire::SeedUnderBeak(Level& level, Hen& hen) const {
  if (Insect* insect = level.GetInsect(); insect != nullptr && insect->HowIsPointIn(hen.GetNode().GetPosition()) < 1)
    return nullptr;
  Seed* nearest = controller.NearestSeed(true).first;
  return nearest != nullptr && nearest->GetSeedType() != Seed::SeedType::Bad ? nearest : nullptr;
}

void Fire::WriteSnapshot(nlohmann::json& controllerState) const { controllerState["fireCounter"] = counter; }

}  // namespace grainfall
