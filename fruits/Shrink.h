#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/DataReader.h"
#include "engine/core/Template.h"
#include "fruits/SeedRing.h"
#include "play/level/Level.h"

namespace grainfall {

/// The settings a cherry level template adds to those of every level.
struct ShrinkSettings {
  float speedMultiplicator = 2;              ///< the bird's speed, as a multiple of its start, when the ring is eaten
  int laserSeedsAmount = 0;
  int colorSeedsAmount = 0;
  std::string seedPrefab = "CherrySeed";     ///< cherry template, copied once per cherry
  std::string insectPrefab = "GoodInsect";
  std::string laserPrefab = "LaserBeam";     ///< beam from a laser to each cherry it hits
  std::string laserPrefabBoom = "LaserBoom"; ///< flash on each cherry a laser destroys
  std::string middle = "cherry/middle";      ///< look of the fruit's centre, under the cherries
};

/// The cherries: one ring of cherries, each on a stalk from the centre. Every cherry that leaves
/// the ring (eaten, shot by the saucer, blown up, struck by a laser, a pecked special one) is
/// taken out at once: the others close the gap, the ring shrinks with the cherries left, the bird
/// moves in with it and turns faster, towards a set multiple of its starting speed.
class Shrink : public Level {
 public:
  struct Parts {
    engine::Node* seedHolder = nullptr;  ///< the turning ring
    engine::Node* henHolder = nullptr;   ///< its parent turns about the centre
    engine::Node* middle = nullptr;
  };

  Shrink(const LevelSettings& settings, const ShrinkSettings& shrinkSettings, const Parts& parts);

  /// Reads the cherry fields of a level entry (errors go to the reader).
  static ShrinkSettings ReadSettings(const engine::DataReader& entry, const LevelSettings& settings);
  static engine::Template MakeTemplate(const LevelSettings& settings, const ShrinkSettings& shrinkSettings);
  /// Registers "Shrink" as a class of the level data, with its cherry template.
  static void RegisterClass();

  // --- overrides of Level ---
  void Init() override;
  engine::Node* GetHenHolder(engine::Vec3 initialPosition) override;
  void ShrinkFruit(Seed* seedEaten) override;
  void GoodSeedEaten() override { --goodSeedCounter; }
  Seed* GetNextComboSeed(Seed* seed) override;
  void BombExplode(Seed* bomb) override;
  int LaserHuyak(Seed* laser) override;
  engine::Node* GetSeedHolder() override { return seedHolder.Get(); }
  FruitType GetFruitType() const override { return Level::Cherry; }
  const char* ClassName() const override { return "Shrink"; }
  Promise Promised() const override {
    Promise p = Level::Promised();
    p.lasers = shrink.laserSeedsAmount;
    p.colours = shrink.colorSeedsAmount;
    return p;
  }

  /// The ring turns, the bird's arm turns and the insect circles; every unpaused frame.
  virtual void UpdateMovement();

  engine::Routine ExplodeCoroutine(std::vector<Seed*> neighbours);
  engine::Routine LaserExplodeCoroutine(Seed* laser, std::vector<Seed*> neighbours);
  engine::Routine InsectAppearCoroutine();
  engine::Routine WormCoroutine();

  float Radius() const { return settings.radius; }
  float HenSpeed() const { return settings.henSpeed; }
  int SeedsInRing() const { return settings.seedsAmount; }
  float RadiusStart() const { return radiusStart; }
  float SpeedStart() const { return speedStart; }
  const std::vector<float>& AngleSizes() const { return angleSizes; }

 protected:
  void Start() override;
  void Update() override;
  void WriteClassSnapshot(nlohmann::json& level) const override;

 private:
  void LayOutWidths(int n);
  void PlaceSeeds(int n);
  /// Seed i of the ring at centre angle a and width w (degrees), at the ring's radius now.
  void PlaceSeed(Seed& seed, float a, float w) const;
  /// The stalk of a cherry of scale s, from the cherry to the centre.
  void DrawStalk(Seed& seed, float s) const;

  ShrinkSettings shrink;
  engine::Ref<engine::Node> seedHolder;
  engine::Ref<engine::Node> henHolder;
  engine::Ref<engine::Node> middle;
  std::vector<float> angleSizes;
  SeedRing::Places places;
  float radiusStart = 0;
  float speedStart = 0;
  float seedsOnStart = 0;
  std::vector<float> angles;
};

}  // namespace grainfall
