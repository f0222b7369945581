/*
 * Gathers animation keys per bone or slot and passes them to the skeleton builder in time order.
 * Rot, Move, Size, Show and Event only append to the stored lists; the larger moves, such as Run,
 * Peck and Hop, are built from them and can therefore be layered on one bone. AddTo comes last, as
 * it passes on only what has been gathered by then.
 */
#include "art/BirdMotion.h"

#include <algorithm>

namespace art {

using engine::AttachmentKey;
using engine::RotateKey;
using engine::VectorKey;

// The map entry is created by the first key for a bone. Names and times are not checked here.
BirdMotion& BirdMotion::Rot(const std::string& bone, float t, float degrees, engine::Curve curve) {
  rotates_[bone].push_back({t, degrees, curve});
  return *this;
}

BirdMotion& BirdMotion::Move(const std::string& bone, float t, float x, float y, engine::Curve curve) {
  moves_[bone].push_back({t, x, y, curve});
  return *this;
}

BirdMotion& BirdMotion::Size(const std::string& bone, float t, float sx, float sy, engine::Curve curve) {
  sizes_[bone].push_back({t, sx, sy, curve});
  return *this;
}

BirdMotion& BirdMotion::Show(const std::string& slot, float t, std::string attachment) {
  shows_[slot].push_back({t, std::move(attachment)});
  return *this;
}

BirdMotion& BirdMotion::Event(float t, std::string name) {
  events_.emplace_back(t, std::move(name));
  return *this;
}

// With depth 0.03 over 2 s, the hip is 1.03 wide and 0.97 high at 1 s and IK sinks by 0.075. The
// tail is keyed too, even when moveHead is false.
BirdMotion& BirdMotion::Breathe(float depth, bool moveHead) {
  float d = duration_;
  Size("hip", 0, 1, 1).Size("hip", d * 0.5f, 1 + depth, 1 - depth).Size("hip", d, 1, 1);
  if (moveHead) Move("IK", 0, 0, 0).Move("IK", d * 0.5f, 0, -depth * 2.5f).Move("IK", d, 0, 0);
  Rot("tail", 0, 0).Rot("tail", d * 0.5f, 6).Rot("tail", d, 0);
  return *this;
}

// The key at 0 opens the eyes from the start; Blink(1.5f) then closes them from 1.5 to 1.62 s.
BirdMotion& BirdMotion::Blink(float at) {
  return Show("eyes", 0, "eyes").Show("eyes", at, "eyes_closed").Show("eyes", at + 0.12f, "eyes");
}

BirdMotion& BirdMotion::Chomp(float at, int times, float each, float wide) {
  // The second key holds the jaw shut until the first chomp; without it the jaw would drift open
  // from time 0.
  Rot("beak_lower", 0, 0).Rot("beak_lower", at, 0);
  for (int i = 0; i < times; ++i) {
    float t = at + static_cast<float>(i) * each;
    // Chomp(1.05f, 1, 0.2f, 28) opens to -28 degrees at 1.13 s and shuts at 1.25 s. Ending at 0
    // lets the next chomp start from a closed jaw.
    Rot("beak_lower", t + each * 0.4f, -wide, kOut).Rot("beak_lower", t + each, 0, kIn);
  }
  return *this;
}

BirdMotion& BirdMotion::Run(float lift, bool flapWings, bool moveHead) {
  // The legs run half a cycle apart: the left foot lifts in the first half, the right in the
  // second. At 0.4 s long, h is 0.2 and q is 0.1.
  float d = duration_, h = d * 0.5f, q = d * 0.25f;
  Rot("leg_l", 0, 32).Rot("leg_l", h, -32).Rot("leg_l", d, 32);
  Rot("leg_r", 0, -32).Rot("leg_r", h, 32).Rot("leg_r", d, -32);
  Move("leg_l", 0, 0, 0).Move("leg_l", q, 0, lift * 0.8f, kOut).Move("leg_l", h, 0, 0, kIn).Move("leg_l", d, 0, 0);
  Move("leg_r", 0, 0, 0).Move("leg_r", h, 0, 0).Move("leg_r", h + q, 0, lift * 0.8f, kOut).Move("leg_r", d, 0, 0, kIn);
  // The body bobs once per step, so twice per cycle; the keys at d afterwards repeat the pose at 0
  // to close the loop.
  for (float t : {0.0f, h}) {
    Move("hip", t, 0, 0, kOut).Move("hip", t + q, 0, lift, kIn);
    Size("hip", t, 1.07f, 0.93f, kOut).Size("hip", t + q, 0.96f, 1.05f, kIn);
    if (moveHead) Move("IK", t, 0.06f, -lift * 0.3f, kOut).Move("IK", t + q, 0.06f, lift * 1.3f, kIn);
  }
  Move("hip", d, 0, 0);
  Size("hip", d, 1.07f, 0.93f);
  if (moveHead) Move("IK", d, 0.06f, -lift * 0.3f);
  Rot("body", 0, -5).Rot("body", h, -3).Rot("body", d, -5);
  Rot("head", 0, -3).Rot("head", h, 2).Rot("head", d, -3);
  Rot("tail", 0, 6).Rot("tail", h, -8).Rot("tail", d, 6);
  // Without flapping the wing gets no keys, leaving it to callers that pose it themselves.
  if (flapWings) {
    Rot("wing", 0, 8).Rot("wing", q, -22).Rot("wing", h, 8).Rot("wing", h + q, -22).Rot("wing", d, 8);
  }
  // No step at d, since the next cycle's event at 0 already marks that footfall.
  Event(0, "step").Event(h, "step");
  return *this;
}

BirdMotion& BirdMotion::Peck(float strike, float end, bool settle) {
  // A strike at 0.14 s puts the crouch at 0.056 s. The beak is not keyed here; callers add its
  // opening.
  float crouch = strike * 0.4f;
  // Anticipation: squash down; the strike: stretch tall with the beak thrust up to the point.
  Size("hip", 0, 1, 1).Size("hip", crouch, 1.24f, 0.76f, kOut).Size("hip", strike, 0.82f, 1.24f, kOut);
  Move("hip", 0, 0, 0).Move("hip", crouch, 0, -0.06f, kOut).Move("hip", strike, 0, 0.32f, kOut);
  Move("IK", 0, 0, 0).Move("IK", crouch, -0.05f, -0.4f, kOut).Move("IK", strike, 0.08f, 1.05f, kOut);
  Rot("head", 0, 0).Rot("head", crouch, -12, kOut).Rot("head", strike, 52, kOut);
  Rot("wing", 0, 0).Rot("wing", crouch, 25, kOut).Rot("wing", strike, -70, kOut);
  Rot("tail", 0, 0).Rot("tail", crouch, -15).Rot("tail", strike, 25, kOut);
  // Without settling, the last keys are at the strike and end is unused, so Slump can carry on
  // from the stretched pose.
  if (settle) {
    float land = strike + (end - strike) * 0.55f;
    Size("hip", land, 1.12f, 0.9f, kInOut).Size("hip", end, 1, 1, kBack);
    Move("hip", land, 0, 0, kIn).Move("hip", end, 0, 0);
    Move("IK", land, 0, -0.12f, kIn).Move("IK", end, 0, 0, kBack);
    Rot("head", land, 6).Rot("head", end, 0);
    Rot("wing", land, 10).Rot("wing", end, 0);
    Rot("tail", land, -6).Rot("tail", end, 0);
  }
  return *this;
}

BirdMotion& BirdMotion::Slump(float from, float end, float cough) {
  // From 0.16 to 1.0 s gives hit 0.24 and sag 0.58.
  float hit = from + 0.08f, sag = from + (end - from) * 0.5f;
  Event(from, "fail");
  Show("eyes", 0, "eyes").Show("eyes", from, "eyes_dizzy");
  Size("hip", hit, 1.18f, 0.84f, kOut).Size("hip", sag, 1.05f, 0.96f).Size("hip", end, 1.1f, 0.9f);
  Move("hip", hit, 0, 0, kIn).Move("hip", end, 0, 0);
  Move("IK", hit, -0.35f, -0.1f, kOut).Move("IK", sag, -0.2f, -0.3f).Move("IK", end, -0.15f, -0.42f);
  Rot("head", hit, -28, kOut).Rot("head", sag, -18).Rot("head", end, -24);
  // Body and beak are held at 0 until the blow because Peck does not key them; the other bones
  // continue from Peck's strike when it came before.
  Rot("body", 0, 0).Rot("body", from, 0).Rot("body", hit, 12, kOut).Rot("body", end, 8);
  Rot("wing", hit, 35, kOut).Rot("wing", end, 20);
  Rot("tail", hit, -20, kOut).Rot("tail", end, -12);
  Rot("beak_lower", 0, 0).Rot("beak_lower", from, 0).Rot("beak_lower", hit, -25, kOut).Rot("beak_lower", end, -8);
  // Zero or less means no cough, as in the flying fall.
  if (cough > 0) Event(cough, "couch");
  return *this;
}

BirdMotion& BirdMotion::Hop(float period, float height, bool moveHead) {
  // The small margin keeps rounding in the summed t from adding an extra hop at the end. The
  // period must be above zero, and should divide the length evenly so that no hop runs past it.
  for (float t = 0; t < duration_ - 1e-4f; t += period) {
    float up = t + period * 0.45f, land = t + period * 0.85f;
    Move("hip", t, 0, 0, kOut).Move("hip", up, 0, height, kIn).Move("hip", land, 0, 0, kOut);
    Size("hip", t, 1.16f, 0.85f, kOut).Size("hip", t + period * 0.2f, 0.9f, 1.12f, kOut)
        .Size("hip", land, 1.12f, 0.88f, kOut);
    if (moveHead) Move("IK", t, 0, -0.2f, kOut).Move("IK", up, 0, height * 1.15f, kIn).Move("IK", land, 0, -0.15f, kOut);
    Move("leg_l", t, 0, 0, kOut).Move("leg_l", up, 0, height * 0.9f, kIn).Move("leg_l", land, 0, 0, kOut);
    Move("leg_r", t, 0, 0, kOut).Move("leg_r", up, 0, height * 0.9f, kIn).Move("leg_r", land, 0, 0, kOut);
  }
  Move("hip", duration_, 0, 0);
  Size("hip", duration_, 1.16f, 0.85f);
  if (moveHead) Move("IK", duration_, 0, -0.2f);
  Move("leg_l", duration_, 0, 0).Move("leg_r", duration_, 0, 0);
  return *this;
}

void BirdMotion::AddTo(engine::SkeletonBuilder& b) const {
  b.Animation(name_, duration_);
  // Works for all the key types, as each has a time field. The stable sort keeps keys with equal
  // times in the order they were added.
  auto byTime = [](const auto& x, const auto& y) { return x.time < y.time; };
  // Each entry is copied, so sorting and moving the keys leaves the motion itself unchanged.
  for (auto [bone, keys] : rotates_) {
    std::stable_sort(keys.begin(), keys.end(), byTime);
    b.Rotate(bone, std::move(keys));
  }
  for (auto [bone, keys] : moves_) {
    std::stable_sort(keys.begin(), keys.end(), byTime);
    b.Translate(bone, std::move(keys));
  }
  for (auto [bone, keys] : sizes_) {
    std::stable_sort(keys.begin(), keys.end(), byTime);
    b.Scale(bone, std::move(keys));
  }
  for (auto [slot, keys] : shows_) {
    std::stable_sort(keys.begin(), keys.end(), byTime);
    b.SlotAttachment(slot, std::move(keys));
  }
  // Events are not sorted; they go out in the order they were added.
  for (const auto& [time, name] : events_) b.Event(time, name);
}

}  // namespace art
