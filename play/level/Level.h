#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "play/seeds/Insect.h"
#include "play/seeds/Seed.h"
#include "play/level/TutorialType.h"

namespace grainfall {

/// The settings every level template gives its fruit (from data/levels.json).
struct LevelSettings {
  enum GameplayChangingSeedType : int32_t { GCST_None = 0, GCST_UFO = 1, GCST_Freeze = 2, GCST_Fire = 3 };
  int seedsAmount = 0;
  int badSeedsAmount = 0;
  int bombsAmount = 0;
  float radius = 1;
  float speed = 0;
  float henSpeed = 0;
  bool insectPresent = false;
  float seedsWidth = 1.1f;
  TutorialType tutorialType = TT_None;
  float timeFor2Stars = 20;
  float timeFor3Stars = 10;
  float turnsToRespawn = 1.8f;
  bool hasFog = false;
  GameplayChangingSeedType gameplayChangingSeedType = GCST_None;
};

/// The base of every fruit. The level controller makes one copy of the current level's template,
/// talks to it only through the operations below and destroys it when the level ends. The base
/// owns the seed lists and the good-seed count that decides victory, the star times, the colour
/// switch, the miss shake and the victory burst; each fruit lays out and moves its own seeds.
class Level : public engine::Component {
 public:
  enum FruitType : int32_t {
    Corn = 0, Pea = 1, Watermelon = 2, Garnet = 3, Raspberry = 4, Blackberry = 5, Cherry = 6,
    Rotator = 7, Pistachio = 8, Almond = 9, Hazelnut = 10, Durian = 11, Apple = 12
  };
  using GameplayChangingSeedType = LevelSettings::GameplayChangingSeedType;
  static constexpr float wormStartInterval = 2;
  static constexpr float wormInterval = 5;

  explicit Level(const LevelSettings& settings);

  // --- virtual operations, in slot order ---
  virtual void Init() {}
  virtual engine::Node* GetHenHolder(engine::Vec3 initialPosition);
  virtual void ShrinkFruit(Seed* s) { (void)s; }
  virtual void GoodSeedEaten() { --goodSeedCounter; }
  virtual Seed* GetNextComboSeed(Seed* seed) { (void)seed; return nullptr; }
  virtual bool IsSeedAccesible(Seed* seed) const { (void)seed; return true; }
  virtual void BombExplode(Seed* bomb) { (void)bomb; }
  virtual int LaserHuyak(Seed* laser) { (void)laser; return 0; }
  virtual void IncreaseSeedCounter(Seed* s) { (void)s; ++goodSeedCounter; }
  virtual void DecreaseSeedCounter(Seed* s) { (void)s; --goodSeedCounter; }
  virtual engine::Node* GetCenterOfTheWorld() { return &GetNode(); }
  virtual engine::Node* GetCenterOfExplosion() { return GetCenterOfTheWorld(); }
  virtual engine::Node* GetSeedHolder() { return nullptr; }
  virtual engine::Routine CleanCoroutine();
  virtual engine::Vec3 GetStartPosition() const { return {0, 0.5f, 0}; }
  virtual FruitType GetFruitType() const { return Corn; }
  virtual bool HullPresent() const { return false; }
  virtual bool HullPecked(engine::Vec3 point) { (void)point; return true; }
  /// Whether a strike at `point`, `seconds` from now if the fruit keeps turning, would land
  /// harmlessly on the closed shell (HullPecked answering false); it strikes nothing.
  virtual bool HullStrikeIsSafe(engine::Vec3 point, float seconds) const { (void)point; (void)seconds; return false; }
  /// Whether a strike that reaches nothing knocks on the fruit (the miss sound, dust and a shake).
  /// Fruits whose seeds sit apart (pods, rows, shells) let such a strike pass silently.
  virtual bool MissShakesFruit() const { return true; }
  /// Every strike that does not catch the insect, hit or miss, before a seed is chosen: a fruit
  /// that the bird's strikes set turning (the rotator) takes its kick here.
  virtual void OnStrike() {}
  /// The class named in the level data ("Corn"), for the snapshot and class-specific rules.
  virtual const char* ClassName() const = 0;

  /// What the level's template promises the player finds once the fruit is laid out.
  struct Promise {
    int bombs = 0;
    int lasers = 0;
    int colours = 0;
    int bad = 0;  ///< the bad seeds asked for, whole level; bombs' and lasers' bad neighbours may add more
    bool powerUp = false;  ///< a UFO, freeze or fire seed
    bool insect = false;
  };
  /// The base answers the shared settings' bombs, power-up seed and insect; fruits with lasers
  /// and colour seeds, or with their specials counted row by row, answer their own.
  virtual Promise Promised() const;

  // --- non-virtual operations ---
  /// The type of the level's power-up seed (UFO, Freeze or Fire), for a level that has one.
  Seed::SeedType PowerUpSeedType() const;
  float GetTimeFor2Stars() const { return settings.timeFor2Stars; }
  float GetTimeFor3Stars() const { return settings.timeFor3Stars; }
  /// Pays an eaten worm or insect by its size (1, 3 or 5 coins) and spends one worm.
  void WormEaten(int wormSize);
  void SeedRespawned() { ++goodSeedCounter; }
  float GetCornSpeed() const { return settings.speed; }
  float GetHenSpeed() const { return settings.henSpeed; }
  float GetTurnsForRespawn() const { return settings.turnsToRespawn; }
  int SeedsLeft() const { return goodSeedCounter; }
  int GoodSeedsOnStart() const { return goodSeedsOnStart; }
  void ColorSwitch();
  engine::Routine ColorSwitchCoroutine();
  float GetColorSwichProgress() const { return colorSwitchTimer / 3.0f; }
  std::vector<Seed*>& GetAllSeeds() { return seeds; }
  Insect* GetInsect() const { return insect.Get(); }
  void Clean();
  void FailAttack();
  engine::Routine Shake();
  TutorialType GetTutorialType() const { return settings.tutorialType; }
  bool HasFog() const { return settings.hasFog; }
  float SeedsWidth() const { return settings.seedsWidth; }
  const LevelSettings& Settings() const { return settings; }
  engine::Vec3 GetShift() const { return shift; }
  int WormCounter() const { return wormCounter; }

  void WriteSnapshot(nlohmann::json& root) const override;
  std::string_view SnapshotSection() const override { return "level"; }
  /// The name of a fruit type as the level data and the snapshot spell it ("Raspberry").
  static const char* FruitTypeName(FruitType type);

 protected:
  /// Adds the fruit's own changing fields to its `level` section of the snapshot, by name.
  virtual void WriteClassSnapshot(nlohmann::json& level) const { (void)level; }
  void Awake() override { Init(); }

  LevelSettings settings;
  std::vector<Seed*> seeds;     ///< every seed, in layout order; they live on the level's nodes
  std::vector<Seed*> badSeeds;  ///< the seeds laid out as bad (the colour switch works on these)
  engine::Ref<Insect> insect;
  int goodSeedCounter = 0;
  int goodSeedsOnStart = 0;
  int wormCounter = 0;
  int currentLevel = 0;
  engine::RoutineHandle wormCoroutine;
  float colorSwitchTimer = 0;
  engine::Vec3 shift{};
  int colorSwitchGeneration = 0;  ///< the newest running switch; older ones give way
};

}  // namespace grainfall
