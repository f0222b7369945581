/*
 * Runs an endless run of stages from coroutines and a frame update. Start loads a shot and begins
 * stage 0; InitLevelCoroutine places a flock, slides it in and lifts isPaused; Update fires on
 * Space and calls ClearStage once no chick is active; ClearLevelCoroutine then slides the flock
 * out and starts the next stage. ChickHit and BorderHit are called from outside and accept only a
 * body still listed in bullets. isPaused holds back shots, hits and the cleared check while a
 * flock moves, and isFailed ends the run.
 */
#include "modes/Feeding.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/MainManager.h"
#include "core/MusicManager.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiImage.h"
#include "modes/Chick.h"
#include "modes/FeedingBullet.h"
#include "modes/FeedingHud.h"
#include "modes/FinalScreenInfinite.h"
#include "play/camera/BackgroundSwitcher.h"
#include "play/looks/Looks.h"
#include "services/OnlineManager.h"

namespace grainfall {

using engine::Node;
using engine::Rigidbody2D;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kFadeSeconds = 0.25f;
/// Past this distance from the centre a shot has left every border behind for good.
constexpr float kLostShotDistance = 40;
/// Trails and crumbs of a shot that fed a chick play out for this long.
constexpr float kEffectSeconds = 1.5f;

void Show(const engine::Ref<Node>& n, bool visible) {
  if (Node* node = n.Get()) node->SetActive(visible);
}

/// Bearing of a world point from the centre of the field, in degrees.
float AngleOf(Vec3 p) { return std::atan2(p.y, p.x) * engine::kRad2Deg; }

/// The signed shortest turn from a to b, in degrees (-180, 180].
float DeltaAngle(float a, float b) {
  // fmod keeps the sign of its dividend, so the remainder lies between -360 and 360 and one
  // correction is enough. From 170 to -170 the difference is -340, which becomes a turn of 20.
  float d = std::fmod(b - a, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

bool SameSign(float a, float b) { return (a >= 0) == (b >= 0); }  // 0 counts as positive

void PlayEffects(Node& holder) {
  std::vector<engine::ParticleSystem*> systems;
  holder.GetComponentsInChildren(systems);
  for (engine::ParticleSystem* system : systems) system->Play();
}

}  // namespace

// ---------------------------------------------------------------- segments

Vec2 Feeding::Segment::Start() const {
  const Node* s = start.Get();
  return s != nullptr ? s->GetPosition().xy() : Vec2{};
}

// Without an end point the direction falls back to the x axis, so ChickRotaion gives 0 and Size
// gives 0.
Vec2 Feeding::Segment::Direction() const {
  const Node* e = end.Get();
  return e != nullptr ? (e->GetPosition().xy() - Start()).Normalized() : Vec2{1, 0};
}

float Feeding::Segment::Size() const {
  const Node* e = end.Get();
  return e != nullptr ? Vec2::Distance(Start(), e->GetPosition().xy()) : 0;
}

float Feeding::Segment::ChickRotaion() const {
  const Vec2 d = Direction();
  return std::atan2(d.y, d.x) * engine::kRad2Deg;
}

// ---------------------------------------------------------------- scene start

Feeding::Feeding(FeedingStages s, SceneObjects o)
    : stages(std::move(s)), segments(std::move(o.segments)), canonHolder(o.canonHolder), startPoint(o.startPoint),
      konfeti(o.konfeti), fade(o.fade), hud(o.hud), finalScreen(o.finalScreen), redBorder(o.redBorder),
      chickPrefab(std::move(o.chickPrefab)), bulletPrefab(std::move(o.bulletPrefab)), wormPrefab(std::move(o.wormPrefab)) {}

void Feeding::Start() {
  engine::Time::targetFrameRate = 60;
  if (MusicManager* music = MusicManager::GetInstance()) music->LevelStarted(false);
  MainManager::GetInstance();  // the money bar shows the balance
  FadeIn();
  // Stays set until InitLevelCoroutine has brought the flock in, so Space and hits do nothing
  // before then.
  isPaused = true;
  isFailed = false;
  score = 0;
  canonVelocity = 0;
  currentComboLevel = 0;
  currentPath = 0;
  Show(hud, true);
  // Comes after the reset of currentComboLevel, because the new shot takes its look from that
  // value.
  GenerateBullet();
  if (BackgroundSwitcher* backgrounds = BackgroundSwitcher::Instance()) backgrounds->SetFeedingLevelBackground(0);
  StartRoutine(InitLevelCoroutine(0));
}

void Feeding::GenerateBullet() {
  Node* holder = startPoint.Get();
  // The upper bound is exclusive: the draw is 0 to 4, and only 0 picks the worm.
  const engine::Template& prefab = engine::Random::Range(0, 5) == 0 ? wormPrefab : bulletPrefab;
  if (holder == nullptr || !prefab) return;
  Node* shot = engine::Instantiate(prefab, holder, holder->GetPosition(), holder->GetRotation());
  auto* body = shot->GetComponent<Rigidbody2D>();
  // Frozen, the loaded shot stays with its holder until Shoot lifts the constraints.
  if (body != nullptr) body->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll());
  if (auto* look = shot->GetComponent<FeedingBullet>()) look->SetComboLevel(currentComboLevel);
  // The loaded shot is held both in bullets and in bullet. Code that wants only flying shots has
  // to leave out the one equal to bullet.
  bullets.emplace_back(body);
  bullet = body;
}

// ---------------------------------------------------------------- every frame

void Feeding::Update() {
  // The cannon goes on turning during a pause, so it can change to the next stage's speed while
  // the flocks swap. Only a failed run stops it.
  if (!isFailed) TurnCanon();
  if (engine::Input::GetKeyDown(engine::Key::Space)) Shoot();
  if (!isPaused) {
    // An empty flock counts as fed too. That is why the check waits for isPaused to be lifted:
    // between two stages it would start another clearing.
    bool anyHungry = false;
    for (const auto& c : chicks)
      if (const Chick* chick = c.Get(); chick != nullptr && chick->IsActive()) anyHungry = true;
    if (!anyHungry) ClearStage();
  }
  DropLostBullets();
}

void Feeding::TurnCanon() {
  const float target = stages.Stage(currentLevel).canonVelocity;
  const float step = kCanonAcceleration * engine::Time::deltaTime;
  // The speed moves toward the stage's value by at most one step and snaps to it when closer than
  // that, so it can't overshoot. At 60 frames per second a step is 300 / 60 = 5, so going from 0
  // to 90 takes 18 frames.
  if (canonVelocity != target) canonVelocity = std::abs(target - canonVelocity) <= step
                                                   ? target
                                                   : canonVelocity + (target > canonVelocity ? step : -step);
  const float turn = canonVelocity * engine::Time::deltaTime;
  // The turn is added without its sign, so the path grows whichever way the cannon turns.
  // NextComboLevel uses the growth since the last feeding to tell whether a full turn has passed.
  currentPath += std::abs(turn);
  if (Node* canon = canonHolder.Get()) canon->Rotate(turn);
}

void Feeding::ClearStage() {
  // The next stage's background is asked for now, while the fed flock is still in place;
  // currentLevel itself changes later, in InitLevelCoroutine.
  if (BackgroundSwitcher* backgrounds = BackgroundSwitcher::Instance())
    backgrounds->SetFeedingLevelBackground(currentLevel + 1);
  if (Node* k = konfeti.Get()) PlayEffects(*k);
  Looks::Sound(GetNode(), fireworks);
  StartRoutine(ClearLevelCoroutine());
}

void Feeding::Shoot() {
  if (isPaused) return;
  Rigidbody2D* body = bullet.Get();
  if (body == nullptr) return;
  const float a = AimAngle();
  // Detached from its holder, the shot no longer moves with it.
  body->GetNode().SetParent(nullptr, true);
  body->SetConstraints(engine::RigidbodyConstraints2D::None());
  // Without gravity the shot flies in a straight line, which ChickInLine relies on when it
  // predicts a hit.
  body->SetGravityScale(0);
  body->SetVelocity(Vec2{std::cos(a * engine::kDeg2Rad), std::sin(a * engine::kDeg2Rad)} * stages.bulletVelocity);
  body->SetAngularVelocity(stages.bulletAngularVelocity);
  // Only looping effects start here. The others wait for ReleaseEffects, which plays them when the
  // shot feeds a chick.
  std::vector<engine::ParticleSystem*> effects;
  body->GetNode().GetComponentsInChildren(effects);
  for (engine::ParticleSystem* effect : effects)
    if (effect->settings.looping) effect->Play();  // the trail streams out behind the flying shot
  Looks::Sound(GetNode(), shootSound);
  // The new shot replaces bullet, and from then on the fired one counts as in flight for
  // GetFlyingBullets and DropLostBullets.
  GenerateBullet();
}

float Feeding::AimAngle() const {
  const Node* canon = canonHolder.Get();
  return canon != nullptr ? canon->GetRotation() : 0;
}

Vec2 Feeding::MuzzlePosition() const {
  const Node* holder = startPoint.Get();
  return holder != nullptr ? holder->GetPosition().xy() : Vec2{};
}

Vec2 Feeding::AimDirection() const {
  const float a = AimAngle() * engine::kDeg2Rad;
  return {std::cos(a), std::sin(a)};
}

// Treats the shot's path as a ray and splits the way to each active chick into a part along it and
// a sideways miss. With origin (0, 0), direction (1, 0) and a chick at (3, 0.2), along is 3 and
// miss is 0.2. The direction must have length 1, or both values come out wrong.
const Chick* Feeding::ChickInLine(Vec2 origin, Vec2 direction, float margin, float turnError) const {
  const Chick* first = nullptr;
  float firstAlong = 0;
  bool firstClean = false;
  for (const Chick* chick : GetChicks()) {
    if (!chick->IsActive()) continue;
    const Vec2 toChick = chick->HitCenter() - origin;
    const float along = Vec2::Dot(toChick, direction);
    // A chick behind the origin, or level with it, can't be reached.
    if (along <= 0) continue;
    const float miss = (toChick - direction * along).Length();
    const float reach = chick->HitRadius() + kShotRadius;
    // The nearest chick touched at the full reach is kept even if the hit is not a sure one,
    // because it stands in the way of those behind it.
    if (miss >= reach || (first != nullptr && along >= firstAlong)) continue;
    first = chick;
    firstAlong = along;
    // With a reach of 0.63 and a margin of 0.8 the limit is 0.504. A turnError of 0.02 over 5
    // units adds 0.1, so a miss of 0.3 passes as 0.4, while 0.45 fails as 0.55.
    firstClean = miss + turnError * along < reach * margin;
  }
  // An unsure hit on the first chick gives null, not the next chick along the line.
  return firstClean ? first : nullptr;
}

// ---------------------------------------------------------------- stages

void Feeding::MoveChicks(const std::vector<Vec3>& from, const std::vector<Vec3>& to, float blend) {
  // The three lists are matched by index and the shortest one sets the end. Only x and y are
  // blended; each chick keeps its own z.
  for (size_t i = 0; i < chicks.size() && i < from.size() && i < to.size(); ++i) {
    Chick* chick = chicks[i].Get();
    if (chick == nullptr) continue;
    const Vec2 at = Vec2::Lerp(from[i].xy(), to[i].xy(), blend);
    chick->GetNode().SetPosition({at, chick->GetNode().GetPosition().z});
  }
}

engine::Routine Feeding::InitLevelCoroutine(int n) {
  // Set before the flock moves, since TurnCanon reads it each frame: the cannon heads for the new
  // speed while the chicks arrive.
  currentLevel = n;
  const FeedLevel& stage = stages.Stage(n);
  // Each draw takes a zone out of the pool, so no two chicks of a flock share one. A stage
  // therefore must not list more sizes than there are zones.
  std::vector<int> pool;
  for (int z = 0; z < static_cast<int>(stages.zones.size()); ++z) pool.push_back(z);
  std::vector<Vec3> from, to;
  for (float s : stage.sizes) {
    const size_t pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())));
    const FeedingZone zone = stages.zones[static_cast<size_t>(pool[pick])];
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
    const Segment& segment = segments[static_cast<size_t>(zone.segment)];
    const float part = segment.Size() / static_cast<float>(zone.stretches);
    // Keeps the chick at least its size away from both ends of its stretch. On a segment 9 long
    // with 3 stretches, stretch 1 and size 0.5 give a range of 3.5 to 5.5. A stretch has to be at
    // least twice the size long for the range to hold.
    const float distance = engine::Random::Range(s + part * static_cast<float>(zone.stretch),
                                                 part * static_cast<float>(zone.stretch + 1) - s);
    const Vec2 place = segment.Start() + segment.Direction() * distance;
    Node* node = engine::Instantiate(chickPrefab, nullptr, {place, 0}, segment.ChickRotaion());
    Chick* chick = node->GetComponent<Chick>();
    // Skipped before anything is stored, so chicks, from and to stay matched by index. This also
    // needs chicks to be empty at the start, which ClearLevelCoroutine sees to.
    if (chick == nullptr) continue;
    chicks.emplace_back(chick);
    chick->Init(s);
    from.push_back(chick->GetBottom());
    to.push_back(node->GetPosition());
  }
  // No await lies between creating the chicks and the first move, so they are set near their
  // starting point before this routine first gives way to the frame.
  float timer = 0;
  while (true) {
    timer = std::min(kStageMoveSeconds, timer + engine::Time::deltaTime);
    MoveChicks(from, to, timer / kStageMoveSeconds);
    co_await engine::NextFrame();
    // Tested after the await, so the flock stands at its final place for a frame before play
    // begins.
    if (timer >= kStageMoveSeconds) break;
  }
  isPaused = false;
}

