#include "play/level/LevelCatalog.h"

#include "engine/core/Log.h"
#include "play/level/LevelClasses.h"

namespace grainfall {

using engine::DataReader;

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

LevelSettings LevelCatalog::ReadLevelSettings(const DataReader& e) {
  LevelSettings s;
  s.seedsAmount = e.Int("seedsAmount", 1, 200);
  s.badSeedsAmount = e.Int("badSeedsAmount", 0, 200);
  s.bombsAmount = e.Int("bombsAmount", 0, 200);
  s.radius = e.Float("radius", 0.1f, 10.0f);
  s.speed = e.Float("speed", -1000.0f, 1000.0f);
  s.henSpeed = e.Float("henSpeed", -1000.0f, 1000.0f);
  s.insectPresent = e.Bool("insectPresent");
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
  if (s.speed == 0 && s.henSpeed == 0) e.Fail("`speed` and `henSpeed` cannot both be 0 (the bird would never pass a seed)");
  return s;
}

std::vector<LevelEntry> LevelCatalog::Read(const DataReader& reader) {
  std::vector<LevelEntry> entries;
  const std::vector<DataReader> list = reader.Array("levels");
  if (reader.Ok() && list.size() != static_cast<size_t>(kLevelCount))
    reader.Fail("`levels` must hold exactly " + std::to_string(kLevelCount) + " levels (got " +
                std::to_string(list.size()) + ")");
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
  engine::DataFile file = engine::DataFile::Load("levels.json");
  DataReader reader = file.Reader();
  std::vector<LevelEntry> entries = file.Ok() ? Read(reader) : std::vector<LevelEntry>{};
  if (!file.Ok() || !reader.Ok()) {
    reader.LogErrors();
    engine::Log::Error("the level data is invalid: fix data/levels.json (errors above)");
    return std::nullopt;
  }
  return entries;
}

}  // namespace grainfall
