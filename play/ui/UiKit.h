#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/Phrase.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"

namespace engine {
class Button;
class RectTransform;
class SkeletonData;
class Text;
class UiImage;
}  // namespace engine

namespace grainfall {

/// The builders every screen and the HUD lay their interface out with, on the 1080 × 1920
/// canvas: placed rects, pictures, captions, buttons (each with the press shrink) and rigs.
/// Positions and sizes are in canvas units, y up.
class UiKit {
 public:
  /// Where a rect hangs in its parent: anchor point (fractions of the parent) and its pivot.
  struct Place {
    engine::Vec2 anchor{0.5f, 0.5f};
    engine::Vec2 position{};
    engine::Vec2 size{100, 100};
    engine::Vec2 pivot{0.5f, 0.5f};
  };

  // --- rects ---
  /// A node with a RectTransform placed at one anchor point.
  static engine::Node* Rect(const std::string& name, engine::Node* parent, const Place& place);
  /// A node placed by a point anchor (0..1 of the parent) with its pivot at the centre.
  static engine::Node* Anchored(const std::string& name, engine::Node* parent, engine::Vec2 anchor,
                                engine::Vec2 position, engine::Vec2 size);
  /// A node of that size centred at `position` from its parent's centre.
  static engine::Node* Centred(const std::string& name, engine::Node* parent, engine::Vec2 position, engine::Vec2 size);
  /// A node stretched over its whole parent.
  static engine::Node* Stretch(const std::string& name, engine::Node* parent);
  /// Makes a screen node ready for UI: stretched over the canvas it lies in, or, when no node
  /// above it is a canvas yet, a canvas of its own (the 1080 × 1920 reference).
  static void ScreenRoot(engine::Node& node);
  static engine::RectTransform& RectOf(engine::Node& node);

  // --- the interface frame ---
  /// A node stretched over `screen` inside the interface margins (kept by a UI on it: clear of
  /// the ad bar at the bottom, and of the notch as well on very tall screens). A screen's pieces
  /// hang from its frame; only full-screen backdrops lie outside it.
  static engine::Node* Frame(engine::Node& screen);
  /// The band at the top of every frame that the coin bar takes: titles and headers hang below it.
  static constexpr float kTopBand = 150;
  /// The coin bar's size and the place of its centre from the frame's upper-right corner.
  static constexpr engine::Vec2 kCoinBarSize{360, 117};
  static constexpr engine::Vec2 kCoinBarOffset{-195, -72};
  /// The band at the bottom of a frame that the corner buttons (back, video gift) take.
  static constexpr float kBottomBand = 230;

  // --- pictures ---
  /// A picture of `look` ("" = flat colour) on the node; taps go through it.
  static engine::UiImage* Image(engine::Node& node, const std::string& look, engine::Color color = engine::Color::White());
  /// A picture that takes the taps landing on it (backdrops, banners over the scene).
  static engine::UiImage* Backing(engine::Node& node, const std::string& look);

  // --- texts ---
  /// A menu caption: shrinks to fit its rect (down to half its size), outlined in the menus' ink.
  static engine::Text* Label(engine::Node& node, const std::string& text, float size,
                             engine::Color color = engine::Color::White(), float outline = 0);
  /// A Label on a child filling the node.
  static engine::Text* Caption(engine::Node& node, const std::string& text, float size,
                               engine::Color color = engine::Color::White(), float outline = 0);
  /// A HUD caption on one line, outlined in the HUD's ink.
  static engine::Text* LineLabel(engine::Node& node, const std::string& text, float size,
                                 engine::Color color = engine::Color::White(), float outline = 6);
  /// A banner title: white, centred, shrinking to fit, with an art-ink outline 8 % of its size.
  static engine::Text* Title(engine::Node& node, const std::string& text, float size);
  /// The same captions showing a phrase of the string tables, in the language in use and again
  /// in the next one when the player switches (LocalizedText). Every word a player reads comes
  /// through these; the plain-text forms are for numbers and names.
  static engine::Text* Label(engine::Node& node, const Phrase& phrase, float size,
                             engine::Color color = engine::Color::White(), float outline = 0);
  static engine::Text* Caption(engine::Node& node, const Phrase& phrase, float size,
                               engine::Color color = engine::Color::White(), float outline = 0);
  static engine::Text* LineLabel(engine::Node& node, const Phrase& phrase, float size,
                                 engine::Color color = engine::Color::White(), float outline = 6);
  static engine::Text* Title(engine::Node& node, const Phrase& phrase, float size);
  /// Sets the text of the Text on the node (nothing without one): a phrase follows the language;
  /// a plain text (a number, a name) stays as it is, whatever the label showed before.
  static void SetText(engine::Node& node, const Phrase& phrase);
  static void SetText(engine::Node& node, const std::string& text);
  /// A day as the tables write it under `key` ("{year}-{month}-{day}"); the empty phrase for no
  /// day (0 or less seconds since the epoch). Local time.
  static Phrase Day(const std::string& key, int64_t secondsSinceEpoch);

  // --- buttons ---
  /// Makes the node a button drawn by `look` (a clear hit area for ""), running `handler` under
  /// the name `handlerName` ("StartScreen.Play"), shrinking while held.
  static engine::Button* Button(engine::Node& node, const std::string& look, const std::string& handlerName,
                                std::function<void()> handler);
  /// A new placed node made a Button.
  static engine::Node* Button(const std::string& name, engine::Node* parent, const Place& place, const std::string& look,
                              const std::string& handlerName, std::function<void()> handler);

  // --- rigs ---
  /// A rig drawn on a new node centred at `position`, `scale` canvas units per rig unit.
  static engine::Node* Rig(const std::string& name, engine::Node* parent, engine::Vec2 position,
                           std::shared_ptr<const engine::SkeletonData> rig, float scale = 1, std::string skin = "");
  /// Gives a RigView node the bird's rig on a child scaled so the bird (feet at its origin, about
  /// 3.7 rig units tall with its crest) stands on the bottom of the node's rect and fills its height.
  static void BirdRig(engine::Node& node, float rectHeight);

  /// Registers the game's looks with the render system's cache, when there is one (windowed and
  /// screenshot runs); headless runs draw nothing and need none.
  static void RegisterLooks();

  /// The outline inks: the HUD's plum, the menus' brown, the art's near-black.
  static constexpr engine::Color kHudInk = engine::Color::Hex(0x3a2448);
  static constexpr engine::Color kMenuInk = engine::Color::Hex(0x3a2a1e);
  static constexpr engine::Color kArtInk = engine::Color::Hex(0x2a1b2e);
};

}  // namespace grainfall
