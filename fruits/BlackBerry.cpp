#include "fruits/BlackBerry.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/Resources.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "fruits/FruitData.h"
#include "fruits/FruitRoutines.h"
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

namespace {
bool Contains(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }
int Next(int i, int n) { return i + 1 == n ? 0 : i + 1; }
int Previous(int i, int n) { return i - 1 < 0 ? n - 1 : i - 1; }
bool Gone(const Seed* seed) { return seed->GetSeedState() == SeedState::Eaten || seed->GetSeedState() == SeedState::Respawn; }
}  // namespace

BlackBerry::BlackBerry(const LevelSettings& s, const BlackBerrySettings& b, const Parts& p)
    : Level(s), berry(b), seedHolder(p.seedHolder), henHolder(p.henHolder), middle(p.middle), middleSecond(p.middleSecond) {}

// ---------------------------------------------------------------- layout

void BlackBerry::Init() {
  const float r = settings.radius;
  for (Node* body : {middle.Get(), middleSecond.Get()})
    if (body != nullptr) body->SetLocalScale({2 * r, 2 * r, 1});
  if (Hen* hen = Hen::Instance()) hen->correction = {};
  const int n = settings.seedsAmount;
  if (n < 1) return;
  // Seeded from the game's running time, not the clock: a berry tried again lays out anew.
  layoutSeed = static_cast<int>(std::lround(engine::Time::time * 1000.0));
  engine::Random::InitState(layoutSeed);
  LayOut(n, ChooseIndices(n));
  if (settings.insectPresent) StartRoutine(InsectAppearCoroutine());
  // Worms come whatever card the level shows.
  wormCoroutine = StartRoutine(WormCoroutine());
  wormCounter = 3;
  goodSeedsOnStart = goodSeedCounter;
}

BlackBerry::SpecialIndices BlackBerry::ChooseIndices(int n) {
  SpecialIndices s;
  auto addNeighbours = [&](int c) {
    // Two specials can share a neighbour; the place counts once towards the bad seeds asked for.
    for (int neighbour : {Next(c, n), Previous(c, n)})
      if (!Contains(s.bad, neighbour)) s.bad.push_back(neighbour);
  };
  if (settings.gameplayChangingSeedType != LevelSettings::GCST_None) {
    s.g = engine::Random::Range(0, n);
    addNeighbours(s.g);
  }
  SpecialPlaces::DrawOnRing(n, s.g, s.bombs, settings.bombsAmount, {&s.bombs}, addNeighbours);
  SpecialPlaces::DrawOnRing(n, s.g, s.lasers, berry.laserSeedsAmount, {&s.lasers, &s.bombs}, addNeighbours);
  // The berry shows what its template promises: when the draws came short, or a special landed
  // next to another across the seam, the specials are spread over the ring afresh.
  SpecialPlaces::Keep({0, n, -1, s.g >= 0 ? s.g : n - 1},
                      {{&s.bombs, settings.bombsAmount, true}, {&s.lasers, berry.laserSeedsAmount, true}}, s.bad, s.g,
                      addNeighbours);
  for (int draws = 0; draws < 100 && static_cast<int>(s.bad.size()) < settings.badSeedsAmount; ++draws) {
    const int c = engine::Random::Range(0, n);
    if (Contains(s.bad, c) || Contains(s.bombs, c)) continue;
    if (c != s.g && !Contains(s.lasers, c)) s.bad.push_back(c);
  }
  return s;
}

void BlackBerry::LayOut(int n, const SpecialIndices& s) {
  float sum = 0;
  for (int i = 0; i < n; ++i) {
    const bool special = Contains(s.bombs, i) || Contains(s.lasers, i) || i == s.g;
    angleSizes.push_back(special ? 100.0f : engine::Random::Range(90.0f, 110.0f));
    sum += angleSizes.back();
  }
  for (float& w : angleSizes) w *= 360.0f / sum;
  for (int i = 0; i < n; ++i) {
    const float w = angleSizes[static_cast<size_t>(i)];
    angles.push_back(i == 0 ? w / 2 : angles.back() + angleSizes[static_cast<size_t>(i - 1)] / 2 + w / 2);
  }
  const engine::Template* prefab = Resources::Load(berry.seedPrefab);
  Node* holder = seedHolder.Get();
  if (prefab == nullptr || holder == nullptr) return;
  const float r = settings.radius;
  const float count = static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    Node* node = engine::Instantiate(*prefab, holder);
    Seed* seed = node != nullptr ? node->GetComponentInChildren<Seed>(true) : nullptr;
    if (seed == nullptr) continue;
    SeedType type = SeedType::Respawn;
    if (Contains(s.bad, i)) {
      type = SeedType::Bad;
      badSeeds.push_back(seed);
    } else if (Contains(s.bombs, i)) {
      type = SeedType::Bomb;
    } else if (Contains(s.lasers, i)) {
      type = SeedType::Laser;
    } else if (i == s.g) {
      type = PowerUpSeedType();
    } else {
      ++goodSeedCounter;
    }
    // A special drupelet leaves no empty socket once it is used.
    seed->notResp = type == SeedType::Bomb || type == SeedType::Laser || i == s.g;
    seed->InitType(type);
    const float a = angles[static_cast<size_t>(i)];
    const float w = angleSizes[static_cast<size_t>(i)];
    node->SetLocalPosition({r * std::sin(a * engine::kDeg2Rad), r * std::cos(a * engine::kDeg2Rad), 0});
    node->SetLocalRotation(-a);
    const float scale = (20.0f / count) * r * (w / (360.0f / count));
    node->SetLocalScale({scale, scale, 1});
    seeds.push_back(seed);
  }
}

