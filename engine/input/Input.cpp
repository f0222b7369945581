/*
 * Buffers input events as they arrive and turns them into one frame's edges, held flags and wheel
 * total. The Queue calls only append; BeginFrame drains the buffer through Apply in arrival order.
 * The state the getters read therefore changes only there and in Reset.
 */
#include "engine/input/Input.h"

namespace engine {

void Input::QueuePointerDown(Vec2 p) { queue_.push_back({detail::InputEventKind::PointerDown, p}); }
void Input::QueuePointerMove(Vec2 p) { queue_.push_back({detail::InputEventKind::PointerMove, p}); }
void Input::QueuePointerUp(Vec2 p) { queue_.push_back({detail::InputEventKind::PointerUp, p}); }
void Input::QueueKeyDown(Key k) { queue_.push_back({detail::InputEventKind::KeyDown, {}, k}); }
void Input::QueueKeyUp(Key k) { queue_.push_back({detail::InputEventKind::KeyUp, {}, k}); }
void Input::QueueWheel(float lines) { queue_.push_back({detail::InputEventKind::Wheel, {}, Key::Unknown, lines}); }

void Input::BeginFrame() {
  state_.pointerDown = state_.pointerUp = false;
  state_.wheel = 0;
  state_.keyDown.fill(false);
  state_.keyUp.fill(false);
  std::vector<detail::InputEvent> events;
  // Swapping empties the queue before anything is applied, so an event takes effect in one frame
  // only.
  events.swap(queue_);
  for (const detail::InputEvent& e : events) Apply(e);
}

void Input::Apply(const detail::InputEvent& e) {
  switch (e.kind) {
    case detail::InputEventKind::PointerDown:
      state_.pointer = e.position;
      // A repeated down while held moves the pointer but raises no second edge. A down and an up
      // applied in the same frame leave both edges set and held false, so a quick tap is not lost.
      if (!state_.pointerHeld) state_.pointerDown = true;
      state_.pointerHeld = true;
      break;
    case detail::InputEventKind::PointerMove: state_.pointer = e.position; break;
    case detail::InputEventKind::PointerUp:
      state_.pointer = e.position;
      if (state_.pointerHeld) state_.pointerUp = true;
      state_.pointerHeld = false;
      break;
    case detail::InputEventKind::KeyDown:
      if (!state_.keyHeld[Index(e.key)]) state_.keyDown[Index(e.key)] = true;
      state_.keyHeld[Index(e.key)] = true;
      break;
    case detail::InputEventKind::KeyUp:
      if (state_.keyHeld[Index(e.key)]) state_.keyUp[Index(e.key)] = true;
      state_.keyHeld[Index(e.key)] = false;
      break;
    // Amounts add up within a frame: 1 and then 2 lines read as 3.
    case detail::InputEventKind::Wheel: state_.wheel += e.amount; break;
  }
}

void Input::Reset() {
  state_ = {};
  queue_.clear();
}

}  // namespace engine
