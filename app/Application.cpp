#include "app/Application.h"

#include <iostream>
#include <system_error>

#include "app/BuiltinScriptCommands.h"
#include "app/GameSetup.h"
#include "app/ScriptParser.h"
#include "app/ScriptRunner.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/FrameLimiter.h"
#include "engine/platform/QuitRequest.h"
#include "engine/platform/ScriptError.h"
#include "engine/platform/SdlPlatform.h"

namespace app {
namespace {

constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;
constexpr int kTargetFrameRate = 60;

}  // namespace

Application::Application(AppOptions options) : options_(std::move(options)) {}

int Application::Run() {
  if (options_.clockSecond) engine::Clock::FixSecond(*options_.clockSecond);
  PrepareData();
  int code = options_.headless ? RunHeadless() : RunWindowed();
  Shutdown();
  return code;
}

bool Application::PrepareData() {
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

bool Application::StartGame() {
  BuiltinScriptCommands::Register();
  engine::Engine::Get().AddSnapshotProvider("prefs", [] { return engine::Prefs::ToJson(); });
  std::vector<std::string> scenes = GameSetup::Install();
  std::string first = GameSetup::StartScene(scenes);
  if (first.empty()) {
    engine::Log::Error("no scene is registered: nothing to show");
    return false;
  }
  engine::Log::Info("starting in scene \"" + first + "\"" +
                    (first == GameSetup::kMainScene ? std::string() : std::string(" (no \"Scene1\" registered)")));
  return engine::Engine::Get().LoadSceneNow(first);
}

int Application::RunHeadless() {
  engine::Screen::width = options_.screenWidth;
  engine::Screen::height = options_.screenHeight;
  engine::Screen::focused = true;
  engine::Engine::Get().SetInputSampler([] { engine::Input::BeginFrame(); });
  if (!StartGame()) return 1;
  return Drive(
      [] {
        engine::Engine::Get().RunFrame(kHeadlessFrameSeconds);
        return !engine::QuitRequest::IsAsked();
      },
      false);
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
  engine::WindowOptions window;
  window.fullscreen = options_.fullscreen;
  if (!platform.OpenWindow(window)) return 1;
  engine::Engine::Get().SetInputSampler([&platform] { platform.PumpEvents(); });
  if (!StartGame()) return 1;
  engine::FrameLimiter limiter(kTargetFrameRate);
  return Drive(
      [&] {
        engine::Engine::Get().RunFrame(limiter.WaitForNextFrame());
        platform.Present();
        return !platform.QuitRequested() && !engine::QuitRequest::IsAsked();
      },
      true);
}

int Application::Drive(const std::function<bool()>& step, bool untilQuit) {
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
  if (!engine::Prefs::Save()) engine::Log::Error("the preferences could not be saved on quit");
  engine::Prefs::Close();
  engine::Input::Reset();
}

}  // namespace app