// ---------------------------------------------------------------- movement and the bird

void BlackBerry::Update() {
  if (Gameplay* gameplay = Gameplay::Instance(); gameplay != nullptr && gameplay->IsPaused()) return;
  UpdateMovement();
}

void BlackBerry::UpdateMovement() {
  const float dt = engine::Time::deltaTime;
  if (Node* holder = seedHolder.Get()) holder->Rotate(settings.speed * dt);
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
  const auto it = std::find(seeds.begin(), seeds.end(), bomb);
  if (it == seeds.end()) return;
  const int n = static_cast<int>(seeds.size());
  const int bombIndex = static_cast<int>(it - seeds.begin());
  std::vector<Seed*> neighbours;
  for (int direction : {+1, -1}) {
    int k = bombIndex;
    for (int step = 0; step < 2; ++step) {
      k = direction > 0 ? Next(k, n) : Previous(k, n);
      Seed* seed = seeds[static_cast<size_t>(k)];
      if (Gone(seed)) continue;  // an eaten or regrowing place still counts as a step
      neighbours.push_back(seed);
      seed->MarkTakenOut();
      if (seed->GetSeedType() == SeedType::Good) {
        GoodSeedEaten();
      } else if (seed->GetSeedType() == SeedType::Respawn) {
        GoodSeedEaten();
        seed->StopRespawn();  // a drupelet a bomb destroys never grows back
      } else if (seed->GetSeedType() == SeedType::Bad && seed->GetSeedState() == SeedState::Worm) {
        WormEaten(seed->GetWormSize());
      }
    }
  }
  StartRoutine(ExplodeCoroutine(std::move(neighbours)));
}

engine::Routine BlackBerry::ExplodeCoroutine(std::vector<Seed*> neighbours) {
  return FruitRoutines::FlyApart(std::move(neighbours));
}

int BlackBerry::LaserHuyak(Seed* laser) {
  const int n = static_cast<int>(seeds.size());
  int c = 0;
  for (Seed* seed : seeds) {
    const SeedType t = seed->GetSeedType();
    if ((t == SeedType::Good || t == SeedType::Bad || t == SeedType::Respawn) && seed->GetSeedState() == SeedState::Default) ++c;
  }
  // Never a bomb or the UFO seed; another laser, a freeze or fire seed, or this laser may be hit.
  std::vector<Seed*> chosen;
  while (static_cast<int>(chosen.size()) < std::min(5, c)) {
    Seed* seed = seeds[static_cast<size_t>(engine::Random::Range(0, n))];
    if (seed->GetSeedType() == SeedType::Bomb || seed->GetSeedType() == SeedType::UFO || Gone(seed)) continue;
    if (std::find(chosen.begin(), chosen.end(), seed) != chosen.end()) continue;
    chosen.push_back(seed);
  }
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
                                     if (SeedsLeft() <= 0)
                                       if (Gameplay* gameplay = Gameplay::Instance()) gameplay->Finish(false);
                                   });
}

// ---------------------------------------------------------------- insect and worms

engine::Routine BlackBerry::InsectAppearCoroutine() {
  return FruitRoutines::InsectAppear(this, Resources::Load(berry.insectPrefab), settings.radius,
                                     [this](Node* arrived) { insect = arrived->GetComponent<Insect>(); });
}

engine::Routine BlackBerry::WormCoroutine() {
  return FruitRoutines::Worms(this, [](int) { return true; });
}

void BlackBerry::WriteClassSnapshot(nlohmann::json& level) const {
  level["layoutSeed"] = layoutSeed;
  int regrowing = 0;
  for (const Seed* seed : seeds) regrowing += seed->GetSeedState() == SeedState::Respawn;
  level["regrowing"] = regrowing;
}

// ---------------------------------------------------------------- template and data

BlackBerrySettings BlackBerry::ReadSettings(const engine::DataReader& e, const LevelSettings& settings) {
  BlackBerrySettings b;
  b.laserSeedsAmount = e.Int("laserSeedsAmount", 0, 200);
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
    Node* henPivot = Node::Create("henPivot", root);
    parts.henHolder = Node::Create("henHolder", henPivot);
    root->AddComponent<BlackBerry>(settings, berry, parts);
    return root;
  }};
}

void BlackBerry::RegisterClass() {
  Resources::Register("BlackBerrySeed", MakeSeedTemplate("blackberry"));
  LevelClasses::Register(LevelClass{"BlackBerry", Level::Blackberry, {0, 0.5f, 0},
                                    [](const engine::DataReader& entry, const LevelSettings& settings) {
                                      return MakeTemplate(settings, ReadSettings(entry, settings));
                                    }});
}

}  // namespace grainfall
