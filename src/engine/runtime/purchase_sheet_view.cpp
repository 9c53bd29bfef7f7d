/*
 * Shows the simulated store's open purchase request on a panel and passes the player's answer
 * back. Each late frame copies the store's state to the panel, so Approve and Cancel only tell the
 * store and leave the panel to the next update.
 */
#include "engine/runtime/purchase_sheet_view.h"

#include "engine/sdk/simulated_in_app_store.h"
#include "platform/game_object.h"
#include "platform/reflect.h"

namespace engine {

namespace {
// Null when the store in use is another kind; the buttons then do nothing and the panel stays
// hidden.
SimulatedInAppStore* Store() { return dynamic_cast<SimulatedInAppStore*>(&InAppStore::Get()); }
}  // namespace

void PurchaseSheetView::Approve() {
  if (SimulatedInAppStore* store = Store()) store->Approve();
}

void PurchaseSheetView::Cancel() {
  if (SimulatedInAppStore* store = Store()) store->Cancel();
}

void PurchaseSheetView::OnLateFrame() {
  const SimulatedInAppStore* store = Store();
  // Null both without a simulated store and without an open request, so one test covers both.
  const PurchaseSheet* asking = store && store->Sheet() ? &*store->Sheet() : nullptr;
  if (GameObject* panel = sheet.get()) panel->SetActive(asking != nullptr);
  if (!asking) return;
  if (Text* t = title.get()) t->setText(asking->title);
  if (Text* p = price.get()) p->setText(asking->price);
}

}  // namespace engine

REFLECT_TYPE_NAMED(engine::PurchaseSheetView, "PurchaseSheetView") {
  type.Field("sheet", &engine::PurchaseSheetView::sheet)
      .Field("title", &engine::PurchaseSheetView::title)
      .Field("price", &engine::PurchaseSheetView::price)
      .Operation("Approve", &engine::PurchaseSheetView::Approve)
      .Operation("Cancel", &engine::PurchaseSheetView::Cancel);
}
