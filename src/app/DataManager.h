/*
 * Holds progress as plain public fields with a getter and, for most, a setter. Reads cost no store
 * access, but only the setters persist a change.
 */
#pragma once
// The progress store: scalar progress loaded into fields when created, every
// change written straight through to the stored settings.
#include "platform/component.h"
#include "platform/object.h"

class DataManager : public Component {
 public:
  // Empty until the first instance has run OnCreated, so code that may run earlier must test it.
  static inline Handle<DataManager> instance;

  // Assigning a field directly changes it for this run only; the next Load brings back the stored
  // value.
  int Cash = 0;
  int Gold = 0;
  int Quality = 1;
  int NoOfBombs = 0;
  int LevelNumber = 0;
  int NoOfLevelsCompleted = 0;
  // Loaded from the store but without a setter here, like MaxSenstivity.
  int MaxLevels = 10;
  float Senstivity = 20.0f;
  float MaxSenstivity = 50.0f;
  int ModeNumber = 0;
  int GunNumber = 0;
  int SkinNumer = 0;
  int Noads = 0;

  void SetCash(int value);
  void SetGold(int value);
  void SetQuality(int value);
  void SetNoOfBomb(int value);
  void SetLevelNumber(int value);
  void SetNoOfLevelsCompleted(int value);
  void SetSenstivity(float value);
  void SetModeNumber(int value);
  void SetGunNumber(int index);
  void SetSkinNumber(int index);
  void SetNoAds(int value);

  int GetCash() const { return Cash; }
  int GetGold() const { return Gold; }
  int GetQuality() const { return Quality; }
  int GetNoOfBomb() const { return NoOfBombs; }
  int GetLevelNumber() const { return LevelNumber; }
  int GetNoOfLevelsCompleted() const { return NoOfLevelsCompleted; }
  int GetMaxLevels() const { return MaxLevels; }
  float GetSenstivity() const { return Senstivity; }
  float GetMaxSenstivity() const { return MaxSenstivity; }
  int GetModeNumber() const { return ModeNumber; }
  int GetGunNumber() const { return GunNumber; }
  int GetSkinNumber() const { return SkinNumer; }
  int GetNoAds() const { return Noads; }

 protected:
  void OnCreated() override;

 private:
  void Load();
};
