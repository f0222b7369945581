/*
 * Dresses one slice of a ring and measures its reach. InitForm turns the seed's type, the look
 * number and the slice count into a skin, a shape and half an arc, so the type must be set before
 * it runs. Later changes pass through UpdateVisual, which works the skin out again from the type
 * and the remembered look. The body is a reference that may have gone, so drawing steps check it
 * first, while the skin, shape and radius are kept for the snapshot either way.
 */
#include "fruits/DurianSeed.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "fruits/SeedSkins.h"
#include "play/looks/Looks.h"

namespace grainfall {

using engine::Node;
using engine::Vec3;

DurianSeed::DurianSeed(Node* b, std::string r) : body(b), rig(std::move(r)) {}

std::string DurianSeed::SkinFor(SeedType type, int variant) {
  const std::string skin = SeedSkins::For(type);
  // Looks count from 0 but skins from 1, so variant 0 gives "normal1"; special types ignore the
  // variant.
  return skin != "normal" || variant == -1 ? skin : "normal" + std::to_string(variant + 1);
}

std::string DurianSeed::ShapeFor(int seedsAmount) {
  // Each shape is named after the width of one slice in degrees; the narrowest serves the rest.
  switch (seedsAmount) {
    case 15: return "24";
    case 18: return "20";
    case 20: return "18";
    // 24 slices take 360 / 24 = 15 degrees each, and any count not listed above gets this shape
    // too.
    default: return "15";
  }
}

void DurianSeed::InitForm(int seedsAmount, float radius, int variant) {
  randomSeedValue = variant;
  if (Node* b = body.Get()) {
    Looks::Restart(*b);
    // The slice art is drawn for a ring of radius 1.
    b->SetLocalScale({radius, radius, 1});
  }
  Dress(SkinFor(seedType, variant));
  shape = ShapeFor(seedsAmount);
  if (Node* b = body.Get()) Looks::Animate(*b, 0, shape, true);
  // Half a slice's arc is pi * radius / seedsAmount: 15 slices on radius 1 give about 0.21. The
  // count must be above zero.
  seedRadius = (180.0f / static_cast<float>(seedsAmount)) * radius * engine::kPi / 180.0f;
}

void DurianSeed::Dress(const std::string& skinName) {
  skin = skinName;
  if (Node* b = body.Get()) Looks::SetSkin(*b, skin);
}

void DurianSeed::UpdateVisual() {
  if (Node* worm = parts.worm.Get()) worm->SetActive(false);
  // A slice that InitForm has not dressed yet, or that already wears "empty", keeps its skin here.
  if (seedState == SeedState::Eaten) {
    Dress("empty");
  } else if (!skin.empty() && skin != "empty") {
    // The colour switch turns bad slices good and back: the look follows the type.
    Dress(SkinFor(seedType, randomSeedValue));
  }
}

Node* DurianSeed::TakeSeed() {
  Node* copy = nullptr;
  if (Node* b = body.Get()) {
    copy = Looks::CopyFree(*b, true);
    if (copy != nullptr) {
      Looks::AttachRig(*copy, rig);
      Looks::Animate(*copy, 0, shape, true);
      Looks::SetSkin(*copy, "bad");
    }
  }
  seedState = SeedState::Eaten;
  StopWorm();
  UpdateVisual();
  return copy;
}

// The result is a distance in half-arcs, so 1 lies on the edge of the reach and smaller values lie
// inside it.
float DurianSeed::HowIsPointIn(Vec3 point) const {
  return (GetNode().GetPosition() - point).Length() / GetRadius();
}

void DurianSeed::StopWorm() {
  if (Node* worm = parts.worm.Get()) worm->SetActive(false);
  StopRoutine(wormCoroutine);
}

void DurianSeed::WriteSnapshotFields(nlohmann::json& entry) const {
  Seed::WriteSnapshotFields(entry);
  entry["seedRadius"] = seedRadius;
  entry["skin"] = skin;
  entry["shape"] = shape;
}

engine::Template DurianSeed::MakeTemplate(const std::string& fruit) {
  // The name is captured by value because the lambda can run long after the caller's string has
  // gone.
  return engine::Template{fruit + "Seed", [fruit](Node* parent) {
    Node* root = Node::Create("Seed", parent);
    Node* pivot = Node::Create("goodPivot", root);
    Node* body = Node::Create("body", pivot);
    Looks::AttachRig(*body, fruit + "_seed");
    auto part = [&](const char* name, const std::string& rig) {
      Node* n = Node::Create(name, pivot);
      Looks::AttachRig(*n, rig);
      return n;
    };
    Seed::Parts p;
    p.goodPivot = pivot;
    p.UFO = part("UFO", "ufo");
    p.UFO->SetActive(false);  // the "space" skin shows the saucer until it takes off
    p.worm = part("worm", "worm");
    p.worm->SetActive(false);
    p.explosion = part("explosion", "bomb_explosion");
    auto* seed = root->AddComponent<DurianSeed>(body, fruit + "_seed");
    seed->SetParts(p);
    return root;
  }};
}

}  // namespace grainfall
