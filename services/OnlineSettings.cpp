/*
 * Turns a JSON document into the settings object the online services use. Load opens the document,
 * Read fills the fields one by one, and the faults met on the way collect in the reader until Load
 * checks and logs them.
 */
#include "services/OnlineSettings.h"

#include "engine/core/DataReader.h"
#include "engine/core/Log.h"

namespace grainfall {

OnlineSettings OnlineSettings::Read(const engine::DataReader& root) {
  OnlineSettings s;
  s.timeUrl = root.StringOr("timeUrl", "");
  s.connectTimeout = std::chrono::milliseconds(root.IntOr("connectTimeoutMs", 3000, 1, 60000));
  s.requestTimeout = std::chrono::milliseconds(root.IntOr("requestTimeoutMs", 8000, 1, 120000));
  s.leaderboardIDStars = root.String("leaderboardIDStars");
  s.leaderboardIDFeeding = root.String("leaderboardIDFeeding");
  const engine::DataReader achievements = root.Child("achievements");
  for (std::string_view key : kAchievementKeys) {
    const engine::DataReader a = achievements.Child(key);
    // An entry is added for every key, whether or not the document holds it, so the list matches
    // kAchievementKeys position by position.
    s.achievements.push_back({std::string(key), a.String("id"), a.String("title")});
  }
  // Needs both values, so it comes last: connect 5000 with request 4000 fails, equal values pass.
  // The fault is only recorded; `s` keeps both values as read.
  if (s.requestTimeout < s.connectTimeout)
    root.Fail("requestTimeoutMs must be at least connectTimeoutMs");
  return s;
}

OnlineSettings OnlineSettings::Load() {
  const engine::DataFile file = engine::DataFile::Load(kFileName);
  const engine::DataReader root = file.Reader();
  // A file that failed to load still reads: every field then keeps its default.
  OnlineSettings settings = Read(root);
  if (!root.Ok()) {
    root.LogErrors();
    engine::Log::Error(std::string("data/") + kFileName +
                       " is not as expected: online services use defaults where it is wrong");
  }
  return settings;
}

}  // namespace grainfall
