#pragma once
#include <string_view>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Node;

/// Behaviour attached to a Node. The engine calls, in this order over its life:
/// Awake (once, when first live and active), OnEnable (each time it becomes active and enabled),
/// Start (once, before its first Update), Update and LateUpdate (each frame while active and
/// enabled), OnDisable, OnDestroy (once, at the end of the frame its destruction was asked for).
class Component : public Object {
 public:
  ~Component() override = default;

  Node& GetNode() const { return *node_; }
  bool IsEnabled() const { return enabled_; }
  /// Enabling or disabling calls OnEnable/OnDisable when the node is active; routines keep going.
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  /// Counts SetEnabled changes of every component (lists made of enabled components stay good
  /// while it and the scene's shape are unchanged).
  static uint64_t EnabledChanges() { return enabledChanges_; }

  /// Runs the routine at once up to its first suspension; it stops with this component's node.
  RoutineHandle StartRoutine(Routine routine);
  /// Stops the routine and clears the handle; harmless on a stopped or empty handle.
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineHandle handle) const;

  /// Adds this component's section(s) to the state snapshot. Called for every live component.
  virtual void WriteSnapshot(nlohmann::json& root) const;
  /// The one top-level section WriteSnapshot writes into, for a component that writes only
  /// there: a script reading another section need not ask it. Empty: unknown, always asked.
  virtual std::string_view SnapshotSection() const { return {}; }

 protected:
  Component() = default;
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  /// The bodies a component leaves out tell the engine so, the first time they are called:
  /// the frame then stops visiting it for that step.
  virtual void Update() { skipsUpdate_ = true; }
  virtual void LateUpdate() { skipsLateUpdate_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Node;
  friend class Engine;
  friend class ComponentType;
  /// Marks OnEnable as run (or OnDisable), keeping the engine's list of enabled components.
  void SetEnableCalled(bool called);

  Node* node_ = nullptr;
  uint64_t sequence_ = 0;      ///< creation order among all components
  bool skipsUpdate_ = false;
  bool skipsLateUpdate_ = false;
  static inline uint64_t enabledChanges_ = 0;
  uint32_t typeIndex_ = 0;     ///< the concrete class's ComponentType index (0: unknown)
  bool enabled_ = true;
  bool awakened_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  ///< OnEnable ran and OnDisable has not yet
  bool destroyed_ = false;     ///< OnDestroy ran
};

template <typename T>
int32_t ComponentType::Answer(Component* c) {
  T* t = dynamic_cast<T*>(c);
  if (t == nullptr) return kNotA;
  return static_cast<int32_t>(reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c));
}

template <typename T>
T* ComponentType::Cast(Component* c) {
  if (c == nullptr) return nullptr;
  const uint32_t concrete = c->typeIndex_;
  const uint32_t asked = IndexOf<T>();
  int32_t cell = Cell(concrete, asked);
  if (cell == kUnknown) {
    cell = Answer<T>(c);
    Keep(concrete, asked, cell);
  }
  if (cell == kNotA) return nullptr;
  if constexpr (std::is_base_of_v<Component, T>) {
    return static_cast<T*>(c);
  } else {
    // A mix-in beside Component (a pointer or contact handler): its place in the object is the
    // same in every object of one class.
    return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + cell);
  }
}

}  // namespace engine
