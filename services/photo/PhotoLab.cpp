/*
 * Composes a photo from sprites on a private layer, renders it to a texture and passes the saved
 * PNG to a share target. Build lays out the studio once and leaves it inactive; each share call
 * then activates it, swaps looks, visibility and caption for a level or a flock, and starts the
 * coroutine that switches the camera on for a frame, reads the pixels, saves, shares and hides the
 * studio again. The data folder and the share target are process-wide, while the last path,
 * caption, pose and stars stay in the component for WriteSnapshot.
 */
#include "services/photo/PhotoLab.h"

#include <nlohmann/json.hpp>

#include "art/screens/MenuPictures.h"
#include "art/screens/ScreenLooks.h"
#include "core/Strings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "screens/SkinManager.h"
#include "services/photo/DesktopShare.h"

namespace grainfall {

using engine::Node;
using engine::Vec3;

namespace {

/// Far from the play area, so no other camera ever sees the studio.
constexpr Vec3 kStudioPosition{500, 0, 0};
constexpr int kFlockSize = 5;

std::filesystem::path& Folder() {
  static std::filesystem::path folder = std::filesystem::current_path();
  return folder;
}

std::unique_ptr<ShareTarget>& ShareSlot() {
  static std::unique_ptr<ShareTarget> target;
  return target;
}

engine::SpriteRenderer* Sprite(Node& parent, const std::string& name, Vec3 at, engine::Vec2 size, const std::string& look,
                               int order) {
  Node* node = Node::Create(name, &parent);
  node->SetLocalPosition(at);
  auto* sprite = node->AddComponent<engine::SpriteRenderer>();
  sprite->look = look;
  sprite->size = size;
  sprite->renderLayer = PhotoLab::kStudioLayer;
  sprite->sortingOrder = order;
  return sprite;
}

std::string StillBird(const std::string& skin) { return ScreenLooks::Bird(skin); }

}  // namespace

void PhotoLab::SetDataFolder(std::filesystem::path folder) { Folder() = std::move(folder); }
const std::filesystem::path& PhotoLab::DataFolder() { return Folder(); }

void PhotoLab::SetShareTarget(std::unique_ptr<ShareTarget> target) { ShareSlot() = std::move(target); }

// Made on demand: after SetShareTarget(nullptr) the slot is empty and the next call fills it with
// a new DesktopShare.
ShareTarget& PhotoLab::Target() {
  if (!ShareSlot()) ShareSlot() = std::make_unique<DesktopShare>();
  return *ShareSlot();
}

PhotoLab* PhotoLab::Build(Node&) {
  Node* root = Node::Create("PhotoLab", nullptr);
  root->SetPosition(kStudioPosition);
  Sprite(*root, "background", {0, 0, 1}, {5.2f, 5.2f}, ScreenLooks::kPhotoBack, 0);
  Sprite(*root, "banner", {0, 1.8f, 0}, {4.2f, 1.2f}, ScreenLooks::kTitle, 1);
  Node* captionNode = Node::Create("levelCompleted", root);
  captionNode->SetLocalPosition({0, 1.72f, 0});  // under the banner's row of grains
  auto* captionSprite = captionNode->AddComponent<engine::SpriteRenderer>();
  captionSprite->renderLayer = kStudioLayer;
  captionSprite->sortingOrder = 2;
  // Banner, bird and stars stacked without overlap: the stars stand below the bird's feet.
  Node* birdNode = &Sprite(*root, "bird", {0, -0.02f, 0}, {2.3f, 2.35f}, StillBird("chick"), 3)->GetNode();
  auto* lab = root->AddComponent<PhotoLab>();
  lab->bird = birdNode;
  lab->caption = captionNode;
  // Stars sit at x -1.25, 0 and 1.25, the middle one 0.1 lower. The bird's lower edge is at -0.02
  // - 2.35 / 2 = -1.195 and the outer stars' upper edge at -1.85 + 0.95 / 2 = -1.375, so they stay
  // apart.
  for (int i = 0; i < 3; ++i)
    lab->starSkeletons[static_cast<size_t>(i)] =
        &Sprite(*root, "star" + std::to_string(i), {-1.25f + 1.25f * static_cast<float>(i), i == 1 ? -1.95f : -1.85f, 0},
                {0.95f, 0.95f}, ScreenLooks::kStarEmpty, 4)
             ->GetNode();
  Node* flockNode = Node::Create("flock", root);
  for (int i = 0; i < kFlockSize; ++i)
    Sprite(*flockNode, "bird" + std::to_string(i), {-1.8f + 0.9f * static_cast<float>(i), -0.6f, 0}, {1.1f, 1.12f},
           StillBird("chick"), 3);
  flockNode->SetActive(false);
  lab->flock = flockNode;
  Node* cameraNode = Node::Create("photoCamera", root);
  auto* camera = cameraNode->AddComponent<engine::Camera>();
  // Half the view's height: 5 units show, so the 5.2-unit background overlaps each edge by 0.1.
  // SetCaption's scale uses the same 5 and must change with it.
  camera->orthographicSize = 2.5f;
  camera->cullingMask = 1u << kStudioLayer;
  lab->photo = std::make_shared<engine::RenderTexture>(kPhotoSize, kPhotoSize);
  camera->target = lab->photo;
  cameraNode->SetActive(false);
  lab->photoCamera = cameraNode;
  lab->poses = {"idle1", "idle2", "dance2", "shop", "eat"};
  root->SetActive(false);
  return lab;
}

// The pose name is only recorded for the snapshot; the look drawn depends on the skin alone.
void PhotoLab::Pose(Node& birdNode, const std::string& skin, const std::string& poseName) {
  pose = poseName;
  if (auto* sprite = birdNode.GetComponent<engine::SpriteRenderer>()) sprite->look = StillBird(skin);
}

// The line is stored before the renderer is looked up, so a run without one still reports its
// caption.
void PhotoLab::SetCaption(const std::string& line) {
  captionText = line;
  Node* node = caption.Get();
  engine::RenderSystem* renderer = engine::Engine::Get().GetSystem<engine::RenderSystem>();
  if (node == nullptr || renderer == nullptr) return;
  auto* sprite = node->GetComponent<engine::SpriteRenderer>();
  engine::TextStyle style;
  style.pixelSize = 120;
  style.color = engine::Color::White();
  style.outlinePixels = 8;
  style.outlineColor = ScreenLooks::kInk;
  const engine::RasterizedText& text = renderer->Text().Rasterize(line, style);
  sprite->texture = text.texture;
  // Shown at the studio's scale: the photo is kPhotoSize pixels over 5 world units.
  const float unitsPerPixel = 5.0f / static_cast<float>(kPhotoSize);
  sprite->size = {static_cast<float>(text.metrics.width) * unitsPerPixel, static_cast<float>(text.metrics.height) * unitsPerPixel};
}

void PhotoLab::SharePhotoLevels(int level, int stars, const std::string& text) {
  // Build leaves the studio inactive, and the flock may still be switched on from an earlier
  // infinite photo, so both are reset here.
  GetNode().SetActive(true);
  if (Node* f = flock.Get()) f->SetActive(false);
  if (Node* b = bird.Get()) {
    b->SetActive(true);
    const SkinManager* skins = SkinManager::GetInstance();
    Pose(*b, skins != nullptr ? skins->GetCurrentSkinName() : "default",
         poses[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(poses.size())))]);
  }
  // With `stars` 2 the names are white, white, black; 0 or less leaves all black and 3 or more
  // makes all white.
  for (int i = 0; i < 3; ++i) {
    const bool earned = i < stars;
    starAnimations[static_cast<size_t>(i)] = earned ? "white" : "black";
    if (Node* star = starSkeletons[static_cast<size_t>(i)].Get()) {
      star->SetActive(true);
      if (auto* sprite = star->GetComponent<engine::SpriteRenderer>())
        sprite->look = earned ? ScreenLooks::kStarGold : ScreenLooks::kStarEmpty;
    }
  }
  // Levels count from 0 here and from 1 for the player: level 0 is captioned 1.
  SetCaption(Strings::Format("photo.level", {{"level", std::to_string(level + 1)}}));
  StartRoutine(SharePhotoCoroutine(text));
}

