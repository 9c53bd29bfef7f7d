#pragma once
// Files a cache keeps in a folder, one per key: a header (magic, format
// version, key, size, checksum) and the data. A file is used only when its
// header names that format and key and the data's checksum holds; anything
// else (truncated, altered, another input's, unreadable) reads as missing.
// Files are written through a temporary file renamed into place, so a reader
// never sees half of one.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// FNV-1a over 64-bit words (the tail byte by byte): cache keys and
// checksums. Any change within one word changes the value.
class CacheHash {
 public:
  void Bytes(const void* data, std::size_t size);
  template <class T>
  void Value(const T& v) {
    Bytes(&v, sizeof v);
  }
  std::uint64_t value() const { return value_; }

 private:
  std::uint64_t value_ = 14695981039346656037ULL;
};

struct CacheFormat {
  std::array<char, 4> magic;
  std::uint32_t version;  // bumped whenever what is made of the same input changes
  std::string extension;  // of each file, with its dot
  std::string what;       // what is kept, for the one log line: "Navigation meshes"
};

class CacheFolder {
 public:
  CacheFolder() = default;  // keeps nothing
  CacheFolder(std::filesystem::path folder, CacheFormat format)
      : folder_(std::move(folder)), format_(std::move(format)) {}

  std::filesystem::path FileFor(std::uint64_t key) const;
  // The data stored for `key`, if it can be trusted.
  std::optional<std::vector<unsigned char>> Load(std::uint64_t key) const;
  // Logs once per cache when the folder refuses the file.
  void Store(std::uint64_t key, const std::vector<unsigned char>& data);

 private:
  std::filesystem::path folder_;
  CacheFormat format_{};
  bool refusal_logged_ = false;
};

}  // namespace engine
