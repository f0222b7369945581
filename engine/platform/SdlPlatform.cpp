#include "engine/platform/SdlPlatform.h"

#include <SDL.h>

#include <string_view>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {

SdlPlatform::~SdlPlatform() {
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_Quit();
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

bool SdlPlatform::OpenWindow(const WindowOptions& options) {
  std::string error;
  if (!StartVideo(error)) {
    Log::Error("cannot start SDL video: " + error);
    return false;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, flags);
  if (window_ == nullptr) {
    Log::Error(std::string("cannot open the window: ") + SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 180, 320);
  // The offscreen and dummy drivers show nothing: a renderer there would only load GPU drivers.
  std::string_view driver = SDL_GetCurrentVideoDriver();
  if (driver != "offscreen" && driver != "dummy") {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ == nullptr) {
      Log::Warning(std::string("no vsync renderer (") + SDL_GetError() + "); using the software renderer");
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer_ == nullptr) {
      Log::Error(std::string("cannot create a renderer: ") + SDL_GetError());
      return false;
    }
  }
  RefreshSizes();
  Log::Info("window open at " + std::to_string(options.width) + "x" + std::to_string(options.height) +
            " (video driver " + SDL_GetCurrentVideoDriver() + ")");
  return true;
}

void SdlPlatform::RefreshSizes() {
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (renderer_ == nullptr || SDL_GetRendererOutputSize(renderer_, &pw, &ph) != 0) {
    pw = w;
    ph = h;
  }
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

void SdlPlatform::Present() {
  if (renderer_ == nullptr) return;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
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
