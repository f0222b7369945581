#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "core/BaseSceneManager.h"
#include "core/CoinGainDisplay.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Node;
}  // namespace engine

namespace grainfall {

/// The coin counter at the top of the main scene's screens (a per-scene manager): it shows the
/// balance of MainManager every frame and plays a short show when coins are earned, with as
/// many worms as were won flying into the bar.
class MoneyBar : public BaseSceneManager<MoneyBar>, public CoinGainDisplay {
 public:
  struct Parts {
    engine::Node* coins = nullptr;  ///< UI text of the figure
    engine::Node* gain = nullptr;   ///< the "+N" popup, moved by its engine::Animator
    engine::Node* gainText = nullptr;
    std::vector<engine::Node*> gainWorms;  ///< the popup's worms, as many as the biggest gain
  };
  explicit MoneyBar(const Parts& parts);

  /// Builds the bar's UI, looks and animator into `screen` (the scene's "moneyBar" node) and adds
  /// the component. Call from the main scene's builder.
  static MoneyBar& Build(engine::Node& screen);

  /// Colours the figure (the final screen makes it black).
  void SetTextColor(engine::Color textColor) override;

  void PlusOne() override { PlayGain("Base Layer.OneWormEaten", 1); }
  void PlusThree() override { PlayGain("Base Layer.ThreeWormsEaten", 3); }
  void PlusFive() override { PlayGain("Base Layer.FiveWormsEaten", 5); }
  void PlusTen() override { PlayGain("Base Layer.TenWormsEaten", 10); }

  void WriteSnapshot(nlohmann::json& root) const override;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void PlayGain(const char* state, int worms);
  void ShowCoins();
  engine::Animator* GetAnimator() const;

  engine::Ref<engine::Node> coins, gain, gainText;
  std::vector<engine::Ref<engine::Node>> gainWorms;
  std::string lastAnimation;
  int shownWorms = 0;
};

}  // namespace grainfall
