// Warm city lookups in the shipped D_01.dat against SQLite point lookups on the same rows. The rows are
// read out of the index file itself (in key order), put into an in-memory table with a case-blind
// (COLLATE NOCASE, folding A-Z only, like the index) search name and an index on it, and both sides look
// up every search name in the same shuffled order, returning the whole record.
// The index is taken from PINFORGE_PROGRAM_DIR, else from the build's program folder beside bench/.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

#include "places/CityLookup.h"
#include "places/IndexNode.h"
#include "platform/Locations.h"

namespace {

using namespace pinforge;
namespace node = pinforge::index_node;

constexpr int kSlotD = 3;

std::string indexPath() {
    const Environment environment = Environment::ofProcess();
    const std::string folder = Locations::find({}, environment).programFolder;
    return (environment.get("PINFORGE_PROGRAM_DIR").empty() ? folder + "../bin/" : folder) + "D_01.dat";
}

std::string field(const unsigned char* p) {
    const void* end = std::memchr(p, 0, node::kFieldSize);
    return std::string(reinterpret_cast<const char*>(p),
                       end ? static_cast<const unsigned char*>(end) - p : node::kFieldSize);
}

// Every record of the file in key order (an in-order walk of the tree).
void walk(const std::vector<unsigned char>& file, std::int32_t block, std::vector<CityRecord>& out) {
    const std::size_t offset = 14 + std::size_t(block - 1) * node::kBlockSize;
    if (block <= 0 || offset + node::kBlockSize > file.size()) return;
    const unsigned char* n = file.data() + offset;
    const int count = node::readInt16(n);
    const auto child = [n](int k) {
        return node::readInt32(n + node::kChildrenOffset + k * node::kChildEntrySize);
    };
    const bool leaf = child(0) == 0;
    for (int k = 0; k <= count; ++k) {
        if (!leaf) walk(file, child(k), out);
        if (k == count) break;
        const unsigned char* r = n + node::kRecordsOffset + k * node::kRecordSize;
        out.push_back({field(r), field(r + node::kFieldSize), field(r + 2 * node::kFieldSize)});
    }
}

const std::vector<CityRecord>& rows() {
    static const std::vector<CityRecord> list = [] {
        std::ifstream in(indexPath(), std::ios::binary);
        const std::vector<unsigned char> file{std::istreambuf_iterator<char>(in), {}};
        std::vector<CityRecord> records;
        if (file.size() >= 14) walk(file, node::readInt32(file.data() + 6), records);
        return records;
    }();
    return list;
}

const std::vector<std::string>& shuffledNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const CityRecord& r : rows()) list.push_back(r.searchName);
        std::shuffle(list.begin(), list.end(), std::mt19937(2));
        return list;
    }();
    return names;
}

struct Sqlite {
    Sqlite() {
        sqlite3_open(":memory:", &db);
        sqlite3_exec(db,
                     "CREATE TABLE cities(search TEXT COLLATE NOCASE, display TEXT, coordinate TEXT); BEGIN",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO cities VALUES(?1, ?2, ?3)", -1, &insert, nullptr);
        for (const CityRecord& r : rows()) {
            sqlite3_bind_text(insert, 1, r.searchName.data(), static_cast<int>(r.searchName.size()),
                              SQLITE_STATIC);
            sqlite3_bind_text(insert, 2, r.displayName.data(), static_cast<int>(r.displayName.size()),
                              SQLITE_STATIC);
            sqlite3_bind_text(insert, 3, r.coordinate.data(), static_cast<int>(r.coordinate.size()),
                              SQLITE_STATIC);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT; CREATE INDEX cities_search ON cities(search)", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db, "SELECT search, display, coordinate FROM cities WHERE search = ?1 LIMIT 1", -1,
                           &select, nullptr);
    }

    std::optional<CityRecord> find(std::string_view name) {
        sqlite3_bind_text(select, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
        std::optional<CityRecord> found;
        if (sqlite3_step(select) == SQLITE_ROW) {
            const auto text = [this](int column) {
                return std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, column)),
                                   static_cast<std::size_t>(sqlite3_column_bytes(select, column)));
            };
            found = CityRecord{text(0), text(1), text(2)};
        }
        sqlite3_reset(select);
        return found;
    }

    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
};

void BM_CityIndexFind(benchmark::State& state) {
    static CountryIndexTable table;
    table.openAll(indexPath().substr(0, indexPath().size() - std::string("D_01.dat").size()));
    if (!table.isAvailable(kSlotD) || rows().empty()) {
        state.SkipWithError("D_01.dat not found");
        return;
    }
    const auto& names = shuffledNames();
    for (const std::string& name : names) (void)lookupCityInSlot(table, kSlotD, name);  // warm the cache
    for (auto _ : state)
        for (const std::string& name : names) benchmark::DoNotOptimize(lookupCityInSlot(table, kSlotD, name));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * names.size()));
}

void BM_SqliteFind(benchmark::State& state) {
    static Sqlite db;
    if (rows().empty()) {
        state.SkipWithError("D_01.dat not found");
        return;
    }
    const auto& names = shuffledNames();
    for (auto _ : state)
        for (const std::string& name : names) benchmark::DoNotOptimize(db.find(name));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * names.size()));
}

BENCHMARK(BM_CityIndexFind)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SqliteFind)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
