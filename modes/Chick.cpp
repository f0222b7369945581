/*
 * Runs a chick from hungry to fed. While shots are in its target list, each update picks the
 * nearest, moves the body a step along the platform if that brings it closer, and points the head
 * at it. The first shot to touch it is reported to the feeding mode, after which the chick stops
 * chasing and eats. The body moves but the collider sits on the chick's own node, so the
 * collider's offset must be refreshed after every step.
 */
#include "modes/Chick.h"

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Tag.h"
#include "engine/render/SpriteRenderer.h"
#include "modes/Feeding.h"
#include "play/looks/Looks.h"
#include "screens/SkinManager.h"

namespace grainfall {

using engine::Node;
using engine::Vec2;
using engine::Vec3;

Chick::Chick(const Parts& p)
    : body(p.body), dummy(p.dummy), leftDummy(p.leftDummy), rightDummy(p.rightDummy), bottomDummy(p.bottomDummy),
      platform(p.platform), eatSounds(p.eatSounds) {}

// The skin is chosen before it is applied, and the head bone is looked up for ReachFor. ApplySize
// runs here and in Init, so the size holds whichever comes first.
void Chick::Awake() {
  isActive = true;
  if (Node* b = body.Get()) {
    Looks::Restart(*b);
    Looks::Animate(*b, 0, "small_idle", true);
  }
  if (SkinManager* skins = SkinManager::GetInstance()) skinName = skins->GetAnimationName(skins->GetRandomUnlockedSkin());
  if (Node* b = body.Get()) Looks::SetSkin(*b, skinName);
  if (engine::SkeletonAnimation* skeleton = Skeleton()) targetBone = skeleton->GetSkeleton().FindBone("IK");
  ApplySize();
  FollowBody();
}

void Chick::Init(float sizeValue) {
  size = sizeValue;
  ApplySize();
}

void Chick::ApplySize() {
  Node* p = platform.Get();
  if (p == nullptr) return;
  const Vec3 scale = p->localScale();
  p->SetLocalScale({size, scale.y, scale.z});  // the platform look is one unit long
  // The collider is sized in the platform's own units: the node's scale stretches it to `size`.
  if (auto* collider = p->GetComponent<engine::BoxCollider2D>()) collider->SetSize({1, collider->GetSize().y});
}

engine::SkeletonAnimation* Chick::Skeleton() const {
  Node* b = body.Get();
  return b != nullptr ? b->GetComponent<engine::SkeletonAnimation>() : nullptr;
}

// Empty when there is no skeleton or track 0 is idle, which matches no name Update compares with.
std::string Chick::CurrentAnimation() const {
  engine::SkeletonAnimation* skeleton = Skeleton();
  if (skeleton == nullptr) return "";
  const engine::TrackEntry* entry = skeleton->GetAnimationState().GetCurrent(0);
  return entry != nullptr ? entry->AnimationName() : "";
}

void Chick::SetAnimation(const std::string& name, bool loop) {
  if (Node* b = body.Get()) Looks::Animate(*b, 0, name, loop);
}

// A target already listed is not added twice.
void Chick::AddTarget(Node* target) {
  for (const auto& t : targets)
    if (t.Get() == target) return;
  targets.emplace_back(target);
}

void Chick::RemoveTarget(Node* target) {
  std::erase_if(targets, [target](const engine::Ref<Node>& t) { return t.Get() == target; });
}

Vec3 Chick::GetBottom() const {
  const Node* b = bottomDummy.Get();
  return b != nullptr ? b->GetPosition() : GetNode().GetPosition();
}

// Goes through the node's transform, so the platform's rotation and scale count: feet at x = 0.5,
// y = 0 give the local point (0.5, 0.32).
Vec2 Chick::HitCenter() const {
  const Node* b = body.Get();
  const Vec3 feet = b != nullptr ? b->localPosition() : Vec3{};
  return GetNode().TransformPoint({feet.x, feet.y + kBodyCenterY});
}

// The absolute value keeps the radius positive on a mirrored node: a scale of -2 gives 0.68.
float Chick::HitRadius() const { return kBodyRadius * std::abs(GetNode().GetLossyScale().x); }

void Chick::FollowBody() {
  const Node* b = body.Get();
  auto* collider = GetNode().GetComponent<engine::CircleCollider2D>();
  if (b == nullptr || collider == nullptr) return;
  const Vec2 offset{b->localPosition().x, b->localPosition().y + kBodyCenterY};
  if (!(collider->GetOffset() == offset)) collider->SetOffset(offset);
}

// `dist` is written only when a target is found; the first live one is taken whatever `dist` held
// before. Nodes waiting to be destroyed are passed over.
Node* Chick::NearestTarget(float& dist) {
  const Node* b = body.Get();
  if (b == nullptr) return nullptr;
  Node* nearest = nullptr;
  for (const auto& t : targets) {
    Node* target = t.Get();
    if (target == nullptr || target->IsDestroyPending()) continue;
    const float d = Vec3::Distance(target->GetPosition(), b->GetPosition());
    if (nearest == nullptr || d < dist) {
      nearest = target;
      dist = d;
    }
  }
  // Emptying the list lets the next Update take its no-targets branch and return to idle.
  if (nearest == nullptr) targets.clear();
  return nearest;
}

// Tries a step on the `trial` node and moves the body only if that ends strictly nearer than
// `dist`. The body's local position is copied to `trial`, so both need the same parent.
bool Chick::TryStep(Node& trial, float direction, Vec3 target, float dist) {
  Node* b = body.Get();
  const float end = direction * size / 2;
  Vec3 local = b->localPosition() + Vec3{direction * kRunSpeed * engine::Time::deltaTime, 0, 0};
  // Stops at the platform's end: with size 3 and direction -1 the end is -1.5, so a step from -1.4
  // to -1.6 lands on -1.5.
  if (direction < 0 ? local.x < end : local.x > end) local = {end, 0, 0};
  trial.SetLocalPosition(local);
  if (Vec3::Distance(trial.GetPosition(), target) >= dist) return false;
  b->SetPosition(trial.GetPosition());
  return true;
}

void Chick::Update() {
  if (!isActive) return;
  Node* b = body.Get();
  if (b == nullptr) return;
  if (targets.empty()) {
    // Checking for the run animation makes the reset happen once, not on every idle frame.
    if (CurrentAnimation() == "small_run") {
      SetAnimation("small_idle", true);
      ReachFor({0, kHeadRestY, 0});
    }
    return;
  }
  float dist = 0;
  Node* target = NearestTarget(dist);
  if (target == nullptr) return;
  if (CurrentAnimation() == "small_idle") SetAnimation("small_run", true);
  const Vec3 aim = target->GetPosition();
  Node* left = leftDummy.Get();
  Node* right = rightDummy.Get();
  // Left is tried first, and right only if left gains nothing. Both are measured against the same
  // starting distance, so a chick already as near as it can get stays put.
  if (left == nullptr || !TryStep(*left, -1, aim, dist))
    if (right != nullptr) TryStep(*right, 1, aim, dist);
  FollowBody();
  // Done after the step, because `dummy` is a child of the body: its local position must be taken
  // from where the body now stands.
  if (Node* d = dummy.Get()) {
    d->SetPosition(aim);
    ReachFor(d->localPosition());
  }
}

void Chick::ReachFor(Vec3 local) {
  if (Node* d = dummy.Get()) d->SetLocalPosition(local);
  if (targetBone == nullptr) return;
  // The rig has no neck chain: the head bone itself moves, as far as a neck could stretch.
  const Vec2 rest{0, kHeadRestY};
  Vec2 offset = Vec2{local.x, local.y} - rest;
  // Shortens the offset but keeps its direction: a local point (3, 2) is 3 units from rest, so the
  // bone goes to (0.75, 2).
  if (offset.Length() > kNeckReach) offset = offset.Normalized() * kNeckReach;
  targetBone->SetWorldPosition(rest + offset);
}

// Only the first shot feeds the chick. The feeding mode is told before `isActive` is cleared, so
// IsActive() is still true during that call.
void Chick::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!isActive || !engine::HasTag(other.GetNode(), "Bullet")) return;
  if (Feeding* feeding = Feeding::Instance()) feeding->ChickHit(this, other.GetAttachedRigidbody());
  isActive = false;
  SetAnimation("small_eat", false);
  // Queued behind the one-time eating animation, so it starts when that ends.
  if (Node* b = body.Get()) Looks::Queue(*b, 0, "small_eat_idle", true);
  ReachFor({0, kHeadRestY, 0});  // the head comes back to eat
  if (Node* p = platform.Get())
    if (auto* sprite = p->GetComponent<engine::SpriteRenderer>()) sprite->color = engine::Color::White();
  if (!eatSounds.empty())
    Looks::Sound(GetNode(), eatSounds[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(eatSounds.size())))]);
}

nlohmann::json Chick::Describe() const {
  const Node* b = body.Get();
  const Vec3 at = GetNode().GetPosition();
  const Vec3 dummyAt = dummy.Get() != nullptr ? dummy.Get()->localPosition() : Vec3{};
  // Counts only references that still resolve, since the list can hold nodes that are gone until
  // NearestTarget clears it.
  int alive = 0;
  for (const auto& t : targets) alive += t.Get() != nullptr ? 1 : 0;
  return {{"isActive", isActive},
          {"size", size},
          {"skinName", skinName},
          {"x", at.x},
          {"y", at.y},
          {"rotation", GetNode().GetRotation()},
          {"bodyX", b != nullptr ? b->localPosition().x : 0.0f},
          {"animation", CurrentAnimation()},
          {"targets", alive},
          {"dummy", {{"x", dummyAt.x}, {"y", dummyAt.y}}},
          {"bottom", {{"x", GetBottom().x}, {"y", GetBottom().y}}}};
}

void Chick::WriteSnapshot(nlohmann::json&) const {}  // listed by the feeding mode, in its order

}  // namespace grainfall
