// Load and save of one configuration with many markers: both must grow linearly with the marker count
// (each of the 42 + 25 * n keys is one hash lookup in the store).

#include <benchmark/benchmark.h>

#include <string>

#include "settings/ConfigurationModel.h"
#include "settings/HeadlessControls.h"
#include "support/RecordingDesktop.h"

namespace {

using namespace pinforge;

struct Fixture {
    explicit Fixture(std::size_t markerCount) {
        loadConfiguration(store, "Bench", current, controls, Locations{});
        for (std::size_t i = 0; i < markerCount; ++i) {
            MarkerRecord m;
            m.KOORD = "49." + std::to_string(i) + ",8." + std::to_string(i);
            m.INTERNAL_DESCRIPTION = "Punkt " + std::to_string(i);
            m.CLICK_DESCRIPTION = "<b>Klick</b> auf Punkt " + std::to_string(i);
            m.ICON = "bus";
            markers.appendMarker(std::move(m));
        }
        (void)saveConfiguration(store, "Bench", current, controls);
    }

    SettingsStore store;
    RecordingDesktop desktop;
    HeadlessControls controls{desktop};
    MarkerList markers;
    CurrentConfiguration current{MapConfiguration{}, MarkerOptions{}, markers};
};

void BM_LoadConfiguration(benchmark::State& state) {
    Fixture f(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        loadConfiguration(f.store, "Bench", f.current, f.controls, Locations{});
        benchmark::DoNotOptimize(f.markers.count());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadConfiguration)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_SaveConfiguration(benchmark::State& state) {
    Fixture f(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(saveConfiguration(f.store, "Bench", f.current, f.controls));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SaveConfiguration)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
