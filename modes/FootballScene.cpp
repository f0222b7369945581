/*
 * Builds the football scene from code and registers it, together with its bot, under kName. The
 * task data is checked once, at registration; the builder then makes the world, the bird, the
 * ball, the task points and the display from that shared, read-only copy. BuildScene gathers the
 * nodes in Football::Parts and hands them to the controller, which is why the controller comes
 * after the things it refers to. The fade and the exit sit on the controller's node.
 */
#include "modes/FootballScene.h"

#include <memory>

#include "art/BirdRig.h"
#include "core/MusicManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "modes/Football.h"
#include "modes/FootballAutoplay.h"
#include "modes/FootballBallShadow.h"
#include "modes/FootballExit.h"
#include "modes/FootballFade.h"
#include "modes/FootballHud.h"
#include "modes/FootballTasks.h"
#include "play/camera/CameraBehavior.h"
#include "play/looks/Looks.h"
#include "play/bot/Autoplay.h"
#include "play/ui/UiKit.h"

namespace grainfall {

using engine::Node;
using engine::Vec2;
using engine::Vec3;

namespace {

/// The grass line the bird stands on; the ball's centre rests a radius above it.
constexpr float kGrassY = -2.8f;
// FootballBallShadow measures the ball's height from here, so the shadow has its full size at
// rest. With the ball at y = 0 the height is 2.5 of 5, half way, and the scale is 1 - 0.65 * 0.5 =
// 0.675.
constexpr float kBallRestY = -2.5f;
/// Where the first ball comes in from: low on the left, off the bird.
constexpr Vec3 kFirstBallPosition{-2.3f, -1.6f, 0};
/// The bird rig is about 3 units tall; here it stands about two units tall.
constexpr float kBirdScale = 0.65f;

// Back to front: the pitch, the ball's shadow, the bird, the ball.
constexpr int kPitchOrder = -100;
constexpr int kShadowOrder = -10;
constexpr int kBirdOrder = 20;
constexpr int kBallOrder = 30;

constexpr engine::Color kSky = engine::Color::Hex(0x8fd3ff);
constexpr engine::Color kGold = engine::Color::Hex(0xffd23f);

Node* Point(const std::string& name, Node* parent, Vec3 at) {
  Node* n = Node::Create(name, parent);
  n->SetPosition(at);
  return n;
}

void BuildWorld() {
  Node* cameraNode = Node::Create("Main Camera", nullptr);
  auto* camera = cameraNode->AddComponent<engine::Camera>();
  camera->orthographicSize = CameraBehavior::kBaseSize;
  camera->backgroundColor = kSky;
  Node* pitch = Node::Create("pitch", nullptr);
  Looks::AttachSprite(*pitch, "football/pitch");
  Looks::SetSortingOrder(*pitch, kPitchOrder);
}

Node* BuildBird() {
  Node* bird = Node::Create("bird", nullptr);
  bird->SetPosition({0, kGrassY, 0});
  bird->SetLocalScale(kBirdScale);
  Looks::AttachRig(*bird, "bird");
  Looks::SetSortingOrder(*bird, kBirdOrder);
  return bird;
}

Node* BuildBall() {
  Node* ball = Node::Create("ball", nullptr);
  ball->SetPosition(kFirstBallPosition);
  Looks::AttachRig(*ball, "football_ball");
  Looks::SetSortingOrder(*ball, kBallOrder);
  // A root node rather than a child of the ball, since FootballBallShadow places and scales it on
  // its own: it takes the ball's x and keeps the y of the grass line.
  Node* shadow = Node::Create("ballShadow", nullptr);
  Looks::AttachSprite(*shadow, "football/shadow");
  Looks::SetSortingOrder(*shadow, kShadowOrder);
  shadow->AddComponent<FootballBallShadow>(ball, kGrassY, kBallRestY);
  return ball;
}

/// The tasks' points as scene objects under one holder, so the controller reads transforms.
void BuildTasks(const FootballTasks& tasks, Football::Parts& parts) {
  Node* holder = Node::Create("tasks", nullptr);
  // The order is kept, so an index means the same task in the data and in the parts, and the names
  // follow it: task 0 gives kick0_left and kick0_right.
  for (size_t k = 0; k < tasks.kicks.size(); ++k) {
    const FootballTasks::Kick& data = tasks.kicks[k];
    const std::string prefix = "kick" + std::to_string(k);
    Football::FootballKick kick;
    kick.kickPoints = {Point(prefix + "_left", holder, data.kickPoints[0]),
                       Point(prefix + "_right", holder, data.kickPoints[1])};
    kick.idleAnimationName = data.idleAnimationName;
    kick.kickAnimationNames = data.kickAnimationNames;
    kick.stake = data.stake;
    parts.kicks.push_back(std::move(kick));
  }
  for (size_t b = 0; b < tasks.balances.size(); ++b) {
    const FootballTasks::Balance& data = tasks.balances[b];
    const std::string prefix = "balance" + std::to_string(b);
    Football::FootballBalancer balance;
    balance.center = Point(prefix + "_center", holder, data.center);
    balance.top = Point(prefix + "_top", holder, data.top);
    balance.left = Point(prefix + "_left", holder, data.left);
    balance.right = Point(prefix + "_right", holder, data.right);
    balance.idleAnimationName = data.idleAnimationName;
    balance.playAnimationName = data.playAnimationName;
    balance.stake = data.stake;
    parts.balances.push_back(std::move(balance));
  }
}

/// The corner button home, for players without a back key; the same way out as Escape.
void BuildHomeButton(Node& hud, FootballExit& exit) {
  engine::Ref<FootballExit> way(&exit);
  UiKit::Button("home", UiKit::Frame(hud), {{0, 1}, {115, -110}, {170, 180}}, "ui/button_home", "FootballHud.Home",
                [way] {
                  // The button keeps a reference instead of a plain pointer and looks it up at
                  // each press, so a press without a live exit does nothing.
                  if (FootballExit* e = way.Get()) {
                    Looks::Sound(e->GetNode(), "click");
                    e->Leave();
                  }
                });
}

FootballHud* BuildHud(Node* canvas) {
  Node* hud = UiKit::Stretch("hud", canvas);
  hud->SetActive(false);  // the controller shows it at scene start
  FootballHud::Parts p;
  p.score = UiKit::Rect("score", hud, {{0.5f, 1}, {0, -250}, {640, 240}});  // clear of the home button
  UiKit::LineLabel(*p.score, "0", 200, engine::Color::White(), 10);
  p.bestScore = UiKit::Rect("bestScore", hud, {{0.5f, 1}, {0, -430}, {900, 120}});
  UiKit::LineLabel(*p.bestScore, "", 84, kGold, 8);
  // Laid almost over the score, at -260 against -250 from the top; the two can share the place
  // because FootballHud shows one at a time.
  p.balanceHolder = UiKit::Rect("balanceHolder", hud, {{0.5f, 1}, {0, -260}, {680, 150}});
  UiKit::Image(*p.balanceHolder, "football/gauge");
  p.balanceHolder->SetActive(false);
  p.balanceBall = UiKit::Rect("balanceBall", p.balanceHolder, {{0.5f, 0.5f}, {0, 6}, {96, 96}});
  UiKit::Image(*p.balanceBall, "football/gauge_marker");
  // A child of the gauge, so it appears and vanishes with it and needs no entry in the parts.
  Node* balanceHint = UiKit::Rect("balanceHint", p.balanceHolder, {{0.5f, 0}, {0, -60}, {1000, 90}});
  UiKit::LineLabel(*balanceHint, Phrase::Of("football.balanceHint"), 58);
  p.kickHint = UiKit::Rect("kickHint", hud, {{0.5f, 1}, {0, -560}, {1000, 90}});
  UiKit::LineLabel(*p.kickHint, Phrase::Of("football.kickHint"), 58);
  return hud->AddComponent<FootballHud>(p);
}

void BuildScene(const FootballTasks& tasks, const FootballScene::WornSkin& wornSkin) {
  BuildWorld();
  Football::Parts parts;
  parts.bird = BuildBird();
  // The skin is asked for at scene start: managers made while the scene is built are not awake yet.
  parts.wornSkin = wornSkin;
  parts.ball = BuildBall();
  BuildTasks(tasks, parts);
  Node* canvas = Node::Create("Canvas", nullptr);
  canvas->AddComponent<engine::Canvas>();
  FootballHud* hud = BuildHud(canvas);
  parts.hud = hud;
  Node* fade = UiKit::Stretch("fade", canvas);
  UiKit::Image(*fade, "fx/fade");
  Node* controller = Node::Create("Football", nullptr);
  // The parts are moved away here, so every field, the display included, has to be filled in
  // before this line.
  controller->AddComponent<Football>(std::move(parts));
  controller->AddComponent<FootballFade>(fade);
  // On the controller's node because FootballExit looks for the fade among its own node's
  // components; on another node it would leave without fading.
  BuildHomeButton(hud->GetNode(), *controller->AddComponent<FootballExit>());
  // The bright track plays on from the menus (or starts, when the game begins here).
  if (MusicManager* music = MusicManager::GetInstance()) music->LevelStarted(false);
}

// Runs at registration, before this scene has a bird node, so it asks the rig itself.
bool IsBirdAnimation(const std::string& name) { return art::BirdRig()->FindAnimation(name) != nullptr; }

}  // namespace

// On bad data neither the scene nor its bot is registered, and the caller learns it from the
// result.
bool FootballScene::Register(WornSkin wornSkin) {
  std::optional<FootballTasks> tasks = FootballTasks::LoadFromDataFolder(IsBirdAnimation);
  if (!tasks) {
    engine::Log::Error("the football mode is left out: its task data is wrong (see above)");
    return false;
  }
  Register(std::move(*tasks), std::move(wornSkin));
  return true;
}

void FootballScene::Register(FootballTasks tasks, WornSkin wornSkin) {
  // The builder outlives this call, so it owns the tasks through a shared pointer, and copies of
  // the builder share one set. Const, since every build reads the same data.
  auto shared = std::make_shared<const FootballTasks>(std::move(tasks));
  engine::Engine::Get().Scenes().Register(kName, [shared, wornSkin](engine::Scene&) { BuildScene(*shared, wornSkin); });
  Autoplay::RegisterSceneBot(kName, [] { return std::make_unique<FootballAutoplay>(); });
}

}  // namespace grainfall
