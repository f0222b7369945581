/*
 * Holds the process-wide choices for the online backends in static members and builds the backends
 * from them. The setters affect only what is made afterwards, so the url and data folder must be
 * set before OnlineManager wakes.
 */
#include "services/OnlineServices.h"

#include <utility>

#include "engine/core/Log.h"
#include "services/HttpTimeSource.h"
#include "services/LocalGamesService.h"
#include "services/ManualTimeSource.h"
#include "services/SystemClockTimeSource.h"

namespace grainfall {

void OnlineServices::SetTimeUrl(std::string url) { timeUrl_ = std::move(url); }

void OnlineServices::SetDataFolder(std::filesystem::path folder) { dataFolder_ = std::move(folder); }

// A running time source does not notice this; OnlineManager::SetTestTime restarts the clock so
// that a new one is made.
void OnlineServices::SetTestTime(std::optional<int64_t> seconds) { testTime_ = seconds; }

void OnlineServices::SetScreenOpener(std::function<void(OnlineScreen)> opener) {
  screenOpener_ = std::move(opener);
}

void OnlineServices::Reset() {
  timeUrl_.reset();
  dataFolder_.reset();
  testTime_.reset();
  screenOpener_ = nullptr;
}

std::unique_ptr<TimeSource> OnlineServices::MakeTimeSource(const OnlineSettings& settings,
                                                           std::function<double()> lastClaim) {
  // A test time wins over any url. Next comes the url from SetTimeUrl, even an empty one, which
  // selects the system clock although the settings name a server.
  if (testTime_) return std::make_unique<ManualTimeSource>(*testTime_);
  const std::string& url = timeUrl_ ? *timeUrl_ : settings.timeUrl;
  if (url.empty()) return std::make_unique<SystemClockTimeSource>(std::move(lastClaim));
  return std::make_unique<HttpTimeSource>(url, settings.connectTimeout, settings.requestTimeout);
}

std::unique_ptr<GamesService> OnlineServices::MakeGamesService() {
  std::optional<std::filesystem::path> file;
  if (dataFolder_) file = *dataFolder_ / LocalGamesService::kFileName;
  return std::make_unique<LocalGamesService>(std::move(file));
}

void OnlineServices::OpenScreen(OnlineScreen screen) {
  // Calling an empty std::function would throw, so a missing opener ends in a warning.
  if (screenOpener_) {
    screenOpener_(screen);
    return;
  }
  engine::Log::Warning(screen == OnlineScreen::Leaderboards ? "The leaderboard screen is not part of this build"
                                                            : "The achievement screen is not part of this build");
}

}  // namespace grainfall
