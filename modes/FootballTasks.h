#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class DataReader;
}

namespace grainfall {

/// The football mode's tasks as the scene data holds them (data/football.json): where the ball
/// is met or balanced, the bird's animations for each, and what each task is worth. Positions
/// are world units; the scene builder turns them into the points the controller reads.
struct FootballTasks {
  struct Kick {
    std::array<engine::Vec3, 2> kickPoints{};  ///< item 0 on the left, item 1 on the right
    std::string idleAnimationName;
    std::array<std::string, 2> kickAnimationNames;  ///< kick to the left (0), to the right (1)
    int stake = 0;
  };
  struct Balance {
    engine::Vec3 center, top, left, right;
    std::string idleAnimationName;
    std::string playAnimationName;
    int stake = 0;
  };

  /// Answers whether the bird rig has an animation of that name.
  using AnimationCheck = std::function<bool(const std::string&)>;

  /// Reads data/football.json; nothing (every error logged) when the file is missing or wrong.
  static std::optional<FootballTasks> LoadFromDataFolder(const AnimationCheck& isAnimation);
  /// Reads and checks one document (errors logged, naming its file). Nothing when it is wrong.
  static std::optional<FootballTasks> Parse(const engine::DataReader& root, const AnimationCheck& isAnimation);

  std::vector<Kick> kicks;
  std::vector<Balance> balances;
};

}  // namespace grainfall
