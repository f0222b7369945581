/*
 * Turns an effect name into a fresh set of particle settings. Builders fill in burst, lifetime,
 * motion, size and colour, and two of them start from another builder's result and override what
 * differs. LookEffects::Settings compares the name with the known ones and returns the settings by
 * value, so a caller may change its copy without touching later plays. No state is kept between
 * calls; the look library is only consulted to see whether a fruit has debris of its own.
 */
#include "play/looks/LookEffects.h"

#include <string>

#include "art/LookLibrary.h"

namespace grainfall {

using engine::Color;
using engine::ParticleSettings;

namespace {

/// Fades a colour out over the particle's life, holding it fully for the first part.
std::vector<engine::GradientStop> FadeOut(Color color, float holdUntil) {
  // Stops run in order of life from 0 to 1, so holdUntil has to lie between them. With 0.3 the
  // colour is full until 30% of the life and then falls to alpha 0 at the end. The last stop keeps
  // the same colour and drops only its alpha, so the particle does not darken as it fades.
  return {{0, color}, {holdUntil, color}, {1, color.WithAlpha(0)}};
}

ParticleSettings Pshik() {
  ParticleSettings s;
  s.duration = 0.1f;
  s.burstCount = 12;
  s.lifetimeMin = 0.3f, s.lifetimeMax = 0.55f;
  s.speedMin = 1.6f, s.speedMax = 3.6f;
  s.drag = 4;
  s.gravity = {0, -5};
  s.startSizeMin = 0.14f, s.startSizeMax = 0.26f;
  s.sizeOverLife = {{0, 0.6f}, {0.2f, 1.1f}, {1, 0.2f}};
  s.colorOverLife = FadeOut(Color::Hex(0xfff0a0), 0.5f);
  s.startRotationMax = 360;
  s.angularVelocityMin = -360, s.angularVelocityMax = 360;
  s.look = "fx/spark";
  return s;
}

// Starts from Pshik and so keeps its duration, lifetimes, drag, size curve and spin. Retuning any
// of those there changes this effect as well.
ParticleSettings WormPshik() {
  ParticleSettings s = Pshik();
  s.burstCount = 9;
  s.speedMin = 1.0f, s.speedMax = 2.4f;
  s.gravity = {0, -2};
  s.startSizeMin = 0.2f, s.startSizeMax = 0.34f;
  s.colorOverLife = FadeOut(Color::Hex(0xff9ec4), 0.4f);
  s.look = "fx/smoke";
  return s;
}

ParticleSettings BadPshik() {
  ParticleSettings s;
  s.duration = 0.1f;
  s.burstCount = 14;
  s.lifetimeMin = 0.45f, s.lifetimeMax = 0.8f;
  s.speedMin = 0.8f, s.speedMax = 2.6f;
  s.drag = 3;
  s.gravity = {0, 0.8f};  // the smoke rises
  s.startSizeMin = 0.22f, s.startSizeMax = 0.4f;
  // Grows to the end of its life, unlike the sparks of Pshik, which shrink; the colour fade is
  // what makes it vanish.
  s.sizeOverLife = {{0, 0.5f}, {0.3f, 1}, {1, 1.4f}};
  s.colorOverLife = FadeOut(Color::Hex(0x6a5a78), 0.3f);
  s.startRotationMax = 360;
  s.look = "fx/smoke";
  return s;
}

ParticleSettings Dust() {
  ParticleSettings s;
  s.duration = 0.1f;
  s.burstCount = 7;
  s.lifetimeMin = 0.45f, s.lifetimeMax = 0.75f;
  s.speedMin = 0.6f, s.speedMax = 1.6f;
  // The spread is limited to part of the circle; MissDust, which builds on these settings, opens
  // it to the full 0 to 360.
  s.angleMin = 15, s.angleMax = 165;
  s.spawnRadius = 0.15f;
  s.drag = 3;
  s.startSizeMin = 0.25f, s.startSizeMax = 0.4f;
  s.sizeOverLife = {{0, 0.6f}, {1, 1.5f}};
  s.colorOverLife = FadeOut(Color::White(), 0.35f);
  s.startRotationMax = 360;
  s.look = "fx/dust";
  return s;
}

/// Bits of the husk flung off with a pecked seed.
ParticleSettings PeckCrumbs() {
  ParticleSettings s;
  s.duration = 0.1f;
  s.burstCount = 5;
  s.lifetimeMin = 0.35f, s.lifetimeMax = 0.55f;
  s.speedMin = 1.4f, s.speedMax = 3.0f;
  s.drag = 2;
  s.gravity = {0, -7};
  s.startSizeMin = 0.08f, s.startSizeMax = 0.14f;
  s.sizeOverLife = {{0, 1}, {1, 0.5f}};
  s.colorOverLife = FadeOut(Color::White(), 0.6f);
  s.startRotationMax = 360;
  s.angularVelocityMin = -540, s.angularVelocityMax = 540;
  s.look = "fx/crumb";
  return s;
}

/// The ring of air a strike into nothing pushes out: one quick flare where the beak struck.
ParticleSettings MissPuff() {
  ParticleSettings s;
  s.duration = 0.05f;
  s.burstCount = 1;
  s.maxParticles = 4;
  // Equal minimum and maximum take the chance out of lifetime, speed and size, so each flare looks
  // alike apart from its starting rotation. Speed 0 gives it no push away from the spot.
  s.lifetimeMin = s.lifetimeMax = 0.24f;
  s.speedMin = s.speedMax = 0;
  s.startSizeMin = s.startSizeMax = 0.42f;
  s.sizeOverLife = {{0, 0.45f}, {0.4f, 1.1f}, {1, 1.45f}};
  s.colorOverLife = FadeOut(Color::White(), 0.25f);
  s.startRotationMax = 60;
  s.look = "fx/miss_puff";
  return s;
}

/// A few wisps drifting from the same point.
ParticleSettings MissDust() {
  // Takes the look, colour fade, drag and size curve of Dust, with fewer, smaller and
  // shorter-lived particles.
  ParticleSettings s = Dust();
  s.burstCount = 4;
  s.angleMin = 0, s.angleMax = 360;
  s.spawnRadius = 0.05f;
  s.speedMin = 0.4f, s.speedMax = 1.0f;
  s.lifetimeMin = 0.3f, s.lifetimeMax = 0.45f;
  s.startSizeMin = 0.14f, s.startSizeMax = 0.22f;
  return s;
}

ParticleSettings FruitParts(std::string_view fruit) {
  ParticleSettings s;
  s.duration = 0.1f;
  s.burstCount = 26;
  s.lifetimeMin = 1.1f, s.lifetimeMax = 1.7f;
  s.speedMin = 4, s.speedMax = 8.5f;
  s.spawnRadius = 0.6f;
  s.gravity = {0, -11};
  s.drag = 0.6f;
  s.startSizeMin = 0.32f, s.startSizeMax = 0.55f;
  s.colorOverLife = FadeOut(Color::White(), 0.8f);
  s.startRotationMax = 360;
  s.angularVelocityMin = -540, s.angularVelocityMax = 540;
  const std::string debris = "fx/debris_" + std::string(fruit);
  // A fruit without debris art falls back to the plain crumb. For "corn" the id tried is
  // "fx/debris_corn".
  s.look = art::LookLibrary::Find(debris) != nullptr ? debris : "fx/crumb";
  return s;
}

ParticleSettings FruitParts2() {
  ParticleSettings s;
  s.duration = 0.1f;
  s.burstCount = 34;
  s.lifetimeMin = 0.6f, s.lifetimeMax = 1.3f;
  s.speedMin = 2, s.speedMax = 7;
  s.spawnRadius = 0.4f;
  s.gravity = {0, -3};
  s.drag = 1.5f;
  s.startSizeMin = 0.18f, s.startSizeMax = 0.36f;
  s.sizeOverLife = {{0, 1}, {0.7f, 0.8f}, {1, 0}};
  s.colorOverLife = FadeOut(Color::Hex(0xfff3b0), 0.6f);
  s.startRotationMax = 360;
  s.angularVelocityMin = -180, s.angularVelocityMax = 180;
  s.look = "fx/spark";
  // Additive blending adds the sparkles' colour to what lies behind, so overlapping ones brighten.
  // The other builders leave the blend mode at its default.
  s.blend = engine::BlendMode::Additive;
  return s;
}

}  // namespace

// Names must match exactly, including case. `fruit` is read for "fruitParts" alone and ignored for
// the rest.
std::optional<ParticleSettings> LookEffects::Settings(std::string_view name, std::string_view fruit) {
  if (name == "pshik") return Pshik();
  if (name == "wormPshik") return WormPshik();
  if (name == "badPshik") return BadPshik();
  if (name == "dust") return Dust();
  if (name == "peckCrumbs") return PeckCrumbs();
  if (name == "missPuff") return MissPuff();
  if (name == "missDust") return MissDust();
  if (name == "fruitParts") return FruitParts(fruit);
  if (name == "fruitParts2") return FruitParts2();
  return std::nullopt;
}

}  // namespace grainfall
