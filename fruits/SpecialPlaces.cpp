/*
 * Chooses places for bombs, lasers and colour seeds so that they stand apart, and checks that a
 * level does not ask for more than fit. DrawOnRing and DrawInRow try random places and may end
 * short. Keep then tests such a result with Kept and, if it falls short, has Spread lay all
 * specials out again by counting the room left. Room and CheckRoom use the same counting on level
 * data, so the check and the layout agree on what fits. Inside the helpers places are relative to
 * the ring's first place, while the lists handed in and out hold absolute ones.
 */
#include "fruits/SpecialPlaces.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "engine/core/Random.h"

namespace grainfall {

namespace {

bool Contains(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

/// c clashes with e when they are fewer than `kApart` places apart; the second term looks across
/// the end of the ring in one direction only.
bool Clashes(int c, int e, int n) {
  return std::abs(e - c) < SpecialPlaces::kApart || std::abs(e + n - c) < SpecialPlaces::kApart;
}

// A negative `usable` means that every place holds a seed. Otherwise only the first `usable`
// places do, and the rest still count as distance.
int UsableCount(const SpecialPlaces::Ring& ring) { return ring.usable < 0 ? ring.size : std::min(ring.usable, ring.size); }

/// Whether the place `offset` steps clockwise from relative place `anchor` holds a seed.
bool Usable(const SpecialPlaces::Ring& ring, int anchor, int offset) {
  // The sum wraps round the ring: with size 20, 18 usable and anchor 15, offset 4 is the empty
  // place 19 and offset 5 is place 0, which holds a seed.
  return (anchor + offset) % ring.size < UsableCount(ring);
}

/// How many specials fit, each `kApart` from the last, from `offset` on and still `kApart`
/// short of coming round to `anchor` again. Taking the first place that fits never loses room,
/// so this is the most the stretch holds.
int CountFrom(const SpecialPlaces::Ring& ring, int anchor, int offset) {
  int count = 0;
  // The bound keeps the last special clear of the anchor on the far side. If kApart were 3, a full
  // ring of 10 counted from offset 3 would take 3 and 6, stop at 9 because the limit is 7, and
  // give 2.
  while (offset <= ring.size - SpecialPlaces::kApart) {
    if (Usable(ring, anchor, offset)) {
      ++count;
      offset += SpecialPlaces::kApart;
    } else {
      ++offset;
    }
  }
  return count;
}

/// Offsets from `anchor` for `wanted` specials, each chosen at random among the places that
/// still leave room for the rest.
std::vector<int> ChooseOffsets(const SpecialPlaces::Ring& ring, int anchor, int wanted) {
  // Offsets come out in rising order. Were kApart 3, two specials on a full ring of 10 could start
  // at offset 3 or 4 but not 5, which leaves no room for the second; after 4 only 7 remains.
  std::vector<int> offsets;
  int from = SpecialPlaces::kApart;
  for (int left = wanted; left > 0; --left) {
    std::vector<int> fitting;
    for (int offset = from; offset <= ring.size - SpecialPlaces::kApart; ++offset)
      if (Usable(ring, anchor, offset) && CountFrom(ring, anchor, offset + SpecialPlaces::kApart) >= left - 1)
        fitting.push_back(offset);
    // Nothing fits any more, so the caller gets fewer offsets than it wanted.
    if (fitting.empty()) break;
    const int chosen = fitting[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(fitting.size())))];
    offsets.push_back(chosen);
    from = chosen + SpecialPlaces::kApart;
  }
  return offsets;
}

/// The most specials a ring without a kept place holds: the first one chosen is the anchor
/// of the rest.
int FreeRoom(const SpecialPlaces::Ring& ring) {
  int best = 0;
  // Each start is tried, since places without a seed can make one start hold more than another.
  // The 1 is the special on the start itself.
  for (int s = 0; s < UsableCount(ring); ++s) best = std::max(best, 1 + CountFrom(ring, s, SpecialPlaces::kApart));
  return best;
}

}  // namespace

