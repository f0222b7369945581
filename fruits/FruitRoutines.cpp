/*
 * Holds the steps that round fruits share, with what differs between fruits passed in as
 * callbacks. The timed ones are coroutines that do a little work each frame and then wait, so
 * nodes and seeds needed after a wait are held as references and tested again, since play can
 * remove them meanwhile. FlyApart and FallAway both end in MovePieces, which steps the pieces and
 * then destroys them. The rest are immediate helpers for drawing and scoring laser targets,
 * booking blasted seeds, placing the bird and finding the next combo seed.
 */
#include "fruits/FruitRoutines.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "play/bird/Hen.h"
#include "play/seeds/Insect.h"

namespace grainfall {

using engine::Node;
using engine::Vec3;
using SeedType = Seed::SeedType;
using SeedState = Seed::SeedState;

// Sine goes to x, so 0 points up and 90 points right. Node rotation runs the other way, which is
// why Garnet turns a seed placed at angle a by -a.
Vec3 FruitRoutines::Direction(float a) {
  return {std::sin(a * engine::kDeg2Rad), std::cos(a * engine::kDeg2Rad), 0};
}

engine::Routine FruitRoutines::InsectAppear(Level* level, const engine::Template* prefab, float radius,
                                              std::function<void(Node*)> arrived) {
  if (prefab == nullptr) co_return;
  const Vec3 start = level->GetNode().GetPosition() + Vec3{0, 3, 0};
  // The target lies straight above the world's centre line, whatever the level's own x.
  const Vec3 target{0, level->GetNode().GetPosition().y + radius, 0};
  // The rotation of 90 matches the arrival point at the top of the circle, because CircleInsect
  // reads the insect's rotation as its angle around the level.
  co_await FlyInsectIn(prefab, start, target, 90, std::move(arrived));
}

engine::Routine FruitRoutines::FlyInsectIn(const engine::Template* prefab, Vec3 start, Vec3 target, float rotation,
                                             std::function<void(Node*)> arrived) {
  if (prefab == nullptr) co_return;
  engine::Ref<Node> flying = engine::Instantiate(*prefab, nullptr, start, rotation);
  const float duration = 0.33f;
  float timer = 0;
  while (timer < duration) {
    // Clamping makes the last step land exactly on the target: with frames of 0.1 s the timer runs
    // 0.1, 0.2, 0.3, 0.33, and the final ratio is 1.
    timer = std::min(duration, timer + engine::Time::deltaTime);
    if (Node* n = flying.Get()) n->SetPosition(start + (target - start) * (timer / duration));
    co_await engine::NextFrame();
  }
  // An insect removed in flight is never handed over. The callback is called without a test, so it
  // must be set.
  if (Node* n = flying.Get()) arrived(n);
}

void FruitRoutines::CircleInsect(Level& level, Insect& insect, float distance, float speed, float dt) {
  Node& bug = insect.GetNode();
  // The rotation is the only record of where the insect is on its circle, so turning it elsewhere
  // would move it along the circuit. A speed of 20 over 0.1 s advances it 5 degrees.
  const float b = bug.GetRotation() + dt * speed * 2.5f;
  const Vec3 centre = level.GetNode().GetPosition();
  bug.SetPosition(centre + Vec3{distance * std::cos(b * engine::kDeg2Rad), distance * std::sin(b * engine::kDeg2Rad), 0});
  bug.SetRotation(b);
}

engine::Routine FruitRoutines::Worms(Level* level, std::function<bool(int)> mayCarryWorm,
                                     std::function<void(Seed*)> beforeWorm) {
  co_await engine::Seconds(Level::wormStartInterval);
  while (level->WormCounter() > 0) {
    // The candidates are gathered afresh in each round, as seeds change type and state during the
    // wait; no seed pointer is kept across it.
    std::vector<Seed*> candidates;
    const std::vector<Seed*>& seeds = level->GetAllSeeds();
    for (size_t i = 0; i < seeds.size(); ++i) {
      Seed* seed = seeds[i];
      if (seed->GetSeedType() == SeedType::Bad && seed->GetSeedState() == SeedState::Default &&
          mayCarryWorm(static_cast<int>(i)))
        candidates.push_back(seed);
    }
    // Running out of candidates ends the routine for good, even with worms left. A fruit that
    // uncovers or changes seeds has to start it again, as Garnet does after clearing a ring.
    if (candidates.empty()) co_return;
    Seed* chosen = candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    if (beforeWorm) beforeWorm(chosen);
    chosen->WormGetOut();
    co_await engine::Seconds(Level::wormInterval);
  }
}

engine::Routine FruitRoutines::FlyApart(std::vector<Seed*> neighbours, std::function<void(Seed*)> afterTaken) {
  std::vector<engine::Ref<Node>> pieces;
  // Every copy is taken before the first wait, so the plain seed pointers are not used in later
  // frames.
  for (Seed* seed : neighbours) {
    pieces.emplace_back(seed->TakeSeed());
    if (afterTaken) afterTaken(seed);
  }
  co_await MovePieces(std::move(pieces), 1, [](Node& piece, float dt) {
    // This is the piece's own up: at a rotation of 90 degrees it gives (-1, 0), straight left.
    const float z = piece.GetRotation() * engine::kDeg2Rad;
    piece.SetPosition(piece.GetPosition() + Vec3{std::sin(-z), std::cos(-z), 0} * (10.0f * dt));
  });
}

engine::Routine FruitRoutines::FallAway(std::vector<engine::Ref<Node>> pieces,
                                        std::function<void(Node&)> beforeEachStep) {
  return MovePieces(std::move(pieces), 0.5f, [beforeEachStep = std::move(beforeEachStep)](Node& piece, float dt) {
    if (beforeEachStep) beforeEachStep(piece);
    piece.SetPosition(piece.GetPosition() + Vec3{0, -10 * dt, 0});
    piece.Rotate(-10 * dt);
  });
}

engine::Routine FruitRoutines::MovePieces(std::vector<engine::Ref<Node>> pieces, float duration,
                                          std::function<void(Node&, float dt)> step) {
  float timer = 0;
  while (timer < duration) {
    const float dt = engine::Time::deltaTime;
    // Only the timer is clamped; the step gets the whole frame time, so pieces may travel slightly
    // past speed times duration.
    timer = std::min(duration, timer + dt);
    for (auto& piece : pieces)
      if (Node* p = piece.Get()) step(*p, dt);
    co_await engine::NextFrame();
  }
  for (auto& piece : pieces) engine::Destroy(piece.Get());
}

engine::Routine FruitRoutines::LaserBeams(Seed* laser, std::vector<Seed*> targets, const engine::Template* beamPrefab,
                                          const engine::Template* boomPrefab, Node* holderNode,
                                          std::function<void(const std::vector<Seed*>&)> landed,
                                          std::function<void(Seed*)> afterFlash) {
  engine::Ref<Node> holder = holderNode;
  // The targets can disappear during the second the beams are shown, so they are held as
  // references and collected again afterwards.
  std::vector<engine::Ref<Seed>> aimedAt(targets.begin(), targets.end());
  std::vector<engine::Ref<Node>> beams, flashes;
  const Vec3 from = laser->GetNode().GetPosition();
  for (Seed* seed : targets) {
    // Without a beam template or holder no beams are drawn, but the targets are still hit when the
    // time is up.
    if (beamPrefab == nullptr || holder.Get() == nullptr) break;
    const Vec3 to = seed->GetNode().GetPosition();
    const Vec3 d = from - to;
    // The beam is centred halfway and turned along the line, its scale a quarter of the length. A
    // laser at (4, 0) and a target at (0, 3) give centre (2, 1.5), length 5 and scale 1.25.
    Node* beam = engine::Instantiate(*beamPrefab, holder.Get(), to + d / 2, std::atan2(d.y, d.x) * engine::kRad2Deg);
    if (beam != nullptr) beam->SetLocalScale(0.25f * d.Length());
    beams.emplace_back(beam);
  }
  const float duration = 1;
  float timer = 0;
  while (timer < duration) {
    timer = std::min(duration, timer + engine::Time::deltaTime);
    co_await engine::NextFrame();
  }
  std::vector<Seed*> hit;
  for (auto& target : aimedAt)
    if (Seed* seed = target.Get()) hit.push_back(seed);
  // This must come before WasEaten: Garnet's callback reads each target's untouched or worm state
  // to decide what to count and pay.
  if (landed) landed(hit);
  for (Seed* seed : hit) {
    seed->WasEaten();
    if (boomPrefab != nullptr && holder.Get() != nullptr)
      flashes.emplace_back(engine::Instantiate(*boomPrefab, holder.Get(), seed->GetNode().GetPosition(), 0));
    if (afterFlash) afterFlash(seed);
  }
  for (auto& beam : beams) engine::Destroy(beam.Get());
  co_await engine::Seconds(0.5);
  for (auto& flash : flashes) engine::Destroy(flash.Get());
}

bool FruitRoutines::IsGone(const Seed* seed) {
  return seed->GetSeedState() == SeedState::Eaten || seed->GetSeedState() == SeedState::Respawn;
}

std::vector<Seed*> FruitRoutines::DrawLaserTargets(const std::vector<Seed*>& seeds, int count, int wanted,
                                                   const std::function<bool(const Seed*)>& mayHit) {
  std::vector<Seed*> chosen;
  // Refused and repeated seeds are redrawn without limit, so the loop ends only if `wanted`
  // different seeds can be hit. Garnet caps the number by the seeds still in place.
  while (static_cast<int>(chosen.size()) < wanted) {
    Seed* seed = seeds[static_cast<size_t>(engine::Random::Range(0, count))];
    if (!mayHit(seed) || std::find(chosen.begin(), chosen.end(), seed) != chosen.end()) continue;
    chosen.push_back(seed);
  }
  return chosen;
}

int FruitRoutines::LaserScore(const std::vector<Seed*>& targets) {
  int score = 0;
  for (const Seed* seed : targets) score += seed->GetSeedType() == SeedType::Bad ? 3 : 1;
  return score;
}

void FruitRoutines::TakeOut(Level& level, Seed* seed) {
  // The seed is marked before it is counted, since counting can set off more work, such as Garnet
  // clearing a ring. Type and state are read after the mark, so paying for a worm relies on the
  // mark leaving them alone.
  seed->MarkTakenOut();
  const SeedType type = seed->GetSeedType();
  if (type == SeedType::Good || type == SeedType::Respawn) {
    level.GoodSeedEaten();
  } else if (type == SeedType::Bad && seed->GetSeedState() == SeedState::Worm) {
    level.WormEaten(seed->GetWormSize());  // the worm is paid out
  }
}

Node* FruitRoutines::MakeHenHolder(Node& root) {
  Node* henPivot = Node::Create("henPivot", &root);
  return Node::Create("henHolder", henPivot);
}

Node* FruitRoutines::HenHolderOnRim(Level& level, Node* holder, float radius) {
  if (holder == nullptr) return &level.GetNode();
  holder->SetLocalPosition({0, -radius, 0});
  if (Node* pivot = holder->GetParent()) {
    const Hen* hen = Hen::Instance();
    const Vec3 bird = hen != nullptr ? hen->GetNode().GetPosition() : Vec3{};
    const Vec3 d = bird - pivot->GetPosition();
    // The holder hangs below its pivot, at 270 degrees, so that much is taken off the bird's
    // angle. A bird straight to the right, at angle 0, gives -270, which swings the holder to the
    // right. With no bird, the world's origin stands in for its position.
    pivot->SetLocalRotation(std::atan2(d.y, d.x) * engine::kRad2Deg - 270.0f);
  }
  return holder;
}

Seed* FruitRoutines::NextComboSeed(const std::vector<Seed*>& seeds, const Seed* seed) {
  const auto it = std::find(seeds.begin(), seeds.end(), seed);
  if (it == seeds.end()) return nullptr;
  const size_t n = seeds.size();
  const size_t start = static_cast<size_t>(it - seeds.begin());
  // Steps run from 1 to n - 1, which leaves out the seed itself: from index 3 of 5 the order is 4,
  // 0, 1, 2. A seed not in the list, or no match, gives null.
  for (size_t step = 1; step < n; ++step) {
    Seed* candidate = seeds[(start + step) % n];
    if (candidate->GetSeedType() == SeedType::Good && candidate->GetSeedState() == SeedState::Default) return candidate;
  }
  return nullptr;
}

}  // namespace grainfall