engine::Routine Feeding::ClearLevelCoroutine() {
  isPaused = true;
  std::vector<Vec3> from, to;
  for (const auto& c : chicks) {
    const Chick* chick = c.Get();
    // A chick that is gone still gets an entry, or the later ones would be moved along another
    // chick's path. MoveChicks skips the placeholder.
    from.push_back(chick != nullptr ? chick->GetNode().GetPosition() : Vec3{});
    to.push_back(chick != nullptr ? chick->GetBottom() : Vec3{});
  }
  float timer = 0;
  while (true) {
    timer = std::min(kStageMoveSeconds, timer + engine::Time::deltaTime);
    MoveChicks(from, to, timer / kStageMoveSeconds);
    co_await engine::NextFrame();
    if (timer >= kStageMoveSeconds) break;
  }
  for (const auto& c : chicks)
    if (Chick* chick = c.Get()) engine::Destroy(&chick->GetNode());
  // With no previous chick, NextComboLevel has no angle to compare and lets a running combo carry
  // over into the next flock.
  previousChick = nullptr;
  chicks.clear();
  StartRoutine(InitLevelCoroutine(currentLevel + 1));
}

// ---------------------------------------------------------------- hits

bool Feeding::IsBullet(const Rigidbody2D* body) const {
  // A body about to be destroyed can still be reported in a contact, so it no longer counts as a
  // shot.
  if (body == nullptr || body->IsDestroyPending()) return false;
  for (const auto& b : bullets)
    if (b.Get() == body) return true;
  return false;
}

