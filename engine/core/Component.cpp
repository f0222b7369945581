/*
 * Carries out a component's switching on and off and passes its routine calls to the engine.
 * SetEnabled compares the wanted state with whether OnEnable has already run, so the two hooks
 * stay paired, and SetEnableCalled tells the engine about each flip. Routines are started under
 * this component's id, which is how StopAllRoutines finds them again.
 */
#include "engine/core/Component.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  ++enabledChanges_;
  // Before Awake or after OnDestroy no enable hook may run; enabling only asks the engine whether
  // Awake is now due.
  if (!awakened_ || destroyed_) {
    if (enabled) Engine::Get().AwakenIfReady(this);
    return;
  }
  if (enabled && !enableCalled_ && node_->IsActiveInHierarchy()) {
    // The flag is set before the hook, so an OnEnable that disables its own component still gets
    // its OnDisable.
    SetEnableCalled(true);
    OnEnable();
  } else if (!enabled && enableCalled_) {
    SetEnableCalled(false);
    OnDisable();
  }
}

void Component::SetEnableCalled(bool called) {
  if (enableCalled_ == called) return;
  enableCalled_ = called;
  if (called)
    Engine::Get().OnComponentEnabled(this);
  else
    Engine::Get().OnComponentDisabled(this);
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroyed_ && node_ != nullptr && node_->IsActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (node_ == nullptr || !node_->IsActiveInHierarchy()) {
    Log::Warning("a routine cannot start on \"" + (node_ ? node_->GetName() : std::string("?")) +
                 "\": its node is inactive");
    return {};
  }
  return Engine::Get().Routines().Start(std::move(routine), GetId());
}

void Component::StopRoutine(RoutineHandle& handle) {
  if (handle) Engine::Get().Routines().Stop(handle);
  handle = {};
}

void Component::StopAllRoutines() { Engine::Get().Routines().StopAllOwnedBy(GetId()); }

bool Component::IsRoutineRunning(RoutineHandle handle) const { return Engine::Get().Routines().IsRunning(handle); }

void Component::WriteSnapshot(nlohmann::json&) const {}

}  // namespace engine
