/*
 * Moves the game camera in three ways that must not fight: animator states, a scripted push that
 * switches the animator off while it sets the position, and a zoom that only touches the view
 * size. The size settled in Awake is the base that nudges start from and return to.
 */
#include "play/camera/CameraBehavior.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "play/looks/Looks.h"

namespace grainfall {

void CameraBehavior::Awake() {
  const bool veryTall = engine::Screen::width > 0 &&
                        static_cast<float>(engine::Screen::height) / static_cast<float>(engine::Screen::width) > 2.0f;
  engine::Camera* camera = GetNode().GetComponent<engine::Camera>();
  if (camera != nullptr) size = camera->orthographicSize;  // the scene's size, unless the screen is very tall
  if (veryTall) size = kTallScreenSize;
  if (camera != nullptr) camera->orthographicSize = size;
}

void CameraBehavior::SetAnimatorEnabled(bool enabled) {
  animatorEnabled = enabled;
  if (auto* animator = GetNode().GetComponent<engine::Animator>()) animator->SetEnabled(enabled);
}

void CameraBehavior::PlayState(const std::string& name) {
  state = name;
  Looks::PlayState(GetNode(), name);
}

void CameraBehavior::Push(float angle) { StartRoutine(PushCoroutine(angle)); }

engine::Routine CameraBehavior::PushCoroutine(float angle) {
  pushing = true;
  SetAnimatorEnabled(false);  // the animator would otherwise hold the position
  const engine::Vec3 start = GetNode().GetPosition();
  const float duration = 0.2f;
  float timer = 0;
  const engine::Vec3 direction{std::cos(angle * engine::kDeg2Rad), std::sin(angle * engine::kDeg2Rad), 0};
  while (true) {
    timer = std::min(duration, timer + engine::Time::deltaTime);
    // Two sine waves of 0.1 s fit into the 0.2 s, fading linearly: at 0.025 s the wave is 1 *
    // 0.875, an offset of about 0.44 units.
    const float wave = std::sin(timer * 2.0f * engine::kPi / 0.1f) * (1.0f - timer / duration);
    GetNode().SetPosition(start + direction * (0.5f * wave));
    co_await engine::NextFrame();
    // Tested after the wait, so the frame with timer at 0.2, where the fade factor is 0 and the
    // camera is back at start, is shown before the animator takes over.
    if (timer >= duration) break;
  }
  SetAnimatorEnabled(true);
  pushing = false;
}

bool CameraBehavior::IsMoving() const {
  if (pushing) return true;
  const auto* animator = GetNode().GetComponent<engine::Animator>();
  return animator != nullptr && !state.empty() && animator->IsInState(state) && !animator->IsFinished();
}

void CameraBehavior::Nudge() {
  if (IsMoving()) return;
  // A nudge still running is replaced: both would write the view size, and the new one starts from
  // size, so quick pecks do not add up.
  StopRoutine(nudge);
  nudge = StartRoutine(NudgeCoroutine());
}

engine::Routine CameraBehavior::NudgeCoroutine() {
  constexpr float kSeconds = 0.14f;
  constexpr float kCloser = 0.012f;  // of the view's height
  auto* camera = GetNode().GetComponent<engine::Camera>();
  if (camera == nullptr) co_return;
  nudging = true;
  for (float t = 0; t < kSeconds; t += engine::Time::deltaTime) {
    camera->orthographicSize = size * (1 - kCloser * std::sin(engine::kPi * t / kSeconds));
    co_await engine::NextFrame();
    // The component may be gone after a wait, so it is looked up afresh.
    camera = GetNode().GetComponent<engine::Camera>();
    if (camera == nullptr) co_return;
  }
  camera->orthographicSize = size;
  nudging = false;
}

void CameraBehavior::SetFogEnabled(bool isOn) {
  if (engine::Node* f = fog.Get()) f->SetActive(isOn);
}

void CameraBehavior::WriteSnapshot(nlohmann::json& root) const {
  const engine::Vec3 p = GetNode().GetPosition();
  root["camera"] = {{"x", p.x}, {"y", p.y}, {"size", size}, {"state", state}, {"nudging", nudging}};
}

}  // namespace grainfall
