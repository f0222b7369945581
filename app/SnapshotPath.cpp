/*
 * Walks a JSON tree along a dotted path and returns a copy of the value it ends at. Lookup cuts
 * the path at the dots and Step makes one move, by key or by list index; the first move that fails
 * ends the walk with null.
 */
#include "app/SnapshotPath.h"

#include <charconv>

namespace app {
namespace {

const nlohmann::json* Step(const nlohmann::json& node, std::string_view segment) {
  if (node.is_object()) {
    auto it = node.find(std::string(segment));
    return it != node.end() ? &*it : nullptr;
  }
  if (node.is_array()) {
    size_t index = 0;
    auto [end, ec] = std::from_chars(segment.data(), segment.data() + segment.size(), index);
    // The whole segment must be a number inside the list: "3x", an empty segment or an index equal
    // to the size leads nowhere.
    if (ec != std::errc() || end != segment.data() + segment.size() || index >= node.size()) return nullptr;
    return &node[index];
  }
  return nullptr;
}

}  // namespace

nlohmann::json SnapshotPath::Lookup(const nlohmann::json& root, std::string_view path) {
  const nlohmann::json* node = &root;
  while (!path.empty() && node != nullptr) {
    size_t dot = path.find('.');
    node = Step(*node, path.substr(0, dot));
    path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
  }
  return node != nullptr ? *node : nlohmann::json(nullptr);
}

}  // namespace app
