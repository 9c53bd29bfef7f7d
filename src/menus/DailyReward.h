#pragma once
// On the daily-reward panel: pays the prize of a day the calendar lets the
// player claim, in cash or gold, and refreshes the main menu's balance.
#include "platform/audio.h"
#include "platform/component.h"

class DailyReward : public Component {
 public:
  Handle<AudioSource> _audiosource;
  AudioClip* congrets = nullptr;

  void OnClaimPrizeDailyRewards(int day);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};
