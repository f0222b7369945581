#pragma once
#include <array>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class DataReader;
}

namespace grainfall {

/// One achievement of the games platform, as configured.
struct AchievementSetting {
  std::string key;    ///< its name in the settings ("achievementLevels5")
  std::string id;     ///< the platform's id
  std::string title;  ///< what the achievement screen shows
};

/// The online settings of the build, from `data/online.json`: the time service and the
/// thirteen platform ids (eleven achievements and two leaderboards).
class OnlineSettings {
 public:
  static constexpr const char* kFileName = "online.json";
  /// The achievements' setting names, in the order of the achievement screen.
  static constexpr std::array<std::string_view, 11> kAchievementKeys = {
      "achievementLevels5", "achievementLevels10", "achievementLevels20", "achievementLevels30",
      "achievementLevels40", "achievementLevels50", "achievementBirds1",  "achievementBirds5",
      "achievementBirds10", "achievementGames100",  "achievementStars150"};

  /// "" means no time service: the system clock answers.
  std::string timeUrl;
  std::chrono::milliseconds connectTimeout{3000};
  std::chrono::milliseconds requestTimeout{8000};
  std::string leaderboardIDStars;
  std::string leaderboardIDFeeding;
  std::vector<AchievementSetting> achievements;  ///< in the order of kAchievementKeys

  /// Reads `online.json` from the data folder. A missing or wrong file is logged, and the
  /// settings it could not give keep their defaults (no ids: reports then fail, also logged).
  static OnlineSettings Load();
  /// Reads settings from a document already in hand; errors are left in the reader.
  static OnlineSettings Read(const engine::DataReader& root);
};

}  // namespace grainfall
