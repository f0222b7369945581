#pragma once
#include <nlohmann/json_fwd.hpp>

#include "core/BaseGameManager.h"

namespace engine {
class AudioSource;
}

namespace grainfall {

/// The game-wide music: a bright track for ordinary levels and a mysterious one for fog levels,
/// each on a child node of its own. Exactly one of them is shown (and playing) once a level has
/// been chosen; the track plays on across levels and scene loads while the kind of level stays.
class MusicManager : public BaseGameManager<MusicManager> {
 public:
  static constexpr const char* kTypeName = "MusicManager";

  /// Picks the track for the level just chosen (the fog track for a fog level): the other one is
  /// hidden, the chosen one shown and started from the beginning, unless it is already shown.
  /// The level controller calls it whenever it sets the level number.
  void LevelStarted(bool fogLevel);
  /// Both tracks take this pitch (1 normal; the freeze slows the music, the fire trail races it).
  void SetPitch(float value);

  /// "music", "fogmusic" or "" when neither is shown.
  const char* PlayingTrack() const;
  float GetPitch() const { return pitch; }

  /// Writes music = {playing: "music" | "fogmusic" | null, pitch}.
  void WriteSnapshot(nlohmann::json& root) const override;

  /// The template registered as the "MusicManager" resource: the manager with its two tracks.
  static void RegisterResource();

  MusicManager(engine::Node* music, engine::Node* fogmusic);

 private:
  void Start(engine::Node& track);
  /// A track whose music is still being composed in the background starts once it is made.
  engine::Routine PlayWhenMade();

  engine::Ref<engine::Node> music, fogmusic;
  engine::Ref<engine::Node> waitingTrack;
  engine::RoutineHandle waiting;
  float pitch = 1;
};

}  // namespace grainfall
