#include "fruits/Garnet.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/Resources.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "fruits/SpecialPlaces.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "fruits/FruitData.h"
#include "fruits/FruitRoutines.h"
#include "fruits/SeedRing.h"
#include "play/bird/Hen.h"
#include "play/flow/Gameplay.h"
#include "play/level/LevelClasses.h"
#include "play/looks/Looks.h"
#include "play/seeds/Insect.h"
#include "play/seeds/SeedTemplate.h"

namespace grainfall {

using engine::Node;
using engine::Vec3;
using SeedType = Seed::SeedType;
using SeedState = Seed::SeedState;

namespace {

/// Sorting orders: the body under everything, covered rings under the ones outside them, and
/// the uncovered ring over the empty places of the rings already eaten.
constexpr int kBodyOrder = -85;
constexpr int kCoveredOrder = -60;
constexpr int kUncoveredOrder = -40;

void SetOrder(Node& node, int order) {
  for (const auto& component : node.Components())
    if (auto* renderer = dynamic_cast<engine::Renderer*>(component.get())) renderer->sortingOrder = order;
  for (const auto& child : node.Children()) SetOrder(*child, order);
}

/// Seeds of a covered ring lie in the shade of the ring outside them.
void SetShade(Node& node, bool covered) {
  std::vector<engine::SpriteRenderer*> sprites;
  node.GetComponentsInChildren(sprites, true);
  const engine::Color shade = covered ? engine::Color{0.55f, 0.45f, 0.5f, 1} : engine::Color::White();
  for (engine::SpriteRenderer* sprite : sprites) sprite->color = shade;
  std::vector<engine::SkeletonAnimation*> rigs;
  node.GetComponentsInChildren(rigs, true);
  for (engine::SkeletonAnimation* rig : rigs) rig->GetSkeleton().color = shade;
}
}  // namespace

Garnet::Garnet(const LevelSettings& s, GarnetSettings g, const Parts& p)
    : Level(s), garnet(std::move(g)), seedHolder(p.seedHolder), henHolder(p.henHolder), middle(p.middle),
      rows(garnet.seedsOnRadiuses) {}

// ---------------------------------------------------------------- layout


void Garnet::Init() {
  const float r = settings.radius;
  if (Node* m = middle.Get()) m->SetLocalScale({2.3f * r, 2.3f * r, 1});
  if (Node* h = henHolder.Get()) h->SetLocalPosition({0, -r, 0});
  goodSeedsOnRadiuses.assign(static_cast<size_t>(rows.Count()), 0);
  if (Hen* hen = Hen::Instance()) hen->correction = {};
  engine::Random::InitState(static_cast<int32_t>(std::lround(engine::Clock::SecondOfMinute() * 1000.0)));
  for (int k = 0; k < rows.Count(); ++k) PlaceRing(k, ChooseIndices(k));
  if (settings.insectPresent) StartRoutine(InsectAppearCoroutine());
  wormCoroutine = StartRoutine(WormCoroutine());
  goodSeedsOnStart = goodSeedCounter;
  wormCounter = 3;
  UpdateSeedVisual();
  // An outer ring with no good seed at all could never be cleared by eating.
  if (goodSeedCounter > 0) ClearEmptyRings();
}

SeedRing::Places Garnet::ChooseIndices(int k) {
  SeedRing::Places s;
  const SeedRows::RowCounts asked = SeedRows::CountsOf(garnet, k);
  const int start = rows.First(k);
  const int n = rows.Size(k);
  const int end = start + n;
  auto addNeighbours = [&](int c) {
    // On a ring of a single seed both neighbours are the seed itself, which keeps its own type;
    // two specials can share a neighbour, which counts once towards the bad seeds asked for.
    for (int neighbour : {c + 1 == end ? start : c + 1, c - 1 < start ? end - 1 : c - 1})
      if (neighbour != c && !SeedRing::Contains(s.bad, neighbour)) s.bad.push_back(neighbour);
  };
  if (k == 0 && settings.gameplayChangingSeedType != LevelSettings::GCST_None) {
    s.powerUp = engine::Random::Range(0, n);
    addNeighbours(s.powerUp);  // the first ring starts at 0, so the place is an index as well
  }
  // The term with g is tested only against an entry, so an empty list refuses nothing; with no
  // gameplay seed (g = -1) it keeps later specials of the first ring off places 0, 1 and 2.
  auto refuses = [&](const std::vector<int>& list, int c) {
    return std::any_of(list.begin(), list.end(), [&](int e) {
      return std::abs(s.powerUp - c) < 4 || std::abs(e - c) < 4 || std::abs(e - c + n) < 4;
    });
  };
  SpecialPlaces::DrawInRow(start, end, s.bombs, asked.bombs, {&s.bombs}, refuses, addNeighbours);
  SpecialPlaces::DrawInRow(start, end, s.lasers, asked.lasers, {&s.lasers, &s.bombs}, refuses, addNeighbours);
  SpecialPlaces::DrawInRow(start, end, s.colours, asked.colours, {&s.lasers, &s.bombs}, refuses, {});
  // The ring shows what its template promises: when the draws came short, or a special landed on
  // another, on the power-up seed or next to it, the ring's specials are spread afresh.
  // The power-up seed lies on the first ring, which starts at 0: its place is an index as well.
  SpecialPlaces::Keep({start, n, -1, s.powerUp},
                      {{&s.bombs, asked.bombs, true},
                       {&s.lasers, asked.lasers, true},
                       {&s.colours, asked.colours, false}},
                      s.bad, s.powerUp, addNeighbours);
  for (int draws = 0; draws < 100 && static_cast<int>(s.bad.size()) < asked.bad; ++draws) {
    const int c = engine::Random::Range(start, end);
    if (!SeedRing::Contains(s.bad, c) && !s.IsSpecial(c))
      s.bad.push_back(c);
  }
  return s;
}

void Garnet::PlaceRing(int k, const SeedRing::Places& s) {
  const engine::Template* prefab = Resources::Load(garnet.seedPrefab);
  Node* holder = seedHolder.Get();
  if (prefab == nullptr || holder == nullptr) return;
  const int start = rows.First(k);
  const std::vector<float> widths =
      SeedRing::DrawWidths(rows.Size(k), [&](int i) { return s.IsSpecial(start + i); }, 90.0f, 110.0f, 360.0f);
  const std::vector<float> centres = SeedRing::CentreAngles(widths);
  const float dist = settings.radius - garnet.radiusShift * static_cast<float>(k);
  for (size_t i = 0; i < widths.size(); ++i) {
    Node* node = engine::Instantiate(*prefab, holder);
    Seed* seed = node != nullptr ? node->GetComponentInChildren<Seed>(true) : nullptr;
    if (seed == nullptr) continue;
    // The power-up seed lies on the first ring, which starts at 0: its place is an index as well.
    const SeedType type = s.TypeAt(start + static_cast<int>(i), PowerUpSeedType(), SeedType::Good);
    if (type == SeedType::Bad) badSeeds.push_back(seed);
    if (type == SeedType::Good) {
      ++goodSeedsOnRadiuses[static_cast<size_t>(k)];
      ++goodSeedCounter;
    }
    seed->InitType(type);
    seed->isOnTopRadius = k == 0;
    seed->row = k;
    seeds.push_back(seed);
    node->SetLocalPosition(FruitRoutines::Direction(centres[i]) * dist);
    node->SetLocalRotation(-centres[i]);  // up points away from the centre
    const float scale = dist * widths[i] / 18;
    node->SetLocalScale({scale, scale, 1});
    SetOrder(*node, kCoveredOrder - k);
    SetShade(*node, true);
    SpecialSeedSetup(seed);
  }
}

// ---------------------------------------------------------------- turning and the bird

float Garnet::TurnFactor() const {
  const float r = settings.radius;
  const float a = r - 1.1f * garnet.radiusShift * static_cast<float>(currentRow);
  return (r + 1) / (a + 1);
}

void Garnet::Update() {
  if (Gameplay* gameplay = Gameplay::Instance(); gameplay != nullptr && gameplay->IsPaused()) return;
  Turn(engine::Time::deltaTime);
}

void Garnet::Turn(float dt) {
  const float f = TurnFactor();
  if (Node* holder = seedHolder.Get()) holder->Rotate(settings.speed * f * dt);
  if (Node* h = henHolder.Get(); h != nullptr && h->GetParent() != nullptr) h->GetParent()->Rotate(f * settings.henSpeed * dt);
  // The insect keeps to the bird's circle but not to the quickening turn.
  const float a = settings.radius - 1.1f * garnet.radiusShift * static_cast<float>(currentRow);
  if (Insect* present = insect.Get()) FruitRoutines::CircleInsect(*this, *present, a, settings.speed, dt);
}

Node* Garnet::GetHenHolder(Vec3) {
  return FruitRoutines::HenHolderOnRim(*this, henHolder.Get(), settings.radius);
}

// ---------------------------------------------------------------- rings

std::vector<Seed*> Garnet::RingSeeds(int ring) const {
  std::vector<Seed*> list;
  for (int j = rows.First(ring); j < rows.First(ring) + rows.Size(ring); ++j) list.push_back(seeds[static_cast<size_t>(j)]);
  return list;
}

bool Garnet::IsSeedAccesible(Seed* seed) const {
  // The rings inside the current one are still covered: a peck there would count against the
  // wrong ring. The rings outside it are eaten already.
  const auto it = std::find(seeds.begin(), seeds.end(), seed);
  return it != seeds.end() && static_cast<int>(it - seeds.begin()) < rows.First(currentRow + 1);
}

void Garnet::ClearRing(int ring) {
  StartRoutine(DestroyLayerCoroutine(ring));
  if (Node* h = henHolder.Get()) h->SetLocalPosition(h->localPosition() + Vec3{0, 1.1f * garnet.radiusShift, 0});
  if (currentRow < rows.Count() - 1) ++currentRow;
  UpdateSeedVisual();
  StopRoutine(wormCoroutine);
  wormCoroutine = StartRoutine(WormCoroutine());
}

void Garnet::ClearEmptyRings() {
  const int last = rows.Count() - 1;
  if (currentRow < 0 || currentRow > last || goodSeedsOnRadiuses[static_cast<size_t>(currentRow)] > 0) return;
  ClearRing(currentRow);
  // A ring that a blast emptied before the bird came to it is passed at once.
  while (goodSeedCounter > 0 && currentRow < last && goodSeedsOnRadiuses[static_cast<size_t>(currentRow)] <= 0)
    ClearRing(currentRow);
}

void Garnet::GoodSeedEaten() {
  --goodSeedCounter;
  if (currentRow >= rows.Count()) return;
  --goodSeedsOnRadiuses[static_cast<size_t>(currentRow)];
  ClearEmptyRings();
}

void Garnet::GoodSeedEaten(int row) {
  --goodSeedCounter;
  if (row >= 0 && row < rows.Count()) --goodSeedsOnRadiuses[static_cast<size_t>(row)];
  ClearEmptyRings();
}

void Garnet::IncreaseSeedCounter(Seed* s) {
  ++goodSeedCounter;
  if (const int row = rows.RowOf(seeds, s); row >= 0) ++goodSeedsOnRadiuses[static_cast<size_t>(row)];
}

void Garnet::DecreaseSeedCounter(Seed* s) {
  --goodSeedCounter;
  if (const int row = rows.RowOf(seeds, s); row >= 0) --goodSeedsOnRadiuses[static_cast<size_t>(row)];
  ClearEmptyRings();
}

void Garnet::UpdateSeedVisual() {
  if (Node* m = middle.Get()) {
    const float size = 2.3f * (settings.radius - garnet.radiusShift * static_cast<float>(currentRow));
    m->SetLocalScale({size, size, 1});
  }
  for (Seed* seed : RingSeeds(currentRow)) {
    seed->isOnTopRadius = true;
    SetOrder(seed->GetNode(), kUncoveredOrder);
    SetShade(seed->GetNode(), false);
    seed->UpdateVisual();
  }
}

Seed* Garnet::GetNextComboSeed(Seed* seed) { return FruitRoutines::NextComboSeed(seeds, seed); }

// ---------------------------------------------------------------- bomb and laser

void Garnet::BombExplode(Seed* bomb) {
  bomb->Explode();
  const auto it = std::find(seeds.begin(), seeds.end(), bomb);
  if (it == seeds.end()) return;
  const int a = static_cast<int>(it - seeds.begin());
  // The blast is centred on the bomb's own ring, which is the current one for every bomb a
  // strike can reach.
  const int c = rows.RowOf(a);
  auto step = [&](int ring, int index, int by) {
    const int first = rows.First(ring), n = rows.Size(ring);
    return first + (((index - first + by) % n) + n) % n;
  };
  std::vector<std::pair<int, int>> reached;  // (index, ring)
  for (int by : {1, 2, -1, -2, -3}) reached.emplace_back(step(c, a, by), c);
  if (c + 1 < rows.Count()) {
    const int k = c + 1;
    const int p = rows.First(k) + rows.Size(k) * (a - rows.First(c)) / rows.Size(c);
    for (int by : {1, 0, -1}) reached.emplace_back(step(k, p, by), k);
  }
  std::vector<Seed*> neighbours;
  for (const auto& [index, ring] : reached) {
    Seed* seed = seeds[static_cast<size_t>(index)];
    if (seed == bomb || seed->GetSeedState() == SeedState::Eaten) continue;
    if (std::find(neighbours.begin(), neighbours.end(), seed) != neighbours.end()) continue;
    seed->MarkTakenOut();
    neighbours.push_back(seed);
    if (seed->GetSeedType() == SeedType::Good) {
      GoodSeedEaten(ring);
    } else if (seed->GetSeedType() == SeedType::Bad && seed->GetSeedState() == SeedState::Worm) {
      WormEaten(seed->GetWormSize());  // the worm is paid; a bad seed in a blast never fails the level
    }
  }
  StartRoutine(ExplodeCoroutine(std::move(neighbours)));
}

int Garnet::LaserHuyak(Seed* laser) {
  const std::vector<Seed*> ring = RingSeeds(currentRow);
  int c = 0;
  for (const Seed* seed : ring) {
    const bool plain = seed->GetSeedType() == SeedType::Good || seed->GetSeedType() == SeedType::Bad;
    if (plain && seed->GetSeedState() == SeedState::Default) ++c;
  }
  // Any seed in place can be drawn, the laser itself included; a chosen bomb is only destroyed.
  auto inPlace = [](const Seed* seed) { return !FruitRoutines::IsGone(seed); };
  const int eligible = static_cast<int>(std::count_if(ring.begin(), ring.end(), inPlace));
  const std::vector<Seed*> chosen =
      FruitRoutines::DrawLaserTargets(ring, static_cast<int>(ring.size()), std::min({5, c, eligible}), inPlace);
  StartRoutine(LaserExplodeCoroutine(laser, chosen));
  return FruitRoutines::LaserScore(chosen);
}

engine::Routine Garnet::LaserExplodeCoroutine(Seed* laser, std::vector<Seed*> neighbours) {
  // The good targets count only now, when the beams end; a bad target with its worm out pays
  // the worm, as a blast does.
  return FruitRoutines::LaserBeams(laser, std::move(neighbours), Resources::Load(garnet.laserPrefab),
                                   Resources::Load(garnet.laserPrefabBoom), seedHolder.Get(),
                                   [this](const std::vector<Seed*>& hit) {
                                     for (Seed* seed : hit) {
                                       const bool good =
                                           seed->GetSeedType() == SeedType::Good || seed->GetSeedType() == SeedType::Respawn;
                                       if (seed->GetSeedState() == SeedState::Default && good) GoodSeedEaten();
                                       if (seed->GetSeedState() == SeedState::Worm && seed->GetSeedType() == SeedType::Bad)
                                         WormEaten(seed->GetWormSize());
                                     }
                                     if (goodSeedCounter <= 0)
                                       if (Gameplay* gameplay = Gameplay::Instance()) gameplay->Finish(false);
                                   });
}

// ---------------------------------------------------------------- timed routines

engine::Routine Garnet::DestroyLayerCoroutine(int layer) {
  std::vector<engine::Ref<Node>> notEatens;
  for (Seed* seed : RingSeeds(layer)) {
    if (seed->GetSeedState() != SeedState::Eaten) notEatens.emplace_back(seed->TakeSeed());
    // The body has shrunk past the ring: its empty places go with it.
    seed->GetNode().SetActive(false);
  }
  co_await FruitRoutines::FallAway(std::move(notEatens));
}

engine::Routine Garnet::ExplodeCoroutine(std::vector<Seed*> neighbours) {
  return FruitRoutines::FlyApart(std::move(neighbours));
}

engine::Routine Garnet::InsectAppearCoroutine() {
  return FruitRoutines::InsectAppear(this, Resources::Load(garnet.insectPrefab), settings.radius,
                                       [this](Node* n) { insect = n->GetComponent<Insect>(); });
}

engine::Routine Garnet::WormCoroutine() {
  return FruitRoutines::Worms(this, [](int) { return true; });
}

void Garnet::WriteClassSnapshot(nlohmann::json& level) const {
  level["currentRow"] = currentRow;
  level["goodSeedsOnRadiuses"] = goodSeedsOnRadiuses;
  level["turnFactor"] = TurnFactor();
  level["speed"] = settings.speed;
  level["henSpeed"] = settings.henSpeed;
  if (const Node* m = middle.Get()) level["bodyScale"] = m->localScale().x;
  if (const Node* h = henHolder.Get()) level["henHolderY"] = h->localPosition().y;
}

}  // namespace grainfall

