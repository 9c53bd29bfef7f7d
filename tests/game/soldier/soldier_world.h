#pragma once
// A level in miniature for the soldier layer, at 60 frames per second, with
// physics, animation and particles: a floor, the main camera, the level counters, a level manager with its kill
// total, the won-path sequencer, a HUD with its kills label, and the object
// pool stocked with enemy bullets and corpses from a small content folder
// (which also holds the coin and smoke effects). Soldiers are built in code
// the way the soldier template lays them out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "enemies/EnemyScripts.h"
#include "engine/audio/clip_data.h"
#include "level/LevelManager.h"
#include "level/ObjectPooling.h"
#include "level/UiManager.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "support/context_world.h"

namespace soldiertest {

struct PoolStock {
  int bullets = 8;
  bool bulletsGrow = true;
  int corpses = 2;
};

class SoldierWorld : public testing_support::ContextWorld {
 protected:
  static constexpr float kBulletForce = 40.0f;
  static constexpr float kLightDuration = 0.05f;

  explicit SoldierWorld(PoolStock stock = {});

  // A soldier standing with its feet at `feet`, facing +Z, active.
  EnemyScripts& Soldier(const std::string& name = "Soldier", Vector3 feet = {});
  // The soldier's hit collider of that name ("Torso", "Head", "LeftThigh", "RightThigh").
  static GameObject& HitCollider(EnemyScripts& soldier, const std::string& name);
  // An object tagged "Player" standing at `position`.
  GameObject& PlayerAt(Vector3 position);
  void Kill(EnemyScripts& soldier) { soldier.EnemyBulletHit(100.0f); }

  // Active copies of that pool tag, and all copies of it.
  int InUse(const std::string& tag) const;
  int Stock(const std::string& tag) const;
  // Root objects of that name (created effects keep their template's name).
  std::vector<GameObject*> Roots(const std::string& name) const;
  int LogCount(const std::string& line) const { return log.Count(line); }

  LevelManager& level() { return *level_; }
  UiManager& hud() { return *hud_; }
  ObjectPooling& pool() { return *pool_; }
  Text& killsLabel() { return *kills_; }
  AudioClip* deathSound() { return death_sound_.get(); }

  GameObject* camera = nullptr;

 private:
  engine::ClipData death_clip_;
  std::unique_ptr<AudioClip> death_sound_;
  LevelManager* level_ = nullptr;
  UiManager* hud_ = nullptr;
  ObjectPooling* pool_ = nullptr;
  Text* kills_ = nullptr;
};

}  // namespace soldiertest
