#pragma once

namespace engine {

/// Size of the screen (window or headless surface) in pixels. Set by the platform layer.
struct Screen {
  static inline int width = 1080;
  static inline int height = 1920;
  static inline bool focused = true;
};

}  // namespace engine
