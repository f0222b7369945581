/*
 * Checks what the player hears and sees when the beak strikes: the climbing peck pitch, the seed
 * popping off, the squash of the fruit, the camera's nudge or shake, the puff of a miss, the aim
 * glow and the bomb's arrow. The fixture puts a recording audio backend under the mixer, so a test
 * clears the events, strikes and reads the pitches of one clip back. Looks are found by node name
 * in the scene, and the rest comes from the same snapshot sections that other game tests read.
 * Several tests also make sure these effects leave the rules of the level untouched.
 */
#include <memory>

#include "core/Strings.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "play/looks/AimGlow.h"
#include "play/looks/PeckPitch.h"
#include "play/looks/RenderSquash.h"
#include "play/looks/SeedPop.h"
#include "play/seeds/Seed.h"
#include "tests/game/GameFixture.h"

namespace grainfall::test {
namespace {

using engine::NullAudioBackend;
using engine::Prefs;

/// A level under the bird with a silent audio backend that records what played.
class StrikeFeedbackTest : public GameFixture {
 public:
  void SetUp() override {
    GameFixture::SetUp();
    auto backend = std::make_unique<NullAudioBackend>();
    // The mixer takes ownership on the next line, so this raw pointer is taken first and is valid
    // until TearDown removes the backend.
    audio = backend.get();
    engine::AudioMixer::Get().SetBackend(std::move(backend));
  }
  void TearDown() override {
    // The game is torn down while the backend is still in place; audio must not be used after the
    // backend is replaced.
    GameFixture::TearDown();
    engine::AudioMixer::Get().SetBackend(nullptr);
  }
  /// Pitches of the sounds `clip` started, in order.
  std::vector<float> Pitches(const std::string& clip) const {
    std::vector<float> pitches;
    for (const auto& e : audio->Events())
      if (e.kind == NullAudioBackend::EventKind::Start && e.clip == clip) pitches.push_back(e.pitch);
    return pitches;
  }
  /// Good seeds only, passing the beak about four times a second.
  static LevelSettings AllGood() { return Ring(12, 0); }
  // Finds inactive nodes too, which the glow test needs to look at a glow that is switched off.
  static engine::Node* Find(const std::string& name) { return engine::Engine::Get().GetScene().FindIncludingInactive(name); }
  nlohmann::json Glow() const { return Section("aimGlow"); }

