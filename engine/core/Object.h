#pragma once
#include <cstdint>
#include <vector>

namespace engine {

/// Index + generation naming a live engine object; the generation changes when the slot is reused.
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr bool operator==(const ObjectId&) const = default;
};

class Object;

/// Slot table behind every `Ref<T>`: an id resolves to its object until the object is freed.
class ObjectRegistry {
 public:
  static ObjectId Register(Object* object);
  static void Unregister(ObjectId id);
  static Object* Resolve(ObjectId id);

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  static std::vector<Slot>& Slots();
  static std::vector<uint32_t>& FreeList();
};

/// Base of Node and Component: owns its registry slot for its whole lifetime.
class Object {
 public:
  Object() : id_(ObjectRegistry::Register(this)) {}
  virtual ~Object() { ObjectRegistry::Unregister(id_); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId GetId() const { return id_; }
  /// True once Destroy was asked for; the object still answers until the end of the frame.
  bool IsDestroyPending() const { return destroyPending_; }

 protected:
  friend class Engine;
  friend class Node;
  bool destroyPending_ = false;

 private:
  ObjectId id_;
};

}  // namespace engine
