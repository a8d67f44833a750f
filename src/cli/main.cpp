// pinforge-cli: the headless command line of velquist-Pinforge.

#include <cstdio>
#include <exception>

#include <CLI/CLI.hpp>

#include "cli/Commands.h"
#include "platform/Cp1252.h"
#include "platform/Version.h"

namespace {

using namespace pinforge::cli;

int run(int argc, char** argv) {
    CLI::App app{"velquist\u00AE-Pinforge Kommandozeile: Karten-Seiten aus gespeicherten Einstellungen",
                 "pinforge-cli"};
    app.set_version_flag("--version", pinforge::cp1252ToUtf8(pinforge::kVersionLine));
    app.require_subcommand(1);
    app.fallthrough();

    CliContext context;
    context.environment = pinforge::Environment::ofProcess();
    int status = kExitOk;
    app.add_option("--settings-dir", context.given.settingsDir, "Ordner der Einstellungsdatei main.dat");
    app.add_option("--program-dir", context.given.programDir,
                   "Programmordner (Vorlagen, Beispiele, Städte-Indexe)");
    app.add_flag("--yes", context.answerYes, "Rückfragen mit Ja beantworten");
    // Runs before any command's callback.
    app.parse_complete_callback([&] { context.begin(); });

    addSettingsCommands(app, context, status);
    addConfigCommands(app, context, status);
    addGenerateCommand(app, context, status);
    addCityCommands(app, context, status);
    addIndexCommands(app, context, status);
    addImportCommand(app, context, status);

    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {  // --help, --version
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        (void)std::fprintf(stderr, "%s\n%s", e.what(), app.help("", CLI::AppFormatMode::Normal).c_str());
        return kExitUsage;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // Nothing below throws by design; what the standard library may still throw (memory running out) ends
    // the run with a message and status 1 instead of an abort.
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        (void)std::fprintf(stderr, "%s\n", e.what());
        return kExitFailed;
    }
}
