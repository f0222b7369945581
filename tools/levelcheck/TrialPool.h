#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "tools/levelcheck/LevelTrial.h"

namespace levelcheck {

/// Runs trials in worker processes (the engine is one per process), handing each result back
/// to the parent as one line of text.
class TrialPool {
 public:
  using Job = std::pair<int, int>;  ///< level, second
  using Runner = std::function<LevelTrial(const Job&)>;

  /// Runs every job on `workers` processes (1: in this process) and answers the trials in job
  /// order. A worker that dies leaves its jobs out and says so on stderr.
  static std::vector<LevelTrial> Run(const std::vector<Job>& jobs, int workers, const Runner& runner);
};

}  // namespace levelcheck
