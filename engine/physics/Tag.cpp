#include "engine/physics/Tag.h"

#include "engine/core/Node.h"

namespace engine {

std::string_view GetTag(const Node& node) {
  // A node waiting for its destruction still answers with its tag until the end of the frame.
  for (auto& c : node.Components())
    if (const auto* tag = ComponentType::Cast<Tag>(c.get())) return tag->Get();
  return Tag::kUntagged;
}

void SetTag(Node& node, std::string tag) {
  for (auto& c : node.Components())
    if (auto* existing = ComponentType::Cast<Tag>(c.get())) {
      existing->Set(std::move(tag));
      return;
    }
  node.AddComponent<Tag>(std::move(tag));
}

bool HasTag(const Node& node, std::string_view tag) { return GetTag(node) == tag; }

}  // namespace engine
