/*
 * Gathers the looks of the art families into one list, indexes them by name, and hands them out by
 * id or registers them with the texture cache. The public functions all reach the same catalogue
 * through Get, which builds it on the first call and leaves it unchanged afterwards.
 */
#include "art/LookLibrary.h"

#include <unordered_map>

#include "art/AppleLooks.h"
#include "art/BackgroundLooks.h"
#include "art/BlackBerryLooks.h"
#include "art/BirdLooks.h"
#include "art/CherryLooks.h"
#include "art/CornLooks.h"
#include "art/CreatureLooks.h"
#include "art/DurianLooks.h"
#include "art/EffectLooks.h"
#include "art/FrostLooks.h"
#include "art/GarnetLooks.h"
#include "art/HazelnutLooks.h"
#include "art/HudLooks.h"
#include "art/MenuLooks.h"
#include "art/AlmondLooks.h"
#include "art/PistachioLooks.h"
#include "art/RotatorLooks.h"
#include "art/RaspberryLooks.h"
#include "art/PeaLooks.h"
#include "art/SeedLooks.h"
#include "art/SpecialSeedLooks.h"
#include "art/feeding/FeedingLooks.h"
#include "art/WatermelonLooks.h"
#include "art/finalscreen/FinalScreenLooks.h"
#include "art/football/FootballLooks.h"

namespace art {

namespace {

struct Catalogue {
  std::vector<Look> looks;
  std::unordered_map<std::string_view, size_t> index;
};

const Catalogue& Get() {
  // An AddTo must not call back into LookLibrary: it runs inside the initialisation of this
  // static, and re-entering that is undefined behaviour.
  static const Catalogue catalogue = [] {
    LookSet set;
    SeedLooks::AddTo(set);
    SpecialSeedLooks::AddTo(set);
    CornLooks::AddTo(set);
    PistachioLooks::AddTo(set);
    AlmondLooks::AddTo(set);
    RotatorLooks::AddTo(set);
    RaspberryLooks::AddTo(set);
    DurianLooks::AddTo(set);
    AppleLooks::AddTo(set);
    BlackBerryLooks::AddTo(set);
    WatermelonLooks::AddTo(set);
    PeaLooks::AddTo(set);
    CherryLooks::AddTo(set);
    GarnetLooks::AddTo(set);
    HazelnutLooks::AddTo(set);
    BackgroundLooks::AddTo(set);
    EffectLooks::AddTo(set);
    FrostLooks::AddTo(set);
    CreatureLooks::AddTo(set);
    HudLooks::AddTo(set);
    MenuLooks::AddTo(set);
    BirdLooks::AddTo(set);
    FinalScreenLooks::AddTo(set);
    FeedingLooks::AddTo(set);
    FootballLooks::AddTo(set);
    Catalogue c;
    c.looks = std::move(set.Looks());
    // The keys are views that own no text, so they are made once the list has its final size; a
    // later push_back could move the names and leave keys dangling. Of two looks with the same
    // name emplace keeps the first; the second stays in All, but Find cannot return it.
    for (size_t i = 0; i < c.looks.size(); ++i) c.index.emplace(c.looks[i].art.name, i);
    return c;
  }();
  return catalogue;
}

}  // namespace

const std::vector<Look>& LookLibrary::All() { return Get().looks; }

// The pointer leads into the static catalogue, so it stays valid while the program runs.
const Look* LookLibrary::Find(std::string_view id) {
  const Catalogue& c = Get();
  auto it = c.index.find(id);
  return it == c.index.end() ? nullptr : &c.looks[it->second];
}

void LookLibrary::RegisterAll(engine::TextureCache& cache) {
  for (const Look& look : All()) cache.Register(look.art);
}

}  // namespace art