void SpecialPlaces::DrawOnRing(int n, int powerUp, std::vector<int>& places, int wanted,
                               const std::vector<const std::vector<int>*>& keepAwayFrom,
                               const std::function<void(int place)>& accepted) {
  // Refused draws count towards the 100 as well, so a crowded ring ends the loop with fewer places
  // than wanted instead of hanging. Places already in the list count towards `wanted`.
  for (int draws = 0; draws < 100 && static_cast<int>(places.size()) < wanted; ++draws) {
    const int c = engine::Random::Range(0, n);
    // A powerUp of -1 is not exempt: it measures 1 from place 0 and 0 from place n - 1.
    bool refused = Clashes(c, powerUp, n);
    // The new places are not compared with each other unless the caller also lists `places` here.
    // As these are pointers, places added during the loop are then seen.
    for (const std::vector<int>* other : keepAwayFrom)
      refused = refused || std::any_of(other->begin(), other->end(), [&](int e) { return Clashes(c, e, n); });
    if (refused) continue;
    places.push_back(c);
    if (accepted) accepted(c);
  }
}

void SpecialPlaces::DrawInRow(int first, int end, std::vector<int>& places, int wanted,
                              const std::vector<const std::vector<int>*>& keepAwayFrom,
                              const std::function<bool(const std::vector<int>&, int)>& clashes,
                              const std::function<void(int place)>& accepted) {
  for (int draws = 0; draws < 100 && static_cast<int>(places.size()) < wanted; ++draws) {
    const int c = engine::Random::Range(first, end);
    bool refused = false;
    // A row has ends and does not have to close into a ring, so the caller supplies the rule for
    // what is too near.
    for (const std::vector<int>* other : keepAwayFrom) refused = refused || clashes(*other, c);
    if (refused) continue;
    places.push_back(c);
    if (accepted) accepted(c);
  }
}

// True when every kind has exactly its wanted number, each place lies on a usable seed, no place
// is used twice and no bad seed sits on a special or on the power-up seed. Distances are not
// measured here.
bool SpecialPlaces::Kept(const Ring& ring, const std::vector<Kind>& kinds, const std::vector<int>& bad, int powerUp) {
  std::vector<int> taken;
  const int end = ring.first + UsableCount(ring);
  for (const Kind& kind : kinds) {
    if (static_cast<int>(kind.places->size()) != kind.wanted) return false;
    for (int p : *kind.places) {
      if (p < ring.first || p >= end || p == powerUp || Contains(taken, p) || Contains(bad, p)) return false;
      taken.push_back(p);
    }
  }
  return powerUp < 0 || !Contains(bad, powerUp);
}

void SpecialPlaces::Spread(const Ring& ring, const std::vector<Kind>& kinds) {
  int wanted = 0;
  for (const Kind& kind : kinds) {
    // Emptied before any early return, so old places do not survive a layout that finds no room.
    kind.places->clear();
    wanted += kind.wanted;
  }
  if (ring.size < 1 || wanted < 1) return;
  std::vector<int> places;  // relative to the ring's first place
  if (ring.keptFree >= 0) {
    const int anchor = ring.keptFree - ring.first;
    // Offsets start at kApart, so the kept place itself is not given away. With size 20, anchor 18
    // and offset 5 the place is 3.
    for (int offset : ChooseOffsets(ring, anchor, wanted)) places.push_back((anchor + offset) % ring.size);
  } else {
    // No kept place: the first special is drawn among the places that leave room for the rest.
    const int target = std::min(wanted, FreeRoom(ring));
    std::vector<int> starts;
    for (int s = 0; s < UsableCount(ring); ++s)
      if (1 + CountFrom(ring, s, kApart) >= target) starts.push_back(s);
    if (target < 1 || starts.empty()) return;
    const int start = starts[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(starts.size())))];
    places.push_back(start);
    for (int offset : ChooseOffsets(ring, start, target - 1)) places.push_back((start + offset) % ring.size);
  }
  // Which kind takes which place is drawn too, so bombs do not always come first round the ring.
  for (size_t i = places.size(); i > 1; --i)
    std::swap(places[i - 1], places[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(i)))]);
  // One counter runs through all kinds, so each place is handed out once. If there are fewer
  // places than wanted, the later kinds go short.
  size_t next = 0;
  for (const Kind& kind : kinds)
    for (int k = 0; k < kind.wanted && next < places.size(); ++k) kind.places->push_back(ring.first + places[next++]);
}

