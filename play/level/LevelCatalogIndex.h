#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "play/level/LevelEntry.h"

namespace grainfall {

/// What a start needs of the level table once this build of the game has read and checked those
/// very bytes: each level's class, its fog, and where its entry lies in the text. It is kept in
/// the disk cache (whose files belong to one build) under a hash of the bytes. With it, a start
/// makes a level's template from its own entry when the level is first played, instead of
/// parsing and checking all 260 entries before the first frame; any other bytes are read and
/// checked in full again, with every error they hold.
class LevelCatalogIndex {
 public:
  /// The 260 levels of `text` when the cache holds the index of exactly these bytes; nullopt
  /// when it does not (or the cache is off). `label` names the file should a level fail after all.
  static std::optional<std::vector<LevelEntry>> Entries(std::shared_ptr<const std::string> text, std::string label);
  /// Keeps the index of `text`, from which `entries` were read and found valid.
  static void Store(std::string_view text, const std::vector<LevelEntry>& entries);
  /// Where each element of the root's "levels" array starts and ends in `text`, a document
  /// already parsed without fault; the last "levels" counts, as for the parser.
  static std::vector<std::pair<std::size_t, std::size_t>> LevelSpans(std::string_view text);
};

}  // namespace grainfall
