#include "art/football/BirdFootballAnimations.h"

#include <string>

#include "art/BirdMotion.h"

namespace art {

namespace {

using M = BirdMotion;

void Waiting(engine::SkeletonBuilder& b) {
  // On the toes, bouncing lightly, wings a little out: ready for the ball.
  BirdMotion idle("football_idle", 0.8f);
  idle.Hop(0.4f, 0.06f).Rot("wing", 0, -18).Rot("wing", 0.4f, -28).Rot("wing", 0.8f, -18).Blink(0.55f);
  idle.AddTo(b);

  // Eyes on the ball coming down: head tipped back, wings spread.
  BirdMotion up("football_look_up", 1.0f);
  up.Breathe(0.02f, false).Rot("head", 0, 24).Rot("head", 0.5f, 30).Rot("head", 1.0f, 24);
  up.Rot("wing", 0, -55).Rot("wing", 0.5f, -70).Rot("wing", 1.0f, -55);
  up.Rot("wing_back", 0, 30).Rot("wing_back", 0.5f, 40).Rot("wing_back", 1.0f, 30);
  up.AddTo(b);
}

/// A low kick to `side` (-1 left, 1 right): the bird leans away, steps towards the ball and
/// swings the leg on that side out, stretched cartoon-long so the foot shows beside the body and
/// meets the ball at the kick point. Every keyed bone is back at rest at the end, so the idle that
/// follows starts clean.
void LowKick(engine::SkeletonBuilder& b, const std::string& name, float side) {
  constexpr float d = 0.36f, hit = 0.12f;
  const char* leg = side > 0 ? "leg_r" : "leg_l";
  const char* other = side > 0 ? "leg_l" : "leg_r";
  BirdMotion k(name, d);
  k.Move("IK_rotate", 0, 0, 0).Move("IK_rotate", hit, side * 0.5f, 0.1f, M::kOut).Move("IK_rotate", d, 0, 0, M::kInOut);
  k.Rot("IK_rotate", 0, 0).Rot("IK_rotate", hit, 22 * side, M::kOut).Rot("IK_rotate", d, 0, M::kInOut);
  k.Rot(leg, 0, 0).Rot(leg, hit * 0.4f, -25 * side, M::kOut).Rot(leg, hit, 84 * side, M::kOut)
      .Rot(leg, d, 0, M::kIn);
  k.Size(leg, 0, 1, 1).Size(leg, hit, 1.35f, 1.35f, M::kOut).Size(leg, d, 1, 1, M::kIn);
  k.Rot(other, 0, 0).Rot(other, hit, -10 * side).Rot(other, d, 0);
  k.Size("hip", 0, 1, 1).Size("hip", hit * 0.4f, 1.12f, 0.9f, M::kOut).Size("hip", hit, 0.94f, 1.08f, M::kOut)
      .Size("hip", d, 1, 1, M::kBack);
  k.Rot("wing", 0, 0).Rot("wing", hit, -85, M::kOut).Rot("wing", d, 0);
  k.Rot("wing_back", 0, 0).Rot("wing_back", hit, 40, M::kOut).Rot("wing_back", d, 0);
  k.Rot("head", 0, 0).Rot("head", hit, -20 * side, M::kOut).Rot("head", d, 0);
  k.Show("eyes", 0, "eyes").Show("eyes", hit - 0.02f, "eyes_closed").Show("eyes", hit + 0.08f, "eyes");
  k.AddTo(b);
}

/// A high kick to `side` is a header: the bird jumps towards the ball at chest height and meets
/// it with the head (the back of the head on the left, since the bird faces right).
void Header(engine::SkeletonBuilder& b, const std::string& name, float side) {
  constexpr float d = 0.46f, hit = 0.16f;
  BirdMotion k(name, d);
  k.Move("IK_rotate", 0, 0, 0).Move("IK_rotate", hit * 0.5f, side * 0.35f, 0.3f, M::kOut)
      .Move("IK_rotate", hit, side * 0.75f, 0.35f, M::kOut).Move("IK_rotate", d, 0, 0, M::kInOut);
  k.Rot("IK_rotate", 0, 0).Rot("IK_rotate", hit, -12 * side, M::kOut).Rot("IK_rotate", d, 0, M::kInOut);
  k.Move("IK", 0, 0, 0).Move("IK", hit * 0.5f, -0.1f * side, -0.2f, M::kOut).Move("IK", hit, 0.3f * side, 0, M::kOut)
      .Move("IK", d, 0, 0, M::kBack);
  k.Rot("head", 0, 0).Rot("head", hit, -18 * side, M::kOut).Rot("head", d, 0);
  k.Size("hip", 0, 1, 1).Size("hip", hit * 0.4f, 1.16f, 0.86f, M::kOut).Size("hip", hit, 0.9f, 1.12f, M::kOut)
      .Size("hip", d - 0.08f, 1.1f, 0.92f, M::kIn).Size("hip", d, 1, 1, M::kBack);
  for (const char* leg : {"leg_l", "leg_r"}) k.Rot(leg, 0, 0).Rot(leg, hit, 30 * side).Rot(leg, d, 0);
  k.Rot("wing", 0, 0).Rot("wing", hit, -100, M::kOut).Rot("wing", d, 0);
  k.Rot("wing_back", 0, 0).Rot("wing_back", hit, 60, M::kOut).Rot("wing_back", d, 0);
  k.Show("eyes", 0, "eyes").Show("eyes", hit - 0.03f, "eyes_closed").Show("eyes", hit + 0.1f, "eyes");
  k.AddTo(b);
}

void Balance(engine::SkeletonBuilder& b) {
  // Scrubbed, never played: 0 s is full left, 0.5 s upright, 1 s full right (linear in between).
  BirdMotion tilt("balance_tilt", 1.0f);
  tilt.Rot("IK_rotate", 0, 16, M::kLinear).Rot("IK_rotate", 0.5f, 0, M::kLinear).Rot("IK_rotate", 1.0f, -16);
  tilt.Move("IK_rotate", 0, -0.12f, 0, M::kLinear).Move("IK_rotate", 0.5f, 0, 0, M::kLinear)
      .Move("IK_rotate", 1.0f, 0.12f, 0);
  tilt.Rot("head", 0, 30, M::kLinear).Rot("head", 0.5f, 22, M::kLinear).Rot("head", 1.0f, 14);
  // The wing on the low side reaches out to keep the balance.
  tilt.Rot("wing", 0, -30, M::kLinear).Rot("wing", 0.5f, -55, M::kLinear).Rot("wing", 1.0f, -100);
  tilt.Rot("wing_back", 0, 70, M::kLinear).Rot("wing_back", 0.5f, 35, M::kLinear).Rot("wing_back", 1.0f, 15);
  tilt.Rot("leg_l", 0, -6, M::kLinear).Rot("leg_l", 0.5f, 0, M::kLinear).Rot("leg_l", 1.0f, 6);
  tilt.Rot("leg_r", 0, -6, M::kLinear).Rot("leg_r", 0.5f, 0, M::kLinear).Rot("leg_r", 1.0f, 6);
  tilt.AddTo(b);

  // The ball lands: a squash under its weight and a blink, keyed only on what the tilt leaves.
  BirdMotion bump("head_catch", 0.3f);
  bump.Size("hip", 0, 1, 1).Size("hip", 0.06f, 1.14f, 0.86f, M::kOut).Size("hip", 0.3f, 1, 1, M::kBack);
  bump.Move("IK", 0, 0, 0).Move("IK", 0.06f, 0, -0.22f, M::kOut).Move("IK", 0.3f, 0, 0, M::kBack);
  bump.Show("eyes", 0, "eyes_closed").Show("eyes", 0.16f, "eyes");
  bump.AddTo(b);
}

void Drop(engine::SkeletonBuilder& b) {
  // The ball is gone: a start, then the head and wings droop; the last pose holds.
  BirdMotion drop("football_drop", 0.9f);
  drop.Rot("IK_rotate", 0, 0).Rot("IK_rotate", 0.9f, 0).Move("IK_rotate", 0, 0, 0).Move("IK_rotate", 0.9f, 0, 0);
  drop.Move("hip", 0, 0, 0).Move("hip", 0.1f, 0, 0.18f, M::kOut).Move("hip", 0.3f, 0, 0, M::kIn)
      .Move("hip", 0.9f, 0, 0);
  drop.Size("hip", 0, 1, 1).Size("hip", 0.1f, 0.9f, 1.12f, M::kOut).Size("hip", 0.34f, 1.12f, 0.9f, M::kOut)
      .Size("hip", 0.9f, 1.06f, 0.95f);
  drop.Move("IK", 0, 0, 0).Move("IK", 0.1f, 0, 0.2f, M::kOut).Move("IK", 0.9f, -0.1f, -0.35f);
  drop.Rot("head", 0, 0).Rot("head", 0.1f, 18, M::kOut).Rot("head", 0.9f, -26);
  drop.Rot("wing", 0, 0).Rot("wing", 0.1f, -60, M::kOut).Rot("wing", 0.9f, 20);
  drop.Rot("wing_back", 0, 0).Rot("wing_back", 0.9f, -10);
  drop.Rot("tail", 0, 0).Rot("tail", 0.9f, -18);
  drop.Rot("beak_lower", 0, 0).Rot("beak_lower", 0.12f, -30, M::kOut).Rot("beak_lower", 0.5f, -6);
  drop.Show("eyes", 0, "eyes").Show("eyes", 0.1f, "eyes_dizzy").Show("eyes", 0.6f, "eyes_closed");
  drop.AddTo(b);
}

}  // namespace

void BirdFootballAnimations::AddTo(engine::SkeletonBuilder& b) {
  Waiting(b);
  LowKick(b, "kick_left", -1);
  LowKick(b, "kick_right", 1);
  Header(b, "kick_high_left", -1);
  Header(b, "kick_high_right", 1);
  Balance(b);
  Drop(b);
}

}  // namespace art
