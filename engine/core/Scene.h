#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"

namespace engine {

/// The roots of one loaded scene. Owned by the Engine.
class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& GetName() const { return name_; }

  /// Counts changes of any scene's shape: nodes made, moved, reordered, shown, hidden or
  /// destroyed, components added or removed, scenes loaded. Lists made from a walk of the
  /// scene stay good while it is unchanged.
  static uint64_t ShapeVersion() { return shapeVersion_; }
  /// A change that may touch any part of the shape (a scene loaded, everything reset).
  static void ChangedShape() {
    ++shapeVersion_;
    ++wholeShapeVersion_;
  }
  /// A change confined to `subtree`: it was made, moved, reordered, shown, hidden or is going.
  /// The engine's per-class lists are made again only for the classes found in it.
  static void ChangedShapeUnder(const Node& subtree);
  /// `component` joined its node or is leaving it.
  static void ChangedShapeAt(const Component& component);
  /// Counts only the changes that did not say where they were (ChangedShape).
  static uint64_t WholeShapeVersion() { return wholeShapeVersion_; }
  const std::vector<std::unique_ptr<Node>>& Roots() const { return roots_; }

  /// The first active node with that name (depth first over the roots).
  Node* Find(const std::string& name) const;
  /// The first node with that name, inactive ones included.
  Node* FindIncludingInactive(const std::string& name) const;

  /// Visits every node depth first (inactive ones too); stop by returning false.
  bool ForEachNode(const std::function<bool(Node&)>& visit) const;

  /// Calls fn for each T on an active node (or every node when includeInactive).
  template <typename T, typename Fn>
  void ForEachComponent(Fn&& fn, bool includeInactive = false) const {
    for (auto& root : roots_) Visit<T>(*root, fn, includeInactive);
  }
  template <typename T>
  T* FindComponent(bool includeInactive = false) const {
    T* found = nullptr;
    ForEachNode([&](Node& n) {
      if (!includeInactive && !n.IsActiveInHierarchy()) return true;
      found = n.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }

 private:
  friend class Node;
  friend class Engine;
  template <typename T, typename Fn>
  static void Visit(Node& n, Fn& fn, bool includeInactive) {
    if (!includeInactive && !n.IsActiveSelf()) return;
    for (auto& c : n.Components())
      if (auto* t = ComponentType::Cast<T>(c.get())) fn(*t);
    for (size_t i = 0; i < n.ChildCount(); ++i) Visit<T>(*n.GetChild(i), fn, includeInactive);
  }
  void AddRoot(std::unique_ptr<Node> node, int index = -1);
  std::unique_ptr<Node> RemoveRoot(Node* node);

  std::string name_;
  std::vector<std::unique_ptr<Node>> roots_;
  static inline uint64_t shapeVersion_ = 1;
  static inline uint64_t wholeShapeVersion_ = 1;
};

}  // namespace engine
