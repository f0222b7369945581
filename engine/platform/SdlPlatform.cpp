#include "engine/platform/SdlPlatform.h"

#include <SDL.h>

#include <string_view>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {

SdlPlatform::~SdlPlatform() {
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlPlatform::StartVideo(std::string& error) {
  if (videoStarted_) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return false;
  }
  // Without a display SDL falls back to its offscreen driver: a window nobody sees. Accept that
  // only when it was asked for by name (tests set SDL_VIDEODRIVER=offscreen).
  std::string_view driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  bool invisible = driver == "offscreen" || driver == "dummy";
  if (invisible && (asked == nullptr || driver != asked)) {
    error = "SDL found only its \"" + std::string(driver) + "\" video driver";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  videoStarted_ = true;
  return true;
}

void SdlPlatform::UseOffscreenVideo() { SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen"); }

void SdlPlatform::AttachWindow(SDL_Window* window) {
  window_ = window;
  if (window_ != nullptr) SDL_SetWindowMinimumSize(window_, 180, 320);
  RefreshSizes();
}

void SdlPlatform::RefreshSizes() {
  if (window_ == nullptr) return;
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &w, &h);
  SDL_GetWindowSizeInPixels(window_, &pw, &ph);
  translator_.SetSizes(w, h, pw, ph);
}

void SdlPlatform::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (translator_.Translate(event)) {
      case PlatformAction::Quit: quit_ = true; break;
      case PlatformAction::ToggleFullscreen: SetFullscreen(!IsFullscreen()); break;
      case PlatformAction::Resized: RefreshSizes(); break;
      case PlatformAction::None: break;
    }
  }
  Input::BeginFrame();
}

void SdlPlatform::SetFullscreen(bool fullscreen) {
  if (window_ == nullptr) return;
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    Log::Warning(std::string("cannot switch fullscreen: ") + SDL_GetError());
  RefreshSizes();
}

bool SdlPlatform::IsFullscreen() const {
  return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

}  // namespace engine
