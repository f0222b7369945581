#include "art/BirdPlayAnimations.h"

#include <string>

#include "art/BirdMotion.h"

namespace art {

namespace {

using M = BirdMotion;

/// Weapon keys are offsets from its setup aim (up at the fruit); the wing holding it swings forward.
constexpr float kAim = 0;
constexpr float kHoldingWing = 48;

void Runs(engine::SkeletonBuilder& b) {
  BirdMotion("run", 0.4f).Run(0.1f, true).AddTo(b);
  // Wading: slower, knees high, wings out for balance.
  BirdMotion water("run_water", 0.56f);
  water.Run(0.16f, false);
  water.Rot("wing", 0, -40).Rot("wing", 0.14f, -62).Rot("wing", 0.28f, -40).Rot("wing", 0.42f, -62)
      .Rot("wing", 0.56f, -40);
  water.AddTo(b);
}

void BeakStrikes(engine::SkeletonBuilder& b) {
  // The peck: beak open on the way up, shut on the seed.
  BirdMotion jump("jump", 0.36f);
  jump.Peck(0.14f, 0.36f).Rot("beak_lower", 0, 0).Rot("beak_lower", 0.08f, -32, M::kOut)
      .Rot("beak_lower", 0.13f, -32).Rot("beak_lower", 0.15f, 0, M::kIn)
      .Show("eyes", 0, "eyes").Show("eyes", 0.14f, "eyes_closed").Show("eyes", 0.22f, "eyes");
  jump.AddTo(b);

  // Catching a worm: the same strike, then a happy chew.
  BirdMotion worm("jump_empty", 0.62f);
  worm.Peck(0.14f, 0.36f).Chomp(0.05f, 1, 0.1f, 34).Chomp(0.3f, 2, 0.14f, 22)
      .Show("eyes", 0, "eyes").Show("eyes", 0.14f, "eyes_closed").Show("eyes", 0.58f, "eyes")
      .Size("hip", 0.46f, 1.05f, 0.96f).Size("hip", 0.54f, 0.98f, 1.02f).Size("hip", 0.62f, 1, 1);
  worm.AddTo(b);

  // A bad seed: the strike, then knocked back dizzy; the last pose holds.
  BirdMotion fail("jump_fail", 1.0f);
  fail.Peck(0.14f, 0.36f, false).Rot("beak_lower", 0, 0).Rot("beak_lower", 0.08f, -30, M::kOut)
      .Slump(0.16f, 1.0f, 0.72f);
  fail.AddTo(b);

  // A bad insect: the strike, then flung into a tumbling flight and a dizzy landing.
  BirdMotion fly("jump_fly", 1.2f);
  fly.Peck(0.14f, 0.36f, false).Rot("beak_lower", 0, 0).Rot("beak_lower", 0.08f, -30, M::kOut)
      .Slump(0.16f, 1.2f, 0);
  fly.Rot("IK_rotate", 0, 0).Rot("IK_rotate", 0.16f, 0).Rot("IK_rotate", 0.62f, 200, M::kOut)
      .Rot("IK_rotate", 1.0f, 360, M::kIn).Rot("IK_rotate", 1.2f, 360);
  fly.Move("IK_rotate", 0, 0, 0).Move("IK_rotate", 0.16f, 0, 0).Move("IK_rotate", 0.6f, -0.9f, 1.8f, M::kOut)
      .Move("IK_rotate", 1.0f, -1.3f, 0, M::kIn).Move("IK_rotate", 1.1f, -1.35f, 0.12f, M::kOut)
      .Move("IK_rotate", 1.2f, -1.4f, 0, M::kIn);
  fly.AddTo(b);
}

/// A weapon's run: the run cycle with the weapon raised and the front wing holding it.
void ArmedRun(engine::SkeletonBuilder& b, const std::string& weapon) {
  BirdMotion run("run_" + weapon, 0.4f);
  run.Run(0.09f, false);
  run.Rot("wing", 0, kHoldingWing).Rot("wing", 0.2f, kHoldingWing - 6).Rot("wing", 0.4f, kHoldingWing);
  if (weapon == "knife") {
    run.Rot("weapon", 0, kAim).Rot("weapon", 0.2f, kAim - 8).Rot("weapon", 0.4f, kAim);
  }
  run.AddTo(b);
}

/// A gun's shot on its own track: recoil along the barrel, flash at the muzzle, eyes squinting.
void GunAttack(engine::SkeletonBuilder& b, const std::string& weapon, int shots, float kick, float duration) {
  BirdMotion attack("run_" + weapon + "_attack", duration);
  float each = duration / static_cast<float>(shots);
  attack.Rot("weapon", 0, kAim).Move("weapon", 0, 0, 0).Show("muzzle", 0, "");
  for (int i = 0; i < shots; ++i) {
    float t = each * static_cast<float>(i);
    attack.Rot("weapon", t + 0.02f, kAim + kick * 60, M::kOut).Rot("weapon", t + each, kAim, M::kInOut);
    attack.Move("weapon", t + 0.02f, -0.55f * kick, -0.8f * kick, M::kOut).Move("weapon", t + each, 0, 0, M::kInOut);
    attack.Show("muzzle", t, "muzzle").Show("muzzle", t + std::min(0.06f, each * 0.5f), "");
  }
  attack.Show("eyes", 0, "eyes_closed").Show("eyes", duration * 0.8f, "eyes");
  attack.AddTo(b);
}

void KnifeAttack(engine::SkeletonBuilder& b) {
  // The knife replaces the run for one big upward slash.
  BirdMotion slash("run_knife_attack", 0.4f);
  slash.Peck(0.16f, 0.4f);
  slash.Rot("weapon", 0, kAim).Rot("weapon", 0.08f, -90, M::kOut).Rot("weapon", 0.16f, 70, M::kOut)
      .Rot("weapon", 0.4f, kAim, M::kInOut);
  slash.Move("weapon", 0, 0, 0).Move("weapon", 0.16f, 0.2f, 0.35f, M::kOut).Move("weapon", 0.4f, 0, 0);
  slash.Show("eyes", 0, "eyes").Show("eyes", 0.12f, "eyes_closed").Show("eyes", 0.26f, "eyes");
  slash.AddTo(b);
}

/// A weapon's failure: the weapon drops, the bird is knocked back dizzy; the last pose holds.
void ArmedFail(engine::SkeletonBuilder& b, const std::string& weapon) {
  BirdMotion fail("run_" + weapon + "_fail", 1.0f);
  fail.Slump(0.04f, 1.0f, 0.7f);
  fail.Rot("weapon", 0, kAim).Rot("weapon", 0.3f, -135, M::kOut).Rot("weapon", 0.42f, -150, M::kBack);
  fail.Move("weapon", 0, 0, 0).Move("weapon", 0.3f, -0.1f, -0.55f, M::kIn).Move("weapon", 0.42f, -0.12f, -0.62f);
  fail.Show("muzzle", 0, "");
  fail.AddTo(b);
}

}  // namespace

void BirdPlayAnimations::AddTo(engine::SkeletonBuilder& b) {
  Runs(b);
  BeakStrikes(b);
  for (const char* weapon : {"ak47", "glock", "shotgun", "knife"}) {
    ArmedRun(b, weapon);
    ArmedFail(b, weapon);
  }
  GunAttack(b, "ak47", 3, 0.12f, 0.3f);
  GunAttack(b, "glock", 1, 0.16f, 0.25f);
  GunAttack(b, "shotgun", 1, 0.3f, 0.45f);
  KnifeAttack(b);
}

}  // namespace art
