#pragma once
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

  /// Reads the document under `reader` ({"levels": [...]}); errors are collected in the reader.
  static std::vector<LevelEntry> Read(const engine::DataReader& reader);
  /// Loads data/levels.json; nullopt (errors logged) when it is missing or invalid.
  static std::optional<std::vector<LevelEntry>> LoadFromDataFolder();
  /// Reads the settings shared by every fruit from one level's entry.
  static LevelSettings ReadLevelSettings(const engine::DataReader& entry);
  /// Reads a field holding the name of an enum member ("TT_Bomb"), reporting unknown names.
  static int ReadEnum(const engine::DataReader& entry, const char* field, const std::vector<std::string>& names);
};

}  // namespace grainfall
