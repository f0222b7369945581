#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace grainfall {

/// The bot of a scene that has no level controller (the extra modes). It looks at its scene
/// between frames and queues the input a skilled player would give. A scene registers a maker
/// under its name; the level bot (Autoplay) hands over to it while that scene is loaded.
class SceneAutoplay {
 public:
  /// One round of the scene that has ended (a try, a run), described in one line.
  struct Round {
    std::string line;
    bool lost = false;  ///< the bot failed where a skilled player should not have
  };
  using Maker = std::function<std::unique_ptr<SceneAutoplay>()>;

  virtual ~SceneAutoplay() = default;
  /// Looks at the scene and queues this frame's input; rounds that ended go to `ended`.
  virtual void BeforeFrame(std::vector<Round>& ended) = 0;

  /// Registers (or replaces) the bot of the named scene.
  static void Register(const std::string& scene, Maker maker);
  /// A new bot for the named scene; nullptr when the scene has none.
  static std::unique_ptr<SceneAutoplay> Make(const std::string& scene);
};

}  // namespace grainfall
