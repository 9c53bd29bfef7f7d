/*
 * Loads the timeline files under a folder into a library and makes one library the installed one,
 * which FindTimeline and the "TimelineAsset" kind search. Until a library is installed, lookups
 * find nothing.
 */
#include "engine/timeline/timeline_library.h"

#include <algorithm>
#include <vector>

#include "engine/base/services.h"
#include "engine/core/content/json_file.h"
#include "engine/core/content/library.h"
#include "engine/timeline/timeline_reader.h"

namespace engine {

namespace {
std::unique_ptr<TimelineLibrary>& Installed() { return Services::Current().Get<std::unique_ptr<TimelineLibrary>>(); }

// Registers the kind during static initialization. The library is looked up only when a name is
// resolved, so it can be installed later.
[[maybe_unused]] const bool kTimelineAssets = [] {
  RegisterAssetKind("TimelineAsset",
                    AssetKind{[](std::string_view name) -> const void* { return FindTimeline(name); },
                              [](const void* timeline) { return static_cast<const TimelineAsset*>(timeline)->name(); }});
  return true;
}();
}  // namespace

std::unique_ptr<TimelineLibrary> TimelineLibrary::Load(const std::filesystem::path& folder) {
  auto library = std::make_unique<TimelineLibrary>();
  if (!std::filesystem::is_directory(folder)) return library;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  }
  // Directory iteration has no fixed order; sorting makes the first fault reported the same on
  // each run.
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    // A file intro/boss.json under the folder is named "intro/boss", with forward slashes on every
    // platform.
    std::string name = std::filesystem::relative(path, folder).replace_extension().generic_string();
    const std::string file = "timelines/" + name + ".json";
    auto data = std::make_unique<TimelineData>(ReadTimeline(LoadJsonFile(path, file), name, file));
    // The asset refers to the data rather than owning it, so the entry keeps both; the data is on
    // the heap and does not move with the entry.
    auto asset = std::make_unique<TimelineAsset>(*data);
    library->timelines_.emplace(std::move(name), Entry{std::move(data), std::move(asset)});
  }
  return library;
}

TimelineAsset* TimelineLibrary::Find(std::string_view name) const {
  auto it = timelines_.find(name);
  return it == timelines_.end() ? nullptr : it->second.asset.get();
}

void InstallTimelines(std::unique_ptr<TimelineLibrary> library) { Installed() = std::move(library); }

TimelineAsset* FindTimeline(std::string_view name) { return Installed() ? Installed()->Find(name) : nullptr; }

}  // namespace engine
