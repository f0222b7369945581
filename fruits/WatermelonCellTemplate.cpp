#include "fruits/WatermelonCellTemplate.h"

#include <array>

#include "engine/core/Node.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/QuadMesh.h"
#include "play/looks/Looks.h"
#include "play/seeds/Seed.h"
#include "play/seeds/SeedTemplate.h"

namespace grainfall {

using engine::Node;

namespace {

/// A quad showing `look`: its picture's top along the cell's outer edge (the rind side), the
/// corners listed inner right, outer right, outer left, inner left as the cell orders them.
Node* CellQuad(const char* name, Node* root, const char* look, engine::Color tint = engine::Color::White()) {
  Node* n = Node::Create(name, root);
  auto* quad = n->AddComponent<engine::QuadMesh>();
  quad->look = look;
  quad->color = tint;
  quad->uvs = {engine::Vec2{1, 1}, engine::Vec2{1, 0}, engine::Vec2{0, 0}, engine::Vec2{0, 1}};
  return n;
}

}  // namespace

engine::Template MakeWatermelonCellTemplate() {
  return engine::Template{"WatermelonCell", [](Node* parent) {
    Node* root = Node::Create("Cell", parent);
    Seed::Parts p;
    // Specials sit on plain red flesh; good and bad cells get their palette colour from the slice.
    p.mesh = CellQuad("mesh", root, "watermelon/cell", engine::Color::Hex(0xf0505a));
    p.meshBad = CellQuad("meshBad", root, "watermelon/cell_bad");
    p.meshColor = CellQuad("meshColor", root, "watermelon/cell_color");
    p.meshEaten = CellQuad("meshEaten", root, "watermelon/cell_eaten");
    Node* line = Node::Create("line", root);
    auto* outline = line->AddComponent<engine::LineRenderer>();
    outline->loop = true;
    outline->width = 0.03f;
    outline->color = engine::Color::Hex(0x2a1b2e);
    p.line = line;
    // The cell's own looks are its quads; the eaten quad is also what a spent special leaves.
    p.good = p.mesh;
    p.bad = p.meshBad;
    p.color = p.meshColor;
    p.eatenGood = p.meshEaten;
    Node* pivot = Node::Create("goodPivot", root);
    p.goodPivot = pivot;
    auto part = [&](const char* name, const std::string& look) {
      Node* n = Node::Create(name, pivot);
      Looks::AttachSprite(*n, look);
      return n;
    };
    auto onTop = [](const engine::Ref<Node>& n) { Looks::SetSortingOrder(*n.Get(), kWatermelonCellLooksOrder); };
    Node* mark = part("badMark", "watermelon/cell_bad_mark");
    mark->SetParent(p.meshBad.Get(), false);  // the skull shows and falls with the bad quad
    p.viemka = part("viemka", "watermelon/cell_socket");
    // The colour seed shows as the cell's own colour quad.
    MakeSpecialSeedParts(*pivot, p, false);
    p.tutorArrow = part("tutorArrow", "seeds/tutor_arrow");
    p.tutorArrow->SetActive(false);
    for (const auto* look : {&p.detonator, &p.bomb, &p.laser, &p.freeze, &p.fire, &p.UFO, &p.worm, &p.explosion, &p.tutorArrow})
      onTop(*look);
    Looks::SetSortingOrder(*mark, kWatermelonCellLooksOrder - 1);
    Seed* seed = root->AddComponent<Seed>();
    seed->SetParts(p);
    seed->UpdateVisual();
    return root;
  }};
}

}  // namespace grainfall