void Feeding::RemoveBullet(Rigidbody2D* body) {
  // References whose body is already gone are swept out in the same pass.
  std::erase_if(bullets, [body](const engine::Ref<Rigidbody2D>& b) { return b.Get() == nullptr || b.Get() == body; });
}

void Feeding::ReleaseEffects(Node& shot) {
  std::vector<engine::ParticleSystem*> systems;
  shot.GetComponentsInChildren(systems);
  for (engine::ParticleSystem* system : systems) {
    Node& effect = system->GetNode();
    // Detached before ChickHit destroys the shot; as children the effects would go with it.
    effect.SetParent(nullptr, true);
    if (system->settings.looping) {
      system->Stop();  // a trail fades where it is
    } else {
      system->Play();  // the crumbs of the feeding
    }
    // The routine keeps a reference, not a plain pointer, and checks it after the wait, because
    // the node may be gone by then.
    StartRoutine(DestroyLater(engine::Ref<Node>(&effect), kEffectSeconds));
  }
}

engine::Routine Feeding::DestroyLater(engine::Ref<Node> node, float seconds) {
  co_await engine::Seconds(seconds);
  if (Node* n = node.Get()) engine::Destroy(n);
}

// Returns the level this feeding earns, without storing it; ChickHit does that. Angles are
// measured from the fed chick to the previous one. With the previous chick at 90 and this one at
// 30, d is 60. A hungry chick at 60 gives 30, so it was passed over and the combo ends; one at 120
// gives -30, lies on the other side and doesn't matter.
int Feeding::NextComboLevel(const Chick& chick) const {
  const Chick* previous = previousChick.Get();
  // This is the case for the first feeding of a run or of a flock: level 3 goes on to 4, while 0
  // stays 0.
  if (previous == nullptr) return currentComboLevel > 0 ? currentComboLevel + 1 : 0;
  if (currentPath - previousChickPath >= 360) return 0;
  const float previousAngle = AngleOf(previous->GetNode().GetPosition());
  const float d = DeltaAngle(AngleOf(chick.GetNode().GetPosition()), previousAngle);
  for (const auto& c : chicks) {
    const Chick* other = c.Get();
    if (other == nullptr || other == &chick || !other->IsActive()) continue;
    const float between = DeltaAngle(AngleOf(other->GetNode().GetPosition()), previousAngle);
    if (SameSign(between, d) && std::abs(between) < std::abs(d)) return 0;  // a hungry chick was skipped
  }
  return currentComboLevel + 1;
}

