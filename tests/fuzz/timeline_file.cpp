// One timeline file through its reader; a ContentError is its refusal.
#include "engine/base/content_error.h"
#include "engine/core/content/json_file.h"
#include "engine/timeline/timeline_reader.h"
#include "fuzz_input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const auto path = fuzz::WriteInput("timeline.json", data, size);
    engine::ReadTimeline(engine::LoadJsonFile(path, "timelines/fuzz.json"), "fuzz", "timelines/fuzz.json");
  } catch (const engine::ContentError&) {
  }
  return 0;
}
