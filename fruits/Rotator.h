#pragma once
#include <limits>

#include "fruits/Corn.h"

namespace grainfall {

/// The settings a rotator level adds to the corn's.
struct RotatorSettings {
  float topSpeed = 20;                                    ///< floor speed once every good sector is eaten
  float timeToStop = std::numeric_limits<float>::max();  ///< seconds in which one step of extra speed bleeds off
  float rotationSpeedStep = 0;                            ///< speed each strike adds
  float layerDepth = 0.5f;                                ///< radial depth of the sector ring
};

/// A spinner: a flat disc cut into coloured ring sectors, one per seed, at rest when the level
/// starts and kicked faster by every strike of the bird. The extra speed bleeds off towards a
/// floor that rises from the level's speed to `topSpeed` as the good sectors are eaten. Layout,
/// bombs, lasers, worms and the bird's holder are the corn's.
class Rotator : public Corn {
 public:
  Rotator(const LevelSettings& settings, const CornSettings& cornSettings, const RotatorSettings& rotatorSettings,
          const Parts& parts);

  static RotatorSettings ReadSettings(const engine::DataReader& entry, const CornSettings& cornSettings);
  static engine::Template MakeTemplate(const LevelSettings& settings, const CornSettings& cornSettings,
                                       const RotatorSettings& rotatorSettings);
  /// Registers "Rotator" with the level data and the sector's template "SectorSeed".
  static void RegisterClass();

  FruitType GetFruitType() const override { return Level::Rotator; }
  void SpecialSeedSetup(Seed* seed, int n) override;
  void UpdateMovement() override;
  void OnStrike() override { Pecked(); }
  const char* ClassName() const override { return "Rotator"; }

  /// A strike kicks the ring by one step of speed.
  void Pecked() { currentRotationSpeed += rotator.rotationSpeedStep; }
  float GetCurrentRotationSpeed() const { return currentRotationSpeed; }
  /// The speed the extra speed bleeds off to now: from `speed` to `topSpeed` as the good sectors go.
  float GetFloor() const;
  const RotatorSettings& GetRotatorSettings() const { return rotator; }

 protected:
  void WriteClassSnapshot(nlohmann::json& level) const override;

 private:
  RotatorSettings rotator;
  float currentRotationSpeed = 0;
};

}  // namespace grainfall
