#include "app/Application.h"

#include <iostream>
#include <system_error>

#include "app/BuiltinScriptCommands.h"
#include "app/GameSetup.h"
#include "play/level/LevelCatalog.h"
#include "app/ScriptParser.h"
#include "app/ScriptRunner.h"
#include "app/WindowMemory.h"
#include "core/LanguageChoice.h"
#include "art/sound/SoundLibrary.h"
#include "engine/audio/AudioDeviceOpener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Clock.h"
#include "engine/core/DiskCache.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/FrameLimiter.h"
#include "engine/platform/QuitRequest.h"
#include "engine/platform/ScriptError.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderDevice.h"
#include "play/bot/Autoplay.h"
#include "play/flow/Gameplay.h"
#include "services/photo/PhotoLab.h"
#include "services/OnlineManager.h"
#include "services/OnlineServices.h"

namespace app {
namespace {

constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;
constexpr int kTargetFrameRate = 60;

/// The bot plays, one look before each frame. Headless, the run ends with the asked number of
/// level ends (or --frames); one line per level end goes to the standard output as it happens.
int DriveAutoplay(const std::function<bool()>& step, const AppOptions& options, bool untilQuit) {
  grainfall::Autoplay::Options bot;
  bot.levelsToPlay = options.headless ? options.autoplayLevels : 0;
  bot.onLevelEnd = [](const grainfall::Autoplay::LevelResult& r) {
    std::cout << "autoplay: " << grainfall::Autoplay::Describe(r) << std::endl;  // flushed: a kill loses no line
  };
  grainfall::Autoplay autoplay(std::move(bot));
  for (int64_t frame = 0; untilQuit || !autoplay.Done(); ++frame) {
    if (options.frames && frame >= *options.frames) break;
    autoplay.BeforeFrame();
    if (!step()) break;
  }
  int won = 0;
  for (const auto& r : autoplay.Results()) won += r.won ? 1 : 0;
  std::cout << "autoplay: " << autoplay.Results().size() << " level ends, " << won << " won" << std::endl;
  return autoplay.AllWon() ? 0 : 1;
}

}  // namespace

Application::Application(AppOptions options) : options_(std::move(options)) {}

int Application::Run() {
  if (options_.clockSecond) engine::Clock::FixSecond(*options_.clockSecond);
  engine::DiskCache::Use(options_.cacheDir);
  PrepareData();
  int code = options_.headless ? RunHeadless() : RunWindowed();
  Shutdown();
  return code;
}

bool Application::PrepareData() {
  grainfall::OnlineServices::SetDataFolder(options_.dataDir);
  grainfall::PhotoLab::SetDataFolder(options_.dataDir);  // the share photo and store screenshots
  if (options_.timeUrl) grainfall::OnlineServices::SetTimeUrl(*options_.timeUrl);
  std::error_code ec;
  std::filesystem::create_directories(options_.dataDir, ec);
  if (ec) {
    engine::Log::Error("cannot create the data folder " + options_.dataDir.string() + ": " + ec.message() +
                       "; nothing will be saved");
    engine::Prefs::OpenInMemory();
    return false;
  }
  bool writable = engine::Prefs::Open(options_.dataDir);
  if (options_.freshData) {
    engine::Prefs::DeleteAll();
    engine::Prefs::Save();
    engine::Log::Info("fresh start: the saved preferences in " + options_.dataDir.string() + " were wiped");
  }
  return writable;
}

bool Application::StartGame(std::unique_ptr<engine::RenderDevice> device) {
  BuiltinScriptCommands::Register();
  engine::Engine::Get().AddSnapshotProvider("prefs", [] { return engine::Prefs::ToJson(); });
  grainfall::LanguageChoice::Apply(options_.language);  // after the prefs: they keep the player's choice
  grainfall::LevelCatalog::UseTable(options_.levelsFile.value_or(std::filesystem::path()));
  std::vector<std::string> scenes = GameSetup::Install(std::move(device), options_.headless);
  if (scenes.empty()) return false;
  if (options_.level) grainfall::Gameplay::StartStraightIntoLevel(*options_.level);
  std::string first = GameSetup::StartScene(scenes, options_.scene.value_or(""));
  if (first.empty()) {
    engine::Log::Error("no scene is registered: nothing to show");
    return false;
  }
  engine::Log::Info("starting in scene \"" + first + "\"" +
                    (first == GameSetup::kMainScene ? std::string() : std::string(" (no \"Scene1\" registered)")));
  if (!engine::Engine::Get().LoadSceneNow(first)) return false;
  // Counts this start of the game, signs the player in and starts the server clock.
  grainfall::OnlineManager::GetInstance();
  return true;
}

int Application::RunHeadless() {
  engine::Screen::width = options_.screenWidth;
  engine::Screen::height = options_.screenHeight;
  engine::Screen::focused = true;
  std::unique_ptr<engine::RenderDevice> device;
  if (options_.screenshot) {
    // Pixels need a real renderer: SDL's offscreen driver draws them without any window shown.
    engine::SdlPlatform::UseOffscreenVideo();
    engine::SdlDeviceOptions offscreen;
    offscreen.width = options_.screenWidth;
    offscreen.height = options_.screenHeight;
    offscreen.resizable = false;
    offscreen.hidden = true;
    offscreen.vsync = false;
    offscreen.software = true;
    device = engine::SdlRenderDevice::Create(offscreen);
    if (!device) return 1;
  } else {
    device = std::make_unique<engine::NullRenderDevice>(options_.screenWidth, options_.screenHeight);
  }
  engine::Engine::Get().SetInputSampler([] { engine::Input::BeginFrame(); });
  if (!StartGame(std::move(device))) return 1;
  int code = Drive(
      [this] {
        stats_.BeginFrame();
        engine::Engine::Get().RunFrame(kHeadlessFrameSeconds);
        stats_.EndFrame();
        return !engine::QuitRequest::IsAsked();
      },
      false);
  ReportStats();
  return code == 0 && !SaveScreenshot() ? 1 : code;
}

int Application::RunWindowed() {
  engine::SdlPlatform platform;
  std::string why;
  if (!platform.StartVideo(why)) {
    std::cerr << "grainfall: no display available (" << why
              << "); run it under xvfb-run (xvfb-run -s \"-screen 0 1080x1920x24\" grainfall) or headless "
                 "(grainfall --headless --script FILE)\n";
    return 1;
  }
  engine::SdlDeviceOptions window;  // a resizable portrait window, 540x960, waiting for vsync
  window.pillarbox = true;          // a wider window shows the whole portrait picture
  std::unique_ptr<engine::SdlRenderDevice> device = engine::SdlRenderDevice::Create(window);
  if (!device) return 1;
  platform.AttachWindow(device->Window(), window.pillarbox);
  if (std::optional<WindowMemory::Placement> last = WindowMemory::Load()) platform.ApplyPlacement(*last);
  if (options_.fullscreen) platform.SetFullscreen(true);
  engine::Engine::Get().SetInputSampler([&platform] { platform.PumpEvents(); });
  // The music is composed (or read from the cache) on a worker once the first frame is shown,
  // with the audio device opening beside it; it starts when ready. The fog track is made when a
  // fog level first asks for it.
  art::SoundLibrary::SetBackgroundMaking(true);
  art::SoundLibrary::HoldBackgroundMaking(true);
  if (!StartGame(std::move(device))) return 1;
  engine::DiskCache::RemoveOtherBuilds();
  engine::FrameLimiter limiter(kTargetFrameRate);
  // The audio device opens once the first frame is on screen; what plays meanwhile carries over.
  engine::AudioDeviceOpener audio(engine::AudioMixer::Get());
  bool firstFrameShown = false, soundStarted = false;
  int code = Drive(
      [&] {
        if (firstFrameShown && !soundStarted) {
          soundStarted = true;
          audio.Start();
          art::SoundLibrary::HoldBackgroundMaking(false);
        }
        audio.Poll();
        const double seconds = limiter.WaitForNextFrame();
        stats_.BeginFrame();
        engine::Engine::Get().RunFrame(seconds);
        stats_.EndFrame();
        firstFrameShown = true;
        return !platform.QuitRequested() && !engine::QuitRequest::IsAsked();
      },
      true);
  ReportStats();
  code = code == 0 && !SaveScreenshot() ? 1 : code;
  WindowMemory::Save(platform.GetPlacement());  // the next start opens the window the same way
  engine::Engine::Get().Reset();  // the render device goes before the platform stops SDL video
  return code;
}

void Application::ReportStats() {
  if (!options_.stats) return;
  if (auto* render = engine::Engine::Get().GetSystem<engine::RenderSystem>()) {
    const engine::RenderDevice& device = render->Device();
    stats_.SetPixels(device.Stats().pixels, device.ScreenWidth(), device.ScreenHeight());
  }
  const std::string report = stats_.Report();
  std::cout << report << std::endl;
  engine::Log::Info(report);
}

bool Application::SaveScreenshot() {
  if (!options_.screenshot) return true;
  auto* render = engine::Engine::Get().GetSystem<engine::RenderSystem>();
  if (render == nullptr) return false;
  engine::Image picture = render->CaptureScreen();
  if (!engine::PngFile::Save(picture, options_.screenshot->string())) {
    std::cerr << "grainfall: cannot save the screenshot " << options_.screenshot->string() << '\n';
    return false;
  }
  engine::Log::Info("screenshot saved to " + options_.screenshot->string());
  return true;
}

int Application::Drive(const std::function<bool()>& step, bool untilQuit) {
  if (options_.autoplay && !options_.script) return DriveAutoplay(step, options_, untilQuit);
  if (options_.script) {
    Script script;
    try {
      script = ScriptParser::ParseFile(*options_.script);
    } catch (const engine::ScriptError& e) {
      std::cerr << e.what() << '\n';
      return 2;
    }
    ScriptRunner runner(step, std::cout);
    ScriptRunner::Outcome outcome = runner.Run(script);
    if (outcome.exitCode != 0) std::cerr << outcome.message << '\n';
    return outcome.exitCode;
  }
  if (options_.frames) {
    for (int64_t i = 0; i < *options_.frames; ++i)
      if (!step()) break;
    return 0;
  }
  while (untilQuit && step()) {
  }
  return 0;
}

void Application::Shutdown() {
  engine::Engine::Get().Reset();
  GameSetup::Uninstall();
  // A store that could not be written was reported when it was opened: say it only once.
  if (!engine::Prefs::Save() && engine::Prefs::IsPersistent()) engine::Log::Error("the preferences could not be saved on quit");
  engine::Prefs::Close();
  engine::Input::Reset();
}

}  // namespace app
