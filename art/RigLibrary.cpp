/*
 * Maps rig names to the functions that build them and keeps each finished skeleton for later
 * requests. Find looks in its cache first, then in the factory table, and stores what the factory
 * returns. Names reads the same table, so one new entry there serves both.
 */
#include "art/RigLibrary.h"

#include <functional>
#include <map>

#include "art/BirdRig.h"
#include "art/BlackBerryLooks.h"
#include "art/DurianRigs.h"
#include "art/OverlayRigs.h"
#include "art/AlmondLooks.h"
#include "art/HazelnutLooks.h"
#include "art/PistachioLooks.h"
#include "art/SeedRigs.h"
#include "art/football/FootballRigs.h"
#include "engine/core/Log.h"

namespace art {

namespace {

using Factory = std::function<std::shared_ptr<const engine::SkeletonData>()>;

// A function-local static is filled on first use, so it does not depend on the order in which
// other files' globals start up. The transparent std::less<> lets Find search by string_view
// without making a string. Keys must be unique: of two equal ones a single entry survives, with no
// error. Factories take no arguments, hence the lambdas around those that need one.
const std::map<std::string, Factory, std::less<>>& Factories() {
  static const std::map<std::string, Factory, std::less<>> factories = {
      {"bird", BirdRig},
      {"seed_respawn", SeedRigs::Respawn},
      {"seed_laser", SeedRigs::Laser},
      {"seed_color", SeedRigs::ColorSeed},
      {"ufo", SeedRigs::Ufo},
      {"bomb_explosion", SeedRigs::BombExplosion},
      {"laser_boom", SeedRigs::LaserBoom},
      {"worm", SeedRigs::Worm},
      {"insect_good", [] { return SeedRigs::Insect(true); }},
      {"insect_bad", [] { return SeedRigs::Insect(false); }},
      {"explosion_big", OverlayRigs::ExplosionBig},
      {"space", OverlayRigs::Space},
      {"color_switch", OverlayRigs::ColorSwitch},
      {"tutorial_card", OverlayRigs::TutorialCard},
      {"tap_hint", OverlayRigs::TapHint},
      {"bird_button", OverlayRigs::BirdButton},
      {"durian_seed", [] { return DurianRigs::SliceSeed("durian"); }},
      {"durian_bomb", DurianRigs::Bomb},
      {"durian_counter", DurianRigs::Counter},
      {"durian_explosion", DurianRigs::Explosion},
      {"apple_seed", [] { return DurianRigs::SliceSeed("apple"); }},
      {"blackberry_respawn", BlackBerryLooks::RespawnRig},
      {"pistachio_nut", PistachioLooks::NutRig},
      {"almond_nut", AlmondLooks::NutRig},
      {"hazelnut_nut", HazelnutLooks::NutRig},
      {"football_ball", FootballRigs::Ball},
  };
  return factories;
}

}  // namespace

std::shared_ptr<const engine::SkeletonData> RigLibrary::Find(std::string_view name) {
  // Built once each, on first request (main thread only, like the rest of the art).
  static std::map<std::string, std::shared_ptr<const engine::SkeletonData>, std::less<>> built;
  if (auto it = built.find(name); it != built.end()) return it->second;
  auto factory = Factories().find(name);
  // A miss is not remembered, so each request for an unknown name warns again and returns null.
  if (factory == Factories().end()) {
    engine::Log::Warning("no rig named '" + std::string(name) + "'");
    return nullptr;
  }
  // The factory runs before anything is inserted, so one that throws leaves the cache unchanged
  // and is tried again next time. The map shares ownership, which keeps a rig alive after its
  // callers let go.
  return built.emplace(std::string(name), factory->second()).first->second;
}

const std::vector<std::string>& RigLibrary::Names() {
  // Copies the keys once, in the map's sorted order, without building any rig.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list;
    for (const auto& [name, factory] : Factories()) list.push_back(name);
    return list;
  }();
  return names;
}

}  // namespace art
