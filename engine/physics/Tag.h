#pragma once
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"

namespace engine {

class Node;

/// The tag of a node ("Bullet", "Ball"): colliders' handlers tell what touched them by it.
/// A node without a Tag component is "Untagged".
class Tag : public Component {
 public:
  static constexpr std::string_view kUntagged = "Untagged";

  explicit Tag(std::string value = std::string(kUntagged)) : value_(std::move(value)) {}
  const std::string& Get() const { return value_; }
  void Set(std::string value) { value_ = std::move(value); }

 private:
  std::string value_;
};

/// The node's tag, or "Untagged".
std::string_view GetTag(const Node& node);
/// Tags the node, adding its Tag component when it has none.
void SetTag(Node& node, std::string tag);
bool HasTag(const Node& node, std::string_view tag);

}  // namespace engine
