#pragma once
#include <string>

#include "engine/platform/SdlEventTranslator.h"

struct SDL_Window;

namespace engine {

/// The desktop platform: SDL video start-up and the event pump that feeds Input and Screen
/// (size and focus) once per frame for the game's window. The window itself belongs to the
/// render device; F11 toggles it fullscreen and closing it quits.
class SdlPlatform {
 public:
  SdlPlatform() = default;
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  /// Starts SDL video. False when there is no display (SDL's invisible drivers count as none
  /// unless SDL_VIDEODRIVER names them); `error` then says why.
  bool StartVideo(std::string& error);

  /// Makes SDL draw without a display or a visible window (headless screenshots).
  static void UseOffscreenVideo();

  /// The window whose events are pumped (owned by the render device).
  void AttachWindow(SDL_Window* window);

  /// Hands every pending SDL event to Input and Screen, then starts Input's frame. Meant as the
  /// engine's input sampler.
  void PumpEvents();
  bool QuitRequested() const { return quit_; }

  void SetFullscreen(bool fullscreen);
  bool IsFullscreen() const;

 private:
  void RefreshSizes();

  SDL_Window* window_ = nullptr;
  SdlEventTranslator translator_;
  bool quit_ = false;
  bool videoStarted_ = false;
};

}  // namespace engine
