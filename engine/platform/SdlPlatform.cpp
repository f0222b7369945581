#include "engine/platform/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>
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

void SdlPlatform::AttachWindow(SDL_Window* window, bool pillarbox) {
  window_ = window;
  translator_.SetPillarbox(pillarbox);
  if (window_ != nullptr) SDL_SetWindowMinimumSize(window_, 180, 320);
  RememberWindowedPlacement();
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
  // Sizes are read every frame: a switch to fullscreen and back sends no resize event when no
  // window manager runs, and a stale size would draw a zoomed part of the game.
  RefreshSizes();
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

void SdlPlatform::RememberWindowedPlacement() {
  if (window_ == nullptr || IsFullscreen()) return;
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
}

void SdlPlatform::SetFullscreen(bool fullscreen) {
  if (window_ == nullptr || fullscreen == IsFullscreen()) return;
  // A borderless window over the whole display: the X server itself resizes it, so it works
  // with and without a window manager (a fullscreen request is only a hint to a manager, and
  // without one the window keeps its size while SDL believes it has the display's).
  if (fullscreen) {
    RememberWindowedPlacement();
    SDL_Rect display{};
    const int index = SDL_GetWindowDisplayIndex(window_);
    if (SDL_GetDisplayBounds(index < 0 ? 0 : index, &display) != 0) {
      Log::Warning(std::string("cannot switch fullscreen: ") + SDL_GetError());
      return;
    }
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
    SDL_RaiseWindow(window_);
  } else {
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  }
  fullscreen_ = fullscreen;
  RefreshSizes();
}

SdlPlatform::Placement SdlPlatform::GetPlacement() const {
  Placement p = windowed_;
  if (window_ != nullptr && !IsFullscreen()) {
    SDL_GetWindowPosition(window_, &p.x, &p.y);
    SDL_GetWindowSize(window_, &p.width, &p.height);
  }
  p.fullscreen = IsFullscreen();
  return p;
}

void SdlPlatform::ApplyPlacement(const Placement& placement) {
  if (window_ == nullptr) return;
  SDL_SetWindowSize(window_, std::max(180, placement.width), std::max(320, placement.height));
  // The place must show at least a corner of the window on some display (a monitor unplugged
  // since the last start must not hide it).
  bool onADisplay = false;
  for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(d, &bounds) != 0) continue;
    const SDL_Point corner{placement.x + 40, placement.y + 40};
    onADisplay = onADisplay || SDL_PointInRect(&corner, &bounds);
  }
  if (onADisplay) {
    SDL_SetWindowPosition(window_, placement.x, placement.y);
  } else {
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  RememberWindowedPlacement();
  if (placement.fullscreen) SetFullscreen(true);
  RefreshSizes();
}

bool SdlPlatform::IsFullscreen() const { return window_ != nullptr && fullscreen_; }

}  // namespace engine
