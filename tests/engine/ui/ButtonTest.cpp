/*
 * Presses buttons in three ways, by handler name, by tap and by holding the pointer, and counts
 * the callbacks. Taps and pointer events are queued input that takes effect when a frame runs,
 * whereas Press calls the handler at once.
 */
#include "UiTestSupport.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace engine::test {
namespace {

class ButtonTest : public UiTest {
 protected:
  Button& MakeButton(Node& parent, const std::string& name, Vec2 position, int& presses) {
    RectTransform& rt = MakeRect(parent, name, position, {300, 150});
    rt.GetNode().AddComponent<UiImage>();
    auto* button = rt.GetNode().AddComponent<Button>();
    // The callback keeps a reference to the caller's counter, so the counter must outlive any
    // press.
    button->Bind(name, [&presses] { ++presses; });
    return *button;
  }
};

TEST_F(ButtonTest, FindsTheShownButtonByItsHandlerName) {
  Canvas* canvas = MakeCanvas();
  Node* screen = Node::Create("StartScreen", &canvas->GetNode());
  RectTransform::Of(*screen).SetAnchors({0, 0}, {1, 1});
  int play = 0, quit = 0;
  Button& playButton = MakeButton(*screen, "StartScreen.Play", {0, 0}, play);
  // Placed 300 units lower; with a height of 150 the two buttons do not overlap.
  MakeButton(*screen, "StartScreen.Quit", {0, -300}, quit);

  std::string error;
  EXPECT_EQ(Button::FindActive("StartScreen.Play", &error), &playButton);
  ASSERT_TRUE(Button::FindActive("StartScreen.Play")->Press());
  EXPECT_EQ(play, 1);
  EXPECT_EQ(quit, 0);

  EXPECT_EQ(Button::FindActive("StartScreen.Missing", &error), nullptr);
  EXPECT_NE(error.find("StartScreen.Missing"), std::string::npos);

  screen->SetActive(false);  // a hidden screen hides its buttons
  EXPECT_EQ(Button::FindActive("StartScreen.Play", &error), nullptr);
  screen->SetActive(true);
  playButton.SetEnabled(false);
  EXPECT_EQ(Button::FindActive("StartScreen.Play", &error), nullptr);
}

TEST_F(ButtonTest, ATapClicksOnceAndANonInteractableButtonDoesNothing) {
  Canvas* canvas = MakeCanvas();
  int presses = 0;
  Button& button = MakeButton(canvas->GetNode(), "Hud.Pause", {0, 0}, presses);
  Tap({540, 960});
  EXPECT_EQ(presses, 1);

  button.SetInteractable(false);
  Tap({540, 960});
  // Starts after the ignored tap, so the warning found below comes from Press.
  LogCapture log;
  EXPECT_FALSE(button.Press());
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Hud.Pause"));
}

TEST_F(ButtonTest, HoldingDarkensItsGraphicUntilRelease) {
  Canvas* canvas = MakeCanvas();
  int presses = 0;
  Button& button = MakeButton(canvas->GetNode(), "Menu.Go", {0, 0}, presses);
  auto* image = button.GetNode().GetComponent<UiImage>();
  Input::QueuePointerDown({540, 960});
  // The pointer is still down after this frame, so the colour is read in the middle of the press.
  Frame();
  EXPECT_LT(image->DrawColor().r, 1.0f);
  Input::QueuePointerUp({540, 960});
  Frame();
  // The release restores the exact colour and also counts as the click.
  EXPECT_EQ(image->DrawColor(), Color::White());
  EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace engine::test
