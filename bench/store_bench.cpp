// The settings screen writes the sensitivity through Prefs once per frame.
// Beside it, the floor that write stands on: a bare prepared SQLite upsert on
// a second file with the same pragmas.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "engine/store/active_store.h"
#include "support/temp_dir.h"
#include "platform/store.h"

namespace {

// A slider being dragged: a different value most frames.
float SliderValue(std::int64_t frame) { return 20.0f + static_cast<float>(frame % 97) * 0.25f; }

void BM_PrefsSetFloat(benchmark::State& state) {
  testing_support::TempDir dir;
  engine::ActivateStore(engine::ProgressStore::Open(dir.path()));
  std::int64_t frame = 0;
  for (auto _ : state) Prefs::SetFloat("Senstivity", SliderValue(frame++));
  engine::ActivateStore(nullptr);
}
BENCHMARK(BM_PrefsSetFloat)->Unit(benchmark::kMicrosecond)->Repetitions(10);

void BM_BareSqliteUpsert(benchmark::State& state) {
  testing_support::TempDir dir;
  sqlite3* db = nullptr;
  sqlite3_open((dir.path() / "bare.sqlite").c_str(), &db);
  sqlite3_exec(db,
               "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
               "CREATE TABLE kv (key TEXT PRIMARY KEY, value REAL) WITHOUT ROWID",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO kv (key, value) VALUES (?1, ?2) "
                     "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                     -1, &upsert, nullptr);
  std::int64_t frame = 0;
  for (auto _ : state) {
    sqlite3_bind_text(upsert, 1, "Senstivity", -1, SQLITE_STATIC);
    sqlite3_bind_double(upsert, 2, SliderValue(frame++));
    if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
    sqlite3_reset(upsert);
  }
  sqlite3_finalize(upsert);
  sqlite3_close(db);
}
BENCHMARK(BM_BareSqliteUpsert)->Unit(benchmark::kMicrosecond)->Repetitions(10);

}  // namespace
