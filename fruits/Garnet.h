#pragma once
#include <string>
#include <vector>

#include "engine/core/DataReader.h"
#include "engine/core/Template.h"
#include "fruits/SeedRing.h"
#include "fruits/SeedRows.h"
#include "play/level/Level.h"

namespace grainfall {

/// The settings a pomegranate (or hazelnut) level adds to those of every level.
struct GarnetSettings {
  std::string seedPrefab = "GarnetSeed";     ///< seed template, copied once per seed
  std::string insectPrefab = "GoodInsect";
  std::vector<int> seedsOnRadiuses;          ///< seeds per ring, the outermost ring first
  std::vector<int> badSeedsOnRadiuses;       ///< bad seeds wanted per ring
  std::vector<int> bombsOnRadiuses;          ///< bombs wanted per ring
  std::vector<int> laserSeedsAmount;         ///< lasers wanted per ring
  std::vector<int> colorSeedsAmount;         ///< colour switches wanted per ring
  float radiusShift = 0.35f;                 ///< distance between neighbouring rings
  std::string laserPrefab = "LaserBeam";     ///< beam from a laser to each seed it hits
  std::string laserPrefabBoom = "LaserBoom"; ///< flash on each seed a laser destroys
  std::string middle = "garnet/body";        ///< look of the fruit's body ("" for none)
};

/// The pomegranate: seeds in concentric full rings, eaten from the outside in. Only the current
/// ring can be pecked; when its last good seed goes, its remains fall away, the bird steps in,
/// the body shrinks to the next ring and the fruit and the bird turn faster. The hazelnut
/// changes the seeds and how rings and blasts end through the three hooks.
class Garnet : public Level {
 public:
  struct Parts {
    engine::Node* seedHolder = nullptr;  ///< the turning fruit, parent of the seeds
    engine::Node* henHolder = nullptr;   ///< its parent turns about the centre
    engine::Node* middle = nullptr;      ///< the body, under the seeds (optional)
  };

  Garnet(const LevelSettings& settings, GarnetSettings garnet, const Parts& parts);

  static GarnetSettings ReadSettings(const engine::DataReader& entry, const LevelSettings& settings, const char* defaultSeed,
                                     const char* defaultBody);
  static engine::Template MakeTemplate(const LevelSettings& settings, const GarnetSettings& garnet);
  /// The nodes of a ringed fruit (its root, turning holder, body and the bird's holder), before
  /// the fruit's own component is added to the root.
  static engine::Node* BuildNodes(const char* name, const std::string& body, Parts& parts, engine::Node* parent);
  /// Registers "Garnet" with the level data, with its seed template.
  static void RegisterClass();

  // --- overrides of Level ---
  void Init() override;
  engine::Node* GetHenHolder(engine::Vec3 initialPosition) override;
  void GoodSeedEaten() override;
  Seed* GetNextComboSeed(Seed* seed) override;
  bool IsSeedAccesible(Seed* seed) const override;
  void BombExplode(Seed* bomb) override;
  int LaserHuyak(Seed* laser) override;
  void IncreaseSeedCounter(Seed* s) override;
  void DecreaseSeedCounter(Seed* s) override;
  engine::Node* GetSeedHolder() override { return seedHolder.Get(); }
  FruitType GetFruitType() const override { return Level::Garnet; }
  const char* ClassName() const override { return "Garnet"; }
  Promise Promised() const override {
    return SeedRows::Promised(Level::Promised(), garnet.badSeedsOnRadiuses, garnet.bombsOnRadiuses, garnet.laserSeedsAmount, garnet.colorSeedsAmount);
  }

  // --- hooks for the hazelnut ---
  /// Called for every seed at the end of its placement.
  virtual void SpecialSeedSetup(Seed* seed) { (void)seed; }
  virtual engine::Routine DestroyLayerCoroutine(int layer);
  virtual engine::Routine ExplodeCoroutine(std::vector<Seed*> neighbours);

  /// A good seed of `row` was destroyed by a blast.
  void GoodSeedEaten(int row);
  /// Uncovers the current ring: the body shrinks to it and its seeds take the uncovered look.
  void UpdateSeedVisual();

  engine::Routine LaserExplodeCoroutine(Seed* laser, std::vector<Seed*> neighbours);
  engine::Routine InsectAppearCoroutine();
  engine::Routine WormCoroutine();

  int GetCurrentRow() const { return currentRow; }
  const std::vector<int>& GetGoodSeedsOnRadiuses() const { return goodSeedsOnRadiuses; }
  const SeedRows& Rows() const { return rows; }
  const GarnetSettings& GetGarnetSettings() const { return garnet; }
  /// How much faster the fruit and the bird turn on the current ring than on the outer one.
  float TurnFactor() const;

 protected:
  void Update() override;
  void WriteClassSnapshot(nlohmann::json& level) const override;
  std::vector<Seed*> RingSeeds(int ring) const;

  GarnetSettings garnet;
  engine::Ref<engine::Node> seedHolder;
  engine::Ref<engine::Node> henHolder;
  engine::Ref<engine::Node> middle;
  SeedRows rows;
  std::vector<int> goodSeedsOnRadiuses;
  int currentRow = 0;

 private:
  SeedRing::Places ChooseIndices(int k);
  void PlaceRing(int k, const SeedRing::Places& chosen);
  /// The current ring has no good seed left: it is cleared, and so is every further ring that
  /// holds none either, while good seeds remain further in.
  void ClearEmptyRings();
  void ClearRing(int ring);
  void Turn(float dt);
};

}  // namespace grainfall
