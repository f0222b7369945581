/*
 * Runs a ring of seeds around a centre: lays it out, turns it, and settles what bombs, lasers, the
 * insect and the worms do to it. Init calls the fruit hook, seeds the shared generator, chooses
 * the special places, draws the widths and then makes the seeds, in that order. The `seeds` list
 * keeps ring order, which the blasts rely on to find neighbours. Bombs and lasers take their
 * targets out at once and leave the show to a routine, so overlapping blasts do not claim the same
 * seed. The rest reads a level's settings, builds the nodes the constructor receives and registers
 * the templates.
 */
#include "fruits/Corn.h"

#include <algorithm>
#include <cmath>

#include "core/Resources.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "fruits/FruitRoutines.h"
#include "fruits/SeedRing.h"
#include "fruits/SpecialPlaces.h"
#include "play/flow/Gameplay.h"
#include "play/bird/Hen.h"
#include "play/level/LevelClasses.h"
#include "play/looks/Looks.h"
#include "play/seeds/SeedTemplate.h"

namespace grainfall {

using engine::Node;
using engine::Vec3;
using SeedType = Seed::SeedType;
using SeedState = Seed::SeedState;

Corn::Corn(const LevelSettings& s, const CornSettings& c, const Parts& p)
    : Level(s), corn(c), seedHolder(p.seedHolder), henHolder(p.henHolder), middle(p.middle), back(p.back) {}

// ---------------------------------------------------------------- layout

void Corn::Init() {
  // Runs before the generator is seeded, so whatever a derived fruit draws in this hook leaves the
  // cob's own layout unchanged. It also runs for a level without seeds, which returns a few lines
  // further on.
  SpecialFruitSetup();
  const float r = settings.radius;
  if (Node* m = middle.Get()) m->SetLocalScale({2 * r, 2 * r, 1});
  if (Node* b = back.Get()) b->SetLocalScale({2 * r, 2 * r, 1});
  if (Hen* hen = Hen::Instance()) hen->correction = {};
  const int n = settings.seedsAmount;
  if (n < 1) return;
  // A level started in the same wall-clock second lays out the same way.
  engine::Random::InitState(static_cast<int32_t>(std::lround(engine::Clock::SecondOfMinute() * 1000.0)));
  // The shelled pistachios sit apart: their specials spoil no neighbour.
  const SeedRing::Places chosen =
      SeedRing::Choose(n, settings, corn.laserSeedsAmount, corn.colorSeedsAmount, GetFruitType() != Pistachio);
  // The widths must exist before the seeds are made: PlaceSeeds stands each seed by its entry in
  // `angles` and `angleSizes`.
  LayOutWidths(n, chosen);
  PlaceSeeds(n, chosen);
  if (settings.insectPresent) StartRoutine(InsectAppearCoroutine());
  // A card holds the worms back, except the worm's own card, which shows what comes.
  if (GetTutorialType() == TT_None || GetTutorialType() == TT_Worm) {
    wormCoroutine = StartRoutine(WormCoroutine());
    wormCounter = 3;
  }
  goodSeedsOnStart = goodSeedCounter;
}

void Corn::LayOutWidths(int n, const SeedRing::Places& s) {
  // The range is a share of 100: the default 0.1 gives bounds of 90 and 110, and a fruit that
  // returns 0 gets 100 for both.
  const float r = GetSizeRandomizationRange();
  angleSizes = SeedRing::DrawWidths(n, [&](int i) { return s.IsSpecial(i); }, 100.0f * (1 - r), 100.0f * (1 + r), 360.0f);
  angles = SeedRing::CentreAngles(angleSizes);
}

// Fills `seeds` in ring order, with the type the chosen places give each index, and counts the
// good ones for Init. Without a template or a holder nothing is made and the counter stays as it
// was.
void Corn::PlaceSeeds(int n, const SeedRing::Places& s) {
  const engine::Template* prefab = Resources::Load(corn.seedPrefab);
  Node* holder = seedHolder.Get();
  if (prefab == nullptr || holder == nullptr) return;
  for (int i = 0; i < n; ++i) {
    Node* node = engine::Instantiate(*prefab, holder);
    Seed* seed = node != nullptr ? node->GetComponentInChildren<Seed>(true) : nullptr;
    if (seed == nullptr) continue;
    const SeedType type = s.TypeAt(i, PowerUpSeedType(), SeedType::Good);
    if (type == SeedType::Bad) badSeeds.push_back(seed);
    if (type == SeedType::Good) ++goodSeedCounter;
    seed->InitType(type);
    SpecialSeedSetup(seed, i);
    seeds.push_back(seed);
  }
}

void Corn::SpecialSeedSetup(Seed* seed, int n) { PlaceOnRing(seed, n, 20.0f); }

void Corn::PlaceOnRing(Seed* seed, int n, float factor) {
  SeedRing::Place(seed->GetNode(), angles[static_cast<size_t>(n)], angleSizes[static_cast<size_t>(n)], settings.radius,
                  static_cast<float>(settings.seedsAmount), factor);
}

// ---------------------------------------------------------------- movement and the bird

void Corn::Update() {
  // A pause skips the movement; with no Gameplay instance the ring still turns.
  if (Gameplay* gameplay = Gameplay::Instance(); gameplay != nullptr && gameplay->IsPaused()) return;
  UpdateMovement();
}

// Each turn is a speed in degrees per second times the frame's time, so it does not depend on the
// frame rate: at speed 90, multiplier 1 and a frame of 0.02 s the ring turns 1.8 degrees. The
// bird's holder keeps its place under its pivot, and turning the pivot carries it round the
// centre.
void Corn::UpdateMovement() {
  const float dt = engine::Time::deltaTime;
  if (Node* holder = seedHolder.Get()) holder->Rotate(settings.speed * speedMultiplicator * dt);
  if (Node* h = henHolder.Get(); h != nullptr && h->GetParent() != nullptr) h->GetParent()->Rotate(settings.henSpeed * dt);
  // The insect circles the rim at 2.5 times the ring's base speed, whatever its speed factor.
  if (Insect* present = insect.Get()) FruitRoutines::CircleInsect(*this, *present, settings.radius, settings.speed, dt);
}

Node* Corn::GetHenHolder(Vec3) {
  return FruitRoutines::HenHolderOnRim(*this, henHolder.Get(), settings.radius);
}

Seed* Corn::GetNextComboSeed(Seed* seed) {
  return FruitRoutines::NextComboSeed(seeds, seed);
}

// ---------------------------------------------------------------- bomb and laser

void Corn::BombExplode(Seed* bomb) {
  const auto it = std::find(seeds.begin(), seeds.end(), bomb);
  if (it == seeds.end()) return;
  const int n = static_cast<int>(seeds.size());
  const int bombIndex = static_cast<int>(it - seeds.begin());
  std::vector<Seed*> neighbours;
  for (int k : SeedRing::TwoEachSide(bombIndex, n)) {
    Seed* seed = seeds[static_cast<size_t>(k)];
    // An eaten or regrowing place still counts as one of the two steps, and so does a seed
    // another blast has already taken.
    if (FruitRoutines::IsGone(seed)) continue;
    if (seed->IsTakenOut()) continue;
    neighbours.push_back(seed);
    // Claimed now, not when the piece flies: a second blast in the same moment then finds it taken
    // out and skips it.
    FruitRoutines::TakeOut(*this, seed);
  }
  StartRoutine(ExplodeCoroutine(std::move(neighbours)));
}

engine::Routine Corn::ExplodeCoroutine(std::vector<Seed*> neighbours) {
  return FruitRoutines::FlyApart(std::move(neighbours));
}

// Takes up to five seeds out at once and returns how many, leaving the beams to a routine. The
// number wanted depends on the good and bad seeds still untouched: with 12 of them it asks for 5,
// with 3 for 3, and with none for 0 even if bombs are left on the ring.
int Corn::LaserHuyak(Seed* laser) {
  const int n = static_cast<int>(seeds.size());
  int c = 0;
  for (Seed* seed : seeds) {
    const bool plain = seed->GetSeedType() == SeedType::Good || seed->GetSeedType() == SeedType::Bad;
    if (plain && seed->GetSeedState() == SeedState::Default && !seed->IsTakenOut()) ++c;
  }
  const int wanted = std::min(5, c);
  // The draw does not look at the type: bombs, other lasers and this laser can be hit too.
  const std::vector<Seed*> chosen = FruitRoutines::DrawLaserTargets(
      seeds, n, wanted, [](const Seed* seed) { return !FruitRoutines::IsGone(seed) && !seed->IsTakenOut(); });
  for (Seed* seed : chosen) FruitRoutines::TakeOut(*this, seed);
  // Checked after the targets are taken out, so a laser that removes the last seeds calls Finish
  // here without waiting for the beams.
  if (SeedsLeft() <= 0)
    if (Gameplay* gameplay = Gameplay::Instance()) gameplay->Finish(false);
  StartRoutine(LaserExplodeCoroutine(laser, chosen));
  return static_cast<int>(chosen.size());
}

engine::Routine Corn::LaserExplodeCoroutine(Seed* laser, std::vector<Seed*> neighbours) {
  // The targets were counted as the laser was pecked: the beams only eat them.
  return FruitRoutines::LaserBeams(laser, std::move(neighbours), Resources::Load(corn.laserPrefab),
                                   Resources::Load(corn.laserPrefabBoom), seedHolder.Get(), {});
}

// Unlike BombExplode, this starts no routine and passes over no neighbour: nuts already eaten are
// burst as well, but neither counted nor paid.
void Corn::BurstInPlace(Seed* bomb, bool hulledCount) {
  const auto it = std::find(seeds.begin(), seeds.end(), bomb);
  if (it == seeds.end()) return;
  bomb->Explode();
  const int n = static_cast<int>(seeds.size());
  for (int k : SeedRing::TwoEachSide(static_cast<int>(it - seeds.begin()), n)) {
    Seed* seed = seeds[static_cast<size_t>(k)];
    // Read before Explode is called on this seed, because the count and the worm's pay depend on
    // how the blast found it.
    const SeedState state = seed->GetSeedState();
    // Counted only while in place, so a nut two blasts reach is never counted twice; one
    // already eaten is only shown empty again.
    const bool inPlace = state == SeedState::Default || (hulledCount && state == SeedState::Hull);
    if (seed->GetSeedType() == SeedType::Good && inPlace) {
      GoodSeedEaten();
    } else if (seed->GetSeedType() == SeedType::Bad && state == SeedState::Worm) {
      WormEaten(seed->GetWormSize());
    }
    seed->Explode();
  }
}

engine::Routine Corn::ShellBurstCoroutine() {
  StopRoutine(wormCoroutine);
  engine::Ref<Node> bug;
  // The node is kept before `insect` is cleared: UpdateMovement circles whatever `insect` holds,
  // and would pull the bug back to the rim while this routine flies it outward.
  if (Insect* present = insect.Get()) bug = &present->GetNode();
  insect.Reset();
  struct Piece {
    engine::Ref<Node> node;
    float speed, spin;
  };
  std::vector<Piece> pieces;
  for (Seed* seed : seeds) {
    Node* piece = seed->TakeSeed();
    // Both numbers are drawn before the null check, so a seed without a piece uses up the same
    // draws as one with a piece.
    const float pieceSpeed = engine::Random::Range(3.0f, 9.0f);
    const float spin = engine::Random::Range(-20.0f, 20.0f);
    if (piece == nullptr) continue;
    // The piece may be the seed's own body: free it, so the ring's turning no longer carries it.
    if (piece->GetParent() != nullptr) piece->SetParent(nullptr, true);
    pieces.push_back({piece, pieceSpeed, spin});
  }
  const float duration = 1;
  float timer = 0;
  while (timer < duration) {
    const float dt = engine::Time::deltaTime;
    // The clamp ends the loop at one second, while the steps below still use the whole frame. A
    // piece of speed 3 travels about 3 units in that time and one of speed 9 about 9.
    timer = std::min(duration, timer + dt);
    const Vec3 centre = GetCenterOfTheWorld()->GetPosition();
    for (Piece& piece : pieces)
      if (Node* p = piece.node.Get()) {
        const engine::Vec2 away = (p->GetPosition() - centre).xy().Normalized();
        p->SetPosition(p->GetPosition() + Vec3(away * (piece.speed * dt)));
        p->Rotate(piece.spin * dt);
      }
    if (Node* b = bug.Get()) {
      const engine::Vec2 away = (b->GetPosition() - centre).xy().Normalized();
      b->SetPosition(b->GetPosition() + Vec3(away * (5.0f * dt)));
    }
    co_await engine::NextFrame();
  }
  for (Piece& piece : pieces) engine::Destroy(piece.node.Get());
  engine::Destroy(bug.Get());
}

// ---------------------------------------------------------------- insect and worms

engine::Routine Corn::InsectAppearCoroutine() {
  // A fruit without a hull passes straight on; otherwise the insect waits until the hull is gone.
  if (HullPresent()) co_await engine::Until([this] { return !HullPresent(); });
  // The callback sets `insect` on arrival, and from then on UpdateMovement carries it round the
  // rim.
  co_await FruitRoutines::InsectAppear(this, Resources::Load(corn.insectPrefab), settings.radius,
                                       [this](Node* arrived) { insect = arrived->GetComponent<Insect>(); });
}

engine::Routine Corn::WormCoroutine() {
  if (HullPresent()) co_await engine::Until([this] { return !HullPresent(); });
  co_await engine::Seconds(wormStartInterval);
  while (wormCounter > 0) {
    // Gathered anew for each worm, since seeds can be eaten or blasted during the wait.
    std::vector<Seed*> candidates;
    for (Seed* seed : seeds)
      if (seed->GetSeedType() == SeedType::Bad && seed->GetSeedState() == SeedState::Default) candidates.push_back(seed);
    // Ends the routine for good: a bad seed that returned to its place later would not bring the
    // worms back.
    if (candidates.empty()) co_return;
    candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))]->WormGetOut();
    co_await engine::Seconds(wormInterval);
  }
}

}  // namespace grainfall

