#pragma once
#include <string>

namespace grainfall {

/// The texts the player reads in the answers the game gives to their actions: the "NO" of the
/// dialogs, the progress reset's question, the aim hint's switch and where a shared photo went.
/// Kept together so that they move into the string tables in one step.
struct FeedbackTexts {
  static constexpr const char* kYes = "YES";
  static constexpr const char* kNo = "NO";
  static constexpr const char* kResetTitle = "RESET PROGRESS";
  static constexpr const char* kResetMessage =
      "Start again from level 1? Your stars, coins and birds will be lost.";
  static constexpr const char* kAimHintOn = "AIM HINT ON";
  static constexpr const char* kAimHintOff = "AIM HINT OFF";

  /// The toast after a share: where the photo went, then the folder itself.
  static std::string PhotoSavedToPictures(const std::string& folder) {
    return "Photo saved to your Pictures folder\n" + folder;
  }
  static std::string PhotoSavedToGameFolder(const std::string& folder) {
    return "Photo saved to the game's folder\n" + folder;
  }
  static std::string ShareTextCopied() { return "The message is ready to paste"; }
};

}  // namespace grainfall
