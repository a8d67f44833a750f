// 2.5 million get() lookups in a store of 2.5 million entries against SQLite point lookups on the same
// triples: a table with case-blind (COLLATE NOCASE) section and key and an index on both, held in memory,
// queried through one prepared statement. Both sides look the keys up in the same shuffled order and read
// the value's length.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <random>
#include <stdexcept>

#include "bench_entries.h"
#include "settings/SettingsStore.h"

namespace {

using namespace pinforge;

const std::vector<std::string>& shuffledKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> list;
        list.reserve(std::size_t{bench::kMarkers} * 25);
        for (int m = 1; m <= bench::kMarkers; ++m)
            for (int f = 0; f < 25; ++f) list.push_back(bench::itemKey(m, f));
        std::shuffle(list.begin(), list.end(), std::mt19937(1));
        return list;
    }();
    return keys;
}

SettingsStore& store() {
    static SettingsStore* const instance = [] {
        auto* s = new SettingsStore;
        s->replaceAll(bench::markerEntries());
        return s;
    }();
    return *instance;
}

void check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

struct Sqlite {
    Sqlite() {
        check(sqlite3_open(":memory:", &db), db);
        check(sqlite3_exec(db,
                           "CREATE TABLE entries(section TEXT COLLATE NOCASE, key TEXT COLLATE NOCASE, "
                           "value TEXT); BEGIN",
                           nullptr, nullptr, nullptr),
              db);
        sqlite3_stmt* insert = nullptr;
        check(sqlite3_prepare_v2(db, "INSERT INTO entries VALUES(?1, ?2, ?3)", -1, &insert, nullptr), db);
        for (const EntryTexts& e : bench::markerEntries()) {
            sqlite3_bind_text(insert, 1, e.section.data(), static_cast<int>(e.section.size()), SQLITE_STATIC);
            sqlite3_bind_text(insert, 2, e.key.data(), static_cast<int>(e.key.size()), SQLITE_STATIC);
            sqlite3_bind_text(insert, 3, e.value.data(), static_cast<int>(e.value.size()), SQLITE_STATIC);
            check(sqlite3_step(insert), db);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        check(sqlite3_exec(db, "COMMIT; CREATE INDEX entries_name ON entries(section, key)", nullptr, nullptr,
                           nullptr),
              db);
        check(sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE section = ?1 AND key = ?2 LIMIT 1", -1,
                                 &select, nullptr),
              db);
    }

    // The value's length, or -1 when there is no such entry.
    int valueLength(std::string_view section, std::string_view key) {
        sqlite3_bind_text(select, 1, section.data(), static_cast<int>(section.size()), SQLITE_STATIC);
        sqlite3_bind_text(select, 2, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        int length = -1;
        if (sqlite3_step(select) == SQLITE_ROW) {
            (void)sqlite3_column_text(select, 0);
            length = sqlite3_column_bytes(select, 0);
        }
        sqlite3_reset(select);
        return length;
    }

    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
};

Sqlite& sqlite() {
    static Sqlite* const instance = new Sqlite;
    return *instance;
}

void BM_StoreGet(benchmark::State& state) {
    SettingsStore& s = store();
    const auto& keys = shuffledKeys();
    for (auto _ : state)
        for (const std::string& key : keys) benchmark::DoNotOptimize(s.get(bench::kSection, key, "0").size());
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * keys.size()));
}

void BM_SqliteGet(benchmark::State& state) {
    Sqlite& db = sqlite();
    const auto& keys = shuffledKeys();
    for (auto _ : state)
        for (const std::string& key : keys) benchmark::DoNotOptimize(db.valueLength(bench::kSection, key));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * keys.size()));
}

BENCHMARK(BM_StoreGet)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SqliteGet)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
