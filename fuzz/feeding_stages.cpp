// Fuzz target: the feeding mode's scene data reader (data/feeding.json). Whatever the bytes,
// reading never crashes, bad data gives at least one error, and data that is accepted can lay out
// every stage: each chick fits every zone it may be drawn into, and no stage has more chicks than
// there are zones.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/DataReader.h"
#include "engine/core/Log.h"
#include "modes/FeedingStages.h"

namespace {

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "feeding_stages: %s\n", what);
  std::abort();
}

void CheckPlaceable(const grainfall::FeedingStages& s) {
  Require(!s.segments.empty() && !s.zones.empty() && !s.levels.empty(), "accepted data lacks segments, zones or stages");
  for (const grainfall::FeedingZone& zone : s.zones) {
    Require(zone.segment >= 0 && static_cast<size_t>(zone.segment) < s.segments.size(), "a zone names no segment");
    Require(zone.stretches >= 1 && zone.stretch >= 0 && zone.stretch < zone.stretches, "a zone's stretch is out of range");
  }
  for (const grainfall::FeedLevel& stage : s.levels) {
    Require(!stage.sizes.empty() && stage.sizes.size() <= s.zones.size(), "a stage's chicks cannot all get a zone");
    for (float size : stage.sizes) {
      for (const grainfall::FeedingZone& zone : s.zones) {
        const auto& seg = s.segments[static_cast<size_t>(zone.segment)];
        const float part = engine::Vec2::Distance(seg.start, seg.end) / static_cast<float>(zone.stretches);
        Require(size > 0 && 2 * size <= part + 1e-4f, "a chick's place range is empty in some zone");
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetQuiet(true), true);
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const engine::DataFile file = engine::DataFile::Parse(text, "feeding.json");
  const engine::DataReader reader = file.Reader();
  const grainfall::FeedingStages stages = grainfall::FeedingStages::Read(reader);
  if (!reader.Ok()) {
    Require(!reader.FirstError().empty(), "invalid feeding data gave no error");
    return 0;
  }
  CheckPlaceable(stages);
  return 0;
}
