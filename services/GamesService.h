#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace grainfall {

/// One row of a leaderboard.
struct LeaderboardEntry {
  std::string playerName;
  int64_t score = 0;
  int64_t reportedAt = 0;  ///< seconds since the Unix epoch
};

/// What is known of one achievement.
struct AchievementRecord {
  std::string id;
  bool unlocked = false;
  int64_t unlockedAt = 0;  ///< seconds since the Unix epoch; 0 while locked
};

/// The games platform: player sign-in, leaderboards and achievements. Calls are made from the
/// main thread; their callbacks run later, from DeliverResults (between frames), never inside
/// the call that started them.
class GamesService {
 public:
  using Done = std::function<void(bool success)>;

  virtual ~GamesService() = default;

  /// Signs the local player in; `done` tells whether it worked.
  virtual void Authenticate(Done done) = 0;
  virtual bool IsAuthenticated() const = 0;
  /// The signed-in player's name ("" while signed out).
  virtual std::string PlayerName() const = 0;

  /// Records `score` on the leaderboard `leaderboardId`; fails while signed out.
  virtual void ReportScore(const std::string& leaderboardId, int64_t score, Done done) = 0;
  /// Marks the achievement `id` unlocked (once; later unlocks keep the first time).
  virtual void UnlockAchievement(const std::string& id, Done done) = 0;

  /// The best `limit` scores of a leaderboard, best first (earlier first among equals).
  virtual std::vector<LeaderboardEntry> TopScores(const std::string& leaderboardId, int limit) const = 0;
  /// The records of the given achievements, in the same order (locked when never unlocked).
  virtual std::vector<AchievementRecord> Achievements(const std::vector<std::string>& ids) const = 0;

  /// Runs the callbacks of the calls that have finished.
  virtual void DeliverResults() = 0;
};

}  // namespace grainfall