void PhotoLab::SharePhotoInfinite(int score, const std::string& text, const std::vector<std::string>& skinNames) {
  GetNode().SetActive(true);
  if (Node* b = bird.Get()) b->SetActive(false);
  for (const auto& star : starSkeletons)
    if (Node* s = star.Get()) s->SetActive(false);
  Node* f = flock.Get();
  if (f == nullptr) return;
  f->SetActive(true);
  // No more birds than nodes can be shown: seven skins on the five nodes Build makes give 5, and
  // the warning tells of the rest.
  const size_t count = std::min(skinNames.size(), f->Children().size());
  if (count < skinNames.size())
    engine::Log::Warning("photo: a flock of " + std::to_string(skinNames.size()) + " birds is more than the studio's " +
                         std::to_string(f->Children().size()) + "; the rest stay out of the picture");
  pose = poses[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(poses.size())))];
  // All members are visited, since an earlier photo may have shown more of them. With a count of 3
  // the x positions are -0.9, 0 and 0.9; with 5 they run from -1.8 to 1.8.
  for (size_t i = 0; i < f->Children().size(); ++i) {
    Node& member = *f->Children()[i];
    member.SetActive(i < count);
    if (i < count) Pose(member, skinNames[i], pose);
    // A flock of n stands centred.
    member.SetLocalPosition({(static_cast<float>(i) - (static_cast<float>(count) - 1) / 2) * 0.9f, -0.6f, 0});
  }
  SetCaption(std::to_string(score));
  StartRoutine(SharePhotoCoroutine(text));
}

