/*
 * Runs a ring of cherries that closes up as cherries leave it. Init draws the places of the
 * specials, then the widths, then creates the seeds. From then on `seeds` and `angleSizes` are
 * read with the same index, so they must stay in step. Bomb and laser pick their targets at once,
 * and their routines later hand each one to ShrinkFruit, which takes it out of both lists and
 * works out radius and bird speed afresh. Update turns the ring, the bird's arm and the insect
 * with whatever values ShrinkFruit last left in `settings`.
 */
#include "fruits/Shrink.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "art/CherryLooks.h"
#include "core/Resources.h"
#include "engine/core/Clock.h"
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

Shrink::Shrink(const LevelSettings& s, const ShrinkSettings& c, const Parts& p)
    : Level(s), shrink(c), seedHolder(p.seedHolder), henHolder(p.henHolder), middle(p.middle) {}

// ---------------------------------------------------------------- layout

void Shrink::Init() {
  const int n = settings.seedsAmount;
  const float r = settings.radius;
  // The starting radius, bird speed and seed count are kept because ShrinkFruit overwrites the
  // ones in `settings` and derives each new value from these.
  radiusStart = r;
  speedStart = settings.henSpeed;
  seedsOnStart = static_cast<float>(n);
  if (Node* m = middle.Get()) m->SetLocalScale({2 * r, 2 * r, 1});
  if (Hen* hen = Hen::Instance()) hen->correction = {};
  if (n < 1) return;
  // The random sequence is seeded from the clock in milliseconds, 12.345 s giving 12345. It has to
  // come before the draws of places and widths below.
  engine::Random::InitState(static_cast<int32_t>(std::lround(engine::Clock::SecondOfMinute() * 1000.0)));
  // The places come first: LayOutWidths asks them which seeds are special, and PlaceSeeds asks
  // them for each seed's type.
  places = SeedRing::Choose(n, settings, shrink.laserSeedsAmount, shrink.colorSeedsAmount, true);
  LayOutWidths(n);
  PlaceSeeds(n);
  if (settings.insectPresent) StartRoutine(InsectAppearCoroutine());
  // The worm timer runs whatever the tutorial card.
  wormCoroutine = StartRoutine(WormCoroutine());
  // Has to follow PlaceSeeds, which raises goodSeedCounter once for each plain good seed it
  // creates.
  goodSeedsOnStart = goodSeedCounter;
  wormCounter = 3;
}

void Shrink::LayOutWidths(int n) {
  angleSizes = SeedRing::DrawWidths(n, [this](int i) { return places.IsSpecial(i); }, 90.0f, 110.0f, 360.0f);
  angles = SeedRing::CentreAngles(angleSizes);
}

void Shrink::PlaceSeeds(int n) {
  const engine::Template* prefab = Resources::Load(shrink.seedPrefab);
  Node* holder = seedHolder.Get();
  // Without the template or the holder the ring stays empty, and ShrinkFruit and BombExplode then
  // return at once because they find no seed.
  if (prefab == nullptr || holder == nullptr) return;
  for (int i = 0; i < n; ++i) {
    Node* node = engine::Instantiate(*prefab, holder);
    Seed* seed = node != nullptr ? node->GetComponentInChildren<Seed>(true) : nullptr;
    if (seed == nullptr) continue;
    const SeedType type = places.TypeAt(i, PowerUpSeedType(), SeedType::Good);
    if (type == SeedType::Bad) badSeeds.push_back(seed);
    // Specials and the power-up seed are not counted here, only seeds whose type came out as Good.
    if (type == SeedType::Good) ++goodSeedCounter;
    seed->InitType(type);
    seeds.push_back(seed);
    PlaceSeed(*seed, angles[static_cast<size_t>(i)], angleSizes[static_cast<size_t>(i)]);
  }
}

void Shrink::PlaceSeed(Seed& seed, float a, float w) const {
  // (20 / N) · r · (w / (360 / N)), which is r · w / 18: a cherry keeps its size as the ring closes.
  SeedRing::Place(seed.GetNode(), a, w, settings.radius, static_cast<float>(std::max(1, settings.seedsAmount)), 20.0f);
}

// Lengths are divided by s because the cherry's node is scaled by s. With radius 2 and s = 0.5 the
// stalk ends at -4 in the cherry's space, which is 2 on screen, and its width of 0.1 comes out as
// 0.05. A scale of 0 has no such inverse, so nothing is drawn.
void Shrink::DrawStalk(Seed& seed, float s) const {
  if (s <= 0) return;
  // From the cherry to the centre, in the cherry's own (scaled) space.
  seed.SetStalk({0, -settings.radius / s}, 0.05f / s);
}

