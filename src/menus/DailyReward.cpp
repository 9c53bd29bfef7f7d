/*
 * Listens to the calendar's claim event while enabled and adds the claimed day's prize to the
 * player's balance. The handler looks the prize up by its day, logs it, then pays by unit. The
 * menu is optional: without one the pay still goes through and only the label refresh is skipped.
 */
#include "menus/DailyReward.h"

#include "app/DataManager.h"
#include "menus/MainMenuController.h"
#include "platform/daily_reward.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/reflect.h"

void DailyReward::OnEnabled() {
  if (DailyRewards* calendar = DailyRewards::instance())
    calendar->onClaimPrize.Add(this, &DailyReward::OnClaimPrizeDailyRewards);
}

void DailyReward::OnDisabled() {
  if (DailyRewards* calendar = DailyRewards::instance())
    calendar->onClaimPrize.Remove(this, &DailyReward::OnClaimPrizeDailyRewards);
}

void DailyReward::OnClaimPrizeDailyRewards(int day) {
  const DailyRewards* calendar = DailyRewards::instance();
  if (!calendar) return;
  const DailyRewardRecord prize = calendar->GetReward(day);
  // Logged before the unit is examined, so a prize in a unit that pays nothing still leaves a
  // trace.
  Log::Info(prize.unit + " " + Format::Str(prize.reward));
  DataManager* store = DataManager::instance.get();
  MainMenuController* menu = MainMenuController::instance.get();
  if (!store) return;
  // Exact names only: "cash" is not a unit that pays.
  if (prize.unit == "CASH") {
    store->SetCash(store->Cash + prize.reward);
    if (menu) menu->CashUI();
  } else if (prize.unit == "GOLD") {
    store->SetGold(store->Gold + prize.reward);
    if (menu) menu->GoldUI();
  }
}

REFLECT_TYPE(DailyReward) {
  type.Field("_audiosource", &DailyReward::_audiosource)
      .Field("congrets", &DailyReward::congrets)
      .Operation("OnClaimPrizeDailyRewards", &DailyReward::OnClaimPrizeDailyRewards);
}
