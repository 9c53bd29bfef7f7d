#pragma once
// The daily-reward calendar: a table of prizes, one per day of a cycle that
// starts again after its last day, and one claim per local calendar day.
//
//   DailyRewards* calendar = DailyRewards::instance();
//   calendar->onClaimPrize.Add(this, &MyPanel::Pay);   // Pay(int day)
//   DailyRewardRecord prize = calendar->GetReward(day);
//
// The calendar keeps its own keys in the progress store (the next day and
// the local date of the last claim). A claim is allowed when today's local
// date is later than the last claim's: a clock turned back is never a new
// day, and a missed day does not reset the cycle.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/notification.h"
#include "platform/reflect.h"
#include "platform/ui.h"

struct DailyRewardRecord {
  std::string unit;
  int reward = 0;
};
REFLECTED_RECORD(DailyRewardRecord);

// One per run: a second calendar coming alive while one lives removes itself.
// Its panel widgets are optional; the ones given are kept up to date.
class DailyRewards final : public Component {
 public:
  static DailyRewards* instance();

  // The cycle's prizes, day 0 first.
  std::vector<DailyRewardRecord> rewards;
  // One entry per day, in day order: its child "Amount" (a Text) shows the
  // prize, child "Claimed" is active for days already claimed in this cycle,
  // child "Next" for the day the next claim pays.
  std::vector<Handle<GameObject>> days;
  // Interactable only while a claim is allowed.
  Handle<Button> claimButton;
  // "DAY 3 IS READY" or "NEXT PRIZE IN 05:12:33" (time to local midnight).
  Handle<Text> statusText;

  // The prize of a day (0-based, taken modulo the cycle); an empty record for
  // an empty table.
  DailyRewardRecord GetReward(int day) const;
  // The day the next claim pays, 0-based.
  int nextDay() const;
  bool canClaim() const;
  // Seconds until a claim is allowed (0 when it is).
  double secondsUntilClaim() const;

  // Bound to the claim button: when allowed, records the claim and runs
  // onClaimPrize with the day claimed; otherwise does nothing.
  void ClaimPrize();
  Notification<int> onClaimPrize;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnFrame() override;
  void OnDestroyed() override;
};