// ---------------------------------------------------------------- template and data

namespace grainfall {

CornSettings Corn::ReadSettings(const engine::DataReader& e, const LevelSettings& settings) {
  CornSettings c;
  c.laserSeedsAmount = e.Int("laserSeedsAmount", 0, 200);
  c.colorSeedsAmount = e.Int("colorSeedsAmount", 0, 200);
  SpecialPlaces::CheckRing(e, settings, c.laserSeedsAmount, c.colorSeedsAmount);
  auto templateName = [&](const char* field) {
    const std::string name = e.String(field);
    // Only a field that is present is looked up, so a missing one draws no complaint about
    // templates from here.
    if (e.Has(field) && Resources::Load(name) == nullptr)
      e.Fail(std::string("`") + field + "` must name a template of the game (got \"" + name + "\")");
    return name;
  };
  c.seedPrefab = templateName("seedPrefab");
  c.insectPrefab = templateName("insectPrefab");
  c.laserPrefab = templateName("laserPrefab");
  c.laserPrefabBoom = templateName("laserPrefabBoom");
  c.middle = e.String("middle");
  c.back = e.String("back");
  return c;
}

engine::Template Corn::MakeTemplate(const LevelSettings& settings, const CornSettings& cornSettings) {
  return MakeFruitTemplate<Corn>("Corn", settings, cornSettings);
}

CornSettings Corn::ReadSettingsWithSeeds(const engine::DataReader& entry, const LevelSettings& settings,
                                         const char* seedPrefab, const char* fruit) {
  CornSettings c = ReadSettings(entry, settings);
  // `fruit` goes into the message together with its article, as in "of an almond level".
  if (c.seedPrefab != seedPrefab)
    entry.Fail(std::string("`seedPrefab` of ") + fruit + " level must be \"" + seedPrefab + "\" (got \"" + c.seedPrefab +
               "\")");
  return c;
}

// Back and middle are optional and stay null for an empty name, which Init allows for. The two
// holders are made in every case; the body hangs on the root beside the seed holder, so turning
// the ring leaves it still.
Corn::Parts Corn::MakeParts(Node* root, const CornSettings& cornSettings) {
  Parts parts;
  if (!cornSettings.back.empty()) {
    parts.back = Node::Create("back", root);
    Looks::AttachSprite(*parts.back, cornSettings.back);
  }
  if (!cornSettings.middle.empty()) {
    parts.middle = Node::Create("middle", root);
    Looks::AttachSprite(*parts.middle, cornSettings.middle);
  }
  parts.seedHolder = Node::Create("seedHolder", root);
  parts.henHolder = FruitRoutines::MakeHenHolder(*root);
  return parts;
}

// The seed, beam and flash names registered here are defaults of CornSettings, and ReadSettings
// looks names up as it reads, so this must run before a corn entry is read.
void Corn::RegisterClass() {
  Resources::Register("CornSeed", MakeSeedTemplate("corn"));
  Resources::Register("LaserBeam", engine::Template{"LaserBeam", [](Node* parent) {
                                                      Node* beam = Node::Create("LaserBeam", parent);
                                                      Looks::AttachSprite(*beam, "seeds/laser_beam");
                                                      return beam;
                                                    }});
  Resources::Register("LaserBoom", engine::Template{"LaserBoom", [](Node* parent) {
                                                      Node* flash = Node::Create("LaserBoom", parent);
                                                      Looks::AttachRig(*flash, "laser_boom");
                                                      Looks::Animate(*flash, 0, "boom", false);
                                                      return flash;
                                                    }});
  LevelClasses::Register(LevelClass{"Corn", Level::Corn, {0, 0.5f, 0},
                                    [](const engine::DataReader& entry, const LevelSettings& settings) {
                                      return MakeTemplate(settings, ReadSettings(entry, settings));
                                    }});
}

}  // namespace grainfall
