/*
 * Passes the menus' online requests on to the game-wide OnlineManager. The manager is looked up
 * again on every call, so a request made while there is none does nothing, or answers 0 for the
 * reward size. Install also gives OnlineServices the callback that opens the in-game leaderboard
 * or achievement screen.
 */
#include "app/OnlineManagerPort.h"

#include "screens/AchievementsScreen.h"
#include "screens/LeaderboardScreen.h"
#include "screens/SkinManager.h"
#include "services/OnlineManager.h"
#include "services/OnlineServices.h"

namespace app {

using grainfall::OnlineManager;

void OnlineManagerPort::Install() {
  // A function static, because OnlinePort is handed its address: the port has to outlive this
  // call.
  static OnlineManagerPort port;
  grainfall::OnlinePort::Set(&port);
  grainfall::OnlineServices::SetScreenOpener([](grainfall::OnlineScreen screen) {
    if (screen == grainfall::OnlineScreen::Leaderboards) {
      grainfall::LeaderboardScreen::OpenInScene();
    } else {
      // Every value other than Leaderboards ends up here, so a further OnlineScreen value would
      // open the achievements until it gets its own branch.
      grainfall::AchievementsScreen::OpenInScene();
    }
  });
}

int OnlineManagerPort::GetRewardSize() {
  OnlineManager* online = OnlineManager::GetInstance();
  return online != nullptr ? online->GetRewardSize() : 0;
}

void OnlineManagerPort::ShowLeaderboards() {
  if (OnlineManager* online = OnlineManager::GetInstance()) online->ShowLeaderboards();
}

void OnlineManagerPort::ShowAchievements() {
  if (OnlineManager* online = OnlineManager::GetInstance()) online->ShowAchievements();
}

void OnlineManagerPort::SaveToGP() {
  if (OnlineManager* online = OnlineManager::GetInstance()) online->SaveToGP();
}

void OnlineManagerPort::BirdUnlockedAchievement() {
  // Without a skin manager the unlocked count is reported as 0.
  grainfall::SkinManager* skins = grainfall::SkinManager::GetInstance();
  if (OnlineManager* online = OnlineManager::GetInstance())
    online->BirdUnlockedAchievement(skins != nullptr ? skins->GetUnlockedSkinsAmount() : 0);
}

void OnlineManagerPort::LevelPassedAchievement(int level) {
  if (OnlineManager* online = OnlineManager::GetInstance()) online->LevelPassedAchievement(level);
}

void OnlineManagerPort::ReportStars(int totalStars) {
  if (OnlineManager* online = OnlineManager::GetInstance()) online->ReportStars(totalStars);
}

}  // namespace app
