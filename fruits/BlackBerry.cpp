/*
 * Runs a level whose ordinary drupelets grow back after being eaten. Init draws the ring from a
 * recorded random seed and starts the worm routine and, if the level has one, the insect's; Update
 * then turns the ring, the bird's place and the insect. The seeds vector keeps ring order, which
 * the bomb relies on to find neighbours, and the lasers, combos and snapshot read the same list.
 * Bomb and laser differ in what they leave behind: a bombed drupelet stays gone, while a lasered
 * one regrows. Much of the motion and timing is delegated to FruitRoutines, with callbacks that
 * write results back here.
 */
#include "fruits/BlackBerry.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/Resources.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "fruits/FruitData.h"
#include "fruits/FruitRoutines.h"
#include "fruits/SeedRing.h"
#include "fruits/SpecialPlaces.h"
#include "play/bird/Hen.h"
#include "play/flow/Gameplay.h"
#include "play/level/LevelClasses.h"
#include "play/looks/Looks.h"
#include "play/seeds/SeedTemplate.h"

namespace grainfall {

using engine::Node;
using engine::Vec3;
using SeedType = Seed::SeedType;
using SeedState = Seed::SeedState;

BlackBerry::BlackBerry(const LevelSettings& s, const BlackBerrySettings& b, const Parts& p)
    : Level(s), berry(b), seedHolder(p.seedHolder), henHolder(p.henHolder), middle(p.middle), middleSecond(p.middleSecond) {}

// ---------------------------------------------------------------- layout

void BlackBerry::Init() {
  const float r = settings.radius;
  for (Node* body : {middle.Get(), middleSecond.Get()})
    if (body != nullptr) body->SetLocalScale({2 * r, 2 * r, 1});
  // The bird outlives this layout code's concerns, so its correction is cleared here, even for a
  // level without seeds.
  if (Hen* hen = Hen::Instance()) hen->correction = {};
  const int n = settings.seedsAmount;
  // Without seeds there is no ring to draw, and neither the insect nor the worm routine is
  // started.
  if (n < 1) return;
  // Seeded from the game's running time, not the clock: a berry tried again lays out anew.
  layoutSeed = static_cast<int>(std::lround(engine::Time::time * 1000.0));
  // Must come before the places are chosen and the widths drawn, so that layoutSeed, which the
  // snapshot reports, stands for the whole layout. At 12.3456 s the seed is 12346.
  engine::Random::InitState(layoutSeed);
  LayOut(n, SeedRing::Choose(n, settings, berry.laserSeedsAmount, 0, true));
  if (settings.insectPresent) StartRoutine(InsectAppearCoroutine());
  // Worms come whatever card the level shows.
  wormCoroutine = StartRoutine(WormCoroutine());
  wormCounter = 3;
  // Taken after LayOut, which is what counts the good drupelets.
  goodSeedsOnStart = goodSeedCounter;
}

// Works out all widths and centre angles first and then makes one seed for each place. If the seed
// template or the holder is missing, the angles are set but the ring stays empty and
// goodSeedCounter is not raised.
void BlackBerry::LayOut(int n, const SeedRing::Places& s) {
  angleSizes = SeedRing::DrawWidths(n, [&](int i) { return s.IsSpecial(i); }, 90.0f, 110.0f, 360.0f);
  angles = SeedRing::CentreAngles(angleSizes);
  const engine::Template* prefab = Resources::Load(berry.seedPrefab);
  Node* holder = seedHolder.Get();
  if (prefab == nullptr || holder == nullptr) return;
  for (int i = 0; i < n; ++i) {
    Node* node = engine::Instantiate(*prefab, holder);
    Seed* seed = node != nullptr ? node->GetComponentInChildren<Seed>(true) : nullptr;
    if (seed == nullptr) continue;
    // Ordinary places get the Respawn type instead of Good, which is why the counting below and
    // the laser's rules look for Respawn.
    const SeedType type = s.TypeAt(i, PowerUpSeedType(), SeedType::Respawn);
    if (type == SeedType::Bad) badSeeds.push_back(seed);
    if (type == SeedType::Respawn) ++goodSeedCounter;
    // A special drupelet leaves no empty socket once it is used.
    seed->notResp = type == SeedType::Bomb || type == SeedType::Laser || i == s.powerUp;
    seed->InitType(type);
    SeedRing::Place(*node, angles[static_cast<size_t>(i)], angleSizes[static_cast<size_t>(i)], settings.radius,
                    static_cast<float>(n), 20.0f);
    seeds.push_back(seed);
  }
}

// ---------------------------------------------------------------- movement and the bird

void BlackBerry::Update() {
  // Holds the ring, the bird's place and the insect still during a pause; with no Gameplay at all
  // they keep moving.
  if (Gameplay* gameplay = Gameplay::Instance(); gameplay != nullptr && gameplay->IsPaused()) return;
  UpdateMovement();
}

void BlackBerry::UpdateMovement() {
  const float dt = engine::Time::deltaTime;
  if (Node* holder = seedHolder.Get()) holder->Rotate(settings.speed * dt);
  // The parent is turned, not the holder itself, so that a holder out on the rim is carried around
  // the parent's origin instead of spinning on the spot.
  if (Node* h = henHolder.Get(); h != nullptr && h->GetParent() != nullptr) h->GetParent()->Rotate(settings.henSpeed * dt);
  if (Insect* present = insect.Get()) FruitRoutines::CircleInsect(*this, *present, settings.radius, settings.speed, dt);
}

Node* BlackBerry::GetHenHolder(Vec3) {
  return FruitRoutines::HenHolderOnRim(*this, henHolder.Get(), settings.radius);
}

Seed* BlackBerry::GetNextComboSeed(Seed* seed) {
  return FruitRoutines::NextComboSeed(seeds, seed);
}

// ---------------------------------------------------------------- bomb and laser

void BlackBerry::BombExplode(Seed* bomb) {
  // The bomb's place in the list is its place in the ring; a seed that is not in the list has no
  // neighbours here and does nothing.
  const auto it = std::find(seeds.begin(), seeds.end(), bomb);
  if (it == seeds.end()) return;
  const int n = static_cast<int>(seeds.size());
  const int bombIndex = static_cast<int>(it - seeds.begin());
  std::vector<Seed*> neighbours;
  for (int k : SeedRing::TwoEachSide(bombIndex, n)) {
    Seed* seed = seeds[static_cast<size_t>(k)];
    if (FruitRoutines::IsGone(seed)) continue;  // an eaten or regrowing place still counts as a step
    // Places that are gone are dropped, not replaced by ones further out, so a bomb beside eaten
    // drupelets hits fewer.
    neighbours.push_back(seed);
    FruitRoutines::TakeOut(*this, seed);
    if (seed->GetSeedType() == SeedType::Respawn) seed->StopRespawn();  // a drupelet a bomb destroys never grows back
  }
  StartRoutine(ExplodeCoroutine(std::move(neighbours)));
}

engine::Routine BlackBerry::ExplodeCoroutine(std::vector<Seed*> neighbours) {
  return FruitRoutines::FlyApart(std::move(neighbours));
}

// Picks the targets at once and returns how many there are, while the beams and the counting of
// eaten drupelets run later in the routine.
int BlackBerry::LaserHuyak(Seed* laser) {
  const int n = static_cast<int>(seeds.size());
  int c = 0;
  for (Seed* seed : seeds) {
    const SeedType t = seed->GetSeedType();
    // Only ordinary and bad drupelets in their default state set the number of beams, up to five.
    // The filter below admits more kinds: with three such drupelets left and a freeze seed beside
    // them, three beams are drawn for, and one may go to the freeze seed.
    if ((t == SeedType::Good || t == SeedType::Bad || t == SeedType::Respawn) && seed->GetSeedState() == SeedState::Default) ++c;
  }
  // Never a bomb or the UFO seed; another laser, a freeze or fire seed, or this laser may be hit.
  const std::vector<Seed*> chosen = FruitRoutines::DrawLaserTargets(seeds, n, std::min(5, c), [](const Seed* seed) {
    return seed->GetSeedType() != SeedType::Bomb && seed->GetSeedType() != SeedType::UFO && !FruitRoutines::IsGone(seed);
  });
  // The routine gets its own copy of the list, since chosen is still needed for the count
  // returned.
  StartRoutine(LaserExplodeCoroutine(laser, chosen));
  return static_cast<int>(chosen.size());
}

engine::Routine BlackBerry::LaserExplodeCoroutine(Seed* laser, std::vector<Seed*> neighbours) {
  // Only as the beams end are the hit drupelets counted: one the bird ate meanwhile, or one
  // showing a worm, is not. A drupelet a laser destroys grows back like a pecked one.
  return FruitRoutines::LaserBeams(laser, std::move(neighbours), Resources::Load(berry.laserPrefab),
                                   Resources::Load(berry.laserPrefabBoom), seedHolder.Get(),
                                   [this](const std::vector<Seed*>& hit) {
                                     for (Seed* seed : hit) {
                                       const SeedType t = seed->GetSeedType();
                                       if (seed->GetSeedState() == SeedState::Default &&
                                           (t == SeedType::Good || t == SeedType::Respawn))
                                         GoodSeedEaten();
                                     }
                                     // Tested once after the whole batch is counted, so a volley
                                     // that takes the last drupelets finishes the level a single
                                     // time.
                                     if (SeedsLeft() <= 0)
                                       if (Gameplay* gameplay = Gameplay::Instance()) gameplay->Finish(false);
                                   });
}

// ---------------------------------------------------------------- insect and worms

engine::Routine BlackBerry::InsectAppearCoroutine() {
  // insect stays unset until the routine reports the arrival, and UpdateMovement leaves it alone
  // until then.
  return FruitRoutines::InsectAppear(this, Resources::Load(berry.insectPrefab), settings.radius,
                                     [this](Node* arrived) { insect = arrived->GetComponent<Insect>(); });
}

engine::Routine BlackBerry::WormCoroutine() {
  // The filter accepts every index it is given, so this berry rules out no place for a worm.
  return FruitRoutines::Worms(this, [](int) { return true; });
}

void BlackBerry::WriteClassSnapshot(nlohmann::json& level) const {
  level["layoutSeed"] = layoutSeed;
  int regrowing = 0;
  // Each comparison adds 1 or 0, which makes the sum the number of places now growing back.
  for (const Seed* seed : seeds) regrowing += seed->GetSeedState() == SeedState::Respawn;
  level["regrowing"] = regrowing;
}

// ---------------------------------------------------------------- template and data

BlackBerrySettings BlackBerry::ReadSettings(const engine::DataReader& e, const LevelSettings& settings) {
  // Starts from the struct's defaults, which are passed along as fallbacks for the template and
  // body names. Problems go to the reader and reading continues, so one pass can report several of
  // them; the settings are returned even then.
  BlackBerrySettings b;
  b.laserSeedsAmount = e.Int("laserSeedsAmount", 0, 200);
  // Needs laserSeedsAmount already read, because the special seeds are checked together against
  // the ring.
  SpecialPlaces::CheckRing(e, settings, b.laserSeedsAmount, 0);
  b.seedPrefab = FruitData::TemplateName(e, "seedPrefab", b.seedPrefab);
  b.insectPrefab = FruitData::TemplateName(e, "insectPrefab", b.insectPrefab);
  b.laserPrefab = FruitData::TemplateName(e, "laserPrefab", b.laserPrefab);
  b.laserPrefabBoom = FruitData::TemplateName(e, "laserPrefabBoom", b.laserPrefabBoom);
  // The berry has two body layers, and both must be there.
  b.middle = e.StringOr("middle", b.middle);
  b.middleSecond = e.StringOr("middleSecond", b.middleSecond);
  if (b.middle.empty()) e.Fail("`middle` must name the berry's body (got \"\")");
  if (b.middleSecond.empty()) e.Fail("`middleSecond` must name the berry's second body layer (got \"\")");
  // The field may be left out or given as 0; another number is reported, not ignored.
  if (e.Has("colorSeedsAmount") && e.IntOr("colorSeedsAmount", 0) != 0)
    e.Fail("`colorSeedsAmount` must be 0: a blackberry has no colour seeds");
  return b;
}

engine::Template BlackBerry::MakeTemplate(const LevelSettings& settings, const BlackBerrySettings& berry) {
  return engine::Template{"BlackBerry", [settings, berry](Node* parent) {
    Node* root = Node::Create("BlackBerry", parent);
    Parts parts;
    parts.middleSecond = Node::Create("middleSecond", root);
    Looks::AttachSprite(*parts.middleSecond, berry.middleSecond);
    parts.middle = Node::Create("middle", root);
    Looks::AttachSprite(*parts.middle, berry.middle);
    parts.seedHolder = Node::Create("seedHolder", root);
    parts.henHolder = FruitRoutines::MakeHenHolder(*root);
    // The parts must be filled in before this, since the constructor takes its node references
    // from them.
    root->AddComponent<BlackBerry>(settings, berry, parts);
    return root;
  }};
}

void BlackBerry::RegisterClass() {
  Resources::Register("BlackBerrySeed", MakeSeedTemplate("blackberry"));
  LevelClasses::Register(LevelClass{"BlackBerry", Level::Blackberry, {0, 0.5f, 0},
                                    [](const engine::DataReader& entry, const LevelSettings& settings) {
                                      // The fields are read and checked when the level entry is
                                      // loaded, and the template keeps the result for building the
                                      // berry.
                                      return MakeTemplate(settings, ReadSettings(entry, settings));
                                    }});
}

}  // namespace grainfall
