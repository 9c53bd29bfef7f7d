/*
 * Builds the engine state a timeline test runs in and turns JSON strings into loaded timelines.
 * The text is written to a temporary folder and read back through the engine's own loaders, so
 * parsing and content errors take their real path. The fixture's constructor sets the current
 * world, the audio system and the timeline stage; its destructor clears the static world and audio
 * slots again so that the next test starts from its own.
 */
#include "timeline_test_support.h"

#include <fstream>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/base/content_error.h"
#include "engine/timeline/timeline_system.h"
#include "support/temp_dir.h"

namespace timelinetest {

namespace {

constexpr const char* kSounds = R"({
  "tone": {"length": 2, "peak": -3, "layers": [{"wave": "sine", "freq": 440, "attack": 0.01, "decay": 1.9}]},
  "blip": {"length": 0.1, "peak": -3, "layers": [{"wave": "sine", "freq": 880, "attack": 0.01, "decay": 0.08}]}
})";

engine::ClipLibrary TestSounds() {
  testing_support::TempDir dir;
  std::ofstream(dir.path() / "sounds.json", std::ios::binary) << kSounds;
  return engine::ClipLibrary::Load(dir.path() / "sounds.json");
}

}  // namespace

std::unique_ptr<engine::TimelineLibrary> LoadTimelines(
    const std::vector<std::pair<std::string, std::string>>& files) {
  // The folder object has to live until Load has returned. Each stream is a temporary that closes
  // at the end of its statement, so the text is on disk before it is read.
  testing_support::TempDir dir;
  for (const auto& [name, json] : files) {
    const std::filesystem::path path = dir.path() / (name + ".json");
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << json;
  }
  return engine::TimelineLibrary::Load(dir.path());
}

TimelineTest::TimelineTest() {
  engine::World::MakeCurrent(&world);
  engine::AudioSystem::Install(
      std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioBackend>(), TestSounds()));
  engine::AttachTimelines(world);
}

TimelineTest::~TimelineTest() {
  // Shutdown comes first, while the audio system and the current world are still installed for
  // whatever runs during teardown.
  world.Shutdown();
  engine::AudioSystem::Install(nullptr);
  engine::World::MakeCurrent(nullptr);
}

TimelineAsset* TimelineTest::Timeline(const std::string& json) {
  // The library owns the asset, so keeping it here keeps the returned pointer valid for the whole
  // test, also after further calls.
  libraries_.push_back(LoadTimelines({{"test", json}}));
  return libraries_.back()->Find("test");
}

std::string TimelineTest::LoadError(const std::string& json) {
  try {
    LoadTimelines({{"test", json}});
  } catch (const engine::ContentError& e) {
    return e.what();
  }
  ADD_FAILURE() << "the timeline loaded without an error";
  return {};
}

PlayableDirector& TimelineTest::Director(TimelineAsset* asset) {
  PlayableDirector& director = world.CreateObject("Director").AddComponent<PlayableDirector>();
  director.playableAsset = asset;
  return director;
}

GameObject& TimelineTest::Object(const std::string& name, bool active) {
  GameObject& object = world.CreateObject(name);
  if (!active) object.SetActive(false);
  return object;
}

void TimelineTest::Frames(int count, double delta) {
  for (int i = 0; i < count; ++i) world.RunFrame(delta);
}

}  // namespace timelinetest
