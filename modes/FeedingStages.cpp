/*
 * Turns the feeding mode's data into checked structures. Read goes from segments to zones to
 * levels, because zones refer to segments by index and chick sizes are measured against the zones.
 * Problems are collected in the reader instead of being thrown, so Load judges the result by the
 * reader's state and not by what Read returns.
 */
#include "modes/FeedingStages.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace grainfall {

using engine::DataReader;
using engine::Vec2;

namespace {

// Gives the zero point when the array does not hold two numbers; the message here is kept for a
// value that is present but malformed.
Vec2 ReadPoint(const DataReader& parent, const char* name) {
  const std::vector<DataReader> xy = parent.Array(name);
  if (xy.size() != 2) {
    if (parent.Has(name)) parent.Fail(std::string("`") + name + "` must be a point [x, y]");
    return {};
  }
  return {xy[0].AsFloat(-100, 100), xy[1].AsFloat(-100, 100)};
}

// Needs a valid segment index and at least one stretch. A segment 6 long cut into 2 stretches
// gives 3.
float StretchLength(const FeedingStages& s, const FeedingZone& zone) {
  const FeedingStages::SegmentEnds& seg = s.segments[static_cast<size_t>(zone.segment)];
  return Vec2::Distance(seg.start, seg.end) / static_cast<float>(zone.stretches);
}

void ReadZones(const DataReader& reader, FeedingStages& s) {
  for (const DataReader& z : reader.Array("zones")) {
    FeedingZone zone;
    // With no segments the upper bound would be -1, so it is held at 0.
    zone.segment = z.Int("segment", 0, std::max(0, static_cast<int>(s.segments.size()) - 1));
    zone.stretches = z.Int("stretches", 1, 2);
    zone.stretch = z.Int("stretch", 0, 1);
    if (zone.stretch >= zone.stretches) z.Fail("`stretch` must be below `stretches`");
    s.zones.push_back(zone);
  }
}

/// Every chick must fit in every zone it may be drawn into: its distance range must not be empty.
void CheckStage(const DataReader& e, const FeedingStages& s, const FeedLevel& stage) {
  if (stage.sizes.empty()) e.Fail("`sizes` must name at least one chick");
  if (stage.sizes.size() > s.zones.size())
    e.Fail("`sizes` holds " + std::to_string(stage.sizes.size()) + " chicks but there are only " +
           std::to_string(s.zones.size()) + " zones to place them in");
  // The search below starts from the first zone, which an empty list does not have.
  if (!e.Ok() || s.zones.empty()) return;
  float shortest = StretchLength(s, s.zones.front());
  for (const FeedingZone& zone : s.zones) shortest = std::min(shortest, StretchLength(s, zone));
  // The limit is half the shortest zone: at a length of 3, a size of 1.5 passes and 1.6 is
  // refused.
  for (float size : stage.sizes)
    if (2 * size > shortest)
      e.Fail("a platform of " + std::to_string(size) + " does not fit the shortest zone (" + std::to_string(shortest) +
             " long, which takes platforms up to half its length)");
}

}  // namespace

FeedingStages FeedingStages::Read(const DataReader& reader) {
  FeedingStages s;
  s.bulletVelocity = reader.Float("bulletVelocity", 0.5f, 50);
  s.bulletAngularVelocity = reader.FloatOr("bulletAngularVelocity", 540, -5000, 5000);
  for (const DataReader& seg : reader.Array("segments")) {
    SegmentEnds ends{ReadPoint(seg, "start"), ReadPoint(seg, "end")};
    // Checked only on points that were read properly, since two failed ones would both be zero and
    // draw a second, misleading error.
    if (seg.Ok() && Vec2::Distance(ends.start, ends.end) < 0.1f) seg.Fail("a segment's `start` and `end` must lie apart");
    s.segments.push_back(ends);
  }
  if (reader.Ok() && s.segments.empty()) reader.Fail("`segments` must hold at least one segment");
  // Zones index into the segments, so reading stops before them when the segments are unsound.
  if (!reader.Ok()) return s;
  ReadZones(reader, s);
  if (reader.Ok() && s.zones.empty()) reader.Fail("`zones` must hold at least one zone");
  for (const DataReader& e : reader.Array("levels")) {
    FeedLevel stage;
    stage.canonVelocity = e.Float("canonVelocity", -2000, 2000);
    for (const DataReader& size : e.Array("sizes")) stage.sizes.push_back(size.AsFloat(0.05f, 20));
    CheckStage(e, s, stage);
    s.levels.push_back(std::move(stage));
  }
  if (reader.Ok() && s.levels.empty()) reader.Fail("`levels` must hold at least one stage");
  return s;
}

std::optional<FeedingStages> FeedingStages::Load() {
  const engine::DataFile file = engine::DataFile::Load("feeding.json");
  const DataReader reader = file.Reader();
  FeedingStages stages = Read(reader);
  if (!reader.Ok()) {
    reader.LogErrors();
    engine::Log::Error("the feeding mode's data is invalid (see above): the mode is left out of the game");
    return std::nullopt;
  }
  return stages;
}

const FeedLevel& FeedingStages::Stage(int n) const {
  // With 5 stages, 9 gives index 4 and -1 gives index 0. The list must not be empty, which Read
  // reports as an error.
  return levels[static_cast<size_t>(std::clamp(n, 0, static_cast<int>(levels.size()) - 1))];
}

}  // namespace grainfall
