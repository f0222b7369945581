/*
 * Turns the command line into an AppOptions value, or into an exit code when the process must
 * leave at once. Plain flags and some numbers are written straight into the options; the rest go
 * through local variables and are copied after the parse, so an option left out stays unset. Rules
 * that span several options are checked after the library's parse but in the same try block, so
 * they end in the same error message. The folder defaults come from the environment and are worked
 * out last.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <iostream>
#include <string_view>

namespace app {
namespace {

// Splits at the first 'x': "1080x1920" gives 1080 and 1920, while "1080x1920x2" fails because its
// second part is "1920x2". The width may already be written when the height fails, so the outputs
// count only when the answer is true.
bool ParseScreenSize(const std::string& text, int& width, int& height) {
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  auto whole = [](std::string_view part, int& out) {
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
    // from_chars stops quietly at the first character it cannot use, so the end is compared too:
    // "1080px" converts but is refused. "-5" converts as well and falls to the lower bound.
    return !part.empty() && ec == std::errc() && end == part.data() + part.size() && out >= 1 && out <= 16384;
  };
  std::string_view all(text);
  return whole(all.substr(0, x), width) && whole(all.substr(x + 1), height);
}

/// Numbers on the command line are decimal: "010" is ten, and "0x10" is refused, whereas the
/// option parser on its own would read them as octal and hexadecimal.
CLI::Validator DecimalNumber() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        // The sign is skipped for the digit test and put back afterwards.
        const size_t sign = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
        // all_of is true for an empty range, so the size test is what refuses "" and a lone "-".
        const bool digits = text.size() > sign &&
                            std::all_of(text.begin() + static_cast<std::ptrdiff_t>(sign), text.end(),
                                        [](char c) { return c >= '0' && c <= '9'; });
        if (!digits) return "\"" + text + "\" is not a decimal number";
        // The text is rewritten in place because this validator is used as a transform: "010"
        // becomes "10", "-007" becomes "-7", and "000", which has no other digit, becomes "0".
        // Without leading zeros the later conversion cannot take the number for octal.
        const size_t firstDigit = text.find_first_not_of('0', sign);
        text = text.substr(0, sign) + (firstDigit == std::string::npos ? "0" : text.substr(firstDigit));
        return {};
      },
      "DECIMAL");
}

}  // namespace

// A variable that is set but empty counts as unset.
std::filesystem::path AppOptionsParser::DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
    return std::filesystem::path(xdg) / "grainfall";
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    return std::filesystem::path(home) / ".local" / "share" / "grainfall";
  // With no home known the data still gets a folder, under the directory the game was started
  // from.
  return std::filesystem::current_path() / "grainfall-data";
}

// Only the exact value "off" turns the cache off; another value of GRAINFALL_CACHE is ignored.
std::optional<std::filesystem::path> AppOptionsParser::DefaultCacheDir() {
  if (const char* setting = std::getenv("GRAINFALL_CACHE"); setting != nullptr && std::string_view(setting) == "off")
    return std::nullopt;
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && *xdg != '\0')
    return std::filesystem::path(xdg) / "grainfall";
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    return std::filesystem::path(home) / ".cache" / "grainfall";
  // A cache can be done without, so nothing is put in the current directory here, unlike the data
  // folder.
  return std::nullopt;
}

AppOptionsResult AppOptionsParser::Parse(int argc, const char* const* argv) {
  AppOptionsResult result;
  AppOptions& o = result.options;
  CLI::App cli{"Grainfall: tap to strike, peck every good seed, never a bad one."};
  cli.set_help_flag("-h,--help", "Show the options and quit");

  std::string cacheDir;
  bool noCache = false;
  std::string dataDir, screen, script, screenshot, timeUrl, levelsFile, scene, language;
  int clockSecond = 0;
  int level = 0;
  int64_t frames = 0;
  cli.add_flag("--headless", o.headless, "Run without window or audio at a fixed 1/60 s per frame");
  cli.add_option("--data-dir", dataDir, "Folder of the saved preferences")->type_name("DIR");
  // The option pointers are kept because count() tells, after the parse, whether an option was
  // given, which the variable's value alone cannot.
  auto* cacheOption = cli.add_option("--cache-dir", cacheDir, "Folder where music and baked looks are kept between runs")
                          ->type_name("DIR");
  cli.add_flag("--no-cache", noCache, "Make music and looks afresh and keep nothing between runs");
  cli.add_flag("--stats", o.stats, "At exit, print the frame count and frame times (median, 99th percentile, slowest)");
  cli.add_option("--screen", screen, "Headless screen size in pixels (default 1080x1920)")->type_name("WxH");
  // The transform runs before the range check, so both the check and the conversion see the
  // cleaned decimal text.
  auto* second = cli.add_option("--clock-second", clockSecond, "Fix the wall-clock second that layouts read")
                     ->type_name("S")
                     ->transform(DecimalNumber())
                     ->check(CLI::Range(0, 59));
  cli.add_option("--script", script, "Headless script to run, one command per line")
      ->type_name("FILE")
      ->check(CLI::ExistingFile);
  cli.add_flag("--fullscreen", o.fullscreen, "Start the window fullscreen (F11 toggles)");
  cli.add_flag("--fresh-data", o.freshData, "Wipe the saved preferences of the data folder before start");
  // int64_t{1} makes the shift a 64-bit one; a plain int cannot be shifted by 40.
  auto* framesOption = cli.add_option("--frames", frames, "Run this many frames, then quit")
                           ->type_name("N")
                           ->transform(DecimalNumber())
                           ->check(CLI::Range(int64_t{0}, int64_t{1} << 40));
  // Levels count from 0, so 259 is the 260th level.
  auto* levelOption = cli.add_option("--level", level, "Start straight into level N (0 is the first level)")
                          ->type_name("N")
                          ->transform(DecimalNumber())
                          ->check(CLI::Range(0, 259));
  auto* sceneOption = cli.add_option("--scene", scene, "Start in the named scene (Scene1, Feeding...)")->type_name("NAME");
  auto* timeUrlOption =
      cli.add_option("--time-url", timeUrl, "Server-time endpoint (http or https; empty: the system clock)")
          ->type_name("URL");
  cli.add_flag("--autoplay", o.autoplay, "Let the bot play (headless: quits after --autoplay-levels level ends)");
  cli.add_option("--autoplay-levels", o.autoplayLevels, "Level ends after which a headless autoplay run quits (0: the whole game)")
      ->type_name("N")
      ->transform(DecimalNumber())
      ->check(CLI::Range(0, 100000));
  cli.add_option("--levels", levelsFile,
                 "Level table in the format of data/levels.json (1-260 levels) taking the places of the first levels")
      ->type_name("FILE")
      ->check(CLI::ExistingFile);
  auto* languageOption =
      cli.add_option("--lang", language, "Language of this run: zh or en (default: the settings, else the locale)")
          ->type_name("zh|en");
  cli.add_option("--screenshot", screenshot, "Save the screen as a PNG once the frames or the script are done")
      ->type_name("FILE");

  try {
    cli.parse(argc, argv);
    // An empty --screen keeps the default size.
    if (!screen.empty() && !ParseScreenSize(screen, o.screenWidth, o.screenHeight))
      throw CLI::ValidationError("--screen", "\"" + screen + "\" is not WIDTHxHEIGHT in pixels, such as 1080x1920");
    // A headless run needs something that ends it. With none of these, Application::Drive would
    // reach its last loop with untilQuit false and return 0 without a single frame. "--frames 0"
    // passes, since the count is what is tested.
    if (o.headless && script.empty() && framesOption->count() == 0 && !o.autoplay)
      throw CLI::ValidationError("--headless", "a headless run needs --script FILE or --frames N (or --autoplay)");
  } catch (const CLI::CallForHelp& e) {
    // CallForHelp derives from ParseError, so it must be caught first or --help would end as an
    // error. exit() prints the help and gives 0.
    result.exitCode = cli.exit(e);
    return result;
  } catch (const CLI::ParseError& e) {
    std::cerr << "grainfall: " << e.what() << " (see --help)\n";
    result.exitCode = 2;
    return result;
  }
  o.dataDir = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
  // --no-cache wins over --cache-dir. A folder named outright is used even headless and even with
  // GRAINFALL_CACHE=off, because DefaultCacheDir is not asked then. An empty --cache-dir counts as
  // not given.
  if (noCache) {
    o.cacheDir.reset();
  } else if (cacheOption->count() > 0 && !cacheDir.empty()) {
    o.cacheDir = cacheDir;
  } else if (!o.headless) {
    o.cacheDir = DefaultCacheDir();
  }
  // Here count() decides, not the value: second 0, frame count 0 and level 0 are real requests.
  if (second->count() > 0) o.clockSecond = clockSecond;
  if (!script.empty()) o.script = script;
  if (framesOption->count() > 0) o.frames = frames;
  if (!screenshot.empty()) o.screenshot = screenshot;
  if (levelOption->count() > 0) o.level = level;
  // An empty URL is kept, since it has a meaning of its own: the system clock.
  if (timeUrlOption->count() > 0) o.timeUrl = timeUrl;
  if (!levelsFile.empty()) o.levelsFile = levelsFile;
  if (sceneOption->count() > 0) o.scene = scene;
  if (languageOption->count() > 0) o.language = language;
  return result;
}

}  // namespace app
