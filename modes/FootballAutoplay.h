#pragma once
#include "engine/core/Ref.h"
#include "modes/Football.h"
#include "play/bot/Autoplay.h"

namespace grainfall {

/// A skilled football player: it taps on the side the ball is thrown to, so that the ball meets
/// the kick point inside the kick window, and keeps a ball on the head balanced by tilting
/// against its roll. It reads only what the screen shows and draws no random numbers. A try it
/// plays ends with a dropped ball; past `maxTasks` tasks it stops kicking so every try ends.
class FootballAutoplay : public Autoplay::SceneBot {
 public:
  explicit FootballAutoplay(int maxTasks = 100) : maxTasks_(maxTasks) {}

  /// Plays this frame; a try that ends is reported to `owner` as one end (won: it ended as every
  /// try does, with a drop after the points it made).
  void BeforeFrame(Autoplay& owner) override;

 private:
  void Kick(const Football& football);
  void Balance(const Football& football);
  /// Holds the arrow key of `side` (-1 left, 1 right, 0 none), letting go of the other.
  void Hold(int side);

  int maxTasks_;
  engine::Ref<Football> football_;  ///< the try being played (a new try is a new scene)
  int kickedFor_ = -1;              ///< tasks survived when the last kick was made
  bool recorded_ = false;
  double tryStarted_ = 0;
  int held_ = 0;
};

}  // namespace grainfall
