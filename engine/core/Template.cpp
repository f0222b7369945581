/*
 * Copies templates by running their builder between BeginConstruction and EndConstruction, and
 * hands destruction to the engine's queue.
 */
#include "engine/core/Template.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Node* Instantiate(const Template& t, Node* parent) {
  if (!t) {
    Log::Error("cannot copy template \"" + t.name + "\": it has no builder");
    return nullptr;
  }
  Engine& engine = Engine::Get();
  engine.BeginConstruction();
  Node* root = t.build(parent);
  engine.EndConstruction();
  return root;
}

Node* Instantiate(const Template& t, Node* parent, Vec3 position, float rotation) {
  // Delegates so the missing builder is logged in one place and null comes back.
  if (!t) return Instantiate(t, parent);
  Engine& engine = Engine::Get();
  engine.BeginConstruction();
  Node* root = t.build(parent);
  if (root != nullptr) {
    // Set after the builder returns, so it replaces the template's own pose, yet before
    // construction ends.
    root->SetPosition(position);
    root->SetRotation(rotation);
  }
  engine.EndConstruction();
  return root;
}

void Destroy(Node* node) {
  if (node != nullptr) Engine::Get().QueueDestroy(node);
}

void Destroy(Component* component) {
  if (component != nullptr) Engine::Get().QueueDestroy(component);
}

}  // namespace engine
