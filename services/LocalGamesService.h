#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/GamesService.h"

struct sqlite3;

namespace grainfall {

/// The games platform on the desktop: one local player profile with its leaderboards and
/// achievement records, in an SQLite file of its own (`online.sqlite` in the data folder) or in
/// memory when there is no data folder. Signing in opens (or creates) the file; a file that
/// cannot be opened leaves the player signed out (logged), and the next sign-in tries again.
/// The file is never deleted or overwritten.
class LocalGamesService final : public GamesService {
 public:
  static constexpr const char* kFileName = "online.sqlite";

  /// `file`: where the profile lives; nullopt keeps it in memory for this run only.
  explicit LocalGamesService(std::optional<std::filesystem::path> file);
  ~LocalGamesService() override;
  LocalGamesService(const LocalGamesService&) = delete;
  LocalGamesService& operator=(const LocalGamesService&) = delete;

  void Authenticate(Done done) override;
  bool IsAuthenticated() const override { return !playerName_.empty(); }
  std::string PlayerName() const override { return playerName_; }
  void ReportScore(const std::string& leaderboardId, int64_t score, Done done) override;
  void UnlockAchievement(const std::string& id, Done done) override;
  std::vector<LeaderboardEntry> TopScores(const std::string& leaderboardId, int limit) const override;
  std::vector<AchievementRecord> Achievements(const std::vector<std::string>& ids) const override;
  void DeliverResults() override;

 private:
  struct DatabaseCloser {
    void operator()(sqlite3* db) const;
  };

  bool OpenDatabase();
  bool CreateSchema();
  /// The profile's name, creating the profile on first sign-in; "" when it cannot be stored.
  std::string LoadOrCreatePlayer();
  void Finish(Done done, bool success);
  std::string Describe() const;

  std::optional<std::filesystem::path> file_;
  std::unique_ptr<sqlite3, DatabaseCloser> db_;
  std::string playerName_;
  std::vector<std::function<void()>> finished_;
};

}  // namespace grainfall
