#pragma once

namespace grainfall {

/// The few online services the menus call (daily bonus size, leaderboards, achievements, cloud
/// save): the game's OnlineManager when its resource is registered, else offline (no bonus is due
/// and the other calls are logged and dropped). Tests plug in their own with Set().
class OnlinePort {
 public:
  virtual ~OnlinePort() = default;
  /// Coins of the daily bonus that is due now; 0 or less when none is due.
  virtual int GetRewardSize() = 0;
  virtual void ShowLeaderboards() = 0;
  virtual void ShowAchievements() = 0;
  /// Writes the preference snapshot to the cloud save.
  virtual void SaveToGP() = 0;
  virtual void BirdUnlockedAchievement() = 0;
  /// The first win of the zero-based level `level`.
  virtual void LevelPassedAchievement(int level) { (void)level; }
  /// The star total changed.
  virtual void ReportStars(int totalStars) { (void)totalStars; }

  /// The plugged-in services, the online manager, or the offline stand-in.
  static OnlinePort& Get();
  /// Plugs in `services` (not owned; must outlive its use), or null for the offline stand-in.
  static void Set(OnlinePort* services);
};

}  // namespace grainfall
