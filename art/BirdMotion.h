#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Curve.h"
#include "engine/anim/SkeletonBuilder.h"

namespace art {

/// The keys of one bird animation, gathered per bone and slot so that moves can be combined in
/// any order (a peck followed by a slump keys the same bones), then handed to the builder sorted.
/// Also holds the moves many animations share: breathing, blinking, chomping, running, pecking.
class BirdMotion {
 public:
  static constexpr engine::Curve kLinear = engine::Curve::Linear();
  static constexpr engine::Curve kIn = engine::Curve::EaseIn();
  static constexpr engine::Curve kOut = engine::Curve::EaseOut();
  static constexpr engine::Curve kInOut = engine::Curve::EaseInOut();
  /// A springy overshoot for landings.
  static constexpr engine::Curve kBack = engine::Curve::Bezier(0.3f, 1.5f, 0.6f, 1.0f);

  BirdMotion(std::string name, float duration) : name_(std::move(name)), duration_(duration) {}

  BirdMotion& Rot(const std::string& bone, float t, float degrees, engine::Curve curve = kInOut);
  BirdMotion& Move(const std::string& bone, float t, float x, float y, engine::Curve curve = kInOut);
  BirdMotion& Size(const std::string& bone, float t, float sx, float sy, engine::Curve curve = kInOut);
  BirdMotion& Show(const std::string& slot, float t, std::string attachment);
  BirdMotion& Event(float t, std::string name);

  /// Slow squash and stretch of the body and head over the whole loop; `depth` ~0.03.
  BirdMotion& Breathe(float depth, bool moveHead = true);
  /// Eyes shut at `at` for 0.12 s.
  BirdMotion& Blink(float at);
  /// `times` chomps of `each` seconds from `at`, the jaw dropping `wide` degrees.
  BirdMotion& Chomp(float at, int times, float each, float wide);
  /// A run cycle over the whole animation: scissoring legs, bobbing body and head.
  BirdMotion& Run(float lift, bool flapWings, bool moveHead = true);
  /// Crouch, stretch up into a peck that reaches the beak point at `strike`, then settle by `end`
  /// (when `settle`) or stay up for what follows.
  BirdMotion& Peck(float strike, float end, bool settle = true);
  /// Knocked back from `from`: dizzy eyes, a "fail" event, slumping by `end`, a cough at `cough`.
  BirdMotion& Slump(float from, float end, float cough);
  /// Hops of `height` every `period` seconds with a squash at each landing.
  BirdMotion& Hop(float period, float height, bool moveHead = true);

  float Duration() const { return duration_; }
  /// Adds the animation to the rig being built.
  void AddTo(engine::SkeletonBuilder& b) const;

 private:
  std::string name_;
  float duration_;
  std::map<std::string, std::vector<engine::RotateKey>> rotates_;
  std::map<std::string, std::vector<engine::VectorKey>> moves_;
  std::map<std::string, std::vector<engine::VectorKey>> sizes_;
  std::map<std::string, std::vector<engine::AttachmentKey>> shows_;
  std::vector<std::pair<float, std::string>> events_;
};

}  // namespace art
