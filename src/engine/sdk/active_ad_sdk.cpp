#include "engine/sdk/active_ad_sdk.h"

#include "engine/sdk/simulated_ad_network.h"

namespace engine {
namespace {
AdSdk* active = nullptr;
}  // namespace

void SetActiveAdSdk(AdSdk* sdk) { active = sdk; }

void UninstallAdSdk(const AdSdk* sdk) {
  if (active == sdk) active = nullptr;
}

}  // namespace engine

AdSdk& AdSdk::Get() {
  if (engine::active) return *engine::active;
  static engine::SimulatedAdNetwork idle;
  return idle;
}
