/*
 * Checks a captured frame and writes it as a PNG.
 */
#include "engine/render/screenshot.h"

#include <stb/stb_image_write.h>

namespace engine {

bool WritePng(const std::filesystem::path& path, const CapturedFrame& frame, std::string* why) {
  // stb reads width × height × 4 bytes without knowing the buffer's length, so a mismatch must be
  // refused here: a 2 × 2 frame needs exactly 16.
  if (frame.width <= 0 || frame.height <= 0 ||
      frame.rgba.size() != static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height) * 4) {
    if (why) *why = "the frame holds no image";
    return false;
  }
  if (!stbi_write_png(path.string().c_str(), frame.width, frame.height, 4, frame.rgba.data(), frame.width * 4)) {
    if (why) *why = "cannot write " + path.string();
    return false;
  }
  return true;
}

}  // namespace engine
