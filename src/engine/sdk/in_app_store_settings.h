#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What the simulated store answers a purchase with.
enum class StoreOutcome {
  Ask,      // a sheet asks the person to approve or cancel
  Approve,  // purchased, after the latency
  Cancel,   // cancelled, after the latency
  Fail,     // failed with `fail_reason`, after the latency
};

struct InAppStoreSettings {
  StoreOutcome outcome = StoreOutcome::Ask;
  double latency = 1.0;  // seconds from the purchase (or the approval) to its result
  std::string fail_reason = "PAYMENT DECLINED";
};

// "ask", "approve", "cancel" or "fail".
std::optional<StoreOutcome> StoreOutcomeFromName(std::string_view name);

}  // namespace engine
