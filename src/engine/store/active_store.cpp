/*
 * Holds the active progress store and a lazily made in-memory one in a per-Services slot. A
 * reference from PrefsStore is good only until the next ActivateStore, which destroys both stores
 * held before it.
 */
#include "engine/store/active_store.h"

#include "engine/base/services.h"

namespace engine {
namespace {
struct Stores {
  std::unique_ptr<ProgressStore> active;
  std::unique_ptr<ProgressStore> stand_in;
};
Stores& TheStores() { return Services::Current().Get<Stores>(); }
}  // namespace

void ActivateStore(std::unique_ptr<ProgressStore> store) {
  Stores& stores = TheStores();
  stores.active = std::move(store);
  stores.stand_in.reset();
}

ProgressStore* ActiveStore() { return TheStores().active.get(); }

ProgressStore& PrefsStore() {
  Stores& stores = TheStores();
  if (stores.active) return *stores.active;
  if (!stores.stand_in) stores.stand_in = ProgressStore::OpenInMemory();
  return *stores.stand_in;
}

}  // namespace engine
