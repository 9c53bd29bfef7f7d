#pragma once
// Setting aside a store file that cannot be read, so a fresh one can start
// without destroying what the player had.
#include <filesystem>
#include <system_error>

namespace engine {

// Renames `file` to `file.unreadable-YYYYMMDD-HHMMSS` (local time, with a
// counter if that name is taken) and its -wal and -shm companions to the same
// name plus their suffix, so the set still opens together. Returns the new
// name of `file`; on failure sets `ec` and returns an empty path.
std::filesystem::path MoveAsideUnreadable(const std::filesystem::path& file, std::error_code& ec);

}  // namespace engine
