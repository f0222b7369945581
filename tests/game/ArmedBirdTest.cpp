/*
 * Plays corn levels with different worn skins and checks the bird's skin and animations in the
 * state snapshot. Wear writes the choice to the stored preferences, PlayLevel then starts a level,
 * and StrikeWhen strikes once the wanted kind of seed is nearest. The preferences are written
 * before the level starts, since nothing here changes the skin of a bird already in play.
 */
#include "tests/game/GameFixture.h"

namespace grainfall::test {
namespace {

using engine::Prefs;

/// The bird in a level wears the skin chosen on the skins screen and carries its weapon.
class ArmedBirdTest : public GameFixture {
 public:
  // Marks the skin unlocked as well as chosen: skin 18 gets both currentSkin = 18 and
  // skinUnlocked18 = 1.
  static void Wear(int skin) {
    Prefs::SetInt("currentSkin", skin);
    Prefs::SetInt("skinUnlocked" + std::to_string(skin), 1);
    Prefs::Save();
  }
  nlohmann::json Bird() const { return Section("bird"); }
};

struct ArmedCase {
  int skin;
  const char* skinName;
  const char* run;      ///< track 1 while running
  const char* strike;   ///< what a strike plays
  int strikeTrack;
};

class WornSkinTest : public ArmedBirdTest, public ::testing::WithParamInterface<ArmedCase> {};

TEST_P(WornSkinTest, TheBirdWearsTheWornSkinAndStrikesWithItsWeapon) {
  const ArmedCase& c = GetParam();
  Wear(c.skin);
  PlayLevel(CornLevels(Ring(12, 0)), 0);
  EXPECT_EQ(Bird()["skin"], c.skinName);
  EXPECT_EQ(Bird()["animation"]["1"], c.run);
  ASSERT_TRUE(StrikeWhen(Is("Good")));
  EXPECT_EQ(Bird()["animation"][std::to_string(c.strikeTrack)], c.strike);
  // On track 0 the strike plays beside the run on track 1; the beak and the knife strike on track
  // 1 and replace the run there.
  if (c.strikeTrack == 0) {
    EXPECT_EQ(Bird()["animation"]["1"], c.run) << "a gun fires while the run goes on";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Skins, WornSkinTest,
    ::testing::Values(ArmedCase{0, "chick", "run", "jump", 1},
                      ArmedCase{18, "army_chick", "run_ak47", "run_ak47_attack", 0},
                      ArmedCase{19, "army_seagull", "run_glock", "run_glock_attack", 0},
                      ArmedCase{20, "army_wrennet", "run_shotgun", "run_shotgun_attack", 0},
                      ArmedCase{21, "army_chicken", "run_knife", "run_knife_attack", 1}));

TEST_F(ArmedBirdTest, AGunDestroysTheBadSeedItHitsAndTheBeakDoesNot) {
  for (const bool armed : {true, false}) {
    SCOPED_TRACE(armed ? "rifle" : "beak");
    // The second pass needs a fresh fixture, because the first one ends with a lost level.
    TearDown();
    SetUp();
    Wear(armed ? 18 : 0);
    PlayLevel(CornLevels(Ring(12, 4)), 0);
    ASSERT_TRUE(StrikeWhen(Is("Bad")));
    EXPECT_TRUE(Controller()["isPaused"].get<bool>()) << "the level is lost either way";
    int eatenBad = 0;
    const nlohmann::json seeds = LevelState()["seeds"];
    for (const auto& seed : seeds)
      if (seed["type"] == "Bad" && seed["state"] == "Eaten") ++eatenBad;
    EXPECT_EQ(eatenBad, armed ? 1 : 0);
    EXPECT_EQ(Bird()["animation"]["1"], armed ? "run_ak47_fail" : "jump_fail");
  }
}

}  // namespace
}  // namespace grainfall::test
