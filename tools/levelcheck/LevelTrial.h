#pragma once
#include <optional>
#include <string>
#include <vector>

#include "play/bot/Autoplay.h"
#include "play/level/LevelEntry.h"

namespace levelcheck {

/// One level laid out in one wall-clock second and played by the bot, headless and in-process.
struct LevelTrial {
  int level = 0;
  int second = 0;
  /// Layout faults: special seeds other than the template promises (bombs, lasers, colour seeds,
  /// the power-up seed, the insect), fewer bad seeds than asked for or more than the target, no
  /// good seed.
  std::vector<std::string> faults;
  int seeds = 0;      ///< seeds on the laid-out ring
  int goodSeeds = 0;  ///< good seeds on the laid-out ring
  int badSeeds = 0;   ///< bad seeds on the laid-out ring
  grainfall::Autoplay::LevelResult result;
  float timeFor3Stars = 0;
  float timeFor2Stars = 0;

  /// Lays `levels[level]` out at `second` and lets the bot play it once; `maxSeconds` of star
  /// clock before the bot gives up.
  static LevelTrial Run(const std::vector<grainfall::LevelEntry>& levels, int level, int second, double maxSeconds);

  /// One line of text for handing a trial from a worker process to the parent, and back.
  std::string Serialize() const;
  static std::optional<LevelTrial> Parse(const std::string& line);
};

}  // namespace levelcheck
