#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

/// Runs every started routine at its point of the frame. Owned by the Engine.
class RoutineScheduler {
 public:
  ~RoutineScheduler();

  /// Runs the body at once up to its first suspension; the routine then belongs to `owner`
  /// (a component id, or empty for engine-owned routines).
  RoutineHandle Start(Routine routine, ObjectId owner);
  /// Stops a routine; harmless on a finished or already stopped handle.
  void Stop(RoutineHandle handle);
  void StopAllOwnedBy(ObjectId owner);
  void StopAll();
  bool IsRunning(RoutineHandle handle) const;
  size_t RunningCount() const;

  /// Step 5 of the frame: resumes routines waiting frames, seconds, conditions or other routines.
  void ResumeFrameWaits();
  /// Step 9 of the frame: resumes routines waiting for the end of the frame.
  void ResumeEndOfFrame();

  /// The scheduler running the routine being resumed (for awaiters).
  static RoutineScheduler& Current();
  static void SetCurrent(RoutineScheduler* scheduler);

  /// Called by awaiters when a routine suspends.
  void NoteSuspended(Routine::Handle h);
  uint64_t StartChild(Routine routine, ObjectId owner);

 private:
  struct Record {
    Routine::Handle handle;
    uint64_t id = 0;
    ObjectId owner{};
    int64_t suspendedFrame = 0;
    bool running = false;
    bool finished = false;
    bool stopped = false;
  };
  Record* Find(uint64_t id);
  const Record* Find(uint64_t id) const;
  bool IsReady(const Record& r) const;
  void Resume(Record& r);
  void Collect();

  std::vector<std::unique_ptr<Record>> records_;
  std::unordered_map<uint64_t, Record*> index_;
  uint64_t nextId_ = 1;
  int depth_ = 0;
};

}  // namespace engine
