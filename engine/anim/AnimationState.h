#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/TrackEntry.h"

namespace engine {

class Skeleton;

/// Plays animations of one rig on numbered tracks. Update() advances time, starts queued entries
/// (carrying the time overshoot into them) and then delivers events and completions, in order per
/// track, lower tracks first; Apply() poses a skeleton, higher tracks over lower ones.
///
/// Callbacks run at the end of Update(), after all tracks have advanced, so they may freely set,
/// queue or clear animations (new entries start on the next Update).
class AnimationState {
 public:
  using EventCallback = std::function<void(TrackEntry& entry, const AnimationEvent& event)>;
  using CompleteCallback = std::function<void(TrackEntry& entry)>;

  explicit AnimationState(std::shared_ptr<const SkeletonData> data);

  /// Plays the named animation at once on the track, dropping whatever was current or queued.
  /// Never returns nullptr: an unknown name logs a warning once and yields an entry that plays
  /// nothing and keeps the current pose (it counts as complete at once).
  TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
  /// Queues the named animation after the last entry of the track. delay > 0: it starts when the
  /// previous entry's trackTime reaches delay; delay <= 0: when the previous entry reaches its end
  /// plus delay. On an empty track it becomes current and waits `delay` seconds.
  TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay);
  /// Returns the track to the setup pose over mixDuration seconds (of what it had keyed).
  TrackEntry* SetEmptyAnimation(int track, float mixDuration);
  TrackEntry* AddEmptyAnimation(int track, float mixDuration, float delay);
  /// Stops the track; the pose it left stays until something else changes it.
  void ClearTrack(int track);
  void ClearTracks();

  /// The current entry of the track, or nullptr.
  TrackEntry* GetCurrent(int track) const;
  int TrackCount() const { return static_cast<int>(tracks_.size()); }

  void Update(float dt);
  void Apply(Skeleton& skeleton);

  const SkeletonData& Data() const { return *data_; }

  float timeScale = 1;
  /// Crossfade given to every new entry that replaces another (0: switch at once).
  float defaultMix = 0;
  /// Called for every event an animation passes, with its entry.
  EventCallback onEvent;
  /// Called each time an entry plays to its end: once for a single play, once per loop otherwise.
  CompleteCallback onComplete;

 private:
  struct Notice {
    std::shared_ptr<TrackEntry> entry;
    const AnimationEvent* event;  // nullptr: completion
  };

  std::shared_ptr<TrackEntry> NewEntry(int track, std::string_view name, bool loop);
  std::shared_ptr<TrackEntry> NewEmptyEntry(int track, float mixDuration);
  TrackEntry* Queue(int track, std::shared_ptr<TrackEntry> entry, float delay);
  std::shared_ptr<TrackEntry>& TrackSlot(int track);
  void MakeCurrent(int track, std::shared_ptr<TrackEntry> entry);
  void AdvanceTrack(int track, float delta);
  void AdvanceMixing(TrackEntry& entry, float delta);
  void NoteProgress(const std::shared_ptr<TrackEntry>& entry, float from, float to);
  void NoteLoopProgress(const std::shared_ptr<TrackEntry>& entry, float from, float to, bool withFrom);
  void NoteEventsBetween(const std::shared_ptr<TrackEntry>& entry, float trackOffset, float from, float to,
                         bool withFrom);
  void ApplyEntry(Skeleton& skeleton, TrackEntry& entry);
  void DeliverNotices();

  std::shared_ptr<const SkeletonData> data_;
  std::vector<std::shared_ptr<TrackEntry>> tracks_;
  std::vector<Notice> notices_;
  bool delivering_ = false;
};

}  // namespace engine
