// Fuzz target: the cloud-save preference snapshot reader (the checking half of Read, which logs
// and stores only what this accepts). Checks that a bad snapshot keeps no items, that a good one
// is stored as read, and that whatever is accepted is written back and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Prefs.h"
#include "services/PrefsSnapshot.h"

namespace {

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "prefs_snapshot: %s\n", what);
  std::abort();
}

bool Prepare() {
  engine::Prefs::OpenInMemory();
  return true;
}

std::map<std::string, engine::PrefsValue> Stored() {
  std::map<std::string, engine::PrefsValue> values;
  engine::Prefs::ForEach([&](const std::string& key, const engine::PrefsValue& value) { values[key] = value; });
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool prepared = Prepare();
  (void)prepared;
  using grainfall::PrefsSnapshot;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const PrefsSnapshot::Parsed parsed = PrefsSnapshot::Parse(text);

  if (!parsed.Ok()) {
    Require(parsed.items.empty(), "a bad snapshot kept items");
    return 0;
  }
  engine::Prefs::DeleteAll();
  PrefsSnapshot::Store(parsed);
  const auto stored = Stored();
  std::map<std::string, engine::PrefsValue> expected;
  for (const auto& item : parsed.items) expected[item.key] = item.value;  // the last item of a key wins
  Require(stored == expected, "the store does not hold the snapshot's items");

  std::string again;
  for (const auto& item : parsed.items) {
    if (!again.empty()) again += '|';
    again += PrefsSnapshot::FormatItem(item.key, item.value);
  }
  if (again.empty()) return 0;  // only absent items
  const PrefsSnapshot::Parsed reread = PrefsSnapshot::Parse(again);
  Require(reread.Ok(), "a written snapshot does not read back");
  Require(reread.items == parsed.items, "a written snapshot reads back different items");
  return 0;
}
