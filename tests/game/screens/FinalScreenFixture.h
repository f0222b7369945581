#pragma once
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dialog.h"
#include "screens/FinalScreen.h"
#include "screens/StorePage.h"
#include "tests/game/GameFixture.h"

namespace grainfall::test {

/// Levels ended on purpose, and the final screen they open.
class FinalScreenFixture : public GameFixture {
 public:
  /// One good seed under the beak (a strike wins) with short star times.
  static LevelSettings QuickWin() {
    LevelSettings s = OneSeed();
    s.timeFor3Stars = 0.5f;
    s.timeFor2Stars = 1;
    return s;
  }
  /// Saves the stars of one level ('0' everywhere else), as an install that has seen the update.
  static void SaveStars(int level, int stars) {
    std::string text(Gameplay::levelsCount, '0');
    text[static_cast<size_t>(level)] = static_cast<char>('0' + stars);
    engine::Prefs::SetString("stars", text);
    engine::Prefs::SetInt("update04Shown", 1);
  }

  /// Wins `level` with 3, 2 or 1 stars (the strike comes after the star times it must miss) and
  /// runs until the final screen has been laid out.
  void Win(int level, int stars) {
    PlayLevel(CornLevels(QuickWin()), level);
    Seconds(stars == 3 ? 0 : stars == 2 ? 0.7 : 1.3);
    Strike();
    WaitForFinalScreen();
  }
  /// Fails `level` (a bad seed with every good seed left: no revive) and runs to the final screen.
  void Fail(int level) {
    PlayLevel(CornLevels(Ring(24, 4)), level);
    ASSERT_TRUE(StrikeWhen(Is("Bad")));
    WaitForFinalScreen();
  }
  void WaitForFinalScreen() {
    for (int i = 0; i < 60 * 5 && !Final()["visible"].get<bool>(); ++i) Frames(1);
    ASSERT_TRUE(Final()["visible"].get<bool>()) << "the final screen never opened";
    Frames(1);  // its first frame of its own
  }

  nlohmann::json Final() const { return Section("finalScreen"); }
  static FinalScreen& Screen() { return *engine::Engine::Get().FindComponent<FinalScreen>(true); }
  /// Clicks the shown button bound to that handler name.
  static void Press(const std::string& handler) {
    engine::Button* button = engine::Button::FindActive(handler);
    ASSERT_NE(button, nullptr) << handler << " is not shown";
    button->Press();
  }
};

}  // namespace grainfall::test
