#pragma once
#include "screens/MainSceneScreens.h"
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "tests/game/GameFixture.h"

namespace grainfall::test {

using SeedType = Seed::SeedType;
using SeedState = Seed::SeedState;

/// A corn cob whose seeds get the types of a given list (ring order) instead of the drawn
/// layout: a level with two fire seeds, or one where every kind of seed waits for the UFO.
class TypedCorn : public Corn {
 public:
  TypedCorn(const LevelSettings& s, const Parts& p, std::vector<SeedType> types)
      : Corn(s, CornSettings{}, p), types(std::move(types)) {}

  void Init() override {
    Corn::Init();
    badSeeds.clear();
    goodSeedCounter = 0;
    for (size_t i = 0; i < seeds.size() && i < types.size(); ++i) {
      seeds[i]->InitType(types[i]);
      if (types[i] == SeedType::Bad) badSeeds.push_back(seeds[i]);
      if (types[i] == SeedType::Good || types[i] == SeedType::Respawn) ++goodSeedCounter;
    }
    goodSeedsOnStart = goodSeedCounter;
  }

 private:
  std::vector<SeedType> types;
};

class PowerupFixture : public GameFixture {
 public:
  /// 260 copies of a cob typed by `types` (one seed per item).
  static std::vector<LevelEntry> TypedLevels(std::vector<SeedType> types, TutorialType tutorial = TT_None,
                                             float henSpeed = -80) {
    LevelSettings s = Ring(static_cast<int>(types.size()), 0);
    s.tutorialType = tutorial;
    s.henSpeed = henSpeed;
    engine::Template t{"Corn", [s, types](engine::Node* parent) {
                         engine::Node* root = engine::Node::Create("Corn", parent);
                         Corn::Parts parts;
                         parts.seedHolder = engine::Node::Create("seedHolder", root);
                         engine::Node* pivot = engine::Node::Create("henPivot", root);
                         parts.henHolder = engine::Node::Create("henHolder", pivot);
                         root->AddComponent<TypedCorn>(s, parts, types);
                         return root;
                       }};
    std::vector<LevelEntry> levels;
    for (int i = 0; i < Gameplay::levelsCount; ++i) levels.push_back(LevelEntry{t, "Corn", Level::Corn, false, {0, 0.5f, 0}});
    return levels;
  }
  /// `count` items of `type` (for building ring lists).
  static std::vector<SeedType> Many(SeedType type, int count) { return std::vector<SeedType>(static_cast<size_t>(count), type); }
  static std::vector<SeedType> Join(std::initializer_list<std::vector<SeedType>> parts) {
    std::vector<SeedType> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  }

  static Level& TheLevel() { return *Gameplay::Instance()->GetCurrentLevel(); }
  static std::vector<Seed*>& Seeds() { return TheLevel().GetAllSeeds(); }
  static int Count(SeedType type, SeedState state) {
    const auto& all = Seeds();
    return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const Seed* s) {
      return s->GetSeedType() == type && s->GetSeedState() == state;
    }));
  }
  /// Good and respawn seeds not eaten: what goodSeedCounter must equal when no switch runs.
  static int UneatenGood() {
    int n = 0;
    for (const Seed* s : Seeds()) {
      const bool good = s->GetSeedType() == SeedType::Good || s->GetSeedType() == SeedType::Respawn;
      if (good && s->GetSeedState() != SeedState::Eaten) ++n;
    }
    return n;
  }
  /// Type and state of the seed a strike would take now ("" when none is in reach).
  std::string NearestType() const {
    const nlohmann::json n = Controller()["nearest"];
    return n.is_null() ? "" : n["type"].get<std::string>();
  }
  std::string NearestState() const {
    const nlohmann::json n = Controller()["nearest"];
    return n.is_null() ? "" : n["state"].get<std::string>();
  }
  int Coins() const { return Section("coins").get<int>(); }
  double RealTime() const { return Section("time")["realtime"].get<double>(); }
  double GameTime() const { return Section("time")["time"].get<double>(); }
  /// The insect lies under the bird (within the strike's reach of it).
  bool InsectUnderBird() const {
    const nlohmann::json bug = LevelState()["insect"];
    if (!bug["present"].get<bool>() || bug["eaten"].get<bool>()) return false;
    const nlohmann::json bird = Section("bird");
    const double dx = bug["x"].get<double>() - bird["x"].get<double>();
    const double dy = bug["y"].get<double>() - bird["y"].get<double>();
    return std::hypot(dx, dy) < 0.2 * 0.9;
  }
  /// Runs frames until `condition` holds (false after `timeout` seconds of frames).
  bool RunUntil(const std::function<bool()>& condition, double timeout = 20, double frame = kFrame) {
    for (int i = 0; i < static_cast<int>(timeout / frame); ++i) {
      if (condition()) return true;
      Frames(1, frame);
    }
    return condition();
  }
  /// The first clock second (0..59) whose scene start draws the wanted gold flag.
  int SecondWithGoldWorm(bool gold, const std::vector<LevelEntry>& levels) {
    for (int second = 0; second < 60; ++second) {
      engine::Clock::FixSecond(second);
      MainSceneScreens::Install();
      RegisterGameScenes(levels);
      Gameplay::StartStraightIntoLevel(1);
      EXPECT_TRUE(engine::Engine::Get().LoadSceneNow("Scene1"));
      Frames(1);
      const bool drawn = Controller()["isWormGold"].get<bool>();
      engine::Engine::Get().Reset();
      engine::Engine::Get().SetInputSampler([] { engine::Input::BeginFrame(); });
      if (drawn == gold) return second;
    }
    ADD_FAILURE() << "no clock second draws gold = " << gold;
    return 0;
  }
};

}  // namespace grainfall::test
