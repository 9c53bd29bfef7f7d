#pragma once
// Ways a cache file goes bad on disk, done to a file a cache wrote.
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <vector>

namespace testing_support {

enum class CacheDamage {
  FlippedByte,   // in the middle of the data
  Truncated,     // its last bytes lost
  ExtraBytes,    // something appended
  Empty,         // nothing but the name
  WrongVersion,  // written by another version of the format
};

inline void Spoil(const std::filesystem::path& file, CacheDamage damage) {
  std::vector<char> bytes(std::filesystem::file_size(file));
  std::ifstream(file, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  switch (damage) {
    case CacheDamage::FlippedByte: bytes[bytes.size() / 2] ^= 0x10; break;
    case CacheDamage::Truncated: bytes.resize(bytes.size() - 7); break;
    case CacheDamage::ExtraBytes: bytes.insert(bytes.end(), 4, '\0'); break;
    case CacheDamage::Empty: bytes.clear(); break;
    // The version follows the four bytes of the magic.
    case CacheDamage::WrongVersion: bytes[4] ^= 0x01; break;
  }
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The one file of a cache folder with that extension; empty when there is not exactly one.
inline std::filesystem::path OnlyCacheFile(const std::filesystem::path& folder, const std::string& extension) {
  std::filesystem::path found;
  int count = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().extension() == extension) found = entry.path(), ++count;
  }
  return count == 1 ? found : std::filesystem::path();
}

}  // namespace testing_support
