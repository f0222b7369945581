#pragma once
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "play/level/Level.h"

namespace grainfall {

/// The timed routines and small steps that fruits share: the insect's arrival and its circuit,
/// the worm timer, the blast's flying pieces, the laser's beams and the combo lookup. Each
/// routine is started on the level object, so it stops with it; none of them names a fruit.
class FruitRoutines {
 public:
  /// Flies a copy of `insectPrefab` in from 3 units above the level to the top of its circle of
  /// radius `radius` in 0.33 s, then hands it to `arrived` (the fruit keeps it as its insect).
  static engine::Routine InsectAppear(Level* level, const engine::Template* insectPrefab, float radius,
                                      std::function<void(engine::Node*)> arrived);
  /// Flies a copy of `insectPrefab`, turned by `rotation`, from `start` to `target` in 0.33 s,
  /// then hands it to `arrived`.
  static engine::Routine FlyInsectIn(const engine::Template* insectPrefab, engine::Vec3 start, engine::Vec3 target,
                                     float rotation, std::function<void(engine::Node*)> arrived);
  /// One frame of the insect's circuit: on around the level at `distance`, at 2.5 × `speed`.
  static void CircleInsect(Level& level, Insect& insect, float distance, float speed, float dt);
  /// The worm timer: after 2 s, while worms are left, a worm out of a random untouched bad seed
  /// every 5 s. `mayCarryWorm(index)` narrows the candidates (the watermelon's outer rows);
  /// `beforeWorm` readies the chosen seed just before its worm comes out (the pea turns it).
  static engine::Routine Worms(Level* level, std::function<bool(int index)> mayCarryWorm,
                               std::function<void(Seed*)> beforeWorm = {});
  /// The blast's pieces: each neighbour's free copy (`TakeSeed`) flies 10 units a second along
  /// its own up for one second, then goes. `afterTaken` runs for each neighbour right after its
  /// copy is taken (the cherry closes its ring there).
  static engine::Routine FlyApart(std::vector<Seed*> neighbours, std::function<void(Seed*)> afterTaken = {});
  /// A layer's remains falling away: each piece drops 10 units a second, turning, for half a
  /// second, then goes. `beforeEachStep` runs on each piece before each of its steps (the
  /// watermelon keeps its cells shown and unpainted while they fall).
  static engine::Routine FallAway(std::vector<engine::Ref<engine::Node>> pieces,
                                  std::function<void(engine::Node&)> beforeEachStep = {});
  /// The laser's beams: one from `laser` to each target, under `holder` so that they turn with
  /// the fruit, for one second. Then `landed` gets the targets still there (the fruit counts
  /// them), each of them is eaten with a flash from `boomPrefab` and handed to `afterFlash`,
  /// the beams go, and the flashes half a second later.
  static engine::Routine LaserBeams(Seed* laser, std::vector<Seed*> targets, const engine::Template* beamPrefab,
                                    const engine::Template* boomPrefab, engine::Node* holder,
                                    std::function<void(const std::vector<Seed*>& landed)> landed,
                                    std::function<void(Seed*)> afterFlash = {});
  /// Whether `seed` is eaten or regrowing: its place holds nothing a blast or a beam could take.
  static bool IsGone(const Seed* seed);
  /// `wanted` different seeds drawn with the shared random generator from the first `count` of
  /// `seeds`; a seed `mayHit` refuses is drawn again. The caller makes sure enough can be hit.
  static std::vector<Seed*> DrawLaserTargets(const std::vector<Seed*>& seeds, int count, int wanted,
                                             const std::function<bool(const Seed*)>& mayHit);
  /// What a laser's targets add to the score: 3 for each bad seed, 1 for any other.
  static int LaserScore(const std::vector<Seed*>& targets);
  /// A blast takes `seed` out of `level`: a good or regrowing seed counts as eaten, a worm in a bad
  /// one is paid out.
  static void TakeOut(Level& level, Seed* seed);
  /// Makes the bird's holder of a round fruit under `root`, on a pivot ("henPivot") that turns
  /// around the fruit's centre.
  static engine::Node* MakeHenHolder(engine::Node& root);
  /// Readies the bird's holder of a round fruit: `radius` below its pivot, the pivot turned
  /// towards where the bird is now, so that the bird lands where it stands. Without a holder the
  /// bird holds on to the level itself.
  static engine::Node* HenHolderOnRim(Level& level, engine::Node* holder, float radius);
  /// The first good, untouched seed after `seed` in list order, wrapping, never `seed` itself.
  static Seed* NextComboSeed(const std::vector<Seed*>& seeds, const Seed* seed);
  /// Unit vector `angle` degrees clockwise from straight up: (sin a, cos a).
  static engine::Vec3 Direction(float angleDegrees);

 private:
  /// Moves each piece still there by `step` every frame for `duration` seconds, then removes them.
  static engine::Routine MovePieces(std::vector<engine::Ref<engine::Node>> pieces, float duration,
                                    std::function<void(engine::Node&, float dt)> step);
};

}  // namespace grainfall
