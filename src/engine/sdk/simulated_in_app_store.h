#pragma once
// A local stand-in for an app store's purchase flow. Results come from Update
// on the game thread, on the loop time it is given; it reads no clock and
// starts no thread, so a run is reproducible.
#include <optional>
#include <string>

#include "engine/sdk/in_app_store_settings.h"
#include "engine/sdk/timed_queue.h"
#include "platform/purchases.h"

namespace engine {

// The purchase a sheet asks about.
struct PurchaseSheet {
  std::string productId;
  std::string title;
  std::string price;
};

class SimulatedInAppStore final : public InAppStore {
 public:
  explicit SimulatedInAppStore(InAppStoreSettings settings = {}) : settings_(std::move(settings)) {}

  // Applies to purchases started from now on.
  void Configure(InAppStoreSettings settings) { settings_ = std::move(settings); }
  const InAppStoreSettings& settings() const { return settings_; }

  // Once a frame with the unscaled loop time: delivers every result due by `now`.
  void Update(double now);

  // The purchase waiting for the person's answer, if any.
  const std::optional<PurchaseSheet>& Sheet() const { return sheet_; }
  // The person's answers on the sheet: approving completes the purchase after
  // the latency, cancelling ends it now. Without a sheet they do nothing.
  void Approve();
  void Cancel();

  void Purchase(const std::string& productId, const std::string& title, const std::string& price) override;
  bool pending() const override { return pending_.has_value(); }

 private:
  void FinishAfterLatency(PurchaseResult result, std::string reason);
  void Finish(PurchaseResult result, const std::string& reason);

  InAppStoreSettings settings_;
  TimedQueue queue_;
  double now_ = 0.0;
  std::optional<std::string> pending_;  // its product
  std::optional<PurchaseSheet> sheet_;
};

}  // namespace engine
