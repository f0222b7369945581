#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Template.h"
#include "play/seeds/Seed.h"

namespace grainfall {

/// A slice of a ring of equal slices (the durian's, and the apple's in apple art): one body whose
/// skin shows what the seed is and whose shape animation fits the slice to the seed count. Its
/// reach is measured against half the arc of one slice, not against its scale.
class DurianSeed : public Seed {
 public:
  /// The slice's rig, named `rig`, shows on `body`.
  DurianSeed(engine::Node* body, std::string rig);

  /// The template of a slice seed whose rig is "<fruit>_seed" ("durian_seed", "apple_seed"),
  /// with the worm, the saucer of a UFO seed and the bomb's blast.
  static engine::Template MakeTemplate(const std::string& fruit);

  void UpdateVisual() override;
  engine::Node* TakeSeed() override;
  float HowIsPointIn(engine::Vec3 point) const override;
  float GetRadius() const override { return seedRadius; }
  void WriteSnapshotFields(nlohmann::json& entry) const override;

  /// Dresses the body for its type (plain seeds in look `randomSeedValue` + 1, or the one look
  /// for -1), fits its shape to a ring of `seedsAmount` slices and measures its reach on `radius`.
  void InitForm(int seedsAmount, float radius, int randomSeedValue);
  /// Hides the worm and ends its routine.
  void StopWorm();

  /// The skin the body wears now, and the shape animation it plays.
  const std::string& Skin() const { return skin; }
  const std::string& Shape() const { return shape; }
  /// The skin for a seed of this type: "bad", "tnt", ..., or "normal" and the look's digit.
  static std::string SkinFor(SeedType type, int randomSeedValue);
  /// The shape animation that fits a ring of `seedsAmount` slices.
  static std::string ShapeFor(int seedsAmount);

 private:
  void Dress(const std::string& skinName);

  engine::Ref<engine::Node> body;
  std::string rig;
  float seedRadius = 0.2f;
  int randomSeedValue = -1;
  std::string skin;
  std::string shape;
};

}  // namespace grainfall
