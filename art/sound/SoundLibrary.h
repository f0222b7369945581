#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace art {

/// The game's sounds and its two music loops by name ("peck", "coin", "music", "fogmusic", ...),
/// each synthesised on first request and shared for the rest of the run. Long clips (the music)
/// are kept in the disk cache (engine::DiskCache) when it is on, so later starts read them.
class SoundLibrary {
 public:
  /// The named clip; nullptr, with a warning naming the known sounds, for an unknown name. Waits
  /// for a clip that is being made in the background.
  static std::shared_ptr<const engine::AudioClip> Get(std::string_view name);
  /// Starts making the clip on a worker thread (a window's start: the first frame need not wait
  /// for the music). Get then answers it once made.
  static void MakeInBackground(std::string_view name);
  /// False while the clip is being made in the background: Get would wait. With background
  /// making on, a music track not made yet starts being made here (and is not ready yet).
  static bool IsReady(std::string_view name);
  /// A window turns this on: each music track is then made (or read from the disk cache) on a
  /// worker when it is first asked for, so neither the start nor a level waits for it. Headless
  /// runs leave it off and make every clip where it is asked for, the same on every run.
  static void SetBackgroundMaking(bool on);
  /// While held, a music track asked for with IsReady is not ready and is not made yet; letting
  /// go starts making every track asked for meanwhile. A window holds them until its first frame
  /// is shown: its audio device opens only then, so the music could not be heard any sooner.
  static void HoldBackgroundMaking(bool hold);
  /// Every name Get knows: the effects, then "music" and "fogmusic".
  static const std::vector<std::string>& Names();
  /// True for the clips made to loop without a seam ("ufo", "buzz" and the music).
  static bool IsLoop(std::string_view name);
};

}  // namespace art
