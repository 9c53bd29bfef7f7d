#pragma once
// Shows the simulated store's purchase sheet over everything while a purchase
// waits for the person's answer: the offer's title and price, and the APPROVE
// and CANCEL buttons bound to Approve and Cancel.
#include "platform/component.h"
#include "platform/ui.h"

namespace engine {

class PurchaseSheetView : public Component {
 public:
  Handle<GameObject> sheet;
  Handle<Text> title;
  Handle<Text> price;

  void Approve();
  void Cancel();

 protected:
  void OnLateFrame() override;
};

}  // namespace engine
