/*
 * Sums up level trials into one row per level and prints them as text tables with a closing
 * verdict. Rows() groups the stored trials by level and reduces each group to counts and medians;
 * Print() and Judge() each call it afresh, so both follow whatever trials have been added by then.
 * Print() hands its rows on to PrintBlocks(), while PrintFaults() and PrintMisses() go back to the
 * single trials. Levels are kept from zero and printed from one.
 */
#include "tools/levelcheck/LevelTable.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace levelcheck {

namespace {

// Takes a copy, because it sorts. An even count gives the mean of the two middle values: 2, 3, 5
// and 9 give 4.
float Median(std::vector<float> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

float Percent(int part, int whole) { return whole > 0 ? 100.0f * static_cast<float>(part) / static_cast<float>(whole) : 0; }

// Compares counts, not rounded percentages, and reaching the share exactly is enough. At 0.75, 4
// trials need 3 and 5 trials need 4, since 3 is below 3.75.
bool MeetsThreeStars(int threeStars, int trials) {
  return static_cast<double>(threeStars) >= LevelTable::kThreeStarShare * trials;
}

}  // namespace

std::vector<LevelTable::LevelRow> LevelTable::Rows() const {
  std::map<int, std::vector<const LevelTrial*>> byLevel;
  for (const LevelTrial& t : trials_) byLevel[t.level].push_back(&t);
  std::vector<LevelRow> rows;
  for (const auto& [level, trials] : byLevel) {
    LevelRow row;
    row.level = level;
    std::vector<float> times, goods, bads, dangers, taps;
    for (const LevelTrial* t : trials) {
      ++row.trials;
      if (!t->faults.empty()) ++row.faulty;
      for (const std::string& f : t->faults) {
        // The first word of a fault is its kind: "bombs 2 of 3" gives "bombs". A kind is listed
        // once per level, in the order first met.
        const std::string kind = f.substr(0, f.find(' '));
        if (std::find(row.faultKinds.begin(), row.faultKinds.end(), kind) == row.faultKinds.end())
          row.faultKinds.push_back(kind);
      }
      // A loss counts as the worst time: the level was not done at all.
      times.push_back(t->result.won ? t->result.seconds : 1e9f);
      if (t->result.won) ++row.wins;
      if (t->result.won && t->result.stars >= 3) ++row.threeStars;
      if (t->result.won && t->result.stars >= 2) ++row.twoStars;
      goods.push_back(static_cast<float>(t->goodSeeds));
      bads.push_back(static_cast<float>(t->badSeeds));
      dangers.push_back(t->result.danger);
      taps.push_back(static_cast<float>(t->result.strikes));
      // The last trial's values stand for the whole row, unlike the medians below.
      row.timeFor3Stars = t->timeFor3Stars;
      row.timeFor2Stars = t->timeFor2Stars;
    }
    row.median = Median(times);
    // `times` is not empty, as a level enters the map only with a trial. A single loss makes this
    // 1e9.
    row.worst = *std::max_element(times.begin(), times.end());
    // Rounds a half up: a median of 12.5 seeds becomes 13.
    row.goodSeeds = static_cast<int>(Median(goods) + 0.5f);
    row.badSeeds = static_cast<int>(Median(bads) + 0.5f);
    row.danger = Median(dangers);
    row.taps = Median(taps);
    rows.push_back(std::move(row));
  }
  return rows;
}

// One level can count in several fields: a single lost second makes it both lost and a two-star
// miss, since stars count only for wins.
LevelTable::Verdict LevelTable::Judge() const {
  Verdict v;
  for (const LevelRow& row : Rows()) {
    ++v.levels;
    if (row.faulty > 0) ++v.faultyLevels;
    if (row.wins < row.trials) ++v.lostLevels;
    if (row.twoStars < row.trials) ++v.twoStarMisses;
    if (!MeetsThreeStars(row.threeStars, row.trials)) ++v.threeStarMisses;
  }
  return v;
}

void LevelTable::Print(std::ostream& out) const {
  const std::vector<LevelRow> rows = Rows();
  char line[256];
  out << "level  good bad  t3     t2     | win%   median  worst   3*%    2*%    danger taps | faults\n";
  for (const LevelRow& r : rows) {
    const bool lost = r.wins < r.trials;
    char worst[16];
    std::snprintf(worst, sizeof worst, "%.2f", static_cast<double>(r.worst));
    // The median is a real time only when more than half of the trials were won: with 3 wins of 4
    // both middle values are times, with 2 of 4 one is the 1e9 of a loss, and 0 is shown instead.
    std::snprintf(line, sizeof line, "%5d  %4d %3d  %-6.1f %-6.1f | %5.1f  %6.2f  %6s  %5.1f  %5.1f  %5.3f %4.0f | ",
                  r.level + 1, r.goodSeeds, r.badSeeds, static_cast<double>(r.timeFor3Stars),
                  static_cast<double>(r.timeFor2Stars), static_cast<double>(Percent(r.wins, r.trials)),
                  static_cast<double>(r.wins * 2 > r.trials ? r.median : 0.0f),
                  lost ? "LOST" : worst,
                  static_cast<double>(Percent(r.threeStars, r.trials)),
                  static_cast<double>(Percent(r.twoStars, r.trials)), static_cast<double>(r.danger),
                  static_cast<double>(r.taps));
    out << line;
    if (r.faulty == 0) {
      out << "-";
    } else {
      out << r.faulty << "/" << r.trials << " seconds:";
      for (const std::string& k : r.faultKinds) out << ' ' << k;
    }
    if (r.twoStars < r.trials) out << "  [2* missed]";
    if (!MeetsThreeStars(r.threeStars, r.trials)) out << "  [3* rare]";
    out << '\n';
  }
  PrintBlocks(out, rows);
  PrintFaults(out);
  PrintMisses(out);
  const Verdict v = Judge();
  out << "verdict: " << v.levels << " levels, " << v.faultyLevels << " with layout faults, " << v.lostLevels
      << " not always won, " << v.twoStarMisses << " missing 2 stars in some second, " << v.threeStarMisses
      << " with 3 stars in under " << static_cast<int>(kThreeStarShare * 100) << "% of seconds\n";
}

// The heading waits for the first fault, so without one the section is left out. Lines follow the
// order in which trials were added, not the level order.
void LevelTable::PrintFaults(std::ostream& out) const {
  bool header = false;
  for (const LevelTrial& t : trials_) {
    if (t.faults.empty()) continue;
    if (!header) out << "\nlayout faults (see one: grainfall --headless --level L-1 --clock-second S):\n";
    header = true;
    out << "  level " << t.level + 1 << ", second " << t.second << ":";
    for (size_t i = 0; i < t.faults.size(); ++i) out << (i ? ", " : " ") << t.faults[i];
    out << '\n';
  }
}

void LevelTable::PrintMisses(std::ostream& out) const {
  bool header = false;
  for (const LevelTrial& t : trials_) {
    if (t.result.won && t.result.stars >= 2) continue;
    if (!header) out << "\nplays lost or under 2 stars (rerun one: grainfall --headless --autoplay --level L-1 --clock-second S):\n";
    header = true;
    out << "  level " << t.level + 1 << ", second " << t.second << ": " << grainfall::Autoplay::Describe(t.result) << '\n';
  }
}

std::string LevelTable::FruitMix(const std::vector<const LevelRow*>& members) const {
  // A vector, as a map would sort the names and lose the order in which they first appear.
  std::vector<std::pair<std::string, int>> mix;
  for (const LevelRow* r : members) {
    const auto named = fruits_.find(r->level);
    // A level without a name is left out, so the counts can add up to less than the block's
    // levels.
    if (named == fruits_.end()) continue;
    auto it = std::find_if(mix.begin(), mix.end(), [&](const auto& m) { return m.first == named->second; });
    if (it == mix.end()) {
      mix.emplace_back(named->second, 1);
    } else {
      ++it->second;
    }
  }
  std::string text;
  for (const auto& [fruit, count] : mix) text += (text.empty() ? "" : ", ") + fruit + " " + std::to_string(count);
  return text;
}

void LevelTable::PrintBlocks(std::ostream& out, const std::vector<LevelRow>& rows) const {
  std::map<int, std::vector<const LevelRow*>> blocks;
  // Levels 0 to 19 make block 0, printed as 1-20. The pointers hold only while `rows` is
  // unchanged.
  for (const LevelRow& r : rows) blocks[r.level / 20].push_back(&r);
  out << "\nblock    levels  good  bad   median  worst   3*%    danger taps  fruits\n";
  char line[160];
  for (const auto& [block, members] : blocks) {
    std::vector<float> medians, worsts, goods, bads, dangers, taps;
    int trials = 0, threeStars = 0;
    for (const LevelRow* r : members) {
      medians.push_back(r->median);
      worsts.push_back(r->worst);
      goods.push_back(static_cast<float>(r->goodSeeds));
      bads.push_back(static_cast<float>(r->badSeeds));
      dangers.push_back(r->danger);
      taps.push_back(r->taps);
      // Summed over trials, so a level tried more often weighs more: 4 of 4 and 0 of 12 give 25%,
      // not 50%.
      trials += r->trials;
      threeStars += r->threeStars;
    }
    std::snprintf(line, sizeof line, "%3d-%-3d  %6zu  %4.1f  %4.1f  %6.2f  %6.2f  %5.1f  %5.3f %4.1f  ", block * 20 + 1,
                  block * 20 + 20, members.size(), static_cast<double>(Median(goods)), static_cast<double>(Median(bads)),
                  static_cast<double>(Median(medians)), static_cast<double>(Median(worsts)),
                  static_cast<double>(Percent(threeStars, trials)), static_cast<double>(Median(dangers)),
                  static_cast<double>(Median(taps)));
    // The mix has no fixed length, so it goes straight to the stream and not through the line
    // buffer.
    out << line << FruitMix(members) << '\n';
  }
}

}  // namespace levelcheck
