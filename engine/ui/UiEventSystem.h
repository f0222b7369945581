#pragma once
#include <functional>
#include <vector>
#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Component;
class Graphic;
class RenderSystem;
class UiPainter;

/// Runs the UI each frame: before any Update (step 3 of the frame) it lays out the canvases,
/// lets an open dialog take the back key and routes the pointer to PointerHandlers; at render
/// time (step 8) it draws every canvas, lowest sorting order first, through its painter.
class UiEventSystem : public EngineSystem {
 public:
  UiEventSystem();
  ~UiEventSystem() override;

  /// The engine's UI system, added to the engine (with the "dialog" and "toast" snapshot
  /// sections) when missing, and drawn by the render system when there is one. Canvases call it
  /// when they wake; the app calls it once its RenderSystem is added.
  static UiEventSystem& Install();
  /// Draws the canvases as the render system's screen pass (after every camera, before the frame
  /// is presented), through a painter on its device, looks and text. Once per render system.
  void ConnectRenderer(RenderSystem& renderer);
  static constexpr int kScreenPassOrder = 0;

  /// The topmost raycast-target graphic under a screen pixel (drawn last, masks respected).
  static Graphic* RaycastTopmost(Vec2 screenPoint);
  /// The component that takes pointer events at that pixel: the first active PointerHandler on
  /// the topmost graphic's node or its parents; null when none (the event is then dropped).
  static Component* HandlerAt(Vec2 screenPoint);
  /// Is the pointer on a raycast target now (game code ignores such taps for world input)?
  static bool IsPointerOverUi();
  /// The back key (Escape) went down this frame and no modal dialog or overlay took it.
  static bool GetBackKeyDown();
  /// An overlay over every screen (an ad) that answers the back key itself: each frame the key
  /// goes down, `takes` is asked first while `owner` lives and is active; when it answers true
  /// the key is taken and the screens below never see it.
  static void AddBackKeyTaker(Component& owner, std::function<bool()> takes);

  /// Replaces the painter (the render layer's one, or a test's). Never null.
  void SetPainter(std::unique_ptr<UiPainter> painter);
  UiPainter& Painter() { return *painter_; }

  /// Draws every canvas into the render device's current target. The Render hook calls it unless
  /// the renderer does so itself (to draw the UI before presenting the frame).
  void Draw();
  void SetDrawnByRenderer(bool drawnByRenderer) { drawnByRenderer_ = drawnByRenderer; }

  void AfterFixedSteps() override;
  void Render() override;
  void OnSceneUnloaded() override;

 private:
  static Component* HandlerFor(Graphic* hit);
  void TakeBackKey();
  void RoutePointer();
  void Send(const Ref<Component>& target, void (PointerHandler::*event)(const PointerEvent&));

  std::unique_ptr<UiPainter> painter_;
  Ref<Component> pressed_;
  Ref<Component> hovered_;
  Vec2 pressPosition_{};
  bool overUi_ = false;
  bool drawnByRenderer_ = false;
  RenderSystem* connected_ = nullptr;
  int64_t backKeyTakenFrame_ = -1;
  struct BackKeyTaker {
    Ref<Component> owner;
    std::function<bool()> takes;
  };
  static inline std::vector<BackKeyTaker> backKeyTakers_;
};

}  // namespace engine
