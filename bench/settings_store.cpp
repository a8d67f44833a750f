// The settings file's costs: cipher throughput, load and save of a file with 2.5 million entries (a
// configuration of 100,000 markers), and lookups in such a store.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <numeric>
#include <random>
#include <string>

#include "bench_entries.h"
#include "settings/SettingsCipher.h"
#include "settings/SettingsStore.h"

namespace {

using namespace pinforge;
using bench::itemKey;
using bench::kMarkers;
using bench::markerEntries;

constexpr std::string_view kKey = "qvZk7wJx2bYf9tLm4nRp8sWd3H";
std::string benchFolder() {
    const auto folder = std::filesystem::temp_directory_path() / "pinforge-bench-settings";
    std::filesystem::create_directories(folder);
    return folder.string() + "/";
}

void Encipher(benchmark::State& state) {
    std::vector<std::uint8_t> plain(16 << 20);
    std::iota(plain.begin(), plain.end(), std::uint8_t{0});
    for (auto _ : state) benchmark::DoNotOptimize(encipher(plain.data(), plain.size(), kKey));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * plain.size()));
}
BENCHMARK(Encipher)->Unit(benchmark::kMillisecond);

void Decipher(benchmark::State& state) {
    std::vector<std::uint8_t> plain(16 << 20);
    std::iota(plain.begin(), plain.end(), std::uint8_t{0});
    const auto cipher = *encipher(plain.data(), plain.size(), kKey);
    for (auto _ : state) benchmark::DoNotOptimize(decipher(cipher.data(), cipher.size(), kKey));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * plain.size()));
}
BENCHMARK(Decipher)->Unit(benchmark::kMillisecond);

void SaveMillionsOfEntries(benchmark::State& state) {
    SettingsStore store(SettingsFile(benchFolder() + "save.dat"));
    store.replaceAll(markerEntries());
    for (auto _ : state) benchmark::DoNotOptimize(store.save(/*force=*/true).ok);
    state.counters["entries"] = static_cast<double>(store.count());
    state.counters["file_MB"] =
        static_cast<double>(std::filesystem::file_size(benchFolder() + "save.dat")) / 1e6;
}
BENCHMARK(SaveMillionsOfEntries)->Unit(benchmark::kMillisecond);

void LoadMillionsOfEntries(benchmark::State& state) {
    {
        SettingsStore store(SettingsFile(benchFolder() + "load.dat"));
        store.replaceAll(markerEntries());
        (void)store.save(true);
    }
    SettingsStore store(SettingsFile(benchFolder() + "load.dat"));
    for (auto _ : state) benchmark::DoNotOptimize(store.load().entriesRead);
    state.counters["entries"] = static_cast<double>(store.count());
}
BENCHMARK(LoadMillionsOfEntries)->Unit(benchmark::kMillisecond);

void LookupsInMillionsOfEntries(benchmark::State& state) {
    SettingsStore store;
    store.replaceAll(markerEntries());
    std::vector<std::string> keys;
    keys.reserve(kMarkers * 25);
    for (int m = 1; m <= kMarkers; ++m)
        for (int f = 0; f < 25; ++f) keys.push_back(itemKey(m, f));
    std::shuffle(keys.begin(), keys.end(), std::mt19937(1));
    for (auto _ : state)
        for (const std::string& key : keys)
            benchmark::DoNotOptimize(store.get("main_bench", key, "0").size());
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * keys.size()));
}
BENCHMARK(LookupsInMillionsOfEntries)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
