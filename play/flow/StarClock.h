#pragma once
#include <nlohmann/json_fwd.hpp>

namespace grainfall {

class Hud;
class Level;

/// The star clock of a level: the scaled seconds the player has taken, drained on the HUD's star
/// meter (three stars until the level's three-star time, two until its two-star time, then one)
/// and read once more at the win to give the stars.
class StarClock {
 public:
  /// Adds this frame's time and shows on `hud` what is left of the current star.
  void Update(float deltaTime, const Level* level, Hud* hud);
  /// The stars a win now earns: 3, 2 or 1 (1 without a level).
  int StarsEarned(const Level* level) const;
  float Elapsed() const { return timer; }
  void WriteSnapshot(nlohmann::json& controllerState) const;

 private:
  float timer = 0;
};

}  // namespace grainfall
