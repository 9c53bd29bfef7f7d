/*
 * Keeps one copy of the player's progress in memory and mirrors it to Prefs. The first instance to
 * be created registers itself, survives scene changes, loads its fields and then applies the game
 * options. From then on the setters update a field and its stored key together, while the getters
 * read only the field.
 */
#include "app/DataManager.h"

#include "app/GameOptions.h"

#include "platform/game_object.h"
#include "platform/reflect.h"
#include "platform/store.h"

// A scene that carries another copy must not replace the live one. The newcomer destroys its whole
// object and returns before loading, so the registered instance keeps its values.
void DataManager::OnCreated() {
  if (instance) {
    DestroyNow(gameObject());
    return;
  }
  instance = this;
  GameObject::KeepAlive(gameObject());
  Load();
  // The options the engine carries out hold from the first frame.
  GameOptions::ApplyAll();
}

// The fallbacks repeat the field initialisers in the header, so a first run gives the same values
// either way; change both together. MaxLevels and MaxSenstivity are loaded here but have no setter
// in this class.
void DataManager::Load() {
  Cash = Prefs::GetInt("Cash", 0);
  Gold = Prefs::GetInt("Gold", 0);
  Quality = Prefs::GetInt("Quality", 1);
  // Some keys differ from their fields: NoOfBombs is stored as Bomb, LevelNumber as Level and
  // SkinNumer as SkinNumber. The load and the setter must use the same key, and renaming one would
  // make existing saves read as the default.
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

namespace {
// The field first, then its key at once: nothing is batched.
void WriteThrough(int& field, int value, const char* key) {
  // For example, SetCash(250) sets Cash to 250 and then stores 250 under the key Cash. The
  // overload is chosen by the field's type, so a float field is written with SetFloat and read
  // back with GetFloat.
  field = value;
  Prefs::SetInt(key, value);
}
void WriteThrough(float& field, float value, const char* key) {
  field = value;
  Prefs::SetFloat(key, value);
}
}  // namespace

// The setters check no range: a negative amount, or a level beyond MaxLevels, is stored as given,
// so limits are up to the caller. They replace the value rather than add to it.
void DataManager::SetCash(int value) { WriteThrough(Cash, value, "Cash"); }
void DataManager::SetGold(int value) { WriteThrough(Gold, value, "Gold"); }
void DataManager::SetQuality(int value) { WriteThrough(Quality, value, "Quality"); }
void DataManager::SetNoOfBomb(int value) { WriteThrough(NoOfBombs, value, "Bomb"); }
void DataManager::SetLevelNumber(int value) { WriteThrough(LevelNumber, value, "Level"); }
void DataManager::SetNoOfLevelsCompleted(int value) { WriteThrough(NoOfLevelsCompleted, value, "LevelsCompleted"); }
void DataManager::SetSenstivity(float value) { WriteThrough(Senstivity, value, "Senstivity"); }
void DataManager::SetModeNumber(int value) { WriteThrough(ModeNumber, value, "ModeNumber"); }
void DataManager::SetGunNumber(int index) { WriteThrough(GunNumber, index, "GunNumber"); }
void DataManager::SetSkinNumber(int index) { WriteThrough(SkinNumer, index, "SkinNumber"); }
void DataManager::SetNoAds(int value) { WriteThrough(Noads, value, "NoAds"); }

// These names follow the members' spelling, including Senstivity and SkinNumer. They are separate
// from the Prefs keys, so renaming one here does not move any saved value.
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
