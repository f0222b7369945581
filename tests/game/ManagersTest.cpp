/*
 * Checks game-wide state that outlives a single scene: the main manager, the restart request, time
 * scale, the coin balance and a two-key map. Most cases load a scene from a one-seed level table,
 * act through the manager and read the result from the manager, the preference store or the
 * reported state. Coins live both in the manager and under the "coins" key, so a balance placed in
 * the store beforehand has to go in before the scene loads.
 */
#include <limits>

#include "core/MainManager.h"
#include "core/MultiKeyDictionary.h"
#include "engine/core/Log.h"
#include "tests/game/GameFixture.h"

namespace grainfall::test {
namespace {

using engine::Prefs;

class ManagersTest : public GameFixture {};

// A failed lookup is not remembered: each ask tries again and logs again, so two asks give two
// errors. Neither leaves an empty holder node behind in the kept scene.
TEST_F(ManagersTest, AMissingManagerResourceIsLoggedOnEveryAsk) {
  Resources::Clear();
  engine::LogCapture log;
  EXPECT_EQ(MainManager::GetInstance(), nullptr);
  EXPECT_EQ(MainManager::GetInstance(), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Prefab for game manager MainManager is not found"));
  EXPECT_EQ(engine::Engine::Get().KeptScene().FindIncludingInactive("GameManagers"), nullptr);
}

TEST_F(ManagersTest, GameManagerSurvivesSceneLoadsUnderOneHolder) {
  LoadMainScene(CornLevels(OneSeed()));
  Frames(1);
  MainManager* first = MainManager::GetInstance();
  ASSERT_NE(first, nullptr);
  // The reference must be taken before the restart, because it shows that the old controller died
  // and was not merely replaced.
  engine::Ref<Gameplay> firstController(Gameplay::Instance());
  MainManager::Restart(RT_Levels);
  Frames(2);
  EXPECT_EQ(MainManager::GetInstance(), first);
  EXPECT_NE(Gameplay::Instance(), nullptr);
  EXPECT_FALSE(firstController) << "the first scene's controller is gone";
  EXPECT_FALSE(Gameplay::Instance()->IsDestroyPending()) << "the new scene's controller answers";
  int holders = 0;
  engine::Engine::Get().KeptScene().ForEachNode([&](engine::Node& n) {
    holders += n.GetName() == "GameManagers";
    return true;
  });
  EXPECT_EQ(holders, 1);
  EXPECT_TRUE(Section("screens")["levelScreen"].get<bool>());
}

// Reading the restart type also clears it, so the second read gives RT_None and a later scene load
// cannot act on an old request.
TEST_F(ManagersTest, RestartTargetIsReadOnce) {
  LoadMainScene(CornLevels(OneSeed()));
  MainManager::Restart(RT_Levels);
  EXPECT_EQ(MainManager::GetCurrentRestartType(), RT_Levels);
  EXPECT_EQ(MainManager::GetCurrentRestartType(), RT_None);
}

TEST_F(ManagersTest, RestartBringsNormalTimeBack) {
  LoadMainScene(CornLevels(OneSeed()));
  engine::Time::timeScale = 0.5f;
  MainManager::Restart(RT_None);
  EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

// `stored` tells whether the "coins" key exists afterwards. Zero and negative earnings leave the
// balance at 0 and write no key.
struct CoinCase {
  int earned;
  int balance;
  bool stored;
};

class CoinsTest : public ManagersTest, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(CoinsTest, EarningsAreStoredAtOnce) {
  LoadMainScene(CornLevels(OneSeed()));
  MainManager::GetInstance()->CoinsEarned(GetParam().earned);
  EXPECT_EQ(MainManager::GetInstance()->GetCoins(), GetParam().balance);
  EXPECT_EQ(Prefs::HasKey("coins"), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Amounts, CoinsTest,
                         ::testing::Values(CoinCase{2, 2, true}, CoinCase{10, 10, true}, CoinCase{0, 0, false},
                                           CoinCase{-5, 0, false}));

TEST_F(ManagersTest, BalanceIsReadFromTheStore) {
  Prefs::SetInt("coins", 42);
  LoadMainScene(CornLevels(OneSeed()));
  Frames(1);
  EXPECT_EQ(Section("coins"), 42);
  MainManager::GetInstance()->CoinsSpent(40);
  EXPECT_EQ(Prefs::GetInt("coins"), 2);
}

TEST_F(ManagersTest, AFullPurseStaysFullInsteadOfWrapping) {
  constexpr int kMost = std::numeric_limits<int>::max();
  Prefs::SetInt("coins", kMost - 3);
  LoadMainScene(CornLevels(OneSeed()));
  Frames(1);
  engine::LogCapture log;
  // The sum would pass the largest int by 7, so the balance stops at the limit.
  MainManager::GetInstance()->CoinsEarned(10);  // a daily bonus on a nearly full purse
  EXPECT_EQ(MainManager::GetInstance()->GetCoins(), kMost);
  EXPECT_EQ(Prefs::GetInt("coins"), kMost);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the purse is full"));
  MainManager::GetInstance()->CoinsEarned(1);
  EXPECT_EQ(Prefs::GetInt("coins"), kMost);
}

TEST(MultiKeyDictionaryTest, IndexerCreatesAndContainsKeyDoesNot) {
  MultiKeyDictionary<std::string, int, float> d;
  EXPECT_FALSE(d.ContainsKey("a", 1));
  EXPECT_TRUE(d.empty());
  d["a"][1] = 2.5f;
  // The second lookup misses under an existing first key, and the size must still be 1 after it.
  EXPECT_TRUE(d.ContainsKey("a", 1));
  EXPECT_FALSE(d.ContainsKey("a", 2));
  EXPECT_EQ(d.size(), 1u);
}

}  // namespace
}  // namespace grainfall::test
