#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;

/// An object of the scene: a name, an active flag, a transform, children and components.
/// Nodes are owned by their parent (or their scene for roots); hold them across frames by Ref.
class Node : public Object {
 public:
  /// Creates a node under `parent`, or as a root of the loaded scene when parent is null.
  static Node* Create(std::string name, Node* parent = nullptr);
  ~Node() override;

  const std::string& GetName() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // --- activity ---
  void SetActive(bool active);
  bool IsActiveSelf() const { return activeSelf_; }
  bool IsActiveInHierarchy() const { return activeInHierarchy_; }
  /// Survives scene loads (only for roots; a child is moved to the root first).
  void KeepAcrossSceneLoads();
  bool IsKeptAcrossSceneLoads() const { return keep_; }

  // --- hierarchy ---
  Node* GetParent() const { return parent_; }
  const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
  size_t ChildCount() const { return children_.size(); }
  Node* GetChild(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  /// Moves under a new parent (null: a root of the loaded scene), keeping the world pose if asked.
  void SetParent(Node* parent, bool keepWorld = true);
  /// A descendant by slash-separated path of names ("Panel/Button"), inactive ones included.
  Node* FindChild(const std::string& path) const;
  /// The first descendant with that name, depth first, inactive ones included.
  Node* FindDescendant(const std::string& name) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);

  // --- transform ---
  Vec3 localPosition() const { return localPosition_; }
  float localRotation() const { return localRotation_; }  ///< degrees about the view axis, CCW
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(float degrees);
  void SetLocalScale(Vec3 s);
  void SetLocalScale(float s) { SetLocalScale(Vec3{s, s, s}); }
  /// Parent × local, in world units. Kept until this node or one above it moves.
  Affine2 WorldMatrix() const {
    if (worldStale_) RefreshWorld();
    return world_;
  }
  Vec3 GetPosition() const;
  /// GetPosition().z alone (the depth renderers sort by), without placing x and y.
  float GetPositionZ() const {
    if (worldStale_) RefreshWorld();
    return worldZ_;
  }
  void SetPosition(Vec3 world);
  /// World rotation: the sum of the rotations up the chain.
  float GetRotation() const;
  void SetRotation(float worldDegrees);
  Vec3 GetLossyScale() const;
  /// Counts the transform changes of this node from now on in WatchedMoves (the UI watches the
  /// nodes it lays out, to lay out again only after one of them moved).
  void WatchMoves() { watched_ = true; }
  static uint64_t WatchedMoves() { return watchedMoves_; }
  Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }
  void Translate(Vec3 delta) { SetLocalPosition(localPosition_ + delta); }
  void Rotate(float degrees) { SetLocalRotation(localRotation_ + degrees); }

  // --- components ---
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* c = owned.get();
    owned->typeIndex_ = ComponentType::IndexOf<T>();
    Attach(std::move(owned));
    return c;
  }
  template <typename T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = ComponentType::Cast<T>(c.get()); t != nullptr && !c->IsDestroyPending()) return t;
    return nullptr;
  }
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !IsActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !IsActiveInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = ComponentType::Cast<T>(c.get()); t != nullptr && !c->IsDestroyPending()) out.push_back(t);
    for (auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n != nullptr; n = n->parent_)
      if (T* t = n->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  /// Is this node part of a loaded scene (or the kept set)?
  bool IsLive() const { return live_; }
  Scene* GetScene() const { return scene_; }

 private:
  friend class Scene;
  friend class Engine;
  explicit Node(std::string name) : name_(std::move(name)) {}
  void Attach(std::unique_ptr<Component> component);
  void SetLive(Scene* scene, bool live);
  void PropagateActivation(bool wasActive);
  void AdoptChild(std::unique_ptr<Node> child, int index = -1);
  std::unique_ptr<Node> DetachFromParent();
  /// This node's world pose must be worked out again, and so must everything below it.
  void Moved();
  void RefreshWorld() const;
  /// Works out again whether this node and those below it are active in the hierarchy, after
  /// its own flag or its parent changed.
  void RefreshActivity();

  std::string name_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;  ///< its own flag and every parent's, kept as they change
  bool watched_ = false;
  static inline uint64_t watchedMoves_ = 0;
  bool keep_ = false;
  bool live_ = false;
  Scene* scene_ = nullptr;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  // The world pose, worked out on demand. A stale node has only stale nodes below it (a node's
  // pose is worked out from its parent's), so marking stops at the first stale one.
  mutable bool worldStale_ = true;
  mutable Affine2 world_;
  mutable float worldZ_ = 0;
  mutable float worldRotation_ = 0;
  mutable Vec3 lossyScale_{1, 1, 1};
};

}  // namespace engine
