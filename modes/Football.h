#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "core/BaseSceneManager.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Bone;
class Node;
class SkeletonAnimation;
}  // namespace engine

namespace grainfall {

class FootballHud;

/// The football scene's controller: the bird juggles a ball. The ball is thrown in a parabola to
/// a kick point on the bird's left or right and the player kicks on that side as it comes down;
/// now and then it lands on the bird's head and the player keeps it there for three seconds by
/// tilting. Each task survived earns its stake; a miss drops the ball, keeps the best score in
/// "footballScore" and a new try starts two seconds later.
class Football : public BaseSceneManager<Football> {
 public:
  enum FootballState : int32_t {
    FS_NotStarted = 0,
    FS_WaitingForKick = 1,
    FS_WaitingForBalance = 2,
    FS_Balance = 3,
    FS_BallDropped = 4,
  };

  /// A kick task: where the ball is met on either side and how the bird moves for it.
  struct FootballKick {
    std::array<engine::Ref<engine::Node>, 2> kickPoints;  ///< item 0 on the left, item 1 on the right
    std::string idleAnimationName;                        ///< while waiting for the ball
    std::array<std::string, 2> kickAnimationNames;        ///< kick to the left (0), to the right (1)
    int stake = 0;
  };
  /// A balance task: the arc on the bird's head that the ball rolls on.
  struct FootballBalancer {
    engine::Ref<engine::Node> center, top, left, right;
    std::string idleAnimationName;  ///< while the ball is in the air
    std::string playAnimationName;  ///< the tilt, scrubbed from full left (start) to full right (end)
    int stake = 0;
  };
  /// The scene objects and tasks the controller plays with.
  struct Parts {
    engine::Node* ball = nullptr;  ///< carries the ball rig, whose bone "IK_rotate" spins it
    engine::Node* bird = nullptr;  ///< carries the bird rig
    std::vector<FootballKick> kicks;
    std::vector<FootballBalancer> balances;
    FootballHud* hud = nullptr;
    /// The skin the player wears, asked at scene start (when the game-wide managers are awake).
    std::function<std::string()> wornSkin;
  };

  static constexpr float g = 30;
  static constexpr const char* kScoreKey = "footballScore";

  explicit Football(Parts parts);

  FootballState GetState() const { return currentState; }
  float GetBalancePosition() const { return currentBalanceBallPosition; }
  int GetScore() const { return score; }

  // What the screen shows, for the bot and the snapshot.
  engine::Vec3 GetBallPosition() const;
  engine::Vec3 GetBallVelocity() const { return ballVelocity; }
  int GetKickSide() const { return currentKickLeftOrRight; }
  /// Height at which the current kick task meets the ball (its side's kick point).
  float GetKickHeight() const;
  float GetBirdTilt() const { return currentBalanceBirdPosition; }
  float GetBalanceVelocity() const { return currentBalanceBallVelocity; }
  float GetBalanceTimer() const { return balanceTimer; }
  /// Tasks of this try that earned their stake, and how many of them were balances.
  int GetTasksSurvived() const { return tasksSurvived; }
  int GetBalancesHeld() const { return balancesHeld; }
  static const char* StateName(FootballState state);

  void WriteSnapshot(nlohmann::json& root) const override;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void NextMove();
  void StartKickTask(int kickNumber);
  void StartBalanceTask(int balanceNumber);
  void StartBalance();
  void Kick(int leftOrRight);
  void ThrowBall(engine::Vec3 targetPosition);
  void Fail();
  engine::Routine ThrowCoroutine(engine::Vec3 targetPosition);
  engine::Routine CatchCoroutine();
  engine::Routine DropCoroutine();

  void ReadKickInput();
  void CatchOnHead();
  void BalanceStep(float dt);
  /// -1 while the player holds (or taps) left of the middle or the left arrow, 1 for the right
  /// side, 0 for neither. `held` reads what is held, otherwise what went down this frame.
  static int PointerSide(bool held);
  /// Moves the ball one flight step under gravity `gravity` and spins it.
  void FlyBall(float dt, float gravity);
  void PlaceBallOnArc(const FootballBalancer& task);
  void SetBallPosition(engine::Vec3 position);
  void SpinBall(float degrees);
  void BirdAnimation(const std::string& name, bool loop);
  void BirdQueue(const std::string& name, bool loop);
  engine::SkeletonAnimation* BirdRig() const;
  engine::Bone* RotateBone() const;
  const FootballKick* CurrentKick() const;
  const FootballBalancer* CurrentBalance() const;

  engine::Ref<engine::Node> ball;
  engine::Ref<engine::Node> bird;
  std::vector<FootballKick> kicks;
  std::vector<FootballBalancer> balances;
  engine::Ref<FootballHud> hud;
  std::function<std::string()> wornSkin;
  engine::Vec3 ballVelocity{};
  float ballAngularVelocity = 0;
  engine::RoutineHandle throwCoroutine, catchCoroutine;
  int currentKickNumber = 0;
  int currentKickLeftOrRight = 0;
  int currentBalanceNumber = 0;
  float balanceTimer = 0;
  engine::TrackEntryRef balanceTrackEntry;
  float currentBalanceBallPosition = 0;
  float currentBalanceBallVelocity = 0;
  float currentBalanceBirdPosition = 0;
  FootballState currentState = FS_NotStarted;
  int stakeScore = 0;
  int score = 0;
  int tasksSurvived = 0;   ///< tasks of this try that earned their stake
  int balancesHeld = 0;    ///< of which balances
  std::string lastKick;    ///< "left", "right" or "" (shown by the snapshot)
};

}  // namespace grainfall
