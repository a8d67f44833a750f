// pinforge-cli city NAME / resolve CITY [--country C]: the city lookups of the marker editor and of the
// database import, on the country indexes in the program folder.

#include <cstdio>
#include <optional>
#include <string>

#include "cli/Commands.h"
#include "places/CityLookup.h"
#include "places/CitySuggestions.h"
#include "platform/Cp1252.h"
#include "platform/TextTrim.h"

namespace pinforge::cli {
namespace {

constexpr const char* kNotCp1252 = "Der Text enth\u00E4lt Zeichen, die Windows-1252 nicht darstellen kann.";

int printSuggestions(CliContext& context, const std::string& utf8City) {
    const std::optional<std::string> city = utf8ToCp1252(utf8City);
    if (!city) return context.fail(kNotCp1252);
    CountryIndexTable table;
    table.openAll(context.locations.programFolder);
    for (const CitySuggestion& suggestion : suggestCities(table, *city))
        std::printf("%s\t%s\n", cp1252ToUtf8(suggestion.text).c_str(),
                    cp1252ToUtf8(suggestion.coordinate).c_str());
    return kExitOk;
}

// White space is taken off city and country, and off the coordinate found, as the database import does.
int printResolved(CliContext& context, const std::string& utf8City, const std::string& utf8Country) {
    const std::optional<std::string> city = utf8ToCp1252(trimmed(utf8City));
    const std::optional<std::string> country = utf8ToCp1252(trimmed(utf8Country));
    if (!city || !country) return context.fail(kNotCp1252);
    CountryIndexTable table;
    table.openAll(context.locations.programFolder);
    const std::string coordinate(trimmed(resolveCity(table, *city, *country)));
    if (!coordinate.empty()) std::printf("%s\n", cp1252ToUtf8(coordinate).c_str());
    return kExitOk;
}

}  // namespace

void addCityCommands(CLI::App& app, CliContext& context, int& status) {
    auto city = std::make_shared<std::string>();
    CLI::App* cityCommand =
        app.add_subcommand("city", "Vorschl\u00E4ge f\u00FCr eine Stadt: <Name>, <Land>TAB<Koordinate>");
    cityCommand->add_option("NAME", *city, "Stadt, wie im Feld \"Stadt:\" eingegeben")->required();
    cityCommand->callback([&context, &status, city] { status = printSuggestions(context, *city); });

    auto resolveName = std::make_shared<std::string>();
    auto country = std::make_shared<std::string>();
    CLI::App* resolveCommand =
        app.add_subcommand("resolve", "Koordinate einer Stadt, wie sie der Datenbank-Import verwendet");
    resolveCommand->add_option("CITY", *resolveName, "Stadt")->required();
    resolveCommand->add_option("--country", *country, "nur in diesem Land suchen (A, B, CH, D, LI)");
    resolveCommand->callback([&context, &status, resolveName, country] {
        status = printResolved(context, *resolveName, *country);
    });
}

}  // namespace pinforge::cli
