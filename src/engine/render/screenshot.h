#pragma once
#include <filesystem>
#include <string>

#include "engine/render/render_backend.h"

namespace engine {

// Writes the frame as an RGBA PNG; false, with the reason, when it cannot.
bool WritePng(const std::filesystem::path& path, const CapturedFrame& frame, std::string* why);

}  // namespace engine
