/*
 * Gives the UI tests a shared fixture, a recording event handler and a rect comparison. The
 * engine, input and screen are global state, so UiTest resets them before and after each test.
 * Tests queue pointer input, run a frame and then read what EventLog collected, or set up rects
 * and compare what they resolve to.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine::test {

/// A fresh engine with a 1080×1920 screen whose frames sample the queued input.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    Input::Reset();
    Screen::width = 1080;
    Screen::height = 1920;
    Engine::Get().SetInputSampler([] { Input::BeginFrame(); });
  }
  void TearDown() override {
    // A test may change the screen size, so it is put back for whichever test follows in the
    // process.
    Engine::Get().Reset();
    Input::Reset();
    Screen::width = 1080;
    Screen::height = 1920;
  }

  static void Frame() { Engine::Get().RunFrame(1.0 / 60.0); }
  static void Tap(Vec2 p) {
    // Press and release go into the same frame, so the whole tap is over when this returns.
    Input::QueuePointerDown(p);
    Input::QueuePointerUp(p);
    Frame();
  }

  static Canvas* MakeCanvas(const std::string& name = "Canvas") {
    return Node::Create(name)->AddComponent<Canvas>();
  }
  /// A child rect with a point anchor at the parent's centre.
  static RectTransform& MakeRect(Node& parent, const std::string& name, Vec2 position, Vec2 size) {
    // Anchors and pivot stay at their defaults, the centre: a position of {100, 0} on the canvas
    // puts the rect's centre at (640, 960).
    RectTransform& rt = RectTransform::Of(*Node::Create(name, &parent));
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
  }
};

/// Records the pointer events it receives, by name.
class EventLog : public Component, public PointerHandler {
 public:
  // Grows in order of arrival until the test clears it.
  std::vector<std::string> events;
  void OnPointerDown(const PointerEvent&) override { events.push_back("down"); }
  void OnPointerUp(const PointerEvent&) override { events.push_back("up"); }
  void OnPointerExit(const PointerEvent&) override { events.push_back("exit"); }
  void OnPointerClick(const PointerEvent&) override { events.push_back("click"); }
};

inline void ExpectRect(const UiRect& actual, Vec2 min, Vec2 size, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.min.x, min.x, tolerance);
  EXPECT_NEAR(actual.min.y, min.y, tolerance);
  EXPECT_NEAR(actual.size.x, size.x, tolerance);
  EXPECT_NEAR(actual.size.y, size.y, tolerance);
}

}  // namespace engine::test
