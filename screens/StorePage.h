#pragma once
#include <functional>
#include <string>

namespace grainfall {

/// The game's page in the app stores, from data/store.json: the page the desktop opens, and the
/// iOS store id and Android store page a phone's rating prompt would take. Only addresses from
/// that file are ever opened, and only well-formed https ones.
class StorePage {
 public:
  struct Settings {
    std::string storePage;         ///< opened on the desktop
    std::string iosStoreId;        ///< digits only
    std::string androidStorePage;  ///< the Play Store page
  };
  /// Opens an address. The default hands it to xdg-open (when there is a display to open it on).
  using Opener = std::function<void(const std::string& address)>;

  /// The settings, read from data/store.json on first use (empty and logged when it is broken).
  static const Settings& Get();
  /// Takes the player to the store page, or logs why it cannot.
  static void Open();
  /// Replaces the opener (tests record the address instead); null restores xdg-open.
  static void SetOpener(Opener opener);

  /// https, a host, and only the characters an address may hold unescaped.
  static bool IsSafeAddress(const std::string& address);
  /// Starts `xdg-open address` without a shell; false (logged) when it cannot run.
  static bool OpenWithXdgOpen(const std::string& address);
};

}  // namespace grainfall
