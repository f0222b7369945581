#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "services/GamesService.h"
#include "services/OnlineSettings.h"
#include "services/TimeSource.h"

namespace grainfall {

/// The platform screens the online manager can ask for.
enum class OnlineScreen { Leaderboards, Achievements };

/// Chooses the backends of the online manager. The app configures it from its options before
/// the manager is first used; tests reset it. Main thread only.
class OnlineServices {
 public:
  /// The time endpoint from the `--time-url` option; it overrides `timeUrl` of online.json.
  /// "" chooses the system clock.
  static void SetTimeUrl(std::string url);
  /// The data folder, where the local player profile is kept. Without one it lives in memory.
  static void SetDataFolder(std::filesystem::path folder);
  /// Makes every time source a test time (ManualTimeSource) answering `seconds`, or failing
  /// when nullopt; stays in force until Reset.
  static void SetTestTime(std::optional<int64_t> seconds);
  /// Who shows the in-game leaderboard and achievement screens.
  static void SetScreenOpener(std::function<void(OnlineScreen)> opener);
  /// Back to no options: online.json's endpoint, no data folder, no test time, no screens.
  static void Reset();

  /// The time source for these settings; `lastClaim` answers the last claim's server time.
  static std::unique_ptr<TimeSource> MakeTimeSource(const OnlineSettings& settings,
                                                    std::function<double()> lastClaim);
  static std::unique_ptr<GamesService> MakeGamesService();
  /// Opens an in-game screen; logged when the build has none.
  static void OpenScreen(OnlineScreen screen);

 private:
  static inline std::optional<std::string> timeUrl_;
  static inline std::optional<std::filesystem::path> dataFolder_;
  static inline std::optional<std::optional<int64_t>> testTime_;
  static inline std::function<void(OnlineScreen)> screenOpener_;
};

}  // namespace grainfall
