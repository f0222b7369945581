#include "play/powerups/Freeze.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "play/flow/Gameplay.h"
#include "play/looks/Looks.h"

namespace grainfall {

void Freeze::Start() {
  timer = length;
  engine::Time::timeScale = 0.5f;
  if (engine::Node* node = overlay.Get()) node->SetActive(true);
  Looks::Sound(controller.GetNode(), "freeze");
  controller.SetMusicPitch(0.8f);
}

void Freeze::Finish() {
  timer = 0;
  engine::Time::timeScale = 1;
  if (engine::Node* node = overlay.Get()) node->SetActive(false);
  controller.SetMusicPitch(1);
}

void Freeze::Update(float unscaledDeltaTime) {
  if (timer <= 0) return;
  timer -= unscaledDeltaTime;
  if (timer <= 0) Finish();
}

void Freeze::WriteSnapshot(nlohmann::json& controllerState) const { controllerState["freezeTimer"] = timer; }

}  // namespace grainfall
