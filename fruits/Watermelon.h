#pragma once
#include <string>
#include <vector>

#include "engine/core/DataReader.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "fruits/SeedRing.h"
#include "fruits/SeedRows.h"
#include "play/level/Level.h"

namespace grainfall {

/// The settings a watermelon level adds to those of every level.
struct WatermelonSettings {
  std::vector<engine::Color> badSeedsColors;   ///< palette of bad cells
  std::vector<engine::Color> goodSeedsColors;  ///< palette of good cells
  std::string seedPrefab = "WatermelonCell";   ///< cell template, copied once per cell
  std::string insectPrefab = "GoodInsect";
  std::vector<int> seedsOnRadiuses;            ///< cells per row, the outermost row first
  std::vector<int> badSeedsOnRadiuses;         ///< bad cells wanted per row
  std::vector<int> bombsOnRadiuses;            ///< bombs wanted per row
  std::vector<int> laserSeedsAmount;           ///< lasers wanted per row
  std::vector<int> colorSeedsAmount;           ///< colour switches wanted per row
  float angleAmplitude = 45;                   ///< half the arc's angle, degrees
  float seedHeight = 0.1f;                     ///< height of one row as a share of the radius
  std::string middle = "watermelon/slice";     ///< look of the slice's body ("" for none)
};

/// The watermelon slice: trapezoid cells of flesh in concentric rows of one arc around straight
/// up. The bird starts inside the innermost row and eats its way outward: only the current row
/// can be pecked, and when its last good cell goes its remains fall away and the bird steps out
/// one row. The slice and the bird swing back and forth together within the arc.
class Watermelon : public Level {
 public:
  struct Parts {
    engine::Node* seedHolder = nullptr;   ///< the swinging slice, parent of the cells
    engine::Node* henHolder = nullptr;    ///< its parent swings about the slice's centre
    engine::Node* middle = nullptr;       ///< the slice's body
    engine::Node* middleSprite = nullptr; ///< the slice's centre, where the victory blast shows
  };

  Watermelon(const LevelSettings& settings, WatermelonSettings melon, const Parts& parts);

  static WatermelonSettings ReadSettings(const engine::DataReader& entry, const LevelSettings& settings);
  static engine::Template MakeTemplate(const LevelSettings& settings, const WatermelonSettings& melon);
  /// Registers "Watermelon" with the level data, with its cell template.
  static void RegisterClass();

  // --- overrides of Level ---
  void Init() override;
  engine::Node* GetHenHolder(engine::Vec3 initialPosition) override;
  void GoodSeedEaten() override;
  Seed* GetNextComboSeed(Seed* seed) override;
  bool IsSeedAccesible(Seed* seed) const override;
  void BombExplode(Seed* bomb) override;
  void IncreaseSeedCounter(Seed* s) override;
  void DecreaseSeedCounter(Seed* s) override;
  engine::Node* GetCenterOfExplosion() override;
  engine::Node* GetSeedHolder() override { return seedHolder.Get(); }
  engine::Vec3 GetStartPosition() const override { return {0, -0.5f, 0}; }
  FruitType GetFruitType() const override { return Level::Watermelon; }
  bool MissShakesFruit() const override { return false; }
  const char* ClassName() const override { return "Watermelon"; }
  Promise Promised() const override {
    return SeedRows::Promised(Level::Promised(), melon.badSeedsOnRadiuses, melon.bombsOnRadiuses, melon.laserSeedsAmount, melon.colorSeedsAmount);
  }

  /// A good cell of `row` was destroyed by a blast.
  void GoodSeedEaten(int row);
  /// Called after a row is cleared; the slice changes nothing here.
  virtual void UpdateSeedVisual() {}

  engine::Routine DestroyLayerCoroutine(int layer);
  engine::Routine ExplodeCoroutine(std::vector<Seed*> neighbours);
  engine::Routine InsectAppearCoroutine();
  engine::Routine WormCoroutine();

  int GetCurrentRow() const { return currentRow; }
  float GetCurrentAngle() const { return currentAngle; }
  float GetCurrentAngleHen() const { return currentAngleHen; }
  const std::vector<int>& GetGoodSeedsOnRadiuses() const { return goodSeedsOnRadiuses; }
  const SeedRows& Rows() const { return rows; }
  const WatermelonSettings& GetWatermelonSettings() const { return melon; }

 protected:
  void Update() override;
  void WriteClassSnapshot(nlohmann::json& level) const override;

 private:
  SeedRing::Places ChooseIndices(int k);
  std::vector<float> RowWidths(int k, const SeedRing::Places& chosen);
  void PlaceRow(int k, const SeedRing::Places& chosen, const std::vector<float>& widths);
  void ShapeCell(Seed& cell, int k, int i, float centre, float width);
  void Swing(float dt);
  float HenHolderHeight() const;
  /// The current row has no good cells left: its remains fall and the bird steps out, past any
  /// further rows that hold none either.
  void ClearEmptyRows();
  void DropRow(int row);

  WatermelonSettings melon;
  engine::Ref<engine::Node> seedHolder;
  engine::Ref<engine::Node> henHolder;
  engine::Ref<engine::Node> middle;
  engine::Ref<engine::Node> middleSprite;
  SeedRows rows;
  std::vector<int> goodSeedsOnRadiuses;
  std::vector<bool> rowDropped;  ///< the row's remains have fallen (once per row)
  int currentRow = 0;
  float currentAngle = 0;
  float currentAngleHen = 0;
  float rand = 0;
  float randPrev = 0;
};

}  // namespace grainfall
