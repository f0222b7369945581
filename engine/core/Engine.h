#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

/// Owns the loaded scene, the kept nodes, the routines and the systems, and runs the frame.
class Engine {
 public:
  static Engine& Get();

  /// Destroys every node, routine and system and resets the clocks (tests, re-runs).
  void Reset();

  SceneManager& Scenes() { return sceneManager_; }
  Scene& GetScene() { return *scene_; }
  /// The nodes marked to survive scene loads.
  Scene& KeptScene() { return *kept_; }
  RoutineScheduler& Routines() { return routines_; }

  /// Loads a registered scene at once (start-up, tests). Prefer SceneManager::LoadScene in play.
  bool LoadSceneNow(const std::string& name);

  /// One frame, in this order: input, time, physics, Start/Update, routines, animation,
  /// LateUpdate, render, end-of-frame routines, destruction and scene load.
  void RunFrame(double realDeltaSeconds);

  /// Called before input is sampled in RunFrame (the platform pumps its events here).
  void SetInputSampler(std::function<void()> sampler) { inputSampler_ = std::move(sampler); }

  void AddSystem(std::unique_ptr<EngineSystem> system);
  /// The system of that class (or a subclass), null when none; the answer is kept until the
  /// systems change, so asking each frame costs a table read.
  template <typename T>
  T* GetSystem() const {
    const uint32_t index = ComponentType::IndexOf<T>();
    if (index < systemByType_.size() && systemByType_[index].known)
      return static_cast<T*>(systemByType_[index].system);
    T* found = nullptr;
    for (auto& s : systems_)
      if ((found = dynamic_cast<T*>(s.get())) != nullptr) break;
    if (systemByType_.size() <= index) systemByType_.resize(index + 1);
    systemByType_[index] = {true, found};
    return found;
  }
  void RemoveSystems();

  /// First active node of that name in the loaded scene or the kept nodes.
  Node* Find(const std::string& name) const;
  template <typename T>
  T* FindComponent(bool includeInactive = false) {
    if (!includeInactive) {
      for (T* t : ActiveComponents<T>())
        if (!static_cast<const Component*>(ComponentOf(t))->IsDestroyPending()) return t;
      return nullptr;
    }
    if (T* t = scene_->FindComponent<T>(includeInactive)) return t;
    return kept_->FindComponent<T>(includeInactive);
  }

  /// Every T on an active node, the loaded scene's first and then the kept nodes', in the order
  /// a walk of the scene meets them (depth first, a node's components before its children),
  /// enabled or not and destroy-pending or not, as a walk would. The list is kept per type and
  /// made again only after the scene changed shape where a T is (nodes holding one made, moved,
  /// shown, hidden or destroyed, a T added or removed): a footprint coming and going leaves the
  /// list of cameras alone. Valid until the scene next changes shape: copy it to go through it
  /// while changing the scene.
  template <typename T>
  const std::vector<T*>& ActiveComponents() {
    const uint32_t index = ComponentType::IndexOf<T>();
    if (activeLists_.size() <= index) activeLists_.resize(index + 1);
    std::unique_ptr<ActiveListBase>& slot = activeLists_[index];
    if (!slot) slot = std::make_unique<ActiveList<T>>();
    auto& list = static_cast<ActiveList<T>&>(*slot);
    list.changesSinceUse = 0;
    list.checkBudget = components_.Count();
    if (list.stale || list.whole != Scene::WholeShapeVersion()) {
      list.items.clear();
      auto add = [&list](T& t) { list.items.push_back(&t); };
      scene_->ForEachComponent<T>(add);
      kept_->ForEachComponent<T>(add);
      list.whole = Scene::WholeShapeVersion();
      if (list.stale) ++freshLists_;
      list.stale = false;
    }
    return list.items;
  }

  /// While constructing (a scene builder or a template), new components wait to be awakened
  /// until the whole copy exists.
  void BeginConstruction() { ++constructionDepth_; }
  void EndConstruction();

  void QueueDestroy(Node* node);
  void QueueDestroy(Component* component);

