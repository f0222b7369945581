/*
 * Turns JSON level data into the list of entries the game plays. Load takes the base list from the
 * data folder and lays a chosen level table over its first places. Both sources go through Read,
 * which finds each entry's fruit class, reads the shared settings and lets the class build its
 * template, while faults gather in the reader; a base file with a cached index skips that pass.
 * The fruit classes must be registered before any loading, because entries name them.
 */
#include "play/level/LevelCatalog.h"

#include <fstream>
#include <iterator>
#include <memory>

#include "engine/core/Log.h"
#include "play/level/LevelCatalogIndex.h"
#include "play/level/LevelClasses.h"

namespace grainfall {

using engine::DataReader;

// The position of the match in `names` is the result, and callers cast it straight to an enum, so
// `names` must follow the enum's values from 0 without gaps: "TT_Bomb" is third and gives 2. An
// absent field gives 0 and adds no error here; an unknown name also gives 0, but fails the entry.
int LevelCatalog::ReadEnum(const DataReader& entry, const char* field, const std::vector<std::string>& names) {
  const std::string value = entry.String(field);
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == value) return static_cast<int>(i);
  if (entry.Has(field)) {
    std::string list;
    for (const auto& n : names) list += (list.empty() ? "" : ", ") + n;
    entry.Fail(std::string("`") + field + "` must be one of " + list + " (got \"" + value + "\")");
  }
  return 0;
}

// Settings come back even when a check failed, so the caller must ask the reader whether they are
// valid. Levels made from the cached index are read here again when first built.
LevelSettings LevelCatalog::ReadLevelSettings(const DataReader& e) {
  LevelSettings s;
  s.seedsAmount = e.Int("seedsAmount", 1, 200);
  s.badSeedsAmount = e.Int("badSeedsAmount", 0, 200);
  s.bombsAmount = e.Int("bombsAmount", 0, 200);
  s.radius = e.Float("radius", 0.1f, 10.0f);
  s.speed = e.Float("speed", -1000.0f, 1000.0f);
  s.henSpeed = e.Float("henSpeed", -1000.0f, 1000.0f);
  s.insectPresent = e.Bool("insectPresent");
  // The fallbacks here and below repeat the defaults in LevelSettings; change both together.
  s.seedsWidth = e.FloatOr("seedsWidth", 1.1f, 0.01f, 100.0f);
  s.tutorialType = static_cast<TutorialType>(ReadEnum(e, "tutorialType", {"TT_None", "TT_GoodAndBad", "TT_Bomb", "TT_Worm"}));
  s.timeFor2Stars = e.FloatOr("timeFor2Stars", 20.0f, 0.1f, 10000.0f);
  s.timeFor3Stars = e.FloatOr("timeFor3Stars", 10.0f, 0.1f, 10000.0f);
  s.turnsToRespawn = e.FloatOr("turnsToRespawn", 1.8f, 0.01f, 1000.0f);
  s.hasFog = e.Bool("hasFog");
  s.gameplayChangingSeedType = static_cast<LevelSettings::GameplayChangingSeedType>(
      ReadEnum(e, "gameplayChangingSeedType", {"GCST_None", "GCST_UFO", "GCST_Freeze", "GCST_Fire"}));
  if (s.badSeedsAmount > s.seedsAmount)
    e.Fail("`badSeedsAmount` must not exceed `seedsAmount` (" + std::to_string(s.badSeedsAmount) + " > " +
           std::to_string(s.seedsAmount) + ")");
  // The star meter divides by the gap between the two star times.
  if (s.timeFor2Stars <= s.timeFor3Stars)
    e.Fail("`timeFor2Stars` must be greater than `timeFor3Stars`");
  // One of the two may be 0, and either may be negative.
  if (s.speed == 0 && s.henSpeed == 0) e.Fail("`speed` and `henSpeed` cannot both be 0 (the bird would never pass a seed)");
  return s;
}

std::vector<LevelEntry> LevelCatalog::Read(const DataReader& reader, int minCount, int maxCount) {
  std::vector<LevelEntry> entries;
  // The count is checked only while the reader is free of errors, so a fault in the array itself
  // does not also bring a complaint about its length.
  const std::vector<DataReader> list = reader.Array("levels");
  const int count = static_cast<int>(list.size());
  if (reader.Ok() && minCount == maxCount && count != maxCount)
    reader.Fail("`levels` must hold exactly " + std::to_string(maxCount) + " levels (got " + std::to_string(count) + ")");
  else if (reader.Ok() && (count < minCount || count > maxCount))
    reader.Fail("`levels` must hold " + std::to_string(minCount) + " to " + std::to_string(maxCount) + " levels (got " +
                std::to_string(count) + ")");
  // A bad entry does not end the loop, so one run reports the faults of all levels.
  for (const DataReader& e : list) {
    const std::string className = e.String("class");
    const LevelClass* levelClass = LevelClasses::Find(className);
    if (levelClass == nullptr) {
      if (e.Has("class"))
        e.Fail("`class` must name a fruit class (" + LevelClasses::NamesList() + "), got \"" + className + "\"");
      continue;
    }
    const LevelSettings settings = ReadLevelSettings(e);
    LevelEntry entry;
    entry.levelTemplate = levelClass->read(e, settings);
    // Names count from 0, so the first level is "Level 0". A skipped entry would shift the later
    // names, but then the whole list is dropped below.
    entry.levelTemplate.name = "Level " + std::to_string(entries.size());
    entry.className = className;
    entry.fruitType = levelClass->fruitType;
    entry.hasFog = settings.hasFog;
    entry.startPosition = levelClass->startPosition;
    entries.push_back(std::move(entry));
  }
  if (!reader.Ok()) entries.clear();
  return entries;
}

