#pragma once
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"

namespace engine {

/// Which pairs of colliders touch, and the enter/exit events that follow from it.
/// The physics world reports contacts beginning and ending (from inside its step); this records
/// them only. After each step the touching pairs are compared with those last reported, and the
/// differences become queued events, which Dispatch delivers to ContactListener2D components.
/// Shapes rebuilt between steps (a resize, a re-parent) keep their pairs: the pair ends only if
/// it does not begin again in the next step, so rebuilding never shows as an exit and an enter.
class ContactTracker {
 public:
  void Begin(Collider2D& a, Collider2D& b, bool trigger);
  void End(Collider2D& a, Collider2D& b);

  /// While one lives, ended pairs are held until the next step instead of ending.
  class RebuildScope {
   public:
    explicit RebuildScope(ContactTracker& tracker) : tracker_(tracker) { ++tracker_.rebuildDepth_; }
    ~RebuildScope() { --tracker_.rebuildDepth_; }
    RebuildScope(const RebuildScope&) = delete;
    RebuildScope& operator=(const RebuildScope&) = delete;

   private:
    ContactTracker& tracker_;
  };

  /// Pairs found by our own overlap tests (those the world does not report: a kinematic body in a
  /// static trigger), replaced as a whole after each step.
  void ClearFound() { found_.clear(); }
  void AddFound(Collider2D& a, Collider2D& b);
  /// The collider leaves the world: drop the pairs our own tests found for it.
  void Forget(const Collider2D& collider);

  /// After a step: held pairs that did not begin again have ended; queue the differences.
  void AfterStep();
  /// Delivers the queued events, and those that handlers cause (a node deactivated mid-dispatch
  /// gives its exits in the same dispatch). Safe against handlers destroying or hiding anything.
  void Dispatch();
  /// Forgets every pair and queued event (the world is being thrown away).
  void Clear();

  size_t TouchingCount() const { return reported_.size(); }

 private:
  using Key = std::pair<uint64_t, uint64_t>;
  struct Pair {
    Ref<Collider2D> a;
    Ref<Collider2D> b;
    bool trigger = false;
  };
  struct Event {
    bool enter = false;
    bool trigger = false;
    Ref<Collider2D> a;
    Ref<Collider2D> b;
  };

  static uint64_t Id(const Collider2D& c);
  static Key KeyOf(const Collider2D& a, const Collider2D& b);
  static Pair PairOf(Collider2D& a, Collider2D& b, bool trigger);
  void QueueDifferences();
  static void Deliver(const Event& e);
  static void DeliverTo(const Ref<Collider2D>& self, const Ref<Collider2D>& other, const Event& e);

  std::map<Key, Pair> touching_;  ///< as the world reports them
  std::map<Key, Pair> held_;      ///< ended while their shapes were rebuilt
  std::map<Key, Pair> found_;     ///< by our own overlap tests
  std::map<Key, Pair> reported_;  ///< as the listeners last heard
  std::vector<Event> events_;
  int rebuildDepth_ = 0;
};

}  // namespace engine
