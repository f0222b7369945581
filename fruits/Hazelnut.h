#pragma once
#include "fruits/Garnet.h"

namespace grainfall {

/// The hazelnut cluster: the pomegranate's rings filled with nuts that open and close by
/// themselves. A closed nut fails a peck; a blast makes nuts vanish in place with their own
/// animation, and a cleared ring flings every shell on it outward from the centre.
class Hazelnut : public Garnet {
 public:
  using Garnet::Garnet;

  static engine::Template MakeTemplate(const LevelSettings& settings, const GarnetSettings& garnet);
  /// Registers "Hazelnut" with the level data, with its nut template ("HazelnutSeed").
  static void RegisterClass();

  FruitType GetFruitType() const override { return Level::Hazelnut; }
  bool MissShakesFruit() const override { return false; }
  const char* ClassName() const override { return "Hazelnut"; }

  /// Starts the nut's opening and closing: half the nuts start open, and each rests between a
  /// fifth and a half of one turn of the fruit.
  void SpecialSeedSetup(Seed* seed) override;
  engine::Routine DestroyLayerCoroutine(int layer) override;
  engine::Routine ExplodeCoroutine(std::vector<Seed*> neighbours) override;
};

}  // namespace grainfall
