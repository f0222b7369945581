/*
 * Opens a modal dialog over a large button and checks who receives each input. The fixture counts
 * the button's presses, both answers and dismissals separately, so a test can tell that exactly
 * one of them reacted. A dialog ends by an answer, by the back key or by a tap on the shade around
 * it, and after that Dialog::Current is null.
 */
#include <nlohmann/json.hpp>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dialog.h"
#include "engine/ui/UiEventSystem.h"

namespace engine::test {
namespace {

/// Reads the back key the way game screens do.
class BackKeyReader : public Component {
 public:
  int seen = 0;

 protected:
  void Update() override {
    if (UiEventSystem::GetBackKeyDown()) ++seen;
  }
};

class DialogTest : public UiTest {
 protected:
  void SetUp() override {
    // The base set-up runs first, before any canvas is made.
    UiTest::SetUp();
    Canvas* canvas = MakeCanvas();
    // Large and centred, so it lies under the middle of the screen, where the tests tap while the
    // dialog is open.
    RectTransform& rt = MakeRect(canvas->GetNode(), "Play", {0, 0}, {600, 600});
    rt.GetNode().AddComponent<UiImage>();
    rt.GetNode().AddComponent<Button>()->Bind("StartScreen.Play", [this] { ++playPresses; });
  }
  Dialog* OpenQuitDialog() {
    return Dialog::Open({.title = "Grainfall",
                         .message = "Quit game?",
                         .buttons = {{"YES", [this] { ++yes; }}, {"NO", [this] { ++no; }}},
                         .onDismiss = [this] { ++dismissed; }});
  }
  int playPresses = 0, yes = 0, no = 0, dismissed = 0;
};

TEST_F(DialogTest, BlocksTheButtonUnderItUntilAnswered) {
  OpenQuitDialog();
  Tap({540, 960});
  EXPECT_EQ(playPresses, 0);
  std::string error;
  EXPECT_EQ(Button::FindActive("StartScreen.Play", &error), nullptr);
  EXPECT_NE(error.find("dialog"), std::string::npos);

  EXPECT_TRUE(Dialog::Answer("YES"));
  // The first answer closed the dialog, so there is nothing left to answer and the count stays at
  // 1.
  EXPECT_FALSE(Dialog::Answer("YES"));
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(no, 0);
  EXPECT_EQ(dismissed, 0);
  Frame();
  Tap({540, 960});
  EXPECT_EQ(playPresses, 1);
}

TEST_F(DialogTest, ItsButtonsAnswerByTapAndByName) {
  OpenQuitDialog();
  // Runs a frame before the button's rectangle is read for the tap.
  Frame();
  Button* noButton = Button::FindActive("Dialog.NO");
  ASSERT_NE(noButton, nullptr);
  RectTransform& rect = RectTransform::Of(noButton->GetNode());
  Tap(rect.GetScreenRect().Center());
  EXPECT_EQ(no, 1);
  EXPECT_EQ(Dialog::Current(), nullptr);

  OpenQuitDialog();
  ASSERT_NE(Button::FindActive("Dialog.YES"), nullptr);
  Button::FindActive("Dialog.YES")->Press();
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(playPresses, 0);
}

TEST_F(DialogTest, TheBackKeyDismissesItAndIsNotSeenByTheGame) {
  auto* reader = Node::Create("Reader")->AddComponent<BackKeyReader>();
  OpenQuitDialog();
  Input::QueueKeyDown(Key::Escape);
  Frame();
  EXPECT_EQ(dismissed, 1);
  // The dialog used up the key press, so a screen that polls the back key in the same frame does
  // not act on it too.
  EXPECT_EQ(reader->seen, 0);
  EXPECT_EQ(Dialog::Current(), nullptr);

  // The key has to go up before it can count as newly pressed. With no dialog open, the second
  // press reaches the reader.
  Input::QueueKeyUp(Key::Escape);
  Input::QueueKeyDown(Key::Escape);
  Frame();
  EXPECT_EQ(reader->seen, 1);
  EXPECT_EQ(dismissed, 1);
}

TEST_F(DialogTest, ATapBesideThePanelDismissesItButATapOnThePanelDoesNot) {
  OpenQuitDialog();
  Frame();
  Tap({540, 960});  // the panel's middle: no answer, the dialog stays
  EXPECT_NE(Dialog::Current(), nullptr);
  EXPECT_EQ(dismissed, 0);
  Tap({40, 40});  // the shade in a corner
  EXPECT_EQ(dismissed, 1);
  EXPECT_EQ(yes + no, 0);
  EXPECT_EQ(playPresses, 0);  // the tap went to the shade, not through it
  EXPECT_EQ(Dialog::Current(), nullptr);
}

TEST_F(DialogTest, TheSnapshotShowsTheOpenDialog) {
  // The entry is null while no dialog is open, and becomes null again right after the answer,
  // without a frame in between.
  EXPECT_TRUE(Engine::Get().BuildSnapshot()["dialog"].is_null());
  OpenQuitDialog();
  nlohmann::json dialog = Engine::Get().BuildSnapshot()["dialog"];
  EXPECT_EQ(dialog["title"], "Grainfall");
  EXPECT_EQ(dialog["message"], "Quit game?");
  // The labels keep the order in which the dialog was given them.
  EXPECT_EQ(dialog["buttons"], nlohmann::json::array({"YES", "NO"}));
  Dialog::Answer("NO");
  EXPECT_TRUE(Engine::Get().BuildSnapshot()["dialog"].is_null());
}

}  // namespace
}  // namespace engine::test
