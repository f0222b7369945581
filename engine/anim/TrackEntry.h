#pragma once
#include <memory>
#include <string>

#include "engine/anim/Animation.h"

namespace engine {

/// One animation playing (or queued) on a track of an AnimationState, which owns it. A raw
/// pointer stays valid until the entry is replaced, cleared or its crossfade out ends; keep a
/// TrackEntryRef to hold on to it across frames.
///
/// Times: `trackTime` counts seconds since the entry started, scaled by its `timeScale` (and the
/// state's); the animation time is `animationStart` + trackTime, wrapped into
/// [animationStart, animationEnd] when looping and held at animationEnd otherwise. Setting
/// `trackTime` jumps there without firing the events in between (scrubbing a frozen track).
class TrackEntry : public std::enable_shared_from_this<TrackEntry> {
 public:
  TrackEntry(int track, const Animation& animation, std::string animationName, bool loop);

  int TrackIndex() const { return track_; }
  const Animation& GetAnimation() const { return *animation_; }
  /// The name asked for; for an unknown name the entry plays nothing and keeps the pose.
  const std::string& AnimationName() const { return animationName_; }

  bool loop;
  float trackTime = 0;
  float timeScale = 1;
  float animationStart = 0;
  float animationEnd;
  /// While queued: starts when the previous entry's trackTime reaches it. As the first entry of an
  /// empty track: seconds to wait before starting.
  float delay = 0;
  /// Weight over the tracks below (1 replaces their pose on the properties this animation keys).
  float alpha = 1;
  /// Seconds over which this entry crossfades from the one it replaced (0 = at once).
  float mixDuration = 0;

  /// The animation's time now, in seconds within [animationStart, animationEnd].
  float AnimationTime() const;
  /// True once trackTime has reached one full length of the animation.
  bool IsComplete() const { return trackTime >= animationEnd - animationStart; }
  /// The entry queued after this one, or nullptr.
  TrackEntry* Next() const { return next_.get(); }
  float MixTime() const { return mixTime_; }

 private:
  friend class AnimationState;
  float MixAlpha() const;

  int track_;
  const Animation* animation_;
  std::string animationName_;
  std::shared_ptr<TrackEntry> next_;
  std::shared_ptr<TrackEntry> mixingFrom_;
  float mixTime_ = 0;
  bool started_ = false;      // events at the start time fire on the first update only
  bool keepsPose_ = false;    // an unknown animation: leaves the pose as it was
};

/// A handle to a track entry that answers nullptr once the state has let the entry go.
class TrackEntryRef {
 public:
  TrackEntryRef() = default;
  TrackEntryRef(TrackEntry* entry) {  // NOLINT: implicit on purpose, so SetAnimation's result can be stored
    if (entry) entry_ = entry->weak_from_this();
  }
  TrackEntry* Get() const { return entry_.lock().get(); }
  TrackEntry* operator->() const { return Get(); }
  explicit operator bool() const { return !entry_.expired(); }

 private:
  std::weak_ptr<TrackEntry> entry_;
};

}  // namespace engine
