// One content file through the loader's JSON reading; a ContentError is its refusal.
#include "engine/base/content_error.h"
#include "engine/core/content/json_file.h"
#include "fuzz_input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    engine::LoadJsonFile(fuzz::WriteInput("level.json", data, size), "level.json");
  } catch (const engine::ContentError&) {
  }
  return 0;
}