void Feeding::ChickHit(Chick* chick, Rigidbody2D* shot) {
  if (isPaused || isFailed || chick == nullptr || !IsBullet(shot)) return;
  Node& shotNode = shot->GetNode();
  // Read while the shot still exists, since the reward is decided only after it has been
  // destroyed.
  const bool isWorm = shotNode.GetComponent<FeedingBullet>() != nullptr && shotNode.GetComponent<FeedingBullet>()->IsWorm();
  ReleaseEffects(shotNode);
  // Once off the list, the same shot fails IsBullet, so another contact in this step can neither
  // feed again nor end the run.
  RemoveBullet(shot);
  engine::Destroy(&shotNode);
  // Has to run before previousChick and previousChickPath are overwritten below, because it
  // compares this feeding with the last one.
  currentComboLevel = NextComboLevel(*chick);
  // Shots in flight and the loaded one all take on the look of the new level.
  for (const auto& b : bullets)
    if (Rigidbody2D* body = b.Get())
      if (auto* look = body->GetNode().GetComponent<FeedingBullet>()) look->SetComboLevel(currentComboLevel);
  if (FeedingHud* h = GetHud()) h->Combo(currentComboLevel);
  previousChick = chick;
  previousChickPath = currentPath;
  if (isWorm) {
    if (MainManager* main = MainManager::GetInstance()) main->CoinsEarned(1);
  } else {
    // Level 0 is worth 1 point and level 2 is worth 3. A worm earns a coin instead of points but
    // moves the combo in the same way.
    score += currentComboLevel + 1;
  }
}

