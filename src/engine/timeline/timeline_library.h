#pragma once
// The game's timelines: every content/timelines/**/NAME.json, read and
// validated when the program starts (after the sounds they name), alive for
// the whole run.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/timeline/timeline_data.h"

namespace engine {

class TimelineLibrary {
 public:
  // Reads every timeline under `folder` (none when it does not exist), named
  // by its path there without ".json"; throws a ContentError for the first
  // fault, naming the file ("timelines/NAME.json") and the place.
  static std::unique_ptr<TimelineLibrary> Load(const std::filesystem::path& folder);

  TimelineAsset* Find(std::string_view name) const;

 private:
  struct Entry {
    std::unique_ptr<TimelineData> data;
    std::unique_ptr<TimelineAsset> asset;
  };
  std::map<std::string, Entry, std::less<>> timelines_;
};

// The library that "TimelineAsset" fields name; without one, none.
void InstallTimelines(std::unique_ptr<TimelineLibrary> library);
TimelineAsset* FindTimeline(std::string_view name);

}  // namespace engine
