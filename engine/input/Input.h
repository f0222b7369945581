#pragma once
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace engine {

namespace detail {
enum class InputEventKind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Wheel };
struct InputEvent {
  InputEventKind kind;
  Vec2 position{};
  Key key = Key::Unknown;
  float amount = 0;
};
struct InputState {
  bool pointerDown = false, pointerHeld = false, pointerUp = false;
  Vec2 pointer{};
  float wheel = 0;
  std::array<bool, static_cast<size_t>(Key::Count)> keyDown{}, keyHeld{}, keyUp{};
};
}  // namespace detail

/// What the player did, as seen by the game this frame. Positions are screen pixels with y up
/// from the bottom-left. Events are queued by the platform (SDL) or a script and applied at
/// the start of each frame.
class Input {
 public:
  // --- read by the game ---
  static bool GetPointerDown() { return state_.pointerDown; }  ///< went down this frame
  static bool GetPointer() { return state_.pointerHeld; }      ///< is held
  static bool GetPointerUp() { return state_.pointerUp; }      ///< went up this frame
  static Vec2 PointerPosition() { return state_.pointer; }
  static float WheelDelta() { return state_.wheel; }            ///< lines scrolled this frame, up > 0
  static bool GetKeyDown(Key k) { return state_.keyDown[Index(k)]; }
  static bool GetKey(Key k) { return state_.keyHeld[Index(k)]; }
  static bool GetKeyUp(Key k) { return state_.keyUp[Index(k)]; }

  // --- fed by the platform or a script ---
  static void QueuePointerDown(Vec2 position);
  static void QueuePointerMove(Vec2 position);
  static void QueuePointerUp(Vec2 position);
  static void QueueKeyDown(Key k);
  static void QueueKeyUp(Key k);
  static void QueueWheel(float lines);

  /// Step 1 of the frame: forget last frame's edges and apply the queued events.
  static void BeginFrame();
  static void Reset();

 private:
  static size_t Index(Key k) { return static_cast<size_t>(k); }
  static void Apply(const detail::InputEvent& e);

  static inline detail::InputState state_{};
  static inline std::vector<detail::InputEvent> queue_{};
};

}  // namespace engine
