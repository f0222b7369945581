#include "UiTestSupport.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiEventSystem.h"

namespace engine::test {
namespace {

class UiEventSystemTest : public UiTest {
 protected:
  /// A raycast image with an event log, point-anchored at the canvas centre.
  EventLog& MakeTarget(Node& parent, const std::string& name, Vec2 position, Vec2 size) {
    RectTransform& rt = MakeRect(parent, name, position, size);
    rt.GetNode().AddComponent<UiImage>();
    return *rt.GetNode().AddComponent<EventLog>();
  }
};

using Events = std::vector<std::string>;

TEST_F(UiEventSystemTest, TheTopmostRaycastTargetTakesTheTapAndNonTargetsAreTransparent) {
  Canvas* canvas = MakeCanvas();
  // A spans x 340..740, B (drawn later, so on top) spans 440..840; both y 860..1060.
  EventLog& a = MakeTarget(canvas->GetNode(), "A", {0, 0}, {400, 200});
  EventLog& b = MakeTarget(canvas->GetNode(), "B", {100, 0}, {400, 200});
  RectTransform& overlay = MakeRect(canvas->GetNode(), "Overlay", {0, 0}, {1080, 1920});
  overlay.GetNode().AddComponent<UiImage>()->SetRaycastTarget(false);

  Tap({600, 960});
  EXPECT_EQ(a.events, Events{});
  EXPECT_EQ(b.events, (Events{"down", "up", "click", "exit"}));

  b.events.clear();
  Tap({380, 960});
  EXPECT_EQ(a.events, (Events{"down", "up", "click", "exit"}));
  EXPECT_EQ(b.events, Events{});

  // Once the overlay takes hits, it covers both.
  a.events.clear();
  overlay.GetNode().GetComponent<UiImage>()->SetRaycastTarget(true);
  Tap({600, 960});
  EXPECT_EQ(a.events, Events{});
  EXPECT_EQ(b.events, Events{});
}

TEST_F(UiEventSystemTest, AHigherSortingOrderCanvasIsOnTopWhateverTheHierarchy) {
  Canvas* front = MakeCanvas("Front");
  front->SetSortingOrder(5);
  Canvas* back = MakeCanvas("Back");
  EventLog& top = MakeTarget(front->GetNode(), "Top", {0, 0}, {200, 200});
  EventLog& under = MakeTarget(back->GetNode(), "Under", {0, 0}, {200, 200});
  Tap({540, 960});
  EXPECT_EQ(top.events, (Events{"down", "up", "click", "exit"}));
  EXPECT_EQ(under.events, Events{});
}

TEST_F(UiEventSystemTest, AClickNeedsTheReleaseOnThePressedElement) {
  Canvas* canvas = MakeCanvas();
  EventLog& a = MakeTarget(canvas->GetNode(), "A", {-200, 0}, {300, 300});
  EventLog& b = MakeTarget(canvas->GetNode(), "B", {200, 0}, {300, 300});
  Input::QueuePointerDown({340, 960});
  Frame();
  EXPECT_EQ(a.events, Events{"down"});
  Input::QueuePointerMove({740, 960});
  Frame();
  EXPECT_EQ(a.events, (Events{"down", "exit"}));
  Input::QueuePointerUp({740, 960});
  Frame();
  EXPECT_EQ(a.events, (Events{"down", "exit", "up"}));
  EXPECT_EQ(b.events, Events{"exit"});  // the pointer was lifted off it; B was never pressed
}

TEST_F(UiEventSystemTest, ExitComesWhenTheHeldPointerLeavesAndNotAgainOnRelease) {
  Canvas* canvas = MakeCanvas();
  EventLog& a = MakeTarget(canvas->GetNode(), "A", {0, 0}, {300, 300});
  Input::QueuePointerDown({540, 960});
  Frame();
  Input::QueuePointerMove({550, 970});  // still on it
  Frame();
  EXPECT_EQ(a.events, Events{"down"});
  Input::QueuePointerMove({100, 100});
  Frame();
  Input::QueuePointerMove({540, 960});  // back on it while held: a release here is a click
  Frame();
  Input::QueuePointerUp({540, 960});
  Frame();
  EXPECT_EQ(a.events, (Events{"down", "exit", "up", "click", "exit"}));
}

TEST_F(UiEventSystemTest, EventsBubbleToTheNearestHandlerAndMasksClipHits) {
  Canvas* canvas = MakeCanvas();
  RectTransform& view = MakeRect(canvas->GetNode(), "View", {0, 0}, {400, 400});
  view.GetNode().AddComponent<RectMask>();
  auto* handler = view.GetNode().AddComponent<EventLog>();
  RectTransform& content = MakeRect(view.GetNode(), "Content", {0, 300}, {400, 400});
  content.GetNode().AddComponent<UiImage>();  // no handler of its own: events go to View

  Tap({540, 1100});  // on the content and inside the view
  EXPECT_EQ(handler->events, (Events{"down", "up", "click", "exit"}));
  handler->events.clear();
  Tap({540, 1300});  // on the content but outside the view's mask
  EXPECT_EQ(handler->events, Events{});
  EXPECT_EQ(UiEventSystem::RaycastTopmost({540, 1300}), nullptr);
  EXPECT_EQ(UiEventSystem::RaycastTopmost({540, 1100}), content.GetNode().GetComponent<UiImage>());
}

TEST_F(UiEventSystemTest, HiddenElementsTakeNoEvents) {
  Canvas* canvas = MakeCanvas();
  EventLog& under = MakeTarget(canvas->GetNode(), "Under", {0, 0}, {300, 300});
  EventLog& over = MakeTarget(canvas->GetNode(), "Over", {0, 0}, {300, 300});
  over.GetNode().SetActive(false);
  Tap({540, 960});
  EXPECT_EQ(under.events, (Events{"down", "up", "click", "exit"}));
  EXPECT_EQ(over.events, Events{});
}

}  // namespace
}  // namespace engine::test