// Draws the first stalks from the scales PlaceSeed has set. Later ones are redrawn by ShrinkFruit,
// since both radius and scale change there.
void Shrink::Start() {
  for (Seed* seed : seeds) seed->UpdateVisual();
  for (Seed* seed : seeds) DrawStalk(*seed, seed->GetNode().localScale().x);
}

// ---------------------------------------------------------------- the ring closes

void Shrink::ShrinkFruit(Seed* seedEaten) {
  const auto it = std::find(seeds.begin(), seeds.end(), seedEaten);
  if (it == seeds.end()) return;  // already out of the ring: a seed reported twice shrinks it once
  const size_t k = static_cast<size_t>(it - seeds.begin());
  // Lowered before the test for the last cherry, so the count reaches 0 while the list still holds
  // that cherry. LaserHuyak relies on this.
  settings.seedsAmount -= 1;
  if (seeds.size() == 1) return;  // the last cherry stays where it is
  // The widths add up to 360, so what is left is 360 less the width taken out. From four widths of
  // 90 one leaves, 270 remain, and each is multiplied by 360 / 270 to become 120, which fills the
  // circle again.
  const float sizeSum = 360.0f - angleSizes[k];
  angleSizes.erase(angleSizes.begin() + static_cast<std::ptrdiff_t>(k));
  for (float& w : angleSizes) w *= 360.0f / sizeSum;
  // The new centres stay local. The member `angles` keeps the opening layout, which is used when
  // the seeds are created.
  const std::vector<float> a = SeedRing::CentreAngles(angleSizes);
  seeds.erase(it);  // its object stays, with whatever look it has now
  // Taken from the starting radius and not from the last one, so rounding does not pile up: radius
  // 2 with 8 of 10 cherries left gives 1.6.
  settings.radius = radiusStart * static_cast<float>(seeds.size()) / seedsOnStart;
  // The holder sits straight below the centre of its parent, so moving it to the new radius keeps
  // the bird on the rim whatever angle the parent has turned to.
  if (Node* holder = henHolder.Get()) holder->SetLocalPosition({0, -settings.radius, 0});
  const float eatenShare = (seedsOnStart - static_cast<float>(settings.seedsAmount)) / seedsOnStart;
  // With a start speed of 60, a multiple of 2 and 5 of 10 cherries gone, the share is 0.5, the
  // factor 1.5 and the speed 90. The share is clamped, so the speed does not pass the set
  // multiple.
  settings.henSpeed = speedStart * engine::Lerp(1.0f, shrink.speedMultiplicator, engine::Clamp01(eatenShare));
  const size_t n = std::min(seeds.size(), static_cast<size_t>(std::max(0, settings.seedsAmount)));
  for (size_t i = 0; i < n; ++i) {
    // Every cherry is placed again, not just the neighbours of the gap, because all widths and the
    // radius have changed. The stalk comes second since it reads the scale set here.
    PlaceSeed(*seeds[i], a[i], angleSizes[i]);
    DrawStalk(*seeds[i], seeds[i]->GetNode().localScale().x);
  }
}

// ---------------------------------------------------------------- movement and the bird

void Shrink::Update() {
  if (Gameplay* gameplay = Gameplay::Instance(); gameplay != nullptr && gameplay->IsPaused()) return;
  UpdateMovement();
}

void Shrink::UpdateMovement() {
  const float dt = engine::Time::deltaTime;
  if (Node* holder = seedHolder.Get()) holder->Rotate(settings.speed * dt);
  // It is the parent that turns: the holder hangs off it at the ring's radius and is carried round
  // the centre.
  if (Node* h = henHolder.Get(); h != nullptr && h->GetParent() != nullptr) h->GetParent()->Rotate(settings.henSpeed * dt);
  if (Insect* present = insect.Get()) FruitRoutines::CircleInsect(*this, *present, settings.radius, settings.speed, dt);
}

Node* Shrink::GetHenHolder(Vec3) {
  return FruitRoutines::HenHolderOnRim(*this, henHolder.Get(), settings.radius);
}

Seed* Shrink::GetNextComboSeed(Seed* seed) {
  return FruitRoutines::NextComboSeed(seeds, seed);
}

// ---------------------------------------------------------------- bomb and laser

