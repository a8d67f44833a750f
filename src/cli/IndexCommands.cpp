// pinforge-cli index build CSV OUT: writes a city index file from UTF-8 CSV rows
// search_name,display_name,coordinate.

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "cli/Commands.h"
#include "places/CityCsv.h"
#include "places/IndexBuilder.h"
#include "platform/Cp1252.h"

namespace pinforge::cli {
namespace {

int buildIndex(CliContext& context, const std::string& csvPath, const std::string& outPath,
               int recordsPerNode) {
    std::ifstream in(csvPath, std::ios::binary);
    if (!in) return context.fail(csvPath + ": Die Datei kann nicht ge\u00F6ffnet werden.");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return context.fail(csvPath + ": Die Datei kann nicht gelesen werden.");

    const CityCsvResult rows = readCityCsv(text.str());
    if (!rows.ok) return context.fail(csvPath + ": " + cp1252ToUtf8(rows.error));
    const size_t count = rows.records.size();
    const IndexBuildResult built = buildCityIndex(outPath, rows.records, recordsPerNode);
    if (!built.ok) return context.fail(outPath + ": " + cp1252ToUtf8(built.error));
    // The build log of the shipped indexes shows what the place data held that an index cannot.
    std::printf(
        "%s: %zu Eintr\u00E4ge, %d Ebenen, %d Bl\u00F6cke; ausgelassen: %lld Zeilen mit Zeichen "
        "au\u00DFerhalb von Windows-1252, %lld Zeilen mit einer Koordinate \u00FCber 31 Zeichen\n",
        outPath.c_str(), count, built.height, built.blocks, rows.skippedUnencodable, rows.skippedTooLong);
    return kExitOk;
}

}  // namespace

void addIndexCommands(CLI::App& app, CliContext& context, int& status) {
    CLI::App* index = app.add_subcommand("index", "St\u00E4dte-Indexe");
    index->require_subcommand(1);
    auto csv = std::make_shared<std::string>();
    auto out = std::make_shared<std::string>();
    CLI::App* build =
        index->add_subcommand("build", "Index-Datei aus CSV-Zeilen Suchname,Anzeigename,Koordinate");
    build->add_option("CSV", *csv, "CSV-Datei (UTF-8)")->required();
    build->add_option("OUT", *out, "zu schreibende Index-Datei")->required();
    auto perNode = std::make_shared<int>(64);
    build
        ->add_option("--records-per-node", *perNode,
                     "Datens\u00E4tze je vollem Knoten (kleine Werte ergeben tiefe B\u00E4ume)")
        ->check(CLI::Range(2, 64));
    build->callback(
        [&context, &status, csv, out, perNode] { status = buildIndex(context, *csv, *out, *perNode); });
}

}  // namespace pinforge::cli
