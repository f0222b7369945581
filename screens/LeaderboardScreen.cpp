/*
 * Builds a fixed set of hidden rows once and refills them from the online manager when the screen
 * is shown. Build makes the nodes and hands them to the component as bare pointers, which the
 * constructor turns into Refs. OnShown then fetches the entries, fills and reveals as many rows as
 * there are entries and hides the rest. It also records what it displayed, and WriteSnapshot
 * reports that record without asking the manager again.
 */
#include "screens/LeaderboardScreen.h"

#include <ctime>
#include <nlohmann/json.hpp>

#include "art/bonus/BonusLooks.h"
#include "art/screens/ScreenLooks.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "play/ui/UiKit.h"
#include "screens/OnlineListLayout.h"
#include "services/OnlineManager.h"

namespace grainfall {

using engine::Color;
using engine::Node;
using L = art::BonusLooks;

namespace {

constexpr Color kInk = ScreenLooks::kInk;
constexpr float kRowHeight = 128;

// The text starts empty because OnShown fills it in later. The label is returned so that callers
// can take its node or adjust it further.
engine::Text* Cell(Node& row, const std::string& name, engine::Vec2 anchor, engine::Vec2 at, engine::Vec2 size,
                   float font, Color color, engine::TextAnchor align, float outline = 0) {
  engine::Text* text = UiKit::Label(*UiKit::Anchored(name, &row, anchor, at, size), "", font, color, outline);
  text->SetAlignment(align);
  return text;
}

}  // namespace

LeaderboardScreen::LeaderboardScreen(const Parts& p) : empty(p.empty), player(p.player) {
  // The values are matched by position, so their order here must stay that of RowRefs: root, rank,
  // name, score, date. All five have the same type, so a swap would compile and put texts into the
  // wrong cells.
  for (const Row& r : p.rows) rows.push_back({r.root, r.rank, r.name, r.score, r.date});
}

LeaderboardScreen& LeaderboardScreen::Build(Node& screen) {
  Node* frame = OnlineListLayout::Frame(screen, Phrase::Of("leaderboard.title"), -190, 100);
  UiKit::Image(*UiKit::Anchored("trophy", frame, {0.5f, 1}, {-400, -170}, {170, 170}), ScreenLooks::kIconTrophy);

  Parts p;
  Node* caption = UiKit::Anchored("caption", frame, {0.5f, 1}, {0, -360}, {900, 70});
  UiKit::Label(*caption, Phrase::Of("leaderboard.caption"), 52, kInk);
  p.player = UiKit::Anchored("player", frame, {0.5f, 1}, {0, -425}, {900, 56});
  UiKit::Label(*p.player, "", 40, Color::Hex(0x8a6a4a));
  // The rows share the frame between the captions and the back button's band.
  Node* list = OnlineListLayout::List(*frame, -470);
  for (int i = 0; i < kRows; ++i) {
    Row r;
    r.root = OnlineListLayout::Row(*list, i, kRows, kRowHeight);
    r.rank = &Cell(*r.root, "rank", {0, 0.5f}, {81, 0}, {100, 84}, 60, Color::White(), engine::TextAnchor::MiddleCenter, 5)
                  ->GetNode();
    // Name and date share one column, with the same x, width and left alignment; only their height
    // differs, with the date below the name.
    r.name = &Cell(*r.root, "name", {0, 0.5f}, {400, 16}, {480, 62}, 48, kInk, engine::TextAnchor::MiddleLeft)->GetNode();
    r.date = &Cell(*r.root, "date", {0, 0.5f}, {400, -30}, {480, 40}, 30, Color::Hex(0x8a6a4a),
                   engine::TextAnchor::MiddleLeft)
                  ->GetNode();
    r.score = &Cell(*r.root, "score", {1, 0.5f}, {-130, 0}, {220, 90}, 70, Color::Hex(0xc8781e),
                    engine::TextAnchor::MiddleRight)
                   ->GetNode();
    // Rows start hidden, so no blank plates show before OnShown has entries for them.
    r.root->SetActive(false);
    p.rows.push_back(r);
  }
  p.empty = UiKit::Anchored("empty", list, {0.5f, 0.5f}, {0, 0}, {900, 300});
  // Broken into lines where its text says and nowhere else: it shrinks to fit instead.
  UiKit::Label(*p.empty, Phrase::Of("leaderboard.empty"), 56, kInk)->SetWrap(false);
  p.empty->SetActive(false);

  OnlineListLayout::BackButton<LeaderboardScreen>(screen, *frame, "LeaderboardScreen.Close");
  return *screen.AddComponent<LeaderboardScreen>(p);
}

void LeaderboardScreen::OpenInScene() {
  OnlineListLayout::OpenInScene<LeaderboardScreen>("This scene has no leaderboard screen to open");
}

void LeaderboardScreen::OnShown() {
  const OnlineManager* online = OnlineManager::GetInstance();
  // Without a manager the list and the player's name are both empty. The screen then takes the
  // same path as a profile with no scores: no rows, the note visible, and the text for a missing
  // profile.
  const std::vector<LeaderboardEntry> entries =
      online != nullptr ? online->GetFeedingLeaderboard(kRows) : std::vector<LeaderboardEntry>{};
  const std::string me = online != nullptr ? online->GetPlayerName() : "";
  // The desktop's games service is a profile kept on this computer: nothing is signed in online.
  OnlineListLayout::SetText(player, me.empty() ? Phrase::Of("leaderboard.noProfile")
                                               : Phrase::Of("leaderboard.localPlayer", {{"name", me}}));
  // Cleared at each showing, or entries of the last visit would pile up in the snapshot.
  shown.clear();
  bool bestMarked = false;
  for (size_t i = 0; i < rows.size(); ++i) {
    Node* root = rows[i].root.Get();
    if (root == nullptr) continue;
    // With 3 entries and 8 rows, rows 0 to 2 become active and rows 3 to 7 are hidden. The hiding
    // comes before the skip below, so rows left from a longer list disappear too.
    root->SetActive(i < entries.size());
    if (i >= entries.size()) continue;
    const LeaderboardEntry& e = entries[i];
    // Entries come best first, so the player's first one is the player's best.
    const bool mine = !bestMarked && !me.empty() && e.playerName == me;
    bestMarked = bestMarked || mine;
    // The plate is set in both cases because rows are reused: one that was highlighted last time
    // may now hold somebody else's score.
    if (auto* plate = root->GetComponent<engine::UiImage>()) plate->SetLook(mine ? L::kListRowMine : L::kListRow);
    OnlineListLayout::SetText(rows[i].rank, std::to_string(i + 1));
    if (mine)
      OnlineListLayout::SetText(rows[i].name, Phrase::Of("leaderboard.best", {{"name", e.playerName}}));
    else
      OnlineListLayout::SetText(rows[i].name, e.playerName);
    OnlineListLayout::SetText(rows[i].date, UiKit::Day("leaderboard.day", e.reportedAt));
    OnlineListLayout::SetText(rows[i].score, std::to_string(e.score));
    // Recorded only after the row has been filled, so an entry whose row node is gone is left out
    // of the snapshot as well.
    shown.push_back({e.playerName, static_cast<long long>(e.score), mine});
  }
  if (Node* note = empty.Get()) note->SetActive(entries.empty());
}

void LeaderboardScreen::WriteSnapshot(nlohmann::json& root) const {
  nlohmann::json list = nlohmann::json::array();
  for (const Shown& s : shown) list.push_back({{"name", s.name}, {"score", s.score}, {"mine", s.mine}});
  root["leaderboard"] = {{"shown", GetNode().IsActiveInHierarchy()}, {"entries", list}};
}

}  // namespace grainfall
