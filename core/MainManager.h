#pragma once
#include <nlohmann/json_fwd.hpp>

#include "core/BaseGameManager.h"
#include "core/RestartType.h"

namespace grainfall {

/// The game-wide manager of the coin balance and of scene switching with a restart target.
class MainManager : public BaseGameManager<MainManager> {
 public:
  static constexpr const char* kTypeName = "MainManager";

  int GetCoins() const { return coins; }
  /// Adds coins (nothing for 0 or less) and saves the balance at once.
  void CoinsEarned(int earned);
  /// Subtracts coins and saves at once; the caller has checked that the balance suffices.
  void CoinsSpent(int spent);
  /// Reads the balance from the preference store again (at creation, and after a reset).
  void LoadFromSaves();

  /// The pending restart target, cleared by the call (a second call answers RT_None).
  static RestartType GetCurrentRestartType();
  /// Normal time again, then loads the scene the target needs; its start reads the target.
  /// False (logged, no target left pending) when that scene cannot be loaded.
  static bool Restart(RestartType restartType);
  /// The scene a target loads ("Scene1", "Feeding", "Football").
  static const char* SceneOf(RestartType restartType);

  void WriteSnapshot(nlohmann::json& root) const override;

  /// The template registered as the "MainManager" resource.
  static void RegisterResource();

 protected:
  void Awake() override;

 private:
  void StoreCoins();
  /// The scene's money bar celebrates earnings of exactly 1, 3, 5 and 10.
  static void PlayGainAnimation(int earned);

  int coins = 0;
  static inline RestartType currentRestartType = RT_None;
};

}  // namespace grainfall
