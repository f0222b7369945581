#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Component.h"

namespace engine {

/// A short message near the bottom of the screen that fades away after a couple of seconds of
/// real time. It takes no pointer events and survives scene loads; a new toast replaces the old.
class Toast : public Component {
 public:
  static constexpr int kSortingOrder = 31000;
  static constexpr float kDefaultSeconds = 2.0f;

  static Toast* Show(std::string message, float seconds = kDefaultSeconds);
  /// The toast on screen, or null.
  static Toast* Current();
  /// {message} of the toast on screen, or null.
  static nlohmann::json Snapshot();

  const std::string& message() const { return message_; }

 protected:
  void Update() override;

 private:
  void SetMessage(std::string message, float seconds);
  void ApplyAlpha(float alpha);

  std::string message_;
  float seconds_ = kDefaultSeconds;
  float elapsed_ = 0;
};

}  // namespace engine
