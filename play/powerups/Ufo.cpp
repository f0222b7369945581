/*
 * Keeps a short history of the bird's place and angle and sends a saucer along it to shoot good
 * seeds. While the saucer is up, Update adds a sample per frame; the Flight routine, started by
 * Launch, reads them back through FollowBirdPath, picks a seed with FindTarget and fires. Samples
 * are held relative to the fruit's centre, so the path turns with the fruit. After its last shot
 * Flight calls Finish, which clears the flag that gates the recording.
 */
#include "play/powerups/Ufo.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "play/bird/Hen.h"
#include "play/camera/CameraBehavior.h"
#include "play/flow/Gameplay.h"
#include "play/level/Level.h"
#include "play/looks/Looks.h"
#include "play/seeds/Seed.h"

namespace grainfall {

using engine::Node;
using engine::Vec3;
using SeedType = Seed::SeedType;
using SeedState = Seed::SeedState;

namespace {
constexpr const char* kStartSound = "ufo_start";  // arrival and departure
constexpr const char* kIdleSound = "ufo";         // the hum while it flies
constexpr const char* kAttackSound = "ufo_shot";
}  // namespace

void Ufo::Launch(engine::Ref<Node> newSaucer) {
  saucer = std::move(newSaucer);
  flight = controller.StartRoutine(Flight());
}

void Ufo::Stop() { controller.StopRoutine(flight); }

void Ufo::RecordSample(size_t index) {
  Level* level = controller.GetCurrentLevel();
  Hen* hen = Hen::Instance();
  if (level == nullptr || hen == nullptr || index >= memories.size()) return;
  Node* centre = level->GetCenterOfTheWorld();
  const engine::Vec2 local = centre->InverseTransformPoint(hen->GetNode().GetPosition().xy());
  memories[index] = Vec3(local, static_cast<float>(engine::Time::time));
  // Relative to the centre, as the place is; FollowBirdPath adds the centre's rotation of the
  // moment back on.
  angleMemories[index] = hen->GetNode().GetRotation() - centre->GetRotation();
}

void Ufo::Update() {
  if (!inTheSky || memories.empty()) return;
  // Runs from the old end so each sample is copied before it is overwritten; the other way would
  // spread the newest over the whole array.
  for (size_t i = memories.size() - 1; i > 0; --i) {
    memories[i] = memories[i - 1];
    angleMemories[i] = angleMemories[i - 1];
  }
  RecordSample(0);
}

engine::Routine Ufo::Flight() {
  Looks::Sound(controller.GetNode(), kStartSound);
  // At 60 frames a second 300 samples reach back 5 seconds; by the fifth shot the delay is 1 + 4 ×
  // 0.5 = 3 seconds.
  memories.assign(pathSamples, Vec3{});
  angleMemories.assign(pathSamples, 0.0f);
  for (size_t i = 0; i < memories.size(); ++i) RecordSample(i);
  inTheSky = true;
  shots = 0;
  Looks::SoundLoop(controller.GetNode(), kIdleSound);  // the hum while it flies
  Level* level = controller.GetCurrentLevel();
  Node* ship = saucer.Get();
  if (level == nullptr || ship == nullptr) {
    Finish();
    co_return;
  }
  Looks::Animate(*ship, 0, "start", false);
  Looks::Queue(*ship, 0, "fly", true);
  if (Node* sky = space.Get()) {
    sky->SetActive(true);
    sky->SetPosition(level->GetStartPosition());
    Looks::Animate(*sky, 0, "appear", false);
    Looks::Queue(*sky, 0, "idle", true);
  }
  ship->SetParent(level->GetCenterOfTheWorld(), true);
  if (CameraBehavior* camera = CameraBehavior::Instance()) camera->Push(ship->GetRotation() - 90);
  co_await engine::Seconds(1);
  // The saucer flies the bird's own path 1 s behind it, half a second further behind per shot.
  float delay = 1;
  while (shots < shotsPerFlight) {
    level = controller.GetCurrentLevel();
    ship = saucer.Get();
    if (level == nullptr || ship == nullptr) co_return;
    FollowBirdPath(*ship, delay);
    Seed* target = FindTarget(*ship);
    if (target == nullptr) {
      co_await engine::NextFrame();
      continue;
    }
    // The seed may be gone after the wait, so it is held by a Ref and looked up again, as the
    // level is.
    engine::Ref<Seed> aimed = target;
    Looks::Animate(*ship, 0, "fire", false);
    Looks::Queue(*ship, 0, "fly", true);
    co_await engine::Seconds(0.15);
    level = controller.GetCurrentLevel();
    target = aimed.Get();
    if (level == nullptr || target == nullptr) co_return;
    // The bird (or its fire) may have eaten the seed while the saucer aimed: then the shot has
    // nothing to hit, and counting it would take a second seed off the good count.
    if (!IsTarget(*level, *target)) continue;
    level->ShrinkFruit(target);
    target->WasShoot();
    Looks::Sound(controller.GetNode(), kAttackSound);
    level->GoodSeedEaten();
    if (level->SeedsLeft() <= 0) controller.Finish(false);
    co_await engine::Seconds(0.35);
    ++shots;
    // The saucer hangs still for the two waits of a shot, 0.15 + 0.35 = 0.5 seconds, so this much
    // more delay lets it go on from about where it stopped.
    delay += 0.5f;
  }
  Finish();
}

void Ufo::FollowBirdPath(Node& ship, float delay) {
  Level* level = controller.GetCurrentLevel();
  if (level == nullptr) return;
  Node* centre = level->GetCenterOfTheWorld();
  const float then = static_cast<float>(engine::Time::time) - delay;
  // From the newest end: the first sample older than `then`, blended towards the next newer one.
  for (size_t k = 1; k < memories.size(); ++k) {
    // With time 10 and delay 1, the moment sought is 9; samples at 8.98 and 9.02 give f = 0.5.
    // When no sample is old enough, the ship stays where it is.
    if (!(memories[k].z < then)) continue;
    const Vec3 a = memories[k], b = memories[k - 1];
    const float span = b.z - a.z;
    const float f = span > 0 ? (then - a.z) / span : 0.0f;
    ship.SetPosition(Vec3(centre->TransformPoint(engine::Vec2::Lerp(a.xy(), b.xy(), f)), 0));
    const float c = centre->GetRotation();
    ship.SetRotation(engine::Lerp(angleMemories[k] + c, angleMemories[k - 1] + c, f) + 90);
    return;
  }
}

// Asked twice for a shot: by FindTarget to choose the seed, and by Flight once the aiming wait is
// over. Respawn seeds count as good here.
bool Ufo::IsTarget(Level& level, Seed& seed) {
  const bool good = seed.GetSeedType() == SeedType::Good || seed.GetSeedType() == SeedType::Respawn;
  return good && seed.GetSeedState() == SeedState::Default && !seed.IsTakenOut() && level.IsSeedAccesible(&seed) &&
         seed.IsOpened();
}

Seed* Ufo::FindTarget(Node& ship) {
  Level* level = controller.GetCurrentLevel();
  if (level == nullptr) return nullptr;
  // Takes the first match in the level's order, which need not be the nearest.
  for (Seed* seed : level->GetAllSeeds())
    if (IsTarget(*level, *seed) && seed->HowIsPointIn(ship.GetPosition()) < 0.5f) return seed;
  return nullptr;
}

void Ufo::Finish() {
  Node& sounds = controller.GetNode();
  Looks::StopSoundLoop(sounds, kIdleSound);
  Looks::Sound(sounds, kStartSound);
  if (Node* sky = space.Get()) Looks::Animate(*sky, 0, "disappear", false);
  if (Node* ship = saucer.Get()) Looks::Animate(*ship, 0, "disappear", false);
  // Ends the recording; the path and the shot count stay as they are until the next flight resets
  // them.
  inTheSky = false;
}

void Ufo::WriteSnapshot(nlohmann::json& controllerState) const {
  nlohmann::json where = nullptr;
  if (const Node* ship = saucer.Get(); ship != nullptr && inTheSky) {
    const Vec3 p = ship->GetPosition();
    where = {{"x", p.x}, {"y", p.y}, {"rotation", ship->GetRotation()}};
  }
  controllerState["isUFOInTheSky"] = inTheSky;
  controllerState["ufoShots"] = shots;
  controllerState["ufo"] = where;
}

}  // namespace grainfall
