#pragma once
#include "engine/core/Engine.h"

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

  /// The shown display of the loaded scene, or null. Valid within the current call.
  static CoinGainDisplay* InScene() { return engine::Engine::Get().FindComponent<CoinGainDisplay>(); }
};

}  // namespace grainfall