  /// The state snapshot: engine sections plus every live component's own sections.
  nlohmann::json BuildSnapshot() const;
  /// The snapshot with at least the named top-level section as BuildSnapshot would give it, made
  /// without the sections that components declared as theirs (Component::SnapshotSection) and
  /// the engine's own other sections: what a script condition on one path needs.
  nlohmann::json BuildSnapshotSection(std::string_view section) const;
  /// Extra snapshot sections from engine modules (prefs, input...), by name.
  void AddSnapshotProvider(std::string name, std::function<nlohmann::json()> provider);

  size_t LiveComponentCount() const { return components_.Count(); }

  // Hooks for Node and Component.
  void OnComponentAttached(Component* c);
  /// OnEnable is about to run (or OnDisable): the component joins (leaves) the frame's steps.
  void OnComponentEnabled(Component* c);
  void OnComponentDisabled(Component* c);
  void AwakenIfReady(Component* c);
  void ReleaseNodeTree(std::unique_ptr<Node> node);
  /// Hooks for Scene's change notes: the per-class lists that a change there can alter.
  void StaleListsHolding(const Node& subtree);
  void StaleListsHolding(const Component& component);

 private:
  Engine();
  void UpdateComponents();
  void LateUpdateComponents();
  void FlushDestroyQueue();
  void ProcessPendingLoad();
  void UnloadScene();
  void ReleaseComponent(Component* c);
  void ReleaseTree(Node& node);
  template <typename T>
  static const Component* ComponentOf(const T* t) {
    if constexpr (std::is_base_of_v<Component, T>) {
      return t;
    } else {
      return dynamic_cast<const Component*>(t);
    }
  }

  struct ActiveListBase {
    virtual ~ActiveListBase() = default;
    /// The component is one the list gathers.
    virtual bool Gathers(const Component& c) const = 0;
    uint64_t whole = 0;  ///< Scene::WholeShapeVersion() when made (0: never made)
    bool stale = true;   ///< a change under a node holding one of its class since it was made
    uint32_t changesSinceUse = 0;  ///< changes checked against it since it was last asked for
    /// Components the changes may still look at for it until it is next asked for: past that,
    /// checking costs more than making it again (about one look at every component).
    size_t checkBudget = 0;
  };
  /// A list nobody asked for over this many changes is let go stale without being checked: it
  /// is made again if it is ever asked for (one asked for each frame stays well under it).
  static constexpr uint32_t kChangesCheckedUnused = 64;
  /// Whether a change must be checked against the list (false: it is stale now).
  bool KeepsChecking(ActiveListBase& list);
  template <typename T>
  struct ActiveList : ActiveListBase {
    bool Gathers(const Component& c) const override { return ComponentType::Cast<T>(&c) != nullptr; }
    std::vector<T*> items;
  };
  /// Marks stale the lists still made that gather a component of `subtree` (inactive parts too).
  void StaleListsUnder(const Node& subtree, std::vector<ActiveListBase*>& fresh);
  void MarkStale(ActiveListBase& list);

  SceneManager sceneManager_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<Scene> kept_;
  RoutineScheduler routines_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  struct KnownSystem {
    bool known = false;
    EngineSystem* system = nullptr;
  };
  mutable std::vector<KnownSystem> systemByType_;  ///< GetSystem's answers, by type index
  ComponentRegistry components_;  ///< every live component, in creation order
  ComponentRegistry enabled_;     ///< those whose OnEnable ran and OnDisable has not since
  uint64_t nextSequence_ = 0;
  std::vector<std::unique_ptr<ActiveListBase>> activeLists_;  ///< by type index
  size_t freshLists_ = 0;                        ///< those not stale: the ones a change must check
  std::vector<ActiveListBase*> listsToCheck_;    ///< StaleListsHolding's scratch
  std::vector<Ref<Component>> pendingAwake_;
  std::vector<Ref<Node>> destroyNodes_;
  std::vector<Ref<Component>> destroyComponents_;
  std::vector<std::pair<std::string, std::function<nlohmann::json()>>> snapshotProviders_;
  /// The whole snapshot (`only` empty) or what one section needs.
  nlohmann::json BuildSnapshotOf(std::string_view only) const;
  nlohmann::json NodesSnapshot() const;
  std::function<void()> inputSampler_;
  double fixedAccumulator_ = 0;
  int constructionDepth_ = 0;
  bool releasing_ = false;
};

}  // namespace engine
