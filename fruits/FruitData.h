#pragma once
#include <string>
#include <string_view>

#include "engine/core/DataReader.h"

namespace grainfall {

/// Readers of level data that several fruits share.
class FruitData {
 public:
  /// The template named by `field` (`fallback` when the entry leaves it out); a name the game
  /// has no template for is reported on the entry and returned as it is.
  static std::string TemplateName(const engine::DataReader& entry, const char* field, std::string_view fallback);
};

}  // namespace grainfall
