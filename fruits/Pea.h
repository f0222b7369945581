#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/DataReader.h"
#include "engine/core/Template.h"
#include "fruits/SeedRing.h"
#include "engine/path/SplinePath.h"
#include "fruits/PeaSeed.h"
#include "play/level/Level.h"

namespace grainfall {

/// The settings a pea level template adds to those of every level.
struct PeaSettings {
  /// The pods, in way order: the control points of each pod's curve, in the space of the node
  /// that carries the peas.
  std::vector<std::vector<engine::Vec2>> pods;
  float peaSpeed = 1;                      ///< rolling speed of the peas, path units per second
  std::string seedPrefab = "PeaSeed";      ///< pea template, copied once per pea
  std::string insectPrefab = "GoodInsect"; ///< insect template
};

/// Pea pods: peas lie in rows along curved pods, roll, bounce off the pod ends and off each other
/// and close up the gaps eaten peas leave. The bird does not circle a centre: its holder travels
/// a closed way made of the pods joined end to start (waiting at each gap's ends and crossing it
/// at double pace), and the insect travels the same way the other way round. A bomb takes two
/// peas on each side in the order the peas were laid, so one at a pod's end reaches into the next
/// pod. A strike that reaches no pea does nothing.
class Pea : public Level {
 public:
  struct Parts {
    engine::Node* center = nullptr;     ///< parent of the peas and the pods; turns at `speed`
    engine::Node* henHolder = nullptr;  ///< what the bird is attached to
  };

  Pea(const LevelSettings& settings, const PeaSettings& peaSettings, const Parts& parts);

  /// Reads the pea fields of a level entry (errors go to the reader).
  static PeaSettings ReadSettings(const engine::DataReader& entry, const LevelSettings& settings);
  static engine::Template MakeTemplate(const LevelSettings& settings, const PeaSettings& peaSettings);
  /// Registers "Pea" as a class of the level data, with its pea template.
  static void RegisterClass();

  // --- overrides of Level ---
  void Init() override;
  engine::Node* GetHenHolder(engine::Vec3 initialPosition) override;
  void BombExplode(Seed* bomb) override;
  engine::Node* GetCenterOfTheWorld() override { return center.Get() != nullptr ? center.Get() : &GetNode(); }
  engine::Node* GetSeedHolder() override { return center.Get(); }
  FruitType GetFruitType() const override { return Level::Pea; }
  bool MissShakesFruit() const override { return false; }
  const char* ClassName() const override { return "Pea"; }

  /// The world point at `distance` along the bird's way ((0, 0, 0) off the way).
  engine::Vec3 GetPositionOnHenWay(float distance) const;
  /// The pod's direction (degrees) at `distance` along the way; in a gap it turns from one pod's
  /// end to the next pod's start.
  float GetRotationOnHenWay(float distance) const;

  engine::Routine InsectAppearCoroutine();
  engine::Routine WormCoroutine();
  engine::Routine ExplodeCoroutine(std::vector<Seed*> neighbours);

  float HenWayLength() const { return henWayLength; }
  const std::vector<float>& PodStarts() const { return podStarts; }
  const std::vector<float>& PodEnds() const { return podEnds; }
  float HenPositionOnWay() const { return currentHenholderPositionOnWay; }
  float InsectPositionOnWay() const { return currentInsectPositionOnWay; }
  const std::vector<engine::SplinePath>& Pods() const { return pods; }
  /// The world point and the world direction (degrees) of pod `pod` at fraction `f`.
  engine::Vec3 PodPosition(size_t pod, float f) const;
  float PodDirection(size_t pod, float f) const;

 protected:
  void Update() override;
  void WriteClassSnapshot(nlohmann::json& level) const override;

 private:
  /// Specials and bad seeds over indices 0 … n-1, of which the first `peas` lie on a pod.
  SeedRing::Places ChooseIndices(int n, int peas);
  void LayOutPod(size_t pod, int firstIndex, int count, const SeedRing::Places& chosen);
  void TypePeas(const SeedRing::Places& chosen);
  void BuildWay();
  void PredictRolling(float dt);
  void ResolveRolling();
  void PlaceOnWay(engine::Node& node, float distance, float turn) const;
  /// Where a distance on the way lies: on pod `from` at fraction `t`, or in the gap from the
  /// end of pod `from` to the start of pod `to`, `t` of the way across.
  struct WaySpot {
    bool onPod = false;
    size_t from = 0, to = 0;
    float t = 0;
  };
  /// The spot of `distance`, which lies on a way of at least one pod.
  WaySpot SpotOnWay(float distance) const;
  /// The distance brought back onto the closed way.
  float Wrapped(float distance) const;

  PeaSettings pea;
  std::vector<engine::SplinePath> pods;
  engine::Ref<engine::Node> henHolder;
  engine::Ref<engine::Node> center;
  std::vector<std::vector<PeaSeed*>> mobileSeedsOnPods;
  float henWayLength = 0;
  std::vector<float> podStarts;
  std::vector<float> podEnds;
  float currentHenholderPositionOnWay = 0;
  float currentInsectPositionOnWay = 0;
};

}  // namespace grainfall
