#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "fruits/Corn.h"

namespace grainfall {

/// What a durian level adds to the corn's settings.
struct DurianSettings {
  static constexpr int kMaxDetonators = 24;  ///< one per slot of 15 degrees
  int detonatorsOnStart = 6;
  std::string detonatorReference = "DurianDetonator";   ///< template of one detonator
  std::string detonatorClicked = "durian/detonator_pressed";  ///< look of a pressed detonator
  std::string detonatorClick = "click";     ///< sound of a press
  std::string timerSound = "tick";          ///< the countdown's ticking, faster as presses add up
  std::string explosionBoom = "bomb";       ///< the hull's blast
  std::string hull = "durian/hull";         ///< the spiky shell over the seeds
  std::string backHull = "durian/back";     ///< what is left of the shell after the blast
};

/// The durian: a corn of equal slices inside a spiky hull rigged with a bomb. While the hull is
/// on, a strike must hit one of the detonators around it (a strike between them fails); the last
/// press blows the hull away, the bird steps onto the ring of slices and play goes on as a corn.
/// Worms and the insect wait for the hull to go.
class Durian : public Corn {
 public:
  /// The durian's own nodes, made by its template.
  struct HullParts {
    engine::Node* bomb = nullptr;             ///< rig "durian_bomb"
    engine::Node* counter = nullptr;          ///< rig "durian_counter": progress of the presses
    engine::Node* explosion = nullptr;        ///< rig "durian_explosion"
    engine::Node* detonatorHolder = nullptr;  ///< parent of the detonators, centred on the ring
    engine::Node* hull = nullptr;
    engine::Node* backHull = nullptr;
  };

  Durian(const LevelSettings& settings, const CornSettings& cornSettings, const DurianSettings& durian,
         const Parts& parts, const HullParts& hullParts);

  /// Reads the durian's fields of a level entry (errors go to the reader).
  static DurianSettings ReadDurian(const engine::DataReader& entry);
  static engine::Template MakeTemplate(const LevelSettings& settings, const CornSettings& cornSettings,
                                       const DurianSettings& durian);
  /// Registers "Durian", its seed and its detonator with the level data.
  static void RegisterClass();
  /// Where the bird waits outside the hull, and the detonators' ring, as multiples of the radius.
  static constexpr float kHullBirdRadius = 1.5f;
  static constexpr float kDetonatorRadius = 1.32f;
  /// The hull's seeds are -1 down to -60, one per clock second; the cob's (S x 1000) are never negative.
  static constexpr int kHullSeedBase = -1;

  engine::Node* GetHenHolder(engine::Vec3 initialPosition) override;
  FruitType GetFruitType() const override { return Level::Durian; }
  const char* ClassName() const override { return "Durian"; }
  bool HullPresent() const override { return hullPresent; }
  bool HullPecked(engine::Vec3 point) override;
  bool HullStrikeIsSafe(engine::Vec3 point, float seconds) const override;
  bool MissShakesFruit() const override { return false; }
  void SpecialFruitSetup() override;
  void SpecialSeedSetup(Seed* seed, int n) override;
  float GetSizeRandomizationRange() const override { return 0; }

  /// Moves the countdown on by the presses so far; the last press blows the hull away.
  void UpdateBomb();
  int DetonatorsLeft() const { return static_cast<int>(detonators.size()); }
  /// The slots (0 to 23, 15 degrees each) of the detonators not yet pressed.
  std::vector<int> DetonatorSlots() const;

 protected:
  void WriteClassSnapshot(nlohmann::json& level) const override;

 private:
  /// The unpressed detonator within 7.5 degrees of the bird's angle around the ring `ahead`
  /// seconds from now, if any.
  int DetonatorAt(engine::Vec3 point, float ahead) const;
  void BlowHull();

  DurianSettings durian;
  engine::Ref<engine::Node> bomb, counter, explosion, detonatorHolder, hull, backHull;
  bool hullPresent = true;
  std::vector<engine::Ref<engine::Node>> detonators;  ///< not yet pressed
  float progress = 0;
  std::string bombAnimation;
  bool ticking = false;
  float tickPitch = 1;
};

}  // namespace grainfall
