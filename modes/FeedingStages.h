#pragma once
#include <optional>
#include <vector>

#include "engine/core/DataReader.h"
#include "engine/core/Math.h"

namespace grainfall {

/// One stage of the feeding mode: how fast the cannon turns and the chicks it brings.
struct FeedLevel {
  float canonVelocity = 0;   ///< degrees per second; positive turns counter-clockwise
  std::vector<float> sizes;  ///< platform length of each chick, world units
};

/// A stretch of a segment where one chick may stand: a whole segment or one of its halves.
struct FeedingZone {
  int segment = 0;
  int stretches = 1;  ///< 1 for the whole segment, 2 for halves
  int stretch = 0;    ///< which of them: 0 (whole or first half) or 1 (second half)
};

/// The feeding mode's scene data (data/feeding.json): the edge segments, the zones on them, the
/// stages and the shots' speed, checked as a whole so that every stage can be laid out.
struct FeedingStages {
  struct SegmentEnds {
    engine::Vec2 start, end;
  };

  std::vector<SegmentEnds> segments;
  std::vector<FeedingZone> zones;
  std::vector<FeedLevel> levels;
  float bulletVelocity = 9;
  float bulletAngularVelocity = 540;

  /// Reads and checks data/feeding.json; nothing (errors logged) when it cannot be played.
  static std::optional<FeedingStages> Load();
  /// Reads and checks one document; errors go to the reader.
  static FeedingStages Read(const engine::DataReader& reader);
  /// The stage played as stage `n`: past the last one, the last one again.
  const FeedLevel& Stage(int n) const;
};

}  // namespace grainfall
