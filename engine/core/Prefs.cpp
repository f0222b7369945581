/*
 * Keeps all preferences in one process-wide map behind a mutex and records which keys changed, so
 * that a save hands the store only those. Setters and deletes work in memory; Save turns the
 * recorded keys into a PrefsChanges for the PrefsStore and forgets them only once the commit
 * succeeds. While a PrefsBatch is open, Save merely leaves a note, which the destructor of the
 * last batch acts on. The mutex is not recursive, so code already holding it calls SaveLocked
 * instead of Save.
 */
#include "engine/core/Prefs.h"

#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>

namespace engine {

struct PrefsState {
  std::mutex mutex;
  PrefsValues values;
  std::set<std::string, std::less<>> unsavedKeys;  // set or deleted since the last Save()
  bool clearAllOnSave = false;
  std::unique_ptr<PrefsStore> store;  // null: in memory by choice
  int openBatches = 0;                // PrefsBatch scopes alive; Save() waits for the last to close
  bool saveWanted = false;            // a Save() was asked while a batch was open

  // Leaves openBatches and saveWanted alone: a PrefsBatch may live across Open or Close, and its
  // destructor still decrements the count.
  void Reset() {
    store.reset();
    values.clear();
    unsavedKeys.clear();
    clearAllOnSave = false;
  }
};

namespace {

PrefsState& State() {
  static PrefsState state;
  return state;
}

void Set(std::string_view key, PrefsValue value) {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  s.values.insert_or_assign(std::string(key), std::move(value));
  s.unsavedKeys.emplace(key);
}

template <typename T>
T Get(std::string_view key, T defaultValue) {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  const auto found = s.values.find(key);
  if (found == s.values.end()) return defaultValue;
  const T* value = std::get_if<T>(&found->second);
  return value != nullptr ? *value : defaultValue;
}

// Values are looked up at save time: a key set to 1 and then to 2 yields one entry with 2, and a
// key no longer in the map yields nullopt, which the store carries out as a delete.
PrefsChanges UnsavedChanges(const PrefsState& s) {
  PrefsChanges changes;
  changes.clearAll = s.clearAllOnSave;
  for (const std::string& key : s.unsavedKeys) {
    const auto found = s.values.find(key);
    changes.keys.emplace_back(
        key, found != s.values.end() ? std::optional(found->second) : std::nullopt);
  }
  return changes;
}

}  // namespace

bool Prefs::Open(const std::filesystem::path& dataDir) {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  // The old store has to go before the new one is built: it may hold the data folder's lock, and
  // reopening the same folder would then find it taken.
  s.Reset();
  s.store = std::make_unique<PrefsStore>(dataDir);
  s.values = s.store->TakeLoadedValues();
  return s.store->Writable();
}

void Prefs::OpenInMemory() {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  s.Reset();
}

void Prefs::Close() { OpenInMemory(); }

bool Prefs::IsPersistent() {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  return s.store != nullptr && s.store->Writable();
}

void Prefs::SetInt(std::string_view key, int value) { Set(key, value); }
int Prefs::GetInt(std::string_view key, int defaultValue) { return Get<int>(key, defaultValue); }
void Prefs::SetFloat(std::string_view key, float value) { Set(key, value); }
float Prefs::GetFloat(std::string_view key, float defaultValue) {
  return Get<float>(key, defaultValue);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Get<std::string>(key, std::string(defaultValue));
}

bool Prefs::HasKey(std::string_view key) {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  return s.values.find(key) != s.values.end();
}

void Prefs::DeleteKey(std::string_view key) {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  const auto found = s.values.find(key);
  if (found == s.values.end()) return;
  s.values.erase(found);
  s.unsavedKeys.emplace(key);
}

void Prefs::DeleteAll() {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  s.values.clear();
  // The clear supersedes earlier per-key changes. Keys set after this are recorded anew and
  // written after the clear, in the same transaction.
  s.unsavedKeys.clear();
  s.clearAllOnSave = true;
}

bool Prefs::Save() {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.openBatches > 0) {
    s.saveWanted = true;
    return true;
  }
  return SaveLocked(s);
}

bool Prefs::SaveLocked(PrefsState& s) {
  if (s.store == nullptr) {
    s.unsavedKeys.clear();
    s.clearAllOnSave = false;
    return true;
  }
  if (!s.store->Writable()) return false;
  if (s.unsavedKeys.empty() && !s.clearAllOnSave) return true;
  if (!s.store->Commit(UnsavedChanges(s))) return false;
  s.unsavedKeys.clear();
  s.clearAllOnSave = false;
  return true;
}

PrefsBatch::PrefsBatch() {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  ++s.openBatches;
}

PrefsBatch::~PrefsBatch() {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  if (--s.openBatches > 0 || !s.saveWanted) return;
  // The request is used up whether or not the commit succeeds; after a failure the changes stay
  // marked and go out with the next save.
  s.saveWanted = false;
  Prefs::SaveLocked(s);
}

void Prefs::ForEach(const std::function<void(const std::string&, const PrefsValue&)>& fn) {
  PrefsValues copy;
  {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    copy = s.values;
  }
  for (const auto& [key, value] : copy) fn(key, value);
}

nlohmann::json Prefs::ToJson() {
  nlohmann::json out = nlohmann::json::object();
  ForEach([&out](const std::string& key, const PrefsValue& value) {
    std::visit([&](const auto& v) { out[key] = v; }, value);
  });
  return out;
}

}  // namespace engine
