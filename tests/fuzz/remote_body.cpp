// A remote-config reply's body; every outcome is an answer, only a crash is a fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/sdk/remote_body.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::ParseRemoteBody(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
