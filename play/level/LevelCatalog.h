#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DataReader.h"
#include "play/level/LevelEntry.h"

namespace grainfall {

/// The 260 level templates read from data/levels.json, each checked field by field. Invalid
/// data is refused as a whole: every error names the level and the field.
class LevelCatalog {
 public:
  static constexpr int kLevelCount = 260;

  /// Reads the document under `reader` ({"levels": [...]}) holding `minCount` to `maxCount`
  /// levels; errors are collected in the reader.
  static std::vector<LevelEntry> Read(const engine::DataReader& reader, int minCount = kLevelCount,
                                      int maxCount = kLevelCount);
  /// Loads data/levels.json; nullopt (errors logged) when it is missing or invalid.
  static std::optional<std::vector<LevelEntry>> LoadFromDataFolder();
  /// Loads a designer's level table: a file in the format of data/levels.json holding 1 to 260
  /// levels, checked the same way; nullopt (errors logged) when it is missing or invalid.
  static std::optional<std::vector<LevelEntry>> LoadTable(const std::filesystem::path& file);
  /// The game's levels: data/levels.json, with the first levels replaced by those of the table
  /// chosen with UseTable (a table of N levels takes the places 1 to N).
  static std::optional<std::vector<LevelEntry>> Load();
  /// Chooses the level table that Load lays over the game's levels (empty: none). Set once at
  /// start, before the scenes are registered.
  static void UseTable(std::filesystem::path file);
  static const std::filesystem::path& Table();
  /// Reads the settings shared by every fruit from one level's entry.
  static LevelSettings ReadLevelSettings(const engine::DataReader& entry);
  /// Reads a field holding the name of an enum member ("TT_Bomb"), reporting unknown names.
  static int ReadEnum(const engine::DataReader& entry, const char* field, const std::vector<std::string>& names);
};

}  // namespace grainfall
