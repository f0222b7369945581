/*
 * Lays out the level map and the skins list as node trees, then passes the nodes to the components
 * that run them. Both screens start the same way: a backdrop, a frame on it, and a clipped window
 * whose tall content node holds the scrolled pieces. The loops fill the lists in a Parts struct in
 * level, block or skin order, so a position in a list identifies its item and must stay in step
 * with it. LevelScreen or Skins is then added to the screen node with those parts. Button handlers
 * keep a reference to the screen and look the component up at the tap, so a button may be built
 * before its component exists.
 */
#include "screens/ListScreens.h"

#include "art/screens/ScreenLooks.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "screens/LevelIcon.h"
#include "screens/LevelScreen.h"
#include "play/ui/RigView.h"
#include "screens/SkinManager.h"
#include "screens/Skins.h"
#include "play/ui/UiKit.h"
#include "play/ui/ScalingButton.h"

namespace grainfall {

using engine::Color;
using engine::Node;
using engine::Vec2;
using L = ScreenLooks;

namespace {

constexpr Color kInk = ScreenLooks::kInk;
constexpr int kColumns = 4;
// Distances between icon centres, and from a block's top to its first row. Five rows put the last
// centre at 490 + 4 × 195 = 1270; with half an icon (95) the block's icons end at 1365, inside its
// 1400. A larger pitch would run into the next block's header.
constexpr float kColumnPitch = 240, kRowPitch = 195, kFirstRow = 490;
constexpr float kSkinRowPitch = 520, kSkinCellHeight = 500, kSkinListMargin = 20;
constexpr float kSkinsTitleHeight = 240;

/// The full-screen backdrop; answers the screen's interface frame, which the pieces hang from.
Node* Backdrop(Node& screen) {
  // Each screen is a canvas of its own: the level controller shows and hides it whole.
  if (screen.GetComponent<engine::Canvas>() == nullptr) screen.AddComponent<engine::Canvas>();
  // As a raycast target the background takes taps that miss the pieces, so they don't reach what
  // lies behind the screen.
  UiKit::Image(*UiKit::Stretch("background", &screen), L::kBackground)->SetRaycastTarget(true);
  return UiKit::Frame(screen);
}

/// Content scrolled inside the frame between a top band and the bottom buttons' band, clipped
/// to that window: pinned to the window's top edge, growing downwards.
Node* ScrolledContent(Node& frame, float height, float top) {
  Node* viewport = UiKit::Stretch("viewport", &frame);
  // The viewport is stretched over the frame, so its offsets are insets: the lower edge goes up by
  // the bottom band, the upper edge comes down by `top`.
  UiKit::RectOf(*viewport).SetOffsetMin({0, UiKit::kBottomBand});
  UiKit::RectOf(*viewport).SetOffsetMax({0, -top});
  viewport->AddComponent<engine::RectMask>();
  Node* content = engine::Node::Create("content", viewport);
  engine::RectTransform& rt = UiKit::RectOf(*content);
  rt.SetAnchors({0.5f, 1}, {0.5f, 1});
  // With anchor and pivot both at the top edge, a child anchored to the top keeps its distance
  // from it whatever `height` is.
  rt.SetPivot({0.5f, 1});
  rt.SetSizeDelta({1080, height});
  rt.SetAnchoredPosition({0, 0});
  return content;
}

// Builds a 170-unit button with a 96-unit icon set slightly above its middle; `handlerName` is the
// name the handler is bound under.
Node* RoundButton(Node& parent, const std::string& name, Vec2 anchor, Vec2 position, const char* icon,
                  const std::string& handlerName, std::function<void()> handler) {
  Node* node = UiKit::Anchored(name, &parent, anchor, position, {170, 170});
  UiKit::Button(*node, L::kButtonRound, handlerName, std::move(handler));
  UiKit::Image(*UiKit::Anchored("icon", node, {0.5f, 0.55f}, {0, 0}, {96, 96}), icon);
  return node;
}

/// The level icon template: every look of an icon, shown and hidden by LevelIcon::Init.
engine::Template LevelIconTemplate() {
  return engine::Template{"LevelIcon", [](Node* parent) {
    Node* root = UiKit::Anchored("levelIcon", parent, {0.5f, 0.5f}, {0, 0}, {190, 190});
    // The root's image is clear and there only to catch taps: the visible pictures are switched on
    // and off, while the hit area has to stay.
    UiKit::Image(*root, "", Color::Clear())->SetRaycastTarget(true);
    root->AddComponent<engine::Button>();
    root->AddComponent<ScalingButton>();
    LevelIcon::Parts p;
    // Each look is stretched over the root and starts hidden, so a new icon shows none of the
    // three until one is chosen.
    auto picture = [root](const char* name, const char* look) {
      Node* n = UiKit::Stretch(name, root);
      UiKit::Image(*n, look);
      n->SetActive(false);
      return n;
    };
    p.passedPicture = picture("passed", L::kLevelPassed);
    p.activePicture = picture("active", L::kLevelActive);
    p.lockedPicture = picture("locked", L::kLevelLocked);
    p.cloud = UiKit::Anchored("cloud", root, {1, 1}, {-26, -20}, {90, 55});
    UiKit::Image(*p.cloud, L::kFog);
    p.cloud->SetActive(false);
    p.number = UiKit::Anchored("number", root, {0.5f, 0.5f}, {0, 16}, {160, 100});
    UiKit::Label(*p.number, "", 76, Color::White(), 5);
    p.activeNumber = UiKit::Anchored("activeNumber", root, {0.5f, 0.5f}, {0, 16}, {160, 110});
    UiKit::Label(*p.activeNumber, "", 86, Color::White(), 6);
    p.pictureForVideo = UiKit::Anchored("video", root, {0.5f, 0}, {0, 22}, {98, 70});
    RigView::Of(*p.pictureForVideo).SetStillLook(L::kVideoBadge);
    p.pictureForVideo->SetActive(false);
    for (int i = 0; i < 3; ++i) {
      // The stars stand at x = -56, 0 and 56, the middle one 8 units lower than its neighbours.
      const Vec2 at{-56 + 56.0f * i, i == 1 ? 14.0f : 22.0f};
      p.blackStars[i] = UiKit::Anchored("blackStar" + std::to_string(i), root, {0.5f, 0}, at, {58, 58});
      UiKit::Image(*p.blackStars[i], L::kStarEmpty);
      // The gold star has the same place and size as the empty one and is created after it, so
      // showing it covers the empty star.
      p.yellowStars[i] = UiKit::Anchored("yellowStar" + std::to_string(i), root, {0.5f, 0}, at, {58, 58});
      UiKit::Image(*p.yellowStars[i], L::kStarGold);
      p.yellowStars[i]->SetActive(false);
    }
    // Added once the parts are complete, because the component receives them here.
    root->AddComponent<LevelIcon>(p);
    // The icon is handed over inactive and stays unseen until it is switched on.
    root->SetActive(false);
    return root;
  }};
}

}  // namespace

// Builds the map from top to bottom in content coordinates: first a holder for each level, then
// the block headers, then the component and the back button. The holders are empty places; the
// icons themselves come from the template passed along with them.
void ListScreens::BuildLevels(Node& screen) {
  Node* frame = Backdrop(screen);
  const LevelScreen::Settings settings;
  // The headers stick under the coin bar's band.
  Node* content = ScrolledContent(*frame, LevelScreen::kBlocks * LevelScreen::kBlockHeight + 960, UiKit::kTopBand);
  LevelScreen::Parts parts;
  parts.levelHolder = content;
  parts.originalLevelIcon = LevelIconTemplate();
  // The map's coordinates: block k's header reaches the top of the window at scroll k × 1400 − 960.
  auto blockTop = [](int k) { return 960 - static_cast<float>(k) * LevelScreen::kBlockHeight; };
  // 260 is 13 blocks of 20 and has to change together with kBlocks. Level 27, counted from zero,
  // is in block 1 at i = 7: column 3 gives x = 1.5 × 240 = 360, row 1 gives y = (960 - 1400) - 490
  // - 195 = -1125.
  for (int n = 0; n < 260; ++n) {
    const int k = n / 20, i = n % 20;
    const float x = (static_cast<float>(i % kColumns) - 1.5f) * kColumnPitch;
    const float y = blockTop(k) - kFirstRow - static_cast<float>(i / kColumns) * kRowPitch;
    parts.iconHolders.push_back(UiKit::Anchored("level" + std::to_string(n), content, {0.5f, 1}, {x, y}, {190, 190}));
  }
  // Headers are created after the level holders so that they come later among the content's
  // children and lie over the icons.
  for (int k = 0; k < LevelScreen::kBlocks; ++k) {
    Node* top = engine::Node::Create("top" + std::to_string(k), content);
    engine::RectTransform& rt = UiKit::RectOf(*top);
    rt.SetAnchors({0.5f, 1}, {0.5f, 1});
    // The pivot is at the top edge, so the position below is that of the header's top. Block 0
    // gets y = 960, above the content's own top, which is why the scroll range starts at -960;
    // block 12 gets -15840, matching the default maxScroll of 15840.
    rt.SetPivot({0.5f, 1});
    rt.SetSizeDelta({1080, LevelScreen::kHeaderHeight});
    rt.SetAnchoredPosition({0, blockTop(k)});
    // A header over the icons passing under it takes the taps on it: they start no level.
    UiKit::Image(*top, L::kHeader, Color::Hex(0xffb627))->SetRaycastTarget(true);
    Node* mark = UiKit::Anchored("fruit", top, {0, 0.5f}, {130, 0}, {140, 140});
    // With 13 blocks the remainder is k itself; it would start again at mark 0 if blocks were
    // added.
    UiKit::Image(*mark, L::FruitMark(k % 13));
    Node* label = UiKit::Anchored("label", top, {0.5f, 0.5f}, {40, 0}, {700, 120});
    // The player sees levels counted from one: block 0 reads 1 and 20, block 12 reads 241 and 260.
    UiKit::Label(*label, Phrase::Of("levels.page", {{"first", std::to_string(k * 20 + 1)}, {"last", std::to_string(k * 20 + 20)}}), 70,
                   Color::White(), 5);
    parts.tops.push_back(top);
  }
  engine::Ref<Node> ref(&screen);
  auto* levels = screen.AddComponent<LevelScreen>(parts, settings);
  RoundButton(*frame, "back", {0, 0}, {130, 115}, L::kIconBack, "LevelScreen.CloseLevels", [ref] {
    if (Node* n = ref.Get())
      if (auto* s = n->GetComponent<LevelScreen>()) s->CloseLevels();
  });
  (void)levels;
}

void ListScreens::BuildSkins(Node& screen) {
  Node* frame = Backdrop(screen);
  // Two skins to a row, rounded up so that an odd count still gets a row for its last skin: 7
  // skins make 4 rows, and the list is 2 × 20 + 3 × 520 + 500 = 2100 high.
  const int rows = (SkinManager::skinsCount + 1) / 2;
  const float listHeight = 2 * kSkinListMargin + static_cast<float>(rows - 1) * kSkinRowPitch + kSkinCellHeight;
  Skins::Settings settings;
  settings.minScrollVideo = 0;
  settings.maxScroll = 0;  // the list scrolls as far as its window needs to show the last row
  // The list scrolls in a window under the title, clipped there.
  Node* content = ScrolledContent(*frame, listHeight, UiKit::kTopBand + kSkinsTitleHeight + 10);
  Skins::Parts parts;
  parts.skinHolder = content;
  engine::Ref<Node> ref(&screen);
  // Shared by the handlers below. It looks the component up at each tap, since Skins is added only
  // at the end of this method, and answers null when the node is gone.
  auto skins = [ref]() -> Skins* {
    Node* n = ref.Get();
    return n != nullptr ? n->GetComponent<Skins>() : nullptr;
  };
  for (int i = 0; i < SkinManager::skinsCount; ++i) {
    const float x = i % 2 == 0 ? -250.0f : 250.0f;
    // Positions are cell centres, hence the half height. Skin 5 is on the right of row 2: y = -20
    // - 250 - 2 × 520 = -1310.
    const float y = -kSkinListMargin - kSkinCellHeight / 2 - static_cast<float>(i / 2) * kSkinRowPitch;
    Node* cell = UiKit::Anchored("cell" + std::to_string(i), content, {0.5f, 1}, {x, y}, {460, kSkinCellHeight});
    Node* back = UiKit::Anchored("yellowBack", cell, {0.5f, 0.5f}, {0, 10}, {400, 450});
    UiKit::Image(*back, L::kYellowBack);
    Node* holder = UiKit::Anchored("birdHolder", cell, {0.5f, 0.5f}, {0, 40}, {420, 420});
    // The clear image is the button's hit area, so a tap counts anywhere on the holder and not
    // just on the drawn bird.
    UiKit::Image(*holder, "", Color::Clear())->SetRaycastTarget(true);
    holder->AddComponent<engine::Button>()->Bind("Skins.Skin" + std::to_string(i), [skins, i] {
      if (Skins* s = skins()) s->OnSkinClicked(i);
    });
    holder->AddComponent<ScalingButton>();
    Node* bird = UiKit::Anchored("bird", holder, {0.5f, 0.5f}, {0, 0}, {400, 410});
    RigView::Of(*bird);
    UiKit::BirdRig(*bird, 410);
    Node* tag = UiKit::Anchored("priceTag", cell, {0.5f, 0}, {0, 70}, {280, 110});
    UiKit::Image(*tag, L::kPriceTag);
    UiKit::Image(*UiKit::Anchored("icon", tag, {0, 0.5f}, {62, 2}, {84, 84}),
                   SkinManager::IsVideoSkin(i) ? L::kIconVideo : L::kCoinWorm);
    UiKit::Label(*UiKit::Anchored("price", tag, {0.5f, 0.5f}, {36, 4}, {170, 80}), "", 60, Color::White(), 4);
    // The three lists grow together, once per skin; skipping one of them for some cell would shift
    // the later skins' parts.
    parts.birdHolders.push_back(holder);
    parts.priceHolders.push_back(tag);
    parts.yellowBacks.push_back(back);
  }
  // The title bar and buttons sit above the list.
  Node* bar = UiKit::Anchored("titleBar", frame, {0.5f, 1}, {0, -UiKit::kTopBand - kSkinsTitleHeight / 2},
                              {900, kSkinsTitleHeight});
  UiKit::Image(*bar, L::kTitle);
  UiKit::Label(*UiKit::Anchored("text", bar, {0.5f, 0.5f}, {0, 12}, {620, 150}), Phrase::Of("skins.title"), 100, Color::White(), 7);
  RoundButton(*frame, "back", {0, 0}, {130, 115}, L::kIconBack, "Skins.CloseSkins", [skins] {
    if (Skins* s = skins()) s->CloseSkins();
  });
  Node* gift = UiKit::Anchored("videoGift", frame, {1, 0}, {-200, 115}, {330, 170});
  UiKit::Button(*gift, L::kButtonGreen, "Skins.VideoTapped", [skins] {
    if (Skins* s = skins()) s->VideoTapped();
  });
  UiKit::Image(*UiKit::Anchored("video", gift, {0, 0.5f}, {80, 8}, {90, 90}), L::kIconVideo);
  // The amount is written out as text here, so changing the reward elsewhere leaves this caption
  // as it is.
  UiKit::Label(*UiKit::Anchored("plus", gift, {0.5f, 0.5f}, {0, 10}, {110, 80}), "+10", 56, Color::White(), 4);
  UiKit::Image(*UiKit::Anchored("coin", gift, {1, 0.5f}, {-62, 8}, {80, 80}), L::kCoinWorm);

  // The new-bird show: a shade with rays and a card; the page that turns it away.
  Node* show = UiKit::Stretch("newSkinScreen", &screen);
  UiKit::Image(*show, "", Color{0.08f, 0.04f, 0.16f, 0.75f})->SetRaycastTarget(true);
  Node* rays = UiKit::Anchored("rays", show, {0.5f, 0.5f}, {0, 100}, {1500, 1500});
  RigView::Of(*rays).SetStillLook(L::kRays);
  Node* card = UiKit::Anchored("card", show, {0.5f, 0.5f}, {0, 60}, {700, 900});
  UiKit::Image(*card, L::kCard);
  Node* newBird = UiKit::Anchored("bird", card, {0.5f, 0.5f}, {0, 110}, {520, 533});
  RigView::Of(*newBird);
  UiKit::BirdRig(*newBird, 533);
  UiKit::Label(*UiKit::Anchored("caption", card, {0.5f, 0.5f}, {0, -320}, {600, 120}), Phrase::Of("skins.newBird"), 90, Color::White(), 6);
  show->SetActive(false);
  // Created after the show so that the page lies over it when it turns.
  Node* page = UiKit::Stretch("transition", &screen);
  RigView::Of(*page).SetStillLook(L::kPage);
  page->SetActive(false);
  parts.newSkinScreen = show;
  parts.newSkinCard = card;
  parts.newSkinSkeleton = newBird;
  parts.rays = rays;
  parts.transition = page;
  // Last, because the component takes the finished parts, including the hidden show and page.
  screen.AddComponent<Skins>(parts, settings);
}

}  // namespace grainfall
