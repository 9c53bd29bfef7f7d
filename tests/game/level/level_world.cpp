/*
 * Builds the world in which the level tests run and records what happens there. The constructor
 * installs a store, animators and audio in the context, then creates the counters and runs one
 * frame, so the services are ready before any component can ask for them. Store writes and started
 * sounds flow through an observer and an audio backend into lists shared with the fixture, which
 * the query methods filter by key or by frame. Handlers held by classes outlive a world, so they
 * are cleared both when it is built and when it ends.
 */
#include "game/level/level_world.h"

#include <unordered_map>

#include "ads/AdsCaller.h"
#include "ads/ApplovinMasterScript.h"
#include "engine/animation/controller_library.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/store/progress_store.h"
#include "level/UiManager.h"
#include "level/Variables.h"

namespace level_tests {
namespace {

// Plays nothing; tells which clip each started voice holds.
class RecordingAudio final : public engine::AudioBackend {
 public:
  // Keeps a reference to the world for its frame counter, so the world must outlive the backend.
  // The list is shared, so it stays valid for the test whichever owner goes first.
  RecordingAudio(const engine::World& world, std::shared_ptr<std::vector<PlayedSound>> played)
      : world_(world), played_(std::move(played)) {}

  std::string_view name() const override { return "recording"; }
  // The inner backend hands out the id, and the clip's name is filed under it, because Play is
  // given only a voice.
  engine::BufferId CreateBuffer(const engine::ClipData& clip) override {
    const engine::BufferId id = inner_.CreateBuffer(clip);
    names_[id] = clip.name;
    return id;
  }
  engine::VoiceId CreateVoice() override { return inner_.CreateVoice(); }
  void DestroyVoice(engine::VoiceId voice) override { inner_.DestroyVoice(voice); }
  // Remembers the voice's latest buffer. Play follows voice to buffer to name, so a voice given a
  // new clip is reported under the new name.
  void setBuffer(engine::VoiceId voice, engine::BufferId buffer) override {
    buffers_[voice] = buffer;
    inner_.setBuffer(voice, buffer);
  }
  void Play(engine::VoiceId voice) override {
    // Recorded at the moment of the call with the current frame, so two starts in one frame give
    // two entries in call order.
    played_->push_back({names_[buffers_[voice]], world_.clock().frame()});
    inner_.Play(voice);
  }
  void Pause(engine::VoiceId voice) override { inner_.Pause(voice); }
  void Resume(engine::VoiceId voice) override { inner_.Resume(voice); }
  void Stop(engine::VoiceId voice) override { inner_.Stop(voice); }
  bool isPlaying(engine::VoiceId voice) const override { return inner_.isPlaying(voice); }
  double playbackPosition(engine::VoiceId voice) const override { return inner_.playbackPosition(voice); }
  void setLoop(engine::VoiceId voice, bool loop) override { inner_.setLoop(voice, loop); }
  // Gain, position and the other spatial settings are dropped: they change neither the record nor
  // how far a voice has played.
  void setGain(engine::VoiceId, float) override {}
  void setSpatial(engine::VoiceId, bool) override {}
  void setPosition(engine::VoiceId, engine::AudioVec3) override {}
  void setMinDistance(engine::VoiceId, float) override {}
  void setMaxDistance(engine::VoiceId, float) override {}
  void setRollOff(engine::VoiceId, engine::RollOff) override {}
  void setListener(engine::AudioVec3, engine::AudioVec3, engine::AudioVec3) override {}
  void Advance(double seconds) override { inner_.Advance(seconds); }

