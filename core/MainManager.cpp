/*
 * Holds the coin balance in memory, writing each change through to the preferences, and carries a
 * restart target from one scene to the next. The balance belongs to the instance and is read when
 * it wakes. The target is static, so it can be set and collected without an instance, and
 * collecting it empties it.
 */
#include "core/MainManager.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "core/CoinGainDisplay.h"
#include "core/MusicManager.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace grainfall {

void MainManager::Awake() { LoadFromSaves(); }

void MainManager::LoadFromSaves() { coins = engine::Prefs::HasKey("coins") ? engine::Prefs::GetInt("coins") : 0; }

void MainManager::CoinsEarned(int earned) {
  // Besides skipping empty gains, this keeps max - earned below from overflowing, which a negative
  // amount would cause.
  if (earned <= 0) return;
  // Runs before the balance changes, so GetCoins still gives the old figure during these calls.
  PlayGainAnimation(earned);
  // The purse is full at the largest count a save can hold: it never wraps to a debt.
  if (coins > std::numeric_limits<int>::max() - earned) {
    engine::Log::Warning("coins: the purse is full at " + std::to_string(std::numeric_limits<int>::max()) + "; " +
                         std::to_string(earned) + " more coins are not counted");
    // With 2147483645 coins and 5 earned, the limit is 2147483642, so the balance stops at
    // 2147483647.
    coins = std::numeric_limits<int>::max();
  } else {
    coins += earned;
  }
  StoreCoins();
}

void MainManager::PlayGainAnimation(int earned) {
  CoinGainDisplay* bar = CoinGainDisplay::InScene();
  if (bar == nullptr) return;
  switch (earned) {
    case 1: bar->PlusOne(); break;
    case 3: bar->PlusThree(); break;
    case 5: bar->PlusFive(); break;
    case 10: bar->PlusTen(); break;
    default: break;  // other amounts change the figure without a show
  }
}

void MainManager::CoinsSpent(int spent) {
  coins -= spent;
  StoreCoins();
}

void MainManager::StoreCoins() {
  engine::Prefs::SetInt("coins", coins);
  engine::Prefs::Save();
}

RestartType MainManager::GetCurrentRestartType() {
  RestartType taken = currentRestartType;
  currentRestartType = RT_None;
  return taken;
}

const char* MainManager::SceneOf(RestartType restartType) {
  switch (restartType) {
    case RT_Football: return "Football";
    case RT_Feeding: return "Feeding";
    default: return "Scene1";
  }
}

bool MainManager::Restart(RestartType restartType) {
  engine::Time::timeScale = 1;
  // A freeze or fire may have bent the music; the next scene starts at the normal pitch.
  if (Resources::Load(MusicManager::kTypeName) != nullptr)
    if (MusicManager* music = MusicManager::GetInstance()) music->SetPitch(1);
  // Set before the load, so that the target is already there when the new scene starts. A failed
  // load takes it back, or a later scene would collect a stale one.
  currentRestartType = restartType;
  if (engine::SceneManager::LoadScene(SceneOf(restartType))) return true;
  currentRestartType = RT_None;
  return false;
}

void MainManager::WriteSnapshot(nlohmann::json& root) const { root["coins"] = coins; }

void MainManager::RegisterResource() {
  // The key is the name GetInstance loads, and the component added here is the one it searches for
  // in the copy.
  Resources::Register(kTypeName, engine::Template{kTypeName, [](engine::Node* parent) {
                                                    engine::Node* node = engine::Node::Create(kTypeName, parent);
                                                    node->AddComponent<MainManager>();
                                                    return node;
                                                  }});
}

}  // namespace grainfall
