/*
 * Checks which skins a player owns, wears and can afford, and that this state survives a restart
 * of the app. Most tests load the main scene, change the manager and compare its answers with the
 * stored preferences; Restarted then rebuilds the engine, so that only what was saved can come
 * back. Tests that depend on prices register a catalogue of their own, while one test checks the
 * shipped catalogue against the bird rig.
 */
#include "screens/SkinManager.h"

#include <algorithm>
#include <set>

#include "art/BirdRig.h"

#include "engine/core/Log.h"
#include "tests/game/GameFixture.h"

namespace grainfall::test {
namespace {

using engine::Prefs;

class SkinManagerTest : public GameFixture {
 protected:
  /// The manager built fresh from the saved preferences, as after a restart of the app.
  SkinManager& Restarted() {
    // The reset drops the running engine but not the saved preferences. The input sampler is set
    // again before the scene loads, and references to the manager from before this call must not
    // be used after it.
    engine::Engine::Get().Reset();
    engine::Engine::Get().SetInputSampler([] { engine::Input::BeginFrame(); });
    LoadMainScene(CornLevels(OneSeed()));
    return *SkinManager::GetInstance();
  }
  // Earns the difference to the current balance, which may be negative: from 100 to 149 it adds
  // 49.
  static void SetCoins(int coins) { MainManager::GetInstance()->CoinsEarned(coins - MainManager::GetInstance()->GetCoins()); }
  /// A catalogue where every skin costs far more than any test balance, except those given.
  static std::vector<SkinManager::Entry> Priced(std::initializer_list<std::pair<int, int>> cheap) {
    // Starts with every skin at 100000 and then lowers the listed ones. An index must be below
    // skinsCount, since it is not checked.
    std::vector<SkinManager::Entry> c(SkinManager::skinsCount, SkinManager::Entry{"plain", 100000});
    for (auto [index, price] : cheap) c[index].price = price;
    return c;
  }
};

TEST_F(SkinManagerTest, AFreshInstallOwnsSkinsZeroAndEighteen) {
  LoadMainScene(CornLevels(OneSeed()));
  SkinManager& skins = *SkinManager::GetInstance();
  EXPECT_EQ(skins.GetUnlockedSkinsAmount(), 2);
  for (int i = 0; i < SkinManager::skinsCount; ++i) EXPECT_EQ(skins.IsSkinUnlocked(i), i == 0 || i == 18) << i;
  EXPECT_EQ(skins.GetCurrentSkin(), 0);
  EXPECT_EQ(skins.GetCurrentWeaponType(), WT_Beak);
  const nlohmann::json table = Section("skins");
  EXPECT_EQ(table["currentSkin"], 0);
  ASSERT_EQ(table["skins"].size(), 22u);
  EXPECT_EQ(table["skins"][18]["owned"], true);
  EXPECT_EQ(table["skins"][17]["owned"], false);
}

TEST_F(SkinManagerTest, TheShippedCatalogueHasTwentyTwoNamedSkinsWithTheFourArmedBirds) {
  engine::LogCapture log;
  const std::vector<SkinManager::Entry> catalogue = SkinManager::LoadCatalogue();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  ASSERT_EQ(catalogue.size(), 22u);
  int armed = 0;
  const std::vector<std::string>& rigSkins = art::BirdSkinNames();
  for (const auto& e : catalogue) {
    armed += SkinManager::GetWeaponTypeOfName(e.name) != WT_Beak;
    // A catalogue name unknown to the rig would leave the shop with a bird that has no look of its
    // own to wear.
    EXPECT_NE(std::find(rigSkins.begin(), rigSkins.end(), e.name), rigSkins.end()) << e.name << " is no skin of the bird rig";
  }
  EXPECT_EQ(armed, 4);
}

struct WeaponCase {
  const char* name;
  WeaponType weapon;
};
class WeaponByNameTest : public ::testing::TestWithParam<WeaponCase> {};
// The cases include near matches: "army_chick" carries a rifle but the longer "army_chicken" a
// knife, and "army" alone keeps the beak. Matching on the beginning of a name would therefore be
// wrong.
TEST_P(WeaponByNameTest, TheSkinNameChoosesTheWeapon) {
  EXPECT_EQ(SkinManager::GetWeaponTypeOfName(GetParam().name), GetParam().weapon);
}
INSTANTIATE_TEST_SUITE_P(Names, WeaponByNameTest,
                         ::testing::Values(WeaponCase{"army_chick", WT_Rifle}, WeaponCase{"army_seagull", WT_Pistol},
                                           WeaponCase{"army_wrennet", WT_ShotGun}, WeaponCase{"army_chicken", WT_Knife},
                                           WeaponCase{"army", WT_Beak}, WeaponCase{"default", WT_Beak}),
                         [](const ::testing::TestParamInfo<WeaponCase>& info) { return std::string(info.param.name); });

TEST_F(SkinManagerTest, VideoCountersSurviveARestart) {
  LoadMainScene(CornLevels(OneSeed()));
  SkinManager::GetInstance()->VideoWatchedForVideoSkin(4);
  SkinManager::GetInstance()->VideoWatchedForVideoSkin(4);
  SkinManager::GetInstance()->VideoWatchedForVideoSkin(12);
  SkinManager& again = Restarted();
  // Skin 4 needs five videos, so two watched leave 3; skin 12 needs three, so one leaves 2. Skins
  // 2 and 14 are untouched, and -1 marks a skin that is not won by videos.
  EXPECT_EQ(again.GetVideosLeftForVideoSkin(4), 3);
  EXPECT_EQ(again.GetVideosLeftForVideoSkin(12), 2);
  EXPECT_EQ(again.GetVideosLeftForVideoSkin(2), 1);
  EXPECT_EQ(again.GetVideosLeftForVideoSkin(14), 3);
  EXPECT_EQ(again.GetVideosLeftForVideoSkin(3), -1);
  // Watches the three videos still missing; the skin must be locked before each one, the last
  // included.
  for (int left = 3; left > 0; --left) {
    EXPECT_FALSE(again.IsSkinUnlocked(4));
    again.VideoWatchedForVideoSkin(4);
  }
  EXPECT_TRUE(again.IsSkinUnlocked(4)) << "the fifth video unlocks skin 4";
  EXPECT_TRUE(Restarted().IsSkinUnlocked(4));
}

TEST_F(SkinManagerTest, CanBuyNewBirdAnswersOncePerNewHigherAffordableBird) {
  SkinManager::RegisterResource(Priced({{3, 50}, {7, 80}, {9, 150}, {12, 1}}));
  // An empty scene keeps the menus out, so nothing but this test asks the question, whose answer
  // changes what is stored.
  engine::Engine::Get().Scenes().Register("Empty", [](engine::Scene&) {});
  ASSERT_TRUE(engine::Engine::Get().LoadSceneNow("Empty"));
  MainManager::RegisterResource();
  SetCoins(100);
  SkinManager& skins = *SkinManager::GetInstance();
  EXPECT_TRUE(skins.CanBuyNewBird());
  // With 100 coins both skin 3 (50) and skin 7 (80) can be bought; the higher one is remembered,
  // so asking again gives false.
  EXPECT_EQ(Prefs::GetInt("couldBuyEver"), 7) << "video skin 12 never counts, whatever its price";
  EXPECT_FALSE(skins.CanBuyNewBird());
  // One coin short of skin 9 at 150. At exactly 150 it counts as affordable, and 9 is above the
  // remembered 7, so the answer is true once more.
  SetCoins(149);
  EXPECT_FALSE(skins.CanBuyNewBird());
  SetCoins(150);
  EXPECT_TRUE(skins.CanBuyNewBird());
  EXPECT_EQ(Prefs::GetInt("couldBuyEver"), 9);
  EXPECT_FALSE(skins.CanBuyNewBird());
}

TEST_F(SkinManagerTest, WornSkinAndOwnershipAreSavedAtOnce) {
  LoadMainScene(CornLevels(OneSeed()));
  SkinManager& skins = *SkinManager::GetInstance();
  skins.UnlockSkin(19);
  skins.SetCurrentSkin(19);
  EXPECT_EQ(skins.GetCurrentSkinName(), "army_seagull");
  EXPECT_EQ(skins.GetCurrentWeaponType(), WT_Pistol);
  EXPECT_EQ(Prefs::GetInt("skinUnlocked19"), 1);
  // Unlocking skin 19 also writes a 0 for skins not owned; the default of -1 tells that written 0
  // from an absent key.
  EXPECT_EQ(Prefs::GetInt("skinUnlocked3", -1), 0);
  SkinManager& again = Restarted();
  EXPECT_EQ(again.GetCurrentSkin(), 19);
  EXPECT_EQ(again.GetCurrentWeaponType(), WT_Pistol);
  EXPECT_EQ(again.GetUnlockedSkinsAmount(), 3);
}

TEST_F(SkinManagerTest, RandomUnlockedSkinIsAlwaysOwnedAndCoversEveryOwnedSkin) {
  LoadMainScene(CornLevels(OneSeed()));
  SkinManager& skins = *SkinManager::GetInstance();
  skins.UnlockSkin(5);
  std::set<int> seen;
  // If the draw is even, the chance that 300 tries miss one of three skins is negligible.
  // Comparing whole sets also proves that no unowned skin was drawn.
  for (int i = 0; i < 300; ++i) seen.insert(skins.GetRandomUnlockedSkin());
  EXPECT_EQ(seen, (std::set<int>{0, 5, 18}));
}

TEST_F(SkinManagerTest, ABrokenSavedSkinIndexWearsSkinZero) {
  // Valid indexes run from 0 to 21. The bad value is stored before the scene loads, and the log
  // capture must be in place by then too, because the warning comes while loading.
  Prefs::SetInt("currentSkin", 99);
  engine::LogCapture log;
  LoadMainScene(CornLevels(OneSeed()));
  EXPECT_EQ(SkinManager::GetInstance()->GetCurrentSkin(), 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "currentSkin 99"));
}

}  // namespace
}  // namespace grainfall::test