 private:
  const engine::World& world_;
  std::shared_ptr<std::vector<PlayedSound>> played_;
  engine::NullAudioBackend inner_;
  std::unordered_map<engine::BufferId, std::string> names_;
  std::unordered_map<engine::VoiceId, engine::BufferId> buffers_;
};

// These events belong to classes and not to objects, so a handler left by one test would still be
// called in the next, after its fixture is gone.
void ForgetClassWideHandlers() {
  ApplovinMasterScript::rewardEvent.Clear();
  AdsCaller::_addcash.Clear();
  AdsCaller::_addGold.Clear();
  AdsCaller::_retrive.Clear();
}

}  // namespace

void Bind(EventList& list, Object& target, std::string_view op, std::shared_ptr<void> argument) {
  EventList::Binding binding;
  binding.target = Handle<Object>(&target);
  const engine::TypeInfo* type = engine::TypeOf(target);
  ASSERT_NE(type, nullptr);
  binding.operation = type->FindOperation(op, &binding.owner_type);
  // A failed check returns from Bind alone: nothing is added to the list, the test is marked
  // failed and the caller carries on.
  ASSERT_NE(binding.operation, nullptr) << op;
  binding.argument = std::move(argument);
  list.Add(std::move(binding));
}

LevelWorld::LevelWorld() {
  auto store = engine::ProgressStore::OpenInMemory();
  // The observer holds its own share of the list, so a write stays possible for as long as the
  // store lives.
  store->SetWriteObserver([writes = writes](const std::string& key, const char*, double value, bool) {
    writes->push_back({key, value});
  });
  context.WithStore(std::move(store))
      .WithAppState({})
      .WithAnimation()
      .WithAnimatorControllers(engine::AnimatorControllerLibrary::Load(SALVO_SOURCE_DIR "/content/animators"))
      .WithAudio(std::make_unique<engine::AudioSystem>(std::make_unique<RecordingAudio>(world, played),
                                                       engine::ClipLibrary{}));
  ForgetClassWideHandlers();
  // The counters as the gameplay scene's start leaves them.
  GameObject::Create("Variables").AddComponent<Variables>();
  Frames(1);
}

LevelWorld::~LevelWorld() { ForgetClassWideHandlers(); }

GameObject& LevelWorld::Object(const std::string& name, bool active) {
  // The switch is set before the caller adds components, so those added to an inactive object wait
  // until it is activated.
  GameObject& object = GameObject::Create(name);
  object.SetActive(active);
  return object;
}

Text& LevelWorld::NewText(const std::string& name) { return Object(name).AddComponent<Text>(); }

Image& LevelWorld::NewImage(const std::string& name) { return Object(name).AddComponent<Image>(); }

PopupPanel& LevelWorld::NewPopup(const std::string& name, bool shown) {
  GameObject& object = Object(name);
  PopupPanel& popup = object.AddComponent<PopupPanel>();
  // Unlike Object(name, false), the component is added while the object is active, and only then
  // is the object hidden.
  object.SetActive(shown);
  return popup;
}

AudioSource& LevelWorld::AddAudioSource(GameObject& object) { return object.AddComponent<AudioSource>(); }

UiManager& LevelWorld::NewHud() {
  GameObject& object = Object("Hud");
  AddAudioSource(object);
  return object.AddComponent<UiManager>();
}

AudioClip* LevelWorld::Clip(const std::string& name) {
  // The clip is built from this data, so both are kept until the fixture ends. Each sits behind
  // its own pointer, so earlier addresses stay valid when the vectors grow.
  auto data = std::make_unique<engine::ClipData>();
  data->name = name;
  data->samples.assign(441, 0);
  clips_.push_back(std::make_unique<AudioClip>(*data));
  clip_data_.push_back(std::move(data));
  return clips_.back().get();
}

std::vector<std::string> LevelWorld::SoundsFrom(long long frame) const {
  std::vector<std::string> names;
  for (const PlayedSound& sound : *played) {
    // The given frame is included, so SoundsFrom(0) returns every sound recorded.
    if (sound.frame >= frame) names.push_back(sound.clip);
  }
  return names;
}

// Returns the values in the order written, repeats included, and an empty list for a key not
// written since the last clear.
std::vector<double> LevelWorld::WritesOf(const std::string& key) const {
  std::vector<double> values;
  for (const StoreWrite& write : *writes) {
    if (write.key == key) values.push_back(write.value);
  }
  return values;
}

}  // namespace level_tests
