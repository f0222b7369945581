/*
 * Collects the length of each frame in seconds and turns the list into the report for --stats. The
 * frame loop calls BeginFrame and EndFrame around each frame, and EndFrame measures from the start
 * time BeginFrame left. SetPixels comes before Report if the pixel figure is wanted.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {

void FrameStats::EndFrame() { Add(std::chrono::duration<double>(Clock::now() - frameStart_).count()); }

void FrameStats::Add(double seconds) { seconds_.push_back(seconds); }

void FrameStats::SetPixels(int64_t pixels, int screenWidth, int screenHeight) {
  pixels_ = pixels;
  screenArea_ = static_cast<double>(screenWidth) * screenHeight;
}

double FrameStats::PercentileMs(double percent) const {
  if (seconds_.empty()) return 0;
  // A copy, because nth_element reorders and SlowestFrame needs the frames in order.
  std::vector<double> sorted = seconds_;
  // Nearest rank: 99 percent of 50 frames is 49.5, so rank 50, index 49.
  const size_t rank = static_cast<size_t>(std::ceil(percent / 100.0 * static_cast<double>(sorted.size())));
  const size_t index = std::clamp<size_t>(rank, 1, sorted.size()) - 1;
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(index), sorted.end());
  return sorted[index] * 1000.0;
}

double FrameStats::SlowestMs() const {
  return seconds_.empty() ? 0 : *std::max_element(seconds_.begin(), seconds_.end()) * 1000.0;
}

size_t FrameStats::SlowestFrame() const {
  if (seconds_.empty()) return 0;
  // Counted from 1; the first of equals wins.
  return static_cast<size_t>(std::max_element(seconds_.begin(), seconds_.end()) - seconds_.begin()) + 1;
}

std::string FrameStats::Report() const {
  char line[256];
  std::snprintf(line, sizeof line, "stats: %zu frames, frame time median %.2f ms, 99th percentile %.2f ms, slowest %.2f ms (frame %zu)",
                Frames(), MedianMs(), Percentile99Ms(), SlowestMs(), SlowestFrame());
  std::string report = line;
  // The total is shared out: 41472000 pixels over 10 frames at 1080x1920 give 2.00.
  if (pixels_ >= 0 && screenArea_ > 0 && !seconds_.empty()) {
    std::snprintf(line, sizeof line, ", %.2f screens of pixels drawn a frame",
                  static_cast<double>(pixels_) / static_cast<double>(seconds_.size()) / screenArea_);
    report += line;
  }
  return report;
}

}  // namespace app
