// DATA/settings.json over the content folder's defaults; a ContentError is its refusal.
#include "engine/base/content_error.h"
#include "engine/runtime/run_settings.h"
#include "fuzz_input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteInput("settings.json", data, size);
  try {
    engine::LoadRunSettings(engine::RunOptions{}, SALVO_SOURCE_DIR "/content", fuzz::ScratchDir());
  } catch (const engine::ContentError&) {
  }
  return 0;
}
