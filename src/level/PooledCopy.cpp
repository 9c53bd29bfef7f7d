/*
 * Forwards the copy's hooks to its pool as free or in use. A destroyed copy is reported as not
 * free, which takes its place out of the index.
 */
#include "level/PooledCopy.h"

#include "level/ObjectPooling.h"

void PooledCopy::Bind(ObjectPooling& pool, std::size_t index, std::string tag) {
  pool_ = &pool;
  index_ = index;
  tag_ = std::move(tag);
}

void PooledCopy::Report(bool free) {
  if (ObjectPooling* pool = pool_.get()) pool->MarkFree(index_, tag_, free);
}

void PooledCopy::OnEnabled() { Report(false); }
void PooledCopy::OnDisabled() { Report(true); }
void PooledCopy::OnDestroyed() { Report(false); }
