#pragma once
#include <nlohmann/json_fwd.hpp>

#include "fruits/Corn.h"

namespace grainfall {

/// The apple: a corn of equal slices in three alternating looks (durian seeds in apple art) whose
/// ring turns one way for `period` seconds, slows, turns back at full speed for `period` seconds
/// and swings forward again, over and over. The bird's circle and the insect keep their pace.
class Apple : public Corn {
 public:
  Apple(const LevelSettings& settings, const CornSettings& cornSettings, float period, const Parts& parts);

  /// Reads `period`, the seconds the ring turns one way (errors go to the reader).
  static float ReadPeriod(const engine::DataReader& entry);
  static engine::Template MakeTemplate(const LevelSettings& settings, const CornSettings& cornSettings, float period);
  /// Registers "Apple" and its seed template with the level data.
  static void RegisterClass();

  FruitType GetFruitType() const override { return Level::Apple; }
  const char* ClassName() const override { return "Apple"; }
  void SpecialFruitSetup() override;
  void SpecialSeedSetup(Seed* seed, int n) override;
  float GetSizeRandomizationRange() const override { return 0; }

  engine::Routine ChangeSpeedCoroutine();
  float SpeedMultiplicator() const { return speedMultiplicator; }

 protected:
  void WriteClassSnapshot(nlohmann::json& level) const override;

 private:
  /// Where the ring is in its cycle, for the snapshot.
  enum class Phase { Forward, TurningBack, Backward, TurningForward };
  static const char* PhaseName(Phase phase);

  float period;
  Phase phase = Phase::Forward;
};

}  // namespace grainfall
