#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Node;
class Component;

/// A factory for a copy of a prefabricated object: settings from data/ plus a look from art/.
/// `build` creates the copy's nodes and components under the given parent and returns its root.
struct Template {
  std::string name;
  std::function<Node*(Node* parent)> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

/// Builds a copy under `parent` (null: a root of the loaded scene) at a world position and
/// rotation; every new component's Awake and OnEnable have run when it returns.
Node* Instantiate(const Template& t, Node* parent, Vec3 position, float rotation = 0);
/// Same, keeping the local pose the template gave it.
Node* Instantiate(const Template& t, Node* parent = nullptr);

/// Deferred destruction: the object still answers until the end of this frame.
void Destroy(Node* node);
void Destroy(Component* component);

}  // namespace engine
