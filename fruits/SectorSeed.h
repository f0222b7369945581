#pragma once
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/render/Image.h"
#include "play/seeds/Seed.h"

namespace grainfall {

/// A rotator's seed: one sector of a flat ring, between two radii and two angles. It draws its own
/// shape into a small texture when laid out, is tinted by its type, and measures the bird's reach
/// from a point on the bird's circle.
class SectorSeed : public Seed {
 public:
  /// The sector's own nodes and tints, made by its template.
  struct SectorParts {
    engine::Node* center = nullptr;       ///< placed at the sector's middle, turned outward
    engine::Node* damagePoint = nullptr;  ///< the point reach is measured from
    engine::Node* flat = nullptr;         ///< the sector's drawn shape (a sprite)
    engine::Node* mark = nullptr;         ///< the skull on a bad sector (optional)
    std::vector<engine::Color> goodColors;  ///< at least 3
    std::vector<engine::Color> badColors;   ///< at least 3
  };
  static constexpr int kShapePixels = 128;

  void SetSectorParts(const SectorParts& p);

  /// Lays the sector out between radii `innerRadius`, `outerRadius` and angles `leftAngle` to
  /// `rightAngle` (degrees, counter-clockwise from +x), draws its shape and redraws it.
  void InitSector(float innerRadius, float outerRadius, float leftAngle, float rightAngle, int randomSeedValue,
                  bool wormOutsideValue);

  // --- overrides of Seed ---
  void UpdateVisual() override;
  engine::Node* TakeSeed() override;
  float HowIsPointIn(engine::Vec3 point) const override;
  void WriteSnapshotFields(nlohmann::json& entry) const override;

  float GetDamageDistance() const { return damageDistance; }
  int GetRandomSeed() const { return randomSeed; }
  bool IsWormOutside() const { return wormOutside; }
  engine::Node* GetDamagePoint() const { return damagePoint.Get(); }
  engine::Node* GetFlat() const { return flat.Get(); }
  /// The drawn shape (kShapePixels square, row 0 at the top), kept for its texture.
  const engine::Image& GetShape() const { return shape; }

 private:
  void DrawShape(float in, float out, float left, float right, engine::Vec3 middle);
  void Tint(engine::Color color);

  float damageDistance = 1;
  bool wormOutside = false;
  int randomSeed = 0;
  engine::Ref<engine::Node> center;
  engine::Ref<engine::Node> damagePoint;
  engine::Ref<engine::Node> flat;
  engine::Ref<engine::Node> mark;
  std::vector<engine::Color> goodColors;
  std::vector<engine::Color> badColors;
  engine::Image shape;
};

}  // namespace grainfall
