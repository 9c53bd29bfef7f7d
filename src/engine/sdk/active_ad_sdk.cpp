/*
 * Looks up the current context's slot on every Get, falling back to one static idle network shared
 * by all contexts that have none installed.
 */
#include "engine/sdk/active_ad_sdk.h"

#include "engine/sdk/active_implementation.h"
#include "engine/sdk/simulated_ad_network.h"

namespace engine {

void SetActiveAdSdk(AdSdk* sdk) { ActiveImplementation<AdSdk>() = sdk; }

void UninstallAdSdk(const AdSdk* sdk) { UninstallImplementation(sdk); }

}  // namespace engine

AdSdk& AdSdk::Get() {
  if (AdSdk* active = engine::ActiveImplementation<AdSdk>()) return *active;
  static engine::SimulatedAdNetwork idle;
  return idle;
}
