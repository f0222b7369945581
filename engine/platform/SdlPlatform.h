#pragma once
#include <string>

#include "engine/platform/SdlEventTranslator.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

/// How the game's window opens.
struct WindowOptions {
  std::string title = "Grainfall";
  int width = 540;  ///< portrait by default
  int height = 960;
  bool fullscreen = false;
};

/// The desktop platform: SDL video, the game's window, and the event pump that feeds Input,
/// Screen (size and focus) once per frame. F11 toggles fullscreen; closing the window quits.
class SdlPlatform {
 public:
  SdlPlatform() = default;
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  /// Starts SDL video. False when there is no display; `error` then says why.
  bool StartVideo(std::string& error);

  /// Opens the resizable window and a renderer that waits for vsync (after StartVideo).
  /// False (logged) on failure.
  bool OpenWindow(const WindowOptions& options);

  /// Hands every pending SDL event to Input and Screen, then starts Input's frame. Meant as the
  /// engine's input sampler.
  void PumpEvents();
  bool QuitRequested() const { return quit_; }

  /// Shows the frame. The frame rate is capped by the caller's FrameLimiter as well.
  void Present();

  void SetFullscreen(bool fullscreen);
  bool IsFullscreen() const;
  SDL_Window* Window() const { return window_; }

 private:
  void RefreshSizes();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SdlEventTranslator translator_;
  bool quit_ = false;
  bool videoStarted_ = false;
};

}  // namespace engine
