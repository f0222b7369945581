#pragma once
#include <array>
#include <cstdint>
#include <limits>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace grainfall {

/// One seed place of a fruit: what it is, where it is in its life, how far a point is from it,
/// and its own small life cycles (eaten, growing back, carrying a worm, handing over its UFO).
/// The fruit makes and types the seeds; the level controller measures, chooses and pecks them.
class Seed : public engine::Component {
 public:
  enum class SeedType : int32_t { Good = 0, Bad = 1, Bomb = 2, Laser = 3, Respawn = 4, Color = 5, UFO = 6, Freeze = 7, Fire = 8 };
  enum class SeedState : int32_t { Default = 0, Eaten = 1, Worm = 2, Respawn = 3, Hull = 4 };

  static const char* TypeName(SeedType type);
  static const char* StateName(SeedState state);

  // --- virtual operations, in slot order ---
  virtual void InitType(SeedType type);
  virtual void UpdateVisual();
  /// Marks the seed Eaten and returns a free copy of its look (a root of the scene).
  virtual engine::Node* TakeSeed();
  /// Distance from `point` divided by the seed's radius in the world: 1 is the rim.
  virtual float HowIsPointIn(engine::Vec3 point) const;
  virtual float GetRadius() const { return 0.2f; }
  virtual void WormGetOut();
  virtual bool IsOpened() const { return true; }
  virtual void KickHull() {}
  virtual void Explode() {}
  /// Game seconds the seed stays open from now at the least (0 when closed). Shells that open and
  /// close by themselves answer their own time; every other seed stays open for good.
  virtual float SecondsOpenAtLeast() const { return IsOpened() ? std::numeric_limits<float>::infinity() : 0.0f; }
  /// Fills this seed's entry of the state snapshot (`level.seeds.N`, `controller.nearest`): the
  /// base writes type, state, place, worm and arrow; a seed class adds its own fields by name.
  virtual void WriteSnapshotFields(nlohmann::json& entry) const;

  // --- other operations ---
  void ConvertIn();
  void ConvertOut();
  void WasEaten();
  void WasShoot();
  void StopRespawn();
  /// Eaten without a sound or a burst (the remains of a cleared row), and redrawn.
  void MarkEaten();
  /// The worm is eaten: the seed is in place again, the worm hidden.
  void WormEaten();
  /// Shows the carried saucer, frees it from the seed and hands it over (null if none).
  engine::Node* TakeUFO();
  void SetLocalPosRot(engine::Vec3 pos, float rot);
  /// Draws the stalk from the seed to `end` (seed space) at `width`; later redraws keep it there.
  void SetStalk(engine::Vec2 end, float width);
  /// The stalk's node (empty when the seed has none).
  const engine::Ref<engine::Node>& Stalk() const { return parts.lineRend; }
  /// Sorting order `layer` for the seed's looks (its meshes too), `layer` - 1 for its background.
  void SetLayer(int layer);
  /// Colour of the good and the bad quad of a mesh seed.
  void SetColorGood(engine::Color c);
  void SetColorBad(engine::Color c);
  /// Corners of a mesh seed in its own space: the outline, the good, bad and colour quads take
  /// `positions`, the eaten quad `positionsOverlay`; the reach is measured from the first edge.
  void SetLinePositions(const std::array<engine::Vec3, 4>& positions, const std::array<engine::Vec3, 4>& positionsOverlay);
  /// A seed drawn with quads (a flesh cell) rather than sprites.
  bool IsMeshSeed() const { return parts.mesh.Get() != nullptr; }
  float GetMeshSize() const { return meshSize; }

  SeedType GetSeedType() const { return seedType; }
  SeedState GetSeedState() const { return seedState; }
  int GetWormSize() const { return wormSize; }
  bool IsGold() const { return isGold; }
  /// A bomb or laser has already taken this seed off the count; it is eaten when its blast lands.
  void MarkTakenOut() { takenOut = true; }
  bool IsTakenOut() const { return takenOut; }
  /// The tutorial arrow points at this seed now.
  bool IsArrowShown() const;

  /// The looks and parts a seed template fills in (absent optional parts stay empty).
  struct Parts {
    engine::Ref<engine::Node> good, eatenGood, eatenGoodMiddle, bad, eatenBad, eatenBadMiddle, goodPivot;
    engine::Ref<engine::Node> background, detonator, bomb, laser, color, freeze, fire, explosion;
    engine::Ref<engine::Node> worm, UFO, viemka, tutorArrow;
    engine::Ref<engine::Node> lineRend;  ///< optional stalk towards the fruit's centre
    engine::Ref<engine::Node> mesh, meshBad, meshEaten, meshColor, line;  ///< quads and outline of a mesh seed
  };
  /// Takes the template's parts; a tutorial arrow among them learns to stand beside the seed.
  void SetParts(const Parts& p);
  const Parts& GetParts() const { return parts; }
  /// Animation last asked of the worm's rig (track 0), "" when none.
  const std::string& WormAnimation() const { return wormAnimation; }
  /// Animation last asked of the eaten socket's rig ("respawn") and its time scale.
  const std::string& EatenAnimation() const { return eatenAnimation; }
  float EatenAnimationTimeScale() const { return eatenAnimationTimeScale; }

  bool isOnTopRadius = true;
  bool notResp = false;
  /// The row or ring of a layered fruit this seed lies in (-1 on fruits without rows).
  int row = -1;

 protected:
  engine::Routine Respawn(float t);
  engine::Routine WormCoroutine();
  void ShowEatenLook();
  /// The eating sound, at the pitch of the run of quick pecks it belongs to.
  void PlayPeck();

  Parts parts;
  SeedType seedType = SeedType::Good;
  SeedState seedState = SeedState::Default;
  int wormSize = 1;
  bool isGold = false;
  bool takenOut = false;
  engine::RoutineHandle respawnCoroutine;
  engine::RoutineHandle wormCoroutine;
  std::string wormAnimation;
  std::string eatenAnimation;
  float eatenAnimationTimeScale = 1;
  bool stalkDrawn = false;  ///< a fruit has drawn the stalk: redraws keep its length
  engine::Vec2 stalkEnd{};
  float stalkWidth = 0.05f;
  float meshSize = 1;  ///< length scale of a mesh seed, for distances
};

}  // namespace grainfall
