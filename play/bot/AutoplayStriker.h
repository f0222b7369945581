#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "play/level/Level.h"

namespace grainfall {

class Hen;

/// The bot's eye and judgement during a live level: from what a player sees (where the seeds,
/// the bird and the insect are, what each seed is and whether it is open) it tells whether a
/// tap now would take something worth having and could not lose the level even if the tap
/// came a little early or late. Motion is read from two successive frames, as an eye follows
/// a turning fruit, so it serves any fruit that moves its seeds smoothly.
class AutoplayStriker {
 public:
  /// What one strike would do.
  enum class Outcome { Nothing, Gain, Loss };
  /// What one strike would do, and the seed it would take (null for none or the insect).
  struct Verdict {
    Outcome outcome = Outcome::Nothing;
    const Seed* seed = nullptr;
  };

  /// How precisely the simulated player taps: a tap lands within this many real seconds of
  /// the moment it was meant for.
  static constexpr float kTimingTolerance = 0.025f;

  /// Records this frame's view of the level; call once per frame, before ShouldStrike.
  void Observe(Level& level, const Hen& hen);
  /// The seed a tap now would take when it gains something and no tap within the timing
  /// tolerance loses; otherwise a verdict of Nothing or Loss. Needs two observations of the
  /// same level in a row (motion is not known before).
  Verdict Aim(Level& level, const Hen& hen) const;
  /// What a strike `frames` frames from now would do if everything keeps moving as it does
  /// (0 is now; fractions and negative values are allowed).
  Verdict Judge(Level& level, const Hen& hen, float frames) const;
  /// Forgets the motion seen so far (a new level, a scene load).
  void Forget();

 private:
  struct Track {
    engine::Vec3 now{};   ///< beak minus seed (or bird minus insect) this frame
    engine::Vec3 last{};  ///< the same one frame earlier (equal to `now` when not seen then)
    bool seen = false;    ///< `now` holds an observation
  };
  static void Follow(Track& track, engine::Vec3 offset, bool fresh);

  engine::Ref<Level> level_;
  int64_t frame_ = -1;
  bool steady_ = false;  ///< the last observation followed the one before it by one frame
  std::vector<Track> seeds_;
  Track insect_;
  Track bird_;  ///< the bird's own position, for strikes on a closed shell
};

}  // namespace grainfall
