#pragma once
#include <string>
#include <vector>

#include "engine/core/DataReader.h"
#include "engine/core/Template.h"
#include "fruits/SeedRing.h"
#include "play/level/Level.h"

namespace grainfall {

/// The settings a corn level template adds to those of every level.
struct CornSettings {
  int laserSeedsAmount = 0;
  int colorSeedsAmount = 0;
  std::string seedPrefab = "CornSeed";       ///< seed template, copied once per seed
  std::string insectPrefab = "GoodInsect";   ///< insect template
  std::string laserPrefab = "LaserBeam";     ///< beam from a laser to each seed it hits
  std::string laserPrefabBoom = "LaserBoom"; ///< flash on each seed a laser destroys
  std::string middle = "corn/middle";        ///< look of the cob body under the seeds ("" for none)
  std::string back = "corn/back";            ///< look of the cob back under the body ("" for none)
};

/// The corn cob: a ring of seeds of unequal width around a centre, turning at the level's
/// speed while the bird's holder circles the same centre. Bombs take two seeds on each side;
/// a laser picks up to five seeds anywhere on the ring. Base of the other corn-family fruits,
/// which change one step each through the five hooks.
class Corn : public Level {
 public:
  /// The cob's own nodes, made by its template.
  struct Parts {
    engine::Node* seedHolder = nullptr;
    engine::Node* henHolder = nullptr;  ///< its parent turns around the centre
    engine::Node* middle = nullptr;
    engine::Node* back = nullptr;
  };

  Corn(const LevelSettings& settings, const CornSettings& cornSettings, const Parts& parts);

  /// Reads the corn fields of a level entry (errors go to the reader), refusing a ring too small
  /// for the bombs, lasers and colour seeds the level asks for.
  static CornSettings ReadSettings(const engine::DataReader& entry, const LevelSettings& settings);
  /// The template of a corn level with these settings.
  static engine::Template MakeTemplate(const LevelSettings& settings, const CornSettings& cornSettings);
  /// The template of a level of the corn family `Fruit`, its root node named `name`.
  template <class Fruit>
  static engine::Template MakeFruitTemplate(const char* name, const LevelSettings& settings,
                                            const CornSettings& cornSettings) {
    return engine::Template{name, [name, settings, cornSettings](engine::Node* parent) {
      engine::Node* root = engine::Node::Create(name, parent);
      root->AddComponent<Fruit>(settings, cornSettings, MakeParts(root, cornSettings));
      return root;
    }};
  }
  /// The corn fields of a fruit whose seeds must be of one template (`seedPrefab`, the nuts of
  /// `fruit` such as "an almond"): a level naming another is refused.
  static CornSettings ReadSettingsWithSeeds(const engine::DataReader& entry, const LevelSettings& settings,
                                            const char* seedPrefab, const char* fruit);
  /// The cob's nodes under `root`: back, middle, the seed holder and the bird's holder on its pivot.
  static Parts MakeParts(engine::Node* root, const CornSettings& cornSettings);
  /// Registers "Corn" as a class of the level data.
  static void RegisterClass();

  // --- overrides of Level ---
  void Init() override;
  engine::Node* GetHenHolder(engine::Vec3 initialPosition) override;
  void GoodSeedEaten() override { --goodSeedCounter; }
  Seed* GetNextComboSeed(Seed* seed) override;
  void BombExplode(Seed* bomb) override;
  int LaserHuyak(Seed* laser) override;
  engine::Node* GetSeedHolder() override { return seedHolder.Get(); }
  FruitType GetFruitType() const override { return Level::Corn; }
  const char* ClassName() const override { return "Corn"; }
  Promise Promised() const override {
    Promise p = Level::Promised();
    p.lasers = corn.laserSeedsAmount;
    p.colours = corn.colorSeedsAmount;
    return p;
  }

  // --- hooks for the corn family ---
  virtual void SpecialFruitSetup() {}
  virtual void SpecialSeedSetup(Seed* seed, int n);
  virtual void UpdateMovement();
  virtual engine::Routine ExplodeCoroutine(std::vector<Seed*> neighbours);
  virtual float GetSizeRandomizationRange() const { return 0.1f; }

  engine::Routine InsectAppearCoroutine();
  engine::Routine WormCoroutine();
  engine::Routine LaserExplodeCoroutine(Seed* laser, std::vector<Seed*> neighbours);

  const std::vector<float>& GetAngles() const { return angles; }
  const std::vector<float>& GetAngleSizes() const { return angleSizes; }
  const CornSettings& GetCornSettings() const { return corn; }

 protected:
  void Update() override;
  /// Places seed n on the ring at its centre angle, turned outward, `factor` × radius / N wide
  /// for a seed of average width (the cob's kernels use 20).
  void PlaceOnRing(Seed* seed, int n, float factor);
  /// The shelled nuts' blast: the bomb and the two nuts on each side of it burst in place
  /// (`Explode`); a good nut still in its place counts as eaten (also one in its hull when
  /// `hulledCount`), and a worm out of a bad one is paid.
  void BurstInPlace(Seed* bomb, bool hulledCount);
  /// The victory burst of the shelled nuts: the worms stop, and every seed's piece (eaten or not)
  /// and the insect fly outward for a second, slower than the cob's kernels, the fruit left shown.
  engine::Routine ShellBurstCoroutine();

  CornSettings corn;
  engine::Ref<engine::Node> seedHolder;
  engine::Ref<engine::Node> henHolder;
  engine::Ref<engine::Node> middle;
  engine::Ref<engine::Node> back;
  float speedMultiplicator = 1;
  std::vector<float> angles;
  std::vector<float> angleSizes;

 private:
  void LayOutWidths(int n, const SeedRing::Places& chosen);
  void PlaceSeeds(int n, const SeedRing::Places& chosen);
};

}  // namespace grainfall
