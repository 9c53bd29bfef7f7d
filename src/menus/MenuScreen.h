#pragma once
// Steps every menu screen takes on the player's balances, progress and
// sounds; a missing store, widget or source is skipped.
#include "platform/audio.h"
#include "platform/ui.h"

class DataManager;

namespace menus {

DataManager* Store();

// Pays into one balance through its setter, which stores it at once.
void PayCash(int amount);
void PayGold(int amount);

// Writes the balance into `label`.
void ShowCash(Text* label);
void ShowGold(Text* label);

// Sets the slider from the levels completed, then writes "done/max" as the
// slider holds it; without a slider the label still shows the stored count.
void ShowProgress(Slider* slider, Text* label);

// A one-shot on `source` while the effects switch is on (0).
void PlayEffect(AudioSource* source, AudioClip* clip);

bool EffectsOn();

// Whether the network is reachable; when not, `alert` plays on `source`.
bool Connected(AudioSource* source, AudioClip* alert);

}  // namespace menus
