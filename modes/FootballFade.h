#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Node;
}

namespace grainfall {

/// The football scene's full-screen fade: each try fades in from the game's fade colour, and the
/// way out fades to it before the scene is left. Real time, so nothing of it depends on the
/// game's time scale. Lives beside the controller; `image` is the full-screen picture it tints.
class FootballFade : public engine::Component {
 public:
  static constexpr float kSeconds = 0.25f;

  explicit FootballFade(engine::Node* image);

  /// Fades out, then runs `then` (once; a second call while fading out is ignored).
  void FadeOutThen(std::function<void()> then);

 protected:
  void Start() override;

 private:
  engine::Routine FadeRoutine(bool out, std::function<void()> then);
  void SetOpacity(float opacity);

  engine::Ref<engine::Node> image;
  engine::RoutineHandle fade;
  bool fadingOut = false;
};

}  // namespace grainfall
