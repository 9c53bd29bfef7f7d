// An input script (--input FILE); a ContentError is its refusal.
#include "engine/base/content_error.h"
#include "engine/runtime/input_script.h"
#include "fuzz_input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    engine::InputScript::Load(fuzz::WriteInput("script.jsonl", data, size));
  } catch (const engine::ContentError&) {
  }
  return 0;
}
