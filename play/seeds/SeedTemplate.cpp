/*
 * Builds the node trees that seeds and insects are made from, and fills the Parts record through
 * which a Seed finds its looks. The functions returning a template only store a recipe: its lambda
 * runs later with a parent and returns the new root. For a seed, the recipe creates the looks,
 * adds the Seed component, hands over the parts and lets UpdateVisual hide what does not apply.
 * Node names matter where they are looked up again, as with "lineRend".
 */
#include "play/seeds/SeedTemplate.h"

#include "engine/core/Node.h"
#include "play/seeds/HintArrow.h"
#include "play/seeds/Insect.h"
#include "play/looks/Looks.h"
#include "play/looks/YAnimator.h"
#include "play/seeds/Seed.h"

namespace grainfall {

using engine::Node;

namespace {
/// An insect's hover over its place: a fifth of its body's height, up and down about twice a second.
constexpr float kInsectHover = 0.06f;
constexpr float kInsectHoverSpeed = 12.0f;
}  // namespace

// Parts not made here, such as good, bad and the pivot, stay empty, and Seed skips them when
// drawing. The arrow gets its HintArrow later, in Seed::SetParts.
Seed::Parts MakeRigSeedParts(engine::Node& root, float wormScale, float saucerScale) {
  using engine::Node;
  Seed::Parts p;
  p.worm = Node::Create("worm", &root);
  p.worm->SetLocalScale(wormScale);
  Looks::AttachRig(*p.worm.Get(), "worm");
  p.UFO = Node::Create("UFO", &root);
  p.UFO->SetLocalScale(saucerScale);
  Looks::AttachRig(*p.UFO.Get(), "ufo");
  p.UFO->SetActive(false);  // shown only when the saucer is handed over
  p.explosion = Node::Create("explosion", &root);
  Looks::AttachRig(*p.explosion.Get(), "bomb_explosion");
  p.tutorArrow = Node::Create("tutorArrow", &root);
  Looks::AttachSprite(*p.tutorArrow.Get(), "seeds/tutor_arrow");
  p.tutorArrow->SetActive(false);
  return p;
}

// Nothing is hidden here: the caller must run UpdateVisual once the seed has its parts, or the
// specials would show together.
void MakeSpecialSeedParts(Node& pivot, Seed::Parts& p, bool withColour) {
  auto sprite = [&pivot](const char* name, const std::string& look) {
    Node* n = Node::Create(name, &pivot);
    Looks::AttachSprite(*n, look);
    return n;
  };
  auto rig = [&sprite](const char* name, const std::string& look) {
    Node* n = sprite(name, "");
    Looks::AttachRig(*n, look);
    return n;
  };
  p.detonator = sprite("detonator", "seeds/bomb_detonator");
  p.bomb = sprite("bomb", "seeds/bomb");
  p.laser = rig("laser", "seed_laser");
  // Without it p.color stays empty, and showing or hiding that part does nothing.
  if (withColour) p.color = rig("color", "seed_color");
  p.freeze = sprite("freeze", "seeds/freeze");
  p.fire = sprite("fire", "seeds/fire");
  p.UFO = rig("UFO", "ufo");
  p.worm = rig("worm", "worm");
  p.explosion = rig("explosion", "bomb_explosion");
}

engine::Template MakeSeedTemplate(const std::string& fruit) {
  // The plain case of the overload below, with the base Seed on the root.
  return MakeSeedTemplate(fruit, [](Node& root) { return root.AddComponent<Seed>(); });
}

engine::Template MakeSeedTemplate(const std::string& fruit, std::function<Seed*(Node& root)> addSeed) {
  // The fruit's name and addSeed are captured by value because the recipe outlives this call.
  return engine::Template{fruit + "Seed", [fruit, addSeed](Node* parent) {
    Node* root = Node::Create("Seed", parent);
    Node* pivot = Node::Create("goodPivot", root);
    auto part = [&](const char* name, const std::string& look, Node* under = nullptr) {
      Node* n = Node::Create(name, under != nullptr ? under : pivot);
      Looks::AttachSprite(*n, look);
      return n;
    };
    Seed::Parts p;
    p.goodPivot = pivot;
    p.good = part("good", fruit + "/seed_good");
    p.eatenGood = part("eatenGood", fruit + "/seed_good_eaten");
    // A fruit may grow its seeds back its own way ("blackberry_respawn"); the sprout serves the rest.
    Looks::AttachRig(*p.eatenGood.Get(), Looks::HasRig(fruit + "_respawn") ? fruit + "_respawn" : "seed_respawn");
    p.bad = part("bad", fruit + "/seed_bad");
    p.eatenBad = part("eatenBad", fruit + "/seed_bad_eaten");
    MakeSpecialSeedParts(*pivot, p, true);
    // Placed under the root rather than the pivot, so moving the pivot with SetLocalPosRot does
    // not carry the arrow along.
    p.tutorArrow = part("tutorArrow", "seeds/tutor_arrow", root);
    p.tutorArrow->SetActive(false);
    // Runs before the stalk is looked up, so a "lineRend" child that addSeed creates is found too.
    // It must return a seed, as the pointer is used unchecked.
    Seed* seed = addSeed(*root);
    if (Node* stalk = root->FindChild("lineRend")) p.lineRend = stalk;  // a seed on a stalk
    // Has to precede UpdateVisual, which can only hide parts the seed already knows.
    seed->SetParts(p);
    seed->UpdateVisual();
    return root;
  }};
}

engine::Template MakeInsectTemplate(bool good, bool arrowShown) {
  // arrowShown decides the name before good does; the rig and the insect's kind still follow good.
  const std::string name = arrowShown ? "TutorInsect" : good ? "GoodInsect" : "BadInsect";
  return engine::Template{name, [good, arrowShown, name](Node* parent) {
    Node* root = Node::Create(name, parent);
    Node* body = Node::Create("bodyAnimation", root);
    Looks::AttachRig(*body, good ? "insect_good" : "insect_bad");
    body->AddComponent<YAnimator>(kInsectHover, kInsectHoverSpeed);  // hovers on its wings
    Node* arrow = Node::Create("tutorArrow", root);
    Looks::AttachSprite(*arrow, "seeds/tutor_arrow");
    // The target is the root, not the hovering body, so the arrow does not pick up the hover on
    // top of its own bob.
    arrow->AddComponent<HintArrow>(root, HintArrow::Side::Above);  // the insect flies all round the fruit
    arrow->SetActive(arrowShown);
    root->AddComponent<Insect>(good, body, arrow);
    return root;
  }};
}

}  // namespace grainfall
