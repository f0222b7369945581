// Every level shows the bad and special seeds its template promises, whatever the clock second it is
// laid out in; a template asking for more than its fruit has room for is refused at load.
#include <map>
#include <numeric>

#include "engine/core/DataReader.h"
#include "play/level/LevelCatalog.h"
#include "tests/game/GameFixture.h"

namespace grainfall::test {
namespace {

/// The fields every level entry needs, for a fruit of `className` with `seeds` seeds.
nlohmann::json PromiseEntry(const std::string& className, int seeds, int bad) {
  nlohmann::json entry = {{"class", className},         {"seedsAmount", seeds},  {"badSeedsAmount", bad},
                          {"bombsAmount", 0},           {"radius", 2.0},         {"speed", -40},
                          {"henSpeed", 70},             {"insectPresent", false}, {"tutorialType", "TT_None"},
                          {"timeFor2Stars", 20.0},      {"timeFor3Stars", 10.0}, {"hasFog", false},
                          {"gameplayChangingSeedType", "GCST_None"}};
  if (className == "Corn") entry.update({{"laserSeedsAmount", 0}, {"colorSeedsAmount", 0}, {"seedPrefab", "CornSeed"},
                                         {"insectPrefab", "GoodInsect"}, {"laserPrefab", "LaserBeam"},
                                         {"laserPrefabBoom", "LaserBoom"}, {"middle", "corn/middle"}, {"back", "corn/back"}});
  if (className == "Watermelon")
    entry.update({{"goodSeedsColors", {"#ff4d5e", "#f2385a"}}, {"badSeedsColors", {"#3a2f36", "#2f3a44"}}});
  return entry;
}

nlohmann::json PromiseMerged(nlohmann::json entry, const nlohmann::json& fields) {
  entry.update(fields);
  return entry;
}

/// A count of the entry that may be one number or one per row.
int PromiseTotal(const nlohmann::json& entry, const char* field) {
  if (!entry.contains(field)) return 0;
  const nlohmann::json& value = entry[field];
  if (!value.is_array()) return value.get<int>();
  return std::accumulate(value.begin(), value.end(), 0, [](int sum, const nlohmann::json& v) { return sum + v.get<int>(); });
}

/// Reads a table of these entries as the game reads its level data; the first error or "".
std::string ReadPromiseTable(const std::vector<nlohmann::json>& entries, std::vector<LevelEntry>* levels = nullptr) {
  RegisterGameScenes(std::vector<LevelEntry>{});  // the fruit classes the data names
  nlohmann::json doc = {{"levels", entries}};
  engine::DataFile file = engine::DataFile::Parse(doc.dump(), "fixture.json");
  engine::DataReader reader = file.Reader();
  std::vector<LevelEntry> read = LevelCatalog::Read(reader, 1, LevelCatalog::kLevelCount);
  if (levels != nullptr) *levels = std::move(read);
  return reader.FirstError();
}

struct PromiseCase {
  const char* name;
  nlohmann::json entry;
};

class PromisedSpecialsTest : public GameFixture, public ::testing::WithParamInterface<PromiseCase> {};

// Each template below used to come short in some seconds: a random bad seed took the colour
// place, the spacing test found no room in its draws, a special landed next to the power-up
// seed across the ring's seam, on the pod's missing last pea, or on another special's place;
// a bad seed drawn on the missing last pea was lost.
TEST_P(PromisedSpecialsTest, EveryClockSecondLaysOutWhatTheTemplatePromises) {
  const nlohmann::json& entry = GetParam().entry;
  std::vector<LevelEntry> one;
  ASSERT_EQ(ReadPromiseTable({entry}, &one), "");
  ASSERT_EQ(one.size(), 1u);
  const std::string powerUp = entry["gameplayChangingSeedType"] == "GCST_UFO"      ? "UFO"
                              : entry["gameplayChangingSeedType"] == "GCST_Freeze" ? "Freeze"
                              : entry["gameplayChangingSeedType"] == "GCST_Fire"   ? "Fire"
                                                                                   : "";
  for (int second = 0; second < 60; ++second) {
    engine::Engine::Get().Reset();
    engine::Engine::Get().SetInputSampler([] { engine::Input::BeginFrame(); });
    engine::Clock::FixSecond(second);
    RegisterGameScenes(std::vector<LevelEntry>(Gameplay::levelsCount, one.front()));
    Gameplay::StartStraightIntoLevel(0);
    ASSERT_TRUE(engine::Engine::Get().LoadSceneNow("Scene1"));
    Frames(1);
    const nlohmann::json level = LevelState();
    std::map<std::string, int> count;
    for (const nlohmann::json& seed : level["seeds"]) ++count[seed["type"].get<std::string>()];
    const std::string at = "second " + std::to_string(second);
    EXPECT_EQ(count["Bomb"], PromiseTotal(entry, "bombsAmount") + PromiseTotal(entry, "bombsOnRadiuses")) << at;
    EXPECT_EQ(count["Laser"], PromiseTotal(entry, "laserSeedsAmount")) << at;
    EXPECT_EQ(count["Color"], PromiseTotal(entry, "colorSeedsAmount")) << at;
    const char* badField = entry.contains("badSeedsOnRadiuses") ? "badSeedsOnRadiuses" : "badSeedsAmount";
    // The bad neighbours of the specials may pass the count asked for; never fewer are laid out.
    EXPECT_GE(count["Bad"], PromiseTotal(entry, badField)) << at;
    if (!powerUp.empty()) {
      EXPECT_EQ(count[powerUp], 1) << at;
    }
    EXPECT_GT(count["Good"], 0) << at;
  }
}

const nlohmann::json kPromisePods = {{{-2.0, -1.2}, {-1.0, -1.8}, {0.0, -1.2}, {1.0, -0.7}, {2.0, -1.2}},
                                 {{1.97, 0.513}, {0.898, 1.809}, {0.0, 2.0}, {-0.898, 1.809}, {-1.97, 0.513}}};

INSTANTIATE_TEST_SUITE_P(
    Fruits, PromisedSpecialsTest,
    ::testing::Values(
        PromiseCase{"cornColourDrawnBad", PromiseMerged(PromiseEntry("Corn", 17, 4), {{"bombsAmount", 1}, {"colorSeedsAmount", 1}})},
        PromiseCase{"cornTwoColours", PromiseMerged(PromiseEntry("Corn", 16, 3), {{"colorSeedsAmount", 2}})},
        PromiseCase{"cornFullRing", PromiseMerged(PromiseEntry("Corn", 20, 8), {{"bombsAmount", 2}, {"laserSeedsAmount", 1},
                                                                         {"colorSeedsAmount", 1}})},
        PromiseCase{"cornPowerUpAndBombs", PromiseMerged(PromiseEntry("Corn", 12, 6), {{"bombsAmount", 2},
                                                                                {"gameplayChangingSeedType", "GCST_UFO"}})},
        PromiseCase{"cherryFullRing", PromiseMerged(PromiseEntry("Shrink", 22, 6), {{"bombsAmount", 2}, {"laserSeedsAmount", 1},
                                                                             {"colorSeedsAmount", 1},
                                                                             {"speedMultiplicator", 2.5}})},
        PromiseCase{"peaPastTheLastPea", PromiseMerged(PromiseEntry("Pea", 15, 4), {{"bombsAmount", 2},
                                                                             {"gameplayChangingSeedType", "GCST_Fire"},
                                                                             {"peaSpeed", 0.6}, {"pods", kPromisePods}})},
        PromiseCase{"peaBadPastTheLastPea", PromiseMerged(PromiseEntry("Pea", 11, 2), {{"peaSpeed", 0.6}, {"pods", kPromisePods}})},
        PromiseCase{"garnetPowerUpAndBomb",
                    PromiseMerged(PromiseEntry("Garnet", 28, 5), {{"gameplayChangingSeedType", "GCST_Freeze"},
                                                           {"seedsOnRadiuses", {16, 12}}, {"badSeedsOnRadiuses", {3, 2}},
                                                           {"bombsOnRadiuses", {2, 0}}, {"laserSeedsAmount", {0, 1}},
                                                           {"colorSeedsAmount", {1, 1}}})},
        PromiseCase{"watermelonTwoColours",
                    PromiseMerged(PromiseEntry("Watermelon", 19, 4), {{"seedsOnRadiuses", {10, 9}}, {"badSeedsOnRadiuses", {2, 2}},
                                                               {"bombsOnRadiuses", {1, 0}}, {"laserSeedsAmount", {0, 0}},
                                                               {"colorSeedsAmount", {1, 2}}, {"angleAmplitude", 55}})}),
    [](const auto& info) { return std::string(info.param.name); });

struct OverFullCase {
  const char* name;
  nlohmann::json entry;
  const char* field;  ///< the field the error names
};

class OverFullTemplateTest : public GameFixture, public ::testing::WithParamInterface<OverFullCase> {};

TEST_P(OverFullTemplateTest, IsRefusedNamingTheLevelAndTheField) {
  const nlohmann::json fine = PromiseEntry("Corn", 12, 3);
  const std::string error = ReadPromiseTable({fine, GetParam().entry});
  EXPECT_NE(error.find("/levels/1 "), std::string::npos) << error;
  EXPECT_NE(error.find(std::string("`") + GetParam().field + "`"), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Fruits, OverFullTemplateTest,
    ::testing::Values(
        // A ring of 16 keeps one place free and holds three more, four places apart.
        OverFullCase{"cornRing", PromiseMerged(PromiseEntry("Corn", 16, 8), {{"bombsAmount", 2}, {"laserSeedsAmount", 1},
                                                                      {"colorSeedsAmount", 1}}),
                     "colorSeedsAmount"},
        OverFullCase{"cornBombsAlone", PromiseMerged(PromiseEntry("Corn", 10, 4), {{"bombsAmount", 2}}), "bombsAmount"},
        // With the power-up seed anywhere on a ring of 12, two more places four apart are left.
        OverFullCase{"cherryWithPowerUp", PromiseMerged(PromiseEntry("Shrink", 12, 6), {{"bombsAmount", 1}, {"laserSeedsAmount", 1},
                                                                                 {"colorSeedsAmount", 1},
                                                                                 {"gameplayChangingSeedType", "GCST_UFO"},
                                                                                 {"speedMultiplicator", 2.5}}),
                     "colorSeedsAmount"},
        // Two pods of 7 lay out 14 of the 15 peas.
        OverFullCase{"peaBombs", PromiseMerged(PromiseEntry("Pea", 15, 6), {{"bombsAmount", 3}, {"peaSpeed", 0.6}, {"pods", kPromisePods}}),
                     "bombsAmount"},
        OverFullCase{"peaLaser", PromiseMerged(PromiseEntry("Pea", 14, 4), {{"laserSeedsAmount", 1}, {"peaSpeed", 0.6}, {"pods", kPromisePods}}),
                     "laserSeedsAmount"},
        OverFullCase{"garnetRing", PromiseMerged(PromiseEntry("Garnet", 20, 4), {{"seedsOnRadiuses", {12, 7}}, {"badSeedsOnRadiuses", {2, 2}},
                                                                          {"bombsOnRadiuses", {1, 2}}, {"laserSeedsAmount", {0, 0}},
                                                                          {"colorSeedsAmount", {0, 0}}}),
                     "bombsOnRadiuses"},
        OverFullCase{"watermelonBombsAmount",
                     PromiseMerged(PromiseEntry("Watermelon", 19, 4), {{"bombsAmount", 1}, {"seedsOnRadiuses", {10, 9}},
                                                                {"badSeedsOnRadiuses", {2, 2}}, {"bombsOnRadiuses", {0, 0}},
                                                                {"laserSeedsAmount", {0, 0}}, {"colorSeedsAmount", {0, 0}},
                                                                {"angleAmplitude", 55}}),
                     "bombsAmount"},
        OverFullCase{"watermelonPowerUp",
                     PromiseMerged(PromiseEntry("Watermelon", 19, 4), {{"gameplayChangingSeedType", "GCST_Fire"},
                                                                {"seedsOnRadiuses", {10, 9}}, {"badSeedsOnRadiuses", {2, 2}},
                                                                {"bombsOnRadiuses", {0, 0}}, {"laserSeedsAmount", {0, 0}},
                                                                {"colorSeedsAmount", {0, 0}}, {"angleAmplitude", 55}}),
                     "gameplayChangingSeedType"}),
    [](const auto& info) { return std::string(info.param.name); });

class RingRoomTest : public GameFixture {};

TEST_F(RingRoomTest, ARingFilledToItsRoomIsAccepted) {
  // A ring of 20 or 22 keeps its top free and holds four specials four places apart.
  EXPECT_EQ(ReadPromiseTable({PromiseMerged(PromiseEntry("Corn", 22, 8), {{"bombsAmount", 2}, {"laserSeedsAmount", 1},
                                                                   {"colorSeedsAmount", 1}})}),
            "");
  EXPECT_EQ(ReadPromiseTable({PromiseMerged(PromiseEntry("Corn", 20, 8), {{"bombsAmount", 2}, {"laserSeedsAmount", 1},
                                                                   {"colorSeedsAmount", 1}})}),
            "");
}

}  // namespace
}  // namespace grainfall::test
