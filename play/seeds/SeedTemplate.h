#pragma once
#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "play/looks/Looks.h"
#include "play/seeds/Seed.h"

namespace grainfall {

/// The template of a plain seed whose looks are named "<fruit>/seed_good", "<fruit>/seed_bad"...
/// (the special seeds' looks are shared by every fruit). Its root carries the Seed.
engine::Template MakeSeedTemplate(const std::string& fruit);
/// The same template whose root carries the seed class `addSeed` adds (a fruit's own seed).
engine::Template MakeSeedTemplate(const std::string& fruit, std::function<Seed*(engine::Node& root)> addSeed);

/// The looks a seed shows as a special, made under `pivot` in their drawing order into `p`: the
/// bomb and its detonator, the laser, the colour seed (only `withColour`: a seed may show its
/// colour its own way), the freeze and fire seeds, the saucer, the worm and the blast.
void MakeSpecialSeedParts(engine::Node& pivot, Seed::Parts& p, bool withColour);

/// The parts a seed drawn by a rig of its own carries beside its body, made under `root`: the worm
/// and the saucer it may hold (at their scales), its blast and the tutorial arrow; the saucer and
/// the arrow stay hidden until they are called for.
Seed::Parts MakeRigSeedParts(engine::Node& root, float wormScale, float saucerScale);

/// The template `name` of a nut drawn by a rig of its own (`rig`, on its "body" node) whose seed
/// class `NutSeed` plays `sound` as its shell opens or cracks; the worm and the saucer at
/// `wormScale` and `saucerScale` (see MakeRigSeedParts).
template <class NutSeed>
engine::Template MakeNutSeedTemplate(const char* name, const char* rig, const char* sound, float wormScale,
                                     float saucerScale) {
  return engine::Template{name, [rig, sound, wormScale, saucerScale](engine::Node* parent) {
    engine::Node* root = engine::Node::Create("Seed", parent);
    engine::Node* body = engine::Node::Create("body", root);
    Looks::AttachRig(*body, rig);
    const Seed::Parts p = MakeRigSeedParts(*root, wormScale, saucerScale);
    auto* nut = root->AddComponent<NutSeed>();
    nut->SetParts(p);
    nut->SetBody(body, sound);
    nut->UpdateVisual();
    return root;
  }};
}

/// The templates of the good and the bad insect ("GoodInsect", "BadInsect"); with `arrowShown`
/// the good insect of the level that brings insects in ("TutorInsect"), its arrow pointing at it.
engine::Template MakeInsectTemplate(bool good, bool arrowShown = false);

}  // namespace grainfall
