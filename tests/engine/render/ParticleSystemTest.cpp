/*
 * Runs particle effects through whole engine frames of a sixtieth of a second, on a device that
 * keeps no pixels, and checks births, motion and deaths by frame count. Tests make an effect on
 * its own node, play it, run frames and read the live particles. A burst appears in the first
 * frame at age 0, so at normal speed its particles are n - 1 frames old after n frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60;

class ParticleSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The engine is one shared instance, so it is reset before and after each test to keep state
    // from carrying over.
    Engine::Get().Reset();
    Engine::Get().AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderDevice>(100, 100)));
  }
  void TearDown() override { Engine::Get().Reset(); }

  static ParticleSystem* Make(ParticleSettings settings, Vec3 position = {}) {
    Node* node = Node::Create("Effect");
    node->SetPosition(position);
    return node->AddComponent<ParticleSystem>(std::move(settings));
  }
  static void Frames(int count) {
    for (int i = 0; i < count; ++i) Engine::Get().RunFrame(kFrame);
  }
};

TEST_F(ParticleSystemTest, BurstAppearsAtTheEmitterAndDiesAfterItsLifetime) {
  ParticleSystem* effect = Make({.duration = 0.25f, .burstCount = 20, .lifetimeMin = 0.5f, .lifetimeMax = 0.5f}, {2, 3, 0});
  effect->Play();
  Frames(1);
  ASSERT_EQ(effect->Particles().size(), 20u);
  for (const auto& p : effect->Particles()) EXPECT_EQ(p.position, (Vec2{2, 3}));
  // The lifetime of 0.5 s is 30 frames. After 29 frames the particles are 28 frames old and alive;
  // after 32 they are 31 frames old and gone.
  Frames(28);
  EXPECT_EQ(effect->Particles().size(), 20u);
  // The duration of 0.25 s is long over, but an effect counts as playing while particles live.
  EXPECT_TRUE(effect->IsPlaying());
  Frames(3);
  EXPECT_TRUE(effect->Particles().empty());
  EXPECT_FALSE(effect->IsPlaying());
}

TEST_F(ParticleSystemTest, ParticlesFlyWithinTheAngleRangeAndFallWithGravity) {
  ParticleSystem* effect = Make({.burstCount = 50, .lifetimeMin = 5, .lifetimeMax = 5, .speedMin = 2, .speedMax = 4,
                                 .angleMin = 80, .angleMax = 100, .gravity = {0, -10}});
  effect->GetNode().SetRotation(0);
  effect->Play();
  Frames(1);
  for (const auto& p : effect->Particles()) {
    float angle = std::atan2(p.velocity.y, p.velocity.x) * kRad2Deg;
    EXPECT_GE(angle, 80 - 1e-3f);
    EXPECT_LE(angle, 100 + 1e-3f);
    float speed = p.velocity.Length();
    EXPECT_GE(speed, 2 - 1e-3f);
    EXPECT_LE(speed, 4 + 1e-3f);
  }
  Frames(60);
  // The fastest rise is 4, so a second at -10 leaves at most -6.
  for (const auto& p : effect->Particles()) EXPECT_LT(p.velocity.y, -5) << "a second of gravity turned them down";
}

TEST_F(ParticleSystemTest, RunsOnScaledTime) {
  ParticleSystem* effect = Make({.burstCount = 1, .lifetimeMin = 10, .lifetimeMax = 10});
  effect->Play();
  Time::timeScale = 0.5f;
  Frames(1);  // the burst is born
  Frames(60);
  ASSERT_EQ(effect->Particles().size(), 1u);
  EXPECT_NEAR(effect->Particles()[0].age, 0.5f, 1e-3f);
}

TEST_F(ParticleSystemTest, StreamsAtItsRateAndLoops) {
  ParticleSystem* stream = Make({.duration = 1, .looping = false, .burstCount = 0, .rate = 30, .lifetimeMin = 9, .lifetimeMax = 9});
  stream->Play();
  // Two seconds are run, but emission ends after one, with 30 particles at 30 a second. The
  // lifetime of 9 s keeps them all alive to be counted.
  Frames(120);
  EXPECT_NEAR(static_cast<int>(stream->Particles().size()), 30, 1);
  EXPECT_FALSE(stream->IsEmitting());

  ParticleSystem* looping = Make({.duration = 0.5f, .looping = true, .burstCount = 4, .lifetimeMin = 9, .lifetimeMax = 9});
  looping->Play();
  // The first frame gives the burst at 0 and the other 60 reach 1 s, so bursts at 0, 0.5 and 1
  // make 3 * 4 = 12.
  Frames(61);
  EXPECT_EQ(looping->Particles().size(), 12u) << "a burst at the start and after each half second";
  EXPECT_TRUE(looping->IsEmitting());
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveAndClearRemovesThem) {
  ParticleSystem* effect = Make({.looping = true, .burstCount = 5, .rate = 60, .lifetimeMin = 9, .lifetimeMax = 9});
  effect->Play();
  Frames(10);
  effect->Stop();
  const size_t alive = effect->Particles().size();
  Frames(10);
  EXPECT_EQ(effect->Particles().size(), alive);
  EXPECT_TRUE(effect->IsPlaying());
  effect->Clear();
  EXPECT_TRUE(effect->Particles().empty());
  EXPECT_FALSE(effect->IsPlaying());
}

TEST_F(ParticleSystemTest, SameSeedSameEffectAndTheSharedRandomIsUntouched) {
  Random::InitState(42);
  // The first value the shared generator gives after this seed. If an effect drew from it, the
  // call at the end would return a later number of the sequence.
  const float expected = Random::Value();
  Random::InitState(42);
  ParticleSettings settings{.burstCount = 10, .lifetimeMin = 1, .lifetimeMax = 2, .seed = 7};
  ParticleSystem* a = Make(settings);
  ParticleSystem* b = Make(settings);
  a->Play();
  b->Play();
  Frames(5);
  ASSERT_EQ(a->Particles().size(), b->Particles().size());
  for (size_t i = 0; i < a->Particles().size(); ++i) {
    EXPECT_EQ(a->Particles()[i].velocity, b->Particles()[i].velocity);
    EXPECT_EQ(a->Particles()[i].lifetime, b->Particles()[i].lifetime);
  }
  EXPECT_EQ(Random::Value(), expected);
}

TEST_F(ParticleSystemTest, HiddenSystemsDoNotAdvance) {
  ParticleSystem* effect = Make({.burstCount = 3, .lifetimeMin = 9, .lifetimeMax = 9});
  effect->Play();
  Frames(1);
  effect->GetNode().SetActive(false);
  Frames(30);
  effect->GetNode().SetActive(true);
  // No frame has run since the node became active again, so an age of 0 shows that the 30 hidden
  // frames did not count.
  EXPECT_FLOAT_EQ(effect->Particles()[0].age, 0.0f);
}

}  // namespace
}  // namespace engine
