// `salvo prefs` words, one per input line, on a store of the process's own;
// every exit status is an answer, only a crash is a fault. A --data-dir of
// the input's own would let the fuzzer write anywhere, so it is skipped.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "engine/store/prefs_command.h"
#include "fuzz_input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream text(std::string(reinterpret_cast<const char*>(data), size));
  std::vector<std::string> words;
  for (std::string word; std::getline(text, word);) words.push_back(word);
  const auto options_end = std::find(words.begin(), words.end(), "--");
  if (std::find(words.begin(), options_end, "--data-dir") != options_end) return 0;
  std::ostringstream out, err;
  engine::RunPrefsCommand(words, fuzz::ScratchDir(), out, err);
  return 0;
}
