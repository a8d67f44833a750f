// Page generation with many markers (legend on, connecting lines, labels, click and mouse-over texts):
// the marker pass alone, the page assembly (marker pass plus the 29 replacements), and the whole
// generation of "&Erzeugen" (save of the configuration, settings file, templates, page file).
// The time per marker should stay flat from 10,000 to 100,000 markers.
//
// At 100,000 markers the page is about 130 MB. Buffers that large come from fresh pages on every
// iteration (the C library maps and unmaps them), while the 10,000-marker buffers are reused from the
// heap, so the kernel's page clearing shows up only in the larger figures. Running with
// GLIBC_TUNABLES=glibc.malloc.mmap_max=0:glibc.malloc.trim_threshold=4000000000 reuses memory at both
// sizes and shows the work of the code itself.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "generator/FtpClient.h"
#include "generator/MarkerPass.h"
#include "generator/PageAssembly.h"
#include "generator/PageGenerator.h"
#include "settings/HeadlessControls.h"
#include "support/RecordingDesktop.h"

namespace pinforge {
namespace {

constexpr const char* kMainTemplate =
    "<html><head><title>$TITLE</title><style>#map{width:$WIDTHpx;height:$HEIGHTpx;$TABLE_STYLE}</style>\n"
    "<script>$SHOW_USERLABEL\n$SHOW_FINAL\nvar map; var osWaypoints = [];\n"
    "function load(){ map = new GMap2(document.getElementById('map'));\n"
    "map.setCenter(new GLatLng($CENTER_POINT), $ZOOM, $MAP_STYLE);\n"
    "$SHOW_MAPTYPE_CTRLmap.addControl(new GMapTypeControl());\n$SHOW_MAP_CTRLmap.addControl(new $MAP_CTRL);\n"
    "$SHOW_SCALE_CTRLmap.addControl(new GScaleControl());\n"
    "$SHOW_OVERVIEWMAP_CTRLmap.addControl(new GOverviewMapControl());\n"
    "$SHOW_TRAFFIC_OVERLAYmap.addOverlay(new GTrafficOverlay());\n$SHOW_LOCALSEARCH_CTRL\n$MARKER_DATA\n"
    "$SHOW_WAYPOINTSshowRoute(osWaypoints, $ROUTEPANEL_VALUE, '$LANGUAGE_CODE');\n}\n$SHOW_LOCALSEARCH\n"
    "$SHOW_EXTRA</script></head><body onload='load()'>$HEADERTEXT\n"
    "<table><tr><td><div id='map'></div>$LS_RESULTS$LS_SHOWLATLNG$LS_DESCRIPTION</td>$LEGEND$ROUTINGPANEL"
    "</tr></table></body></html>\n";

std::vector<MarkerRecord> manyMarkers(std::size_t count) {
    std::mt19937 random(42);
    std::uniform_real_distribution<double> lat(47.3, 55.0), lng(5.9, 15.0);
    std::vector<MarkerRecord> markers(count);
    for (std::size_t i = 0; i < count; ++i) {
        MarkerRecord& m = markers[i];
        m.KOORD = std::to_string(lat(random)).substr(0, 9) + "," + std::to_string(lng(random)).substr(0, 9);
        m.INTERNAL_DESCRIPTION = "Filiale Nr. " + std::to_string(i + 1) + " M\xFCnchen-S\xFC\x64";
        m.CLICK_DESCRIPTION = "<b>Filiale " + std::to_string(i + 1) +
                              "</b>\r\nHauptstra\xDF"
                              "e 1\r\n\xD6"
                              "ffnungszeiten 8-18 Uhr";
        m.OVER_DESCRIPTION = "Filiale " + std::to_string(i + 1);
        m.LABEL_CONTENT = "<i>" + std::to_string(i + 1) + "</i>";
        m.ICON = i % 3 == 0 ? "red-dot" : (i % 3 == 1 ? "school" : "");
        m.CATEGORY = i % 50 == 0 ? "Bezirk " + std::to_string(i / 50 + 1) : "";
        m.CONNECT_WITH_NEXT = i % 2;
        m.CLICK_INSERT_ROUTE = i % 10 == 0;
    }
    return markers;
}

MapConfiguration legendConfiguration() {
    MapConfiguration config;
    config.USE_LEGEND = 1;
    config.USE = 0;
    config.OPEN_WEBSITE = 0;
    return config;
}

void BM_MarkerPass(benchmark::State& state) {
    const std::vector<MarkerRecord> markers = manyMarkers(static_cast<std::size_t>(state.range(0)));
    const MapConfiguration config = legendConfiguration();
    for (auto _ : state) {
        MarkerPassResult result = runMarkerPass(config, MarkerOptions{}, markers, "G_NORMAL_MAP", "de");
        benchmark::DoNotOptimize(result);
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

class BenchFolder {
public:
    BenchFolder()
        : m_path(std::filesystem::temp_directory_path() / ("pinforge-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(m_path / "template");
        std::ofstream(m_path / "template" / "main.txt", std::ios::binary) << kMainTemplate;
        std::ofstream(m_path / "template" / "userlabel.txt", std::ios::binary) << "function UserLabel(){}";
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    std::string path(const char* name = "") const { return (m_path / name).string() + "/"; }

private:
    std::filesystem::path m_path;
};

void BM_AssemblePage(benchmark::State& state) {
    const BenchFolder folder;
    const std::vector<MarkerRecord> markers = manyMarkers(static_cast<std::size_t>(state.range(0)));
    const MapConfiguration config = legendConfiguration();
    TemplateFolder templates(folder.path("template"));
    for (auto _ : state) {
        AssembledPage page = assemblePage(templates, config, MarkerOptions{}, markers);
        benchmark::DoNotOptimize(page);
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

class NoFtp : public FtpClient {
public:
    FtpConnectResult connect(const FtpLogin&) override { return {}; }
};

// The whole command on a configuration of `count` markers.
struct Generation {
    explicit Generation(std::size_t count)
        : session(store, markers, controls,
                  Locations{.programFolder = folder.path(), .settingsFolder = folder.path()}) {
        session.setCurrentName("Bench");
        session.loadCurrent();
        controls.state().fields.USE_LEGEND = 1;
        controls.state().fields.USE = 0;
        for (MarkerRecord& marker : manyMarkers(count)) markers.appendMarker(std::move(marker));
    }
    void run(benchmark::State& state) {
        GenerationContext context{session, desktop, ftp, {}, folder.path("template"), folder.path()};
        const GenerationResult result = generatePage(context);
        if (!result.completed || !result.settingsSaved) state.SkipWithError("generation ended at a message");
    }

    BenchFolder folder;
    RecordingDesktop desktop;
    NoFtp ftp;
    SettingsStore store{SettingsFile(folder.path() + "main.dat")};
    HeadlessControls controls{desktop};
    MarkerList markers;
    ConfigurationSession session;
};

// After an edit: the settings file is enciphered and written again, then the page is built.
void BM_GeneratePage(benchmark::State& state) {
    Generation generation(static_cast<std::size_t>(state.range(0)));
    int edit = 0;
    for (auto _ : state) {
        generation.controls.state().fields.TITLE = "Karte " + std::to_string(++edit);
        generation.run(state);
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Pressed again without an edit: the store's content is what was last written, so the settings file
// is left as it is.
void BM_RegeneratePage(benchmark::State& state) {
    Generation generation(static_cast<std::size_t>(state.range(0)));
    generation.run(state);
    for (auto _ : state) generation.run(state);
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}
BENCHMARK(BM_MarkerPass)->Apply(sizes);
BENCHMARK(BM_AssemblePage)->Apply(sizes);
BENCHMARK(BM_GeneratePage)->Apply(sizes);
BENCHMARK(BM_RegeneratePage)->Apply(sizes);

}  // namespace
}  // namespace pinforge

BENCHMARK_MAIN();
