/*
 * Fills the pool at start and serves copies by tag from an index of free places. Each copy carries
 * a PooledCopy that reports to MarkFree when it is switched on or off, so callers never update the
 * index themselves. The index stores positions in PoolToList, so entries there must keep their
 * place.
 */
#include "level/ObjectPooling.h"

#include "level/PooledCopy.h"
#include "platform/game_object.h"

void ObjectPooling::OnCreated() {
  if (instance) {
    // A second pool removes its own object and leaves the registered one in charge.
    DestroyNow(gameObject());
    return;
  }
  instance = this;
}

void ObjectPooling::OnStart() {
  for (const ObjectsToPool& record : _ObjectsToPool) {
    if (!record.PoolingObject) continue;
    for (int i = 0; i < record.NoOfItems; ++i) AddCopy(*record.PoolingObject);
  }
}

GameObject& ObjectPooling::AddCopy(const Template& original) {
  GameObject& copy = Instantiate(original);
  // Switched off before PooledCopy is attached, so that component does not report this change; the
  // MarkFree call below enters the copy as free.
  copy.SetActive(false);
  const std::size_t index = PoolToList.size();
  PoolToList.emplace_back(&copy);
  copy.AddComponent<PooledCopy>().Bind(*this, index, copy.tag());
  MarkFree(index, copy.tag(), true);
  return copy;
}

void ObjectPooling::MarkFree(std::size_t index, const std::string& tag, bool free) {
  auto& free_copies = free_by_tag_[tag];
  if (free) free_copies.insert(index);
  else free_copies.erase(index);
}

// The returned copy stays listed as free until it is activated, so a caller must activate it
// before asking for another.
GameObject* ObjectPooling::GetTheObject(const std::string& Tag) {
  auto tagged = free_by_tag_.find(Tag);
  if (tagged != free_by_tag_.end()) {
    // The set is sorted, so with places 2 and 5 free, 2 is tried first.
    for (std::size_t index : tagged->second) {
      GameObject* copy = PoolToList[index].get();
      // A copy whose tag changed since it was pooled no longer answers to it.
      if (copy && !copy->activeInHierarchy() && copy->tag() == Tag) return copy;
    }
  }
  for (const ObjectsToPool& record : _ObjectsToPool) {
    if (record.PoolingObject && record.PoolingObject->tag() == Tag && record.ShouldExpand)
      return &AddCopy(*record.PoolingObject);
  }
  return nullptr;
}

REFLECT_TYPE(ObjectsToPool) {
  type.Field("NoOfItems", &ObjectsToPool::NoOfItems)
      .Field("PoolingObject", &ObjectsToPool::PoolingObject)
      .Field("ShouldExpand", &ObjectsToPool::ShouldExpand);
}

REFLECT_TYPE(ObjectPooling) {
  type.StaticField("instance", &ObjectPooling::instance)
      .Field("ChildObj", &ObjectPooling::ChildObj)
      .Field("_ObjectsToPool", &ObjectPooling::_ObjectsToPool)
      .Field("PoolToList", &ObjectPooling::PoolToList)
      .Operation("GetTheObject", &ObjectPooling::GetTheObject);
}
