#pragma once
// UTF-8 to code points; a malformed sequence reads as U+FFFD, one byte at a time.
#include <string>
#include <string_view>

namespace engine {

std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
