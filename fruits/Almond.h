#pragma once
#include "fruits/Corn.h"

namespace grainfall {

/// A ring of almonds in hard hulls: the first peck on an almond only cracks its hull, the next
/// eats or triggers it. The corn's layout and laser; a bomb bursts its neighbours in place (hulled
/// good ones count as eaten) and at victory every almond flies off. A strike that reaches no
/// almond passes silently.
class Almond : public Corn {
 public:
  using Corn::Corn;

  /// Reads an almond level's own fields (errors go to the reader): its seeds must be almonds.
  static CornSettings ReadSettings(const engine::DataReader& entry, const LevelSettings& settings);
  static engine::Template MakeTemplate(const LevelSettings& settings, const CornSettings& cornSettings);
  /// Registers "Almond" with the level data and the almond's template "AlmondSeed".
  static void RegisterClass();

  void BombExplode(Seed* bomb) override;
  engine::Routine CleanCoroutine() override { return ShellBurstCoroutine(); }
  FruitType GetFruitType() const override { return Level::Almond; }
  void SpecialSeedSetup(Seed* seed, int n) override { PlaceOnRing(seed, n, 5.5f); }
  bool MissShakesFruit() const override { return false; }
  const char* ClassName() const override { return "Almond"; }
};

}  // namespace grainfall
