/*
 * Stores one player name, reported scores and unlocked achievements in SQLite and hands results
 * back through queued callbacks. Authenticate opens the database when needed, but playerName_ is
 * filled only once DeliverResults runs the queued sign-in; until then ReportScore and
 * UnlockAchievement write nothing. Writes happen during the call, while their callbacks wait in
 * finished_. TopScores and Achievements read directly, giving no rows or locked records while no
 * database is open.
 */
#include "services/LocalGamesService.h"

#include <sqlite3.h>

#include <cstdlib>
#include <string_view>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace grainfall {

namespace {

struct StatementFinalizer {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Gives null both for a missing database and for SQL that does not compile, so callers have one
// result to test.
Statement Prepare(sqlite3* db, std::string_view sql) {
  sqlite3_stmt* s = nullptr;
  if (db == nullptr ||
      sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &s, nullptr) != SQLITE_OK)
    return nullptr;
  return Statement(s);
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may go away before the statement
// runs. Indexes here count from 1, those of ColumnText from 0.
void BindText(sqlite3_stmt* s, int index, const std::string& text) {
  sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* s, int column) {
  const unsigned char* text = sqlite3_column_text(s, column);
  return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

/// The login name when it is a short printable one, else "Player".
std::string DefaultPlayerName() {
  const char* user = std::getenv("USER");
  const std::string_view name = user != nullptr ? user : "";
  if (name.empty() || name.size() > 32) return "Player";
  for (char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "Player";
  return std::string(name);
}

}  // namespace

void LocalGamesService::DatabaseCloser::operator()(sqlite3* db) const { sqlite3_close(db); }

LocalGamesService::LocalGamesService(std::optional<std::filesystem::path> file) : file_(std::move(file)) {}

LocalGamesService::~LocalGamesService() = default;

std::string LocalGamesService::Describe() const {
  return file_ ? "Local player profile " + file_->string() : std::string("Local player profile in memory");
}

bool LocalGamesService::OpenDatabase() {
  if (db_) return true;
  const std::string name = file_ ? file_->string() : std::string(":memory:");
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite can hand back a handle even when opening fails, so it gets an owner before the result
  // is checked and is closed on that path too.
  std::unique_ptr<sqlite3, DatabaseCloser> db(raw);
  if (rc != SQLITE_OK) {
    engine::Log::Warning(Describe() + " cannot be opened: " +
                         (raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)));
    return false;
  }
  sqlite3_busy_timeout(db.get(), 1000);
  // CreateSchema works on db_, so the handle moves in first; on failure the message is read before
  // reset() closes its connection.
  db_ = std::move(db);
  if (!CreateSchema()) {
    engine::Log::Warning(Describe() + " cannot be used: " + sqlite3_errmsg(db_.get()));
    db_.reset();
    return false;
  }
  return true;
}

bool LocalGamesService::CreateSchema() {
  // Runs on every open: IF NOT EXISTS leaves existing tables and rows alone, and CHECK(id = 1)
  // keeps player to a single row.
  static constexpr const char* kSchema =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=FULL;"
      "CREATE TABLE IF NOT EXISTS player(id INTEGER PRIMARY KEY CHECK(id = 1), name TEXT NOT NULL,"
      " created INTEGER NOT NULL);"
      "CREATE TABLE IF NOT EXISTS scores(leaderboard TEXT NOT NULL, player TEXT NOT NULL,"
      " score INTEGER NOT NULL, reported INTEGER NOT NULL);"
      "CREATE INDEX IF NOT EXISTS scores_by_board ON scores(leaderboard, score DESC);"
      "CREATE TABLE IF NOT EXISTS achievements(id TEXT PRIMARY KEY, unlocked INTEGER NOT NULL);";
  return sqlite3_exec(db_.get(), kSchema, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A missing row and an empty stored name both lead to the insert, where OR REPLACE can overwrite
// row 1. Failure is an empty string because IsAuthenticated reads an empty name as signed out.
std::string LocalGamesService::LoadOrCreatePlayer() {
  if (Statement find = Prepare(db_.get(), "SELECT name FROM player WHERE id = 1");
      find && sqlite3_step(find.get()) == SQLITE_ROW) {
    const std::string name = ColumnText(find.get(), 0);
    if (!name.empty()) return name;
  }
  const std::string name = DefaultPlayerName();
  Statement insert = Prepare(db_.get(), "INSERT OR REPLACE INTO player(id, name, created) VALUES(1, ?, ?)");
  if (!insert) return {};
  BindText(insert.get(), 1, name);
  sqlite3_bind_int64(insert.get(), 2, engine::Clock::Now());
  return sqlite3_step(insert.get()) == SQLITE_DONE ? name : std::string();
}

void LocalGamesService::Authenticate(Done done) {
  std::string name = playerName_;
  if (name.empty() && OpenDatabase()) {
    name = LoadOrCreatePlayer();
    if (name.empty())
      engine::Log::Warning(Describe() + ": the player cannot be stored: " + sqlite3_errmsg(db_.get()));
  }
  // Like the platform's, the sign-in takes effect when its result is delivered.
  finished_.push_back([this, name = std::move(name), done = std::move(done)] {
    playerName_ = name;
    if (done) done(!name.empty());
  });
}

void LocalGamesService::ReportScore(const std::string& leaderboardId, int64_t score, Done done) {
  bool stored = false;
  if (IsAuthenticated() && !leaderboardId.empty()) {
    Statement insert =
        Prepare(db_.get(), "INSERT INTO scores(leaderboard, player, score, reported) VALUES(?, ?, ?, ?)");
    if (insert) {
      BindText(insert.get(), 1, leaderboardId);
      BindText(insert.get(), 2, playerName_);
      sqlite3_bind_int64(insert.get(), 3, score);
      sqlite3_bind_int64(insert.get(), 4, engine::Clock::Now());
      stored = sqlite3_step(insert.get()) == SQLITE_DONE;
    }
  }
  Finish(std::move(done), stored);
}

void LocalGamesService::UnlockAchievement(const std::string& id, Done done) {
  bool stored = false;
  if (IsAuthenticated() && !id.empty()) {
    // A repeated id is ignored by the insert: the first unlock time stays, and the step still ends
    // in SQLITE_DONE, so the caller is told of success.
    Statement insert = Prepare(db_.get(), "INSERT OR IGNORE INTO achievements(id, unlocked) VALUES(?, ?)");
    if (insert) {
      BindText(insert.get(), 1, id);
      sqlite3_bind_int64(insert.get(), 2, engine::Clock::Now());
      stored = sqlite3_step(insert.get()) == SQLITE_DONE;
    }
  }
  Finish(std::move(done), stored);
}

std::vector<LeaderboardEntry> LocalGamesService::TopScores(const std::string& leaderboardId, int limit) const {
  std::vector<LeaderboardEntry> rows;
  // Equal scores rank by earlier report, then by row id: 50 at time 200, 70 at 300 and 50 at 100
  // come out as 70, 50 (100), 50 (200).
  Statement query = Prepare(db_.get(),
                            "SELECT player, score, reported FROM scores WHERE leaderboard = ?"
                            " ORDER BY score DESC, reported ASC, rowid ASC LIMIT ?");
  // SQLite takes a negative LIMIT as no limit, so such values are turned away here.
  if (!query || limit <= 0) return rows;
  BindText(query.get(), 1, leaderboardId);
  sqlite3_bind_int(query.get(), 2, limit);
  while (sqlite3_step(query.get()) == SQLITE_ROW)
    rows.push_back({ColumnText(query.get(), 0), sqlite3_column_int64(query.get(), 1),
                    sqlite3_column_int64(query.get(), 2)});
  return rows;
}

std::vector<AchievementRecord> LocalGamesService::Achievements(const std::vector<std::string>& ids) const {
  std::vector<AchievementRecord> records;
  Statement query = Prepare(db_.get(), "SELECT unlocked FROM achievements WHERE id = ?");
  // Gives one record per id in the order asked, repeats included, because
  // OnlineManager::GetAchievements pairs them with its settings by index.
  for (const std::string& id : ids) {
    AchievementRecord record{id, false, 0};
    if (query) {
      // A stepped statement must be reset before it accepts a new binding.
      sqlite3_reset(query.get());
      BindText(query.get(), 1, id);
      if (sqlite3_step(query.get()) == SQLITE_ROW) {
        record.unlocked = true;
        record.unlockedAt = sqlite3_column_int64(query.get(), 0);
      }
    }
    records.push_back(std::move(record));
  }
  return records;
}

// Even a result known at once is queued, so a callback never runs inside the call that asked for
// it.
void LocalGamesService::Finish(Done done, bool success) {
  if (done) finished_.push_back([done = std::move(done), success] { done(success); });
}

void LocalGamesService::DeliverResults() {
  // The list is taken out first because a callback may queue more: a finished sign-in unlocks
  // pending achievements, whose results then wait for the next call instead of growing the vector
  // being looped over.
  std::vector<std::function<void()>> ready = std::exchange(finished_, {});
  for (auto& deliver : ready) deliver();
}

}  // namespace grainfall
