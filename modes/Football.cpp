#include "modes/Football.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Node.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UiEventSystem.h"
#include "modes/FootballHud.h"
#include "play/flow/Gameplay.h"
#include "play/looks/Looks.h"

namespace grainfall {

using engine::Vec3;

namespace {

/// Below this height a falling ball has missed every kick point and the try is over.
constexpr float kMissHeight = -2.4f;
/// The ground the dropped ball bounces on.
constexpr float kGroundHeight = -2.5f;
/// How fast the ball rolls away from the top by itself, and how hard the tilt pushes it.
constexpr float kRollRate = 5;
constexpr float kTiltPush = 5;
/// Tilt change per second while a side is held, and its return to upright when none is.
constexpr float kTiltRate = 5;
constexpr float kBalanceSeconds = 3;
constexpr float kKickDelay = 0.05f;
constexpr float kKickWindow = 0.25f;
constexpr float kDropSeconds = 2;
/// Degrees of spin per unit the balanced ball rolls.
constexpr float kRollSpin = -100;
/// A dropped ball that still hits the ground this fast thumps audibly.
constexpr float kAudibleBounce = 2.5f;

Vec3 PositionOf(const engine::Ref<engine::Node>& node) {
  const engine::Node* n = node.Get();
  return n != nullptr ? n->GetPosition() : Vec3{};
}

/// The angle in radians between the world's right direction and `v`, whichever side it lies on.
float UnsignedAngleFromRight(Vec3 v) {
  const float length = std::hypot(v.x, v.y);
  return length > 0 ? std::acos(std::clamp(v.x / length, -1.0f, 1.0f)) : 0;
}

float Sign(float v) { return static_cast<float>((v > 0) - (v < 0)); }

}  // namespace

Football::Football(Parts parts)
    : ball(parts.ball), bird(parts.bird), kicks(std::move(parts.kicks)), balances(std::move(parts.balances)),
      hud(parts.hud), wornSkin(std::move(parts.wornSkin)) {}

// ---------------------------------------------------------------- scene start

void Football::Start() {
  if (FootballHud* h = hud.Get()) h->GetNode().SetActive(true);
  if (engine::Node* b = bird.Get(); b != nullptr && wornSkin)
    if (const std::string skin = wornSkin(); !skin.empty()) Looks::SetSkin(*b, skin);
  // The sound and music switches hold here too, also when the game starts in this scene.
  Gameplay::UpdateSoundSettings();
  // The ball's shading slots carry the multiply blend in the rig itself, so the renderer already
  // draws them darkening the ball under them: nothing to swap here.
  score = 0;
  NextMove();
}

void Football::OnDestroy() {
  // The best score is written without a save of its own; leaving the scene (a new try, the
  // back key, quitting) puts it on the disk.
  engine::Prefs::Save();
}

// ---------------------------------------------------------------- tasks

void Football::NextMove() {
  if (currentState != FS_NotStarted) {
    ++tasksSurvived;
    if (currentState == FS_Balance) ++balancesHeld;
  }
  score += stakeScore;
  const int r = engine::Random::Range(0, 10);
  if (r == 0) StartBalanceTask(0);
  else if (r <= 2) StartKickTask(1);
  else StartKickTask(0);
}

void Football::StartKickTask(int kickNumber) {
  currentKickNumber = kickNumber;
  currentKickLeftOrRight = engine::Random::Range(0, 2);
  const FootballKick& task = kicks[static_cast<size_t>(kickNumber)];
  ThrowBall(PositionOf(task.kickPoints[static_cast<size_t>(currentKickLeftOrRight)]));
  currentState = FS_WaitingForKick;
  BirdAnimation(task.idleAnimationName, true);
  stakeScore = task.stake;
}

void Football::StartBalanceTask(int balanceNumber) {
  currentBalanceNumber = balanceNumber;
  const FootballBalancer& task = balances[static_cast<size_t>(balanceNumber)];
  ThrowBall(PositionOf(task.top));
  currentState = FS_WaitingForBalance;
  BirdAnimation(task.idleAnimationName, true);
  stakeScore = task.stake;
}

void Football::ThrowBall(Vec3 targetPosition) {
  StopRoutine(throwCoroutine);
  throwCoroutine = StartRoutine(ThrowCoroutine(targetPosition));
}

engine::Routine Football::ThrowCoroutine(Vec3 target) {
  const Vec3 start = GetBallPosition();
  const float apex = std::max(start.y + 1, target.y + 2.5f);
  const float t1 = std::sqrt(2 * (apex - start.y) / g);
  const float t2 = std::sqrt(2 * (apex - target.y) / g);
  ballVelocity = {(target.x - start.x) / (t1 + t2), t1 * g, 0};
  ballAngularVelocity = engine::Random::Range(-300.0f, 300.0f);
  while (true) {
    FlyBall(engine::Time::deltaTime, g);
    if (GetBallPosition().y < kMissHeight && ballVelocity.y < 0) {
      Fail();
      co_return;
    }
    co_await engine::NextFrame();
  }
}

// ---------------------------------------------------------------- kicks

void Football::Update() {
  switch (currentState) {
    case FS_WaitingForKick: ReadKickInput(); break;
    case FS_WaitingForBalance: CatchOnHead(); break;
    case FS_Balance: BalanceStep(engine::Time::deltaTime); break;
    case FS_NotStarted:
    case FS_BallDropped: break;
  }
}

int Football::PointerSide(bool held) {
  using engine::Input;
  using engine::Key;
  // A tap on a button (the way home) is no kick and no tilt.
  const bool pointer = (held ? Input::GetPointer() : Input::GetPointerDown()) && !engine::UiEventSystem::IsPointerOverUi();
  // Whole pixels: on a 1081-pixel screen the pixel column 540 is already the right half.
  const bool pointerLeft =
      pointer && static_cast<int>(std::floor(Input::PointerPosition().x)) < engine::Screen::width / 2;
  const bool leftKey = held ? Input::GetKey(Key::Left) : Input::GetKeyDown(Key::Left);
  const bool rightKey = held ? Input::GetKey(Key::Right) : Input::GetKeyDown(Key::Right);
  if (pointerLeft || leftKey) return -1;
  if ((pointer && !pointerLeft) || rightKey) return 1;
  return 0;
}

void Football::ReadKickInput() {
  const int side = PointerSide(false);
  if (side != 0) Kick(side < 0 ? 0 : 1);
}

void Football::Kick(int leftOrRight) {
  const FootballKick& task = kicks[static_cast<size_t>(currentKickNumber)];
  BirdAnimation(task.kickAnimationNames[static_cast<size_t>(leftOrRight)], false);
  BirdQueue(task.idleAnimationName, true);
  lastKick = leftOrRight == 0 ? "left" : "right";
  if (engine::Node* b = bird.Get()) Looks::Sound(*b, "football_swing");
  if (leftOrRight != currentKickLeftOrRight) return;  // the wrong side only swings at the air
  StopRoutine(catchCoroutine);
  catchCoroutine = StartRoutine(CatchCoroutine());
}

engine::Routine Football::CatchCoroutine() {
  co_await engine::Seconds(kKickDelay);
  float timer = kKickWindow;
  float previous = GetBallPosition().y;
  while (timer > 0) {
    co_await engine::NextFrame();
    const float now = GetBallPosition().y;
    const float kickHeight = GetKickHeight();
    if (previous > kickHeight && now <= kickHeight && currentState == FS_WaitingForKick) {
      const FootballKick& task = kicks[static_cast<size_t>(currentKickNumber)];
      SetBallPosition(PositionOf(task.kickPoints[static_cast<size_t>(currentKickLeftOrRight)]));
      if (engine::Node* b = ball.Get()) {
        Looks::Animate(*b, 0, "hit", false);
        Looks::Sound(*b, "football_kick");
      }
      NextMove();  // throws the ball again from here
      co_return;
    }
    previous = now;
    timer -= engine::Time::deltaTime;
  }
}

// ---------------------------------------------------------------- balance

void Football::CatchOnHead() {
  const FootballBalancer* task = CurrentBalance();
  if (task == nullptr) return;
  const Vec3 top = PositionOf(task->top);
  if (ballVelocity.y < 0 && GetBallPosition().y < top.y) {
    StopRoutine(throwCoroutine);
    SetBallPosition(top);
    StartBalance();
  }
}

void Football::StartBalance() {
  currentBalanceBirdPosition = 0;
  currentState = FS_Balance;
  currentBalanceBallPosition = 0;
  currentBalanceBallVelocity = engine::Random::Range(0.1f, 0.5f);
  if (engine::Random::Range(0, 2) == 1) currentBalanceBallVelocity = -currentBalanceBallVelocity;
  const FootballBalancer& task = balances[static_cast<size_t>(currentBalanceNumber)];
  balanceTrackEntry = nullptr;
  if (engine::SkeletonAnimation* rig = BirdRig()) {
    engine::TrackEntry* entry = rig->GetAnimationState().SetAnimation(0, task.playAnimationName, false);
    // The tilt is scrubbed by hand each frame: it must not run on by itself.
    entry->timeScale = 0;
    entry->trackTime = (currentBalanceBirdPosition + 1) * 0.5f * entry->animationEnd;
    balanceTrackEntry = entry;
    // The head's little bump as the ball lands, on a track of its own over the tilt.
    rig->GetAnimationState().SetAnimation(1, "head_catch", false);
  }
  if (engine::Node* b = ball.Get()) {
    Looks::Animate(*b, 0, "hit", false);
    Looks::Sound(*b, "football_catch");
  }
  balanceTimer = kBalanceSeconds;
}

void Football::BalanceStep(float dt) {
  float& p = currentBalanceBallPosition;
  float& v = currentBalanceBallVelocity;
  float& b = currentBalanceBirdPosition;
  // 1. The ball rolls away from the top on its own and the tilt pushes it.
  p += v * dt;
  v += p * kRollRate * dt;
  v += b * kTiltPush * dt;
  // 2. The tilt follows the held side and comes back upright when nothing is held.
  const int side = PointerSide(true);
  if (side < 0) b -= kTiltRate * dt;
  else if (side > 0) b += kTiltRate * dt;
  else b = engine::MoveTowards(b, 0, kTiltRate * dt);
  b = std::clamp(b, -1.0f, 1.0f);
  // 3. Past an end of the arc the ball falls off.
  if (std::fabs(p) > 1) {
    Fail();
    return;
  }
  // 4. The bird's tilt pose.
  if (engine::TrackEntry* entry = balanceTrackEntry.Get()) entry->trackTime = (b + 1) * 0.5f * entry->animationEnd;
  // 5-7. The ball on the arc, spinning as it rolls; its speed carries on if it falls.
  const FootballBalancer* task = CurrentBalance();
  if (task == nullptr) return;
  const Vec3 before = GetBallPosition();
  PlaceBallOnArc(*task);
  const Vec3 moved = GetBallPosition() - before;
  const float spin = moved.Length() * Sign(moved.x) * kRollSpin;
  SpinBall(spin);
  if (dt > 0) {  // a frame that took no time leaves the last speeds as they were
    ballVelocity = moved / dt;
    ballAngularVelocity = spin / dt;
  }
  // 8. Held long enough: the next task.
  balanceTimer -= dt;
  if (balanceTimer < 0) NextMove();
}

void Football::PlaceBallOnArc(const FootballBalancer& task) {
  const Vec3 center = PositionOf(task.center);
  const Vec3 left = PositionOf(task.left) - center;
  const Vec3 right = PositionOf(task.right) - center;
  const float p = currentBalanceBallPosition;
  const float angle = engine::Lerp(UnsignedAngleFromRight(left), UnsignedAngleFromRight(right), (p + 1) * 0.5f);
  const float endRadius = p < 0 ? left.Length() : right.Length();
  const float radius = engine::Lerp(Vec3::Distance(center, PositionOf(task.top)), endRadius, std::fabs(p));
  SetBallPosition(center + Vec3{radius * std::cos(angle), radius * std::sin(angle), 0});
}

// ---------------------------------------------------------------- the drop

void Football::Fail() {
  currentState = FS_BallDropped;
  // A kick window still open must not meet the falling ball and start a task in a lost try.
  StopRoutine(catchCoroutine);
  StartRoutine(DropCoroutine());
  const int best = engine::Prefs::GetInt(kScoreKey, 0);
  if (FootballHud* h = hud.Get()) h->Fail(best < score ? Phrase::Of("football.record") : Phrase::Of("football.best", {{"score", std::to_string(best)}}));
  engine::Prefs::SetInt(kScoreKey, std::max(score, best));
  if (engine::SkeletonAnimation* rig = BirdRig()) rig->GetAnimationState().ClearTrack(1);
  BirdAnimation("football_drop", false);
  if (engine::Node* b = ball.Get()) Looks::Sound(*b, "football_drop");
}

engine::Routine Football::DropCoroutine() {
  float timer = kDropSeconds;
  co_await engine::NextFrame();
  while (true) {
    const float dt = engine::Time::deltaTime;
    FlyBall(dt, g);
    Vec3 position = GetBallPosition();
    if (position.y < kGroundHeight) {
      position.y = kGroundHeight - (position.y - kGroundHeight);
      SetBallPosition(position);
      if (engine::Node* b = ball.Get(); b != nullptr && -ballVelocity.y > kAudibleBounce) Looks::Sound(*b, "football_bounce");
      ballVelocity.x *= 0.5f;
      ballAngularVelocity *= 0.5f;
      ballVelocity.y *= -0.5f;
    }
    timer -= dt;
    if (timer <= 0) {
      engine::SceneManager::LoadScene(engine::Engine::Get().Scenes().ActiveSceneName());  // a new try
      co_return;
    }
    co_await engine::NextFrame();
  }
}

// ---------------------------------------------------------------- the ball and the bird

void Football::FlyBall(float dt, float gravity) {
  SetBallPosition(GetBallPosition() + ballVelocity * dt);
  ballVelocity.y -= gravity * dt;
  SpinBall(ballAngularVelocity * dt);
}

Vec3 Football::GetBallPosition() const { return PositionOf(ball); }

void Football::SetBallPosition(Vec3 position) {
  if (engine::Node* b = ball.Get()) b->SetPosition(position);
}

void Football::SpinBall(float degrees) {
  if (engine::Bone* bone = RotateBone()) bone->rotation += degrees;
}

engine::Bone* Football::RotateBone() const {
  engine::Node* b = ball.Get();
  auto* rig = b != nullptr ? b->GetComponent<engine::SkeletonAnimation>() : nullptr;
  return rig != nullptr ? rig->GetSkeleton().FindBone("IK_rotate") : nullptr;
}

engine::SkeletonAnimation* Football::BirdRig() const {
  engine::Node* b = bird.Get();
  return b != nullptr ? b->GetComponent<engine::SkeletonAnimation>() : nullptr;
}

void Football::BirdAnimation(const std::string& name, bool loop) {
  if (engine::Node* b = bird.Get()) Looks::Animate(*b, 0, name, loop);
}

void Football::BirdQueue(const std::string& name, bool loop) {
  if (engine::Node* b = bird.Get()) Looks::Queue(*b, 0, name, loop);
}

const Football::FootballKick* Football::CurrentKick() const {
  return static_cast<size_t>(currentKickNumber) < kicks.size() ? &kicks[static_cast<size_t>(currentKickNumber)]
                                                               : nullptr;
}

const Football::FootballBalancer* Football::CurrentBalance() const {
  return static_cast<size_t>(currentBalanceNumber) < balances.size()
             ? &balances[static_cast<size_t>(currentBalanceNumber)]
             : nullptr;
}

float Football::GetKickHeight() const {
  const FootballKick* task = CurrentKick();
  return task != nullptr ? PositionOf(task->kickPoints[static_cast<size_t>(currentKickLeftOrRight)]).y : 0;
}

// ---------------------------------------------------------------- snapshot

const char* Football::StateName(FootballState state) {
  switch (state) {
    case FS_NotStarted: return "FS_NotStarted";
    case FS_WaitingForKick: return "FS_WaitingForKick";
    case FS_WaitingForBalance: return "FS_WaitingForBalance";
    case FS_Balance: return "FS_Balance";
    case FS_BallDropped: return "FS_BallDropped";
  }
  return "?";
}

void Football::WriteSnapshot(nlohmann::json& root) const {
  const Vec3 position = GetBallPosition();
  std::string birdAnimation;
  if (engine::SkeletonAnimation* rig = BirdRig())
    if (engine::TrackEntry* entry = rig->GetAnimationState().GetCurrent(0)) birdAnimation = entry->AnimationName();
  root["football"] = {
      {"state", StateName(currentState)},
      {"currentState", static_cast<int>(currentState)},
      {"currentKickNumber", currentKickNumber},
      {"currentKickLeftOrRight", currentKickLeftOrRight},
      {"currentBalanceNumber", currentBalanceNumber},
      {"balanceTimer", balanceTimer},
      {"currentBalanceBallPosition", currentBalanceBallPosition},
      {"currentBalanceBallVelocity", currentBalanceBallVelocity},
      {"currentBalanceBirdPosition", currentBalanceBirdPosition},
      {"stakeScore", stakeScore},
      {"score", score},
      {"bestScore", engine::Prefs::GetInt(kScoreKey, 0)},
      {"ball", {{"x", position.x}, {"y", position.y}}},
      {"ballVelocity", {{"x", ballVelocity.x}, {"y", ballVelocity.y}}},
      {"ballAngularVelocity", ballAngularVelocity},
      {"rotateBone", RotateBone() != nullptr ? RotateBone()->rotation : 0.0f},
      {"g", g},
      {"kicks", kicks.size()},
      {"balances", balances.size()},
      {"kickHeight", GetKickHeight()},
      {"kickWindowOpen", IsRoutineRunning(catchCoroutine)},
      {"ballFlying", IsRoutineRunning(throwCoroutine)},
      {"lastKick", lastKick},
      {"tasksSurvived", tasksSurvived},
      {"balancesHeld", balancesHeld},
      {"birdAnimation", birdAnimation},
  };
}

}  // namespace grainfall
