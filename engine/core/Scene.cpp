/*
 * Owns the root nodes of a scene and walks their trees. Adding or removing a root bumps a static
 * counter and tells the Engine which subtree it touched, so lists built from a walk can be found
 * stale. Both name searches run through ForEachNode and end at the first match.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

Scene::~Scene() = default;

void Scene::ChangedShapeUnder(const Node& subtree) {
  ++shapeVersion_;
  Engine::Get().StaleListsHolding(subtree);
}

void Scene::ChangedShapeAt(const Component& component) {
  ++shapeVersion_;
  Engine::Get().StaleListsHolding(component);
}

void Scene::AddRoot(std::unique_ptr<Node> node, int index) {
  node->parent_ = nullptr;
  node->Moved();
  node->RefreshActivity();
  node->SetLive(this, true);
  ChangedShapeUnder(*node);
  // The default -1, or an index past the end, appends; with 3 roots, index 3 inserts last.
  if (index < 0 || index > static_cast<int>(roots_.size())) {
    roots_.push_back(std::move(node));
  } else {
    roots_.insert(roots_.begin() + index, std::move(node));
  }
}

std::unique_ptr<Node> Scene::RemoveRoot(Node* node) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [node](auto& r) { return r.get() == node; });
  // A node that is not a root changes nothing; otherwise ownership passes to the caller.
  if (it == roots_.end()) return nullptr;
  ChangedShapeUnder(*node);
  std::unique_ptr<Node> owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

namespace {
bool VisitNode(Node& n, const std::function<bool(Node&)>& visit) {
  if (!visit(n)) return false;
  for (size_t i = 0; i < n.ChildCount(); ++i)
    if (!VisitNode(*n.GetChild(i), visit)) return false;
  return true;
}
}  // namespace

bool Scene::ForEachNode(const std::function<bool(Node&)>& visit) const {
  for (size_t i = 0; i < roots_.size(); ++i)
    if (!VisitNode(*roots_[i], visit)) return false;
  return true;
}

Node* Scene::Find(const std::string& name) const {
  Node* found = nullptr;
  ForEachNode([&](Node& n) {
    // An inactive match is passed over and the search goes on, into its children too.
    if (n.GetName() == name && n.IsActiveInHierarchy()) found = &n;
    return found == nullptr;
  });
  return found;
}

Node* Scene::FindIncludingInactive(const std::string& name) const {
  Node* found = nullptr;
  ForEachNode([&](Node& n) {
    if (n.GetName() == name) found = &n;
    return found == nullptr;
  });
  return found;
}

}  // namespace engine
