#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace grainfall {

/// The languages the game speaks.
enum class Language { Chinese, English };

/// Every text the player reads, one table per language: data/strings/zh.json and en.json, each a
/// JSON object of key → text. A key missing from the language in use shows the other language's
/// text (logged once); a key missing from both shows the key itself (logged once). A table that
/// cannot be read is logged and left empty, so the other one answers for it.
///
/// Texts made of parts name their parts as placeholders: "等级: {level}" formatted with
/// {{"level", "5"}}. Main thread only.
class Strings {
 public:
  using Args = std::vector<std::pair<std::string, std::string>>;

  /// Loads both tables from the data folder (or from `root`) and speaks `language` from now on.
  /// Each call counts as a change: labels that show a key refresh themselves (Revision).
  static void Use(Language language);
  static void Use(Language language, const std::filesystem::path& root);
  /// Speaks `language` with the tables already loaded (loads them on first use).
  static void Switch(Language language);
  /// The language in use; Chinese until a Use or Switch says otherwise.
  static Language Current();
  /// Grows at every Use and Switch: what a shown text was made at.
  static uint64_t Revision();

  /// The text of `key` in the language in use.
  static std::string Get(std::string_view key);
  /// The text of `key` with each "{name}" replaced by its value in `args`.
  static std::string Format(std::string_view key, const Args& args);
  /// Replaces "{name}" placeholders of `pattern`; an unknown one is left as written and logged.
  static std::string Fill(std::string_view pattern, const Args& args, std::string_view key = {});

  /// "zh" or "en": the table's file name and the value the preferences keep.
  static std::string_view Code(Language language);
  /// The language of a code ("zh", "en"), none for anything else.
  static std::optional<Language> FromCode(std::string_view code);
  /// The table's file under the data folder: "strings/zh.json".
  static std::string TablePath(Language language);
};

}  // namespace grainfall
