/*
 * Works out a ring of seeds in steps that keep no state between calls. `Choose` draws which places
 * are special or bad, and `TypeAt` turns a place into a seed type. `DrawWidths` shares out the
 * degrees, `CentreAngles` turns the widths into angles, and `Place` or `Stand` puts a node there.
 */
#include "fruits/SeedRing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "fruits/SpecialPlaces.h"

namespace grainfall {

using SeedType = Seed::SeedType;

bool SeedRing::Places::IsSpecial(int place) const {
  return Contains(bombs, place) || Contains(lasers, place) || Contains(colours, place) || place == powerUp;
}

// The order of the tests settles overlaps: a place listed as bad is bad even if a special list
// names it too.
SeedType SeedRing::Places::TypeAt(int place, SeedType powerUpType, SeedType plain) const {
  if (Contains(bad, place)) return SeedType::Bad;
  if (Contains(bombs, place)) return SeedType::Bomb;
  if (place == powerUp) return powerUpType;
  if (Contains(lasers, place)) return SeedType::Laser;
  if (Contains(colours, place)) return SeedType::Color;
  return plain;
}

bool SeedRing::Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

void SeedRing::MarkNeighbours(std::vector<int>& bad, int place, int n) {
  for (int neighbour : {Next(place, n), Previous(place, n)})
    if (!Contains(bad, neighbour)) bad.push_back(neighbour);
}

SeedRing::Places SeedRing::Choose(int n, const LevelSettings& settings, int lasers, int colours,
                                  bool spoilNeighbours) {
  Places s;
  auto markNeighbours = [&](int c) {
    if (spoilNeighbours) MarkNeighbours(s.bad, c, n);
  };
  // Drawn before the other specials, because their draws are given the power-up's place.
  if (settings.gameplayChangingSeedType != LevelSettings::GCST_None) {
    s.powerUp = engine::Random::Range(0, n);
    markNeighbours(s.powerUp);
  }
  // Each kind of special seed gets at most 100 placement draws; without a power-up seed they
  // still keep off the top.
  SpecialPlaces::DrawOnRing(n, s.powerUp, s.bombs, settings.bombsAmount, {&s.bombs}, markNeighbours);
  SpecialPlaces::DrawOnRing(n, s.powerUp, s.lasers, lasers, {&s.lasers, &s.bombs}, markNeighbours);
  SpecialPlaces::DrawOnRing(n, s.powerUp, s.colours, colours, {&s.lasers, &s.bombs, &s.colours}, {});
  // The level shows what its template promises: when the draws came short, or a special landed
  // next to another across the ring's seam, the specials are spread over the ring afresh.
  SpecialPlaces::Keep({0, n, -1, s.powerUp >= 0 ? s.powerUp : n - 1},
                      {{&s.bombs, settings.bombsAmount, true}, {&s.lasers, lasers, true}, {&s.colours, colours, false}},
                      s.bad, s.powerUp, markNeighbours);
  // Neighbours already spoiled count towards the amount: with 6 asked for and 4 spoiled, 2 more
  // are drawn. The limit of 100 ends the loop on a crowded ring, which may then have fewer bad
  // seeds than asked.
  for (int draws = 0; draws < 100 && static_cast<int>(s.bad.size()) < settings.badSeedsAmount; ++draws) {
    const int c = engine::Random::Range(0, n);
    // A special's place stays special: the draw passes it by.
    if (!Contains(s.bad, c) && !s.IsSpecial(c)) s.bad.push_back(c);
  }
  return s;
}

std::vector<float> SeedRing::DrawWidths(int count, const std::function<bool(int)>& special, float low, float high,
                                        float total) {
  std::vector<float> widths;
  float sum = 0;
  for (int i = 0; i < count; ++i) {
    widths.push_back(special(i) ? 100.0f : engine::Random::Range(low, high));
    sum += widths.back();
  }
  // Scaling keeps the proportions: widths 100, 50 and 50 over 360 degrees become 180, 90 and 90.
  // With no seeds the loop does not run, so nothing is divided by the zero sum.
  for (float& w : widths) w *= total / sum;
  return widths;
}

std::vector<float> SeedRing::CentreAngles(const std::vector<float>& widths, float from) {
  std::vector<float> a;
  // Each centre lies half of both widths past the one before: 90, 180 and 90 from 0 give 45, 180
  // and 315.
  for (size_t i = 0; i < widths.size(); ++i)
    a.push_back(i == 0 ? widths[0] / 2 + from : a.back() + widths[i - 1] / 2 + widths[i] / 2);
  return a;
}

void SeedRing::Stand(engine::Node& node, float a, float r) {
  // Sine for x and cosine for y put angle 0 at the top and run clockwise, so 90 is at the right.
  node.SetLocalPosition({r * std::sin(a * engine::kDeg2Rad), r * std::cos(a * engine::kDeg2Rad), 0});
  node.SetLocalRotation(-a);  // up points away from the centre
}

void SeedRing::Place(engine::Node& node, float a, float w, float r, float count, float factor) {
  Stand(node, a, r);
  // With factor 6, count 12 and radius 2, an average seed of 30 degrees gets scale 1 and one of 45
  // gets 1.5.
  const float scale = (factor / count) * r * (w / (360.0f / count));
  node.SetLocalScale({scale, scale, 1});
}

std::array<int, 4> SeedRing::TwoEachSide(int place, int n) {
  const int next = Next(place, n);
  const int previous = Previous(place, n);
  // On a ring of 8, place 0 gives 1, 2, 7, 6; on a ring of 4 it gives 1, 2, 3, 2.
  return {next, Next(next, n), previous, Previous(previous, n)};
}

}  // namespace grainfall
