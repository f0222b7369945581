#pragma once
#include <filesystem>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/core/PrefsStore.h"

namespace engine {

struct PrefsState;

/// The game's preferences: ints, floats and strings by key.
///
/// Writes stay in memory until Save(), which commits every change since the last Save() in one
/// transaction; a kill after Save() returned loses nothing, a kill before it loses the unsaved
/// writes. Close() does not save: call Save() first (the app does so when it quits).
///
/// Each key holds one kind at a time; setting another kind replaces it. Getting a key as a kind it
/// does not hold returns the default, exactly as for a missing key (GetInt on a float key gives the
/// default, never a converted number).
///
/// Usable at any time: before Open() (and after Close()) it is an empty in-memory store.
/// Not for use from worker threads while the main thread writes; all calls are serialised anyway.
class Prefs {
 public:
  /// Opens `prefs.sqlite` in the data folder (creating folder and store if needed) and loads it,
  /// dropping whatever was in memory. False when the store cannot be written (logged): the game
  /// goes on with the values that could be read, kept in memory, and Save() returns false.
  static bool Open(const std::filesystem::path& dataDir);
  /// An empty store that lives only in memory (tests, headless runs without a data folder).
  static void OpenInMemory();
  /// Drops unsaved writes and the disk store; back to an empty in-memory store.
  static void Close();
  /// True when Save() writes to disk.
  static bool IsPersistent();

  static void SetInt(std::string_view key, int value);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  /// Commits all writes since the last Save(). True when they are on disk, or when the store is
  /// in memory by choice (OpenInMemory); false when a disk store could not be written (the
  /// writes stay in memory and the next Save() tries again).
  static bool Save();

  /// Every key with its value, in key order (for the state snapshot). Works on a copy, so the
  /// callback may use Prefs.
  static void ForEach(
      const std::function<void(const std::string& key, const PrefsValue& value)>& fn);
  /// Every key with its value as a JSON object: {"key": 3, "other": 0.5, "name": "x"}.
  static nlohmann::json ToJson();

 private:
  friend class PrefsBatch;
  static bool SaveLocked(PrefsState& state);
};

/// Makes the saves of one action all or nothing: while a batch is alive, Save() only notes that
/// a save is wanted (and answers true); when the outermost batch ends, every write made in it is
/// committed in one transaction. A kill at any moment then leaves the store as it was before the
/// action or as it is after it. Batches nest; use one on the stack around the action, on the
/// main thread.
class PrefsBatch {
 public:
  PrefsBatch();
  ~PrefsBatch();
  PrefsBatch(const PrefsBatch&) = delete;
  PrefsBatch& operator=(const PrefsBatch&) = delete;
};

}  // namespace engine
