#pragma once
#include "fruits/Corn.h"

namespace grainfall {

/// A ring of nuts in shells that open and close by themselves: a nut may be pecked only while
/// its shell is open. The corn's layout, except that specials get no bad neighbours; a bomb
/// makes each nut it reaches vanish in place, and at victory every shell flies off, eaten or not.
/// A strike that reaches no nut passes silently.
class Pistachio : public Corn {
 public:
  using Corn::Corn;

  /// Reads a pistachio level's own fields (errors go to the reader): its seeds must be nuts, and
  /// the ring must turn, since the nuts rest a share of one turn of it.
  static CornSettings ReadSettings(const engine::DataReader& entry, const LevelSettings& settings);
  static engine::Template MakeTemplate(const LevelSettings& settings, const CornSettings& cornSettings,
                                       bool openOnStart = false);
  /// Registers "Pistachio" with the level data and the nut's template "PistachioSeed".
  static void RegisterClass();

  void BombExplode(Seed* bomb) override;
  engine::Routine CleanCoroutine() override;
  FruitType GetFruitType() const override { return Level::Pistachio; }
  void SpecialSeedSetup(Seed* seed, int n) override;
  bool MissShakesFruit() const override { return false; }
  const char* ClassName() const override { return "Pistachio"; }

 private:
  /// Every nut starts open (level setting `openOnStart`): the level that brings the pistachio
  /// lets the player see open nuts first; otherwise half of them start closed.
  bool openOnStart = false;
};

}  // namespace grainfall