  NullAudioBackend* audio = nullptr;
};

TEST_F(StrikeFeedbackTest, QuickPecksClimbInPitchAndAPauseBringsThemBack) {
  PlayLevel(CornLevels(AllGood()), 0);
  audio->ClearEvents();
  // The time limit is shorter than the pause that resets the pitch, so four pecks that succeed
  // belong to one run.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(StrikeWhen(Is("Good"), PeckPitch::kPause - 0.1));
  Seconds(PeckPitch::kPause + 0.3);
  ASSERT_TRUE(StrikeWhen(Is("Good")));
  const std::vector<float> pitches = Pitches("peck");
  ASSERT_EQ(pitches.size(), 5u);
  // The first peck plays at 1 and the fourth at 1 + 3 * kStep.
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(pitches[static_cast<size_t>(i)], 1 + PeckPitch::kStep * i, 1e-4f) << i;
  EXPECT_FLOAT_EQ(pitches[4], 1.0f);
  EXPECT_FLOAT_EQ(Controller()["peckPitch"].get<float>(), 1.0f);
}

TEST_F(StrikeFeedbackTest, ThePitchClimbsNoHigherThanItsCeilingAndPecksOfOneFrameShareAStep) {
  double now = 10;
  // The run is static state shared by all callers, so pecks from earlier play must be forgotten
  // first.
  PeckPitch::Reset();
  EXPECT_FLOAT_EQ(PeckPitch::Next(now), 1.0f);
  EXPECT_FLOAT_EQ(PeckPitch::Next(now), 1.0f) << "a second peck in the same moment";
  float last = 1;
  // Twenty pecks 0.2 s apart move the clock from 10 to 14, more than enough steps to reach the
  // ceiling.
  for (int i = 0; i < 20; ++i) last = PeckPitch::Next(now += 0.2);
  EXPECT_FLOAT_EQ(last, PeckPitch::kHighest);
  EXPECT_FLOAT_EQ(PeckPitch::Next(now + PeckPitch::kPause + 0.01), 1.0f);
  // The last peck was after 14 s, so a time of 1 lies in the past, as when a clock starts again.
  EXPECT_FLOAT_EQ(PeckPitch::Next(1), 1.0f) << "a clock that went back starts a new run";
}

TEST_F(StrikeFeedbackTest, AGoodPeckPopsTheSeedOffAndOnlyThePictureOfTheFruitSquashes) {
  PlayLevel(CornLevels(AllGood()), 0);
  Level* level = Controller_().GetCurrentLevel();
  engine::Node* holder = level->GetSeedHolder();
  ASSERT_NE(holder, nullptr);
  // Taken before the strike, as the scale the holder must show after each later frame.
  const engine::Vec3 rest = holder->localScale();
  ASSERT_TRUE(StrikeWhen(Is("Good")));
  engine::Node* pop = Find("seedPop");
  ASSERT_NE(pop, nullptr);
  EXPECT_NE(pop->GetComponent<SeedPop>(), nullptr);
  auto* squash = level->GetNode().GetComponent<RenderSquash>();
  ASSERT_NE(squash, nullptr);
  // The squash is running although the holder's scale stays at rest, since it is applied just for
  // drawing and never left in the node.
  EXPECT_TRUE(squash->IsSquashing());
  EXPECT_TRUE(Section("camera")["nudging"].get<bool>());
  // Between frames, where every rule, the bot and the snapshot look, the fruit is at rest.
  for (int i = 0; i < 12; ++i) {
    Frames(1);
    EXPECT_EQ(holder->localScale(), rest) << i;
  }
  // Twelve frames, a fifth of a second, are enough for the squash to finish.
  EXPECT_FALSE(squash->IsSquashing());
  Seconds(SeedPop::kSeconds);
  EXPECT_EQ(Find("seedPop"), nullptr) << "the popped look is gone";
  EXPECT_FALSE(Section("camera")["nudging"].get<bool>());
  auto* camera = CameraBehavior::Instance()->GetNode().GetComponent<engine::Camera>();
  // The nudge must give back the exact size, or repeated pecks would let the view drift.
  EXPECT_FLOAT_EQ(camera->orthographicSize, CameraBehavior::Instance()->GetSize());
}

TEST_F(StrikeFeedbackTest, TheSquashPullsInThenOvershootsAndComesToRest) {
  EXPECT_EQ(RenderSquash::Factors(0), (engine::Vec2{1, 1}));
  // Above 1 in x and below 1 in y means wider and flatter; at 0.85 the x factor has swung below 1,
  // the overshoot before both return to 1.
  EXPECT_GT(RenderSquash::Factors(0.3f).x, 1);
  EXPECT_LT(RenderSquash::Factors(0.3f).y, 1);
  EXPECT_LT(RenderSquash::Factors(0.85f).x, 1);
  EXPECT_EQ(RenderSquash::Factors(1), (engine::Vec2{1, 1}));
  EXPECT_GT(SeedPop::Squash(0.14f).x, SeedPop::Squash(0.14f).y) << "squashed as the beak hits";
  EXPECT_LT(SeedPop::Squash(0.38f).x, SeedPop::Squash(0.38f).y) << "stretched as it flies";
}

TEST_F(StrikeFeedbackTest, ABombShakesTheCameraAndThePeckLeavesTheShakeAlone) {
  PlayLevel(CornLevels(Ring(12, 0, 1)), 0);
  ASSERT_TRUE(StrikeWhen(Is("Bomb")));
  EXPECT_EQ(Section("camera")["state"], "Base Layer.CameraShake");
  // A bomb strike starts the shake and no nudge, so the two do not move the camera at once.
  EXPECT_FALSE(Section("camera")["nudging"].get<bool>());
}

TEST_F(StrikeFeedbackTest, AStrikeIntoNothingPuffsWhereTheBeakStruck) {
  PlayLevel(CornLevels(AllGood()), 0);
  // A ring's seeds reach each other's places; the place of an eaten one is a gap.
  ASSERT_TRUE(StrikeWhen(Is("Good")));
  // Waits up to ten seconds for the gap left by the eaten seed to come under the beak.
  for (int i = 0; i < 600 && !Controller()["nearest"].is_null(); ++i) Frames(1);
  ASSERT_TRUE(Controller()["nearest"].is_null());
  // Drops the sounds of the first, successful peck so that just the miss is counted below.
  audio->ClearEvents();
  Strike();
  engine::Node* point = Find("strikePoint");
  ASSERT_NE(point, nullptr);
  Hen* hen = Hen::Instance();
  // The beak strikes at the bird's position plus its correction offset, so the puff belongs there
  // and not at the bird's centre.
  EXPECT_LT((point->GetPosition() - (hen->GetNode().GetPosition() + hen->correction)).Length(), 0.2f);
  engine::Node* puff = point->FindChild("missPuff");
  ASSERT_NE(puff, nullptr);
  EXPECT_TRUE(puff->GetComponent<engine::ParticleSystem>()->IsPlaying());
  // The corn knocks like wood, which says it already: no second sound on top.
  EXPECT_EQ(Pitches("wood").size(), 1u);
  EXPECT_TRUE(Pitches("miss").empty());
  // Twelve good seeds less the one eaten first.
  EXPECT_EQ(LevelState()["goodSeedCounter"], 11) << "a miss changes nothing";
}

TEST_F(StrikeFeedbackTest, TheAimGlowSitsOnTheSeedAStrikeWouldTake) {
  PlayLevel(CornLevels(Ring(12, 3)), 0);
  EXPECT_TRUE(Glow()["on"].get<bool>()) << "on by default";
  int seen = 0;
  for (int i = 0; i < 240; ++i) {
    Frames(1);
    const nlohmann::json nearest = Controller()["nearest"];
    // Tested in both directions: the glow shows when a strike would take a seed and hides when
    // none is in reach.
    EXPECT_EQ(Glow()["shown"].get<bool>(), !nearest.is_null()) << i;
    if (nearest.is_null()) continue;
    EXPECT_EQ(Glow()["index"], nearest["index"]) << i;
    const engine::Vec3 glow = Find("aimGlowLook")->GetPosition();
    EXPECT_NEAR(glow.x, nearest["x"].get<float>(), 1e-4f);
    EXPECT_NEAR(glow.y, nearest["y"].get<float>(), 1e-4f);
    ++seen;
  }
  // Without this the loop could pass with no seed ever in reach and no position compared.
  EXPECT_GT(seen, 30);
}

TEST_F(StrikeFeedbackTest, TheSettingsSwitchTheAimGlowOffAndTheChoiceIsRemembered) {
  LoadMainScene(CornLevels(Ring(12, 3)));
  Gameplay::Instance()->OpenSettings();
  // Gives the settings screen time to open before its text is read and its button pressed.
  Seconds(0.6);
  EXPECT_EQ(Section("settings")["aimHintText"], Strings::Get("settings.aimHintOn"));
  Press("GameSettings.AimHintClicked");
  // The fallback of -1 tells a stored 0 from a choice that was never saved.
  EXPECT_EQ(Prefs::GetInt(AimGlow::kPrefKey, -1), 0);
  EXPECT_EQ(Section("settings")["aimHintText"], Strings::Get("settings.aimHintOff"));
  // A new scene, as after a restart, reads the choice back.
  PlayLevel(CornLevels(Ring(12, 3)), 0);
  EXPECT_FALSE(Glow()["on"].get<bool>());
  // A seed has to be in reach, otherwise the glow would be hidden anyway and the setting would
  // prove nothing.
  for (int i = 0; i < 240 && Controller()["nearest"].is_null(); ++i) Frames(1);
  ASSERT_FALSE(Controller()["nearest"].is_null());
  EXPECT_FALSE(Glow()["shown"].get<bool>());
  EXPECT_FALSE(Find("aimGlowLook")->IsActiveSelf());
  Gameplay::Instance()->Restart(RT_None);
  Seconds(0.6);
  Gameplay::Instance()->OpenSettings();
  Seconds(0.6);
  EXPECT_EQ(Section("settings")["aimHintText"], Strings::Get("settings.aimHintOff"));
  Press("GameSettings.AimHintClicked");
  EXPECT_EQ(Prefs::GetInt(AimGlow::kPrefKey, -1), 1);
  // Switching it back on takes effect in the running scene, with no reload.
  EXPECT_TRUE(Glow()["on"].get<bool>());
}

TEST_F(StrikeFeedbackTest, NoGlowWhileTapsDoNotStrike) {
  PlayLevel(CornLevels(Ring(12, 3)), 0);
  for (int i = 0; i < 240 && Controller()["nearest"].is_null(); ++i) Frames(1);
  // Shown just before the pause, so its absence afterwards is due to the pause and not to an empty
  // reach.
  ASSERT_TRUE(Glow()["shown"].get<bool>());
  engine::Input::QueueKeyDown(engine::Key::Escape);
  engine::Input::QueueKeyUp(engine::Key::Escape);
  Seconds(0.6);
  ASSERT_TRUE(Section("hud")["pauseMenuVisible"].get<bool>());
  EXPECT_FALSE(Glow()["shown"].get<bool>()) << "paused";
}

TEST_F(StrikeFeedbackTest, TheBombsArrowStandsBesideItTipTowardsItAndNeverOverIt) {
  PlayLevel(CornLevels(Ring(12, 2, 1)), 0);  // the first levels teach the bomb with an arrow
  Seed* bomb = nullptr;
  for (Seed* seed : Controller_().GetCurrentLevel()->GetAllSeeds())
    if (seed->GetSeedType() == Seed::SeedType::Bomb) bomb = seed;
  ASSERT_NE(bomb, nullptr);
  ASSERT_TRUE(bomb->IsArrowShown());
  const engine::Node& arrow = *bomb->GetParts().tutorArrow.Get();
  // The ring turns for a second and a half, so the arrow is checked at many angles and not just
  // where it starts.
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    const engine::Vec2 seed = bomb->GetNode().GetPosition().xy();
    const engine::Vec2 at = arrow.GetPosition().xy();
    // World scale, because both lengths below are given at scale 1: the distance must exceed 0.37
    // times this.
    const float scale = bomb->GetNode().GetLossyScale().y;
    // Clear of the seed's look (0.36 tall at scale 1) by the arrow's own half length at least.
    EXPECT_GT((at - seed).Length(), (0.18f + 0.19f) * scale) << i;
    const float turn = arrow.GetRotation() * engine::kDeg2Rad;
    // Turning (0, -1) by the angle gives (sin, -cos): at 0 degrees the tip points down, at 90
    // degrees to the right.
    const engine::Vec2 tip{std::sin(turn), -std::cos(turn)};  // the look's own -y in the world
    // A dot product above 0.999 keeps the tip within about 2.6 degrees of the line to the seed.
    EXPECT_GT(engine::Vec2::Dot(tip, (seed - at).Normalized()), 0.999f) << i;
  }
}

}  // namespace
}  // namespace grainfall::test
