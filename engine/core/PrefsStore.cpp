/*
 * Loads preferences from an SQLite file and writes sets of changes back, settling at construction
 * whether the file can be written. Open takes an flock in the data folder, examines an existing
 * file through a read-only connection, moves a damaged one aside together with its journals, and
 * only then opens it for writing. If the writable open or the lock fails, the values are read
 * through a read-only connection where possible and Commit returns false. SQLite result codes are
 * sorted by IsDamage into damaged, which leads to a move, and unwritable, which leaves the file in
 * place.
 */
#include "engine/core/PrefsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// The kind column; the numbers are on disk, so they never change.
constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;
constexpr int kKindString = 2;

// How long SQLite keeps retrying against another connection's lock before a call gives up with
// SQLITE_BUSY.
constexpr int kBusyTimeoutMs = 5000;
constexpr const char* kInMemoryNote = "preferences are kept in memory and will not be saved";

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// On failure the handle is null and rc holds the code; the deleter copes with that, since
// sqlite3_finalize ignores null.
Statement Prepare(sqlite3* db, const char* sql, int& rc) {
  sqlite3_stmt* statement = nullptr;
  rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  return Statement(statement);
}

/// Runs a query and returns the first column of its first row ("" when there is none).
int QueryFirstText(sqlite3* db, const char* sql, std::string& out) {
  int rc = SQLITE_OK;
  Statement statement = Prepare(db, sql, rc);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(statement.get());
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(statement.get(), 0);
    out = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    return SQLITE_OK;
  }
  out.clear();
  // A query without rows ends in SQLITE_DONE, which counts as success here, so callers compare
  // with SQLITE_OK alone.
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The length comes from sqlite3_column_bytes, so text with embedded NULs comes back whole. It is
// asked for after sqlite3_column_text, whose conversion can change the byte count.
std::string ColumnString(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text != nullptr ? std::string(text, sqlite3_column_bytes(statement, column))
                         : std::string();
}

/// Decodes one stored row; false (with the reason) for a row this game did not write.
bool DecodeValue(sqlite3_stmt* row, PrefsValue& out, std::string& why) {
  const int kind = sqlite3_column_int(row, 1);
  // Read before a getter touches the value column, because sqlite3_column_type is undefined after
  // a type conversion.
  const int type = sqlite3_column_type(row, 2);
  switch (kind) {
    case kKindInt: {
      const sqlite3_int64 v = sqlite3_column_int64(row, 2);
      // Out-of-range integers are refused, not truncated: 3000000000 stored as kind 0 ends in the
      // mismatch message below.
      if (type != SQLITE_INTEGER || v < INT_MIN || v > INT_MAX) break;
      out.emplace<int>(static_cast<int>(v));
      return true;
    }
    case kKindFloat:
      if (type != SQLITE_FLOAT && type != SQLITE_INTEGER && type != SQLITE_NULL) break;
      // SQLite stores NaN as NULL.
      out.emplace<float>(type == SQLITE_NULL ? std::nanf("")
                                             : static_cast<float>(sqlite3_column_double(row, 2)));
      return true;
    case kKindString:
      if (type != SQLITE_TEXT) break;
      out.emplace<std::string>(ColumnString(row, 2));
      return true;
    default:
      why = "unknown kind " + std::to_string(kind);
      return false;
  }
  why = "value does not match kind " + std::to_string(kind);
  return false;
}

// The low byte of an extended result code is its primary code, so SQLITE_CORRUPT_INDEX (779 = 3 *
// 256 + 11) counts as SQLITE_CORRUPT (11). Codes such as SQLITE_BUSY or SQLITE_IOERR say nothing
// about the content, and must not get the file moved aside.
bool IsDamage(int rc) {
  // SQLITE_ERROR while reading our own table means the file holds some other database.
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
}

