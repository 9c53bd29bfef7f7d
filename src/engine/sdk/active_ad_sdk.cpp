#include "engine/sdk/active_ad_sdk.h"

#include "engine/base/services.h"
#include "engine/sdk/simulated_ad_network.h"

namespace engine {
namespace {
struct ActiveAdSdk {
  AdSdk* sdk = nullptr;
};
AdSdk*& Active() { return Services::Current().Get<ActiveAdSdk>().sdk; }
}  // namespace

void SetActiveAdSdk(AdSdk* sdk) { Active() = sdk; }

void UninstallAdSdk(const AdSdk* sdk) {
  if (Active() == sdk) Active() = nullptr;
}

}  // namespace engine

AdSdk& AdSdk::Get() {
  if (AdSdk* active = engine::Active()) return *active;
  static engine::SimulatedAdNetwork idle;
  return idle;
}