void SpecialPlaces::CheckRows(const engine::DataReader& entry, const char* rowName, const std::vector<int>& sizes,
                              const std::vector<int>& bombs, const std::vector<int>& lasers,
                              const std::vector<int>& colours, bool powerUpOnFirstRow) {
  auto at = [](const std::vector<int>& list, size_t k) { return k < list.size() ? list[k] : 0; };
  for (size_t k = 0; k < sizes.size(); ++k) {
    const bool powerUp = powerUpOnFirstRow && k == 0;
    const std::string where = std::string(rowName) + " " + std::to_string(k) + " of " + std::to_string(sizes[k]) +
                              " seeds" + (powerUp ? " with the power-up seed" : "");
    CheckRoom(entry,
              {{"bombsOnRadiuses", at(bombs, k)}, {"laserSeedsAmount", at(lasers, k)}, {"colorSeedsAmount", at(colours, k)}},
              where, Room(sizes[k], sizes[k], powerUp, false));
  }
}

void SpecialPlaces::Keep(const Ring& ring, const std::vector<Kind>& kinds, std::vector<int>& bad, int powerUp,
                         const std::function<void(int place)>& markNeighbours) {
  if (Kept(ring, kinds, bad, powerUp)) return;
  Spread(ring, kinds);
  // The bad seeds were set around the old places. They are dropped and marked again round the
  // power-up seed and round those kinds that want bad neighbours.
  bad.clear();
  if (powerUp >= 0) markNeighbours(powerUp);
  for (const Kind& kind : kinds)
    if (kind.badNeighbours)
      for (int place : *kind.places) markNeighbours(place);
}

int SpecialPlaces::Room(int size, int usable, bool withPowerUp, bool keepsTop) {
  Ring ring;
  ring.size = size;
  ring.usable = usable;
  if (size < 1) return 0;
  if (withPowerUp) {
    // The place of the power-up seed is not known here, so the worst one decides: what passes the
    // check fits wherever that seed lands.
    int least = INT_MAX;
    for (int g = 0; g < UsableCount(ring); ++g) least = std::min(least, CountFrom(ring, g, kApart));
    return least == INT_MAX ? 0 : least;
  }
  // The top is the ring's last place, size - 1, and serves as the anchor that stays free.
  if (keepsTop) return CountFrom(ring, size - 1, kApart);
  return FreeRoom(ring);
}

void SpecialPlaces::CheckRoom(const engine::DataReader& entry, const std::vector<Asked>& asked, const std::string& where,
                              int room) {
  int total = 0;
  const char* last = nullptr;
  for (const Asked& a : asked)
    if (a.amount > 0) {
      total += a.amount;
      // The message names the last field that asks for anything. With 2 bombs, 0 lasers, 3 colour
      // seeds and room for 4, the total is 5 and `colorSeedsAmount` is named.
      last = a.field;
    }
  if (total <= room || last == nullptr) return;
  entry.Fail(std::string("`") + last + "` asks for more special seeds than fit: " + where + " has room for " +
             std::to_string(room) + " bombs, lasers and colour seeds together (each " + std::to_string(kApart) +
             " places from the next), the level asks for " + std::to_string(total));
}

void SpecialPlaces::CheckRing(const engine::DataReader& entry, const LevelSettings& settings, int lasers, int colours,
                              int usable) {
  const int n = settings.seedsAmount;
  // A ring has either a power-up seed or its top kept free, so just one of the two flags given to
  // Room below is set.
  const bool powerUp = settings.gameplayChangingSeedType != LevelSettings::GCST_None;
  const std::string where = "a ring of " + std::to_string(n) + " seeds" +
                            (usable >= 0 && usable < n ? " (" + std::to_string(usable) + " of them laid out)" : "") +
                            (powerUp ? " with a power-up seed" : " with its top kept free");
  CheckRoom(entry, {{"bombsAmount", settings.bombsAmount}, {"laserSeedsAmount", lasers}, {"colorSeedsAmount", colours}},
            where, Room(n, usable < 0 ? n : usable, powerUp, !powerUp));
}

}  // namespace grainfall
