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

  /// The window whose events are pumped (owned by the render device); `pillarbox` as the
  /// device draws it (SdlDeviceOptions::pillarbox).
  void AttachWindow(SDL_Window* window, bool pillarbox = false);

  /// Hands every pending SDL event to Input and Screen, then starts Input's frame. Meant as the
  /// engine's input sampler.
  void PumpEvents();
  bool QuitRequested() const { return quit_; }

  /// Fullscreen on the desktop's resolution, or back to the window as it was before (its size
  /// and place are put back by hand: without a window manager nobody else does).
  void SetFullscreen(bool fullscreen);
  bool IsFullscreen() const;

  /// Where the window is: its windowed size and place (kept while fullscreen) and whether it is
  /// fullscreen, for the next start to open the same way.
  struct Placement {
    int x = 0, y = 0, width = 540, height = 960;
    bool fullscreen = false;
  };
  Placement GetPlacement() const;
  /// Puts the window at `placement`, kept on a display: a place off every display centres it.
  void ApplyPlacement(const Placement& placement);

 private:
  void RefreshSizes();
  void RememberWindowedPlacement();

  SDL_Window* window_ = nullptr;
  Placement windowed_;
  bool fullscreen_ = false;
  SdlEventTranslator translator_;
  bool quit_ = false;
  bool videoStarted_ = false;
};

}  // namespace engine
