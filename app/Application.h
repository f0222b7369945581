#pragma once
#include <functional>
#include <memory>

#include "app/AppOptions.h"
#include "app/FrameStats.h"

namespace engine {
class RenderDevice;
}

namespace app {

/// The game process: prepares the data folder and the engine, loads the first scene, then runs
/// either the window loop or the headless loop (a script, or a number of frames).
class Application {
 public:
  explicit Application(AppOptions options);
  /// The process exit code: 0 done, 1 a failed script or no display, 2 a script that cannot run.
  int Run();

 private:
  bool PrepareData();
  bool StartGame(std::unique_ptr<engine::RenderDevice> device);
  /// Saves --screenshot (when asked) from the frame as it stands; false when it cannot.
  bool SaveScreenshot();
  int RunHeadless();
  int RunWindowed();
  /// Runs the script, or the asked number of frames, or (windowed only) until the player quits.
  int Drive(const std::function<bool()>& step, bool untilQuit);
  void Shutdown();
  /// --stats: the frame figures to the standard output and the log.
  void ReportStats();

  AppOptions options_;
  FrameStats stats_;
};

}  // namespace app