void Feeding::BorderHit(Rigidbody2D* shot) {
  // A shot that has just fed a chick is gone already, even if it touched the edge in the same step.
  if (isFailed || isPaused || !IsBullet(shot)) return;
  Looks::Sound(GetNode(), overSound);
  // isPaused blocks shots, further hits and the cleared check, while isFailed also stops the
  // cannon. Only Start resets isFailed.
  isPaused = isFailed = true;
  Show(hud, false);
  Show(redBorder, true);
  // The score is reported after every failed run, while the stored best in FailAction changes only
  // on a record.
  if (OnlineManager* online = OnlineManager::GetInstance()) online->ReportFeedingScore(score);
  StartRoutine(FailCoroutine());
}

void Feeding::DropLostBullets() {
  // Shots are only destroyed in this loop and taken off the list afterwards, as erasing here would
  // upset the iteration. The loaded shot is left alone.
  for (const auto& b : bullets) {
    Rigidbody2D* body = b.Get();
    if (body == nullptr || body == bullet.Get()) continue;
    if (body->GetNode().GetPosition().xy().Length() > kLostShotDistance) engine::Destroy(&body->GetNode());
  }
  std::erase_if(bullets, [](const engine::Ref<Rigidbody2D>& b) { return b.Get() == nullptr || b.Get()->IsDestroyPending(); });
}

