// The calendar's keys in the progress store: "DailyRewards.NextDay" (the day
// the next claim pays, 0-based) and "DailyRewards.LastClaimDate" (the local
// date of the last claim as yyyymmdd; absent before the first claim).
#include "platform/daily_reward.h"

#include <cmath>
#include <cstdio>

#include "engine/base/trace.h"
#include "engine/sdk/installed_services.h"
#include "engine/sdk/local_calendar.h"
#include "platform/game_object.h"
#include "platform/store.h"
#include "platform/transform.h"

namespace {

constexpr const char* kNextDayKey = "DailyRewards.NextDay";
constexpr const char* kLastClaimDateKey = "DailyRewards.LastClaimDate";

// One handle for the whole process, not part of a context's services; it is cleared in
// OnDestroyed.
Handle<DailyRewards>& Registered() {
  static Handle<DailyRewards> registered;
  return registered;
}

// Every date and countdown here goes through this one clock, so the claim check and the time left
// agree.
std::int64_t NowMillis() { return engine::WallClockMillis(engine::Installed().settings); }

void SetActive(GameObject& day, const char* child, bool active) {
  if (Transform* mark = day.transform().Find(child)) mark->gameObject().SetActive(active);
}

// Rounds up, so 0.4 seconds reads 00:00:01 rather than zero too early. For 3661 seconds the parts
// are 1, 61 % 60 = 1 and 1, giving 01:01:01.
std::string Countdown(double seconds) {
  const long long whole = static_cast<long long>(std::ceil(seconds));
  char text[48];
  std::snprintf(text, sizeof text, "NEXT PRIZE IN %02lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
  return text;
}

}  // namespace

DailyRewards* DailyRewards::instance() {
  Handle<DailyRewards>& registered = Registered();
  // A handler may ask before the calendar's own created hook has run.
  if (!registered) registered = FindActiveComponent<DailyRewards>();
  return registered.get();
}

// Wraps in both directions, since % keeps the sign of a negative day: with 7 rewards, day 9 gives
// 2, and day -1 gives (-1 + 7) % 7 = 6, the last. An empty list gives a default record.
DailyRewardRecord DailyRewards::GetReward(int day) const {
  if (rewards.empty()) return {};
  const int count = static_cast<int>(rewards.size());
  return rewards[((day % count) + count) % count];
}

// The stored day is wrapped again on reading, because the reward list may have become shorter
// since it was saved.
int DailyRewards::nextDay() const {
  if (rewards.empty()) return 0;
  const int count = static_cast<int>(rewards.size());
  return ((Prefs::GetInt(kNextDayKey) % count) + count) % count;
}

bool DailyRewards::canClaim() const {
  if (rewards.empty()) return false;
  // With the year first, dates compare correctly as plain numbers. The strict comparison refuses a
  // second claim on the same day, and also one after the clock was set back.
  return engine::LocalDateOf(NowMillis()) > Prefs::GetInt(kLastClaimDateKey);
}

double DailyRewards::secondsUntilClaim() const {
  if (rewards.empty() || canClaim()) return 0.0;
  const std::int64_t opens = engine::StartOfLocalDayAfter(Prefs::GetInt(kLastClaimDateKey));
  return std::max<std::int64_t>(0, opens - NowMillis()) / 1000.0;
}

void DailyRewards::ClaimPrize() {
  if (!canClaim()) return;
  // Read before the keys change, because nextDay() reads the key written below. With 7 rewards,
  // claiming day 6 stores 7 % 7 = 0 and the calendar starts over.
  const int day = nextDay();
  Prefs::SetInt(kLastClaimDateKey, engine::LocalDateOf(NowMillis()));
  Prefs::SetInt(kNextDayKey, (day + 1) % static_cast<int>(rewards.size()));
  const DailyRewardRecord prize = GetReward(day);
  engine::trace::Emit("daily_reward", {{"day", day}, {"unit", prize.unit}, {"amount", prize.reward}});
  // Comes after both keys are written, so a handler that asks the calendar sees this claim already
  // recorded.
  onClaimPrize.Invoke(day);
}

// The first calendar stays registered; a later one destroys itself. The lookup may also find this
// very component, which then simply registers.
void DailyRewards::OnCreated() {
  DailyRewards* registered = instance();
  if (registered && registered != this) {
    Object::Destroy(*this);
    return;
  }
  Registered() = this;
}

// Refreshes at once, so the labels are not stale until the next frame.
void DailyRewards::OnEnabled() { OnFrame(); }

void DailyRewards::OnFrame() {
  if (isDestroyed()) return;
  const int next = nextDay();
  for (int i = 0; i < static_cast<int>(days.size()); ++i) {
    GameObject* day = days[i].get();
    if (!day) continue;
    if (Transform* amount = day->transform().Find("Amount")) {
      if (Text* text = amount->gameObject().GetComponent<Text>()) {
        const DailyRewardRecord prize = GetReward(i);
        text->setText(std::to_string(prize.reward) + " " + prize.unit);
      }
    }
    // After the last day is claimed, next wraps to 0, so all the claimed marks clear together.
    SetActive(*day, "Claimed", i < next);
    SetActive(*day, "Next", i == next);
  }
  const bool open = canClaim();
  if (Button* button = claimButton.get()) button->interactable = open;
  if (Text* status = statusText.get()) {
    if (rewards.empty()) status->setText("");
    else if (open) status->setText("DAY " + std::to_string(next + 1) + " IS READY");
    else status->setText(Countdown(secondsUntilClaim()));
  }
}

void DailyRewards::OnDestroyed() {
  // Only the registered calendar clears the handle; a rejected duplicate going away must not
  // unregister the real one.
  if (Registered() == this) Registered() = nullptr;
}

REFLECT_TYPE(DailyRewardRecord) {
  type.Field("unit", &DailyRewardRecord::unit).Field("reward", &DailyRewardRecord::reward);
}

REFLECT_TYPE(DailyRewards) {
  type.Field("rewards", &DailyRewards::rewards)
      .Field("days", &DailyRewards::days)
      .Field("claimButton", &DailyRewards::claimButton)
      .Field("statusText", &DailyRewards::statusText)
      .Operation("ClaimPrize", &DailyRewards::ClaimPrize);
}
