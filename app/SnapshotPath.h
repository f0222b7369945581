#pragma once
#include <nlohmann/json.hpp>
#include <string_view>

namespace app {

/// Dot-separated paths into the state snapshot: "level.seeds.3.type" reads key "level", then
/// key "seeds", then list index 3, then key "type". A path that leads nowhere reads as null,
/// so a script can wait for a section to appear. The empty path is the whole snapshot.
class SnapshotPath {
 public:
  static nlohmann::json Lookup(const nlohmann::json& root, std::string_view path);
};

}  // namespace app
