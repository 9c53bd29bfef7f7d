/*
 * Implements the world that the core tests run in and the tools for observing it. Recorders append
 * their hooks to one static journal, which WorldTest empties at the start and end of each test and
 * hands out by frame. ContentFolder writes JSON to disk and loads it as a validated library;
 * Install makes that library current and builds its first scene. Setup and teardown change
 * program-wide state, so one test's world must be gone before the next begins.
 */
#include "core_test_support.h"

#include <algorithm>
#include <fstream>

#include "engine/base/content_error.h"
#include "engine/core/settings.h"
#include "platform/reflect.h"

REFLECT_TYPE_NAMED(coretest::Recorder, "Recorder") {
  type.Field("label", &coretest::Recorder::label);
}

namespace coretest {

std::vector<std::string>& Journal() {
  static std::vector<std::string> lines;
  return lines;
}

void Recorder::Note(std::string_view hook) {
  // The line is written before the attached work runs, so lines caused by that work come after it.
  Journal().push_back((label.empty() ? gameObject().name() : label) + "." + std::string(hook));
  auto it = then.find(hook);
  if (it != then.end()) it->second(*this);
}

ContentFolder& ContentFolder::Write(const std::string& relative, const std::string& text) {
  const std::filesystem::path path = root() / relative;
  std::filesystem::create_directories(path.parent_path());
  // The temporary stream closes at the end of this statement, so the file is complete before a
  // later Load reads it. Binary mode keeps the text byte for byte.
  std::ofstream(path, std::ios::binary) << text;
  return *this;
}

ContentFolder& ContentFolder::Scenes(
    const std::vector<std::pair<std::string, std::string>>& scenes) {
  std::string names;
  for (const auto& [name, objects] : scenes) {
    // Builds a quoted, comma-separated list: scenes Main and Yard give "Main", "Yard". The order
    // is kept, so the first entry becomes scene 0, the one Install loads.
    names += (names.empty() ? "\"" : ", \"") + name + "\"";
    Write("scenes/" + name + ".json", "{\"objects\": " + objects + "}");
  }
  return Write("build.json", "{\"scenes\": [" + names + "]}");
}

std::unique_ptr<engine::ContentLibrary> ContentFolder::Load() const {
  auto library = std::make_unique<engine::ContentLibrary>(root());
  library->Validate();
  return library;
}

std::string LoadError(const ContentFolder& folder) {
  try {
    folder.Load();
  } catch (const engine::ContentError& e) {
    return e.what();
  }
  ADD_FAILURE() << "the content loaded without an error";
  return {};
}

WorldTest::WorldTest() {
  engine::World::MakeCurrent(&world);
  Journal().clear();
}

WorldTest::~WorldTest() {
  // Shutdown comes first, while the world is still current and content and settings are installed,
  // because hooks may run during it. The journal is cleared last to drop the lines they write.
  world.Shutdown();
  engine::World::MakeCurrent(nullptr);
  engine::InstallContent(nullptr);
  engine::Settings::Install(nlohmann::json::object());
  Journal().clear();
}

void WorldTest::Frames(int count, double delta) {
  for (int i = 0; i < count; ++i) world.RunFrame(delta);
}

std::vector<std::string> WorldTest::Frame(double delta) {
  Journal().clear();
  world.RunFrame(delta);
  return TakeJournal();
}

std::vector<std::string> WorldTest::TakeJournal() {
  std::vector<std::string> lines = std::move(Journal());
  // A moved-from vector is valid but its contents are unspecified, so it is cleared explicitly.
  Journal().clear();
  return lines;
}

void WorldTest::Install(const ContentFolder& folder) {
  engine::InstallContent(folder.Load());
  // The build list and the callback must be set before LoadNow, which uses them to build scene 0.
  world.SetBuildList(engine::Content().buildList(),
                     [](engine::World& w, int i) { engine::BuildScene(w, engine::Content(), i); });
  world.LoadNow(0);
}

std::vector<std::string> WorldTest::Only(const std::vector<std::string>& lines,
                                         std::initializer_list<std::string_view> hooks) {
  std::vector<std::string> kept;
  for (const std::string& line : lines) {
    // Searches from the end because a label may contain dots itself: "a.b.Start" gives "Start".
    const std::string_view hook = std::string_view(line).substr(line.rfind('.') + 1);
    if (std::find(hooks.begin(), hooks.end(), hook) != hooks.end()) kept.push_back(line);
  }
  return kept;
}

}  // namespace coretest
