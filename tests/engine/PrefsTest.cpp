/*
 * Checks that saved preferences survive restarts, kills, full disks and damaged files. Prefs is
 * one static set of values: setters change it in memory, Save commits it to an SQLite store in a
 * folder, and Open loads what that store holds, so closing and opening again stands for a restart.
 * Cases that would harm the test process itself, such as a kill, a file size limit or a change of
 * user, run in a forked child that reports by pipe or exit code. The parent then opens the same
 * folder and checks what survived.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/TempDir.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/PrefsStore.h"

namespace {
namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::Prefs;
using engine::PrefsValue;
using enginetest::ReadFile;
using enginetest::TempDir;
using enginetest::WriteFile;

// Prefs is shared by the whole process, so it is closed on both sides of a test. TearDown runs
// before the members are destroyed, so the store is closed while its folder object still exists.
class PrefsTest : public testing::Test {
 protected:
  void SetUp() override { Prefs::Close(); }
  void TearDown() override { Prefs::Close(); }

  // Drops whatever was not saved and loads the values from disk again. A failed ASSERT here leaves
  // this helper but not the test that called it.
  void Reopen() {
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(dir.Path()));
  }

  fs::path StoreFile() const { return dir / engine::PrefsStore::kFileName; }

  TempDir dir;
};

// The size check comes first, because the subtraction would wrap around for a text shorter than
// the ending.
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

/// The damaged stores moved aside in a folder (not their -wal/-shm companions).
std::vector<fs::path> DamagedStores(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // rfind with position 0 can match just at the start, so this asks whether the name begins with
    // the prefix.
    if (name.rfind("prefs.sqlite.damaged-", 0) == 0 && !EndsWith(name, "-wal") &&
        !EndsWith(name, "-shm"))
      found.push_back(entry.path());
  }
  // A directory is listed in no set order, so the paths are sorted to give the same result on
  // every run.
  std::sort(found.begin(), found.end());
  return found;
}

// The kind held by the value picks the setter, so one table can drive all three.
void Store(const std::string& key, const PrefsValue& value) {
  if (const int* i = std::get_if<int>(&value))
    Prefs::SetInt(key, *i);
  else if (const float* f = std::get_if<float>(&value))
    Prefs::SetFloat(key, *f);
  else
    Prefs::SetString(key, std::get<std::string>(value));
}

// The sample decides the getter. The defaults do not occur among the sample values, so a lost key
// cannot pass for a stored one.
PrefsValue Fetch(const std::string& key, const PrefsValue& like) {
  if (std::holds_alternative<int>(like)) return Prefs::GetInt(key, -12345);
  if (std::holds_alternative<float>(like)) return Prefs::GetFloat(key, -12345.0f);
  return Prefs::GetString(key, "<default>");
}

// Values at the edges of each kind: both ends of int, a float below the smallest normal one
// (1e-38), one close to the largest, an empty key and an empty text. The text with a NUL is given
// its length of 3, or it would end after "a". The key and text full of SQL come back unchanged
// only if they are stored as data and not run as part of a statement.
const std::vector<std::pair<std::string, PrefsValue>>& SampleValues() {
  static const std::vector<std::pair<std::string, PrefsValue>> values = {
      {"coins", 250},
      {"lowest", INT_MIN},
      {"highest", INT_MAX},
      {"musicVolume", 0.1f},
      {"negativeZero", -0.0f},
      {"tiny", 1e-38f},
      {"huge", 3.4e38f},
      {"playerName", std::string("等级: 新纪录")},
      {"empty", std::string()},
      {"withNul", std::string("a\0b", 3)},
      {"it's \"quoted\"; DROP TABLE prefs; --", std::string("'); DELETE FROM prefs; --")},
      {"", 7},
  };
  return values;
}

TEST_F(PrefsTest, EveryKindRoundTripsAcrossReopen) {
  ASSERT_TRUE(Prefs::Open(dir.Path()));
  for (const auto& [key, value] : SampleValues()) Store(key, value);
  ASSERT_TRUE(Prefs::Save());
  Reopen();

  for (const auto& [key, value] : SampleValues()) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(Prefs::HasKey(key));
    EXPECT_EQ(Fetch(key, value), value);
  }
  // -0.0 equals 0.0, so the comparison in the loop cannot see a lost sign.
  EXPECT_EQ(std::signbit(Prefs::GetFloat("negativeZero")), true);
  // An equal count shows that no key was merged with another or added.
  EXPECT_EQ(Prefs::ToJson().size(), SampleValues().size());
}

// SQLite turns a NaN bound as a number into NULL, so this value needs care of its own in the
// store. NaN is not equal to itself, hence isnan, and the default of 1 makes a lost key fail.
TEST_F(PrefsTest, NotANumberSurvivesReopen) {
  ASSERT_TRUE(Prefs::Open(dir.Path()));
  Prefs::SetFloat("broken", std::nanf(""));
  ASSERT_TRUE(Prefs::Save());
  Reopen();
  EXPECT_TRUE(std::isnan(Prefs::GetFloat("broken", 1.0f)));
}

// Kinds are not converted into each other: the int 3 is not read as a float, nor the text "4" as a
// number. No store is open, so this tests the values in memory alone.
TEST_F(PrefsTest, GettingAnotherKindGivesTheDefault) {
  Prefs::SetInt("i", 3);
  Prefs::SetFloat("f", 2.5f);
  Prefs::SetString("s", "4");
  EXPECT_EQ(Prefs::GetInt("f", -1), -1);
  EXPECT_EQ(Prefs::GetInt("s", -1), -1);
  EXPECT_EQ(Prefs::GetFloat("i", -1.0f), -1.0f);
  EXPECT_EQ(Prefs::GetString("i", "d"), "d");
  EXPECT_EQ(Prefs::GetInt("missing"), 0);
  EXPECT_EQ(Prefs::GetString("missing"), "");
}

TEST_F(PrefsTest, SettingAnotherKindReplacesTheKeyOnDisk) {
  ASSERT_TRUE(Prefs::Open(dir.Path()));
  Prefs::SetInt("best", 10);
  ASSERT_TRUE(Prefs::Save());
  Prefs::SetString("best", "ten");
  ASSERT_TRUE(Prefs::Save());
  Reopen();
  EXPECT_EQ(Prefs::GetString("best"), "ten");
  EXPECT_EQ(Prefs::GetInt("best", -1), -1);
}

// Tries three unsaved changes: a new value, a new key and a deletion. All must be gone after
// reopening, which also shows that Close does not save by itself.
TEST_F(PrefsTest, WritesAfterTheLastSaveAreLostOnReopen) {
  ASSERT_TRUE(Prefs::Open(dir.Path()));
  Prefs::SetInt("level", 1);
  ASSERT_TRUE(Prefs::Save());
  Prefs::SetInt("level", 2);
  Prefs::SetString("unsaved", "x");
  Prefs::DeleteKey("level");
  Reopen();
  EXPECT_EQ(Prefs::GetInt("level"), 1);
  EXPECT_FALSE(Prefs::HasKey("unsaved"));
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAllAreSavedLikeWrites) {
  ASSERT_TRUE(Prefs::Open(dir.Path()));
  Prefs::SetInt("a", 1);
  Prefs::SetInt("b", 2);
  Prefs::SetInt("c", 3);
  ASSERT_TRUE(Prefs::Save());

  Prefs::DeleteKey("b");
  EXPECT_FALSE(Prefs::HasKey("b"));
  ASSERT_TRUE(Prefs::Save());
  Reopen();
  EXPECT_EQ(Prefs::ToJson(), (nlohmann::json{{"a", 1}, {"c", 3}}));

  // Deleting all and then setting a key go into the same save, so their order matters: the
  // deletion must not take the later value with it.
  Prefs::DeleteAll();
  Prefs::SetFloat("d", 0.5f);
  EXPECT_EQ(Prefs::ToJson(), (nlohmann::json{{"d", 0.5}}));
  ASSERT_TRUE(Prefs::Save());
  Reopen();
  EXPECT_EQ(Prefs::ToJson(), (nlohmann::json{{"d", 0.5}}));
}

// With no store opened there is nothing to write, so Save counts as a success. After an Open that
// failed it returns false instead, as the tests further down check. Opening a store replaces the
// values in memory, so the name set before it is gone.
TEST_F(PrefsTest, InMemoryBeforeOpenWorksAndSavesNothing) {
  Prefs::SetString("name", "x");
  EXPECT_EQ(Prefs::GetString("name"), "x");
  EXPECT_FALSE(Prefs::IsPersistent());
  EXPECT_TRUE(Prefs::Save());
  std::map<std::string, PrefsValue> seen;
  Prefs::ForEach(
      [&](const std::string& key, const PrefsValue& value) { seen.emplace(key, value); });
  EXPECT_EQ(seen, (std::map<std::string, PrefsValue>{{"name", std::string("x")}}));

  ASSERT_TRUE(Prefs::Open(dir.Path()));
  EXPECT_FALSE(Prefs::HasKey("name"));
}

TEST_F(PrefsTest, KillRightAfterSaveLosesNothingSaved) {
  // The pipe tells the parent when the child has saved. Without it the kill could arrive before
  // Save and the test would depend on timing.
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeFds[0]);
    Prefs::Open(dir.Path());
    Prefs::SetInt("coins", 1234);
    Prefs::SetFloat("volume", 0.75f);
    Prefs::SetString("skin", "melon");
    const char saved = Prefs::Save() ? 'y' : 'n';
    // Set before the parent is told, so this unsaved value is sure to be in the child's memory
    // when the kill comes.
    Prefs::SetInt("afterSave", 1);
    if (::write(pipeFds[1], &saved, 1) != 1) ::_exit(1);
    // The child waits here to be killed, so no ordinary exit gets a chance to close the store.
    for (;;) ::pause();
  }
  ::close(pipeFds[1]);
  char saved = 0;
  // Blocks until the child reports. The parent has closed its own writing end, so a child that
  // dies early gives 0 bytes and a failure instead of an endless wait.
  ASSERT_EQ(::read(pipeFds[0], &saved, 1), 1);
  ::close(pipeFds[0]);
  ::kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  EXPECT_EQ(saved, 'y');
  // The commit sits in the write-ahead log the killed process never checkpointed.
  EXPECT_TRUE(fs::exists(dir / "prefs.sqlite-wal"));

  ASSERT_TRUE(Prefs::Open(dir.Path()));
  EXPECT_EQ(Prefs::GetInt("coins"), 1234);
  EXPECT_EQ(Prefs::GetFloat("volume"), 0.75f);
  EXPECT_EQ(Prefs::GetString("skin"), "melon");
  EXPECT_FALSE(Prefs::HasKey("afterSave"));
}

// Writes that fail (here: a file size limit standing in for a full disk) leave the saved values
// intact, log once, and succeed later once there is room.
TEST_F(PrefsTest, FailedSaveKeepsSavedValuesAndRetries) {
  // The size limit cannot in general be raised again, so it is set in a child. Each step that goes
  // wrong leaves with its own exit code from 10 to 15, which tells where it stopped, as a failed
  // check in the child would not reach the parent.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    Prefs::Open(dir.Path());
    Prefs::SetInt("coins", 7);
    if (!Prefs::Save()) ::_exit(10);
    // The limit is 256 KiB and the photo below takes 1 MiB, so that save cannot fit. With SIGXFSZ
    // ignored the write returns an error instead of ending the process.
    const rlimit limit{256 * 1024, 256 * 1024};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(11);
    LogCapture log;
    Prefs::SetString("photo", std::string(1 << 20, 'x'));
    // Both attempts must fail, yet a single error may be logged, so a game that saves often does
    // not flood its log.
    if (Prefs::Save() || Prefs::Save()) ::_exit(12);
    if (log.Count(LogLevel::Error) != 1 || !log.Contains(LogLevel::Error, "prefs.sqlite"))
      ::_exit(13);
    // The message names what went wrong, never SQLite's "not an error" of a cleared error state.
    if (log.Contains(LogLevel::Error, "not an error") ||
        !(log.Contains(LogLevel::Error, "disk") || log.Contains(LogLevel::Error, "full")))
      ::_exit(15);
    // Taking the photo out again makes the pending changes small enough to fit. The store must
    // accept them after its earlier failures.
    Prefs::DeleteKey("photo");
    Prefs::SetInt("coins", 8);
    ::_exit(Prefs::Save() ? 0 : 14);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);

  ASSERT_TRUE(Prefs::Open(dir.Path()));
  EXPECT_EQ(Prefs::GetInt("coins"), 8);
  EXPECT_FALSE(Prefs::HasKey("photo"));
}

// A store the game may not read is no damaged store: it stays as it is and nothing is saved.
TEST_F(PrefsTest, AnUnreadableStoreIsLeftUntouchedAndNothingIsSaved) {
  Prefs::Open(dir.Path());
  Prefs::SetInt("coins", 42);
  ASSERT_TRUE(Prefs::Save());
  Prefs::Close();
  const fs::path store = dir.Path() / engine::PrefsStore::kFileName;
  // The folder and the lock file are opened to everyone, so the store itself is the one thing the
  // child's user cannot read.
  fs::permissions(dir.Path(), fs::perms::all);
  fs::permissions(dir.Path() / engine::PrefsStore::kLockName, fs::perms::all);
  fs::permissions(store, fs::perms::none);
  // Giving up root cannot be undone, so it happens in a child. Exit code 0 means that Open failed
  // with the right message and Save then refused to write.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Permissions do not stop root: the check runs as an ordinary user.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
    LogCapture log;
    if (Prefs::Open(dir.Path())) ::_exit(11);
    if (!log.Contains(LogLevel::Error, "cannot read the preference store")) ::_exit(12);
    Prefs::SetInt("coins", 1);
    ::_exit(Prefs::Save() ? 13 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // Access is given back so that the parent can check that the saved value is still there.
  fs::permissions(store, fs::perms::owner_read | fs::perms::owner_write);
  for (const auto& entry : fs::directory_iterator(dir.Path()))
    EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
  ASSERT_TRUE(Prefs::Open(dir.Path()));
  EXPECT_EQ(Prefs::GetInt("coins"), 42) << "the saved progress is still there";
}

// A way to leave a bad store at the given path, where nothing exists yet.
struct DamageCase {
  const char* name;
  std::function<void(const fs::path& store)> damage;
};

// Writes 400 texts of 200 bytes, about 80 KB, so the file spans many database pages and cutting it
// in half loses real content. Closing at the end lets SQLite move its write-ahead log into the
// main file, whose size the callers use. Prefs is left closed.
void WriteManyValues(const fs::path& dataDir) {
  Prefs::Open(dataDir);
  for (int i = 0; i < 400; ++i)
    Prefs::SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
  Prefs::Save();
  Prefs::Close();
}

/// The bytes of a file, or of every file in a folder, by relative name.
std::map<std::string, std::string> Contents(const fs::path& entry) {
  std::map<std::string, std::string> contents;
  // A single file is listed under an empty name, so a file and a folder can be compared in the
  // same way before and after the move.
  if (!fs::is_directory(entry)) return {{"", ReadFile(entry)}};
  for (const auto& file : fs::recursive_directory_iterator(entry))
    if (file.is_regular_file())
      contents[fs::relative(file.path(), entry).string()] = ReadFile(file.path());
  return contents;
}

TEST_F(PrefsTest, DamagedStoreIsMovedAsideIntactAndAFreshOneStarts) {
  const std::vector<DamageCase> cases = {
      {"garbage bytes", [](const fs::path& store) { WriteFile(store, std::string(5000, '\x5a')); }},
      {"garbage with a journal",
       [](const fs::path& store) {
         WriteFile(store, "this is not a database, it is a shopping list\n");
         WriteFile(store.string() + "-wal", "not a journal either");
       }},
      {"truncated store",
       [](const fs::path& store) {
         WriteManyValues(store.parent_path());
         fs::resize_file(store, fs::file_size(store) / 2);
       }},
      {"truncated header",
       [](const fs::path& store) {
         WriteManyValues(store.parent_path());
         // An SQLite file starts with a header of 100 bytes, so 40 bytes cut into the header
         // itself.
         fs::resize_file(store, 40);
       }},
      {"directory in the way",
       [](const fs::path& store) { WriteFile(store / "note.txt", "hello"); }},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir caseDir;
    const fs::path store = caseDir / engine::PrefsStore::kFileName;
    c.damage(store);
    // The snapshot is taken before Open, which is the call that moves the store.
    const auto before = Contents(store);
    const bool hadWal = fs::exists(store.string() + "-wal");
    const std::string walBefore = hadWal ? ReadFile(store.string() + "-wal") : "";

    LogCapture log;
    // Damage does not make Open fail: the bad store is renamed with its journal, a new one takes
    // its place and saving works at once. The one error logged names both paths, so the player's
    // old data can be found.
    ASSERT_TRUE(Prefs::Open(caseDir.Path()));
    const std::vector<fs::path> moved = DamagedStores(caseDir.Path());
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(Contents(moved[0]), before);
    if (hadWal) {
      EXPECT_EQ(ReadFile(moved[0].string() + "-wal"), walBefore);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, store.string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, moved[0].string()));

    EXPECT_EQ(Prefs::ToJson(), nlohmann::json::object());
    Prefs::SetInt("fresh", 1);
    ASSERT_TRUE(Prefs::Save());
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(caseDir.Path()));
    EXPECT_EQ(Prefs::GetInt("fresh"), 1);
    Prefs::Close();
  }
}

// Both damaged files have the same size but different bytes, so an overwrite would show. Their
// contents are sorted because the order of the two names is of no interest here.
TEST_F(PrefsTest, RepeatedDamageNeverOverwritesAnEarlierDamagedStore) {
  WriteFile(StoreFile(), std::string(3000, '\x01'));
  ASSERT_TRUE(Prefs::Open(dir.Path()));
  Prefs::Close();
  WriteFile(StoreFile(), std::string(3000, '\x02'));
  ASSERT_TRUE(Prefs::Open(dir.Path()));

  const std::vector<fs::path> moved = DamagedStores(dir.Path());
  ASSERT_EQ(moved.size(), 2u);
  std::vector<std::string> contents = {ReadFile(moved[0]), ReadFile(moved[1])};
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents,
            (std::vector<std::string>{std::string(3000, '\x01'), std::string(3000, '\x02')}));
}

TEST_F(PrefsTest, SecondInstanceReadsButNeverWritesTheStore) {
  ASSERT_TRUE(Prefs::Open(dir.Path()));
  Prefs::SetInt("coins", 5);
  ASSERT_TRUE(Prefs::Save());
  Prefs::Close();

  {
    // Holding a store directly plays the part of another running game. The inner scope ends its
    // hold before the last Open, which has to succeed.
    engine::PrefsStore first(dir.Path());
    ASSERT_TRUE(first.Writable());
    LogCapture log;
    // Open returns false but still loads the values, so the second game shows the real progress.
    // It can change them in memory, while Save refuses and the store keeps 5.
    EXPECT_FALSE(Prefs::Open(dir.Path()));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "another running instance"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, dir.Path().string()));
    EXPECT_EQ(Prefs::GetInt("coins"), 5);
    Prefs::SetInt("coins", 9);
    EXPECT_EQ(Prefs::GetInt("coins"), 9);
    EXPECT_FALSE(Prefs::Save());
    EXPECT_FALSE(Prefs::IsPersistent());
    Prefs::Close();
  }
  // A store that is in use must not be taken for a damaged one and moved away from the game that
  // holds it.
  EXPECT_TRUE(DamagedStores(dir.Path()).empty());
  ASSERT_TRUE(Prefs::Open(dir.Path()));
  EXPECT_EQ(Prefs::GetInt("coins"), 5);
}

// A plain file sits where the data folder should be, so no store can be made. The game goes on in
// memory, each Save returns false, and the error logged by Open is not repeated.
TEST_F(PrefsTest, UnusableDataFolderKeepsValuesInMemory) {
  const fs::path blocker = dir / "not-a-folder";
  WriteFile(blocker, "x");
  LogCapture log;
  EXPECT_FALSE(Prefs::Open(blocker));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, blocker.string()));

  Prefs::SetInt("coins", 3);
  EXPECT_EQ(Prefs::GetInt("coins"), 3);
  EXPECT_FALSE(Prefs::Save());
  EXPECT_FALSE(Prefs::Save());
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(ReadFile(blocker), "x");
}

}  // namespace
