#pragma once
// A soldier's perception on its own: the enemy root with AIData, the soldier
// under it with its EnemyAI switched off after its wake-up (so only the
// radar writes its flags), and the sight cube that wake-up made, at 60
// frames per second with physics and quiet audio. The player is a ball tagged "Player" that can
// play a looping sound.
#include <memory>
#include <string>

#include "enemies/ai/AIData.h"
#include "enemies/ai/EnemyAI.h"
#include "enemies/ai/EnemyRadar.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "support/context_world.h"

namespace aitest {

// Where the soldier's sight looks from (it looks along +Z).
inline constexpr Vector3 kEye{0.0f, 1.0f, 0.0f};

class RadarWorld : public testing_support::ContextWorld {
 protected:
  RadarWorld();

  // The player's ball, centred at `position`, with a sound source.
  GameObject& Player(Vector3 position);
  // A soldier whose sight origin is kEye, looking along +Z, with a body
  // capsule around the eye and a rifle box just in front of it.
  void Soldier();
  GameObject& Wall(Vector3 centre, Vector3 size);
  // The player's sound, playing or not, at that volume.
  void Sound(float volume, bool playing);
  bool SeenOwnEnemy() const;

  GameObject* player = nullptr;
  Brindo::Zelmar::Enemy::AIData* data = nullptr;
  Brindo::Zelmar::Enemy::EnemyAI* ai = nullptr;
  Brindo::Zelmar::Enemy::EnemyRadar* radar = nullptr;
  GameObject* root = nullptr;

 private:
  std::unique_ptr<AudioClip> loop_;
};

}  // namespace aitest
