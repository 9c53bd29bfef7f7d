/*
 * Answers the store installed in the current context, looked up on every Get, or else one static
 * idle store shared by all contexts without one; it also names purchase results.
 */
#include "engine/sdk/active_in_app_store.h"

#include "engine/sdk/active_implementation.h"
#include "engine/sdk/simulated_in_app_store.h"

namespace engine {

void SetActiveInAppStore(InAppStore* store) { ActiveImplementation<InAppStore>() = store; }

void UninstallInAppStore(const InAppStore* store) { UninstallImplementation(store); }

}  // namespace engine

InAppStore& InAppStore::Get() {
  if (InAppStore* active = engine::ActiveImplementation<InAppStore>()) return *active;
  static engine::SimulatedInAppStore idle;
  return idle;
}

const char* PurchaseResultName(PurchaseResult result) {
  switch (result) {
    case PurchaseResult::Purchased: return "Purchased";
    case PurchaseResult::Cancelled: return "Cancelled";
    case PurchaseResult::Failed: return "Failed";
  }
  // Reached only by a value that matches no case.
  return "Failed";
}
