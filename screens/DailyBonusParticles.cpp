/*
 * Draws a node's particles as textured quads on the UI canvas. Make puts the system and its
 * painter on one node, and Paint finds the system there by component lookup. The system owns the
 * particles; Paint only reads them, samples the size and colour curves at each one's share of
 * life, and builds its quad in node space before converting it to the screen.
 */
#include "screens/DailyBonusParticles.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"
#include "play/ui/UiKit.h"

namespace grainfall {

namespace {

// Straight lines between keys, held flat outside them; no keys means full size. Keys have to be in
// rising order, as the first one at or past `life` ends the search. With keys {0, 1} and {1, 0.4},
// a life of 0.5 gives 0.7.
float SizeAt(const engine::ParticleSettings& s, float life) {
  const auto& keys = s.sizeOverLife;
  if (keys.empty()) return 1;
  if (life <= keys.front().x) return keys.front().y;
  for (size_t i = 1; i < keys.size(); ++i)
    if (life <= keys[i].x) {
      const float span = keys[i].x - keys[i - 1].x;
      return engine::Lerp(keys[i - 1].y, keys[i].y, span > 0 ? (life - keys[i - 1].x) / span : 1);
    }
  return keys.back().y;
}

// Works as SizeAt does, with white for no stops. With stops at 0.7 and 1, a life of 0.85 lies
// halfway between their colours.
engine::Color ColorAt(const engine::ParticleSettings& s, float life) {
  const auto& stops = s.colorOverLife;
  if (stops.empty()) return engine::Color::White();
  if (life <= stops.front().offset) return stops.front().color;
  for (size_t i = 1; i < stops.size(); ++i)
    if (life <= stops[i].offset) {
      const float span = stops[i].offset - stops[i - 1].offset;
      return engine::Color::Lerp(stops[i - 1].color, stops[i].color,
                                 span > 0 ? (life - stops[i - 1].offset) / span : 1);
    }
  return stops.back().color;
}

}  // namespace

engine::ParticleSystem& DailyBonusParticles::Make(engine::Node& parent, const std::string& name,
                                                  engine::Vec2 position, engine::ParticleSettings settings) {
  engine::Node* node = UiKit::Anchored(name, &parent, {0.5f, 0.5f}, position, {10, 10});
  // Forced here because Paint takes the positions as node space.
  settings.worldSpace = false;
  auto* system = node->AddComponent<engine::ParticleSystem>(std::move(settings));
  // Effects fly over the buttons and must not take their presses.
  node->AddComponent<DailyBonusParticles>()->SetRaycastTarget(false);
  return *system;
}

void DailyBonusParticles::Paint(engine::UiPainter& painter) const {
  const auto* system = GetNode().GetComponent<engine::ParticleSystem>();
  if (system == nullptr || system->Particles().empty()) return;
  const engine::ParticleSettings& s = system->settings;
  const engine::Vec2 pixels = PixelsPerUnit();
  const engine::Vec2 lookSize = s.look.empty() ? engine::Vec2{1, 1} : painter.LookSize(s.look);
  // Height over width: the particle's size sets the width, and a look of 40 by 20 halves the
  // height.
  const float aspect = lookSize.x > 0 ? lookSize.y / lookSize.x : 1;
  for (const engine::ParticleSystem::Particle& p : system->Particles()) {
    // A lifetime of zero counts as fully spent, which avoids dividing by it.
    const float life = p.lifetime > 0 ? p.age / p.lifetime : 1;
    const float half = 0.5f * p.startSize * SizeAt(s, life);
    const engine::Color color = ColorAt(s, life) * system->tint * DrawColor();
    const float rad = p.rotation * 3.14159265f / 180;
    // Half the quad's width, turned by the rotation; `ay` is the same vector a quarter turn on,
    // scaled to half the height. At 90 degrees with half 10 and aspect 0.5, they are {0, 10} and
    // {-5, 0}.
    const engine::Vec2 ax{std::cos(rad) * half, std::sin(rad) * half};
    const engine::Vec2 ay{-ax.y * aspect, ax.x * aspect};
    engine::UiMesh mesh;
    mesh.AddConvexPolygon({{p.position - ax - ay, {0, 0}, color},
                           {p.position + ax - ay, {1, 0}, color},
                           {p.position + ax + ay, {1, 1}, color},
                           {p.position - ax + ay, {0, 1}, color}});
    ToScreen(mesh);
    painter.DrawBoundLook(mesh, binding_, s.look, {2 * half * pixels.x, 2 * half * aspect * pixels.y});
  }
}

}  // namespace grainfall
