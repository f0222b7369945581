#include <map>

#include "engine/core/DataReader.h"
#include "play/level/LevelCatalog.h"
#include "tests/game/powerups/PowerupFixture.h"

namespace grainfall::test {
namespace {

/// The shipped levels that bring in a power-up or a creature show it plainly.
class TeachingLevelsTest : public PowerupFixture {
 public:
  static nlohmann::json Shipped() { return engine::DataFile::Load("levels.json").Json()["levels"]; }
  /// A count of specials: one number on a ring, one per row on a layered fruit, none where the
  /// fruit has no such seed.
  static int SpecialCount(const nlohmann::json& l, const char* field) {
    if (!l.contains(field)) return 0;
    const nlohmann::json& v = l[field];
    if (!v.is_array()) return v.get<int>();
    int sum = 0;
    for (const auto& row : v) sum += row.get<int>();
    return sum;
  }
  /// What a level brings: "Color", "UFO", "Freeze", "Fire", "GoodInsect", "BadInsect".
  static std::vector<std::string> Features(const nlohmann::json& l) {
    std::vector<std::string> f;
    if (SpecialCount(l, "colorSeedsAmount") > 0) f.push_back("Color");
    const std::string g = l["gameplayChangingSeedType"];
    if (g != "GCST_None") f.push_back(g.substr(5));
    if (l["insectPresent"].get<bool>()) f.push_back(l["insectPrefab"] == "BadInsect" ? "BadInsect" : "GoodInsect");
    return f;
  }
  /// The first level number of each feature.
  static std::map<std::string, int> Introductions(const nlohmann::json& levels) {
    std::map<std::string, int> first;
    for (int n = 0; n < static_cast<int>(levels.size()); ++n)
      for (const std::string& f : Features(levels[static_cast<size_t>(n)])) first.emplace(f, n);
    return first;
  }
  /// Lays shipped level `n` out at clock second `second` and answers the snapshot's level.
  nlohmann::json LayOutShipped(int n, int second) {
    engine::Engine::Get().Reset();
    engine::Engine::Get().SetInputSampler([] { engine::Input::BeginFrame(); });
    engine::Clock::FixSecond(second);
    // The shipped table is read once per test (after the fruit classes it names are registered):
    // a loop over clock seconds would parse it for every layout.
    if (shippedLevels_) {
      RegisterGameScenes(*shippedLevels_);
    } else {
      EXPECT_TRUE(RegisterGameScenes());
      shippedLevels_ = LevelCatalog::Load();
    }
    Gameplay::StartStraightIntoLevel(n);
    EXPECT_TRUE(engine::Engine::Get().LoadSceneNow("Scene1"));
    Frames(1);
    return LevelState();
  }

 private:
  std::optional<std::vector<LevelEntry>> shippedLevels_;
};

TEST_F(TeachingLevelsTest, EachNewThingComesAloneWithoutFog) {
  const nlohmann::json levels = Shipped();
  const auto first = Introductions(levels);
  for (const char* f : {"Color", "UFO", "Freeze", "Fire", "GoodInsect", "BadInsect"}) {
    ASSERT_TRUE(first.count(f)) << f << " never comes";
    const nlohmann::json& l = levels[static_cast<size_t>(first.at(f))];
    EXPECT_EQ(Features(l), std::vector<std::string>{f}) << "level " << first.at(f) << " brings " << f;
    EXPECT_FALSE(l["hasFog"].get<bool>()) << "level " << first.at(f) << " brings " << f;
  }
  EXPECT_LT(first.at("GoodInsect"), first.at("BadInsect")) << "a good insect is met before a bad one";
  EXPECT_EQ(levels[static_cast<size_t>(first.at("GoodInsect"))]["insectPrefab"], "TutorInsect");
  // Worms come first on level 1, where their arrow shows: the worm card there, and bad seeds to hide in.
  EXPECT_EQ(levels[1]["tutorialType"], "TT_Worm");
  EXPECT_GE(levels[1]["badSeedsAmount"].get<int>(), 1);
  EXPECT_EQ(levels[0]["tutorialType"], "TT_GoodAndBad");
}

TEST_F(TeachingLevelsTest, TheFirstPistachioShowsOnlyOpenNutsForItsFirstPass) {
  // A closed nut ends the level: the level that brings the pistachio starts every nut open and
  // turns so slowly that none closes before the bird has been once round.
  const nlohmann::json levels = Shipped();
  int first = -1;
  for (int n = 0; n < static_cast<int>(levels.size()) && first < 0; ++n)
    if (levels[static_cast<size_t>(n)]["class"] == "Pistachio") first = n;
  ASSERT_GE(first, 0);
  for (int second : {0, 29, 59}) {
    LayOutShipped(first, second);
    Seconds(5);
    for (const auto& nut : nlohmann::json(LevelState()["seeds"]))
      EXPECT_TRUE(nut["isOpened"].get<bool>()) << "level " << first << ", second " << second;
  }
}

TEST_F(TeachingLevelsTest, TheWormCardLevelSendsItsWorms) {
  // The other cards hold a corn's worms back; the worm's own card must not.
  EXPECT_EQ(LayOutShipped(1, 7)["wormCounter"], 3);
  EXPECT_EQ(LayOutShipped(2, 7)["wormCounter"], 0) << "the bomb card's level sends no worms";
}

TEST_F(TeachingLevelsTest, TheIntroducedSeedIsLaidOutWhateverTheClockSecond) {
  const auto first = Introductions(Shipped());
  for (const char* seed : {"Color", "UFO", "Freeze", "Fire"}) {
    for (int second = 0; second < 60; ++second) {
      const nlohmann::json seeds = LayOutShipped(first.at(seed), second)["seeds"];
      const bool found = std::any_of(seeds.begin(), seeds.end(), [&](const nlohmann::json& s) { return s["type"] == seed; });
      EXPECT_TRUE(found) << seed << " missing from level " << first.at(seed) << " at second " << second;
    }
  }
}

TEST_F(TeachingLevelsTest, TheFirstInsectArrivesWithItsArrow) {
  const int n = Introductions(Shipped()).at("GoodInsect");
  LayOutShipped(n, 7);
  Seconds(1);
  const nlohmann::json bug = LevelState()["insect"];
  ASSERT_TRUE(bug["present"].get<bool>());
  EXPECT_TRUE(bug["isGood"].get<bool>());
  EXPECT_TRUE(bug["arrow"].get<bool>());
}

}  // namespace
}  // namespace grainfall::test
