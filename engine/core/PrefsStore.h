#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;

namespace engine {

/// One stored preference: an int, a float or a string.
using PrefsValue = std::variant<int, float, std::string>;
using PrefsValues = std::map<std::string, PrefsValue, std::less<>>;

/// What one Save() writes: optionally wipe everything first, then set (value) or delete (nullopt)
/// each listed key.
struct PrefsChanges {
  bool clearAll = false;
  std::vector<std::pair<std::string, std::optional<PrefsValue>>> keys;
};

/// The disk side of the preferences: `prefs.sqlite` in a data folder, a table of
/// key -> (kind, value), WAL journal with synchronous=FULL so a committed Save() survives a kill at
/// any moment. One running instance per folder is guarded by an flock on `prefs.lock`.
///
/// Opening never throws and never crashes the game:
/// - a missing store is created;
/// - a store the game may not read is left untouched and nothing is saved (it is not damaged);
/// - a damaged store (not a database, corrupt, a directory in the way) is renamed to
///   `prefs.sqlite.damaged-<unix time>` (with its -wal/-shm files), never overwritten or deleted,
///   and a fresh store is started;
/// - a folder that cannot be written, or one already used by another running instance, leaves the
///   store read-only: whatever could be read is loaded, Commit() returns false.
/// Each of these is reported once in the log, naming the file and what was done.
class PrefsStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite";
  static constexpr const char* kLockName = "prefs.lock";

  explicit PrefsStore(std::filesystem::path dataDir);
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  /// True when Commit() can write to disk.
  bool Writable() const { return db_ != nullptr; }
  const std::filesystem::path& FilePath() const { return file_; }

  /// The values found on disk when the store was opened; moved out, so call once.
  PrefsValues TakeLoadedValues() { return std::move(loaded_); }

  /// Writes all the changes in one transaction; false (and nothing written) when it fails.
  bool Commit(const PrefsChanges& changes);

 private:
  enum class OpenResult { Ok, Damaged, Unwritable };

  void Open();
  bool TakeInstanceLock();
  OpenResult OpenDatabase();
  OpenResult ReadAll(sqlite3* db, PrefsValues& out);
  /// Checks and reads the store through a read-only connection, which changes no file.
  OpenResult ReadOnly(const std::string& uri, PrefsValues& out);
  void LoadReadOnlySnapshot();
  bool MoveDamagedAside(const std::string& reason);
  void CloseDatabase();
  bool WriteChanges(const PrefsChanges& changes);
  int Exec(const char* sql);
  std::string LastError() const;

  std::filesystem::path dir_;
  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  int lockFd_ = -1;
  PrefsValues loaded_;
  std::string openError_;       // last SQLite message while opening, for the log
  std::string commitError_;     // why the last commit failed, taken where it failed
  bool commitFailing_ = false;  // a failing disk is logged once, not on every Save()
};

}  // namespace engine
