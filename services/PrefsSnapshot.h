#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/PrefsStore.h"

namespace grainfall {

/// The text snapshot of the saved progress that a cloud save carries: one line of items joined
/// by "|", each "int,KEY,VALUE", "float,KEY,VALUE" or "string,KEY,VALUE", and "0,0,0" for a key
/// the store does not hold. The format has no escaping: string values cannot hold "|" or ",",
/// and floats are written with a "." decimal point.
class PrefsSnapshot {
 public:
  /// Skins whose "skinUnlocked" + index item the snapshot carries (0 to 21).
  static constexpr int kSkinsCount = 22;

  struct Item {
    std::string key;
    engine::PrefsValue value;
    bool operator==(const Item&) const = default;
  };
  /// The stored items of a snapshot ("0,0,0" items are skipped), or the first fault found.
  struct Parsed {
    std::vector<Item> items;
    std::string error;  ///< "" when the whole snapshot is good
    bool Ok() const { return error.empty(); }
  };

  /// The keys the snapshot carries, in its order.
  static std::vector<std::string> Keys();

  /// The snapshot of the preference store, as UTF-8 bytes.
  static std::vector<uint8_t> Write();
  /// Checks the whole snapshot, then stores every item and saves the store. A bad snapshot
  /// stores nothing (a partial import would mix two saves) and logs its first fault; false then.
  static bool Read(std::span<const uint8_t> bytes);

  /// Checks and decodes a snapshot without touching the store.
  static Parsed Parse(std::string_view text);
  /// Stores the items of a good snapshot, in order, and saves the store.
  static void Store(const Parsed& snapshot);
  /// One item as the snapshot writes it; nullopt gives the "0,0,0" of an absent key.
  static std::string FormatItem(const std::string& key, const std::optional<engine::PrefsValue>& value);
};

}  // namespace grainfall
