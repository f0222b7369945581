/*
 * Turns raw contact reports into enter and exit events. Begin, End and AddFound only edit maps of
 * pairs; QueueDifferences merges those maps, compares the result with what listeners last heard,
 * and queues the changes. Dispatch then delivers them outside the step. Colliders are held as Ref
 * and resolved again at delivery, since handlers may destroy them.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/physics/ContactListener2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// Handlers that keep causing new contacts (say, re-enabling what they just disabled) get a few
// rounds; what is left waits for the next frame's dispatch.
constexpr int kMaxDispatchRounds = 8;

// Collects references, not raw pointers, so that a listener destroyed by an earlier handler can be
// noticed before its turn.
void CollectListeners(const Node& node, std::vector<Ref<Component>>& out) {
  for (auto& c : node.Components())
    if (ComponentType::Cast<ContactListener2D>(c.get()) != nullptr) out.emplace_back(c.get());
}

void Call(ContactListener2D& listener, bool enter, bool trigger, Collider2D& other) {
  if (trigger) {
    enter ? listener.OnTriggerEnter2D(other) : listener.OnTriggerExit2D(other);
  } else {
    enter ? listener.OnCollisionEnter2D(other) : listener.OnCollisionExit2D(other);
  }
}

}  // namespace

uint64_t ContactTracker::Id(const Collider2D& c) {
  ObjectId id = c.GetId();
  // Index in the high 32 bits, generation in the low: index 2 with generation 5 gives
  // 0x0000000200000005. Colliders that share an index but differ in generation get different keys.
  return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

ContactTracker::Key ContactTracker::KeyOf(const Collider2D& a, const Collider2D& b) {
  uint64_t ia = Id(a), ib = Id(b);
  // The smaller id goes first, so (a, b) and (b, a) reach the same map entry.
  return ia < ib ? Key{ia, ib} : Key{ib, ia};
}

ContactTracker::Pair ContactTracker::PairOf(Collider2D& a, Collider2D& b, bool trigger) {
  // Stored in key order so that both halves of a pair always dispatch in the same order.
  if (Id(b) < Id(a)) return {Ref<Collider2D>(&b), Ref<Collider2D>(&a), trigger};
  return {Ref<Collider2D>(&a), Ref<Collider2D>(&b), trigger};
}

void ContactTracker::Begin(Collider2D& a, Collider2D& b, bool trigger) {
  Key key = KeyOf(a, b);
  // The pair is touching again, so it no longer needs to be held.
  held_.erase(key);
  touching_[key] = PairOf(a, b, trigger);
}

void ContactTracker::End(Collider2D& a, Collider2D& b) {
  Key key = KeyOf(a, b);
  auto it = touching_.find(key);
  if (it == touching_.end()) {
    if (rebuildDepth_ == 0) held_.erase(key);  // a held pair whose collider now really leaves
    return;
  }
  // A rebuild destroys the old fixture, which ends its contacts; the pair is parked here until the
  // next step shows whether it begins again.
  if (rebuildDepth_ > 0) held_[key] = it->second;
  touching_.erase(it);
}

void ContactTracker::AddFound(Collider2D& a, Collider2D& b) { found_[KeyOf(a, b)] = PairOf(a, b, true); }

// Leaves reported_ alone, so the next comparison finds these pairs missing and queues their exits.
void ContactTracker::Forget(const Collider2D& collider) {
  uint64_t id = Id(collider);
  auto drop = [id](std::map<Key, Pair>& pairs) {
    std::erase_if(pairs, [id](const auto& entry) { return entry.first.first == id || entry.first.second == id; });
  };
  drop(found_);
  drop(held_);
  drop(touching_);
}

void ContactTracker::AfterStep() {
  // The step has already reported the rebuilt pairs that still touch, so whatever is left here has
  // ended.
  held_.clear();
  QueueDifferences();
}

void ContactTracker::QueueDifferences() {
  std::map<Key, Pair> current = touching_;
  // std::map::insert does not overwrite, so for a key in several maps touching_ wins, then held_,
  // then found_.
  current.insert(held_.begin(), held_.end());
  current.insert(found_.begin(), found_.end());

  auto was = reported_.begin();
  auto now = current.begin();
  // Walks two maps sorted by key side by side. With A and B reported and B and C current, it
  // queues an exit for A and an enter for C, and passes over B.
  while (was != reported_.end() || now != current.end()) {
    if (now == current.end() || (was != reported_.end() && was->first < now->first)) {
      events_.push_back({false, was->second.trigger, was->second.a, was->second.b});
      ++was;
    } else if (was == reported_.end() || now->first < was->first) {
      events_.push_back({true, now->second.trigger, now->second.a, now->second.b});
      ++now;
    } else {
      if (was->second.trigger != now->second.trigger) {  // a trigger turned solid, or back
        events_.push_back({false, was->second.trigger, was->second.a, was->second.b});
        events_.push_back({true, now->second.trigger, now->second.a, now->second.b});
      }
      ++was;
      ++now;
    }
  }
  reported_ = std::move(current);
}

void ContactTracker::Dispatch() {
  for (int round = 0; round < kMaxDispatchRounds; ++round) {
    // Compared afresh each round, so contacts dropped by the previous round's handlers are
    // delivered in this dispatch.
    QueueDifferences();
    if (events_.empty()) return;
    std::vector<Event> batch;
    // The batch is moved out first, so a handler that leads to Clear does not disturb the loop
    // below.
    batch.swap(events_);
    for (const Event& e : batch) Deliver(e);
  }
  if (!events_.empty()) Log::Warning("contact handlers keep changing contacts; the rest waits a frame");
}

void ContactTracker::Deliver(const Event& e) {
  DeliverTo(e.a, e.b, e);
  DeliverTo(e.b, e.a, e);
}

void ContactTracker::DeliverTo(const Ref<Collider2D>& self, const Ref<Collider2D>& other, const Event& e) {
  Collider2D* me = self.Get();
  // If either collider is gone, nothing is delivered, exits included.
  if (me == nullptr || other.Get() == nullptr) return;
  // Listeners are gathered first and every reference is resolved again before each call:
  // a handler may destroy, hide or re-parent either node.
  std::vector<Ref<Component>> listeners;
  CollectListeners(me->GetNode(), listeners);
  // A body on the collider's own node is skipped because that node's listeners were already
  // collected; without the check they would be called twice.
  if (Rigidbody2D* body = me->GetAttachedRigidbody(); body != nullptr && &body->GetNode() != &me->GetNode())
    CollectListeners(body->GetNode(), listeners);
  for (auto& ref : listeners) {
    Component* component = ref.Get();
    Collider2D* theOther = other.Get();
    if (theOther == nullptr || self.Get() == nullptr) return;
    if (component == nullptr || !component->GetNode().IsActiveInHierarchy()) continue;
    Call(*ComponentType::Cast<ContactListener2D>(component), e.enter, e.trigger, *theOther);
  }
}

void ContactTracker::Clear() {
  touching_.clear();
  held_.clear();
  found_.clear();
  reported_.clear();
  events_.clear();
}

}  // namespace engine
