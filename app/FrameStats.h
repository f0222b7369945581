#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace app {

/// How long each frame took to make (input, update, drawing and showing it, without the wait
/// for the next frame's turn), summed up at exit for --stats: how a machine copes.
class FrameStats {
 public:
  using Clock = std::chrono::steady_clock;

  void BeginFrame() { frameStart_ = Clock::now(); }
  void EndFrame();
  /// Adds one frame's time in seconds (what BeginFrame/EndFrame measure).
  void Add(double seconds);
  /// Pixels the frames wrote in all (the render device's count), for the per-frame figure.
  void SetPixels(int64_t pixels, int screenWidth, int screenHeight);

  size_t Frames() const { return seconds_.size(); }
  /// Milliseconds; 0 without frames. The percentile is the nearest-rank one.
  double MedianMs() const { return PercentileMs(50); }
  double Percentile99Ms() const { return PercentileMs(99); }
  double SlowestMs() const;
  /// The slowest frame's number, counted from 1.
  size_t SlowestFrame() const;
  /// One line: "stats: 600 frames, frame time median 4.1 ms, 99th percentile 7.9 ms, slowest
  /// 31.0 ms (frame 1), 1.21 screens of pixels a frame".
  std::string Report() const;

 private:
  double PercentileMs(double percent) const;

  std::vector<double> seconds_;
  Clock::time_point frameStart_{};
  int64_t pixels_ = -1;
  double screenArea_ = 0;
};

}  // namespace app
