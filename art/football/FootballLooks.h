#pragma once

namespace art {

class LookSet;

/// The looks of the football mode: the pitch behind the bird, the ball in three layers (the
/// spinning pattern, the shading multiplied over it, the rim and gloss), its shadow on the grass,
/// and the balance gauge with its marker.
class FootballLooks {
 public:
  static constexpr const char* kPitch = "football/pitch";          ///< world 14 × 13, grass line at y -2.8
  static constexpr const char* kShadow = "football/shadow";        ///< world 0.8 × 0.2
  static constexpr const char* kBall = "football/ball";            ///< world 0.6 × 0.6
  static constexpr const char* kBallShade = "football/ball_shade";
  static constexpr const char* kBallRim = "football/ball_rim";
  static constexpr const char* kGauge = "football/gauge";                ///< canvas 680 × 150
  static constexpr const char* kGaugeMarker = "football/gauge_marker";  ///< canvas 96 × 96

  static void AddTo(LookSet& set);
};

}  // namespace art
