#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace grainfall {

/// Whatever shows the coin balance in a scene and celebrates earnings (the money bar). The coin
/// owner asks the loaded scene for one by this type, so it never depends on the screens.
class CoinGainDisplay {
 public:
  virtual ~CoinGainDisplay() = default;

  virtual void PlusOne() = 0;
  virtual void PlusThree() = 0;
  virtual void PlusFive() = 0;
  virtual void PlusTen() = 0;
  /// Colours the balance figure.
  virtual void SetTextColor(engine::Color textColor) = 0;

  /// The shown display of the loaded scene (or any, shown or not), or null. Valid within the call.
  static CoinGainDisplay* InScene(bool includeHidden = false) {
    return engine::Engine::Get().FindComponent<CoinGainDisplay>(includeHidden);
  }
};

}  // namespace grainfall
