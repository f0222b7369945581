#pragma once
#include "screens/OnlinePort.h"

namespace app {

/// The menus' online services answered by the game-wide OnlineManager, and the in-game
/// leaderboard and achievement screens it opens.
class OnlineManagerPort final : public grainfall::OnlinePort {
 public:
  /// Plugs one port in for the menus and names the screens the manager opens. Call once at start.
  static void Install();

  int GetRewardSize() override;
  void ShowLeaderboards() override;
  void ShowAchievements() override;
  void SaveToGP() override;
  void BirdUnlockedAchievement() override;
  void LevelPassedAchievement(int level) override;
  void ReportStars(int totalStars) override;
};

}  // namespace app
