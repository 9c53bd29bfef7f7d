/*
 * Builds the small scene in which the soldier's sight and hearing are tested. The constructor sets
 * up physics, a silent audio backend and the looping clip, then Player and Soldier make the two
 * actors. Soldier copies the current `player` pointer into AIData, so a test that builds the
 * soldier first must set it afterwards. Sound needs Player to have run, and SeenOwnEnemy needs
 * Soldier, because they use those pointers unchecked.
 */
#include "game/ai/radar_world.h"

#include <algorithm>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/clip_data.h"
#include "engine/audio/null_audio_backend.h"
#include "platform/physics.h"
#include "platform/transform.h"

namespace aitest {

namespace {
using Brindo::Zelmar::Enemy::AIData;
using Brindo::Zelmar::Enemy::EnemyAI;
using Brindo::Zelmar::Enemy::EnemyRadar;

// Built on first use and kept for the whole run, so each fixture's clip is made from the same
// silent samples.
const engine::ClipData& LoopData() {
  static const engine::ClipData data = [] {
    engine::ClipData d;
    d.name = "steps";
    d.samples.assign(44100, 0);
    return d;
  }();
  return data;
}

// The soldier's wake-up makes its sight cube from the engine's cube.
constexpr const char* kTemplates[][2] = {
    {"primitives/Cube", R"({"name": "Cube", "components": [{"type": "MeshRenderer", "mesh": "Cube"}]})"},
};

GameObject& Child(GameObject& parent, const std::string& name, Vector3 local) {
  GameObject& child = GameObject::Create(name);
  child.transform().SetParent(&parent.transform(), false);
  child.transform().setLocalPosition(local);
  return child;
}
}  // namespace

RadarWorld::RadarWorld() {
  UseTemplates(kTemplates);
  context.WithPhysics().WithAudio(std::make_unique<engine::AudioSystem>(
      std::make_unique<engine::NullAudioBackend>(), engine::ClipLibrary{}));
  loop_ = std::make_unique<AudioClip>(LoopData());
}

GameObject& RadarWorld::Player(Vector3 position) {
  player = &GameObject::Create("Player");
  player->setTag("Player");
  player->transform().setPosition(position);
  player->AddComponent<SphereCollider>().setRadius(0.3f);
  AudioSource& source = player->AddComponent<AudioSource>();
  // The source gets a bare pointer, and the fixture keeps ownership of the clip.
  source.clip = loop_.get();
  source.loop = true;
  return *player;
}

void RadarWorld::Soldier() {
  root = &GameObject::Create("Enemy");
  // Kept inactive until the AIData, body and rifle are in place, so that the wake-up finds a
  // complete soldier.
  root->SetActive(false);
  data = &root->AddComponent<AIData>();
  data->player = player;
  data->drawRays = false;

  GameObject& model = Child(*root, "Model", {});
  ai = &model.AddComponent<EnemyAI>();
  // Disabling the component stops its frame updates but not its wake-up, which is still needed to
  // make sightObject.
  ai->setEnabled(false);
  CapsuleCollider& body = model.AddComponent<CapsuleCollider>();
  body.setCenter({0.0f, 0.9f, 0.0f});
  body.setHeight(1.8f);
  body.setRadius(0.3f);
  Child(model, "Rifle", {0.0f, 1.0f, 0.6f}).AddComponent<BoxCollider>().setSize({0.05f, 0.05f, 0.5f});
  root->SetActive(true);  // the soldier's wake-up makes its sight cube

  radar = ai->sightObject->GetComponent<EnemyRadar>();
  ai->sightObject->transform().setLocalPosition(kEye);
  // The sight cube has just been moved, so physics is brought up to date before any query runs.
  Physics::SyncTransforms();
}

GameObject& RadarWorld::Wall(Vector3 centre, Vector3 size) {
  GameObject& wall = GameObject::Create("Wall");
  wall.transform().setPosition(centre);
  wall.AddComponent<BoxCollider>().setSize(size);
  return wall;
}

void RadarWorld::Sound(float volume, bool playing) {
  AudioSource& source = *player->GetComponent<AudioSource>();
  source.volume = volume;
  if (playing)
    source.Play();
  else
    source.Stop();
}

bool RadarWorld::SeenOwnEnemy() const {
  // The handle is tested first, so an empty entry is skipped and not dereferenced.
  return std::any_of(radar->seenObjects.begin(), radar->seenObjects.end(),
                     [&](const Handle<GameObject>& seen) { return seen && seen->transform().IsChildOf(root->transform()); });
}

}  // namespace aitest
