// The feeding mode's scene data is checked as a whole when it loads: every stage must be placeable.
#include <gtest/gtest.h>

#include "engine/core/DataReader.h"
#include "modes/FeedingStages.h"

namespace grainfall::test {
namespace {

// The valid document that the bad cases are cut from. Both segments are 4 long; the first is one
// whole zone and the second is split into two halves of 2, which makes three zones. The last stage
// has three chicks, so it uses every zone and one more chick is too many.
constexpr const char* kGood = R"({
  "bulletVelocity": 9, "bulletAngularVelocity": 540,
  "segments": [{"start": [2, 3], "end": [-2, 3]}, {"start": [-2, 2], "end": [-2, -2]}],
  "zones": [{"segment": 0, "stretches": 1, "stretch": 0}, {"segment": 1, "stretches": 2, "stretch": 0},
            {"segment": 1, "stretches": 2, "stretch": 1}],
  "levels": [{"canonVelocity": 40, "sizes": [1.0, 0.8]}, {"canonVelocity": -60, "sizes": [0.5, 0.5, 0.5]}]
})";

// Changes the first match only. If `from` is missing the check fails and the text comes back
// unchanged, so an edit of kGood that breaks a case shows up here. EXPECT is needed because ASSERT
// cannot be used in a function that returns a value.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

struct BadData {
  const char* name;
  std::string text;
  const char* mentions;
};

// GoogleTest finds this by its name and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const BadData& c, std::ostream* os) { *os << c.name; }

class FeedingDataTest : public testing::TestWithParam<BadData> {};

TEST(FeedingData, TheShippedDataAndAGoodDocumentLoad) {
  const std::optional<FeedingStages> shipped = FeedingStages::Load();
  ASSERT_TRUE(shipped.has_value());
  EXPECT_EQ(shipped->segments.size(), 4u);
  EXPECT_EQ(shipped->zones.size(), 6u);
  for (const FeedLevel& stage : shipped->levels) EXPECT_LE(stage.sizes.size(), 6u);

  const engine::DataFile file = engine::DataFile::Parse(kGood, "feeding.json");
  const engine::DataReader reader = file.Reader();
  const FeedingStages s = FeedingStages::Read(reader);
  ASSERT_TRUE(reader.Ok()) << reader.FirstError();
  ASSERT_EQ(s.levels.size(), 2u);
  EXPECT_EQ(s.levels[1].canonVelocity, -60);
  // Past the last stage the last one plays again.
  EXPECT_EQ(&s.Stage(5), &s.levels[1]);
  // An index below zero gives the first stage. Addresses are compared, so an equal copy would not
  // pass.
  EXPECT_EQ(&s.Stage(-1), &s.levels[0]);
}

// The result of Read is dropped because errors are kept in the reader. Text that is not JSON at
// all is reported the same way, so one check serves every case.
TEST_P(FeedingDataTest, IsRefusedWithAClearMessage) {
  const engine::DataFile file = engine::DataFile::Parse(GetParam().text, "feeding.json");
  const engine::DataReader reader = file.Reader();
  FeedingStages::Read(reader);
  ASSERT_FALSE(reader.Ok());
  EXPECT_NE(reader.FirstError().find(GetParam().mentions), std::string::npos) << reader.FirstError();
}

const BadData kBad[] = {
    {"NotJson", "{ levels: ", "invalid JSON"},
    {"NoShotSpeed", Replace(kGood, R"("bulletVelocity": 9, )", ""), "bulletVelocity"},
    {"MoreChicksThanZones", Replace(kGood, "[0.5, 0.5, 0.5]", "[0.5, 0.5, 0.5, 0.5]"), "only 3 zones"},
    {"NoChicks", Replace(kGood, "[0.5, 0.5, 0.5]", "[]"), "at least one chick"},
    {"PlatformTooLongForAHalf", Replace(kGood, "[1.0, 0.8]", "[1.0, 1.2]"), "does not fit"},
    {"SecondHalfOfAWholeSegment", Replace(kGood, R"("segment": 0, "stretches": 1, "stretch": 0)",
                                          R"("segment": 0, "stretches": 1, "stretch": 1)"), "below `stretches`"},
    {"ZoneOnAMissingSegment", Replace(kGood, R"("segment": 0, "stretches": 1)", R"("segment": 4, "stretches": 1)"), "segment"},
    {"SegmentOfNoLength", Replace(kGood, R"("end": [-2, 3])", R"("end": [2, 3])"), "lie apart"},
    {"NoStages", Replace(Replace(kGood, R"({"canonVelocity": 40, "sizes": [1.0, 0.8]}, )", ""),
                         R"({"canonVelocity": -60, "sizes": [0.5, 0.5, 0.5]})", ""), "at least one stage"},
    {"SpeedNotANumber", Replace(kGood, R"("canonVelocity": 40)", R"("canonVelocity": "fast")"), "canonVelocity"},
};

INSTANTIATE_TEST_SUITE_P(Cases, FeedingDataTest, testing::ValuesIn(kBad),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace grainfall::test
