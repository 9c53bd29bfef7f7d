#include "engine/navigation/nav_mesh_cache.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

#include <recastnavigation/DetourNavMesh.h>

#include "platform/log.h"

namespace engine {

namespace {

// Bumped whenever what a build makes of the same input changes (its
// configuration, the file layout).
constexpr std::uint32_t kFormatVersion = 1;
constexpr std::array<char, 4> kMagic = {'S', 'N', 'A', 'V'};

struct Header {
  std::array<char, 4> magic;
  std::uint32_t version;
  std::uint64_t key;
  std::uint64_t size;
  std::uint64_t checksum;  // of the data that follows
};

// FNV-1a, 64 bits.
class Hash {
 public:
  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 1099511628211ULL;
  }
  template <class T>
  void Value(const T& v) {
    Bytes(&v, sizeof v);
  }
  std::uint64_t value() const { return value_; }

 private:
  std::uint64_t value_ = 14695981039346656037ULL;
};

std::uint64_t Checksum(const std::vector<unsigned char>& data) {
  Hash hash;
  hash.Bytes(data.data(), data.size());
  return hash.value();
}

}  // namespace

std::uint64_t NavMeshKey(const TriangleSoup& soup, const NavigationSettings& settings) {
  Hash hash;
  hash.Value(kFormatVersion);
  hash.Value(DT_NAVMESH_VERSION);
  hash.Value(settings.agent_radius);
  hash.Value(settings.agent_height);
  hash.Value(settings.agent_climb);
  hash.Value(settings.agent_slope);
  hash.Value(soup.vertices.size());
  hash.Bytes(soup.vertices.data(), soup.vertices.size() * sizeof(float));
  hash.Value(soup.indices.size());
  hash.Bytes(soup.indices.data(), soup.indices.size() * sizeof(int));
  return hash.value();
}

std::filesystem::path NavMeshCache::FileFor(std::uint64_t key) const {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(key));
  return folder_ / name;
}

std::optional<std::vector<unsigned char>> NavMeshCache::Load(std::uint64_t key) const {
  if (folder_.empty()) return std::nullopt;
  std::ifstream in(FileFor(key), std::ios::binary);
  Header header{};
  if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return std::nullopt;
  if (header.magic != kMagic || header.version != kFormatVersion || header.key != key) return std::nullopt;
  constexpr std::uint64_t kLargest = 1ULL << 30;
  if (header.size == 0 || header.size > kLargest) return std::nullopt;
  std::vector<unsigned char> data(static_cast<std::size_t>(header.size));
  if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()))) return std::nullopt;
  // Anything after the data is not what was written.
  if (in.peek() != std::ifstream::traits_type::eof()) return std::nullopt;
  if (Checksum(data) != header.checksum) return std::nullopt;
  return data;
}

void NavMeshCache::Store(std::uint64_t key, const std::vector<unsigned char>& data) {
  if (folder_.empty() || data.empty()) return;
  const std::filesystem::path file = FileFor(key);
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  bool written = !error;
  if (written) {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    const Header header{kMagic, kFormatVersion, key, data.size(), Checksum(data)};
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    out.close();
    written = static_cast<bool>(out);
  }
  if (written) std::filesystem::rename(temporary, file, error);
  if (written && !error) return;
  std::filesystem::remove(temporary, error);
  if (refusal_logged_) return;
  refusal_logged_ = true;
  Log::Warning("Navigation meshes are built without a cache: cannot write " + file.string());
}

}  // namespace engine
