// The marker editor on long lists, offscreen: opening it must stay well under a second with 10,000
// markers, and what a user does to one entry (selecting, typing into its description, moving, deleting
// and adding) must not grow with the length of the list.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>
#include <string>

#include "dialogs/MarkerDialog.h"
#include "support/RecordingDesktop.h"

namespace {

using namespace pinforge;

struct Run {
    explicit Run(std::size_t markerCount) {
        for (std::size_t i = 0; i < markerCount; ++i) {
            MarkerRecord m;
            m.KOORD = "49." + std::to_string(i) + ",8." + std::to_string(i);
            m.INTERNAL_DESCRIPTION = "Punkt " + std::to_string(i);
            m.CLICK_DESCRIPTION = "<b>Klick</b> auf Punkt " + std::to_string(i);
            m.ICON = i % 2 ? "bus" : "pink-pushpin";
            markers.appendMarker(std::move(m));
        }
    }
    std::unique_ptr<MarkerDialog> open() {
        auto dialog = std::make_unique<MarkerDialog>(app, current);
        dialog->show();
        QApplication::processEvents();
        return dialog;
    }

    Locations locations{"/nonexistent/", "/nonexistent/", ""};  // no city indexes, no library
    SettingsStore store;
    MarkerList markers;
    CountryIndexTable indexes;
    RecordDbBridge bridge;
    RecordingDesktop desktop;
    Application app{locations, store, markers, indexes, bridge, desktop};
    CurrentConfiguration current{MapConfiguration{}, MarkerOptions{}, markers};
};

std::size_t count(const benchmark::State& state) {
    return static_cast<std::size_t>(state.range(0));
}

void BM_OpenEditor(benchmark::State& state) {
    Run run(count(state));
    for (auto _ : state) {
        auto dialog = run.open();
        benchmark::DoNotOptimize(dialog.get());
        state.PauseTiming();
        dialog.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OpenEditor)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// Choosing an entry of "Auswahl:" as the keyboard does, alternating between two far apart.
void BM_SelectMarker(benchmark::State& state) {
    Run run(count(state));
    auto dialog = run.open();
    auto* selection = dialog->findChild<QComboBox*>(QStringLiteral("selectionCombo"));
    int next = static_cast<int>(count(state)) / 2;
    for (auto _ : state) {
        selection->setCurrentIndex(next);
        next = static_cast<int>(count(state)) - 1 - next;
    }
}
BENCHMARK(BM_SelectMarker)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// One key typed into "Beschreibung:": stored, and the caption of the entry renewed.
void BM_TypeIntoDescription(benchmark::State& state) {
    Run run(count(state));
    auto dialog = run.open();
    dialog->findChild<QComboBox*>(QStringLiteral("selectionCombo"))->setCurrentIndex(int(count(state)) / 2);
    auto* description = dialog->findChild<QLineEdit*>(QStringLiteral("descriptionEdit"));
    bool add = true;
    for (auto _ : state) {
        QTest::keyClick(description, add ? Qt::Key_A : Qt::Key_Backspace);
        add = !add;
    }
}
BENCHMARK(BM_TypeIntoDescription)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// "Nach unten" then "Nach oben" on an entry in the middle.
void BM_MoveMarker(benchmark::State& state) {
    Run run(count(state));
    auto dialog = run.open();
    dialog->findChild<QComboBox*>(QStringLiteral("selectionCombo"))->setCurrentIndex(int(count(state)) / 2);
    auto* down = dialog->findChild<QPushButton*>(QStringLiteral("downButton"));
    auto* up = dialog->findChild<QPushButton*>(QStringLiteral("upButton"));
    bool downwards = true;
    for (auto _ : state) {
        (downwards ? down : up)->click();
        downwards = !downwards;
    }
}
BENCHMARK(BM_MoveMarker)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// "Löschen" on an entry in the middle, then "Hinzufügen", so the list keeps its length.
void BM_DeleteAndAddMarker(benchmark::State& state) {
    Run run(count(state));
    auto dialog = run.open();
    auto* selection = dialog->findChild<QComboBox*>(QStringLiteral("selectionCombo"));
    auto* remove = dialog->findChild<QPushButton*>(QStringLiteral("deleteButton"));
    auto* add = dialog->findChild<QPushButton*>(QStringLiteral("addButton"));
    for (auto _ : state) {
        selection->setCurrentIndex(int(count(state)) / 2);
        remove->click();
        add->click();
    }
}
BENCHMARK(BM_DeleteAndAddMarker)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
