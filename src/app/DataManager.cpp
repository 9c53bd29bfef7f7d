#include "app/DataManager.h"

#include "platform/game_object.h"
#include "platform/reflect.h"
#include "platform/store.h"

void DataManager::OnCreated() {
  if (instance) {
    DestroyNow(gameObject());
    return;
  }
  instance = this;
  GameObject::KeepAlive(gameObject());
  Load();
}

void DataManager::Load() {
  Cash = Prefs::GetInt("Cash", 0);
  Gold = Prefs::GetInt("Gold", 0);
  Quality = Prefs::GetInt("Quality", 1);
  NoOfBombs = Prefs::GetInt("Bomb", 0);
  LevelNumber = Prefs::GetInt("Level", 0);
  NoOfLevelsCompleted = Prefs::GetInt("LevelsCompleted", 0);
  MaxLevels = Prefs::GetInt("MaxLevels", 10);
  Senstivity = Prefs::GetFloat("Senstivity", 20.0f);
  MaxSenstivity = Prefs::GetFloat("MaxSenstivity", 50.0f);
  ModeNumber = Prefs::GetInt("ModeNumber", 0);
  GunNumber = Prefs::GetInt("GunNumber", 0);
  SkinNumer = Prefs::GetInt("SkinNumber", 0);
  Noads = Prefs::GetInt("NoAds", 0);
}

void DataManager::SetCash(int value) {
  Cash = value;
  Prefs::SetInt("Cash", value);
}
void DataManager::SetGold(int value) {
  Gold = value;
  Prefs::SetInt("Gold", value);
}
void DataManager::SetQuality(int value) {
  Quality = value;
  Prefs::SetInt("Quality", value);
}
void DataManager::SetNoOfBomb(int value) {
  NoOfBombs = value;
  Prefs::SetInt("Bomb", value);
}
void DataManager::SetLevelNumber(int value) {
  LevelNumber = value;
  Prefs::SetInt("Level", value);
}
void DataManager::SetNoOfLevelsCompleted(int value) {
  NoOfLevelsCompleted = value;
  Prefs::SetInt("LevelsCompleted", value);
}
void DataManager::SetSenstivity(float value) {
  Senstivity = value;
  Prefs::SetFloat("Senstivity", value);
}
void DataManager::SetModeNumber(int value) {
  ModeNumber = value;
  Prefs::SetInt("ModeNumber", value);
}
void DataManager::SetGunNumber(int index) {
  GunNumber = index;
  Prefs::SetInt("GunNumber", index);
}
void DataManager::SetSkinNumber(int index) {
  SkinNumer = index;
  Prefs::SetInt("SkinNumber", index);
}
void DataManager::SetNoAds(int value) {
  Noads = value;
  Prefs::SetInt("NoAds", value);
}

REFLECT_TYPE(DataManager) {
  type.StaticField("instance", &DataManager::instance)
      .Field("Cash", &DataManager::Cash)
      .Field("Gold", &DataManager::Gold)
      .Field("Quality", &DataManager::Quality)
      .Field("NoOfBombs", &DataManager::NoOfBombs)
      .Field("LevelNumber", &DataManager::LevelNumber)
      .Field("NoOfLevelsCompleted", &DataManager::NoOfLevelsCompleted)
      .Field("MaxLevels", &DataManager::MaxLevels)
      .Field("Senstivity", &DataManager::Senstivity)
      .Field("MaxSenstivity", &DataManager::MaxSenstivity)
      .Field("ModeNumber", &DataManager::ModeNumber)
      .Field("GunNumber", &DataManager::GunNumber)
      .Field("SkinNumer", &DataManager::SkinNumer)
      .Field("Noads", &DataManager::Noads)
      .Operation("SetCash", &DataManager::SetCash)
      .Operation("SetGold", &DataManager::SetGold)
      .Operation("SetQuality", &DataManager::SetQuality)
      .Operation("SetNoOfBomb", &DataManager::SetNoOfBomb)
      .Operation("SetLevelNumber", &DataManager::SetLevelNumber)
      .Operation("SetNoOfLevelsCompleted", &DataManager::SetNoOfLevelsCompleted)
      .Operation("SetSenstivity", &DataManager::SetSenstivity)
      .Operation("SetModeNumber", &DataManager::SetModeNumber)
      .Operation("SetGunNumber", &DataManager::SetGunNumber)
      .Operation("SetSkinNumber", &DataManager::SetSkinNumber)
      .Operation("SetNoAds", &DataManager::SetNoAds)
      .Operation("GetCash", &DataManager::GetCash)
      .Operation("GetGold", &DataManager::GetGold)
      .Operation("GetQuality", &DataManager::GetQuality)
      .Operation("GetNoOfBomb", &DataManager::GetNoOfBomb)
      .Operation("GetLevelNumber", &DataManager::GetLevelNumber)
      .Operation("GetNoOfLevelsCompleted", &DataManager::GetNoOfLevelsCompleted)
      .Operation("GetMaxLevels", &DataManager::GetMaxLevels)
      .Operation("GetSenstivity", &DataManager::GetSenstivity)
      .Operation("GetMaxSenstivity", &DataManager::GetMaxSenstivity)
      .Operation("GetModeNumber", &DataManager::GetModeNumber)
      .Operation("GetGunNumber", &DataManager::GetGunNumber)
      .Operation("GetSkinNumber", &DataManager::GetSkinNumber)
      .Operation("GetNoAds", &DataManager::GetNoAds);
}
