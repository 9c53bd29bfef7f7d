/*
 * Runs one product's purchase from button to result through the store's shared finish event. Buy
 * starts it, OnPurchaseFinished picks out this offer's own result, and Listen adds or removes the
 * subscription. An offer listens while it is enabled and also while its purchase is under way.
 */
#include "platform/purchases.h"
#include "platform/reflect.h"

void PurchaseOffer::Buy() {
  InAppStore& store = InAppStore::Get();
  // Subscribed before Purchase is called, because a result may arrive inside that call.
  Listen(true);
  if (!store.pending()) {
    awaiting_ = true;
    ShowStatus("");
  }
  starting_ = true;
  store.Purchase(productId, title, price);
  starting_ = false;
  if (!awaiting_ && !isActiveAndEnabled()) Listen(false);
}

void PurchaseOffer::OnPurchaseFinished(const std::string& product, PurchaseResult result,
                                       const std::string& reason) {
  if (product != productId) return;
  // A result inside Buy is that Buy refused; the purchase under way goes on.
  if (!starting_) {
    // Another offer for the same product may have started this purchase; only the one that is
    // waiting reacts.
    if (!awaiting_) return;
    awaiting_ = false;
    if (!isActiveAndEnabled()) Listen(false);
  }
  switch (result) {
    case PurchaseResult::Purchased:
      ShowStatus("");
      onPurchased.Invoke();
      break;
    case PurchaseResult::Cancelled: ShowStatus("PURCHASE CANCELLED"); break;
    case PurchaseResult::Failed: ShowStatus("PURCHASE FAILED: " + reason); break;
  }
}

void PurchaseOffer::OnEnabled() {
  Listen(true);
  if (Text* label = priceText.get()) label->setText(price);
}

// A purchase under way keeps the subscription, so onPurchased still fires if the offer is hidden
// meanwhile.
void PurchaseOffer::OnDisabled() {
  if (!awaiting_) Listen(false);
}

// OnEnabled and Buy may both ask to listen; the flag keeps the handler from being added twice.
void PurchaseOffer::Listen(bool on) {
  if (on == listening_) return;
  listening_ = on;
  auto& finished = InAppStore::Get().onPurchaseFinished;
  if (on)
    finished.Add(this, &PurchaseOffer::OnPurchaseFinished);
  else
    finished.Remove(this, &PurchaseOffer::OnPurchaseFinished);
}

void PurchaseOffer::ShowStatus(std::string text) {
  if (Text* label = statusText.get()) label->setText(std::move(text));
}

REFLECT_ENUM(PurchaseResult) {
  type.Value("Purchased", PurchaseResult::Purchased)
      .Value("Cancelled", PurchaseResult::Cancelled)
      .Value("Failed", PurchaseResult::Failed);
}

REFLECT_TYPE(PurchaseOffer) {
  type.Field("productId", &PurchaseOffer::productId)
      .Field("title", &PurchaseOffer::title)
      .Field("price", &PurchaseOffer::price)
      .Field("priceText", &PurchaseOffer::priceText)
      .Field("statusText", &PurchaseOffer::statusText)
      .Field("onPurchased", &PurchaseOffer::onPurchased)
      .Operation("Buy", &PurchaseOffer::Buy);
}
