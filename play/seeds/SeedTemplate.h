#pragma once
#include <functional>
#include <string>

#include "engine/core/Template.h"
#include "play/seeds/Seed.h"

namespace engine {
class Node;
}

namespace grainfall {

/// The template of a plain seed whose looks are named "<fruit>/seed_good", "<fruit>/seed_bad"...
/// (the special seeds' looks are shared by every fruit). Its root carries the Seed.
engine::Template MakeSeedTemplate(const std::string& fruit);
/// The same template whose root carries the seed class `addSeed` adds (a fruit's own seed).
engine::Template MakeSeedTemplate(const std::string& fruit, std::function<Seed*(engine::Node& root)> addSeed);

/// The parts a seed drawn by a rig of its own carries beside its body, made under `root`: the worm
/// and the saucer it may hold (at their scales), its blast and the tutorial arrow; the saucer and
/// the arrow stay hidden until they are called for.
Seed::Parts MakeRigSeedParts(engine::Node& root, float wormScale, float saucerScale);

/// The templates of the good and the bad insect ("GoodInsect", "BadInsect"); with `arrowShown`
/// the good insect of the level that brings insects in ("TutorInsect"), its arrow pointing at it.
engine::Template MakeInsectTemplate(bool good, bool arrowShown = false);

}  // namespace grainfall
