#pragma once
#include <cstdint>

#include "engine/render/GameViewport.h"

union SDL_Event;

namespace engine {

/// What the window loop must do about an event besides feeding Input.
enum class PlatformAction { None, Quit, ToggleFullscreen, Resized };

/// Turns SDL events into engine::Input events, engine::Screen size and focus.
/// Pointer positions become screen pixels with y up from the bottom-left. Touches act as the
/// pointer (the first finger down owns it); SDL's synthetic mouse events for touches are dropped
/// so one tap is one press.
class SdlEventTranslator {
 public:
  /// The window's size in SDL window coordinates and the size of what is drawn in pixels
  /// (they differ on high-density displays). The game's Screen becomes the part of the window
  /// it draws into (GameViewport), and pointer positions are given within that part.
  void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

  /// A wider window keeps the game in a 9:16 column (as a pillarboxing render device draws it).
  void SetPillarbox(bool pillarbox) { pillarbox_ = pillarbox; }

  PlatformAction Translate(const SDL_Event& event);

 private:
  struct PixelPoint {
    float x, y;
  };
  PixelPoint FromWindow(int x, int y) const;
  PixelPoint FromNormalised(float x, float y) const;
  /// Window pixels (y down) to the game's screen pixels (y up).
  PixelPoint FromPixels(float x, float y) const;
  PlatformAction TranslateWindowEvent(const SDL_Event& event);
  PlatformAction TranslateKey(const SDL_Event& event);

  int windowWidth_ = 1, windowHeight_ = 1;
  int pixelWidth_ = 1, pixelHeight_ = 1;
  ViewportRect viewport_;
  bool pillarbox_ = false;
  bool fingerDown_ = false;
  int64_t finger_ = 0;
};

}  // namespace engine