/// Damage SQLite cannot be asked about: something that is not a readable, writable file.
std::optional<std::string> DamageBeforeOpening(const fs::path& file) {
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (!fs::exists(status)) return std::nullopt;
  if (fs::is_directory(status)) return "a directory is in the way";
  if (!fs::is_regular_file(status)) return "not a regular file";
  // Checked here, because SQLite, handed a file that is not a database, may discard its -wal.
  static constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with the terminating NUL
  char header[sizeof kMagic] = {};
  std::ifstream in(file, std::ios::binary);
  in.read(header, sizeof header);
  // An empty file passes, since SQLite takes it for a new database; one of 1 to 15 bytes, or with
  // another header, does not.
  if (in.gcount() > 0 && (in.gcount() < static_cast<std::streamsize>(sizeof header) ||
                          std::memcmp(header, kMagic, sizeof kMagic) != 0))
    return "file is not a database";
  return std::nullopt;
}

/// Escapes a path for an SQLite "file:" URI.
std::string FileUri(const fs::path& file) {
  std::string uri = "file:";
  for (const char c : file.string()) {
    // `%` starts an escape, `?` the query and `#` the fragment. A folder `a#1` becomes `a%231`,
    // because `#` is 0x23.
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      const auto byte = static_cast<unsigned char>(c);
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 0xf];
    } else {
      uri += c;
    }
  }
  return uri;
}

// These files belong to one main database file, so they have to move with it.
constexpr const char* kSiblingSuffixes[] = {"-wal", "-shm", "-journal"};

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
  return fs::path(file.string() + suffix);
}

/// A name beside the store that neither the file nor any of its siblings would overwrite.
fs::path FreeDamagedName(const fs::path& file) {
  const std::string base = file.string() + ".damaged-" + std::to_string(std::time(nullptr));
  for (int n = 1;; ++n) {
    // The first try has no counter; a second damaged store within the same second gets `-2`, the
    // next `-3`.
    const fs::path candidate = n == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link also counts as taken; the rename
    // would otherwise replace it.
    bool taken = fs::exists(fs::symlink_status(candidate, ec));
    for (const char* suffix : kSiblingSuffixes)
      taken = taken || fs::exists(fs::symlink_status(WithSuffix(candidate, suffix), ec));
    if (!taken) return candidate;
  }
}

}  // namespace

// file_ is built from dir_ because dataDir is already moved from; this needs dir_ declared ahead
// of file_ in the class.
PrefsStore::PrefsStore(fs::path dataDir) : dir_(std::move(dataDir)), file_(dir_ / kFileName) {
  Open();
}

PrefsStore::~PrefsStore() {
  // The database closes before the lock is released, so another instance cannot take the folder
  // while this connection is open.
  CloseDatabase();
  if (lockFd_ >= 0) ::close(lockFd_);  // closing the descriptor releases the flock
}

void PrefsStore::Open() {
  std::error_code ec;
  if (!fs::is_directory(dir_, ec)) fs::create_directories(dir_, ec);
  if (!fs::is_directory(dir_)) {
    Log::Error("prefs: cannot use data folder " + dir_.string() + " (" +
               (ec ? ec.message() : std::string("not a folder")) + "); " + kInMemoryNote);
    return;
  }
  if (!TakeInstanceLock()) return;
  // A store the game may not read is not damaged: it is left exactly as it is, and nothing is
  // saved over it, so the progress in it comes back once the permissions are mended.
  if (::access(file_.c_str(), R_OK) != 0 && errno == EACCES) {
    Log::Error("prefs: cannot read the preference store " + file_.string() + " (" + std::strerror(EACCES) +
               "): it is left untouched; fix its permissions to get the saved progress back; " + kInMemoryNote);
    return;
  }

  // Damage is judged on a read-only connection first: a writing one would checkpoint a journal
  // into the damaged file or discard it, and the damaged store must be kept as it was.
  std::optional<std::string> damage = DamageBeforeOpening(file_);
  if (!damage && fs::exists(file_, ec)) {
    PrefsValues unused;
    // Only Damaged matters in this pass. Any other failure falls through to OpenDatabase, whose
    // own result decides, and the values read here are dropped.
    if (ReadOnly(FileUri(file_), unused) == OpenResult::Damaged) damage = openError_;
  }
  if (damage && !MoveDamagedAside(*damage)) return;

  OpenResult result = OpenDatabase();
  // Damage can still show up on the writable connection. It gets one move and one more attempt; a
  // second Damaged result is then handled like an unwritable store, so this cannot loop.
  if (result == OpenResult::Damaged) {
    if (!MoveDamagedAside(openError_)) return;
    result = OpenDatabase();
  }
  if (result != OpenResult::Ok) {
    Log::Error("prefs: cannot write the preference store " + file_.string() + " (" + openError_ +
               "); " + kInMemoryNote);
    LoadReadOnlySnapshot();
  }
}