void Shrink::BombExplode(Seed* bomb) {
  const auto it = std::find(seeds.begin(), seeds.end(), bomb);
  if (it == seeds.end()) return;
  // The index is taken before ShrinkFruit erases the bomb, as it marks where the gap will be.
  const int k = static_cast<int>(it - seeds.begin());
  ShrinkFruit(bomb);  // the seed that followed the bomb now has its index
  const int m = static_cast<int>(seeds.size());
  std::vector<Seed*> neighbours;
  if (m > 0) {
    // Two seeds on each side of the bomb. With the bomb at 4, the old 5 and 6 have moved to 4 and
    // 5 (offsets 0 and 1), while 3 and 2 are reached by -1 and -2. C++ keeps the sign of a
    // remainder, hence the added m: k = 0, m = 9 and offset -2 give 7.
    for (int offset : {0, 1, -1, -2}) {
      Seed* seed = seeds[static_cast<size_t>(((k + offset) % m + m) % m)];
      const SeedState state = seed->GetSeedState();
      if (state == SeedState::Eaten || state == SeedState::Respawn) continue;
      if (std::find(neighbours.begin(), neighbours.end(), seed) != neighbours.end()) continue;  // a small ring
      neighbours.push_back(seed);
      // `state` was read before this call, and the worm test below needs that earlier value.
      seed->MarkTakenOut();
      const SeedType type = seed->GetSeedType();
      if (type == SeedType::Good || type == SeedType::Respawn) {
        // The counters change now, but the seed stays in `seeds` until the routine started below
        // hands it to ShrinkFruit.
        GoodSeedEaten();
      } else if (type == SeedType::Bad && state == SeedState::Worm) {
        WormEaten(seed->GetWormSize());  // the worm is paid; bad seeds in the blast do not lose
      }
    }
  }
  StartRoutine(ExplodeCoroutine(std::move(neighbours)));
}

engine::Routine Shrink::ExplodeCoroutine(std::vector<Seed*> neighbours) {
  // The ring closes over the blasted seeds before the pieces fly.
  return FruitRoutines::FlyApart(std::move(neighbours), [this](Seed* seed) { ShrinkFruit(seed); });
}

int Shrink::LaserHuyak(Seed* laser) {
  ShrinkFruit(laser);  // it leaves the ring first, so it never strikes itself
  // If the laser was the last cherry, ShrinkFruit leaves it in the list but brings seedsAmount to
  // 0, so n is 0 and no target is drawn.
  const int n = std::min(settings.seedsAmount, static_cast<int>(seeds.size()));
  int c = 0;
  for (int i = 0; i < n; ++i) {
    const Seed* seed = seeds[static_cast<size_t>(i)];
    const bool plain = seed->GetSeedType() == SeedType::Good || seed->GetSeedType() == SeedType::Bad;
    // Seeds with a worm and specials do not raise c. It limits how many targets are asked for, at
    // most 5, while the test handed to DrawLaserTargets turns down only seeds that are gone.
    if (plain && seed->GetSeedState() == SeedState::Default) ++c;
  }
  const std::vector<Seed*> chosen =
      FruitRoutines::DrawLaserTargets(seeds, n, std::min(5, c), [](const Seed* seed) { return !FruitRoutines::IsGone(seed); });
  StartRoutine(LaserExplodeCoroutine(laser, chosen));
  // The score is worked out from the chosen targets right away, although their counters change
  // only when the beams end.
  return FruitRoutines::LaserScore(chosen);
}

engine::Routine Shrink::LaserExplodeCoroutine(Seed* laser, std::vector<Seed*> neighbours) {
  // Only as the beams end do the targets count; one already gone (a bomb, the bird) is not
  // counted twice. Each eaten target then leaves the ring.
  return FruitRoutines::LaserBeams(
      laser, std::move(neighbours), Resources::Load(shrink.laserPrefab), Resources::Load(shrink.laserPrefabBoom),
      seedHolder.Get(),
      [this](const std::vector<Seed*>& hit) {
        for (Seed* seed : hit) {
          const SeedType type = seed->GetSeedType();
          // The state is read here and not when the targets were chosen, as a seed may have been
          // eaten or blown up in the meantime.
          if (seed->GetSeedState() == SeedState::Default && (type == SeedType::Good || type == SeedType::Respawn)) {
            GoodSeedEaten();
          } else if (seed->GetSeedState() == SeedState::Worm && type == SeedType::Bad) {
            WormEaten(seed->GetWormSize());  // the worm is paid, as the bomb pays it
          }
        }
        // Tested once after the loop, when every seed hit has been counted.
        if (SeedsLeft() < 1)
          if (Gameplay* gameplay = Gameplay::Instance()) gameplay->Finish(false);
      },
      [this](Seed* seed) { ShrinkFruit(seed); });
}

// ---------------------------------------------------------------- insect and worms

