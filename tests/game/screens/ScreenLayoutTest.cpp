/*
 * Drives the real game scenes to one screen at a time and checks, from node rects rather than
 * pixels, that named pieces keep apart, stay inside their frames and hold their texts. A table of
 * cases supplies an opener and the pairs of node paths to compare; the parameterized test picks
 * one by index, runs the opener, lets the frames settle and then measures. Paths are resolved to
 * nodes, and both interface pieces and world sprites are brought to canvas units so that they can
 * be compared. Window size, language and online services are global state, so they are set before
 * a scene is opened. A second, smaller test resizes the window under a loaded scene and checks the
 * margins of the interface frame.
 */
#include <cmath>
#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/OnlineManagerPort.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Screen.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RenderUiPainter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "modes/FeedingScene.h"
#include "modes/FootballScene.h"
#include "play/level/LevelCatalog.h"
#include "screens/OnlinePort.h"
#include "services/OnlineManager.h"
#include "services/OnlineServices.h"
#include "services/ads/HouseAdOverlay.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/game/screens/FinalScreenFixture.h"

namespace grainfall::test {
namespace {

using engine::Node;
using engine::UiRect;

/// A window shape: 9:16 and the taller phones (the test device is half the phone's pixels).
struct LayoutShape {
  const char* name;
  // Written straight into engine::Screen and used as the size of the test device. The canvas stays
  // 1080 wide whatever the window, so 540x960 is a canvas of 1080x1920 and 540x1170 one of
  // 1080x2340.
  int width, height;
};
/// The language the texts are measured in: their lengths differ.
struct LayoutLanguage {
  const char* name;
  Language language;
};

/// What must stay clear on one screen: pairs of pieces that may not meet, pieces that must lie
/// inside others (or on the screen when the second is empty). Paths are node names from a named
/// node down ("skins/uiMargins/titleBar"); a path ending in '?' may be hidden, and is then skipped.
/// A path may also name a sprite of the world ("field"): it is measured where the camera shows it;
/// "Hazelnut/*" is everything of the world drawn under that node (sprites and rigs) as one rect.
struct LayoutCase {
  // Becomes the first part of the test's name, so it must differ from the other cases' names:
  // GoogleTest refuses two parameters with the same name. Spaces are fine, since LayoutCaseName
  // turns them into underscores.
  const char* screen;
  // Runs after SetUp, with the window size and language already in place, and must leave the
  // screen open and its fade finished. The class is only declared here, as its definition follows
  // below.
  std::function<void(class ScreenLayoutTest&)> open;
  std::vector<std::pair<std::string, std::string>> clear;
  std::vector<std::pair<std::string, std::string>> inside;
};

// The parameter holds the window shape, the language and an index into LayoutCases(). The helpers
// are public because the openers that call them are free functions and lambdas outside the class.
class ScreenLayoutTest : public FinalScreenFixture,
                         public ::testing::WithParamInterface<std::tuple<LayoutShape, LayoutLanguage, size_t>> {
 public:
  // The language and window size are set before the opener loads a scene, so the screens are built
  // with them from the start instead of having to adapt later.
  void SetUp() override {
    FinalScreenFixture::SetUp();
    Strings::Switch(std::get<1>(GetParam()).language);
    const LayoutShape shape = std::get<0>(GetParam());
    engine::Screen::width = shape.width;
    engine::Screen::height = shape.height;
    // The font measures the texts; nothing is drawn (the rects need no pixels), which keeps the
    // frames quick.
    auto device = engine::testkit::OpenTestDevice(shape.width, shape.height);
    // A failure here ends SetUp and skips the test body, but TearDown still runs. It then finds
    // both pointers null, which reset() accepts.
    ASSERT_NE(device, nullptr);
    fonts = std::make_unique<engine::RenderSystem>(std::move(device));
    engine::UiEventSystem::Install();
    // The painter is built from parts that belong to the render system, so it must not outlive it.
    measure = std::make_unique<engine::RenderUiPainter>(fonts->Device(), fonts->Looks(), fonts->Text());
    OnlineServices::Reset();
    OnlineManager::RegisterResource();
    app::OnlineManagerPort::Install();
  }
  // The painter goes before the render system it was built from. The window size is global, so it
  // is put back to 1080x1920 for whatever test runs next in this process.
  void TearDown() override {
    measure.reset();
    fonts.reset();
    FinalScreenFixture::TearDown();
    OnlineServices::Reset();
    OnlinePort::Set(nullptr);
    engine::Screen::width = 1080;
    engine::Screen::height = 1920;
  }

  /// Loads the main scene at a menu with some progress and coins, and lets the fade end.
  void OpenMenus(RestartType target) {
    // The saved values go in before Restart, so that the menu is built from them. The six-digit
    // coin sum gives the money bar a long text, which matters because many cases check that bar
    // against its neighbours.
    engine::Prefs::SetInt("lastLevelUnlocked", 45);
    engine::Prefs::SetInt("currentLevelNumber", 45);
    engine::Prefs::SetInt("coins", 123456);
    SaveStars(3, 3);
    MainSceneScreens::Install();
    RegisterGameScenes(CornLevels(OneSeed()));
    MainManager::Restart(target);
    Seconds(0.6);  // the fade in
  }
  void PressAndSettle(const std::string& handler) {
    Press(handler);
    Seconds(0.6);  // the fade out and in
  }
  /// Turns the mouse wheel down until the shown list rests at its end.
  void ScrollToTheEnd() {
    // A single turn has to cover the whole way, so it must be larger than the longest list
    // scrolled here. If a list outgrew it, the cases that look for the last cells would report
    // them outside the viewport.
    engine::Input::QueueWheel(-200);
    Frames(2);
  }
  /// The feeding mode opened from the main scene, its first flock in place.
  void OpenFeedingMode() {
    MainSceneScreens::Install();
    RegisterGameScenes(CornLevels(OneSeed()));
    engine::PhysicsSystem::Install();
    FeedingStages stages;
    // Four segments, one on each side of the middle: right at x 2.4, top at y 3.5, left at x -2.4
    // and bottom at y -4. The loop below adds as many zones, numbered 0 to 3.
    stages.segments = {{{2.4f, -1}, {2.4f, 1}}, {{1, 3.5f}, {-1, 3.5f}}, {{-2.4f, 1}, {-2.4f, -1}}, {{-1, -4}, {1, -4}}};
    for (int i = 0; i < 4; ++i) stages.zones.push_back({i, 1, 0});
    stages.levels.push_back({40, {0.5f, 0.5f}});
    // The stages are moved into the scene's registration, which has to come before the Restart
    // that opens the mode.
    FeedingScene::Register(std::move(stages));
    MainManager::Restart(RT_Feeding);
    Seconds(1.5);  // the fade in and the flock's arrival
  }
  /// The football mode opened from the main scene, its first try under way.
  void OpenFootballMode() {
    MainSceneScreens::Install();
    RegisterGameScenes(CornLevels(OneSeed()));
    // A failed ASSERT leaves only this method. The test body goes on to its checks, so failures
    // about pieces that are not shown may follow from this one.
    ASSERT_TRUE(FootballScene::Register([] { return std::string(); }));
    MainManager::Restart(RT_Football);
    Seconds(1);
  }
  /// Eight scores on the feeding leaderboard, to fill its rows.
  static void ReportScores() {
    // Gives 100, 200 and so on to 800, one score for each of row0 to row7, which the full
    // leaderboard case measures. The manager must already exist, so call this after a scene has
    // been opened.
    for (int score = 100; score <= 800; score += 100) OnlineManager::GetInstance()->ReportFeedingScore(score);
  }

  /// The node at a path of names from a screen of the main canvas (or from a kept node), or null.
  static Node* At(const std::string& path) {
    // The first name picks the starting node and the remaining names go down from it one child at
    // a time. A name that is not found ends the walk with null.
    std::stringstream parts(path);
    std::string name;
    std::getline(parts, name, '/');
    // The main canvas is asked first, so a screen there wins over a node of the same name that is
    // kept or lies elsewhere in the scene. Inactive nodes are found as well, so callers must check
    // for themselves whether the node is shown.
    Node* canvas = engine::Engine::Get().GetScene().FindIncludingInactive("Canvas");
    Node* node = canvas != nullptr ? canvas->FindChild(name) : nullptr;
    if (node == nullptr) node = engine::Engine::Get().KeptScene().FindIncludingInactive(name);
    if (node == nullptr) node = engine::Engine::Get().GetScene().FindIncludingInactive(name);
    while (node != nullptr && std::getline(parts, name, '/')) node = node->FindChild(name);
    return node;
  }
  /// The rect of a shown piece in canvas units; false (and a failure unless it may be hidden)
  /// when it is missing or hidden.
  static bool ShownRect(std::string path, UiRect& rect) {
    const bool optional = !path.empty() && path.back() == '?';
    if (optional) path.pop_back();
    const bool everything = path.size() > 2 && path.ends_with("/*");
    if (everything) path.resize(path.size() - 2);
    Node* node = At(path);
    // A missing or hidden node falls through to the check below, so it is reported, or skipped if
    // optional, like a plain path.
    if (everything && node != nullptr && node->IsActiveInHierarchy()) {
      rect = DrawnWorldRect(*node);
      return true;
    }
    if (node == nullptr || !node->IsActiveInHierarchy()) {
      if (!optional) ADD_FAILURE() << path << " is not shown";
      return false;
    }
    // A sprite renderer marks a piece of the world, which goes through the camera. Any other node
    // is taken as a canvas piece and must have a RectTransform.
    auto* sprite = node->GetComponent<engine::SpriteRenderer>();
    rect = sprite != nullptr ? ShownWorldRect(*node, *sprite) : engine::RectTransform::Of(*node).GetCanvasRect();
    return true;
  }
  /// A world sprite, unturned, where the scene's camera shows it, in canvas units.
  static UiRect ShownWorldRect(const Node& node, const engine::SpriteRenderer& sprite) {
    // Mirrored nodes have a negative scale. Without fabs the half size would turn negative and the
    // low and high corners would swap: a width of 2 at scale -1.5 must still give a half width of
    // 1.5.
    const engine::Vec3 scale3 = node.GetLossyScale();
    const engine::Vec2 centre = node.GetPosition().xy();
    const engine::Vec2 half{sprite.size.x * std::fabs(scale3.x) / 2, sprite.size.y * std::fabs(scale3.y) / 2};
    const engine::Vec2 low = WorldToCanvas(centre - half);
    return {low, WorldToCanvas(centre + half) - low};
  }
  /// Every sprite and rig shown under a node of the world, turned as drawn, where the camera
  /// shows it, as one rect in canvas units.
  static UiRect DrawnWorldRect(const Node& root) {
    // Starts inside out, so that the first point added replaces both ends.
    engine::Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    // Each point is turned and scaled by its own node before the camera is applied. Taking corners
    // one by one, instead of a centre and a half size, is what lets a turned sprite widen the rect
    // correctly.
    auto add = [&](const Node& node, engine::Vec2 local) {
      const engine::Vec2 at = WorldToCanvas(node.TransformPoint(local));
      low = {std::min(low.x, at.x), std::min(low.y, at.y)};
      high = {std::max(high.x, at.x), std::max(high.y, at.y)};
    };
    std::vector<engine::SpriteRenderer*> sprites;
    root.GetComponentsInChildren(sprites, false);
    for (const engine::SpriteRenderer* sprite : sprites)
      for (engine::Vec2 corner : sprite->LocalCorners()) add(sprite->GetNode(), corner);
    std::vector<engine::SkeletonAnimation*> rigs;
    root.GetComponentsInChildren(rigs, false);
    std::vector<engine::SlotDrawable> drawn;
    for (const engine::SkeletonAnimation* rig : rigs) {
      // The buffer is shared between rigs. Slots left from the previous rig would otherwise be
      // placed again with this rig's node and stretch the rect.
      drawn.clear();
      rig->CollectDrawables(drawn);
      for (const engine::SlotDrawable& slot : drawn) {
        // A region is a plain quad and is measured by its corners; the other attachment types are
        // measured by their list of points.
        if (slot.type == engine::Attachment::Type::Region)
          for (engine::Vec2 corner : slot.corners) add(rig->GetNode(), corner);
        else
          for (engine::Vec2 point : slot.points) add(rig->GetNode(), point);
      }
    }
    return {low, high - low};
  }
  // The camera answers in window pixels, and dividing by the canvas scale gives canvas units. In a
  // window 540 wide the scale is 0.5, so pixel 270 becomes 540, the middle of the canvas. The
  // scene must hold both named nodes, as their pointers are used directly.
  static engine::Vec2 WorldToCanvas(engine::Vec2 world) {
    engine::Scene& scene = engine::Engine::Get().GetScene();
    const auto* camera = scene.FindIncludingInactive("Main Camera")->GetComponent<engine::Camera>();
    const float scale = scene.FindIncludingInactive("Canvas")->GetComponent<engine::Canvas>()->ScaleFactor();
    return camera->WorldToScreen(world) / scale;
  }
  /// A level of the shipped table, played.
  void PlayShippedLevel(int level) {
    ASSERT_TRUE(RegisterGameScenes());
    // Reads the levels from the data folder, so the cases using this depend on the shipped table,
    // unlike those that build their own rings.
    std::optional<std::vector<LevelEntry>> levels = LevelCatalog::LoadFromDataFolder();
    ASSERT_TRUE(levels.has_value());
    PlayLevel(std::move(*levels), level);
  }
  UiRect CanvasArea() const {
    const float height = 1080.0f * static_cast<float>(engine::Screen::height) / static_cast<float>(engine::Screen::width);
    return {{0, 0}, {1080, height}};
  }
  static bool Inside(const UiRect& inner, const UiRect& outer) {
    // Half a canvas unit of slack absorbs rounding: against a frame ending at 1080, a piece ending
    // at 1080.4 passes and one ending at 1080.6 fails.
    constexpr float e = 0.5f;
    return inner.min.x >= outer.min.x - e && inner.min.y >= outer.min.y - e && inner.Max().x <= outer.Max().x + e &&
           inner.Max().y <= outer.Max().y + e;
  }
  // Gives the range on x and then on y, so a 9:16 screen reads [0..1080 x 0..1920] in a failure
  // message.
  static std::string Describe(const UiRect& r) {
    std::ostringstream out;
    out << "[" << r.min.x << ".." << r.Max().x << " x " << r.min.y << ".." << r.Max().y << "]";
    return out.str();
  }

  void ExpectClear(const std::string& a, const std::string& b) {
    UiRect ra, rb;
    // Nothing is compared when a piece is not shown. ShownRect has already recorded a failure by
    // then, unless the path was optional.
    if (!ShownRect(a, ra) || !ShownRect(b, rb)) return;
    const UiRect overlap = UiRect::Intersect(ra, rb);
    // Two rects meet only if they overlap on both axes, so being clear on one is enough. Pieces
    // spanning 0..100 and 99.8..200 on x share 0.2 and count as clear, however much they share on
    // y.
    EXPECT_TRUE(overlap.size.x < 0.5f || overlap.size.y < 0.5f)
        << a << " " << Describe(ra) << " meets " << b << " " << Describe(rb);
  }
  void ExpectInside(const std::string& inner, const std::string& outer) {
    // The outer rect starts as the whole screen and is replaced only when an outer path is given.
    UiRect ri, ro = CanvasArea();
    if (!ShownRect(inner, ri) || (!outer.empty() && !ShownRect(outer, ro))) return;
    EXPECT_TRUE(Inside(ri, ro)) << inner << " " << Describe(ri) << " is not inside "
                                << (outer.empty() ? std::string("the screen") : outer) << " " << Describe(ro);
  }
  /// Every shown text under the node fits its rect as drawn, and a text broken into lines by its
  /// author is drawn in exactly those lines.
  void ExpectTextsFit(const std::string& root) {
    Node* node = At(root);
    ASSERT_NE(node, nullptr) << root;
    std::vector<engine::Text*> texts;
    node->GetComponentsInChildren(texts, false);
    for (engine::Text* text : texts) {
      if (text->text().empty()) continue;
      const engine::TextLines lines = text->LayOut(*measure);
      // Taken in window pixels, not in canvas units as in ShownRect, because it is compared
      // directly with the widths and heights the painter lays out.
      const UiRect box = engine::RectTransform::Of(text->GetNode()).GetScreenRect();
      if (box.size.x < 1 || box.size.y < 1) continue;  // scaled away (a banner before it pops in)
      // A layout without lines counts as zero wide; max_element on an empty list would return its
      // end, which must not be read.
      const float widest = lines.widths.empty() ? 0 : *std::max_element(lines.widths.begin(), lines.widths.end());
      const std::string& name = text->GetNode().GetName();
      EXPECT_LE(widest, box.size.x + 1) << root << ": \"" << text->text() << "\" (" << name << ") runs out of its box";
      // The height gets 5% of slack on top of the pixel, so a box 40 high accepts lines up to 43.
      EXPECT_LE(lines.Height(), box.size.y * 1.05f + 1)
          << root << ": \"" << text->text() << "\" (" << name << ") runs out of its box";
      // One newline means two written lines. If the layout then yields three, a line was wrapped
      // because it was too wide, even if the result still fits the box. Texts without a newline
      // may wrap freely.
      const auto written = static_cast<size_t>(std::count(text->text().begin(), text->text().end(), '\n')) + 1;
      if (written > 1) {
        EXPECT_EQ(lines.lines.size(), written) << root << ": \"" << text->text() << "\" is broken apart";
      }
    }
  }

  // Declared before the painter, because members are destroyed in reverse order and the painter
  // has to go first.
  std::unique_ptr<engine::RenderSystem> fonts;
  std::unique_ptr<engine::RenderUiPainter> measure;
};

const std::string kCoins = "moneyBar/uiMargins/bar";
const std::string kNativeAd = "houseAds/native";

void OpenStart(ScreenLayoutTest& t) { t.OpenMenus(RT_None); }
void OpenLevelsAtTheEnd(ScreenLayoutTest& t) {
  t.OpenMenus(RT_Levels);
  t.ScrollToTheEnd();
}
void OpenSkinsAtTheEnd(ScreenLayoutTest& t) {
  t.OpenMenus(RT_Skins);
  t.ScrollToTheEnd();
}
// For screens reached by a button of the start screen: the handler is pressed only after the
// menu's own fade has ended.
void OpenFrom(ScreenLayoutTest& t, const char* handler) {
  t.OpenMenus(RT_None);
  t.PressAndSettle(handler);
}

// Builds the table afresh on each call: once for the number of cases, again for names and in the
// test itself. The order must therefore be the same every time, as an index is all that links a
// test to its case.
std::vector<LayoutCase> LayoutCases() {
  const std::string start = "startScreen/uiMargins/", levels = "levelScreen/uiMargins/", skins = "skins/uiMargins/",
                    modes = "modes/uiMargins/", final = "finalScreen/uiMargins/";
  std::vector<LayoutCase> cases;
  cases.push_back({"start", OpenStart,
                   {{kCoins, start + "title"}, {kCoins, start + "level"}, {start + "title", start + "level"},
                    {start + "stage/bird", start + "level"}, {start + "stage/bird", start + "play"}},
                   {{start + "title", ""}, {start + "achievements", ""}, {start + "settings", ""}}});
  cases.push_back({"levels", [](ScreenLayoutTest& t) { t.OpenMenus(RT_Levels); },
                   {{kCoins, levels + "viewport"}, {levels + "back", levels + "viewport"}},
                   {{levels + "viewport/content/top0", levels + "viewport"}, {levels + "back", ""}}});
  // Kept in a variable because the loop below still adds pairs to it; the push has to come after
  // that loop.
  LayoutCase end{"levels end", OpenLevelsAtTheEnd,
                 {{kCoins, levels + "viewport"}, {levels + "back", levels + "viewport"}},
                 {{levels + "viewport/content/level259", levels + "viewport"},
                  {levels + "viewport/content/level256", levels + "viewport"},
                  {levels + "viewport/content/top12", levels + "viewport"},
                  {levels + "viewport", ""}}};
  // Under the last block's header no header of an earlier block shows.
  for (int k = 0; k < 12; ++k)
    end.clear.emplace_back(levels + "viewport/content/top" + std::to_string(k) + "?", levels + "viewport");
  cases.push_back(end);
  cases.push_back({"skins", [](ScreenLayoutTest& t) { t.OpenMenus(RT_Skins); },
                   {{kCoins, skins + "titleBar"},
                    {skins + "titleBar", skins + "viewport"},
                    {skins + "videoGift", skins + "viewport"},
                    {skins + "back", skins + "viewport"},
                    {skins + "back", skins + "videoGift"}},
                   {{skins + "videoGift", ""}, {skins + "titleBar", ""}}});
  cases.push_back({"skins end", OpenSkinsAtTheEnd,
                   {{skins + "titleBar", skins + "viewport"}, {skins + "videoGift", skins + "viewport"}},
                   {{skins + "viewport/content/cell21/priceTag", skins + "viewport"},
                    {skins + "viewport/content/cell20/priceTag", skins + "viewport"}}});
  cases.push_back({"modes", [](ScreenLayoutTest& t) { OpenFrom(t, "StartScreen.OpenModes"); },
                   {{kCoins, modes + "title"},
                    {modes + "title", modes + "cards/feeding"},
                    {modes + "cards/feeding", modes + "cards/football"},
                    {modes + "cards/football", modes + "back"}},
                   {{modes + "back", ""}, {modes + "title", ""}}});
  cases.push_back({"settings", [](ScreenLayoutTest& t) { OpenFrom(t, "StartScreen.OpenSettings"); },
                   {{kCoins, "settings/uiMargins/closeButton"}, {kCoins, "settings/title"}},
                   {{"settings/uiMargins/closeButton", ""}}});
  // The connection and time texts are optional here, so each is checked against the title only if
  // it is shown.
  cases.push_back({"daily bonus", [](ScreenLayoutTest& t) { OpenFrom(t, "StartScreen.OpenDailyBonus"); },
                   {{kCoins, "dailyBonus/uiMargins/title"},
                    {"dailyBonus/uiMargins/back", "dailyBonus/uiMargins/mound"},
                    {"dailyBonus/uiMargins/back", "dailyBonus/flowers"},
                    {"dailyBonus/uiMargins/title", "dailyBonus/uiMargins/connection?"},
                    {"dailyBonus/uiMargins/title", "dailyBonus/uiMargins/timeLeft?"}},
                   {{"dailyBonus/uiMargins/back", ""}}});
  // Opened without any scores reported, so the list shows its "empty" node, which the next case
  // does not expect.
  cases.push_back({"leaderboard", [](ScreenLayoutTest& t) { OpenFrom(t, "StartScreen.ShowLeaderboards"); },
                   {{"leaderboardScreen/uiMargins/title", "leaderboardScreen/uiMargins/caption"},
                    {"leaderboardScreen/uiMargins/back", "leaderboardScreen/uiMargins/list"}},
                   {{"leaderboardScreen/uiMargins/list/empty", "leaderboardScreen/uiMargins/list"}}});
  cases.push_back({"leaderboard full",
                   [](ScreenLayoutTest& t) {
                     t.OpenMenus(RT_None);
                     t.Frames(2);  // the sign-in is answered
                     // The scores go in before the screen is opened, so that its rows have
                     // something to show.
                     ScreenLayoutTest::ReportScores();
                     t.PressAndSettle("StartScreen.ShowLeaderboards");
                   },
                   {{"leaderboardScreen/uiMargins/player", "leaderboardScreen/uiMargins/list/row0"},
                    {"leaderboardScreen/uiMargins/list/row0", "leaderboardScreen/uiMargins/list/row1"},
                    {"leaderboardScreen/uiMargins/back", "leaderboardScreen/uiMargins/list/row7"}},
                   {{"leaderboardScreen/uiMargins/list/row7", ""}}});
  cases.push_back({"achievements", [](ScreenLayoutTest& t) { OpenFrom(t, "StartScreen.ShowAchievements"); },
                   {{"achievementsScreen/uiMargins/summary", "achievementsScreen/uiMargins/list/row0"},
                    {"achievementsScreen/uiMargins/back", "achievementsScreen/uiMargins/list/row10"}},
                   {{"achievementsScreen/uiMargins/list/row10", ""}}});
  cases.push_back({"update notice",
                   [](ScreenLayoutTest& t) {
                     t.OpenMenus(RT_None);
                     // With the key gone, the second restart to the start screen brings up the
                     // notice. Deleting the key alone would not change the menu that is already
                     // open.
                     engine::Prefs::DeleteKey("update04Shown");
                     Gameplay::Instance()->Restart(RT_None);
                     t.Seconds(0.8);
                   },
                   {{kCoins, "updateScreen/uiMargins/title"},
                    {"updateScreen/uiMargins/title", "updateScreen/uiMargins/signs/sign0"},
                    {"updateScreen/uiMargins/signs/sign2", "updateScreen/uiMargins/ok"}},
                   {{"updateScreen/uiMargins/ok", ""}}});
  cases.push_back({"level", [](ScreenLayoutTest& t) { t.PlayLevel(t.CornLevels(t.Ring(12, 2)), 0); },
                   {{kCoins, "hud/uiMargins/levelPlate"},
                    {"hud/uiMargins/pauseButton", "hud/uiMargins/levelPlate"},
                    {kCoins, "hud/uiMargins/stars"}},
                   {{"hud/uiMargins/pauseButton", ""}}});
  const std::string pause = "hud/pauseMenu/panel/";
  cases.push_back({"pause menu",
                   [](ScreenLayoutTest& t) {
                     t.PlayLevel(t.CornLevels(t.Ring(12, 2)), 0);
                     t.Press("Hud.Pause");
                     t.Seconds(0.6);
                   },
                   {{pause + "title", pause + "birdButton"}, {pause + "birdButton", pause + "resume"},
                    {pause + "resume", pause + "levels"}, {pause + "home", pause + "levels"},
                    {pause + "levels", pause + "myBirds"}},
                   {{"hud/pauseMenu/panel", ""}, {pause + "home", "hud/pauseMenu/panel"},
                    {pause + "myBirds", "hud/pauseMenu/panel"}}});
  cases.push_back({"level under a freeze",
                   [](ScreenLayoutTest& t) {
                     LevelSettings widest = t.Ring(30, 4);
                     widest.radius = 1.85f;  // the widest cob of the shipped levels
                     t.PlayLevel(t.CornLevels(widest), 0);
                     // The power-up bar is named without '?', so it has to be on screen: the
                     // freeze is what brings it up.
                     Gameplay::Instance()->StartFreeze();
                     t.Frames(2);
                   },
                   {{"hud/uiMargins/powerupBar", "Corn/back"}, {"hud/uiMargins/powerupBar", "hud/uiMargins/stars"}},
                   {{"hud/uiMargins/powerupBar", ""}}});
  // The widest fruit under the bar: the first hazelnut's outer nuts with their caps.
  cases.push_back({"hazelnut under a freeze",
                   [](ScreenLayoutTest& t) {
                     t.PlayShippedLevel(240);
                     Gameplay::Instance()->StartFreeze();
                     t.Frames(2);
                   },
                   {{"hud/uiMargins/powerupBar", "Hazelnut/*"}},
                   {{"hud/uiMargins/powerupBar", ""}}});
  const std::string feeding = "hud/uiMargins/";
  cases.push_back({"feeding", [](ScreenLayoutTest& t) { t.OpenFeedingMode(); },
                   {{kCoins, "field"},
                    {feeding + "scoreText", "field"},
                    {feeding + "comboBadge", "field"},
                    {kCoins, feeding + "scoreText"},
                    {kCoins, feeding + "comboBadge"},
                    {feeding + "comboBadge", feeding + "scoreText"}},
                   {{"field", ""}, {feeding + "comboBadge", ""}, {feeding + "comboBadge/combo/caption", feeding + "comboBadge"}}});
  cases.push_back({"football", [](ScreenLayoutTest& t) { t.OpenFootballMode(); },
                   {{"hud/uiMargins/home", "hud/score"}, {"hud/uiMargins/home", "hud/bestScore?"},
                    {"hud/uiMargins/home", "hud/kickHint?"}},
                   {{"hud/uiMargins/home", ""}, {"hud/score", ""}}});
  // Shared by the win and the fail cases. Pieces that belong to one outcome end in '?' and are
  // skipped in the other, while the ad and the skins and main menu buttons must show in both. As a
  // skipped pair passes silently, the inside lists name the share control and the skip button
  // again without '?'.
  const std::vector<std::pair<std::string, std::string>> finalRow = {
      {kNativeAd, final + "skinsButton"},       {kNativeAd, final + "mainMenuButton"},
      {kNativeAd, final + "continueButton?"},   {kNativeAd, final + "restartButtonWin?"},
      {kNativeAd, final + "restartButtonFail?"}, {kNativeAd, final + "skipButton/caption?"},
      {kNativeAd, "finalScreen/backWinner/uiMargins/shareControl?"},
      {final + "skinsButton", final + "mainMenuButton"},
      {final + "mainMenuButton", final + "restartButtonFail?"},
      {final + "restartButtonFail?", final + "skipButton?"},
      {final + "restartButtonWin?", "finalScreen/backWinner/uiMargins/shareControl?"},
      {kCoins, final + "levelCompleted?"}, {kCoins, final + "levelFailed?"},
      {final + "completed?", final + "levelCompleted?"}};
  cases.push_back({"win", [](ScreenLayoutTest& t) { t.Win(4, 2); }, finalRow,
                   {{final + "completed/caption", final + "completed"},
                    {"finalScreen/backWinner/uiMargins/shareControl", ""},
                    {final + "skinsButton", ""}}});
  cases.push_back({"fail",
                   [](ScreenLayoutTest& t) {
                     engine::Prefs::SetInt("lastLevelUnlocked", 4);
                     t.Fail(4);
                   },
                   finalRow,
                   {{final + "failed/caption", final + "failed"}, {final + "skipButton", ""}, {final + "skinsButton", ""}}});
  // The last level won: the native ad the final screen asked for stays over the next screen.
  const std::string passed = "gamePassedScreen/uiMargins/";
  cases.push_back({"game passed",
                   [](ScreenLayoutTest& t) {
                     // Levels are counted from 0, so this is the last one, and Continue leads to
                     // the closing screen instead of another level.
                     t.Win(Gameplay::levelsCount - 1, 3);
                     t.Press("FinalScreen.Continue");
                     t.Seconds(0.6);
                   },
                   {{kNativeAd, passed + "mainMenu"}, {kNativeAd, passed + "star0"}, {kNativeAd, passed + "star1"},
                    {passed + "star1", passed + "mainMenu"}, {passed + "star0", passed + "mainMenu"},
                    {passed + "message", passed + "stage/bird"}, {passed + "stage/bird", passed + "star1"},
                    {passed + "title", passed + "message"}},
                   {{passed + "mainMenu", ""}}});
  return cases;
}

TEST_P(ScreenLayoutTest, NothingOverlapsAndNothingIsCut) {
  // Copied out, because the table is a temporary that is gone after this statement.
  const LayoutCase c = LayoutCases()[std::get<2>(GetParam())];
  c.open(*this);
  Frames(2);
  for (const auto& [a, b] : c.clear) ExpectClear(a, b);
  for (const auto& [inner, outer] : c.inside) ExpectInside(inner, outer);
  // The texts are checked under whichever of these roots are showing, not just the screen of the
  // case, so the money bar is covered along with it. A new screen must be added here by name, or
  // its texts go unchecked.
  for (const char* root : {"startScreen", "levelScreen", "skins", "modes", "settings", "dailyBonus",
                           "leaderboardScreen", "achievementsScreen", "updateScreen", "hud", "finalScreen", "gamePassedScreen", "moneyBar"})
    if (Node* n = At(root); n != nullptr && n->IsActiveInHierarchy()) ExpectTextsFit(root);
}

/// The interface frame follows the window: 170 clear at the bottom at 9:16; 100 at the top and
/// 250 at the bottom once the window is more than twice as tall as wide, as after a resize.
class InterfaceMarginsTest : public GameFixture {
 protected:
  void TearDown() override {
    GameFixture::TearDown();
    engine::Screen::width = 1080;
    engine::Screen::height = 1920;
  }
};

// The scene is loaded once and only the window changes, so the frame has to pick up its new
// margins by itself within one frame.
TEST_F(InterfaceMarginsTest, TheFrameKeepsTheMarginsOfTheWindowShapeItIsShownAt) {
  LoadMainScene(CornLevels(OneSeed()));
  Frames(1);
  auto frameOf = [] {
    return engine::RectTransform::Of(*engine::Engine::Get().GetScene().FindIncludingInactive("moneyBar")->FindChild(
                                         "uiMargins"))
        .GetCanvasRect();
  };
  struct Window {
    int width, height;
    float bottom, top;  ///< the frame's margins in canvas units
  };
  // The windows alternate between tall and not tall, so the margins must change in both
  // directions. 2340/1080 is about 2.17 and counts as tall; 2160/1080 is exactly 2 and does not,
  // which pins the limit as "more than twice".
  for (const Window w : {Window{1080, 2340, 250, 100}, Window{1080, 2160, 170, 0}, Window{720, 1600, 250, 100},
                         Window{1080, 1920, 170, 0}}) {
    engine::Screen::width = w.width;
    engine::Screen::height = w.height;
    Frames(1);
    const UiRect frame = frameOf();
    // For 720x1600 the canvas is 2400 high, so with y pointing up the frame must run from 250 to
    // 2300.
    const float canvasHeight = 1080.0f * static_cast<float>(w.height) / static_cast<float>(w.width);
    EXPECT_NEAR(frame.min.y, w.bottom, 0.5f) << w.width << "x" << w.height;
    EXPECT_NEAR(canvasHeight - frame.Max().y, w.top, 0.5f) << w.width << "x" << w.height;
    EXPECT_NEAR(frame.size.x, 1080, 0.5f) << "the canvas follows the width";
  }
}

// GoogleTest allows only letters, digits and underscores in these names. The case "levels end" at
// "9x19_5" in "en" becomes "levels_end_9x19_5_en".
std::string LayoutCaseName(const ::testing::TestParamInfo<ScreenLayoutTest::ParamType>& info) {
  std::string name = std::string(LayoutCases()[std::get<2>(info.param)].screen) + "_" + std::get<0>(info.param).name +
                     "_" + std::get<1>(info.param).name;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

// Every case runs in both shapes and both languages, so one more case means four more tests. The
// range ends at the table's size, so a case added to the table is picked up without a change here.
INSTANTIATE_TEST_SUITE_P(Shapes, ScreenLayoutTest,
                         ::testing::Combine(::testing::Values(LayoutShape{"9x16", 540, 960},
                                                              LayoutShape{"9x19_5", 540, 1170}),
                                            ::testing::Values(LayoutLanguage{"zh", Language::Chinese},
                                                              LayoutLanguage{"en", Language::English}),
                                            ::testing::Range<size_t>(0, LayoutCases().size())),
                         LayoutCaseName);

}  // namespace
}  // namespace grainfall::test
