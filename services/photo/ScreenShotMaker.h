#pragma once
#include <string>

#include "engine/core/Component.h"

namespace grainfall {

/// A developer tool: the C key saves the screen as two store screenshots, "iPhonePlus_<n>.png" at
/// 1242×2208 and "iPadPro_<n>.png" at 2048×2732, in the data folder; n counts up in
/// "ScreenShotNumber". The window is resized for each shot (the UI lays itself out for the size)
/// and put back afterwards.
class ScreenShotMaker : public engine::Component {
 public:
  static constexpr int kPhoneWidth = 1242, kPhoneHeight = 2208;
  static constexpr int kTabletWidth = 2048, kTabletHeight = 2732;

  bool IsRunning() const { return IsRoutineRunning(running); }

 protected:
  void Update() override;

 private:
  engine::Routine MakeScreenshots();
  /// Renders the frame at that size and writes it; false when it could not be written.
  static bool Shoot(int width, int height, const std::string& path);
  engine::RoutineHandle running;
};

}  // namespace grainfall
