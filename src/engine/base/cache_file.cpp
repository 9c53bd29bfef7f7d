/*
 * Stores blocks of bytes in files named after a 64-bit key and reads them back. Store writes a
 * header and the data to a temporary file and renames it; Load checks the same header field by
 * field, then the data, and returns nothing at the first mismatch. With an empty folder path both
 * do nothing.
 */
#include "engine/base/cache_file.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/log.h"

namespace engine {

namespace {

// Written to disk as raw memory, so field order, sizes and byte order are part of the format.
struct Header {
  std::array<char, 4> magic;
  std::uint32_t version;
  std::uint64_t key;
  std::uint64_t size;
  std::uint64_t checksum;  // of the data that follows
};

constexpr std::uint64_t kPrime = 1099511628211ULL;
// 1 GiB, enforced when storing and when loading.
constexpr std::uint64_t kLargest = 1ULL << 30;

std::uint64_t Checksum(const std::vector<unsigned char>& data) {
  CacheHash hash;
  hash.Bytes(data.data(), data.size());
  return hash.value();
}

}  // namespace

// The split into calls matters: eight bytes at once mix as one word, but two calls of four mix as
// eight single bytes.
void CacheHash::Bytes(const void* data, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  std::size_t i = 0;
  for (; i + sizeof(std::uint64_t) <= size; i += sizeof(std::uint64_t)) {
    std::uint64_t word;
    // Copied because the data may not be aligned for a 64-bit read.
    std::memcpy(&word, p + i, sizeof word);
    value_ = (value_ ^ word) * kPrime;
  }
  for (; i < size; ++i) value_ = (value_ ^ p[i]) * kPrime;
}

std::filesystem::path CacheFolder::FileFor(std::uint64_t key) const {
  char name[24];
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(key));
  return folder_ / (name + format_.extension);
}

std::optional<std::vector<unsigned char>> CacheFolder::Load(std::uint64_t key) const {
  if (folder_.empty()) return std::nullopt;
  std::ifstream in(FileFor(key), std::ios::binary);
  Header header{};
  // Also fails when the file could not be opened.
  if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return std::nullopt;
  if (header.magic != format_.magic || header.version != format_.version || header.key != key) return std::nullopt;
  // Checked before the allocation below, so a damaged size cannot demand huge memory.
  if (header.size == 0 || header.size > kLargest) return std::nullopt;
  std::vector<unsigned char> data(static_cast<std::size_t>(header.size));
  if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()))) return std::nullopt;
  // Anything after the data is not what was written.
  if (in.peek() != std::ifstream::traits_type::eof()) return std::nullopt;
  if (Checksum(data) != header.checksum) return std::nullopt;
  return data;
}

void CacheFolder::Store(std::uint64_t key, const std::vector<unsigned char>& data) {
  if (folder_.empty() || data.empty() || data.size() > kLargest) return;
  const std::filesystem::path file = FileFor(key);
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  bool written = !error;
  if (written) {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    const Header header{format_.magic, format_.version, key, data.size(), Checksum(data)};
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    // Closing flushes, so a full disk may only show up here; the stream is tested afterwards.
    out.close();
    written = static_cast<bool>(out);
  }
  if (written) std::filesystem::rename(temporary, file, error);
  if (written && !error) return;
  // Reached only on failure; the outcome of the removal is ignored.
  std::filesystem::remove(temporary, error);
  if (refusal_logged_) return;
  refusal_logged_ = true;
  Log::Warning(format_.what + " are built without a cache: cannot write " + file.string());
}

}  // namespace engine
