#pragma once
#include <cstdint>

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
  /// (they differ on high-density displays).
  void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

  PlatformAction Translate(const SDL_Event& event);

 private:
  struct PixelPoint {
    float x, y;
  };
  PixelPoint FromWindow(int x, int y) const;
  PixelPoint FromNormalised(float x, float y) const;
  PlatformAction TranslateWindowEvent(const SDL_Event& event);
  PlatformAction TranslateKey(const SDL_Event& event);

  int windowWidth_ = 1, windowHeight_ = 1;
  int pixelWidth_ = 1, pixelHeight_ = 1;
  bool fingerDown_ = false;
  int64_t finger_ = 0;
};

}  // namespace engine
