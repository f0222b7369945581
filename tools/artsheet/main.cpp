// artsheet: bakes every look of the game into contact sheets and draws the bird in poses and
// skins, so the art can be judged by eye. Run with SDL_VIDEODRIVER=offscreen:
//   artsheet [output folder]   (default: the current folder)
//   artsheet --list            (the look catalogue as markdown rows)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ArtSheet.h"
#include "art/BirdRig.h"
#include "art/LookLibrary.h"
#include "engine/render/SdlRenderDevice.h"

namespace {

/// Prints the look catalogue as markdown table rows (for art/LOOKS.md).
void ListLooks() {
  for (const art::Look& look : art::LookLibrary::All()) {
    std::printf("| `%s` | %g × %g %s |\n", look.art.name.c_str(), look.size.x, look.size.y,
                look.ui ? "canvas" : "world");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--list") {
    ListLooks();
    return 0;
  }
  std::string out = argc > 1 ? argv[1] : ".";
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::SdlDeviceOptions options;
  options.hidden = true;
  options.width = 64;
  options.height = 64;
  auto device = engine::SdlRenderDevice::Create(options);
  if (!device) return 1;
  artsheet::ArtSheet sheet(*device);
  bool ok = true;
  for (const char* family : {"seeds/", "corn/", "pea/", "backgrounds/", "fx/", "hud/", "ui/", "bird/", "creatures/"}) {
    std::string name = std::string(family);
    name.pop_back();
    int cell = name == "backgrounds" ? 300 : 160;
    sheet.SaveLooks(out + "/looks_" + name + ".png", family, cell, name == "backgrounds" ? 5 : 8);
  }
  std::vector<artsheet::BirdPose> poses;
  for (const std::string& skin : art::BirdSkinNames()) poses.push_back({skin, "idle1", 0.3f});
  ok = sheet.SaveBirds(out + "/birds_skins.png", poses, 220, 6) && ok;
  poses.clear();
  for (const char* anim : {"run", "jump", "jump_fail", "jump_fly", "dance1", "fail1", "bonus_eat", "small_eat"}) {
    for (float t : {0.0f, 0.12f, 0.25f, 0.4f}) poses.push_back({"", anim, t});
  }
  ok = sheet.SaveBirds(out + "/birds_poses.png", poses, 200, 8) && ok;
  poses.clear();
  for (const char* skin : {"army_chick", "army_seagull", "army_wrennet", "army_chicken"}) {
    std::string weapon = std::string(skin) == "army_chick"     ? "ak47"
                         : std::string(skin) == "army_seagull" ? "glock"
                         : std::string(skin) == "army_wrennet" ? "shotgun"
                                                               : "knife";
    for (std::string anim : {"idle_" + weapon, "run_" + weapon, "run_" + weapon + "_attack", "run_" + weapon + "_fail"}) {
      poses.push_back({skin, anim, 0.1f});
    }
  }
  ok = sheet.SaveBirds(out + "/birds_armed.png", poses, 220, 4) && ok;
  return ok ? 0 : 1;
}
