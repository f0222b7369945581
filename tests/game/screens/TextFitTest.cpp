/*
 * Lays out the texts of the menus and the mode scenes in Chinese and in English and reports each
 * one that runs past its rect. GameFontMeasure answers the layout's questions with sizes from the
 * game font, so no frame has to be drawn. Overflows walks the loaded scene, hidden texts included,
 * and returns one line per fault. The tests switch the language before they load a scene, then
 * repeat the walk for screens that fill their texts only when shown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/Strings.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/TextRasterizer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPainter.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/UiEventSystem.h"
#include "modes/FeedingScene.h"
#include "modes/FootballScene.h"
#include "screens/AchievementsScreen.h"
#include "screens/LeaderboardScreen.h"
#include "tests/game/screens/ScreensFixture.h"

namespace grainfall::test {
namespace {

/// The game font's metrics, as the screen's painter measures them.
class GameFontMeasure final : public engine::TextMeasure {
 public:
  float LineWidth(std::string_view utf8, float size) override {
    return static_cast<float>(text.Measure(utf8, {.pixelSize = Pixels(size)}).width);
  }
  float LineHeight(float size) override {
    // "Hg" has both a tall letter and one that reaches below the baseline. If the font gives no
    // line height, 1.2 times the size stands in: 36 for size 30.
    const engine::TextMetrics m = text.Measure("Hg", {.pixelSize = Pixels(size)});
    return m.lineHeight > 0 ? static_cast<float>(m.lineHeight) : size * 1.2f;
  }
  engine::FontLibrary fonts;

 private:
  // Rounds to whole pixels and never goes below 1: 23.6 becomes 24, and 0.2 becomes 1.
  static int Pixels(float size) { return std::max(1, static_cast<int>(std::lround(size))); }
  engine::NullRenderDevice device{64, 64};
  // Takes the device and the fonts in its constructor, so both must be declared above it: members
  // are built in that order and destroyed in reverse.
  engine::TextRasterizer text{device, fonts};
};

/// The path of a node from its scene root ("Canvas/settings/resetButton/caption").
std::string PathOf(const engine::Node& node) {
  // Climbs from the node to the root and puts each parent's name in front.
  std::string path = node.GetName();
  for (const engine::Node* n = node.GetParent(); n != nullptr; n = n->GetParent()) path = n->GetName() + "/" + path;
  return path;
}

class TextFitTest : public ScreensFixture, public ::testing::WithParamInterface<Language> {
 protected:
  /// Every text of the loaded scene, shown or not, that runs past its rect: wider than the rect,
  /// or wrapped onto more lines than the rect is tall.
  std::vector<std::string> Overflows() {
    std::vector<std::string> faults;
    engine::Engine::Get().GetScene().ForEachComponent<engine::Text>(
        [&](engine::Text& t) {
          if (t.text().empty()) return;
          // The test screen is the canvas's own 1080 × 1920: one pixel per canvas unit.
          const engine::Vec2 box = t.Rect().rect().size;
          const engine::TextLines lines = t.LayOut(measure);
          const float widest = lines.widths.empty() ? 0 : *std::max_element(lines.widths.begin(), lines.widths.end());
          // Two units of slack, so that rounding in the measured widths is not reported as a
          // fault.
          const bool tooWide = widest > box.x + 2;
          // Height counts only for text on more than one line, with 15% slack: a rect 100 tall
          // accepts up to 115. A single line is judged by its width alone.
          const bool tooTall = lines.lines.size() > 1 && lines.Height() > box.y * 1.15f;
          if (tooWide || tooTall)
            faults.push_back(PathOf(t.GetNode()) + " \"" + t.text() + "\": " + std::to_string(int(widest)) + "x" +
                             std::to_string(int(lines.Height())) + " in " + std::to_string(int(box.x)) + "x" +
                             std::to_string(int(box.y)));
        },
        true);
    return faults;
  }
  GameFontMeasure measure;
};

TEST_P(TextFitTest, EveryTextOfTheMenusAndTheHudFitsItsRect) {
  ASSERT_TRUE(measure.fonts.Ready()) << "no CJK font: install fonts-wqy-microhei";
  // The switch comes before the scene is loaded, so that its texts are created in the language
  // under test.
  Strings::Switch(GetParam());
  Open(RT_None);
  for (const std::string& fault : Overflows()) ADD_FAILURE() << fault;
  // The screens whose texts are filled when they show, each opened and closed again.
  const std::pair<std::function<void()>, const char*> screens[] = {
      {[this] { Press("StartScreen.OpenSettings"); }, "GameSettings.CloseSettings"},
      {[this] { Press("StartScreen.OpenModes"); }, "Modes.CloseModes"},
      {[] { AchievementsScreen::OpenInScene(); }, "AchievementsScreen.Close"},
      {[] { LeaderboardScreen::OpenInScene(); }, "LeaderboardScreen.Close"}};
  for (const auto& [open, close] : screens) {
    // Adds the close button's name to each failure inside the loop, which tells the screens apart.
    SCOPED_TRACE(close);
    open();
    Frames(40);
    for (const std::string& fault : Overflows()) ADD_FAILURE() << fault;
    Press(close);
    // The closing must be finished before the next round, because a button on the start screen can
    // be pressed only while it is active.
    Frames(40);
  }
}

TEST_P(TextFitTest, EveryTextOfTheModeScenesFitsItsRect) {
  ASSERT_TRUE(measure.fonts.Ready()) << "no CJK font: install fonts-wqy-microhei";
  Strings::Switch(GetParam());
  MainSceneScreens::Install();
  RegisterGameScenes(CornLevels(OneSeed()));
  // The physics and UI event systems are installed before either mode scene is loaded.
  engine::PhysicsSystem::Install();
  engine::UiEventSystem::Install();
  ASSERT_TRUE(FeedingScene::Register());
  ASSERT_TRUE(FootballScene::Register([] { return std::string(); }));
  for (const char* scene : {FeedingScene::kName, FootballScene::kName}) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(engine::Engine::Get().LoadSceneNow(scene));
    // Lets the scene run for a while, so that texts set during its first frames are measured as
    // well.
    Frames(30);
    for (const std::string& fault : Overflows()) ADD_FAILURE() << fault;
  }
}

// Both tests run once per language, and the suffix "zh" or "en" in the test name shows which one
// failed.
INSTANTIATE_TEST_SUITE_P(Languages, TextFitTest, ::testing::Values(Language::Chinese, Language::English),
                         [](const auto& info) { return info.param == Language::Chinese ? "zh" : "en"; });

}  // namespace
}  // namespace grainfall::test
