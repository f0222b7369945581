#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/DataReader.h"
#include "engine/core/Template.h"
#include "fruits/SeedRing.h"
#include "play/level/Level.h"

namespace grainfall {

/// The settings a blackberry level adds to those of every level.
struct BlackBerrySettings {
  int laserSeedsAmount = 0;
  std::string seedPrefab = "BlackBerrySeed";       ///< template copied once per drupelet
  std::string insectPrefab = "GoodInsect";
  std::string laserPrefab = "LaserBeam";
  std::string laserPrefabBoom = "LaserBoom";
  std::string middle = "blackberry/middle";         ///< the berry's body under the drupelets
  std::string middleSecond = "blackberry/middle_second";  ///< its second layer
};

/// The blackberry: a ring of drupelets laid out like a cob, every good one of which grows back a
/// while after it is eaten (1.8 passes of bird and berry by default). The berry is won only when
/// every drupelet is eaten at once. Its layout is seeded from the seconds since the game started;
/// bombs destroy drupelets for good, lasers only until they grow back. There are no colour seeds.
class BlackBerry : public Level {
 public:
  struct Parts {
    engine::Node* seedHolder = nullptr;
    engine::Node* henHolder = nullptr;  ///< its parent turns around the centre
    engine::Node* middle = nullptr;
    engine::Node* middleSecond = nullptr;
  };

  BlackBerry(const LevelSettings& settings, const BlackBerrySettings& berry, const Parts& parts);

  /// Reads the blackberry fields of a level entry (errors go to the reader).
  static BlackBerrySettings ReadSettings(const engine::DataReader& entry, const LevelSettings& settings);
  static engine::Template MakeTemplate(const LevelSettings& settings, const BlackBerrySettings& berry);
  /// Registers "BlackBerry" and its drupelet with the level data.
  static void RegisterClass();

  void Init() override;
  engine::Node* GetHenHolder(engine::Vec3 initialPosition) override;
  void GoodSeedEaten() override { --goodSeedCounter; }
  Seed* GetNextComboSeed(Seed* seed) override;
  void BombExplode(Seed* bomb) override;
  int LaserHuyak(Seed* laser) override;
  engine::Node* GetSeedHolder() override { return seedHolder.Get(); }
  FruitType GetFruitType() const override { return Level::Blackberry; }
  const char* ClassName() const override { return "BlackBerry"; }
  Promise Promised() const override {
    Promise p = Level::Promised();
    p.lasers = berry.laserSeedsAmount;
    return p;
  }

  engine::Routine InsectAppearCoroutine();
  engine::Routine WormCoroutine();
  engine::Routine ExplodeCoroutine(std::vector<Seed*> neighbours);
  engine::Routine LaserExplodeCoroutine(Seed* laser, std::vector<Seed*> neighbours);

  const std::vector<float>& GetAngleSizes() const { return angleSizes; }
  /// The number the layout seeded the shared generator with.
  int LayoutSeed() const { return layoutSeed; }

 protected:
  void Update() override;
  void WriteClassSnapshot(nlohmann::json& level) const override;

 private:
  void LayOut(int n, const SeedRing::Places& chosen);
  void UpdateMovement();

  BlackBerrySettings berry;
  engine::Ref<engine::Node> seedHolder, henHolder, middle, middleSecond;
  std::vector<float> angles, angleSizes;
  int layoutSeed = 0;
};

}  // namespace grainfall
