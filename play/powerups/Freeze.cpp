/*
 * Runs a half-speed spell on a timer: Start sets the time scale, overlay, sound and music pitch,
 * and Finish puts them back.
 */
#include "play/powerups/Freeze.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "play/flow/Gameplay.h"
#include "play/looks/Looks.h"

namespace grainfall {

namespace {
constexpr const char* kSound = "freeze";
}

void Freeze::Start() {
  timer = length;
  engine::Time::timeScale = 0.5f;
  if (engine::Node* node = overlay.Get()) node->SetActive(true);
  Looks::SoundStoppable(controller.GetNode(), kSound);
  controller.SetMusicPitch(0.8f);
}

void Freeze::Finish() {
  timer = 0;
  engine::Time::timeScale = 1;
  if (engine::Node* node = overlay.Get()) node->SetActive(false);
  Looks::StopSound(controller.GetNode(), kSound);
  controller.SetMusicPitch(1);
}

void Freeze::Update(float unscaledDeltaTime) {
  if (timer <= 0) return;
  timer -= unscaledDeltaTime;
  // The last step can overshoot, say 0.01 left and a frame of 0.016; Finish sets the timer to
  // exactly 0, so Fill does not stay negative.
  if (timer <= 0) Finish();
}

void Freeze::WriteSnapshot(nlohmann::json& controllerState) const { controllerState["freezeTimer"] = timer; }

}  // namespace grainfall
