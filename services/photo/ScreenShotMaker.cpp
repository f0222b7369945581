/*
 * Takes two captures in one coroutine, resizing the screen before each and restoring the old size
 * at the end. The C key starts it, and the run number in Prefs moves on only when both files are
 * written.
 */
#include "services/photo/ScreenShotMaker.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "services/photo/PhotoLab.h"

namespace grainfall {

namespace {

void SetScreenSize(int width, int height) {
  engine::Screen::width = width;
  engine::Screen::height = height;
  if (engine::RenderSystem* renderer = engine::Engine::Get().GetSystem<engine::RenderSystem>())
    renderer->Device().Resize(width, height);
}

}  // namespace

void ScreenShotMaker::Update() {
  // A second run started meanwhile would take the same number and remember the temporary size as
  // the old one.
  if (engine::Input::GetKeyDown(engine::Key::C) && !IsRunning()) running = StartRoutine(MakeScreenshots());
}

bool ScreenShotMaker::Shoot(int width, int height, const std::string& path) {
  engine::RenderSystem* renderer = engine::Engine::Get().GetSystem<engine::RenderSystem>();
  engine::Image image = renderer != nullptr ? renderer->CaptureScreen() : engine::Image::Blank(width, height, 3);
  // A mismatched size is only warned about; the picture is saved as captured.
  if (image.width != width || image.height != height)
    engine::Log::Warning("screenshot " + path + " is " + std::to_string(image.width) + "×" + std::to_string(image.height) +
                         " instead of " + std::to_string(width) + "×" + std::to_string(height) +
                         " (the window could not take that size)");
  return engine::PngFile::Save(image, path);
}

engine::Routine ScreenShotMaker::MakeScreenshots() {
  const int n = engine::Prefs::GetInt("ScreenShotNumber", 0) + 1;
  const int oldWidth = engine::Screen::width, oldHeight = engine::Screen::height;
  const std::string folder = PhotoLab::DataFolder().string();
  SetScreenSize(kPhoneWidth, kPhoneHeight);
  // Lets a frame pass at the new size, so the UI can lay itself out before the capture.
  co_await engine::EndOfFrame();
  const std::string phone = folder + "/iPhonePlus_" + std::to_string(n) + ".png";
  const bool phoneSaved = Shoot(kPhoneWidth, kPhoneHeight, phone);
  SetScreenSize(kTabletWidth, kTabletHeight);
  co_await engine::EndOfFrame();
  const std::string tablet = folder + "/iPadPro_" + std::to_string(n) + ".png";
  const bool tabletSaved = Shoot(kTabletWidth, kTabletHeight, tablet);
  // Restored ahead of the failure test, so a failed save leaves no odd size behind.
  SetScreenSize(oldWidth, oldHeight);
  if (!phoneSaved || !tabletSaved) co_return;  // logged by the writer
  // After a failed run the number is unchanged and the next one writes to the same names.
  engine::Prefs::SetInt("ScreenShotNumber", n);
  engine::Prefs::Save();
  engine::Log::Info("Screenshots saved to: " + tablet);
}

}  // namespace grainfall
