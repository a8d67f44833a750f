// Load and save of a settings file with 2.5 million entries (a configuration of 100,000 markers) against
// the cipher alone on the same bytes: load against deciphering the file's bytes held in memory, save
// against enciphering its plain stream. What load and save take beyond the cipher is the cost of reading
// and writing the file and of parsing and building the stream.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "bench_entries.h"
#include "settings/SettingsCipher.h"
#include "settings/SettingsStore.h"

namespace {

using namespace pinforge;

constexpr std::string_view kKey = "qvZk7wJx2bYf9tLm4nRp8sWd3H";

std::string benchFile(const char* name) {
    const auto folder = std::filesystem::temp_directory_path() / "pinforge-bench-file";
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

SettingsStore& savingStore() {
    static SettingsStore* const store = [] {
        auto* s = new SettingsStore(SettingsFile(benchFile("save.dat")));
        s->replaceAll(bench::markerEntries());
        return s;
    }();
    return *store;
}

struct FileBytes {
    std::vector<std::uint8_t> cipher;  // the file as written by a save
    std::vector<std::uint8_t> plain;   // its plain stream
};

const FileBytes& fileBytes() {
    static const FileBytes bytes = [] {
        (void)savingStore().save(/*force=*/true);
        std::ifstream in(benchFile("save.dat"), std::ios::binary);
        FileBytes b;
        b.cipher.assign(std::istreambuf_iterator<char>(in), {});
        b.plain = *decipher(b.cipher.data(), b.cipher.size(), kKey);
        std::filesystem::copy_file(benchFile("save.dat"), benchFile("load.dat"),
                                   std::filesystem::copy_options::overwrite_existing);
        return b;
    }();
    return bytes;
}

void setBytes(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileBytes().cipher.size()));
}

void BM_LoadFile(benchmark::State& state) {
    (void)fileBytes();
    SettingsStore store(SettingsFile(benchFile("load.dat")));
    for (auto _ : state) benchmark::DoNotOptimize(store.load().entriesRead);
    state.counters["entries"] = static_cast<double>(store.count());
    setBytes(state);
}

void BM_DecipherFileBytes(benchmark::State& state) {
    const auto& cipher = fileBytes().cipher;
    for (auto _ : state) benchmark::DoNotOptimize(decipher(cipher.data(), cipher.size(), kKey));
    setBytes(state);
}

void BM_SaveFile(benchmark::State& state) {
    (void)fileBytes();
    SettingsStore& store = savingStore();
    for (auto _ : state) benchmark::DoNotOptimize(store.save(/*force=*/true).ok);
    setBytes(state);
}

void BM_EncipherPlainStream(benchmark::State& state) {
    const auto& plain = fileBytes().plain;
    for (auto _ : state) benchmark::DoNotOptimize(encipher(plain.data(), plain.size(), kKey));
    setBytes(state);
}

BENCHMARK(BM_LoadFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecipherFileBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EncipherPlainStream)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