// ---------------------------------------------------------------- template and data

namespace grainfall {

GarnetSettings Garnet::ReadSettings(const engine::DataReader& e, const LevelSettings& settings, const char* defaultSeed,
                                    const char* defaultBody) {
  GarnetSettings g;
  SeedRows::ReadRowCounts(e, "ring", "seed", g);
  const size_t ringCount = g.seedsOnRadiuses.size();
  // The rings count their bombs one by one: a `bombsAmount` would ask for bombs that never come.
  if (settings.bombsAmount != 0) e.Fail("`bombsAmount` must be 0 on a layered fruit: its bombs are `bombsOnRadiuses`");
  SpecialPlaces::CheckRows(e, "ring", g.seedsOnRadiuses, g.bombsOnRadiuses, g.laserSeedsAmount, g.colorSeedsAmount,
                           settings.gameplayChangingSeedType != LevelSettings::GCST_None);
  g.radiusShift = e.FloatOr("radiusShift", 0.35f, 0.01f, 10.0f);
  const float radius = e.FloatOr("radius", 1, 0.1f, 10.0f);
  // The innermost ring must still lie outside the centre.
  if (ringCount > 0 && g.radiusShift * static_cast<float>(ringCount - 1) >= radius)
    e.Fail("`radiusShift` × (rings - 1) must stay below `radius`: the inner rings would pass the centre");
  g.seedPrefab = FruitData::TemplateName(e, "seedPrefab", defaultSeed);
  g.insectPrefab = FruitData::TemplateName(e, "insectPrefab", "GoodInsect");
  g.laserPrefab = FruitData::TemplateName(e, "laserPrefab", "LaserBeam");
  g.laserPrefabBoom = FruitData::TemplateName(e, "laserPrefabBoom", "LaserBoom");
  g.middle = e.StringOr("middle", defaultBody);
  return g;
}

Node* Garnet::BuildNodes(const char* name, const std::string& body, Parts& parts, Node* parent) {
  Node* root = Node::Create(name, parent);
  parts.seedHolder = Node::Create("seedHolder", root);
  if (!body.empty()) {
    parts.middle = Node::Create("middle", parts.seedHolder);
    Looks::AttachSprite(*parts.middle, body);
    SetOrder(*parts.middle, kBodyOrder);
  }
  parts.henHolder = FruitRoutines::MakeHenHolder(*root);
  return root;
}

engine::Template Garnet::MakeTemplate(const LevelSettings& settings, const GarnetSettings& garnet) {
  return engine::Template{"Garnet", [settings, garnet](Node* parent) {
    Parts parts;
    Node* root = BuildNodes("Garnet", garnet.middle, parts, parent);
    root->AddComponent<Garnet>(settings, garnet, parts);
    return root;
  }};
}

void Garnet::RegisterClass() {
  Resources::Register("GarnetSeed", MakeSeedTemplate("garnet"));
  LevelClasses::Register(LevelClass{"Garnet", Level::Garnet, {0, 0.5f, 0},
                                    [](const engine::DataReader& entry, const LevelSettings& settings) {
                                      return MakeTemplate(settings, ReadSettings(entry, settings, "GarnetSeed", "garnet/body"));
                                    }});
}

}  // namespace grainfall
