/*
 * Drives coroutines through the frame. Start resumes a body at once; when it awaits, the awaiter
 * writes the wait into the promise and NoteSuspended stamps the frame number on its record.
 * ResumeFrameWaits and ResumeEndOfFrame then walk the records, resume the ready ones and finish
 * with Collect, which drops records that are over. Each Record owns its coroutine frame, and
 * index_ points at the records held by records_, so the two must change together. `current` tells
 * awaiters which scheduler is resuming them.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
RoutineScheduler* current = nullptr;
}

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrows to learn the type. Nothing escapes, so the coroutine goes on to its final suspend
    // and Resume marks it finished.
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("a routine stopped on an exception: ") + e.what());
  } catch (...) {
    Log::Error("a routine stopped on an unknown exception");
  }
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
  RoutineScheduler& scheduler = RoutineScheduler::Current();
  uint64_t childId = scheduler.StartChild(std::move(child), parent.promise().owner);
  if (!scheduler.IsRunning(RoutineHandle{childId})) return false;  // finished at once: go on
  auto& p = parent.promise();
  p.wait = RoutineWait::Routine;
  p.waitedRoutine = childId;
  scheduler.NoteSuspended(parent);
  return true;
}

bool detail::WaitAwaiter::await_suspend(Routine::Handle h) {
  auto& p = h.promise();
  p.wait = wait;
  p.predicate = std::move(predicate);
  p.waitedRoutine = routine;
  // An absolute deadline: at time 10 an amount of 2.5 gives 12.5.
  if (wait == RoutineWait::ScaledSeconds) p.until = Time::time + amount;
  if (wait == RoutineWait::RealSeconds) p.until = Time::realtime + amount;
  RoutineScheduler::Current().NoteSuspended(h);
  return true;
}

RoutineScheduler& RoutineScheduler::Current() {
  static RoutineScheduler fallback;
  return current != nullptr ? *current : fallback;
}

void RoutineScheduler::SetCurrent(RoutineScheduler* scheduler) { current = scheduler; }

RoutineScheduler::~RoutineScheduler() {
  for (auto& r : records_)
    if (r->handle) r->handle.destroy();
  if (current == this) current = nullptr;
}

RoutineHandle RoutineScheduler::Start(Routine routine, ObjectId owner) {
  return RoutineHandle{StartChild(std::move(routine), owner)};
}

uint64_t RoutineScheduler::StartChild(Routine routine, ObjectId owner) {
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  auto record = std::make_unique<Record>();
  record->handle = h;
  record->id = nextId_++;
  record->owner = owner;
  h.promise().id = record->id;
  h.promise().owner = owner;
  Record* r = record.get();
  // Registered before the first Resume, because an await in the body looks its record up by id.
  // Nested starts may regrow records_, but each Record stays where it is on the heap.
  index_[r->id] = r;
  records_.push_back(std::move(record));
  Resume(*r);
  return r->id;
}

void RoutineScheduler::NoteSuspended(Routine::Handle h) {
  if (Record* r = Find(h.promise().id)) r->suspendedFrame = Time::frameCount;
}

RoutineScheduler::Record* RoutineScheduler::Find(uint64_t id) {
  auto it = index_.find(id);
  return it != index_.end() ? it->second : nullptr;
}

const RoutineScheduler::Record* RoutineScheduler::Find(uint64_t id) const {
  auto it = index_.find(id);
  return it != index_.end() ? it->second : nullptr;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  const Record* r = Find(handle.id);
  return r != nullptr && !r->finished && !r->stopped;
}

size_t RoutineScheduler::RunningCount() const {
  return static_cast<size_t>(
      std::count_if(records_.begin(), records_.end(), [](auto& r) { return !r->finished && !r->stopped; }));
}

void RoutineScheduler::Resume(Record& r) {
  // Resumes nest when a body starts another routine, so the outer scheduler is put back
  // afterwards.
  RoutineScheduler* previous = current;
  current = this;
  r.running = true;
  ++depth_;
  r.handle.resume();
  --depth_;
  r.running = false;
  current = previous;
  if (r.handle.done()) r.finished = true;
  // Also frees the frame of a routine that stopped itself, which Stop had to leave alone while it
  // ran.
  if ((r.finished || r.stopped) && r.handle) {
    r.handle.destroy();
    r.handle = {};
  }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  Record* r = Find(handle.id);
  if (r == nullptr || r->finished || r->stopped) return;
  r->stopped = true;
  // A routine that stops itself keeps its frame until its resume returns.
  if (!r->running && r->handle) {
    r->handle.destroy();
    r->handle = {};
  }
}

void RoutineScheduler::StopAllOwnedBy(ObjectId owner) {
  for (size_t i = 0; i < records_.size(); ++i)
    if (records_[i]->owner == owner) Stop(RoutineHandle{records_[i]->id});
}

void RoutineScheduler::StopAll() {
  for (size_t i = 0; i < records_.size(); ++i) Stop(RoutineHandle{records_[i]->id});
}

bool RoutineScheduler::IsReady(const Record& r) const {
  if (r.finished || r.stopped || r.running || !r.handle) return false;
  if (r.suspendedFrame >= Time::frameCount) return false;  // never twice in the frame it waited
  const auto& p = r.handle.promise();
  switch (p.wait) {
    case RoutineWait::NextFrame: return true;
    // The 1e-9 slack keeps a rounding error in the sums from costing an extra frame.
    case RoutineWait::ScaledSeconds: return Time::time >= p.until - 1e-9;
    case RoutineWait::RealSeconds: return Time::realtime >= p.until - 1e-9;
    case RoutineWait::Until: return !p.predicate || p.predicate();
    // An id no longer in the index, or 0, counts as not running, so the waiter resumes.
    case RoutineWait::Routine: return !IsRunning(RoutineHandle{p.waitedRoutine});
    case RoutineWait::EndOfFrame:
    case RoutineWait::None: return false;
  }
  return false;
}

void RoutineScheduler::ResumeFrameWaits() {
  // Routines started while resuming are appended and may be reached in this same pass only once
  // they wait on something ready now (a finished routine); frame waits never fire twice per frame.
  for (size_t i = 0; i < records_.size(); ++i) {
    Record& r = *records_[i];
    if (IsReady(r)) Resume(r);
  }
  Collect();
}

void RoutineScheduler::ResumeEndOfFrame() {
  for (size_t i = 0; i < records_.size(); ++i) {
    Record& r = *records_[i];
    // No frame check here, unlike IsReady: a wait made earlier in this same frame is due now. The
    // index moves on after each resume, so a body that awaits the end of frame again stays until
    // the next pass.
    if (r.finished || r.stopped || r.running || !r.handle) continue;
    if (r.handle.promise().wait == RoutineWait::EndOfFrame) Resume(r);
  }
  Collect();
}

void RoutineScheduler::Collect() {
  // While depth_ is above 0 a Resume higher up still holds a Record reference, so erasing waits
  // for a later pass.
  if (depth_ > 0) return;
  std::erase_if(records_, [this](const std::unique_ptr<Record>& r) {
    bool over = r->finished || r->stopped;
    if (over) index_.erase(r->id);
    return over;
  });
}

}  // namespace engine
