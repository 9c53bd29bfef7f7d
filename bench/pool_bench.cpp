// The pool's lookup with 1,000 copies of six tags, most of them in use, beside
// the plain scan of every copy that gives the same answer; each side then
// activates the copy it found and returns it, as a gun and a bullet do.
#include <benchmark/benchmark.h>

#include "engine/core/content/library.h"
#include "engine/runtime/context.h"
#include "level/ObjectPooling.h"
#include "platform/game_object.h"
#include "support/template_folder.h"

namespace {

const char* const kTags[] = {"Bullet", "BigCasing", "SmallCasing", "Blood", "EnemyBullet", "Skeleton"};

// One template per tag, named and tagged alike.
testing_support::TemplateFolder::Rows TaggedTemplates() {
  testing_support::TemplateFolder::Rows rows;
  for (const std::string tag : kTags) rows.emplace_back(tag, "{\"name\": \"" + tag + "\", \"tag\": \"" + tag + "\"}");
  return rows;
}

struct FullPool {
  testing_support::TemplateFolder templates{TaggedTemplates()};
  engine::Context context;
  ObjectPooling* pool = nullptr;

  FullPool() {
    context.WithContent(templates.Library());
    pool = &GameObject::Create("Pool").AddComponent<ObjectPooling>();
    for (const char* tag : kTags)
      pool->_ObjectsToPool.push_back(ObjectsToPool{1000 / 6, engine::Content().FindTemplate(tag), false});
    context.world().RunFrame(1.0 / 60);
    // Nine in ten copies in use: the first ones of each tag, as a fight takes them.
    const std::size_t per_tag = 1000 / 6;
    for (std::size_t i = 0; i < pool->PoolToList.size(); ++i) {
      if (i % per_tag < per_tag * 9 / 10) pool->PoolToList[i]->SetActive(true);
    }
  }
};

// As a gun takes a copy and its timer gives it back: activated, then
// deactivated, which keeps the pool's own free lists up to date.
void TakeAndReturn(GameObject* copy) {
  copy->SetActive(true);
  copy->SetActive(false);
}

void BM_GetTheObject(benchmark::State& state) {
  FullPool full;
  std::size_t n = 0;
  for (auto _ : state) TakeAndReturn(full.pool->GetTheObject(kTags[n++ % 6]));
}
BENCHMARK(BM_GetTheObject);

void BM_ScanEveryCopy(benchmark::State& state) {
  FullPool full;
  std::size_t n = 0;
  for (auto _ : state) {
    const std::string tag = kTags[n++ % 6];
    GameObject* found = nullptr;
    for (const auto& copy : full.pool->PoolToList) {
      if (!copy->activeInHierarchy() && copy->tag() == tag) {
        found = copy.get();
        break;
      }
    }
    TakeAndReturn(found);
  }
}
BENCHMARK(BM_ScanEveryCopy);

}  // namespace
