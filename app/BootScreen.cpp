/*
 * Logs once that it is ready, then on Escape raises the quit request that ends the frame loops.
 */
#include "app/BootScreen.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/QuitRequest.h"

namespace app {

void BootScreen::Start() { engine::Log::Info("Boot screen ready: Escape leaves the game"); }

void BootScreen::Update() {
  if (engine::Input::GetKeyDown(engine::Key::Escape)) engine::QuitRequest::Ask();
}

}  // namespace app
