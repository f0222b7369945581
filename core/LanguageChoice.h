#pragma once
#include <functional>
#include <optional>
#include <string>

#include "core/Strings.h"

namespace grainfall {

/// Which language the game speaks: `--lang` for one run, else the player's choice on the
/// settings screen (kept in the preferences), else the system locale.
class LanguageChoice {
 public:
  /// The preference the settings screen's switch keeps: "zh" or "en".
  static constexpr const char* kPrefKey = "language";

  /// Reads an environment variable; null when it is not set.
  using Environment = std::function<const char*(const char*)>;

  /// The locale's language: the first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG that is set and
  /// not empty decides; Chinese for "zh…", English for anything else (or none).
  static Language FromLocale(const Environment& environment);
  /// The choice for this run. `option` is the --lang value ("zh", "en"); any other value is
  /// logged and ignored. A stored preference that is not a language is logged and ignored too.
  static Language Choose(const std::optional<std::string>& option, const Environment& environment);
  /// Choose with the process environment, then Strings::Use of it.
  static Language Apply(const std::optional<std::string>& option);

  /// Remembers the player's choice in the preferences (saved) and speaks it at once.
  static void Remember(Language language);
};

}  // namespace grainfall
