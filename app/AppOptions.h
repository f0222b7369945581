#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace app {

/// The command line of the game.
struct AppOptions {
  bool headless = false;
  std::filesystem::path dataDir;  ///< where prefs live; a per-user folder by default
  int screenWidth = 1080;         ///< headless screen size in pixels
  int screenHeight = 1920;
  std::optional<int> clockSecond;  ///< fixes the wall-clock second that layouts read
  std::optional<std::filesystem::path> script;
  bool fullscreen = false;
  bool freshData = false;
  std::optional<int64_t> frames;  ///< run this many frames, then quit
  std::optional<std::filesystem::path> screenshot;  ///< a PNG of the screen once the run is over
  std::optional<int> level;  ///< start straight into this level (0-based), as a restart into play does
  std::optional<std::string> scene;  ///< start in this registered scene instead of the main one
  std::optional<std::string> timeUrl;  ///< the server-time endpoint; "" answers from the system clock
  bool autoplay = false;     ///< the bot plays (headless: until `autoplayLevels` levels have ended)
  int autoplayLevels = 1;
  std::optional<std::string> language;  ///< --lang as given ("zh", "en"); checked when the language is chosen
  /// Where music and baked looks are kept between runs; nullopt: no cache. A window uses the
  /// per-user cache folder by default, a headless run none (tests and bots never depend on what
  /// an earlier run left).
  std::optional<std::filesystem::path> cacheDir;
  bool stats = false;  ///< print frame-time figures at exit
  std::optional<std::filesystem::path> levelsFile;  ///< a level table laid over the first levels    ///< level ends after which a headless autoplay run quits (0: all the game)
};

/// Parses the command line. On --help, or on bad options (a clear message), `exitCode` says how
/// main must leave: 0 after help, 2 after a bad option.
struct AppOptionsResult {
  AppOptions options;
  std::optional<int> exitCode;
};

class AppOptionsParser {
 public:
  static AppOptionsResult Parse(int argc, const char* const* argv);
  /// The per-user data folder: $XDG_DATA_HOME/grainfall, else ~/.local/share/grainfall.
  static std::filesystem::path DefaultDataDir();
  /// The per-user cache folder: $XDG_CACHE_HOME/grainfall, else ~/.cache/grainfall; nullopt when
  /// GRAINFALL_CACHE=off (the test harness) or no home is known.
  static std::optional<std::filesystem::path> DefaultCacheDir();
};

}  // namespace app
