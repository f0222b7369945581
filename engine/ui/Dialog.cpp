/*
 * Builds a modal alert as a canvas of its own from a spec of texts and callbacks, and keeps the
 * opened dialogs in one list that the static calls share. Open stores the spec, then builds the
 * shade, the panel, the texts and the buttons from it. A tap on a button, or Answer from code,
 * ends in Choose, and a tap on the shade ends in Dismiss. Both close the dialog first and run the
 * callback afterwards.
 */
#include "engine/ui/Dialog.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLooks.h"

namespace engine {

namespace {

// Kept in opening order, newest last. Closed or destroyed dialogs may stay listed until the next
// Open drops them, so readers must test each entry.
std::vector<Ref<Dialog>>& OpenDialogs() {
  static std::vector<Ref<Dialog>> dialogs;
  return dialogs;
}

constexpr Vec2 kPanelSize = UiLooks::kPanelSize;
constexpr float kButtonHeight = UiLooks::kButtonHeight, kButtonGap = UiLooks::kButtonGap,
                kPanelPadding = UiLooks::kPanelPadding;

RectTransform& Place(Node& node, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
  RectTransform& rt = RectTransform::Of(node);
  rt.SetAnchors(anchorMin, anchorMax);
  rt.SetPivot(pivot);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(position);
  return rt;
}

Text& AddText(Node& parent, const std::string& name, const std::string& content, float size, Color color) {
  Node* node = Node::Create(name, &parent);
  auto* text = node->AddComponent<Text>();
  text->SetText(content);
  text->SetFontSize(size);
  text->SetColor(color);
  text->SetBestFit(true, size * 0.5f);
  return *text;
}

/// Matches the screen's narrower side to the reference so the panel always fits.
float MatchForScreen() { return Screen::height * 1080 >= Screen::width * 1920 ? 0.0f : 1.0f; }

}  // namespace

Dialog* Dialog::Open(DialogSpec request) {
  if (request.buttons.empty() || request.buttons.size() > 3)
    Log::Warning("dialog \"" + request.title + "\" has " + std::to_string(request.buttons.size()) +
                 " buttons; a dialog shows one to three");
  // Keeps the first three. An empty list still opens a dialog, but Choose then finds no label and
  // Dismiss is what closes it.
  if (request.buttons.size() > 3) request.buttons.resize(3);
  Node* root = Node::Create("Dialog");
  auto* canvas = root->AddComponent<Canvas>();
  canvas->SetSortingOrder(kSortingOrder + static_cast<int>(OpenDialogs().size()));
  // A 1080×2400 screen gives 0 (match the width), a 1920×1080 one gives 1 (match the height).
  canvas->SetMatchWidthOrHeight(MatchForScreen());
  auto* dialog = root->AddComponent<Dialog>();
  // Must come before Build, which reads the texts and buttons from spec_.
  dialog->spec_ = std::move(request);
  dialog->Build();
  std::erase_if(OpenDialogs(), [](const Ref<Dialog>& d) { return d.Get() == nullptr || !d->IsOpen(); });
  OpenDialogs().emplace_back(dialog);
  return dialog;
}

void Dialog::Build() {
  Node& root = GetNode();
  Node* shade = Node::Create("Shade", &root);
  shade->AddComponent<UiImage>()->SetColor({0, 0, 0, 0.55f});  // a raycast target: blocks what is under it
  Place(*shade, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  // A tap beside the panel cancels, as the back key does; the panel itself takes its own taps.
  shade->AddComponent<Button>()->Bind(kOutsideHandler, [this] { Dismiss(); });

  // A sibling of the shade, not its child: pointer events climb through parents, so under the
  // shade a tap on the panel would reach the shade's button and dismiss.
  Node* panel = Node::Create("Panel", &root);
  auto* panelImage = panel->AddComponent<UiImage>();
  panelImage->SetLook(UiLooks::kPanel);
  Place(*panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, kPanelSize);

  Text& title = AddText(*panel, "Title", spec_.title, 60, UiLooks::kInk);
  // Stretched across the panel's top edge; the negative width leaves one padding free on the left
  // and on the right.
  Place(title.GetNode(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -kPanelPadding}, {-2 * kPanelPadding, 100});
  Text& message = AddText(*panel, "Message", spec_.message, 44, UiLooks::kInk);
  RectTransform& messageRect = Place(message.GetNode(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  // The bottom edge clears the button row with a padding below and above it. The top edge ends 20
  // units under the title, which takes 100 units below the padding.
  messageRect.SetOffsetMin({kPanelPadding + 10, 2 * kPanelPadding + kButtonHeight});
  messageRect.SetOffsetMax({-kPanelPadding - 10, -kPanelPadding - 120});

  int count = static_cast<int>(spec_.buttons.size());
  float width = UiLooks::ButtonWidth(count);
  for (size_t i = 0; i < spec_.buttons.size(); ++i) {
    const std::string label = spec_.buttons[i].label;
    Node* node = Node::Create("Button " + label, panel);
    node->AddComponent<UiImage>()->SetLook(UiLooks::ButtonLook(count));
    float x = kPanelPadding + static_cast<float>(i) * (width + kButtonGap);
    Place(*node, {0, 0}, {0, 0}, {0, 0}, {x, kPanelPadding}, {width, kButtonHeight});
    // The answer is looked up by label, not by index, so among equal labels the first button's
    // callback runs.
    node->AddComponent<Button>()->Bind("Dialog." + label, [this, label] { Choose(label); });
    Text& caption = AddText(*node, "Label", label, 44, Color::White());
    caption.SetOutline(UiLooks::kInk, 3);
    Place(caption.GetNode(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-24, -16});
  }
}

Dialog* Dialog::Current() {
  auto& dialogs = OpenDialogs();
  // Walks from the newest back, so with two dialogs open the later one answers first, and the
  // earlier one is current again once that closes.
  for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it)
    if (Dialog* d = it->Get(); d != nullptr && d->IsOpen() && d->IsActiveAndEnabled()) return d;
  return nullptr;
}

bool Dialog::Answer(const std::string& label) {
  Dialog* dialog = Current();
  if (dialog == nullptr) {
    Log::Warning("no dialog is open to answer \"" + label + "\"");
    return false;
  }
  return dialog->Choose(label);
}

nlohmann::json Dialog::Snapshot() {
  Dialog* dialog = Current();
  if (dialog == nullptr) return nullptr;
  return {{"title", dialog->title()}, {"message", dialog->message()}, {"buttons", dialog->ButtonLabels()}};
}

std::vector<std::string> Dialog::ButtonLabels() const {
  std::vector<std::string> labels;
  for (const DialogButton& b : spec_.buttons) labels.push_back(b.label);
  return labels;
}

// Destruction is only queued, so the flag and the deactivation take the dialog out of use at once:
// IsOpen is false and Choose and Dismiss do nothing more.
void Dialog::Close() {
  closed_ = true;
  GetNode().SetActive(false);
  Engine::Get().QueueDestroy(&GetNode());
}

bool Dialog::Choose(const std::string& label) {
  if (closed_) return false;
  auto it = std::find_if(spec_.buttons.begin(), spec_.buttons.end(), [&](const DialogButton& b) { return b.label == label; });
  if (it == spec_.buttons.end()) {
    Log::Warning("dialog \"" + spec_.title + "\" has no button \"" + label + "\"");
    return false;
  }
  std::function<void()> callback = it->onClick;  // the dialog is gone once closed
  // Closing before the callback lets the callback open another dialog or ask for Current without
  // finding this one.
  Close();
  if (callback) callback();
  return true;
}

void Dialog::Dismiss() {
  if (closed_) return;
  std::function<void()> callback = spec_.onDismiss;
  Close();
  if (callback) callback();
}

// Checked on each update because the screen may turn or be resized while the dialog is open.
void Dialog::Update() {
  if (auto* canvas = GetNode().GetComponent<Canvas>()) canvas->SetMatchWidthOrHeight(MatchForScreen());
}

}  // namespace engine
