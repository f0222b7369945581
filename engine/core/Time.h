#pragma once
#include <cstdint>

namespace engine {

/// Frame clock of the engine. Written only by the engine at step 2 of each frame.
struct Time {
  static inline float deltaTime = 0;          ///< scaled seconds of this frame
  static inline float unscaledDeltaTime = 0;  ///< real seconds of this frame, clamped to 1/3 s
  static inline double time = 0;              ///< scaled seconds since start
  static inline double realtime = 0;          ///< real seconds since start (unclamped frame times)
  static inline float timeScale = 1;          ///< global time scale (freeze sets 0.5)
  static inline int64_t frameCount = 0;
  static inline int targetFrameRate = 60;
  static constexpr float kMaxDeltaTime = 1.0f / 3.0f;
  static constexpr float kFixedDeltaTime = 1.0f / 50.0f;

  static void Reset() {
    deltaTime = unscaledDeltaTime = 0;
    time = realtime = 0;
    timeScale = 1;
    frameCount = 0;
  }
};

}  // namespace engine
