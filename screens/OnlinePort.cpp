#include "screens/OnlinePort.h"

#include "engine/core/Log.h"
#include "core/Resources.h"
#include "screens/SkinManager.h"
#include "services/OnlineManager.h"

namespace grainfall {

namespace {

/// No online services in this build or this run: nothing is due, nothing is reported.
class OfflineServices final : public OnlinePort {
 public:
  int GetRewardSize() override { return 0; }
  void ShowLeaderboards() override { engine::Log::Info("Leaderboards are not available offline"); }
  void ShowAchievements() override { engine::Log::Info("Achievements are not available offline"); }
  void SaveToGP() override {}
  void BirdUnlockedAchievement() override {}
};

OfflineServices& Offline() {
  // Built on first use and kept until the program ends, so a reference from Get stays valid.
  static OfflineServices offline;
  return offline;
}

/// The game's online manager; offline when its resource is missing.
class ManagerServices final : public OnlinePort {
 public:
  int GetRewardSize() override {
    // The instance is looked up and checked in each call: with none, the reward falls back to 0
    // and the other calls do nothing.
    OnlineManager* m = OnlineManager::GetInstance();
    return m != nullptr ? m->GetRewardSize() : Offline().GetRewardSize();
  }
  void ShowLeaderboards() override {
    if (OnlineManager* m = OnlineManager::GetInstance()) m->ShowLeaderboards();
  }
  void ShowAchievements() override {
    if (OnlineManager* m = OnlineManager::GetInstance()) m->ShowAchievements();
  }
  void SaveToGP() override {
    if (OnlineManager* m = OnlineManager::GetInstance()) m->SaveToGP();
  }
  void BirdUnlockedAchievement() override {
    if (OnlineManager* m = OnlineManager::GetInstance()) m->BirdUnlockedAchievement(UnlockedSkins());
  }
  void LevelPassedAchievement(int level) override {
    if (OnlineManager* m = OnlineManager::GetInstance()) m->LevelPassedAchievement(level);
  }
  void ReportStars(int totalStars) override {
    if (OnlineManager* m = OnlineManager::GetInstance()) m->ReportStars(totalStars);
  }

 private:
  // Counted here so that callers need not know SkinManager; 0 when there is none.
  static int UnlockedSkins() {
    SkinManager* skins = SkinManager::GetInstance();
    return skins != nullptr ? skins->GetUnlockedSkinsAmount() : 0;
  }
};

ManagerServices& Manager() {
  static ManagerServices manager;
  return manager;
}

OnlinePort* g_services = nullptr;

}  // namespace

OnlinePort& OnlinePort::Get() {
  if (g_services != nullptr) return *g_services;
  // Only a registered manager is asked: without its resource the menus run offline quietly.
  return Resources::Load(OnlineManager::kTypeName) != nullptr ? static_cast<OnlinePort&>(Manager()) : Offline();
}

// Null returns Get to its usual choice, which is the manager when its resource is registered.
// Plugged-in services must be replaced this way before they are destroyed.
void OnlinePort::Set(OnlinePort* services) { g_services = services; }

}  // namespace grainfall
