/*
 * Builds a fixed set of hidden rows once and refills them each time the screen is shown. Build
 * hands the row nodes to the component, which keeps them as Refs; OnShown reads the current
 * achievements, switches on as many rows as it needs and notes what it filled in `shown`.
 * WriteSnapshot reports that note, not the live UI, so its entries change only with the next
 * showing.
 */
#include "screens/AchievementsScreen.h"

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
constexpr Color kMuted = Color::Hex(0x8a6a4a);
constexpr float kRowHeight = 96;

// A phrase with an empty key means UiKit::Day had no day to give, so the row says "unlocked"
// without one.
Phrase UnlockedOn(int64_t seconds) {
  Phrase day = UiKit::Day("achievements.unlockedOn", seconds);
  return day.key.empty() ? Phrase::Of("achievements.unlocked") : day;
}

}  // namespace

AchievementsScreen::AchievementsScreen(std::vector<Row> built, Node* summaryText) : summary(summaryText) {
  for (const Row& r : built) rows.push_back({r.medal, r.title, r.status});
}

AchievementsScreen& AchievementsScreen::Build(Node& screen) {
  Node* frame = OnlineListLayout::Frame(screen, Phrase::Of("achievements.title"), -180, 96);
  Node* summary = UiKit::Anchored("summary", frame, {0.5f, 1}, {0, -340}, {900, 64});
  UiKit::Label(*summary, "", 48, kInk);

  // The rows share the frame between the summary and the back button's band.
  Node* list = OnlineListLayout::List(*frame, -385);
  std::vector<Row> rows;
  for (int i = 0; i < kRows; ++i) {
    Node* root = OnlineListLayout::Row(*list, i, kRows, kRowHeight);
    Row r;
    r.medal = UiKit::Anchored("medal", root, {0, 0.5f}, {80, 2}, {78, 86});
    UiKit::Image(*r.medal, L::kMedalLocked);
    r.title = UiKit::Anchored("title", root, {0, 0.5f}, {470, 13}, {640, 50});
    UiKit::Label(*r.title, "", 42, kInk)->SetAlignment(engine::TextAnchor::MiddleLeft);
    r.status = UiKit::Anchored("status", root, {0, 0.5f}, {470, -24}, {640, 32});
    UiKit::Label(*r.status, "", 28, kMuted)->SetAlignment(engine::TextAnchor::MiddleLeft);
    // Rows stay hidden until OnShown finds an achievement for them, so the empty labels never
    // show.
    root->SetActive(false);
    rows.push_back(r);
  }

  OnlineListLayout::BackButton<AchievementsScreen>(screen, *frame, "AchievementsScreen.Close");
  return *screen.AddComponent<AchievementsScreen>(std::move(rows), summary);
}

void AchievementsScreen::OpenInScene() {
  OnlineListLayout::OpenInScene<AchievementsScreen>("This scene has no achievement screen to open");
}

void AchievementsScreen::OnShown() {
  const OnlineManager* online = OnlineManager::GetInstance();
  // A missing manager is treated like an empty list: the rows go dark and the summary says there
  // are none.
  const std::vector<AchievementStatus> list =
      online != nullptr ? online->GetAchievements() : std::vector<AchievementStatus>{};
  shown.clear();
  int unlocked = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    Node* medal = rows[i].medal.Get();
    // The row's root isn't stored but reached as the medal's parent, so the medal has to stay a
    // direct child of its row.
    Node* root = medal != nullptr ? medal->GetParent() : nullptr;
    if (root == nullptr) continue;
    // With 8 achievements, rows 0 to 7 are switched on and rows 8 to 10 off, which also clears
    // rows left from an earlier showing.
    root->SetActive(i < list.size());
    if (i >= list.size()) continue;
    const AchievementStatus& a = list[i];
    if (auto* image = medal->GetComponent<engine::UiImage>()) image->SetLook(a.unlocked ? L::kMedalGold : L::kMedalLocked);
    if (auto* plate = root->GetComponent<engine::UiImage>()) plate->SetLook(a.unlocked ? L::kListRowMine : L::kListRow);
    OnlineListLayout::SetText(rows[i].title, Phrase::Of("achievement." + a.key));
    OnlineListLayout::SetText(rows[i].status, a.unlocked ? UnlockedOn(a.unlockedAt) : Phrase::Of("achievements.locked"));
    unlocked += a.unlocked ? 1 : 0;
    // The snapshot takes the title from the status itself, while the screen shows the phrase found
    // by its key.
    shown.push_back({a.title, a.unlocked});
  }
  OnlineListLayout::SetText(summary, list.empty() ? Phrase::Of("achievements.none")
                                : Phrase::Of("achievements.summary", {{"unlocked", std::to_string(unlocked)},
                                                                      {"total", std::to_string(list.size())}}));
}

void AchievementsScreen::WriteSnapshot(nlohmann::json& root) const {
  nlohmann::json list = nlohmann::json::array();
  for (const Shown& s : shown) list.push_back({{"title", s.title}, {"unlocked", s.unlocked}});
  // The entries outlast the closing of the screen; "shown" tells whether they are on display now.
  root["achievements"] = {{"shown", GetNode().IsActiveInHierarchy()}, {"entries", list}};
}

}  // namespace grainfall
