/*
 * Plays out one purchase at a time from a configured outcome. Purchase claims the single pending
 * slot, then either raises a sheet that waits for Approve or Cancel, or queues the result; Update
 * runs the queue and Finish frees the slot and reports. The slot stays taken through the sheet and
 * the latency, so a second purchase in that time is refused.
 */
#include "engine/sdk/simulated_in_app_store.h"

#include "engine/base/trace.h"

namespace engine {

std::optional<StoreOutcome> StoreOutcomeFromName(std::string_view name) {
  if (name == "ask") return StoreOutcome::Ask;
  if (name == "approve") return StoreOutcome::Approve;
  if (name == "cancel") return StoreOutcome::Cancel;
  if (name == "fail") return StoreOutcome::Fail;
  return std::nullopt;
}

void SimulatedInAppStore::Update(double now) {
  // Set before the queue runs, so a purchase started by a handler in this call counts its latency
  // from this frame's time.
  now_ = now;
  queue_.RunDue(now);
}

void SimulatedInAppStore::Purchase(const std::string& productId, const std::string& title,
                                   const std::string& price) {
  if (pending_) {
    // Refused without touching the purchase under way.
    trace::Emit("purchase", {{"product", productId}, {"result", PurchaseResultName(PurchaseResult::Failed)},
                             {"reason", kPurchasePendingReason}});
    onPurchaseFinished.Invoke(productId, PurchaseResult::Failed, kPurchasePendingReason);
    return;
  }
  pending_ = productId;
  switch (settings_.outcome) {
    case StoreOutcome::Ask: sheet_ = PurchaseSheet{productId, title, price}; break;
    case StoreOutcome::Approve: FinishAfterLatency(PurchaseResult::Purchased, ""); break;
    case StoreOutcome::Cancel: FinishAfterLatency(PurchaseResult::Cancelled, ""); break;
    case StoreOutcome::Fail: FinishAfterLatency(PurchaseResult::Failed, settings_.fail_reason); break;
  }
}

void SimulatedInAppStore::Approve() {
  if (!sheet_) return;
  sheet_.reset();
  FinishAfterLatency(PurchaseResult::Purchased, "");
}

void SimulatedInAppStore::Cancel() {
  if (!sheet_) return;
  sheet_.reset();
  Finish(PurchaseResult::Cancelled, "");
}

void SimulatedInAppStore::FinishAfterLatency(PurchaseResult result, std::string reason) {
  queue_.Schedule(now_ + settings_.latency,
                  [this, result, reason = std::move(reason)] { Finish(result, reason); });
}

void SimulatedInAppStore::Finish(PurchaseResult result, const std::string& reason) {
  // Copied and cleared before the event fires: a handler may start the next purchase at once,
  // which a slot still taken would refuse.
  const std::string product = *pending_;
  pending_.reset();
  trace::Emit("purchase", {{"product", product}, {"result", PurchaseResultName(result)}, {"reason", reason}});
  onPurchaseFinished.Invoke(product, result, reason);
}

}  // namespace engine
