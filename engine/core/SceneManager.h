#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Scene;

/// Scenes registered by name with a builder; loads happen at the end of the frame.
class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  void Register(const std::string& name, Builder builder);
  bool IsRegistered(const std::string& name) const;
  /// The registered scene names, sorted.
  std::vector<std::string> Names() const;
  /// Asks for a load at the end of this frame. An unknown name is logged, the scene stays and
  /// the answer is false.
  static bool LoadScene(const std::string& name);
  const std::string& ActiveSceneName() const;
  /// Scenes loaded so far: changes with every load, a reload of the same scene too.
  uint64_t LoadCount() const { return loads_; }

 private:
  friend class Engine;
  std::map<std::string, Builder> builders_;
  std::optional<std::string> pending_;
  uint64_t loads_ = 0;
};

}  // namespace engine
