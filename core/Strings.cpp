/*
 * Keeps the game's two text tables in one shared state and answers a key from the current
 * language, then from the other one, then with the key itself. Loading is lazy: a lookup or a
 * language switch reads both tables if no load has run yet, while Use reads them again at every
 * call. Formatting is a lookup followed by one pass over the pattern. Lookup and filling share the
 * set of messages already logged, which a reload empties.
 */
#include "core/Strings.h"

#include <algorithm>
#include <array>
#include <set>
#include <unordered_map>

#include "engine/core/DataReader.h"
#include "engine/core/Log.h"

namespace grainfall {

namespace {

using Table = std::unordered_map<std::string, std::string>;

struct StringsState {
  // Indexed by IndexOf: Chinese at 0, English at 1. LoadTables fills the slots by number and must
  // change along with it.
  std::array<Table, 2> tables;
  // Set once a load has been tried, even if both files failed, so a broken data folder is not read
  // again at every lookup.
  bool loaded = false;
  Language current = Language::Chinese;
  uint64_t revision = 0;
  // Each fault is logged once, not at every frame a label asks again.
  std::set<std::string> reported;
};

// Built at the first call, so a lookup made while other globals are still being constructed finds
// it ready.
StringsState& State() {
  static StringsState state;
  return state;
}

size_t IndexOf(Language language) { return language == Language::Chinese ? 0 : 1; }
Language Other(Language language) { return language == Language::Chinese ? Language::English : Language::Chinese; }
std::string_view NameOf(Language language) { return language == Language::Chinese ? "Chinese" : "English"; }

// The whole message is the key of the set, so two unfilled placeholders of one text are each
// logged.
void ReportOnce(engine::LogLevel level, const std::string& message) {
  if (State().reported.insert(message).second) engine::Log::Write(level, message);
}

/// One table: a JSON object whose members are texts. A damaged file leaves the table empty (the
/// other language answers for it); a member that is not a text is skipped.
Table LoadTable(const std::filesystem::path& root, Language language) {
  Table table;
  const engine::DataFile file = engine::DataFile::Load(root, Strings::TablePath(language));
  const std::string fallback = "; the game shows its " + std::string(NameOf(Other(language))) + " texts instead";
  if (!file.Ok()) {
    engine::Log::Error(file.Error() + fallback);
    return table;
  }
  if (!file.Json().is_object()) {
    engine::Log::Error(file.Label() + ": must be an object of key: text" + fallback);
    return table;
  }
  for (const auto& [key, value] : file.Json().items()) {
    if (value.is_string())
      table.emplace(key, value.get<std::string>());
    else
      engine::Log::Error(file.Label() + ": \"" + key + "\" must be a text (got " + value.type_name() + ")");
  }
  return table;
}

void LoadTables(const std::filesystem::path& root) {
  StringsState& s = State();
  s.tables[0] = LoadTable(root, Language::Chinese);
  s.tables[1] = LoadTable(root, Language::English);
  s.loaded = true;
  // The new tables may have other faults, or still the same ones, so each may be logged afresh.
  s.reported.clear();
}

void EnsureLoaded() {
  if (!State().loaded) LoadTables(engine::DataFile::DataRoot());
}

}  // namespace

void Strings::Use(Language language) { Use(language, engine::DataFile::DataRoot()); }

// The load has to come first: it sets the loaded flag, so the EnsureLoaded inside Switch does not
// read the default folder over the tables from root.
void Strings::Use(Language language, const std::filesystem::path& root) {
  LoadTables(root);
  Switch(language);
}

// The revision grows even when the language stays the same, because after Use the texts themselves
// may differ.
void Strings::Switch(Language language) {
  EnsureLoaded();
  State().current = language;
  ++State().revision;
}

Language Strings::Current() { return State().current; }
uint64_t Strings::Revision() { return State().revision; }

// An entry whose text is empty counts as found and does not fall back. The result is a copy, so it
// outlives a reload.
std::string Strings::Get(std::string_view key) {
  EnsureLoaded();
  const StringsState& s = State();
  const std::string name(key);
  const Language language = s.current;
  const Table& own = s.tables[IndexOf(language)];
  if (auto it = own.find(name); it != own.end()) return it->second;
  const Table& other = s.tables[IndexOf(Other(language))];
  if (auto it = other.find(name); it != other.end()) {
    ReportOnce(engine::LogLevel::Warning, "strings: \"" + name + "\" is missing from data/" + TablePath(language) +
                                              "; showing its " + std::string(NameOf(Other(language))) + " text");
    return it->second;
  }
  ReportOnce(engine::LogLevel::Error,
             "strings: \"" + name + "\" is in no table (data/strings/zh.json, en.json); showing the key itself");
  return name;
}

std::string Strings::Format(std::string_view key, const Args& args) { return Fill(Get(key), args, key); }

// Copies the pattern piece by piece, with at just past the last placeholder handled. "{a}-{b}"
// with only a = "1" gives "1", then "-", then "{b}" as written. Values go straight to the output
// and are not scanned again, so braces inside a value stay plain text.
std::string Strings::Fill(std::string_view pattern, const Args& args, std::string_view key) {
  std::string out;
  out.reserve(pattern.size() + 16);
  size_t at = 0;
  while (at < pattern.size()) {
    const size_t open = pattern.find('{', at);
    const size_t close = open == std::string_view::npos ? open : pattern.find('}', open);
    // Without a closing brace nothing further can be a placeholder; the rest is appended as it
    // stands after the loop.
    if (close == std::string_view::npos) break;
    out.append(pattern.substr(at, open - at));
    const std::string_view name = pattern.substr(open + 1, close - open - 1);
    const auto arg = std::find_if(args.begin(), args.end(), [name](const auto& a) { return a.first == name; });
    if (arg != args.end()) {
      out += arg->second;
    } else {
      out.append(pattern.substr(open, close - open + 1));
      ReportOnce(engine::LogLevel::Warning, "strings: \"" + std::string(key) + "\" has a placeholder {" +
                                                std::string(name) + "} that nothing fills");
    }
    at = close + 1;
  }
  // After a placeholder at the very end, at equals the size and substr gives an empty piece; a
  // larger start would throw.
  out.append(pattern.substr(std::min(at, pattern.size())));
  return out;
}

std::string_view Strings::Code(Language language) { return language == Language::Chinese ? "zh" : "en"; }

// The match is exact, so "ZH" yields no language.
std::optional<Language> Strings::FromCode(std::string_view code) {
  if (code == "zh") return Language::Chinese;
  if (code == "en") return Language::English;
  return std::nullopt;
}

std::string Strings::TablePath(Language language) { return "strings/" + std::string(Code(language)) + ".json"; }

}  // namespace grainfall
