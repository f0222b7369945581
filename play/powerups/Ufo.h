#pragma once
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace grainfall {

class Gameplay;
class Level;
class Seed;

/// The UFO power-up: the saucer a UFO seed hands over rises under a starry sky and flies the
/// bird's own path round the fruit, one second behind it and half a second more after each shot,
/// shooting the good seeds it passes over, five of them. Owned by the level controller, whose
/// routine it runs on; it records the bird's path every live frame.
class Ufo {
 public:
  Ufo(Gameplay& controller, engine::Node* space) : controller(controller), space(space) {}

  /// Sends `saucer` up (a second saucer takes the first one's place and path).
  void Launch(engine::Ref<engine::Node> saucer);
  /// Records where the bird is now, at the front of the remembered path.
  void Update();
  /// Stops the flight where it is (the level ends); Finish then sends the saucer away.
  void Stop();
  /// Sends the saucer and the sky away.
  void Finish();
  bool IsInTheSky() const { return inTheSky; }
  void WriteSnapshot(nlohmann::json& controllerState) const;

 private:
  static constexpr size_t pathSamples = 300;
  static constexpr int shotsPerFlight = 5;

  engine::Routine Flight();
  void RecordSample(size_t index);
  void FollowBirdPath(engine::Node& saucer, float delay);
  Seed* FindTarget(engine::Node& saucer);
  static bool IsTarget(Level& level, Seed& seed);

  Gameplay& controller;
  engine::Ref<engine::Node> space;
  engine::Ref<engine::Node> saucer;
  engine::RoutineHandle flight;
  bool inTheSky = false;
  int shots = 0;
  std::vector<engine::Vec3> memories;  ///< the bird's place about the fruit's centre (x, y) and when (z)
  std::vector<float> angleMemories;
};

}  // namespace grainfall
