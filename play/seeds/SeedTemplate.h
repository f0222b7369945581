#pragma once
#include <functional>
#include <string>

#include "engine/core/Template.h"

namespace engine {
class Node;
}

namespace grainfall {

class Seed;

/// The template of a plain seed whose looks are named "<fruit>/seed_good", "<fruit>/seed_bad"...
/// (the special seeds' looks are shared by every fruit). Its root carries the Seed.
engine::Template MakeSeedTemplate(const std::string& fruit);
/// The same template whose root carries the seed class `addSeed` adds (a fruit's own seed).
engine::Template MakeSeedTemplate(const std::string& fruit, std::function<Seed*(engine::Node& root)> addSeed);

/// The templates of the good and the bad insect ("GoodInsect", "BadInsect"); with `arrowShown`
/// the good insect of the level that brings insects in ("TutorInsect"), its arrow pointing at it.
engine::Template MakeInsectTemplate(bool good, bool arrowShown = false);

}  // namespace grainfall
