#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/BaseGameManager.h"
#include "services/GamesService.h"
#include "services/OnlineSettings.h"
#include "services/TimeSource.h"

namespace grainfall {

/// An achievement as the achievement screen shows it.
struct AchievementStatus {
  std::string id;
  std::string title;
  bool unlocked = false;
  int64_t unlockedAt = 0;
  std::string key;  ///< its name in the settings ("achievementLevels5"); its shown title is "achievement." + key
};

/// The game-wide manager of the outside world: player sign-in, the feeding leaderboard, the
/// achievement and leaderboard screens, the time played, the server clock that the daily bonus
/// is measured against, and the preference snapshot of a cloud save. Its backends are chosen by
/// OnlineServices (the desktop's local profile, the time service or the system clock).
class OnlineManager : public BaseGameManager<OnlineManager> {
 public:
  static constexpr const char* kTypeName = "OnlineManager";
  static constexpr double kOneDay = 86400;
  static constexpr double kTwoDays = 172800;
  static constexpr int kBonusSize = 10;
  /// Birds every player owns from the start; the bird achievements count the ones won.
  static constexpr int kFreeBirds = 2;
  /// Seconds of the local clock from the start of one time request to the next.
  static constexpr double kAskAgainAfterSuccess = 900;
  static constexpr double kAskAgainAfterFailure = 5;

  ~OnlineManager() override;

  // --- sign-in ---
  /// Starts a sign-in unless one is running or the player is signed in (then a warning).
  void Authenticate();
  bool Authenticated() const;
  bool Authenticating() const { return mAuthenticating; }

  // --- leaderboards and achievements ---
  void ReportFeedingScore(int score);
  /// Logs the stars total as a report would (the stars leaderboard takes no reports) and
  /// unlocks the star achievement once the total reaches 150.
  void ReportStars(int stars);
  /// The first win of the zero-based `level`: the level achievements up to level + 1 unlock.
  void LevelPassedAchievement(int level);
  /// A skin was won; `unlockedSkins` counts every owned skin, the two free birds included.
  void BirdUnlockedAchievement(int unlockedSkins);
  /// Counts one more start of the game in "gamesStarted" (called once per run, at creation);
  /// the hundredth start unlocks its achievement.
  void GameStartedAchievement();
  void ShowLeaderboards();
  void ShowAchievements();
  /// The same, only while signed in.
  void ShowLeaderboardUI();
  void ShowAchievementsUI();
  /// Cloud save after progress; only logs while signed in.
  void SaveToGP();

  // --- what the leaderboard and achievement screens list ---
  std::vector<LeaderboardEntry> GetFeedingLeaderboard(int limit) const;
  std::vector<AchievementStatus> GetAchievements() const;
  /// "" while signed out.
  std::string GetPlayerName() const;

  // --- daily-bonus clock ---
  /// Seconds until the next bonus, 0 when one is due, -1 while there is no server time.
  int GetTimeTillBonus() const;
  /// 10 when a bonus is due, else 0.
  int GetRewardSize() const;
  /// Records a claim when a bonus is due (pays nothing: the bonus screen pays).
  void ClaimBonus();

  // --- preference snapshot of a cloud save ---
  std::vector<uint8_t> PlayerprefsToBinary() const;
  /// False (and nothing stored) for a snapshot that is not readable throughout.
  bool BinaryToPlayerPrefs(std::span<const uint8_t> data);

  /// Script commands "server-time SECONDS" / "server-time none": from now on the server answers
  /// this time (running on from here), or nothing. A live manager starts its clock afresh: the
  /// clock reads "no time" until the test time's answer arrives, on the next frame.
  static void SetTestTime(std::optional<int64_t> seconds);

  void WriteSnapshot(nlohmann::json& root) const override;

  /// The template registered as the "OnlineManager" resource.
  static void RegisterResource();

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Routine GetTimeCoroutine();
  /// Applies a reply to the clock; true for a time.
  bool ApplyTimeReply(const TimeReply& reply);
  void RestartServerClock();
  void SaveToCloud();
  /// Unlocks the configured achievement `key` unless it is unlocked already; while the player
  /// is not signed in yet it waits for the sign-in. A new unlock is announced with a toast.
  void UnlockAchievement(std::string_view key);
  void UnlockPendingAchievements();
  /// Seconds since the last claim on the server clock.
  double SinceLastClaim() const { return currentTimeDB - lastTimeRewardedDB; }
  /// The server time of the last bonus claim as saved, in 64 bits.
  static int64_t ReadClaimTime();
  static void StoreClaimTime(int64_t seconds);

  double currentTimeDB = 0;
  double lastTimeConnectedServer = 0;  ///< the engine's real time when the last request started
  double lastTimeRewardedDB = 0;
  int seriesLengthDB = 0;
  OnlineSettings settings;  ///< the thirteen platform ids and the time service
  bool mAuthenticating = false;
  float totalTimePlayed = 0;

  std::unique_ptr<GamesService> games;
  std::unique_ptr<TimeSource> timeSource;
  std::optional<TimeReply> timeReply;  ///< the reply the time routine has taken
  bool timeFailing = false;            ///< the last request failed (logged once per outage)
  engine::RoutineHandle timeRoutine;
  std::vector<std::string> pendingAchievements;  ///< keys asked for before the sign-in finished
};

}  // namespace grainfall
