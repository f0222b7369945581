/*
 * Runs numbered tracks, each a current entry with a chain of queued entries ahead (next_) and a
 * chain of entries fading out behind (mixingFrom_). Update moves time along, promotes queued
 * entries and collects notices, which it hands to the callbacks only after the last track has
 * advanced. Apply first settles finished fades, then poses the skeleton track by track, outgoing
 * entries before incoming ones. Fade time grows in Update but finished fades are unlinked in
 * Apply, so the two belong together in each frame.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Skeleton.h"

namespace engine {
namespace {

// Static because entries keep a pointer to their animation and may outlive the call that made
// them.
const Animation& EmptyAnimation() {
  static const Animation empty{.name = "<empty>"};
  return empty;
}

// Limits that keep one huge dt (or a tiny loop) from stalling a frame.
constexpr int kMaxSwitchesPerUpdate = 64;
// Counted back from the newest loop, so the oldest ones go unreported.
constexpr int kMaxLoopsPerUpdate = 256;
// Entries replaced before any Apply() stay linked so their keyed properties still get reset;
// beyond this depth the oldest are let go.
constexpr int kMaxMixingDepth = 8;

}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, std::string_view name, bool loop) {
  const Animation* animation = data_->FindAnimation(name);
  if (!animation) {
    data_->WarnOnce("animation:" + std::string(name),
                    "no animation named '" + std::string(name) + "'; keeping the current pose");
    auto entry = std::make_shared<TrackEntry>(track, EmptyAnimation(), std::string(name), loop);
    // MakeCurrent sees this flag and links no outgoing entry, and ApplyEntry skips the entry, so
    // nothing resets the pose already shown.
    entry->keepsPose_ = true;
    return entry;
  }
  auto entry = std::make_shared<TrackEntry>(track, *animation, std::string(name), loop);
  entry->mixDuration = defaultMix;
  return entry;
}

std::shared_ptr<TrackEntry> AnimationState::NewEmptyEntry(int track, float mixDuration) {
  auto entry = std::make_shared<TrackEntry>(track, EmptyAnimation(), EmptyAnimation().name, false);
  entry->mixDuration = mixDuration;
  return entry;
}

// Grows the track list on demand; a negative track means track 0. The reference lasts only until
// the list grows again.
std::shared_ptr<TrackEntry>& AnimationState::TrackSlot(int track) {
  size_t index = static_cast<size_t>(std::max(0, track));
  if (index >= tracks_.size()) tracks_.resize(index + 1);
  return tracks_[index];
}

// The returned pointer does not own the entry; it must not be used after the state has let the
// entry go.
TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
  track = std::max(0, track);
  auto entry = NewEntry(track, name, loop);
  MakeCurrent(track, entry);
  return entry.get();
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
  track = std::max(0, track);
  return Queue(track, NewEntry(track, name, loop), delay);
}

TrackEntry* AnimationState::SetEmptyAnimation(int track, float mixDuration) {
  track = std::max(0, track);
  auto entry = NewEmptyEntry(track, mixDuration);
  MakeCurrent(track, entry);
  return entry.get();
}

TrackEntry* AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
  track = std::max(0, track);
  return Queue(track, NewEmptyEntry(track, mixDuration), delay);
}

// The delay has two meanings. On an empty track it is a countdown in seconds; behind another entry
// it is the trackTime of that entry at which this one starts. With a previous entry 2 seconds long
// and a crossfade of 0.2, a delay of 0 becomes 1.8 and a delay of -0.5 becomes 1.3.
TrackEntry* AnimationState::Queue(int track, std::shared_ptr<TrackEntry> entry, float delay) {
  std::shared_ptr<TrackEntry>& current = TrackSlot(track);
  if (!current) {
    entry->delay = std::max(0.0f, delay);
    MakeCurrent(track, entry);
    return entry.get();
  }
  TrackEntry* last = current.get();
  while (last->next_) last = last->next_.get();
  // Relative to the previous entry's end, less the crossfade so the fade finishes on time.
  if (delay <= 0) delay = std::max(0.0f, last->animationEnd - last->animationStart + delay - entry->mixDuration);
  entry->delay = delay;
  last->next_ = entry;
  return entry.get();
}

// Swaps the entry in and keeps the old one alive as the start of its fade. Cutting the old entry's
// next_ drops its queue; a promoted entry still carries its own next_, so the rest of the queue
// goes on.
void AnimationState::MakeCurrent(int track, std::shared_ptr<TrackEntry> entry) {
  std::shared_ptr<TrackEntry>& current = TrackSlot(track);
  if (current) {
    current->next_.reset();
    if (!entry->keepsPose_) {
      entry->mixingFrom_ = current;
      TrackEntry* link = entry.get();
      // Walks at most eight entries back and cuts what lies behind; in a shorter chain the link
      // reached has nothing behind it and the reset does nothing.
      for (int depth = 0; link->mixingFrom_ && depth < kMaxMixingDepth; ++depth) link = link->mixingFrom_.get();
      link->mixingFrom_.reset();
    }
  }
  current = std::move(entry);
}

void AnimationState::ClearTrack(int track) {
  // The slot is emptied but the list keeps its size, so other track numbers stay valid. Notices
  // already collected hold their own reference to the entry.
  if (track >= 0 && track < static_cast<int>(tracks_.size())) tracks_[static_cast<size_t>(track)].reset();
}

void AnimationState::ClearTracks() {
  for (auto& track : tracks_) track.reset();
}

TrackEntry* AnimationState::GetCurrent(int track) const {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
  return tracks_[static_cast<size_t>(track)].get();
}

void AnimationState::Update(float dt) {
  float delta = dt * timeScale;
  for (size_t i = 0; i < tracks_.size(); ++i) AdvanceTrack(static_cast<int>(i), delta);
  DeliverNotices();
}

// Each round either uses up the time and returns or promotes the next queued entry. If the switch
// limit is reached, the time left over is dropped and the queue goes on at the next Update.
void AnimationState::AdvanceTrack(int track, float delta) {
  if (tracks_[static_cast<size_t>(track)]) AdvanceMixing(*tracks_[static_cast<size_t>(track)], delta);
  float remaining = delta;
  for (int step = 0; step < kMaxSwitchesPerUpdate; ++step) {
    std::shared_ptr<TrackEntry> entry = tracks_[static_cast<size_t>(track)];
    if (!entry) return;
    // Only an entry put on an empty track still has a delay here; it waits without advancing or
    // reporting.
    if (entry->delay > 0) {
      if (remaining < entry->delay) {
        entry->delay -= remaining;
        return;
      }
      remaining -= entry->delay;
      entry->delay = 0;
    }
    float from = entry->trackTime;
    float to = from + remaining * entry->timeScale;
    std::shared_ptr<TrackEntry> next = entry->next_;
    if (!next || to < next->delay) {
      NoteProgress(entry, from, to);
      entry->trackTime = to;
      return;
    }
    // The queued entry starts where the current one reaches its delay; the rest of this step's
    // time carries over into it.
    float switchAt = std::max(next->delay, from);
    // With the current entry at 0.9 and speed 2, 0.3 seconds left and the next due at 1.0, the
    // switch takes 0.05 seconds and the next entry gets 0.25. If the due time has already passed,
    // the switch happens at the present trackTime, never further back.
    NoteProgress(entry, from, switchAt);
    entry->trackTime = switchAt;
    // At zero or negative speed the distance cannot be turned into seconds, so all the remaining
    // time passes on.
    if (entry->timeScale > 0) remaining = std::max(0.0f, remaining - (switchAt - from) / entry->timeScale);
    // As the current entry, a delay left here would be read as a countdown and hold the start back
    // a second time.
    next->delay = 0;
    // This clears the old entry's next_; the local shared pointer keeps the promoted entry alive
    // meanwhile.
    MakeCurrent(track, next);
  }
}

// Fade time runs at the state's speed, while each outgoing entry keeps moving at its own. Outgoing
// entries do not pass through NoteProgress, so they report no events or completions.
void AnimationState::AdvanceMixing(TrackEntry& entry, float delta) {
  for (TrackEntry* to = &entry; to->mixingFrom_; to = to->mixingFrom_.get()) {
    to->mixTime_ += delta;
    to->mixingFrom_->trackTime += delta * to->mixingFrom_->timeScale;
  }
}

// A step covers the times after from up to and including to, so a moment on the border of two
// steps is reported once. The first step includes from as well, or an event at time 0 would be
// lost.
void AnimationState::NoteProgress(const std::shared_ptr<TrackEntry>& entry, float from, float to) {
  bool withFrom = !entry->started_;
  entry->started_ = true;
  if (to < from) return;
  float length = entry->animationEnd - entry->animationStart;
  if (length <= 0) {
    // With no length there is no end to cross, so completion is tied to the first step.
    if (withFrom) notices_.push_back({entry, nullptr});
    return;
  }
  if (entry->loop) {
    NoteLoopProgress(entry, from, to, withFrom);
    return;
  }
  NoteEventsBetween(entry, 0, from, std::min(to, length), withFrom);
  // True only in the step that crosses the end; later steps start at or past it.
  bool reachesEnd = (withFrom ? from <= length : from < length) && to >= length;
  if (reachesEnd) notices_.push_back({entry, nullptr});
}

// With a length of 1, a step from 0.8 to 2.1 visits loops 0 to 2: it completes at 1 and 2, and an
// event at 0.9 is noted at 0.9 and 1.9.
void AnimationState::NoteLoopProgress(const std::shared_ptr<TrackEntry>& entry, float from, float to, bool withFrom) {
  if (to < 0) return;
  if (from < 0) {
    from = 0;
    withFrom = true;
  }
  float length = entry->animationEnd - entry->animationStart;
  long firstLoop = static_cast<long>(std::floor(from / length));
  long lastLoop = static_cast<long>(std::floor(to / length));
  // A step from loop 0 to loop 1000 starts reporting at 744; trackTime still moves the full
  // distance.
  firstLoop = std::max(firstLoop, lastLoop - kMaxLoopsPerUpdate);
  for (long loop = firstLoop; loop <= lastLoop; ++loop) {
    float offset = static_cast<float>(loop) * length;
    NoteEventsBetween(entry, offset, from, to, withFrom);
    float end = offset + length;
    bool reachesEnd = (withFrom ? end >= from : end > from) && end <= to;
    if (reachesEnd) notices_.push_back({entry, nullptr});
  }
}

// Maps event times to track time: with the start at 0.5 and an offset of 2, an event at 0.7 falls
// at 2.2. Leaving the loop early relies on the events being sorted by time.
void AnimationState::NoteEventsBetween(const std::shared_ptr<TrackEntry>& entry, float trackOffset, float from,
                                       float to, bool withFrom) {
  for (const AnimationEvent& event : entry->animation_->events) {
    if (event.time < entry->animationStart || event.time > entry->animationEnd) continue;
    float at = trackOffset + (event.time - entry->animationStart);
    if (at > to) break;
    // The notice points into the animation itself, which the rig data held by this state keeps
    // alive.
    if (withFrom ? at >= from : at > from) notices_.push_back({entry, &event});
  }
}

void AnimationState::Apply(Skeleton& skeleton) {
  // Finished switches first, on every track, so a property an outgoing animation keyed goes back
  // to its setup value before any track poses it again.
  for (auto& entry : tracks_) {
    if (!entry || !entry->mixingFrom_ || entry->MixAlpha() < 1) continue;
    for (TrackEntry* from = entry->mixingFrom_.get(); from; from = from->mixingFrom_.get()) {
      from->animation_->ResetToSetup(skeleton, entry->animation_, 1);
    }
    entry->mixingFrom_.reset();
  }
  for (auto& entry : tracks_) {
    if (entry && entry->delay <= 0) ApplyEntry(skeleton, *entry);
  }
}

// Poses the outgoing chain first, pulls what only it keys towards setup by the mix, then blends
// the incoming animation over it. At full entry alpha and a mix of 0.25, an outgoing x of 40 with
// setup 0 becomes 30, or 50 if the incoming animation keys x at 80.
void AnimationState::ApplyEntry(Skeleton& skeleton, TrackEntry& entry) {
  if (entry.keepsPose_) return;
  float mix = entry.MixAlpha();
  if (entry.mixingFrom_) {
    ApplyEntry(skeleton, *entry.mixingFrom_);
    for (TrackEntry* from = entry.mixingFrom_.get(); from; from = from->mixingFrom_.get()) {
      from->animation_->ResetToSetup(skeleton, entry.animation_, mix);
    }
  }
  entry.animation_->Apply(skeleton, entry.AnimationTime(), mix * entry.alpha);
}

void AnimationState::DeliverNotices() {
  // If a callback calls Update, its notices join the list and the outer loop delivers them in
  // turn.
  if (delivering_) return;
  delivering_ = true;
  // By index: a callback may queue more notices (or clear tracks) while we walk the list.
  for (size_t i = 0; i < notices_.size(); ++i) {
    // A copy, since a growing list would move its elements; it also keeps the entry alive if the
    // callback clears the track.
    Notice notice = notices_[i];
    if (notice.event) {
      // The callback is copied too, so it may replace onEvent while it runs.
      if (auto callback = onEvent) callback(*notice.entry, *notice.event);
    } else if (auto callback = onComplete) {
      callback(*notice.entry);
    }
  }
  notices_.clear();
  delivering_ = false;
}

}  // namespace engine
