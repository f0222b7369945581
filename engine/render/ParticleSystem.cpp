/*
 * Spawns, moves and draws short-lived particles. Play arms the emission, Simulate ages and removes
 * live particles before it emits new ones, and Draw rebuilds one mesh from whatever is alive. Stop
 * ends emission and lets live particles run out, while Clear drops them too. Random values come
 * from NextUnit and its state_, so the order of the draws in EmitOne is part of what a given seed
 * produces.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/Node.h"

namespace engine {
namespace {

uint32_t NextDefaultSeed() {
  static uint32_t counter = 0;
  // Spread consecutive seeds apart (golden-ratio step) so neighbouring systems look different.
  counter += 0x9e3779b9u;
  // Zero means "not seeded yet" to NextUnit, and xorshift could never leave it, so it is replaced.
  return counter == 0 ? 1 : counter;
}

}  // namespace

void ParticleSystem::Awake() {
  if (settings.playOnAwake) Play();
}

float ParticleSystem::NextUnit() {
  // Seeding happens at the first draw. Xorshift never turns a non-zero state into 0, so changing
  // settings.seed afterwards has no effect while state_ is set.
  if (state_ == 0) state_ = settings.seed != 0 ? settings.seed : NextDefaultSeed();
  // xorshift32: small, fast and the same on every platform.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // A float holds 24 bits exactly, so the result stays in [0, 1) and cannot round up to 1.
  return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Play() {
  // Calling Play during emission changes nothing, so it neither restarts the clock nor repeats the
  // burst. The burst itself waits for the next Simulate.
  if (emitting_) return;
  emitting_ = true;
  burstPending_ = true;
  playTime_ = 0;
  rateCarry_ = 0;
}

void ParticleSystem::Stop() {
  emitting_ = false;
  burstPending_ = false;
}

void ParticleSystem::Clear() {
  Stop();
  particles_.clear();
}

void ParticleSystem::Emit(int count) {
  // Particles beyond the maximum are dropped, not queued for later.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < settings.maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  const Node& node = GetNode();
  const bool world = settings.worldSpace;
  // In world space the node's rotation and position are baked in at birth, so moving the node
  // leaves live particles where they are. Otherwise Draw applies the node's matrix.
  const float baseAngle = world ? node.GetRotation() : 0.0f;
  const float angle = (baseAngle + Between(settings.angleMin, settings.angleMax)) * kDeg2Rad;
  const float spawnAngle = Between(0, 2 * kPi);
  // The square root spreads spawn points evenly over the disc's area: a draw of 0.25 lands at half
  // the radius, which encloses a quarter of the area.
  const float spawnDistance = settings.spawnRadius * std::sqrt(NextUnit());
  Particle p;
  p.position = (world ? node.GetPosition().xy() : Vec2{}) + Vec2{std::cos(spawnAngle), std::sin(spawnAngle)} * spawnDistance;
  p.velocity = Vec2{std::cos(angle), std::sin(angle)} * Between(settings.speedMin, settings.speedMax);
  // The floor keeps age / lifetime finite in Draw.
  p.lifetime = std::max(Between(settings.lifetimeMin, settings.lifetimeMax), 1e-3f);
  p.startSize = Between(settings.startSizeMin, settings.startSizeMax);
  p.rotation = Between(settings.startRotationMin, settings.startRotationMax);
  p.angularVelocity = Between(settings.angularVelocityMin, settings.angularVelocityMax);
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt < 0) return;
  // Age what is alive first, so particles born this step start at age 0.
  const float keep = std::max(0.0f, 1.0f - settings.drag * dt);
  for (Particle& p : particles_) {
    // With drag 20 and a step of 0.1, 1 - 2 is clamped to 0, so strong drag stops a particle
    // instead of reversing it.
    p.velocity = (p.velocity + settings.gravity * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
    p.age += dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!emitting_) return;
  if (burstPending_) {
    burstPending_ = false;
    Emit(settings.burstCount);
  }
  // The fraction carries over so that slow rates survive short steps: rate 10 with dt 0.25 emits 2
  // and keeps 0.5, then emits 3.
  rateCarry_ += settings.rate * dt;
  const int streamed = static_cast<int>(rateCarry_);
  rateCarry_ -= static_cast<float>(streamed);
  Emit(streamed);
  playTime_ += dt;
  if (playTime_ >= settings.duration) {
    if (settings.looping) {
      // Keeping the remainder holds the loop in phase: with duration 2, a time of 2.1 continues at
      // 0.1.
      playTime_ = std::fmod(playTime_, std::max(settings.duration, 1e-3f));
      Emit(settings.burstCount);
    } else {
      emitting_ = false;
    }
  }
}

// Interpolates between keys, with x the fraction of life and y the factor; x must ascend. Keys
// (0,1) and (1,0) give 0.75 at life 0.25, and the end keys hold beyond their range.
float ParticleSystem::SizeFactor(float life) const {
  const auto& keys = settings.sizeOverLife;
  if (keys.empty()) return 1;
  if (life <= keys.front().x) return keys.front().y;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (life <= keys[i].x) {
      float span = std::max(keys[i].x - keys[i - 1].x, 1e-6f);
      return Lerp(keys[i - 1].y, keys[i].y, (life - keys[i - 1].x) / span);
    }
  }
  return keys.back().y;
}

Color ParticleSystem::ColorOver(float life) const {
  const auto& stops = settings.colorOverLife;
  if (stops.empty()) return tint;
  if (life <= stops.front().offset) return stops.front().color * tint;
  for (size_t i = 1; i < stops.size(); ++i) {
    if (life <= stops[i].offset) {
      float span = std::max(stops[i].offset - stops[i - 1].offset, 1e-6f);
      return Color::Lerp(stops[i - 1].color, stops[i].color, (life - stops[i - 1].offset) / span) * tint;
    }
  }
  return stops.back().color * tint;
}

void ParticleSystem::Draw(RenderContext& context) {
  if (particles_.empty()) return;
  const Affine2 toWorld = settings.worldSpace ? Affine2{} : GetNode().WorldMatrix();
  const float largest = std::max(settings.startSizeMin, settings.startSizeMax);
  TexturePtr texture;
  float aspect = 1;
  if (settings.picture) {
    // A picture takes precedence over a look. If the chosen one has nothing to show yet, nothing
    // is drawn; dots are for systems with neither.
    if (!settings.picture->HasContent(context.Device())) return;
    texture = settings.picture->Existing();
    aspect = static_cast<float>(settings.picture->Width()) / static_cast<float>(std::max(settings.picture->Height(), 1));
  } else if (!settings.look.empty()) {
    // One bake at the largest size serves every particle.
    const float h = largest * 0.5f;
    texture = context.LookTextureFor(binding_, settings.look, {Vec2{-h, -h}, Vec2{h, -h}, Vec2{h, h}, Vec2{-h, h}}, toWorld);
    if (!texture) return;
  }
  const float pixelsPerUnit = context.PixelsPerLocalUnit(toWorld);
  // One count, taken from the largest start size, serves all dots, and the cap of 24 limits the
  // triangles per particle.
  const int dotSegments = std::clamp(Mesh::SegmentsForRadius(largest * 0.5f * pixelsPerUnit), 8, 24);
  mesh_.Clear();
  for (const Particle& p : particles_) {
    const float life = p.age / p.lifetime;
    const float size = p.startSize * SizeFactor(life);
    const Color color = ColorOver(life);
    if (size <= 0 || color.a <= 0) continue;
    if (!texture) {
      // The fringe is one target pixel wide, expressed in local units.
      mesh_.AddConvexPolygon(Mesh::CirclePoints(p.position, size * 0.5f, dotSegments), color, 1.0f / pixelsPerUnit);
      continue;
    }
    // The corners lie at -1 and 1, hence the halves: size is the full height, and aspect scales
    // the width.
    const Affine2 quad = Affine2::Trs(p.position, p.rotation, {size * aspect * 0.5f, size * 0.5f});
    const Vec2 corners[4] = {quad.Apply({-1, -1}), quad.Apply({1, -1}), quad.Apply({1, 1}), quad.Apply({-1, 1})};
    static constexpr Vec2 kUvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    mesh_.AddQuad(corners, kUvs, color);
  }
  // All particles go out in one call, so they share one texture and blend mode.
  context.DrawLocalMesh(mesh_, toWorld, texture.get(), settings.blend);
}

}  // namespace engine
