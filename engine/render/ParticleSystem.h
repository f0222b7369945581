#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Canvas2D.h"
#include "engine/render/LookBinding.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"

namespace engine {

/// How a particle system emits and how its particles live. Angles in degrees counter-clockwise
/// from the node's +x; sizes and speeds in world units.
struct ParticleSettings {
  /// Seconds of emission per Play (one loop when looping).
  float duration = 1.0f;
  bool looping = false;
  /// Particles emitted at the start of each play and of each loop.
  int burstCount = 12;
  /// Particles per second while emitting.
  float rate = 0;
  int maxParticles = 1000;
  float lifetimeMin = 0.5f, lifetimeMax = 0.8f;
  float speedMin = 1.0f, speedMax = 3.0f;
  float angleMin = 0, angleMax = 360;
  /// Particles start anywhere within this distance of the emitter.
  float spawnRadius = 0;
  /// World units per second squared.
  Vec2 gravity{0, 0};
  /// Fraction of speed lost per second.
  float drag = 0;
  float startSizeMin = 0.15f, startSizeMax = 0.25f;
  /// Size factor over the particle's life: (life 0..1, factor) keys in rising order.
  std::vector<Vec2> sizeOverLife{{0, 1}, {1, 1}};
  /// Colour over the particle's life (offset 0..1), multiplied by the system's tint.
  std::vector<GradientStop> colorOverLife{{0, Color::White()}, {1, Color::White().WithAlpha(0)}};
  float startRotationMin = 0, startRotationMax = 0;
  float angularVelocityMin = 0, angularVelocityMax = 0;
  /// Picture of each particle: a registered look, or a render texture; a soft round dot otherwise.
  std::string look{};
  RenderTexturePtr picture{};
  /// Particles stay where they were emitted when the emitter moves (world) or move with it.
  bool worldSpace = true;
  bool useUnscaledTime = false;
  bool playOnAwake = false;
  BlendMode blend = BlendMode::Normal;
  /// Seed of this system's own generator; 0 takes the next of a fixed sequence, so runs repeat.
  uint32_t seed = 0;
};

/// Bursts and streams of small pictures, simulated by the render system's Animate hook with the
/// scaled frame time. It draws from its own generator, never the game's shared Random, so effects
/// never change the game's random sequence.
class ParticleSystem : public Renderer {
 public:
  struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    float rotation = 0;
    float angularVelocity = 0;
  };

  ParticleSystem() = default;
  explicit ParticleSystem(ParticleSettings settings) : settings(std::move(settings)) {}

  /// Starts emitting (a burst at the next simulation step); does nothing while already emitting.
  void Play();
  /// Stops emitting; live particles play out.
  void Stop();
  /// Stops emitting and removes every particle.
  void Clear();
  /// Emitting, or particles still alive.
  bool IsPlaying() const { return emitting_ || !particles_.empty(); }
  bool IsEmitting() const { return emitting_; }
  /// Emits particles at once (outside any play).
  void Emit(int count);
  /// Advances emission and particles by dt seconds.
  void Simulate(float dt);

  const std::vector<Particle>& Particles() const { return particles_; }
  ParticleSettings settings;
  Color tint = Color::White();

  void Draw(RenderContext& context) override;

 protected:
  void Awake() override;

 private:
  LookBinding binding_;
  float NextUnit();
  float Between(float a, float b) { return a + (b - a) * NextUnit(); }
  void EmitOne();
  float SizeFactor(float life) const;
  Color ColorOver(float life) const;

  std::vector<Particle> particles_;
  bool emitting_ = false;
  bool burstPending_ = false;
  float playTime_ = 0;
  float rateCarry_ = 0;
  uint32_t state_ = 0;
  Mesh mesh_;
};

}  // namespace engine
