/*
 * Chains three bones so that turning the innermost one spins just the pattern, while scaling the
 * middle one squashes pattern, shading and rim together.
 */
#include "art/football/FootballRigs.h"

#include "art/BirdMotion.h"
#include "art/football/FootballLooks.h"
#include "engine/anim/SkeletonBuilder.h"

namespace art {

std::shared_ptr<const engine::SkeletonData> FootballRigs::Ball() {
  using M = BirdMotion;
  constexpr float kSize = 0.6f;
  engine::SkeletonBuilder b("football_ball");
  b.Bone("root", "", 0, 0).Bone("squash", "root", 0, 0).Bone("IK_rotate", "squash", 0, 0);
  b.Slot("ball", "IK_rotate", "ball");
  b.Slot("shade", "squash", "shade", engine::Color::White(), engine::BlendMode::Multiply);
  b.Slot("rim", "squash", "rim");
  b.Region("ball", "ball", FootballLooks::kBall, 0, 0, kSize, kSize);
  b.Region("shade", "shade", FootballLooks::kBallShade, 0, 0, kSize, kSize);
  b.Region("rim", "rim", FootballLooks::kBallRim, 0, 0, kSize, kSize);
  b.Animation("hit", 0.22f);
  // Wide and flat at 0.04 s (1.22 by 0.8), slightly tall at 0.12 s, then back to 1 by 1, so a
  // finished hit leaves the ball round.
  b.Scale("squash", {{0, 1, 1}, {0.04f, 1.22f, 0.8f, M::kOut}, {0.12f, 0.92f, 1.08f, M::kInOut}, {0.22f, 1, 1, M::kBack}});
  return b.Build();
}

}  // namespace art
