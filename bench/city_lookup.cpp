// City lookups in the shipped D_01.dat: a warm lookup (every block cached after the first round) and a
// cold first lookup on a freshly opened index, which should read only the blocks on its path.
// The index is taken from PINFORGE_PROGRAM_DIR, else from the build's program folder beside bench/.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "places/CityLookup.h"
#include "platform/Locations.h"

namespace {

using namespace pinforge;

constexpr int kSlotD = 3;

std::string indexFolder() {
    const Environment environment = Environment::ofProcess();
    const std::string folder = Locations::find({}, environment).programFolder;
    return environment.get("PINFORGE_PROGRAM_DIR").empty() ? folder + "../bin/" : folder;
}

const std::vector<std::string>& names() {
    static const std::vector<std::string> list = {
        "Berlin", "M\xFCnchen", "Muenchen", "K\xF6ln",     "Hamburg", "Freiburg", "Zell", "Nirgendwo",
        "aachen", "Zwickau",    "Berg",     "Wernigerode", "Xanten",  "Ulm",      "Bonn"};
    return list;
}

void BM_WarmLookupD(benchmark::State& state) {
    CountryIndexTable table;
    table.openAll(indexFolder());
    if (!table.isAvailable(kSlotD)) {
        state.SkipWithError("D_01.dat not found");
        return;
    }
    for (const std::string& name : names()) (void)lookupCityInSlot(table, kSlotD, name);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lookupCityInSlot(table, kSlotD, names()[i]));
        i = (i + 1) % names().size();
    }
}
BENCHMARK(BM_WarmLookupD);

void BM_ColdFirstLookupD(benchmark::State& state) {
    const std::string path = indexFolder() + "D_01.dat";
    long long blocksRead = 0;
    for (auto _ : state) {
        CityIndex index;
        (void)index.paged().setCacheLimit(CountryIndexTable::kCacheLimit);
        if (!index.open(path)) {
            state.SkipWithError("D_01.dat not found");
            return;
        }
        benchmark::DoNotOptimize(
            index.find("M\xFCnchen", CityIndex::FindMode::EqualKey, CityIndex::Direction::FirstEqual));
        benchmark::DoNotOptimize(index.cursorRecord());
        (void)index.releasePath();
        blocksRead = index.paged().blocksRead();
    }
    state.counters["blocks_read"] = static_cast<double>(blocksRead);
}
BENCHMARK(BM_ColdFirstLookupD);

}  // namespace

BENCHMARK_MAIN();
