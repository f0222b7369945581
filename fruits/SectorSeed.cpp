/*
 * Lays out, draws and tints one sector of a ring, and tells how near a point is to it.
 * `SetSectorParts` must come before `InitSector`, which places the nodes, has `DrawShape` paint a
 * grey picture and ends with `UpdateVisual`. The picture holds only shading; the colour comes from
 * the sprite's tint, so a change of type or state needs no new drawing. `HowIsPointIn` relies on
 * the damage point and `damageDistance` set during layout.
 */
#include "fruits/SectorSeed.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "play/looks/Looks.h"

namespace grainfall {

using engine::Node;
using engine::Vec3;

namespace {
// An empty reference is passed over, so optional parts such as the mark may be missing.
void Show(const engine::Ref<Node>& part, bool visible) {
  if (Node* n = part.Get()) n->SetActive(visible);
}
Vec3 AtAngle(float distance, float degrees) {
  return {distance * std::cos(degrees * engine::kDeg2Rad), distance * std::sin(degrees * engine::kDeg2Rad), 0};
}
}  // namespace

void SectorSeed::SetSectorParts(const SectorParts& p) {
  center = p.center;
  damagePoint = p.damagePoint;
  flat = p.flat;
  mark = p.mark;
  goodColors = p.goodColors;
  badColors = p.badColors;
}

// Angles are in degrees with `left` below `right`; `m` is the direction of the sector's middle.
void SectorSeed::InitSector(float in, float out, float left, float right, int randomSeedValue, bool wormOutsideValue) {
  const float m = (left + right) / 2;
  const Vec3 middle = AtAngle((in + out) / 2, m);
  // Reach is measured on the circle a little way into the ring: on the rotator, the beak's circle.
  const float q = in + 0.3f * (out - in);
  if (Node* point = damagePoint.Get()) point->SetLocalPosition(AtAngle(q, m));
  // The straight distance from the damage point to the sector's side at the same radius: at q = 2
  // and a width of 60 degrees it is 4 * sin(15°), about 1.04.
  damageDistance = (AtAngle(q, m) - AtAngle(q, left)).Length();
  DrawShape(in, out, left, right, middle);
  if (Node* f = flat.Get()) f->SetLocalPosition(middle);
  wormOutside = wormOutsideValue;
  randomSeed = randomSeedValue;
  if (Node* c = center.Get()) {
    c->SetLocalPosition(middle);
    c->SetLocalRotation(m - 90);  // its up points away from the centre
  }
  // The worm is placed in `center`'s turned frame, where half the depth upwards is the outer edge.
  if (Node* worm = parts.worm.Get()) worm->SetLocalPosition({0, (out - in) / 2, 0});
  // The bomb follows the sector's width: a damage distance of 0.4 gives scale 1, and 0.2 gives
  // 0.5.
  if (Node* detonator = parts.detonator.Get()) detonator->SetLocalScale(damageDistance / 0.4f);
  UpdateVisual();
}

void SectorSeed::DrawShape(float in, float out, float left, float right, Vec3 middle) {
  constexpr int n = kShapePixels;
  shape = engine::Image::Blank(n, n);
  // The edge band is darkened so that neighbouring sectors read apart once tinted; what is in
  // and out of the shape follows the tolerances that close the seams between sectors.
  constexpr float kRim = 0.035f;
  for (int v = 0; v < n; ++v) {
    for (int u = 0; u < n; ++u) {
      // Pixel 64 falls on `middle` and 128 pixels make one unit, so the picture reaches about half
      // a unit each way and anything farther out is not drawn. These numbers go with
      // `kShapePixels` and the sprite size below.
      const Vec3 p = middle + Vec3{(static_cast<float>(u) - 64) / 128, (static_cast<float>(v) - 64) / 128, 0};
      const float rho = p.Length();
      float theta = std::atan2(p.y, p.x) * engine::kRad2Deg;
      // `atan2` gives -180 to 180; the shift makes -90 into 270, so that `left` and `right` are
      // compared on a 0 to 360 scale.
      if (theta < 0) theta += 360;
      const bool outside = theta - right > 0.1f || in - rho > 0.01f || rho - out > 0.01f || left - theta > 0.1f;
      uint8_t* px = shape.At(u, n - 1 - v);  // row 0 is the top of the picture
      if (outside) {
        px[0] = px[1] = px[2] = 255;
        px[3] = 0;
        continue;
      }
      // Distance to the nearest of the four borders; angles are turned into arc lengths so that
      // the outline is equally wide on all sides. Pixels let in by the tolerances come out
      // negative and so fall in the dark band.
      const float edge = std::min({rho - in, out - rho, (theta - left) * engine::kDeg2Rad * rho,
                                   (right - theta) * engine::kDeg2Rad * rho});
      // Lit towards the rim, shaded towards the hub, with a dark outline band.
      const float across = std::clamp((rho - in) / std::max(out - in, 1e-4f), 0.0f, 1.0f);
      const float shade = edge < kRim ? 0.42f : 0.82f + 0.18f * across;
      const auto level = static_cast<uint8_t>(std::lround(255 * shade));
      px[0] = px[1] = px[2] = level;
      px[3] = 255;
    }
  }
  Node* f = flat.Get();
  auto* sprite = f != nullptr ? f->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (sprite == nullptr) return;
  sprite->look.clear();
  sprite->size = {1, 1};  // 128 pixels per unit, pivot at the centre
  sprite->pivot = {0.5f, 0.5f};
  // Without a render system the image is still kept in `shape`, only no texture is made.
  if (auto* renderer = engine::Engine::Get().GetSystem<engine::RenderSystem>()) sprite->texture = renderer->Device().CreateTexture(shape);
}

void SectorSeed::Tint(engine::Color color) {
  Node* f = flat.Get();
  if (auto* sprite = f != nullptr ? f->GetComponent<engine::SpriteRenderer>() : nullptr) sprite->color = color;
}

// Hides every icon first and then shows the one the type calls for, so it can be called again
// after any change of type or state.
void SectorSeed::UpdateVisual() {
  for (auto* part : {&parts.detonator, &parts.worm, &parts.fire, &parts.freeze, &parts.color, &parts.UFO, &parts.laser})
    Show(*part, false);
  Show(mark, false);
  const bool inPlace = seedState == SeedState::Default;
  const bool eaten = seedState == SeedState::Eaten;
  auto pick = [this](const std::vector<engine::Color>& colors) {
    // The empty check avoids a remainder by zero; `randomSeed` must not be negative.
    return colors.empty() ? engine::Color::White() : colors[static_cast<size_t>(randomSeed) % colors.size()];
  };
  switch (seedType) {
    case SeedType::Good:
    case SeedType::Bad: {
      const bool bad = seedType == SeedType::Bad;
      if (eaten) Tint(engine::Color::Clear());
      if (inPlace) Tint(pick(bad ? badColors : goodColors));
      Show(mark, bad && inPlace);
      break;
    }
    case SeedType::Bomb:
    case SeedType::Color:
    case SeedType::UFO:
    case SeedType::Freeze:
    case SeedType::Fire: {
      // These sectors show only their icon, so the flat shape is made transparent even while in
      // place.
      Tint(engine::Color::Clear());
      const engine::Ref<Node>& visual = seedType == SeedType::Bomb     ? parts.detonator
                                        : seedType == SeedType::Color  ? parts.color
                                        : seedType == SeedType::UFO    ? parts.UFO
                                        : seedType == SeedType::Freeze ? parts.freeze
                                                                       : parts.fire;
      Show(visual, inPlace);
      break;
    }
    case SeedType::Laser:
      // The sector keeps its plain shape with the laser's crystal on it; once fired, both go.
      Show(parts.laser, inPlace);
      if (eaten) Tint(engine::Color::Clear());
      break;
    case SeedType::Respawn:
      break;
  }
}

Node* SectorSeed::TakeSeed() {
  seedState = SeedState::Eaten;
  Node* visual = (seedType == SeedType::Bomb ? parts.detonator : flat).Get();
  // Copied before `UpdateVisual`, which would clear the tint or hide the detonator that the copy
  // is meant to show.
  Node* copy = visual != nullptr ? Looks::CopyFree(*visual, true) : nullptr;
  UpdateVisual();
  return copy;
}

float SectorSeed::HowIsPointIn(Vec3 point) const {
  const Node* from = damagePoint.Get();
  const Vec3 at = from != nullptr ? from->GetPosition() : GetNode().GetPosition();
  // Below 1 is nearer than the sector's side and above 1 is farther: 0.25 away with a damage
  // distance of 0.5 gives 0.5.
  return (at - point).Length() / damageDistance;
}

void SectorSeed::WriteSnapshotFields(nlohmann::json& entry) const {
  Seed::WriteSnapshotFields(entry);
  entry["damageDistance"] = damageDistance;
  entry["randomSeed"] = randomSeed;
  entry["wormOutside"] = wormOutside;
}

}  // namespace grainfall
