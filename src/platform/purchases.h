#pragma once
// In-app purchases. The store the runtime installs is a simulated one: a
// purchase opens a sheet naming the offer and its price (approve / cancel),
// or resolves by itself as the settings say ("store" in settings.json,
// --store KEY=VALUE); every outcome reaches the game on the game thread, in
// game time.
//
//   A button's onClick calls PurchaseOffer.Buy; the offer's onPurchased event
//   list then calls the operation that grants what was bought.
#include <string>

#include "platform/component.h"
#include "platform/event_list.h"
#include "platform/notification.h"
#include "platform/ui.h"

enum class PurchaseResult { Purchased, Cancelled, Failed };
REFLECTED_ENUM(PurchaseResult);
const char* PurchaseResultName(PurchaseResult result);

// The reason a purchase started while another is pending fails with.
inline constexpr const char* kPurchasePendingReason = "ANOTHER PURCHASE IS PENDING";

class InAppStore {
 public:
  static InAppStore& Get();

  InAppStore() = default;
  virtual ~InAppStore() = default;
  InAppStore(const InAppStore&) = delete;
  InAppStore& operator=(const InAppStore&) = delete;

  // Product, result, and for a failure the reason.
  Notification<const std::string&, PurchaseResult, const std::string&> onPurchaseFinished;

  // A purchase while one is pending is refused at once as Failed.
  virtual void Purchase(const std::string& productId, const std::string& title,
                        const std::string& price) = 0;
  virtual bool pending() const = 0;
};

// One offer of the shop: Buy starts its purchase, onPurchased runs once when
// it completes. A cancelled or failed purchase runs nothing and shows its
// reason in statusText ("PURCHASE CANCELLED", "PURCHASE FAILED: ...").
// An offer disabled while its purchase is pending still hears the result,
// so a completed purchase always grants what was bought.
class PurchaseOffer final : public Component {
 public:
  std::string productId;
  std::string title;
  std::string price;
  // Shows `price` when the offer starts.
  Handle<Text> priceText;
  Handle<Text> statusText;
  EventList onPurchased;

  void Buy();

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnPurchaseFinished(const std::string& product, PurchaseResult result, const std::string& reason);
  void Listen(bool on);
  void ShowStatus(std::string text);

  bool listening_ = false;
  bool awaiting_ = false;  // its purchase is pending
  bool starting_ = false;  // inside Buy: a result now answers this Buy
};
