#pragma once
#include <nlohmann/json_fwd.hpp>

namespace grainfall {

class Gameplay;
class Hen;
class Level;
class Seed;

/// The fire power-up: the bird burns with a trail and pecks the next six seeds on its own, one
/// a frame whenever an opened seed that is not bad comes under its beak; the player's taps wait
/// meanwhile and the music races at pitch 3. Owned by the level controller.
class Fire {
 public:
  static constexpr int amount = 6;

  explicit Fire(Gameplay& controller) : controller(controller) {}

  /// Lights the bird with six pecks (six again, when it already burns).
  void Start();
  void Finish();
  /// One frame of burning: pecks the seed the bird is at, if it takes one, and goes out after the
  /// last of the six.
  void Update();
  /// The pecks left; 0 when the bird does not burn (the player's taps strike again).
  int PecksLeft() const { return counter; }
  /// The power-up bar's fill: 1 when lit, 0 when out.
  float Fill() const { return static_cast<float>(counter) / amount; }
  void WriteSnapshot(nlohmann::json& controllerState) const;

 private:
  /// The seed the burning bird takes now: the nearest opened one, unless it is bad or the insect
  /// is at the bird.
  Seed* SeedUnderBeak(Level& level, Hen& hen) const;

  Gameplay& controller;
  int counter = 0;
};

}  // namespace grainfall