engine::Routine Shrink::InsectAppearCoroutine() {
  // `insect` is set by the callback once the node exists. Until then UpdateMovement finds nothing
  // to move.
  return FruitRoutines::InsectAppear(this, Resources::Load(shrink.insectPrefab), settings.radius,
                                     [this](Node* n) { insect = n->GetComponent<Insect>(); });
}

engine::Routine Shrink::WormCoroutine() {
  return FruitRoutines::Worms(this, [](int) { return true; });
}

// ---------------------------------------------------------------- snapshot

void Shrink::WriteClassSnapshot(nlohmann::json& level) const {
  // Both the present and the starting values are written, because the next radius and speed follow
  // from the starting ones.
  level["radius"] = settings.radius;
  level["henSpeed"] = settings.henSpeed;
  level["seedsAmount"] = settings.seedsAmount;
  level["radiusStart"] = radiusStart;
  level["speedStart"] = speedStart;
  level["seedsOnStart"] = seedsOnStart;
  level["speedMultiplicator"] = shrink.speedMultiplicator;
  level["angleSizes"] = angleSizes;
}

// ---------------------------------------------------------------- template and data

ShrinkSettings Shrink::ReadSettings(const engine::DataReader& e, const LevelSettings& settings) {
  ShrinkSettings c;
  // At 0 the bird would slow to a standstill as the ring is eaten: the level must say how fast.
  c.speedMultiplicator = e.Float("speedMultiplicator", 0.05f, 20.0f);
  c.laserSeedsAmount = e.IntOr("laserSeedsAmount", 0, 0, 200);
  c.colorSeedsAmount = e.IntOr("colorSeedsAmount", 0, 0, 200);
  // Runs after both amounts are read, since lasers, colour seeds and the bombs in `settings` share
  // the same room.
  SpecialPlaces::CheckRing(e, settings, c.laserSeedsAmount, c.colorSeedsAmount);
  c.seedPrefab = FruitData::TemplateName(e, "seedPrefab", "CherrySeed");
  c.insectPrefab = FruitData::TemplateName(e, "insectPrefab", "GoodInsect");
  c.laserPrefab = FruitData::TemplateName(e, "laserPrefab", "LaserBeam");
  c.laserPrefabBoom = FruitData::TemplateName(e, "laserPrefabBoom", "LaserBoom");
  c.middle = e.StringOr("middle", "cherry/middle");
  return c;
}

engine::Template Shrink::MakeTemplate(const LevelSettings& settings, const ShrinkSettings& shrinkSettings) {
  // The settings are captured by value, so the template can build levels after the caller's
  // objects are gone.
  return engine::Template{"Shrink", [settings, shrinkSettings](Node* parent) {
    Node* root = Node::Create("Shrink", parent);
    Parts parts;
    parts.seedHolder = Node::Create("seedHolder", root);
    if (!shrinkSettings.middle.empty()) {
      // Over the stalks where they meet, under the cherries.
      parts.middle = Node::Create("middle", root);
      Looks::AttachSprite(*parts.middle, shrinkSettings.middle);
      Looks::SetSortingOrder(*parts.middle, -1);
    }
    parts.henHolder = FruitRoutines::MakeHenHolder(*root);
    // Added last, because the constructor takes the nodes collected in `parts`. Without a middle
    // look that pointer stays null, and Init tests for it.
    root->AddComponent<Shrink>(settings, shrinkSettings, parts);
    return root;
  }};
}

void Shrink::RegisterClass() {
  // Registered under the name ReadSettings falls back to, so a level that names no seed template
  // gets this one.
  Resources::Register("CherrySeed", MakeSeedTemplate("cherry", [](Node& root) {
                        // The stalk is drawn first, under the cherry it carries.
                        Node* stalk = Node::Create("lineRend", &root);
                        stalk->SetSiblingIndex(0);
                        art::CherryLooks::DressStalk(*stalk);
                        // A cherry that leaves the ring leaves no pit behind as the others close up.
                        for (const char* eaten : {"goodPivot/eatenGood", "goodPivot/eatenBad"})
                          if (Node* look = root.FindChild(eaten)) Looks::HideSprites(*look);
                        return root.AddComponent<Seed>();
                      }));
  LevelClasses::Register(LevelClass{"Shrink", Level::Cherry, {0, 0.5f, 0},
                                    [](const engine::DataReader& entry, const LevelSettings& settings) {
                                      // The settings are read, and their errors reported, before
                                      // the template is made, not when a level is built from it.
                                      return MakeTemplate(settings, ReadSettings(entry, settings));
                                    }});
}

}  // namespace grainfall