// The lock is the flock, not the presence of the file: a lock file left behind by a killed process
// does not block the next start, as the kernel drops the flock with the process.
bool PrefsStore::TakeInstanceLock() {
  const fs::path lockPath = dir_ / kLockName;
  // O_CLOEXEC keeps the descriptor out of programs the process executes; an inherited copy would
  // share the flock and could hold it after the game exits.
  const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("prefs: cannot open the lock file " + lockPath.string() + " (" +
               std::strerror(errno) + "); " + kInMemoryNote);
    LoadReadOnlySnapshot();
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, because ::close may overwrite errno.
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK)
      Log::Error("prefs: another running instance uses the data folder " + dir_.string() + " (" +
                 lockPath.string() + " is locked); in this instance " + kInMemoryNote);
    else
      Log::Error("prefs: cannot lock " + lockPath.string() + " (" + std::strerror(err) + "); " +
                 kInMemoryNote);
    LoadReadOnlySnapshot();
    return false;
  }
  lockFd_ = fd;
  return true;
}

PrefsStore::OpenResult PrefsStore::OpenDatabase() {
  const auto fail = [this](int rc) {
    // The message belongs to the connection, so it is copied before CloseDatabase. SQLite usually
    // returns a handle even when opening fails; db_ is null only if it could not allocate one.
    openError_ = db_ != nullptr ? LastError() : sqlite3_errstr(rc);
    CloseDatabase();
    return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unwritable;
  };
  int rc =
      sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  if (sqlite3_db_readonly(db_, "main") == 1) {  // SQLite quietly opens a read-only file read-only
    CloseDatabase();
    openError_ = "the file is read-only";
    return OpenResult::Unwritable;
  }
  // Set before the first statement, since switching the journal mode or creating the table may
  // already have to wait for a lock.
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);

  std::string answer;
  if ((rc = QueryFirstText(db_, "PRAGMA journal_mode=WAL", answer)) != SQLITE_OK) return fail(rc);
  if (answer != "wal")
    Log::Warning("prefs: " + file_.string() + " cannot use a WAL journal here (journal mode '" +
                 answer + "')");
  // In WAL mode, FULL syncs the log at each commit. With NORMAL, a power cut could undo commits
  // that Save had already reported as done.
  if ((rc = Exec("PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc);
  // The value column has no declared type, so SQLite keeps each value in the storage class it was
  // bound with. DecodeValue relies on this when it checks the type against the kind.
  rc = Exec(
      "CREATE TABLE IF NOT EXISTS prefs ("
      "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID");
  if (rc != SQLITE_OK) return fail(rc);
  // Read into a local first, so a failure halfway through the table leaves loaded_ unchanged.
  PrefsValues values;
  if (const OpenResult read = ReadAll(db_, values); read != OpenResult::Ok) {
    CloseDatabase();
    return read;
  }
  loaded_ = std::move(values);
  return OpenResult::Ok;
}

PrefsStore::OpenResult PrefsStore::ReadAll(sqlite3* db, PrefsValues& out) {
  int rc = SQLITE_OK;
  Statement rows = Prepare(db, "SELECT key, kind, value FROM prefs", rc);
  // A failed Prepare skips the loop with its code still in rc. Inside, rc goes back to SQLITE_OK
  // so that the condition steps again; the loop ends with SQLITE_DONE after the last row, or with
  // an error code.
  while (rc == SQLITE_OK && (rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    rc = SQLITE_OK;
    std::string why;
    std::string key = ColumnString(rows.get(), 0);
    PrefsValue value;
    // A row that cannot be decoded is skipped but not deleted: it stays in the table until its key
    // is written again or everything is cleared.
    if (DecodeValue(rows.get(), value, why))
      out.insert_or_assign(std::move(key), std::move(value));
    else
      Log::Warning("prefs: ignoring key '" + key + "' in " + file_.string() + ": " + why);
  }
  if (rc == SQLITE_DONE) return OpenResult::Ok;
  openError_ = sqlite3_errmsg(db);
  return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unwritable;
}

PrefsStore::OpenResult PrefsStore::ReadOnly(const std::string& uri, PrefsValues& out) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  OpenResult result = OpenResult::Unwritable;
  std::string answer;
  if (rc == SQLITE_OK) {
    // Keeps the close below from checkpointing the WAL into the main file when this is the last
    // connection.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    rc = QueryFirstText(db, "PRAGMA quick_check", answer);
  }
  // quick_check answers `ok` when it finds nothing wrong; other text describes a problem it found.
  if (rc == SQLITE_OK && answer != "ok") {
    openError_ = "integrity check failed: " + answer;
    result = OpenResult::Damaged;
  } else if (rc == SQLITE_OK) {
    // A database without the prefs table is valid and simply has no values, as OpenDatabase
    // creates the table. Selecting from the missing table would give SQLITE_ERROR, which IsDamage
    // counts as damage.
    rc = QueryFirstText(
        db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", answer);
    if (rc == SQLITE_OK) result = answer == "0" ? OpenResult::Ok : ReadAll(db, out);
  }
  // When ReadAll fails, rc here is still SQLITE_OK, so the result and the openError_ it set are
  // not overwritten.
  if (rc != SQLITE_OK) {
    openError_ = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    result = IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unwritable;
  }
  sqlite3_close_v2(db);
  return result;
}

void PrefsStore::LoadReadOnlySnapshot() {
  std::error_code ec;
  if (!fs::is_regular_file(file_, ec)) return;
  // A plain read-only connection needs the WAL index; in a read-only folder without one,
  // "immutable" reads the main file alone.
  const std::string uris[] = {FileUri(file_), FileUri(file_) + "?immutable=1"};
  // The order matters: the immutable read ignores the WAL and can miss commits not yet
  // checkpointed, so it is the fallback.
  for (const std::string& uri : uris) {
    PrefsValues values;
    if (ReadOnly(uri, values) == OpenResult::Ok) {
      loaded_ = std::move(values);
      Log::Info("prefs: read " + std::to_string(loaded_.size()) + " saved values from " +
                file_.string() + " without writing to it");
      return;
    }
  }
  Log::Warning("prefs: could not read " + file_.string() + " either (" + openError_ +
               "); starting from empty preferences");
}

bool PrefsStore::MoveDamagedAside(const std::string& reason) {
  const fs::path target = FreeDamagedName(file_);
  std::error_code ec;
  // The main file goes first: if this rename fails, nothing has moved and the store is still
  // complete in its place.
  fs::rename(file_, target, ec);
  if (ec) {
    Log::Error("prefs: preference store " + file_.string() + " is damaged (" + reason +
               ") and could not be moved aside (" + ec.message() + "); " + kInMemoryNote);
    return false;
  }
  for (const char* suffix : kSiblingSuffixes) {
    const fs::path sibling = WithSuffix(file_, suffix);
    if (!fs::exists(fs::symlink_status(sibling, ec))) continue;
    fs::rename(sibling, WithSuffix(target, suffix), ec);
    if (ec) {
      // A fresh store beside a stale journal could replay it, so do not start one.
      Log::Error("prefs: moved damaged preference store " + file_.string() + " to " +
                 target.string() + " but could not move " + sibling.string() + " (" + ec.message() +
                 "); " + kInMemoryNote);
      return false;
    }
  }
  Log::Error("prefs: preference store " + file_.string() + " is damaged (" + reason +
             "); moved it to " + target.string() + " and started a fresh store");
  return true;
}

void PrefsStore::CloseDatabase() {
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool PrefsStore::Commit(const PrefsChanges& changes) {
  if (db_ == nullptr) return false;
  if (WriteChanges(changes)) {
    if (commitFailing_) Log::Info("prefs: saving to " + file_.string() + " works again");
    commitFailing_ = false;
    return true;
  }
  const std::string error = commitError_;
  // Without this, a transaction that failed halfway would stay open and the next BEGIN IMMEDIATE
  // would fail. If BEGIN itself failed, ROLLBACK only returns an error, which is ignored.
  Exec("ROLLBACK");
  // Logs one error per run of failed saves; the flag also triggers the single recovery message on
  // the next success.
  if (!commitFailing_)
    Log::Error("prefs: could not save to " + file_.string() + " (" + error +
               "); unsaved preferences stay in memory and the next save tries again");
  commitFailing_ = true;
  return false;
}

bool PrefsStore::WriteChanges(const PrefsChanges& changes) {
  // The cause is taken at the call that failed: by the time the statements are finalised and
  // the transaction rolled back, SQLite's own error state reads "not an error".
  const auto failed = [this](int rc) {
    const std::string detail = sqlite3_errmsg(db_);
    const std::string cause = sqlite3_errstr(rc);
    // The detail is added only when it says more: if both texts read `database is locked`, the
    // message holds it once.
    commitError_ = detail == cause || detail == "not an error" ? cause : cause + ": " + detail;
    return false;
  };
  // IMMEDIATE takes the write lock up front, so a competing writer shows up here, after the busy
  // timeout, and not halfway through the changes.
  int rc = Exec("BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) return failed(rc);
  // The clear comes before the per-key writes, because keys set after DeleteAll are in the same
  // change set and must survive it.
  if (changes.clearAll && (rc = Exec("DELETE FROM prefs")) != SQLITE_OK) return failed(rc);
  Statement upsert =
      Prepare(db_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", rc);
  if (rc != SQLITE_OK) return failed(rc);
  Statement erase = Prepare(db_, "DELETE FROM prefs WHERE key = ?1", rc);
  if (rc != SQLITE_OK) return failed(rc);

  for (const auto& [key, value] : changes.keys) {
    sqlite3_stmt* statement = value ? upsert.get() : erase.get();
    // A statement that has been stepped must be reset before it is bound again; on first use this
    // does nothing. Old bindings survive a reset, but each pass binds all parameters of the
    // statement it uses.
    sqlite3_reset(statement);
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (value) {
      if (const int* i = std::get_if<int>(&*value)) {
        sqlite3_bind_int(statement, 2, kKindInt);
        sqlite3_bind_int(statement, 3, *i);
      } else if (const float* f = std::get_if<float>(&*value)) {
        sqlite3_bind_int(statement, 2, kKindFloat);
        // Widening a float to double is exact, so the cast in DecodeValue returns the same number.
        sqlite3_bind_double(statement, 3, *f);
      } else {
        const std::string& s = std::get<std::string>(*value);
        sqlite3_bind_int(statement, 2, kKindString);
        sqlite3_bind_text(statement, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
      }
    }
    // Deleting a key that was never saved also ends in SQLITE_DONE, so a key set and deleted
    // between two saves is no error.
    if ((rc = sqlite3_step(statement)) != SQLITE_DONE) return failed(rc);
  }
  if ((rc = Exec("COMMIT")) != SQLITE_OK) return failed(rc);
  return true;
}

int PrefsStore::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

std::string PrefsStore::LastError() const {
  return db_ != nullptr ? sqlite3_errmsg(db_) : "closed";
}

}  // namespace engine
