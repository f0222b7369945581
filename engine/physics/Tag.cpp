#include "engine/physics/Tag.h"

#include "engine/core/Node.h"

namespace engine {

std::string_view GetTag(const Node& node) {
  const Tag* tag = node.GetComponent<Tag>();
  return tag != nullptr ? std::string_view(tag->Get()) : Tag::kUntagged;
}

void SetTag(Node& node, std::string tag) {
  if (Tag* existing = node.GetComponent<Tag>()) {
    existing->Set(std::move(tag));
    return;
  }
  node.AddComponent<Tag>(std::move(tag));
}

bool HasTag(const Node& node, std::string_view tag) { return GetTag(node) == tag; }

}  // namespace engine
