/*
 * Turns one SDL event at a time into queued Input calls, a change of Screen focus, or a
 * PlatformAction that the caller has to carry out. Mouse positions are scaled by FromWindow and
 * touches by FromNormalised; both then pass through FromPixels, which shifts them into the
 * viewport and flips y. SetSizes supplies the sizes and viewport for this, so it has to run before
 * pointer events and again after each resize. The finger that owns the pointer is remembered
 * between calls.
 */
#include "engine/platform/SdlEventTranslator.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

Key FromSdlKey(SDL_Keycode code) {
  static constexpr std::pair<SDL_Keycode, Key> kNamed[] = {
      {SDLK_SPACE, Key::Space},   {SDLK_LEFT, Key::Left},          {SDLK_RIGHT, Key::Right},
      {SDLK_UP, Key::Up},         {SDLK_DOWN, Key::Down},          {SDLK_ESCAPE, Key::Escape},
      {SDLK_AC_BACK, Key::Escape}, {SDLK_RETURN, Key::Return},     {SDLK_KP_ENTER, Key::Return},
      {SDLK_BACKSPACE, Key::Backspace}, {SDLK_TAB, Key::Tab},      {SDLK_F11, Key::F11},
  };
  for (auto& [sdl, key] : kNamed)
    if (sdl == code) return key;
  // Letters and digits map by offset: SDLK_c is two past SDLK_a and becomes Key::A plus 2. Key
  // must therefore keep A to Z, and the ten digits from Num0, consecutive and in order.
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
  return Key::Unknown;
}

}  // namespace

// Raising sizes to at least 1 keeps FromWindow from dividing by zero when a window reports no
// size. The viewport is worked out only here, so a change through SetPillarbox has no effect until
// the next call.
void SdlEventTranslator::SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
  windowWidth_ = std::max(1, windowWidth);
  windowHeight_ = std::max(1, windowHeight);
  pixelWidth_ = std::max(1, pixelWidth);
  pixelHeight_ = std::max(1, pixelHeight);
  viewport_ = pillarbox_ ? GameViewport::Fit(pixelWidth_, pixelHeight_) : ViewportRect{0, 0, pixelWidth_, pixelHeight_};
  Screen::width = viewport_.width;
  Screen::height = viewport_.height;
}

SdlEventTranslator::PixelPoint SdlEventTranslator::FromWindow(int x, int y) const {
  // A window 540 units wide drawn with 1080 pixels gives a factor of 2, so x 100 becomes pixel
  // 200.
  float sx = static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth_);
  float sy = static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight_);
  return FromPixels(static_cast<float>(x) * sx, static_cast<float>(y) * sy);
}

SdlEventTranslator::PixelPoint SdlEventTranslator::FromNormalised(float x, float y) const {
  // A touch is a point of the surface, not a pixel: the bottom edge is 0.
  const PixelPoint p = FromPixels(std::clamp(x, 0.0f, 1.0f) * static_cast<float>(pixelWidth_),
                                  std::clamp(y, 0.0f, 1.0f) * static_cast<float>(pixelHeight_));
  // FromPixels subtracts 1 so that the last pixel row is 0; a touch needs that 1 back. With a full
  // viewport 1920 high, a touch at y 1.0 is pixel 1920, which becomes -1 there and 0 here.
  return {p.x, p.y + 1.0f};
}

// With the viewport at x 420, y 0 and 1080 high, pixel (420, 0) becomes (0, 1079) and pixel (400,
// 1079) becomes (-20, 0). Positions on a bar are passed on unclamped.
SdlEventTranslator::PixelPoint SdlEventTranslator::FromPixels(float x, float y) const {
  // Within the game's part of the window, y up from its bottom; a press on a bar lies outside.
  return {x - static_cast<float>(viewport_.x), static_cast<float>(viewport_.y + viewport_.height) - 1.0f - y};
}

PlatformAction SdlEventTranslator::Translate(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: return PlatformAction::Quit;
    case SDL_WINDOWEVENT: return TranslateWindowEvent(e);
    case SDL_KEYDOWN:
    case SDL_KEYUP: return TranslateKey(e);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Presses and releases of other buttons are both dropped, so Input gets no release without
      // its press.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return PlatformAction::None;
      PixelPoint p = FromWindow(e.button.x, e.button.y);
      if (e.type == SDL_MOUSEBUTTONDOWN) Input::QueuePointerDown({p.x, p.y});
      else Input::QueuePointerUp({p.x, p.y});
      return PlatformAction::None;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return PlatformAction::None;
      PixelPoint p = FromWindow(e.motion.x, e.motion.y);
      Input::QueuePointerMove({p.x, p.y});
      return PlatformAction::None;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return PlatformAction::None;
      float lines = static_cast<float>(e.wheel.y);
      // SDL reports opposite signs under flipped ("natural") scrolling; negating makes a flipped
      // -1 arrive as 1, as on an ordinary wheel.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) lines = -lines;
      Input::QueueWheel(lines);
      return PlatformAction::None;
    }
    case SDL_FINGERDOWN: {
      if (fingerDown_) return PlatformAction::None;  // one-touch game: a second finger is ignored
      fingerDown_ = true;
      finger_ = e.tfinger.fingerId;
      PixelPoint p = FromNormalised(e.tfinger.x, e.tfinger.y);
      Input::QueuePointerDown({p.x, p.y});
      return PlatformAction::None;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Lifting a second finger must not release the pointer. If the owner lifts first, the finger
      // still down stays ignored, since only a new SDL_FINGERDOWN can claim the pointer.
      if (!fingerDown_ || e.tfinger.fingerId != finger_) return PlatformAction::None;
      PixelPoint p = FromNormalised(e.tfinger.x, e.tfinger.y);
      if (e.type == SDL_FINGERMOTION) {
        Input::QueuePointerMove({p.x, p.y});
      } else {
        fingerDown_ = false;
        Input::QueuePointerUp({p.x, p.y});
      }
      return PlatformAction::None;
    }
    default: return PlatformAction::None;
  }
}

PlatformAction SdlEventTranslator::TranslateWindowEvent(const SDL_Event& e) {
  switch (e.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: Screen::focused = true; return PlatformAction::None;
    case SDL_WINDOWEVENT_FOCUS_LOST: Screen::focused = false; return PlatformAction::None;
    // The new size is not read here: the caller answers Resized by calling SetSizes.
    case SDL_WINDOWEVENT_SIZE_CHANGED: return PlatformAction::Resized;
    case SDL_WINDOWEVENT_CLOSE: return PlatformAction::Quit;
    default: return PlatformAction::None;
  }
}

PlatformAction SdlEventTranslator::TranslateKey(const SDL_Event& e) {
  // A held key sends repeated key-downs; dropping them leaves one queued press per physical press.
  if (e.key.repeat != 0) return PlatformAction::None;
  Key key = FromSdlKey(e.key.keysym.sym);
  // F11 is kept from Input altogether. Only its press toggles, as acting on the release too would
  // switch straight back.
  if (key == Key::F11) return e.type == SDL_KEYDOWN ? PlatformAction::ToggleFullscreen : PlatformAction::None;
  if (key == Key::Unknown) return PlatformAction::None;
  if (e.type == SDL_KEYDOWN) Input::QueueKeyDown(key);
  else Input::QueueKeyUp(key);
  return PlatformAction::None;
}

}  // namespace engine