// ---------------------------------------------------------------- the end of a run

engine::Routine Feeding::FailCoroutine() {
  co_await engine::Seconds(1);
  // FailAction runs when the fade image is fully opaque, so the final screen appears behind it and
  // is uncovered by the fade in.
  FadeOutIn([this] { FailAction(); });
}

std::vector<std::string> Feeding::SkinNames() const {
  std::vector<std::string> names;
  for (const auto& c : chicks)
    if (const Chick* chick = c.Get()) names.push_back(chick->GetSkinName());
  return names;
}

void Feeding::FailAction() {
  const int best = engine::Prefs::GetInt("feedingScore", 0);
  Show(finalScreen, true);
  FinalScreenInfinite* screen = GetFinalScreen();
  const std::vector<std::string> names = SkinNames();
  // An equal score is no record, and neither is 0 on the first run. The screen gets the old best,
  // read before the new one is stored.
  if (best < score) {
    if (screen != nullptr) screen->Init(true, best, score, names);
    engine::Prefs::SetInt("feedingScore", score);
    engine::Prefs::Save();
    if (OnlineManager* online = OnlineManager::GetInstance()) online->SaveToGP();
  } else if (screen != nullptr) {
    screen->Init(false, best, score, names);
  }
}

void Feeding::Restart(RestartType restartType) {
  currentRestartType = restartType;
  // No fade in follows, since the action restarts and the image should stay opaque until then.
  FadeOut([this] { MainManager::Restart(currentRestartType); });
}

// ---------------------------------------------------------------- fades

void Feeding::FadeOutIn(Action action) {
  Show(fade, true);
  StartRoutine(FadeOutCoroutine(std::move(action), true));
}

void Feeding::FadeOut(Action action) {
  Show(fade, true);
  StartRoutine(FadeOutCoroutine(std::move(action), false));
}

void Feeding::FadeIn() {
  Show(fade, true);
  StartRoutine(FadeInCoroutine());
}

void Feeding::SetFadeOpacity(float opacity) {
  // Kept even when there is no image to colour, as WriteSnapshot reports it.
  fadeOpacity = opacity;
  if (Node* f = fade.Get())
    if (auto* image = f->GetComponent<engine::UiImage>()) image->SetColor(image->color().WithAlpha(opacity));
}

engine::Routine Feeding::FadeOutCoroutine(Action action, bool fadeIn) {
  float t = 0;
  while (true) {
    // Capped so that the opacity ends at exactly 1. With frames of 0.1 seconds, t runs 0.1, 0.2,
    // 0.25 and the opacity 0.4, 0.8, 1.
    t = std::min(kFadeSeconds, t + engine::Time::deltaTime);
    SetFadeOpacity(t / kFadeSeconds);
    co_await engine::NextFrame();
    // The await before this test gives the full opacity a frame of its own before the action
    // changes the scene.
    if (t >= kFadeSeconds) break;
  }
  if (action) action();
  if (fadeIn) StartRoutine(FadeInCoroutine());
}

