// pinforge-cli import: the marker editor's "Aus Datenbank importieren..." on a stored configuration,
// with the source and the links given on the command line instead of the library's dialog. New markers
// take the style of the default marker; the configuration is saved and the settings file written.
// Addresses are placed through the geocoder of the settings (or --geocoder); on a terminal a progress
// line runs on stderr, and Ctrl+C cancels the import without adding anything.

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/Commands.h"
#include "markers/MarkerList.h"
#include "places/CountryIndexTable.h"
#include "places/DatabaseImport.h"
#include "places/GeocoderSetting.h"
#include "places/RecordDbBridge.h"
#include "platform/AsciiFold.h"
#include "platform/Cp1252.h"
#include "settings/ConfigurationList.h"
#include "settings/ConfigurationSession.h"
#include "settings/HeadlessControls.h"

namespace pinforge::cli {
namespace {

constexpr const char* kNotCp1252 = "Der Text enth\u00E4lt Zeichen, die Windows-1252 nicht darstellen kann.";

struct ImportOptions {
    std::string config;  // UTF-8, like every option
    std::string source;
    std::string table;
    std::string sheet;
    std::optional<std::string> geocoder;  // URL or "none"; none given: the setting
    std::vector<std::string> links;       // FIELD=COLUMN
};

// Set by Ctrl+C while an import runs; the import then ends at the next record or request.
std::atomic<bool> g_interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void interruptImport(int) {
    g_interrupted = true;
}

// Ctrl+C cancels instead of ending the program, for the time of one import.
class InterruptScope {
public:
    InterruptScope() {
        g_interrupted = false;
        struct sigaction action {};
        action.sa_handler = &interruptImport;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGINT, &action, &m_previous);
    }
    ~InterruptScope() { ::sigaction(SIGINT, &m_previous, nullptr); }
    InterruptScope(const InterruptScope&) = delete;
    InterruptScope& operator=(const InterruptScope&) = delete;

private:
    struct sigaction m_previous {};
};

// "Datensatz 3 von 10" on stderr, rewritten in place, when stderr is a terminal; a few times a second.
class ProgressLine {
public:
    ProgressLine() : m_shown(::isatty(STDERR_FILENO) == 1) {}
    ~ProgressLine() {
        if (m_written) (void)std::fputs("\r\033[K", stderr);
    }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void show(std::size_t done, std::size_t total) {
        if (!m_shown || (done == m_done && m_written)) return;
        const auto now = std::chrono::steady_clock::now();
        if (m_written && done != total && now - m_last < std::chrono::milliseconds(100)) return;
        // The record being worked on, counted from 1.
        // A progress line that cannot be shown is no reason to stop the import.
        (void)std::fprintf(stderr, "\rDatensatz %zu von %zu \342\200\246 (Strg+C bricht ab)",
                           std::min(done + 1, total), total);
        (void)std::fflush(stderr);
        m_written = true;
        m_done = done;
        m_last = now;
    }

private:
    bool m_shown;
    bool m_written = false;
    std::size_t m_done = 0;
    std::chrono::steady_clock::time_point m_last{};
};

std::string fieldList() {
    std::string list;
    for (const char* name : kImportFieldNames) list += std::string(list.empty() ? "" : ", ") + name;
    return list;
}

// The links as (marker field, column) pairs in Windows-1252; nullopt after printing why one is wrong.
std::optional<std::vector<std::pair<std::string, std::string>>> parseLinks(
    const std::vector<std::string>& given) {
    std::vector<std::pair<std::string, std::string>> links;
    for (const std::string& link : given) {
        const std::size_t equals = link.find('=');
        const std::optional<std::string> text = utf8ToCp1252(link);
        if (equals == std::string::npos || equals == 0 || equals + 1 == link.size() || !text) {
            say("Die Verkn\u00FCpfung '" + link + "' hat nicht die Form FELD=SPALTE.");
            return std::nullopt;
        }
        const std::size_t cut = text->find('=');
        std::string field = text->substr(0, cut);
        bool known = false;
        for (const char* name : kImportFieldNames) known = known || equalsIgnoreAsciiCase(field, name);
        if (!known) {
            say("Das Datenfeld '" + cp1252ToUtf8(field) + "' gibt es nicht. Datenfelder: " + fieldList() +
                ".");
            return std::nullopt;
        }
        links.emplace_back(std::move(field), text->substr(cut + 1));
    }
    return links;
}

int runImport(CliContext& context, const ImportOptions& options) {
    const std::optional<std::string> name = utf8ToCp1252(options.config);
    const std::optional<std::string> path = utf8ToCp1252(options.source);
    if (!options.table.empty() && !options.sheet.empty()) {
        say("Bitte geben Sie nur --table oder --sheet an.");
        return kExitUsage;
    }
    const std::optional<std::string> table =
        utf8ToCp1252(options.table.empty() ? options.sheet : options.table);
    const std::optional<std::string> server = utf8ToCp1252(options.geocoder.value_or(std::string()));
    if (!name || !path || !table || !server) return context.fail(kNotCp1252);
    std::optional<std::vector<std::pair<std::string, std::string>>> links;
    if (!options.links.empty()) {
        links = parseLinks(options.links);
        if (!links) return kExitUsage;
    }

    SettingsStore* opened = context.openStore(StoreAccess::Write);
    if (!opened) return kExitFailed;
    SettingsStore& store = *opened;
    const GeocoderChoice geocoding = geocoderChoice(options.geocoder ? *server : storedGeocoderServer(store),
                                                    context.locations.settingsFolder);
    if (!geocoding.error.empty()) {
        say(cp1252ToUtf8(geocoding.error));
        return options.geocoder ? kExitUsage : kExitFailed;
    }
    // The name as the list spells it, as the window would pick it.
    const ListedConfigurations listed = ensureConfigurationList(store);
    const std::string* listedName = nullptr;
    for (const std::string& candidate : listed.names)
        if (!listedName && equalsIgnoreAsciiCase(candidate, *name)) listedName = &candidate;
    if (!listedName) return context.fail("Die Einstellung '" + options.config + "' gibt es nicht.");

    RecordDbBridge bridge;
    if (!bridge.bindInFolder(context.locations.libraryFolder))
        return context.fail("Die Datenbank-Bibliothek " + std::string(RecordDbBridge::kLibraryFileName) +
                            " fehlt im Programmordner oder ist unvollst\u00E4ndig.");
    CountryIndexTable indexes;
    indexes.openAll(context.locations.programFolder);

    HeadlessControls controls(context.desktop);
    MarkerList markers;
    ConfigurationSession session(store, markers, controls, context.locations);
    session.setCurrentName(*listedName);
    session.loadCurrent();

    const ImportSource source{*path, *table, std::move(links)};
    std::optional<AddressGeocoder> geocoder;
    if (geocoding.options) geocoder.emplace(*geocoding.options);
    ImportOutcome outcome;
    {
        const InterruptScope interrupt;
        ProgressLine progress;
        const ImportRun run{&source, geocoder ? &*geocoder : nullptr,
                            [&](std::size_t done, std::size_t total) {
                                progress.show(done, total);
                                return !g_interrupted;
                            }};
        outcome = importFromDatabase(bridge, indexes, markers, ImportStyle{}, context.desktop, run);
    }
    if (outcome.cancelled)
        return context.fail("Der Import wurde abgebrochen; es wurde nichts hinzugef\u00FCgt.");
    if (!outcome.imported) {
        // A rejected linking has shown its message already.
        if (outcome.error.empty()) return kExitFailed;
        return context.fail(cp1252ToUtf8(outcome.error));
    }

    session.saveCurrent();
    if (!context.saveStore()) return kExitFailed;
    // The store is written; a summary that cannot be printed still makes the status say something failed.
    const bool printed =
        std::printf("%s\n", cp1252ToUtf8(importSummary(outcome)).c_str()) >= 0 && std::fflush(stdout) == 0;
    const std::string notes = importNotes(outcome);
    std::size_t begin = 0;
    while (begin < notes.size()) {
        const std::size_t end = std::min(notes.find('\n', begin), notes.size());
        say("Hinweis: " + cp1252ToUtf8(notes.substr(begin, end - begin)));
        begin = end + 1;
    }
    return printed ? kExitOk : kExitFailed;
}

}  // namespace

