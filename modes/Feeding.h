#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "core/BaseSceneManager.h"
#include "core/RestartType.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "modes/FeedingStages.h"

namespace engine {
class Rigidbody2D;
}

namespace grainfall {

class Chick;
class FeedingHud;
class FinalScreenInfinite;

/// The controller of the feeding scene: an endless chase in which a turning cannon fires seeds
/// (one shot in five a worm) at hungry chicks on the field's edges. A stage is cleared when every
/// chick is fed; the next flock arrives with the cannon at the next stage's speed. A shot that
/// reaches the edge ends the run. Feeding chicks in turn within one turn of the cannon builds a
/// combo that multiplies the score.
class Feeding : public BaseSceneManager<Feeding> {
 public:
  using Action = std::function<void()>;

  /// A straight stretch of the field's edge, between two scene points.
  struct Segment {
    engine::Ref<engine::Node> start, end;
    engine::Vec2 Start() const;
    engine::Vec2 Direction() const;
    float Size() const;
    /// Degrees about the screen axis: a chick on the segment stands along it.
    float ChickRotaion() const;
  };

  /// The scene objects and templates the mode works with.
  struct SceneObjects {
    std::vector<Segment> segments;
    engine::Node* canonHolder = nullptr;
    engine::Node* startPoint = nullptr;
    engine::Template chickPrefab, bulletPrefab, wormPrefab;
    engine::Node* konfeti = nullptr;   ///< particle effects under it play together
    engine::Node* fade = nullptr;      ///< full-screen image
    engine::Node* hud = nullptr;       ///< carries the FeedingHud
    engine::Node* finalScreen = nullptr;  ///< carries the FinalScreenInfinite
    engine::Node* redBorder = nullptr;
  };
  static constexpr float kCanonAcceleration = 300;  ///< degrees per second per second
  static constexpr float kStageMoveSeconds = 1;     ///< a flock arrives or sinks in this long
  static constexpr const char* shootSound = "shoot";
  static constexpr const char* fireworks = "fireworks";
  static constexpr const char* overSound = "over";

  Feeding(FeedingStages stages, SceneObjects objects);

  void Shoot();
  /// A shot reached a hungry chick: scores it with the combo rule, unless paused or over.
  void ChickHit(Chick* chick, engine::Rigidbody2D* bullet);
  /// A shot reached the field's edge: the run is over, unless paused or over already.
  void BorderHit(engine::Rigidbody2D* bullet);
  /// Fades out and loads the scene of the target.
  void Restart(RestartType restartType);
  int GetScore() const { return score; }

  void FadeOutIn(Action action);
  void FadeOut(Action action);
  void FadeIn();

  // --- what the bot and tests read ---
  bool IsPaused() const { return isPaused; }
  bool IsFailed() const { return isFailed; }
  int GetCurrentLevel() const { return currentLevel; }
  int GetComboLevel() const { return currentComboLevel; }
  float GetCanonVelocity() const { return canonVelocity; }
  float GetBulletVelocity() const { return stages.bulletVelocity; }
  /// The loaded shot's world position and the direction it would fly now.
  engine::Vec2 MuzzlePosition() const;
  engine::Vec2 AimDirection() const;
  std::vector<Chick*> GetChicks() const;
  /// The hungry chick a shot from `origin` flying along `direction` would reach first, or null.
  /// `margin` (1: the full reach) asks for a surer hit; `turnError` widens the miss per unit flown.
  const Chick* ChickInLine(engine::Vec2 origin, engine::Vec2 direction, float margin, float turnError) const;
  /// How close a shot's centre may pass a chick's touch area and still feed it: the shot's size.
  static constexpr float kShotRadius = 0.13f;
  /// Shots in flight (the loaded one left out).
  std::vector<engine::Rigidbody2D*> GetFlyingBullets() const;

  void WriteSnapshot(nlohmann::json& root) const override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void GenerateBullet();
  /// The cannon's world rotation in degrees: a shot flies along (cos, sin) of it.
  float AimAngle() const;
  void TurnCanon();
  void ClearStage();
  int NextComboLevel(const Chick& chick) const;
  bool IsBullet(const engine::Rigidbody2D* body) const;
  void RemoveBullet(engine::Rigidbody2D* body);
  /// The shot's particle effects live on a moment after the shot itself.
  void ReleaseEffects(engine::Node& shot);
  /// Shots far past the edge can reach nothing any more.
  void DropLostBullets();
  void MoveChicks(const std::vector<engine::Vec3>& from, const std::vector<engine::Vec3>& to, float blend);
  void FailAction();
  void SetFadeOpacity(float opacity);
  std::vector<std::string> SkinNames() const;
  /// Place of the chick in `chicks`, -1 for none.
  int IndexOf(const Chick* chick) const;
  FinalScreenInfinite* GetFinalScreen() const;
  FeedingHud* GetHud() const;

  engine::Routine InitLevelCoroutine(int n);
  engine::Routine ClearLevelCoroutine();
  engine::Routine FailCoroutine();
  engine::Routine FadeOutCoroutine(Action action, bool fadeIn);
  engine::Routine FadeInCoroutine();
  engine::Routine DestroyLater(engine::Ref<engine::Node> node, float seconds);

  FeedingStages stages;
  std::vector<Segment> segments;
  engine::Ref<engine::Node> canonHolder, startPoint, konfeti, fade, hud, finalScreen, redBorder;
  engine::Template chickPrefab, bulletPrefab, wormPrefab;

  int currentLevel = 0;
  float canonVelocity = 0;
  int currentComboLevel = 0;
  std::vector<engine::Ref<Chick>> chicks;
  engine::Ref<Chick> previousChick;
  float currentPath = 0;
  float previousChickPath = 0;
  bool isPaused = true;
  bool isFailed = false;
  std::vector<engine::Ref<engine::Rigidbody2D>> bullets;
  int score = 0;
  RestartType currentRestartType = RT_None;
  engine::Ref<engine::Rigidbody2D> bullet;
  float fadeOpacity = 0;
};

}  // namespace grainfall