engine::Routine Feeding::FadeInCoroutine() {
  float t = 0;
  while (true) {
    t = std::min(kFadeSeconds, t + engine::Time::deltaTime);
    SetFadeOpacity(1 - t / kFadeSeconds);
    co_await engine::NextFrame();
    if (t >= kFadeSeconds) break;
  }
  // Hidden once transparent, so the full-screen image no longer lies over the scene; each fade
  // shows it again first.
  Show(fade, false);
}

// ---------------------------------------------------------------- queries

FinalScreenInfinite* Feeding::GetFinalScreen() const {
  Node* n = finalScreen.Get();
  return n != nullptr ? n->GetComponent<FinalScreenInfinite>() : nullptr;
}

FeedingHud* Feeding::GetHud() const {
  Node* n = hud.Get();
  return n != nullptr ? n->GetComponent<FeedingHud>() : nullptr;
}

std::vector<Chick*> Feeding::GetChicks() const {
  std::vector<Chick*> out;
  for (const auto& c : chicks)
    if (Chick* chick = c.Get()) out.push_back(chick);
  return out;
}

std::vector<Rigidbody2D*> Feeding::GetFlyingBullets() const {
  std::vector<Rigidbody2D*> out;
  for (const auto& b : bullets)
    if (Rigidbody2D* body = b.Get(); body != nullptr && body != bullet.Get() && !body->IsDestroyPending()) out.push_back(body);
  return out;
}

int Feeding::IndexOf(const Chick* chick) const {
  for (size_t i = 0; i < chicks.size(); ++i)
    if (chick != nullptr && chicks[i].Get() == chick) return static_cast<int>(i);
  return -1;
}

void Feeding::WriteSnapshot(nlohmann::json& root) const {
  nlohmann::json shots = nlohmann::json::array();
  for (const auto& b : bullets) {
    const Rigidbody2D* body = b.Get();
    if (body == nullptr) continue;
    const Node& n = body->GetNode();
    const auto* look = n.GetComponent<FeedingBullet>();
    shots.push_back({{"x", n.GetPosition().x},
                     {"y", n.GetPosition().y},
                     {"isWorm", look != nullptr && look->IsWorm()},
                     {"tier", look != nullptr ? look->GetTier() : 0},
                     {"loaded", body == bullet.Get()}});
  }
  nlohmann::json list = nlohmann::json::array();
  // Stays -1 if no chick has been fed in this flock.
  int previousIndex = -1;
  for (size_t i = 0; i < chicks.size(); ++i) {
    const Chick* chick = chicks[i].Get();
    if (chick == nullptr) continue;
    if (chick == previousChick.Get()) previousIndex = static_cast<int>(i);
    list.push_back(chick->Describe());
  }
  const Node* border = redBorder.Get();
  root["feeding"] = {{"currentLevel", currentLevel},
                     {"canonVelocity", canonVelocity},
                     {"targetVelocity", stages.Stage(currentLevel).canonVelocity},
                     {"currentComboLevel", currentComboLevel},
                     {"currentPath", currentPath},
                     {"previousChickPath", previousChickPath},
                     {"previousChick", previousIndex},
                     {"isPaused", isPaused},
                     {"isFailed", isFailed},
                     {"score", score},
                     {"angle", AimAngle()},
                     {"inLine", IndexOf(ChickInLine(MuzzlePosition(), AimDirection(), 1, 0))},
                     {"bullets", shots},
                     {"redBorder", border != nullptr && border->IsActiveSelf()},
                     {"fadeOpacity", fadeOpacity}};
  root["chicks"] = list;
}

}  // namespace grainfall
