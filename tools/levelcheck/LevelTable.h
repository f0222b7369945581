#pragma once
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tools/levelcheck/LevelTrial.h"

namespace levelcheck {

/// The trials of many levels and seconds, summed up per level and per block of 20 levels, with
/// the rules every level must meet: no layout fault, won by the bot in every second, two stars
/// in every second and three stars in most of them.
class LevelTable {
 public:
  /// The share of seconds in which three stars must be reached ("most").
  static constexpr double kThreeStarShare = 0.75;

  void Add(LevelTrial trial) { trials_.push_back(std::move(trial)); }
  /// Names the fruit class of `level` (zero-based), for the fruit mix of its block.
  void SetFruit(int level, std::string fruit) { fruits_[level] = std::move(fruit); }
  /// Prints one row per level, one per block of 20 levels and the verdict.
  void Print(std::ostream& out) const;
  /// Counts over all levels of the table.
  struct Verdict {
    int levels = 0;
    int faultyLevels = 0;
    int lostLevels = 0;       ///< not won in every second
    int twoStarMisses = 0;    ///< two stars missed in some second
    int threeStarMisses = 0;  ///< three stars reached in fewer than `kThreeStarShare` of the seconds
  };
  Verdict Judge() const;

 private:
  struct LevelRow {
    int level = 0;
    int trials = 0, wins = 0, faulty = 0, threeStars = 0, twoStars = 0;
    int goodSeeds = 0, badSeeds = 0;
    float median = 0, worst = 0, timeFor3Stars = 0, timeFor2Stars = 0, danger = 0, taps = 0;
    std::vector<std::string> faultKinds;
  };
  std::vector<LevelRow> Rows() const;
  void PrintBlocks(std::ostream& out, const std::vector<LevelRow>& rows) const;
  /// "Corn 7, Watermelon 13": the fruit classes of a block's levels, in order of first play.
  std::string FruitMix(const std::vector<const LevelRow*>& members) const;
  /// Every layout fault by level and second.
  void PrintFaults(std::ostream& out) const;
  void PrintMisses(std::ostream& out) const;

  std::vector<LevelTrial> trials_;
  std::map<int, std::string> fruits_;
};

}  // namespace levelcheck
