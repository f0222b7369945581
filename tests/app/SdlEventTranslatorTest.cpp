// SDL events as the game sees them: y up from the bottom-left, touches as the pointer, one press per tap.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlEventTranslator.h"

namespace {

using engine::Input;
using engine::PlatformAction;

// Input and Screen hold static state that outlives a test, so Input is reset on both sides and a
// press left over from one test cannot count in the next.
class SdlEventTranslatorTest : public testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    translator_.SetSizes(540, 960, 1080, 1920);  // a high-density display: two pixels per point
  }
  // The focus test writes Screen::focused, which no Input reset touches, so it is put back here
  // for the tests that follow.
  void TearDown() override {
    Input::Reset();
    engine::Screen::focused = true;
  }
  static SDL_Event MouseButton(Uint32 type, Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  // SDL gives touch positions as fractions of the window, 0 to 1 with y from the top, unlike mouse
  // positions, which come in window points.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  engine::SdlEventTranslator translator_;
};

// x is 100 points * 2 = 200 pixels. SDL counts y from the top, so row 0 becomes 1920 - 1 - 0 =
// 1919.
TEST_F(SdlEventTranslatorTest, MousePositionsBecomePixelsWithYUp) {
  translator_.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 0, 100, 0));
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_FLOAT_EQ(Input::PointerPosition().x, 200);
  EXPECT_FLOAT_EQ(Input::PointerPosition().y, 1919);  // the top row
  EXPECT_EQ(engine::Screen::width, 1080);
  EXPECT_EQ(engine::Screen::height, 1920);
}

// The finger maps to 0.25 * 1080 = 270 and 1920 - 0.75 * 1920 = 480. The mouse event marks the
// same spot in points (135 * 2 = 270, and 720 * 2 = 1440 from the top) and differs from a real
// click by its SDL_TOUCH_MOUSEID.
TEST_F(SdlEventTranslatorTest, ATouchPressesOnceDespiteSdlsSyntheticMouseEvents) {
  translator_.Translate(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
  translator_.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 135, 720));
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_FLOAT_EQ(Input::PointerPosition().x, 270);
  EXPECT_FLOAT_EQ(Input::PointerPosition().y, 480);

  translator_.Translate(Finger(SDL_FINGERUP, 7, 0.25f, 0.75f));
  translator_.Translate(MouseButton(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 135, 720));
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetPointerUp());

  // The synthetic press alone must not press either.
  translator_.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 10, 10));
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetPointerDown());
  EXPECT_FALSE(Input::GetPointer());
}

// Finger 2 goes down and up while finger 1 is held. The pointer must stay at 0.5 * 1080 = 540
// rather than jump to 0.9 * 1080 = 972, and the lift of finger 2 must not read as a release.
TEST_F(SdlEventTranslatorTest, ASecondFingerIsIgnoredUntilTheFirstLifts) {
  translator_.Translate(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
  translator_.Translate(Finger(SDL_FINGERDOWN, 2, 0.9f, 0.1f));
  translator_.Translate(Finger(SDL_FINGERUP, 2, 0.9f, 0.1f));
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetPointer());
  EXPECT_FALSE(Input::GetPointerUp());
  EXPECT_FLOAT_EQ(Input::PointerPosition().x, 540);

  translator_.Translate(Finger(SDL_FINGERMOTION, 1, 0.0f, 1.0f));
  translator_.Translate(Finger(SDL_FINGERUP, 1, 0.0f, 1.0f));
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetPointerUp());
  EXPECT_FLOAT_EQ(Input::PointerPosition().x, 0);
  EXPECT_FLOAT_EQ(Input::PointerPosition().y, 0);  // the bottom edge
}

// Translate has two outlets: key presses go to Input, while the return value carries what the
// window's owner has to do. So Escape shows up in Input and returns None, and F11 returns
// ToggleFullscreen.
TEST_F(SdlEventTranslatorTest, KeysFocusAndWindowActions) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  EXPECT_EQ(translator_.Translate(key), PlatformAction::None);
  key.key.repeat = 1;
  key.key.keysym.sym = SDLK_SPACE;
  translator_.Translate(key);  // auto-repeat is not a new press
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyDown(engine::Key::Escape));
  EXPECT_FALSE(Input::GetKey(engine::Key::Space));

  // The event is reused, so the repeat flag is cleared to make F11 a new press.
  key.key.repeat = 0;
  key.key.keysym.sym = SDLK_F11;
  EXPECT_EQ(translator_.Translate(key), PlatformAction::ToggleFullscreen);

  SDL_Event window{};
  window.type = SDL_WINDOWEVENT;
  window.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  translator_.Translate(window);
  EXPECT_FALSE(engine::Screen::focused);
  window.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  translator_.Translate(window);
  EXPECT_TRUE(engine::Screen::focused);
  window.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  EXPECT_EQ(translator_.Translate(window), PlatformAction::Resized);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(translator_.Translate(quit), PlatformAction::Quit);
}

}  // namespace
