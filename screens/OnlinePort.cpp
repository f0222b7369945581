#include "screens/OnlinePort.h"

#include "engine/core/Log.h"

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
  static OfflineServices offline;
  return offline;
}

OnlinePort* g_services = nullptr;

}  // namespace

OnlinePort& OnlinePort::Get() { return g_services != nullptr ? *g_services : Offline(); }

void OnlinePort::Set(OnlinePort* services) { g_services = services; }

}  // namespace grainfall
