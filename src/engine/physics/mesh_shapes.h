#pragma once
// Triangle trees of the named mesh geometries, built once per name and shared
// by every mesh collider that names them (each scales its own view of it).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <btBulletCollisionCommon.h>

namespace engine {

class MeshShapes {
 public:
  MeshShapes();
  ~MeshShapes();
  MeshShapes(const MeshShapes&) = delete;
  MeshShapes& operator=(const MeshShapes&) = delete;

  // Null (and an error in the log, once) when no usable geometry has the name.
  btBvhTriangleMeshShape* Find(const std::string& name);

 private:
  struct Tree;
  std::map<std::string, std::unique_ptr<Tree>, std::less<>> trees_;
};

}  // namespace engine
