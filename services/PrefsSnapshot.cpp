/*
 * Converts saved progress between the preference store and a single line of text. Write walks
 * Keys() in order, looks each key up in a copy of the store and joins the formatted items. Read
 * goes the other way in two stages: Parse decodes the whole text into a list, and only a list
 * without a fault reaches Store, so no preference changes before the last item is checked. Parse
 * does not compare keys with Keys(); a well-formed item under another key is accepted too.
 */
#include "services/PrefsSnapshot.h"

#include <charconv>
#include <cmath>
#include <map>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

namespace grainfall {

namespace {

constexpr char kItemSeparator = '|';
constexpr char kFieldSeparator = ',';
constexpr std::string_view kAbsent = "0,0,0";

// Keeps empty pieces: "a||b" gives three parts and an empty text gives one empty part, so the
// result is never an empty list. An empty snapshot therefore reaches ParseItem as one item with
// too few fields and is refused. The parts are views into `text`, which has to outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::string FormatFloat(float value) {
  char buffer[64];
  // Fixed notation with the fewest digits that read back to the same float, always with ".".
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // `end` has to reach the end of the text, otherwise "12x" would pass as 12. A number too large
  // for int sets `error` and is refused, not clamped.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<float> ParseFloat(std::string_view text) {
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also understands "inf" and "nan"; the isfinite test keeps them out of the store.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

/// The item quoted for a log line: cut short, with control bytes shown as "?".
std::string Quote(std::string_view item) {
  constexpr size_t kShown = 60;
  std::string shown(item.substr(0, kShown));
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return "\"" + shown + (item.size() > kShown ? "...\"" : "\"");
}

/// Decodes one item into `out` (left empty for an absent key), or says what is wrong with it.
std::string ParseItem(std::string_view item, std::optional<PrefsSnapshot::Item>& out) {
  const std::vector<std::string_view> fields = Split(item, kFieldSeparator);
  // Split keeps empty fields, so "string,name," has three fields and is a valid item with an empty
  // value, while "string,name" is refused.
  if (fields.size() < 3) return "has too few fields (kind,key,value expected)";
  if (fields.size() > 3) return "has more than three fields (values cannot hold \",\")";
  const std::string_view kind = fields[0];
  const std::string key(fields[1]);
  const std::string_view value = fields[2];
  // The whole item is compared, so "0,coins,0" is a fault. For the exact marker `out` stays empty,
  // which tells Parse to skip the item without an error.
  if (kind == "0") return item == kAbsent ? "" : "marks an absent key but is not \"0,0,0\"";
  if (key.empty()) return "has no key";
  if (kind == "int") {
    const std::optional<int> number = ParseInt(value);
    if (!number) return "has a value that is not a whole number";
    out = PrefsSnapshot::Item{key, *number};
  } else if (kind == "float") {
    const std::optional<float> number = ParseFloat(value);
    if (!number) return "has a value that is not a decimal number";
    out = PrefsSnapshot::Item{key, *number};
  } else if (kind == "string") {
    out = PrefsSnapshot::Item{key, std::string(value)};
  } else {
    return "has an unknown kind (int, float, string or 0 expected)";
  }
  return "";
}

// The type held by the variant picks the setter, so an int comes back as an int and a float as a
// float.
void StoreItem(const PrefsSnapshot::Item& item) {
  if (const int* i = std::get_if<int>(&item.value)) engine::Prefs::SetInt(item.key, *i);
  else if (const float* f = std::get_if<float>(&item.value)) engine::Prefs::SetFloat(item.key, *f);
  else engine::Prefs::SetString(item.key, std::get<std::string>(item.value));
}

}  // namespace

std::vector<std::string> PrefsSnapshot::Keys() {
  // This order is the order of the items in the text. With the 22 skins the list comes to 7 + 22 +
  // 1 = 30 keys.
  std::vector<std::string> keys = {"coins",       "currentLevelNumber",   "lastLevelUnlocked", "stars",
                                   "currentSkin", "watchesLeftFor1Video", "watchesLeftFor5Video"};
  for (int skin = 0; skin < kSkinsCount; ++skin) keys.push_back("skinUnlocked" + std::to_string(skin));
  keys.push_back("feedingScore");
  return keys;
}

// An int 5 under "coins" becomes "int,coins,5". Strings are not checked for separators here; Write
// does that before calling.
std::string PrefsSnapshot::FormatItem(const std::string& key, const std::optional<engine::PrefsValue>& value) {
  if (!value) return std::string(kAbsent);
  if (const int* i = std::get_if<int>(&*value)) return "int," + key + "," + std::to_string(*i);
  if (const float* f = std::get_if<float>(&*value)) return "float," + key + "," + FormatFloat(*f);
  return "string," + key + "," + std::get<std::string>(*value);
}

std::vector<uint8_t> PrefsSnapshot::Write() {
  std::map<std::string, engine::PrefsValue> stored;
  // The copy gives a lookup by key, and dropping an unsuitable value further down touches only the
  // copy, not the store.
  engine::Prefs::ForEach([&](const std::string& key, const engine::PrefsValue& value) { stored[key] = value; });
  std::string line;
  for (const std::string& key : Keys()) {
    // FormatItem never returns an empty text, so an empty `line` means the first item, and the
    // separator goes only between items.
    if (!line.empty()) line += kItemSeparator;
    auto found = stored.find(key);
    std::optional<engine::PrefsValue> value;
    if (found != stored.end()) value = found->second;
    const std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
    if (text != nullptr && text->find_first_of("|,") != std::string::npos) {
      // The format cannot carry it; an absent item keeps whatever the reading side has.
      engine::Log::Error("Cloud snapshot: the preference \"" + key +
                         "\" holds \"|\" or \",\" and is left out of the snapshot");
      value.reset();
    }
    line += FormatItem(key, value);
  }
  return std::vector<uint8_t>(line.begin(), line.end());
}

PrefsSnapshot::Parsed PrefsSnapshot::Parse(std::string_view text) {
  Parsed parsed;
  const std::vector<std::string_view> items = Split(text, kItemSeparator);
  for (size_t i = 0; i < items.size(); ++i) {
    std::optional<Item> item;
    const std::string fault = ParseItem(items[i], item);
    if (!fault.empty()) {
      // Drops the items decoded before the fault, so a failed result holds nothing that Store
      // could write. The item number in the message counts from 1.
      parsed.items.clear();
      parsed.error = "item " + std::to_string(i + 1) + " " + Quote(items[i]) + " " + fault;
      return parsed;
    }
    if (item) parsed.items.push_back(std::move(*item));
  }
  return parsed;
}

bool PrefsSnapshot::Read(std::span<const uint8_t> bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const Parsed parsed = Parse(text);
  if (!parsed.Ok()) {
    engine::Log::Error("Cloud snapshot is not readable: " + parsed.error + "; nothing was imported");
    return false;
  }
  Store(parsed);
  return true;
}

void PrefsSnapshot::Store(const Parsed& snapshot) {
  // Items are set one after another, so of two with the same key the later one is stored last. The
  // store is saved once, after all of them.
  for (const Item& item : snapshot.items) StoreItem(item);
  engine::Prefs::Save();
}

}  // namespace grainfall
