#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ContactListener2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Tag.h"

namespace physics_test {

using namespace engine;

inline constexpr double kFrame = 1.0 / 60.0;

struct ContactRecord {
  std::string what;      ///< "trigger enter", "collision exit"...
  std::string other;     ///< name of the other collider's node
  std::string otherTag;  ///< its tag
  Vec2 selfPosition;     ///< where this node stood when it heard
  bool operator==(const ContactRecord& o) const { return what == o.what && other == o.other && otherTag == o.otherTag; }
};
using ContactRecords = std::vector<ContactRecord>;

inline std::ostream& operator<<(std::ostream& os, const ContactRecord& r) {
  return os << r.what << " " << r.other << " [" << r.otherTag << "]";
}

/// Writes each contact it hears into a list that outlives the node (and its scene).
class ContactLog : public Component, public ContactListener2D {
 public:
  explicit ContactLog(std::shared_ptr<ContactRecords> records) : records_(std::move(records)) {}
  std::function<void(Collider2D&)> onTriggerEnter;

  void OnTriggerEnter2D(Collider2D& other) override {
    Record("trigger enter", other);
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerExit2D(Collider2D& other) override { Record("trigger exit", other); }
  void OnCollisionEnter2D(Collider2D& other) override { Record("collision enter", other); }
  void OnCollisionExit2D(Collider2D& other) override { Record("collision exit", other); }

 private:
  void Record(const char* what, Collider2D& other) {
    records_->push_back({what, other.GetNode().GetName(), std::string(GetTag(other.GetNode())),
                         GetNode().GetPosition().xy()});
  }
  std::shared_ptr<ContactRecords> records_;
};

/// A scene built for one test, with the physics system installed, driven frame by frame.
class PhysicsTest : public testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    physics_ = &PhysicsSystem::Install();
  }
  void TearDown() override { Engine::Get().Reset(); }

  PhysicsSystem& Physics() { return *physics_; }

  void LoadScene(const std::string& name, std::function<void()> build) {
    Engine::Get().Scenes().Register(name, [build = std::move(build)](Scene&) { build(); });
    ASSERT_TRUE(Engine::Get().LoadSceneNow(name));
  }
  void LoadScene(std::function<void()> build) { LoadScene("Physics", std::move(build)); }

  static void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) Engine::Get().RunFrame(kFrame);
  }
  static void RunSeconds(double seconds) { RunFrames(static_cast<int>(std::lround(seconds / kFrame))); }

  /// A tagged node with a circle collider and, unless static, a body; it logs its contacts.
  static Node* MakeBall(const std::string& name, Vec2 at, std::shared_ptr<ContactRecords> log,
                        BodyType2D type = BodyType2D::Dynamic, float radius = 0.2f) {
    Node* n = Node::Create(name);
    n->SetPosition({at, 0});
    SetTag(*n, "Ball");
    n->AddComponent<Rigidbody2D>(type);
    n->AddComponent<CircleCollider2D>(radius);
    n->AddComponent<ContactLog>(std::move(log));
    return n;
  }

  /// A static trigger box (no body) that logs its contacts.
  static Node* MakeGate(const std::string& name, Vec2 at, Vec2 size, std::shared_ptr<ContactRecords> log) {
    Node* n = Node::Create(name);
    n->SetPosition({at, 0});
    SetTag(*n, "Gate");
    n->AddComponent<BoxCollider2D>(size)->SetTrigger(true);
    n->AddComponent<ContactLog>(std::move(log));
    return n;
  }

  static std::shared_ptr<ContactRecords> NewLog() { return std::make_shared<ContactRecords>(); }

 private:
  PhysicsSystem* physics_ = nullptr;
};

}  // namespace physics_test
