#pragma once
#include <nlohmann/json_fwd.hpp>

#include "fruits/Corn.h"

namespace grainfall {

/// The swing a moving cob adds to the corn's settings.
struct MovingCornSettings {
  float verticalAmplitude = 0;    ///< height of the up-and-down swing, world units
  float verticalPeriod = 1;       ///< its period, seconds (never 0)
  float horizontalAmplitude = 0;  ///< width of the sideways swing, world units
  float horizontalPeriod = 1;     ///< its period, seconds (never 0)
};

/// The raspberry: a corn whose ring drifts while it turns, sideways and up and down on two sine
/// waves of their own; the bird's circle and the insect drift with it. The ring is the centre of
/// the world, so the UFO's path and the victory burst follow the drift too. A miss shakes the ring
/// through the level's shift, never the bird's circle.
class MovingCorn : public Corn {
 public:
  MovingCorn(const LevelSettings& settings, const CornSettings& cornSettings, const MovingCornSettings& swing,
             const Parts& parts);

  /// Reads the swing of a level entry (errors go to the reader, naming the level and the field).
  static MovingCornSettings ReadSwing(const engine::DataReader& entry);
  static engine::Template MakeTemplate(const LevelSettings& settings, const CornSettings& cornSettings,
                                       const MovingCornSettings& swing);
  /// Registers "MovingCorn" and its seed template with the level data.
  static void RegisterClass();

  engine::Node* GetCenterOfTheWorld() override { return seedHolder.Get(); }
  engine::Node* GetSeedHolder() override { return seedHolder.Get(); }
  FruitType GetFruitType() const override { return Level::Raspberry; }
  const char* ClassName() const override { return "MovingCorn"; }
  void UpdateMovement() override;

  float TimeSinceStart() const { return timeSinceStart; }
  engine::Vec3 PositionUpdated() const { return positionUpdated; }

 protected:
  void WriteClassSnapshot(nlohmann::json& level) const override;

 private:
  MovingCornSettings swing;
  float timeSinceStart = 0;   ///< unpaused seconds since the level was made
  engine::Vec3 positionUpdated{};  ///< the present swing offset
};

}  // namespace grainfall