// `text` is taken by value because the coroutine outlives the call that started it; a reference
// could dangle after the first wait.
engine::Routine PhotoLab::SharePhotoCoroutine(std::string text) {
  const int width = photo->Width(), height = photo->Height();
  co_await engine::EndOfFrame();
  // Drawn by the render system in the next frame's render step, then put away again.
  if (Node* camera = photoCamera.Get()) camera->SetActive(true);
  co_await engine::EndOfFrame();
  if (Node* camera = photoCamera.Get()) camera->SetActive(false);
  // This blank picture of the same size is what gets saved when there is no renderer or texture to
  // read.
  engine::Image image = engine::Image::Blank(width, height, 3);
  if (engine::RenderSystem* renderer = engine::Engine::Get().GetSystem<engine::RenderSystem>()) {
    engine::RenderDevice& device = renderer->Device();
    if (const engine::TexturePtr& target = photo->Get(device)) {
      // ReadPixels takes the current target, so the studio texture is bound for the read and
      // unbound right after.
      device.SetTarget(target);
      image = device.ReadPixels(engine::PixelFormat::Rgb);
      device.SetTarget(nullptr);
    }
  }
  const std::filesystem::path path = DataFolder() / photoName;
  if (!engine::PngFile::Save(image, path.string())) co_return;  // logged; the studio stays up
  lastPath = path.string();
  engine::Log::Info("Photo saved to: " + lastPath);
  Target().Share(lastPath, text);
  GetNode().SetActive(false);
}

void PhotoLab::WriteSnapshot(nlohmann::json& root) const {
  root["photo"] = {{"lastPath", lastPath},
                   {"stars", starAnimations},
                   {"caption", captionText},
                   {"pose", pose},
                   {"visible", GetNode().IsActiveSelf()}};
}

}  // namespace grainfall
