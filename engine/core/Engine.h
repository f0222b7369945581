#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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
  T* FindComponent(bool includeInactive = false) const {
    if (T* t = scene_->FindComponent<T>(includeInactive)) return t;
    return kept_->FindComponent<T>(includeInactive);
  }

  /// While constructing (a scene builder or a template), new components wait to be awakened
  /// until the whole copy exists.
  void BeginConstruction() { ++constructionDepth_; }
  void EndConstruction();

  void QueueDestroy(Node* node);
  void QueueDestroy(Component* component);

  /// The state snapshot: engine sections plus every live component's own sections.
  nlohmann::json BuildSnapshot() const;
  /// Extra snapshot sections from engine modules (prefs, input...), by name.
  void AddSnapshotProvider(std::string name, std::function<nlohmann::json()> provider);

  size_t LiveComponentCount() const { return liveComponents_; }

  // Hooks for Node and Component.
  void OnComponentAttached(Component* c);
  void AwakenIfReady(Component* c);
  void ReleaseNodeTree(std::unique_ptr<Node> node);

 private:
  Engine();
  void UpdateComponents();
  void LateUpdateComponents();
  void FlushDestroyQueue();
  void ProcessPendingLoad();
  void UnloadScene();
  void CompactComponents();
  void ReleaseComponent(Component* c);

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
  std::vector<Component*> components_;  ///< creation order; null where released
  size_t liveComponents_ = 0;
  std::vector<Ref<Component>> pendingAwake_;
  std::vector<Ref<Node>> destroyNodes_;
  std::vector<Ref<Component>> destroyComponents_;
  std::vector<std::pair<std::string, std::function<nlohmann::json()>>> snapshotProviders_;
  std::function<void()> inputSampler_;
  double fixedAccumulator_ = 0;
  int constructionDepth_ = 0;
  bool releasing_ = false;
};

}  // namespace engine