void addImportCommand(CLI::App& app, CliContext& context, int& status) {
    CLI::App* command = app.add_subcommand("import",
                                           "Importiert Markierungen aus einer Datenquelle (CSV/TSV, XLSX, "
                                           "ODS, GeoJSON, KML, GPX oder SQLite) in "
                                           "eine Einstellung");
    auto options = std::make_shared<ImportOptions>();
    command->add_option("--config", options->config, "Name der gespeicherten Einstellung")->required();
    command
        ->add_option("--source", options->source,
                     "CSV/TSV-Datei, Tabellendokument (XLSX, ODS), Kartendatei (GeoJSON, KML, GPX) oder "
                     "SQLite-Datenbank")
        ->required();
    command->add_option("--table", options->table,
                        "Tabelle der SQLite-Datenbank (wenn sie mehrere enth\u00E4lt)");
    command->add_option("--sheet", options->sheet,
                        "Tabellenblatt eines Tabellendokuments (ohne Angabe das erste)");
    command->add_option(
        "--geocoder", options->geocoder,
        "Server der Adresssuche (Nominatim-Schnittstelle) f\u00FCr diesen Import, oder none: "
        "Adressen nur \u00FCber ihren Ort platzieren; ohne Angabe die Einstellung GEOCODER/SERVER "
        "oder der \u00F6ffentliche Nominatim-Dienst");
    command->add_option(
        "--link", options->links,
        "Verkn\u00FCpfung FELD=SPALTE, mehrfach; ohne --link werden die Spalten nach ihren Namen "
        "verkn\u00FCpft. Felder: " +
            fieldList());
    command->callback([&context, &status, options] { status = runImport(context, *options); });
}

}  // namespace pinforge::cli
