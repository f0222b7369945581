/*
 * Spins a ring of sectors that strikes speed up and time slows down. `RegisterClass` makes the
 * sector template and the level class known; a level entry is read into settings, and the template
 * built from them adds the `Rotator` component. `SpecialSeedSetup` then shapes each seed as a
 * sector, and `UpdateMovement` turns the ring, the bird and the insect. `GetFloor` ties the spin
 * to progress, since it sets the speed below which nothing more is lost.
 */
#include "fruits/Rotator.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "art/RotatorLooks.h"
#include "core/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "fruits/SectorSeed.h"
#include "play/level/LevelClasses.h"
#include "play/looks/Looks.h"

namespace grainfall {

using engine::Node;
using engine::Vec3;

Rotator::Rotator(const LevelSettings& s, const CornSettings& c, const RotatorSettings& r, const Parts& p)
    : Corn(s, c, p), rotator(r) {}

// `n` is the seed's place on the ring and must be a valid index into both `angles` and
// `angleSizes`.
void Rotator::SpecialSeedSetup(Seed* seed, int n) {
  auto* sector = dynamic_cast<SectorSeed*>(seed);
  if (sector == nullptr) {
    engine::Log::Error("a rotator level's seeds must be sectors (SectorSeed); this one is left where it was made");
    return;
  }
  // The sector keeps the place it was made at; only its shape is laid out on the ring.
  const float a = angles[static_cast<size_t>(n)];
  const float w = angleSizes[static_cast<size_t>(n)];
  const float r = settings.radius;
  const float depth = rotator.layerDepth;
  // The 0.3 matches the one in `InitSector`, which puts the damage point exactly on `radius`: with
  // radius 2 and depth 0.5 the ring runs from 1.85 to 2.35 and reach is measured at 2. `n % 3`
  // gives neighbours different tints, except across the seam when the number of seeds leaves a
  // remainder of 1 by 3.
  sector->InitSector(r - 0.3f * depth, r + 0.7f * depth, a - w / 2, a + w / 2, n % 3, true);
}

float Rotator::GetFloor() const {
  // A ring laid out without good sectors has nothing to progress by: its floor stays at `speed`.
  const float progress = goodSeedsOnStart > 0 ? static_cast<float>(goodSeedsOnStart - goodSeedCounter) /
                                                    static_cast<float>(goodSeedsOnStart)
                                              : 0.0f;
  const float t = std::clamp(progress, 0.0f, 1.0f);
  // With speed 5, topSpeed 20 and 3 of 12 good sectors eaten, the floor is 5 + 15 * 0.25 = 8.75.
  // The clamp keeps it between the two speeds whatever the counter holds.
  return settings.speed + (rotator.topSpeed - settings.speed) * t;
}

void Rotator::UpdateMovement() {
  // The loss per second is `rotationSpeedStep / timeToStop`: a step of 30 with 2 seconds to stop
  // takes off 15 each second. The last frame's loss may end slightly under the floor, and nothing
  // here lifts the speed back.
  const float dt = engine::Time::deltaTime;
  // Extra speed bleeds off towards the floor; below it the ring keeps what it has.
  if (currentRotationSpeed > GetFloor()) currentRotationSpeed -= dt * rotator.rotationSpeedStep / rotator.timeToStop;
  if (Node* holder = seedHolder.Get()) holder->Rotate(currentRotationSpeed * dt);
  if (Node* h = henHolder.Get(); h != nullptr && h->GetParent() != nullptr) h->GetParent()->Rotate(settings.henSpeed * dt);
  if (Insect* present = insect.Get()) {
    // The insect circles against the bird, at the bird's angular speed.
    Node& bug = present->GetNode();
    // The insect's own rotation doubles as its angle on the circle, in degrees from +x, so no
    // other state is kept for it.
    const float b = bug.GetRotation() - dt * settings.henSpeed;
    const Vec3 centre = GetNode().GetPosition();
    bug.SetPosition(centre + Vec3{settings.radius * std::cos(b * engine::kDeg2Rad), settings.radius * std::sin(b * engine::kDeg2Rad), 0});
    bug.SetRotation(b);
  }
}

void Rotator::WriteClassSnapshot(nlohmann::json& level) const {
  level["currentRotationSpeed"] = currentRotationSpeed;
  level["floor"] = GetFloor();
  level["topSpeed"] = rotator.topSpeed;
  level["rotationSpeedStep"] = rotator.rotationSpeedStep;
  level["timeToStop"] = rotator.timeToStop;
}

RotatorSettings Rotator::ReadSettings(const engine::DataReader& e, const CornSettings& c) {
  RotatorSettings r;
  r.topSpeed = e.FloatOr("topSpeed", 20.0f, -1000.0f, 1000.0f);
  // The lower limit keeps the division in `UpdateMovement` away from zero. With the default, the
  // extra speed practically never bleeds off.
  r.timeToStop = e.FloatOr("timeToStop", std::numeric_limits<float>::max(), 0.001f, std::numeric_limits<float>::max());
  r.rotationSpeedStep = e.Float("rotationSpeedStep", 0.0f, 1000.0f);
  r.layerDepth = e.Float("layerDepth", 0.01f, 5.0f);
  // `SpecialSeedSetup` can only lay out a `SectorSeed`, so another prefab is reported here, while
  // the level data is read.
  if (c.seedPrefab != "SectorSeed")
    e.Fail("`seedPrefab` of a rotator level must be \"SectorSeed\" (got \"" + c.seedPrefab + "\")");
  return r;
}

engine::Template Rotator::MakeTemplate(const LevelSettings& settings, const CornSettings& cornSettings,
                                       const RotatorSettings& rotatorSettings) {
  // Captured by value: the settings passed in by `RegisterClass` are gone by the time the template
  // is used.
  return engine::Template{"Rotator", [settings, cornSettings, rotatorSettings](Node* parent) {
    Node* root = Node::Create("Rotator", parent);
    root->AddComponent<Rotator>(settings, cornSettings, rotatorSettings, MakeParts(root, cornSettings));
    return root;
  }};
}

namespace {

// Builds the sector's node tree: the flat shape at sorting order 1, the icons above it at 2 and
// the bomb's fuse at 3.
engine::Template MakeSectorSeedTemplate() {
  return engine::Template{"SectorSeed", [](Node* parent) {
    Node* root = Node::Create("Seed", parent);
    SectorSeed::SectorParts s;
    s.flat = Node::Create("flat", root);
    auto* sprite = s.flat->AddComponent<engine::SpriteRenderer>();
    sprite->sortingOrder = 1;
    s.damagePoint = Node::Create("damagePoint", root);
    s.center = Node::Create("center", root);
    // The icons of the special sectors are drawn for cob kernels: a sector is larger.
    constexpr float kIconScale = 1.6f;
    // Parts hang under `center` unless told otherwise, so they follow its position and outward
    // turn once `InitSector` has placed it.
    auto part = [&](const char* name, const std::string& look, Node* under = nullptr) {
      Node* n = Node::Create(name, under != nullptr ? under : s.center);
      Looks::AttachSprite(*n, look);
      if (auto* sprite = n->GetComponent<engine::SpriteRenderer>()) sprite->size = sprite->size * kIconScale;
      Looks::SetSortingOrder(*n, 2);
      return n;
    };
    // A rig is enlarged through its node's scale, where a plain icon gets a larger sprite size.
    auto rig = [&](const char* name, const std::string& rigName) {
      Node* n = part(name, "");
      n->SetLocalScale(kIconScale);
      Looks::AttachRig(*n, rigName);
      return n;
    };
    s.mark = part("mark", "rotator/bad_mark");
    Seed::Parts p;
    p.detonator = part("detonator", "seeds/bomb");
    // The fuse is a child of the detonator so that it shares the scale `InitSector` gives the
    // bomb; the detonator therefore has to be made first.
    Looks::SetSortingOrder(*part("fuse", "seeds/bomb_detonator", p.detonator.Get()), 3);
    p.laser = rig("laser", "seed_laser");
    p.color = rig("color", "seed_color");
    p.freeze = part("freeze", "seeds/freeze");
    p.fire = part("fire", "seeds/fire");
    p.UFO = rig("UFO", "ufo");
    p.worm = rig("worm", "worm");
    p.explosion = rig("explosion", "bomb_explosion");
    p.tutorArrow = part("tutorArrow", "seeds/tutor_arrow");
    // `UpdateVisual` does not touch the arrow, so it is hidden here.
    p.tutorArrow->SetActive(false);
    for (const art::RotatorLooks::SectorTint& tint : art::RotatorLooks::Tints()) {
      s.goodColors.push_back(tint.good);
      s.badColors.push_back(tint.bad);
    }
    auto* sector = root->AddComponent<SectorSeed>();
    sector->SetParts(p);
    sector->SetSectorParts(s);
    // Comes after both setters, because it shows, hides and tints the parts they hand over.
    sector->UpdateVisual();
    return root;
  }};
}

}  // namespace

void Rotator::RegisterClass() {
  Resources::Register("SectorSeed", MakeSectorSeedTemplate());
  LevelClasses::Register(LevelClass{"Rotator", Level::Rotator, {0, 0.5f, 0},
                                    [](const engine::DataReader& entry, const LevelSettings& settings) {
                                      // The corn's settings are read first because the rotator's
                                      // `ReadSettings` checks their `seedPrefab`.
                                      const CornSettings corn = Corn::ReadSettings(entry, settings);
                                      return MakeTemplate(settings, corn, ReadSettings(entry, corn));
                                    }});
}

}  // namespace grainfall
