/*
 * Holds the level behaviour that does not depend on the fruit: what the settings promise, the
 * worm's coins, the colour switch, the clearing of the fruit and the shake after a failed attack.
 * ColorSwitch, Clean and FailAttack each start a routine that works over several frames. The
 * colour switch shares the seed counter with normal play, so every seed it adds must be taken off
 * once or not at all if it has been eaten or taken out. Gameplay is told of each stage and of the
 * end when the counter runs out.
 */
#include "play/level/Level.h"

#include <nlohmann/json.hpp>

#include "core/MainManager.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "play/flow/Gameplay.h"
#include "play/bird/Hen.h"
#include "play/looks/Looks.h"

namespace grainfall {

using engine::Node;
using engine::Vec3;

Level::Level(const LevelSettings& s) : settings(s) {}

// The position is ignored here: the level's own node is the holder wherever the hen lands.
Node* Level::GetHenHolder(Vec3) { return &GetNode(); }

Seed::SeedType Level::PowerUpSeedType() const {
  switch (settings.gameplayChangingSeedType) {
    case LevelSettings::GCST_UFO: return Seed::SeedType::UFO;
    case LevelSettings::GCST_Freeze: return Seed::SeedType::Freeze;
    case LevelSettings::GCST_Fire:
    case LevelSettings::GCST_None: break;
  }
  // Fire is also the answer for GCST_None; Promised().powerUp tells the two apart.
  return Seed::SeedType::Fire;
}

Level::Promise Level::Promised() const {
  Promise p;
  p.bombs = settings.bombsAmount;
  p.bad = settings.badSeedsAmount;
  p.powerUp = settings.gameplayChangingSeedType != LevelSettings::GCST_None;
  p.insect = settings.insectPresent;
  return p;
}

void Level::WormEaten(int wormSize) {
  // Only sizes 5, 3 and 1 pay, as many coins as the size. Sizes 4 and 2 pay nothing but still
  // lower the counter.
  if (wormSize == 5 || wormSize == 3 || wormSize == 1)
    if (MainManager* main = MainManager::GetInstance()) main->CoinsEarned(wormSize);
  --wormCounter;
  if (Gameplay* gameplay = Gameplay::Instance()) gameplay->RefreshWorm();
}

void Level::ColorSwitch() { StartRoutine(ColorSwitchCoroutine()); }

engine::Routine Level::ColorSwitchCoroutine() {
  // A second colour seed while a switch runs restarts the three seconds; it converts only the
  // seeds still bad, so each seed is counted in once and out once. A seed a bomb or laser has
  // already taken off the count (its blast lands a moment later) is left out both ways.
  colorSwitchGeneration++;
  // Each run keeps its own number and compares it after every wait. An older run then leaves
  // without ending the effect or converting seeds back, and the newest one owns the timer.
  const int generation = colorSwitchGeneration;
  if (Gameplay* gameplay = Gameplay::Instance()) gameplay->StartColorSwitch();
  for (Seed* seed : badSeeds)
    if (seed->GetSeedState() != Seed::SeedState::Eaten && seed->GetSeedType() == Seed::SeedType::Bad &&
        !seed->IsTakenOut()) {
      seed->ConvertIn();
      IncreaseSeedCounter(seed);
    }
  colorSwitchTimer = 3;
  while (colorSwitchTimer > 0.4f) {
    // Stopping at 0.4 gives the closing stage its full length after a slow frame: with 0.5 left, a
    // frame of 0.25 leaves 0.4, not 0.25.
    colorSwitchTimer = std::max(0.4f, colorSwitchTimer - engine::Time::deltaTime);
    co_await engine::NextFrame();
    if (generation != colorSwitchGeneration) co_return;
  }
  // The switch runs 2.6 seconds in full; this call opens its last 0.4 seconds, and
  // DisableColorSwitch closes them.
  if (Gameplay* gameplay = Gameplay::Instance()) gameplay->EndColorSwitch();
  while (colorSwitchTimer > 0) {
    colorSwitchTimer = std::max(0.0f, colorSwitchTimer - engine::Time::deltaTime);
    co_await engine::NextFrame();
    if (generation != colorSwitchGeneration) co_return;
  }
  if (Gameplay* gameplay = Gameplay::Instance()) gameplay->DisableColorSwitch();
  // The list is still that of the bad seeds, so those in it that are now Good are the converted
  // ones.
  for (Seed* seed : badSeeds)
    if (seed->GetSeedState() != Seed::SeedState::Eaten && seed->GetSeedType() == Seed::SeedType::Good &&
        !seed->IsTakenOut()) {
      seed->ConvertOut();
      DecreaseSeedCounter(seed);
    }
  // Converted seeds may have been all that kept the counter above 0. Turning them back can empty
  // it without a seed being eaten, so the end is checked here too.
  if (goodSeedCounter <= 0)
    if (Gameplay* gameplay = Gameplay::Instance()) gameplay->Finish(false);
}

void Level::Clean() { StartRoutine(CleanCoroutine()); }

engine::Routine Level::CleanCoroutine() {
  engine::Ref<Node> insectNode;
  if (Insect* present = insect.Get()) insectNode = &present->GetNode();
  // The level lets go of the insect at once, while the node kept above still flies out and is
  // destroyed at the end.
  insect.Reset();
  const float duration = 1;
  float timer = 0;
  struct Piece {
    engine::Ref<Node> node;
    float speed;
    float spin;
  };
  std::vector<Piece> pieces;
  for (Seed* seed : seeds) {
    if (seed->GetSeedState() == Seed::SeedState::Eaten) continue;
    // The copies fly; the seeds themselves stay in place and are hidden below.
    Node* copy = seed->TakeSeed();
    const float speed = engine::Random::Range(9.0f, 12.0f);
    const float spin = engine::Random::Range(-20.0f, 20.0f);
    pieces.push_back({copy, speed, spin});
  }
  Looks::HideSprites(GetNode());
  // Seeds drawn by rigs vanish too; the bird on its holder keeps its own.
  for (Seed* seed : seeds) Looks::HideRigs(seed->GetNode());
  while (timer < duration) {
    // The last step is cut to the time left: at 0.95 a frame of 0.1 counts as 0.05. The steps add
    // up to one second, so a piece with speed 9 moves 9 units at any frame rate.
    const float dt = std::min(engine::Time::deltaTime, duration - timer);
    timer += dt;
    const Vec3 centre = GetCenterOfTheWorld()->GetPosition();
    for (Piece& piece : pieces)
      if (Node* n = piece.node.Get()) {
        const engine::Vec2 away = (n->GetPosition() - centre).xy().Normalized();
        n->SetPosition(n->GetPosition() + Vec3(away * (piece.speed * dt)));
        n->Rotate(piece.spin * dt);
      }
    if (Node* n = insectNode.Get()) {
      const engine::Vec2 away = (n->GetPosition() - centre).xy().Normalized();
      n->SetPosition(n->GetPosition() + Vec3(away * (5.0f * dt)));
    }
    co_await engine::NextFrame();
  }
  for (Piece& piece : pieces) engine::Destroy(piece.node.Get());
  engine::Destroy(insectNode.Get());
}

void Level::FailAttack() { StartRoutine(Shake()); }

engine::Routine Level::Shake() {
  float time = 0;
  const float period = 0.1f;
  const float amplitude = 0.1f;
  engine::Ref<Node> holder = GetSeedHolder();
  if (!holder) co_return;
  // Without a hen the direction stays zero and the shake moves nothing.
  Vec3 direction{};
  if (Hen* hen = Hen::Instance()) {
    const engine::Vec2 d = (holder->GetPosition() - hen->GetNode().GetPosition()).xy().Normalized();
    direction = Vec3(d);
  }
  // A Raspberry takes the offset through `shift`, and its holder's position is left alone.
  const bool movingFruit = GetFruitType() == Raspberry;
  auto apply = [&](Vec3 offset) {
    if (movingFruit) {
      shift = offset;
    } else if (Node* h = holder.Get()) {
      h->SetLocalPosition(offset);
    }
  };
  while (time < period) {
    time += engine::Time::deltaTime;
    // Half a sine wave away from the hen and back: 0.1 at 0.05 seconds, 0 again at 0.1.
    apply(direction * (std::sin(time / period * engine::kPi) * amplitude));
    co_await engine::NextFrame();
  }
  // The last frame can overshoot the period: at 0.12 seconds the offset is about -0.06. This puts
  // the fruit back exactly.
  apply({});
}

const char* Level::FruitTypeName(FruitType type) {
  switch (type) {
    case Corn: return "Corn";
    case Pea: return "Pea";
    case Watermelon: return "Watermelon";
    case Garnet: return "Garnet";
    case Raspberry: return "Raspberry";
    case Blackberry: return "Blackberry";
    case Cherry: return "Cherry";
    case Rotator: return "Rotator";
    case Pistachio: return "Pistachio";
    case Almond: return "Almond";
    case Hazelnut: return "Hazelnut";
    case Durian: return "Durian";
    case Apple: return "Apple";
  }
  return "Corn";
}

void Level::WriteSnapshot(nlohmann::json& root) const {
  nlohmann::json list = nlohmann::json::array();
  for (const Seed* seed : seeds) {
    nlohmann::json entry = nlohmann::json::object();
    seed->WriteSnapshotFields(entry);
    list.push_back(std::move(entry));
  }
  nlohmann::json bug = {{"present", false}};
  if (const Insect* present = insect.Get()) {
    const Vec3 p = present->GetNode().GetPosition();
    bug = {{"present", true}, {"isGood", present->IsGood()}, {"eaten", present->IsEaten()},
           {"arrow", present->IsArrowShown()}, {"x", p.x}, {"y", p.y}};
  }
  Gameplay* gameplay = Gameplay::Instance();
  nlohmann::json level = {{"number", gameplay != nullptr ? gameplay->GetLevelNumber() : currentLevel},
                          {"class", ClassName()},
                          {"fruitType", FruitTypeName(GetFruitType())},
                          {"goodSeedCounter", goodSeedCounter},
                          {"goodSeedsOnStart", goodSeedsOnStart},
                          {"wormCounter", wormCounter},
                          {"seedsWidth", settings.seedsWidth},
                          {"colorSwitchProgress", GetColorSwichProgress()},
                          {"seeds", std::move(list)},
                          {"insect", std::move(bug)}};
  // Must come before the move below, which empties `level`.
  WriteClassSnapshot(level);
  root["level"] = std::move(level);
}

}  // namespace grainfall
