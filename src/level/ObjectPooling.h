#pragma once
// A stock of inactive copies per pool tag, made when the gameplay scene
// starts: callers take an inactive copy, activate and place it, and return it
// by deactivating it.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/reflect.h"
#include "platform/template.h"

struct ObjectsToPool {
  int NoOfItems = 0;
  const Template* PoolingObject = nullptr;
  bool ShouldExpand = false;
};
REFLECTED_RECORD(ObjectsToPool);

class ObjectPooling : public Component {
 public:
  static inline Handle<ObjectPooling> instance;

  Handle<GameObject> ChildObj;
  std::vector<ObjectsToPool> _ObjectsToPool;
  std::vector<Handle<GameObject>> PoolToList;

  // The first inactive copy with exactly this tag in creation order; else one
  // new copy from the first record of that tag allowed to grow; else null.
  GameObject* GetTheObject(const std::string& Tag);

 protected:
  void OnCreated() override;
  void OnStart() override;

 private:
  friend class PooledCopy;
  GameObject& AddCopy(const Template& original);
  void MarkFree(std::size_t index, const std::string& tag, bool free);

  // Free copies per tag, by their place in PoolToList: finds the first free
  // copy without walking the copies in use.
  std::map<std::string, std::set<std::size_t>, std::less<>> free_by_tag_;
};