std::optional<std::vector<LevelEntry>> LevelCatalog::LoadFromDataFolder() {
  constexpr std::string_view kFile = "levels.json";
  const std::string label = engine::DataFile::LabelOf(kFile);
  std::string error;
  std::optional<std::string> text = engine::DataFile::ReadText(kFile, error);
  if (!text) {
    engine::Log::Error(error);
    engine::Log::Error("the level data is invalid: fix data/levels.json (errors above)");
    return std::nullopt;
  }
  // Shared, because levels made from the index keep the text alive and parse their own part of it
  // when first built.
  auto shared = std::make_shared<const std::string>(std::move(*text));
  // The bytes this build has already checked are read level by level, when each is first played.
  if (auto indexed = LevelCatalogIndex::Entries(shared, label)) return indexed;
  engine::DataFile file = engine::DataFile::Parse(*shared, label);
  DataReader reader = file.Reader();
  std::vector<LevelEntry> entries = file.Ok() ? Read(reader) : std::vector<LevelEntry>{};
  if (!file.Ok() || !reader.Ok()) {
    reader.LogErrors();
    engine::Log::Error("the level data is invalid: fix data/levels.json (errors above)");
    return std::nullopt;
  }
  // Stored only after the full check has passed: a later start with the same bytes relies on the
  // index instead of checking every entry.
  LevelCatalogIndex::Store(*shared, entries);
  return entries;
}

namespace {
std::filesystem::path& ChosenTable() {
  static std::filesystem::path table;
  return table;
}
}  // namespace

std::optional<std::vector<LevelEntry>> LevelCatalog::LoadTable(const std::filesystem::path& file) {
  std::error_code error;
  // With an error code, file_size reports a missing file through `error` instead of throwing. The
  // size it then returns is meaningless, so the message below looks at `error` first.
  const auto size = std::filesystem::file_size(file, error);
  // A level table is a few hundred kilobytes at most; anything far larger is not one.
  constexpr std::uintmax_t kMaxTableBytes = 16u << 20;
  if (error || size > kMaxTableBytes) {
    engine::Log::Error("level table " + file.string() + ": " +
                       (error ? "cannot be read (" + error.message() + ")" : std::string("is larger than 16 MB")));
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that could not be opened leaves the stream failed without end-of-file. An empty file
  // passes here and is left to the parser.
  if (!in && !in.eof()) {
    engine::Log::Error("level table " + file.string() + ": cannot be read");
    return std::nullopt;
  }
  engine::DataFile data = engine::DataFile::Parse(text, file.string());
  DataReader reader = data.Reader();
  // The upper bound matters to Load, which writes these entries over the base list by index.
  std::vector<LevelEntry> entries = data.Ok() ? Read(reader, 1, kLevelCount) : std::vector<LevelEntry>{};
  if (!data.Ok() || !reader.Ok()) {
    reader.LogErrors();
    engine::Log::Error("the level table " + file.string() + " is invalid (errors above)");
    return std::nullopt;
  }
  return entries;
}

void LevelCatalog::UseTable(std::filesystem::path file) { ChosenTable() = std::move(file); }
const std::filesystem::path& LevelCatalog::Table() { return ChosenTable(); }

std::optional<std::vector<LevelEntry>> LevelCatalog::Load() {
  std::optional<std::vector<LevelEntry>> levels = LoadFromDataFolder();
  // The base list is needed even with a table chosen, since it fills the places after the table's
  // last level.
  if (!levels || Table().empty()) return levels;
  std::optional<std::vector<LevelEntry>> table = LoadTable(Table());
  // A faulty table fails the whole load rather than quietly leaving the base levels in place.
  if (!table) return std::nullopt;
  // A table of 3 levels replaces indices 0 to 2, logged as levels 1 to 3. The index stays in range
  // because the base list holds exactly 260 entries and a table at most that many.
  for (size_t i = 0; i < table->size(); ++i) {
    (*table)[i].levelTemplate.name = "Level " + std::to_string(i);
    (*levels)[i] = std::move((*table)[i]);
  }
  engine::Log::Info("level table " + Table().string() + ": levels 1 to " + std::to_string(table->size()) +
                    " come from it");
  return levels;
}

}  // namespace grainfall
