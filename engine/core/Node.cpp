/*
 * Builds and rearranges the tree of nodes and keeps two derived states right while it changes.
 * Activity is pushed down at once: a changed flag or parent refreshes the subtree, notes the shape
 * change with Scene, and then runs the enable or disable callbacks. The world pose is pulled on
 * demand: a move only marks the subtree stale, and the next read works it out from the parent's.
 * Reparenting is a detach followed by an adoption, with ownership passing through a unique_ptr
 * between them.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <bit>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

// The returned pointer does not own the node; its parent or the scene does by then.
Node* Node::Create(std::string name, Node* parent) {
  std::unique_ptr<Node> owned(new Node(std::move(name)));
  Node* n = owned.get();
  if (parent != nullptr) {
    parent->AdoptChild(std::move(owned));
  } else {
    Engine::Get().GetScene().AddRoot(std::move(owned));
  }
  return n;
}

// Members go in reverse order of declaration, so the node's components are destroyed before its
// children.
Node::~Node() = default;

void Node::RefreshActivity() {
  // Reads the parent's stored result, so the parent must be refreshed first; the recursion runs
  // from the top down for that reason.
  bool now = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
  if (now == activeInHierarchy_) return;  // then nothing below changes either
  activeInHierarchy_ = now;
  for (auto& child : children_) child->RefreshActivity();
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool wasActive = IsActiveInHierarchy();
  activeSelf_ = active;
  RefreshActivity();
  Scene::ChangedShapeUnder(*this);
  // Under an inactive parent only the flag changes, and no callback runs until the parent is
  // active too.
  if (IsActiveInHierarchy() != wasActive) PropagateActivation(wasActive);
}

void Node::PropagateActivation(bool wasActive) {
  // Call only after activity has really flipped, since the new state is taken to be the opposite
  // of the old.
  bool nowActive = !wasActive;
  Engine& engine = Engine::Get();
  // Components may add or remove siblings while being told; walk by index over a stable count.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyed_) continue;
    if (nowActive) {
      engine.AwakenIfReady(c);
      // Activity is asked again because AwakenIfReady or an earlier callback may have switched the
      // node off meanwhile.
      if (c->awakened_ && c->enabled_ && !c->enableCalled_ && IsActiveInHierarchy()) {
        // Marked before the callback, so a change of activity made inside OnEnable sees this
        // component as already enabled and doesn't enable it twice.
        c->SetEnableCalled(true);
        c->OnEnable();
      }
    } else {
      if (c->enableCalled_) {
        c->SetEnableCalled(false);
        c->OnDisable();
      }
      // Outside the check above: routines stop even for a component that was not enabled.
      engine.Routines().StopAllOwnedBy(c->GetId());
    }
  }
  // A child whose own flag is off was inactive before and stays so, and its whole subtree is
  // skipped.
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i]->activeSelf_) children_[i]->PropagateActivation(wasActive);
}

void Node::KeepAcrossSceneLoads() {
  if (keep_) return;
  // Must come first, because RemoveRoot below takes the node from the scene's roots.
  if (parent_ != nullptr) SetParent(nullptr, true);
  Engine& engine = Engine::Get();
  std::unique_ptr<Node> owned = engine.GetScene().RemoveRoot(this);
  if (!owned) return;
  engine.KeptScene().AddRoot(std::move(owned));
  keep_ = true;
}

void Node::SetLive(Scene* scene, bool live) {
  // The whole subtree moves: a child keeping its old scene would point at a freed scene once
  // that scene is unloaded (the children of a node kept across scene loads).
  scene_ = scene;
  live_ = live;
  for (auto& child : children_) child->SetLive(scene, live);
}

void Node::AdoptChild(std::unique_ptr<Node> child, int index) {
  // Set before the calls below: RefreshActivity works from the new parent, and the pose must be
  // marked stale against it.
  child->parent_ = this;
  child->Moved();
  child->RefreshActivity();
  child->SetLive(scene_, live_);
  Scene::ChangedShapeUnder(*child);
  if (index < 0 || index > static_cast<int>(children_.size())) {
    children_.push_back(std::move(child));
  } else {
    children_.insert(children_.begin() + index, std::move(child));
  }
}

std::unique_ptr<Node> Node::DetachFromParent() {
  // A root is owned by its scene, so the scene hands it over; a node with neither parent nor scene
  // gives null.
  if (parent_ == nullptr) return scene_ != nullptr ? scene_->RemoveRoot(this) : nullptr;
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
  if (it == siblings.end()) return nullptr;
  std::unique_ptr<Node> owned = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  Moved();
  RefreshActivity();
  Scene::ChangedShapeUnder(*this);
  return owned;
}

void Node::SetParent(Node* parent, bool keepWorld) {
  if (parent == parent_) return;
  for (Node* p = parent; p != nullptr; p = p->parent_)
    if (p == this) return;  // never under one's own descendant
  // The pose and activity are read before detaching, since both depend on the old parent. Without
  // keepWorld the local values stay, so the node may jump in the world.
  Vec3 worldPos = GetPosition();
  float worldRot = GetRotation();
  Vec3 worldScale = GetLossyScale();
  bool wasActive = IsActiveInHierarchy();
  Scene* scene = scene_;
  std::unique_ptr<Node> owned = DetachFromParent();
  if (!owned) return;
  if (parent != nullptr) {
    parent->AdoptChild(std::move(owned));
  } else {
    Scene* target = keep_ ? &Engine::Get().KeptScene() : (scene ? scene : &Engine::Get().GetScene());
    target->AddRoot(std::move(owned));
  }
  if (keepWorld) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vec3 parentScale = parent_ ? parent_->GetLossyScale() : Vec3{1, 1, 1};
    // A world scale of 4 under a parent scale of 2 becomes a local 2. Under a parent scale near 0
    // the world value is used unchanged.
    auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
    SetLocalScale(Vec3{safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)});
  }
  // Compared only once the move is complete, so passing briefly through the detached state
  // triggers no callbacks.
  if (IsActiveInHierarchy() != wasActive) PropagateActivation(wasActive);
}

Node* Node::FindChild(const std::string& path) const {
  size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (auto& c : children_) {
    if (c->name_ != head) continue;
    if (slash == std::string::npos) return c.get();
    // A failed branch doesn't end the search: for "Panel/Button" with two children named Panel,
    // the second is tried when the first has no Button.
    if (Node* found = c->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

Node* Node::FindDescendant(const std::string& name) const {
  for (auto& c : children_) {
    if (c->name_ == name) return c.get();
    // A child's whole subtree is searched before its next sibling, so a deep match there wins over
    // a later direct child.
    if (Node* found = c->FindDescendant(name)) return found;
  }
  return nullptr;
}

int Node::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->Roots() : children_);
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  // 0 also stands for not found, as for a node with neither parent nor scene.
  return 0;
}

void Node::SetSiblingIndex(int index) {
  if (parent_ == nullptr) return;
  auto& list = parent_->children_;
  int from = GetSiblingIndex();
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  std::unique_ptr<Node> owned = std::move(list[from]);
  // The index is the final position, since the node leaves before it is put back: moving A to 2 in
  // A, B, C gives B, C and then B, C, A.
  list.erase(list.begin() + from);
  list.insert(list.begin() + index, std::move(owned));
  Scene::ChangedShapeUnder(*this);
}

namespace {

// Bit for bit: a write of -0 over 0 is a change (it can flip the sign of what is worked out).
bool SameBits(Vec3 a, Vec3 b) {
  return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
         std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
         std::bit_cast<uint32_t>(a.z) == std::bit_cast<uint32_t>(b.z);
}

}  // namespace

void Node::SetLocalPosition(Vec3 p) {
  if (SameBits(p, localPosition_)) return;
  localPosition_ = p;
  Moved();
}

void Node::SetLocalRotation(float degrees) {
  if (std::bit_cast<uint32_t>(degrees) == std::bit_cast<uint32_t>(localRotation_)) return;
  localRotation_ = degrees;
  Moved();
}

void Node::SetLocalScale(Vec3 s) {
  if (SameBits(s, localScale_)) return;
  localScale_ = s;
  Moved();
}

void Node::Moved() {
  // Counted before the stale check, so a watched node moved twice without a read in between counts
  // twice.
  if (watched_) ++watchedMoves_;
  if (worldStale_) return;
  worldStale_ = true;
  for (auto& child : children_) child->Moved();
}

void Node::RefreshWorld() const {
  // The same sums and products, in the same order, as working each one out up the chain.
  Affine2 local = Affine2::Trs(localPosition_.xy(), localRotation_, {localScale_.x, localScale_.y});
  if (parent_ != nullptr) {
    const Node& p = *parent_;
    // Refreshing the parent first clears the chain from the top down, so no fresh node is left
    // below a stale one.
    if (p.worldStale_) p.RefreshWorld();
    world_ = p.world_ * local;
    worldZ_ = localPosition_.z + p.worldZ_;
    // Rotations are summed without folding: 270 under 180 reads 450.
    worldRotation_ = localRotation_ + p.worldRotation_;
    lossyScale_ = {p.lossyScale_.x * localScale_.x, p.lossyScale_.y * localScale_.y, p.lossyScale_.z * localScale_.z};
  } else {
    world_ = local;
    // Adding 0.0f turns -0 into +0, so a root gives the same bits as a sum that starts from zero.
    worldZ_ = localPosition_.z + 0.0f;
    worldRotation_ = localRotation_ + 0.0f;
    lossyScale_ = {1.0f * localScale_.x, 1.0f * localScale_.y, 1.0f * localScale_.z};
  }
  worldStale_ = false;
}

Vec3 Node::GetPosition() const {
  Vec2 p = parent_ ? parent_->WorldMatrix().Apply(localPosition_.xy()) : localPosition_.xy();
  if (worldStale_) RefreshWorld();
  return {p, worldZ_};
}

void Node::SetPosition(Vec3 world) {
  if (parent_ == nullptr) {
    SetLocalPosition(world);
    return;
  }
  // Undoes the parent's transform: world x 14 under a parent at x 10 with scale 2 becomes local 2.
  // Depth is only offset, never scaled.
  Vec2 local = parent_->WorldMatrix().Inverse().Apply(world.xy());
  SetLocalPosition({local, world.z - parent_->GetPositionZ()});
}

float Node::GetRotation() const {
  if (worldStale_) RefreshWorld();
  return worldRotation_;
}

void Node::SetRotation(float worldDegrees) {
  // A world rotation of 90 under a parent at 30 is stored as 60.
  SetLocalRotation(worldDegrees - (parent_ ? parent_->GetRotation() : 0.0f));
}

Vec3 Node::GetLossyScale() const {
  if (worldStale_) RefreshWorld();
  return lossyScale_;
}

void Node::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->node_ = this;
  components_.push_back(std::move(component));
  // Comes last, so the engine's hook finds the component already owned by its node and pointing
  // back to it.
  Engine::Get().OnComponentAttached(c);
}

}  // namespace engine
