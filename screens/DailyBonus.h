#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "screens/ShownScreen.h"

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

namespace grainfall {

class OnlineManager;
class RigView;

/// The daily-bonus screen: it counts down to the next bonus on the server clock, then lets the
/// player's bird eat a bundle of worms one tap at a time and pays 10 coins when the player
/// collects them. Closing the screen before collecting claims nothing.
class DailyBonus : public ShownScreen {
 public:
  /// Where the scenario stands, for the snapshot.
  enum class Phase { Hidden, Connection, Countdown, Appearing, Eating, Hiding, Collect };
  /// The coins a collected bonus pays.
  static constexpr int kPayout = 10;

  struct Parts {
    engine::Node* bird = nullptr;       ///< RigView over the bird rig
    engine::Node* wormBound = nullptr;  ///< RigView over the worm bundle rig
    engine::Node* connection = nullptr;
    engine::Node* timeLeft = nullptr;
    engine::Node* timeLeftText = nullptr;  ///< UI text
    engine::Node* getButton = nullptr;
    engine::Node* playEveryDay = nullptr;
    engine::Node* prize = nullptr;
    engine::Node* prizeText = nullptr;  ///< UI text
    engine::Node* tapToEat = nullptr;
    engine::Node* pshik = nullptr;  ///< holder of the bite's particle systems
    engine::Node* konfeti = nullptr;  ///< holder of the confetti's particle systems
  };
  explicit DailyBonus(const Parts& parts);

  /// Builds the screen's UI, rigs, effects and this component into `screen` (the scene's
  /// "dailyBonus" node). Call from the main scene's builder.
  static DailyBonus& Build(engine::Node& screen);

  /// "HH:MM:SS", each at least two digits; hours are not wrapped (100 hours show as 100).
  static std::string FormatTimeLeft(int seconds);

  /// The collect button.
  void GetClicked();
  /// The back button and the back key.
  void CloseDailyBonus();

  Phase GetPhase() const { return phase; }
  static const char* PhaseName(Phase phase);
  void WriteSnapshot(nlohmann::json& root) const override;
  std::string_view SnapshotSection() const override { return "dailyBonus"; }

 protected:
  void OnShown() override;
  void OnFrame() override;
  void OnDisable() override;

 private:
  engine::Routine DailyBonusScenario();
  engine::Routine Countdown();
  engine::Routine EatWorms();
  void Bite();
  void PayOut();
  static bool TapWentDown();
  static OnlineManager* Online();
  static void PlayAll(const engine::Ref<engine::Node>& holder);
  RigView* View(const engine::Ref<engine::Node>& node) const;

  engine::Ref<engine::Node> bird, wormBound, connection, timeLeft, timeLeftText, getButton, playEveryDay, prize,
      prizeText, tapToEat, pshik, konfeti;
  bool getClicked = false;
  Phase phase = Phase::Hidden;
  int eaten = 0;
};

}  // namespace grainfall
