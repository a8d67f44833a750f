// pinforge-cli import: the marker editor's "Aus Datenbank importieren..." on a stored configuration,
// with the source and the links given on the command line instead of the library's dialog. New markers
// take the style of the default marker; the configuration is saved and the settings file written.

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
    std::vector<std::string> links;  // FIELD=COLUMN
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
            std::fprintf(stderr, "Die Verkn\u00FCpfung '%s' hat nicht die Form FELD=SPALTE.\n", link.c_str());
            return std::nullopt;
        }
        const std::size_t cut = text->find('=');
        std::string field = text->substr(0, cut);
        bool known = false;
        for (const char* name : kImportFieldNames) known = known || equalsIgnoreAsciiCase(field, name);
        if (!known) {
            std::fprintf(stderr, "Das Datenfeld '%s' gibt es nicht. Datenfelder: %s.\n",
                         cp1252ToUtf8(field).c_str(), fieldList().c_str());
            return std::nullopt;
        }
        links.emplace_back(std::move(field), text->substr(cut + 1));
    }
    return links;
}

std::string counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

int runImport(CliContext& context, const ImportOptions& options) {
    const std::optional<std::string> name = utf8ToCp1252(options.config);
    const std::optional<std::string> path = utf8ToCp1252(options.source);
    const std::optional<std::string> table = utf8ToCp1252(options.table);
    if (!name || !path || !table) return context.fail(kNotCp1252);
    std::optional<std::vector<std::pair<std::string, std::string>>> links;
    if (!options.links.empty()) {
        links = parseLinks(options.links);
        if (!links) return kExitUsage;
    }

    SettingsStore& store = context.store();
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
    const ImportOutcome outcome =
        importFromDatabase(bridge, indexes, markers, ImportStyle{}, context.desktop, &source);
    if (!outcome.imported) {
        // A rejected linking has shown its message already.
        if (outcome.error.empty()) return kExitFailed;
        return context.fail(cp1252ToUtf8(outcome.error));
    }

    session.saveCurrent();
    if (!context.saveStore()) return kExitFailed;
    std::printf("%s hinzugef\u00FCgt, %s \u00FCbersprungen.\n",
                counted(outcome.added, "Markierung", "Markierungen").c_str(),
                counted(outcome.skipped, "Datensatz", "Datens\u00E4tze").c_str());
    if (outcome.invalidCoordinates > 0)
        std::fprintf(stderr,
                     "Hinweis: %s ohne g\u00FCltige Koordinate; die Karten-Seite l\u00E4sst sie aus.\n",
                     counted(outcome.invalidCoordinates, "Markierung", "Markierungen").c_str());
    return kExitOk;
}

}  // namespace

void addImportCommand(CLI::App& app, CliContext& context, int& status) {
    CLI::App* command = app.add_subcommand(
        "import",
        "Importiert Markierungen aus einer Datenbank (CSV/TSV-Datei oder SQLite) in eine Einstellung");
    auto options = std::make_shared<ImportOptions>();
    command->add_option("--config", options->config, "Name der gespeicherten Einstellung")->required();
    command->add_option("--source", options->source, "CSV/TSV-Datei oder SQLite-Datenbank")->required();
    command->add_option("--table", options->table,
                        "Tabelle der SQLite-Datenbank (wenn sie mehrere enth\u00E4lt)");
    command->add_option(
        "--link", options->links,
        "Verkn\u00FCpfung FELD=SPALTE, mehrfach; ohne --link werden die Spalten nach ihren Namen "
        "verkn\u00FCpft. Felder: " +
            fieldList());
    command->callback([&context, &status, options] { status = runImport(context, *options); });
}

}  // namespace pinforge::cli
