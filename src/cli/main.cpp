// pinforge-cli: the headless command line of velquist-Pinforge.

#include <cstdio>
#include <cstdlib>

#include <CLI/CLI.hpp>

#include "cli/Commands.h"

int main(int argc, char** argv) {
    using namespace pinforge::cli;
    CLI::App app{"velquist\u00AE-Pinforge Kommandozeile: Karten-Seiten aus gespeicherten Einstellungen",
                 "pinforge-cli"};
    app.require_subcommand(1);
    app.fallthrough();

    CliContext context;
    int status = kExitOk;
    app.add_option("--settings-dir", context.settingsDir, "Ordner der Einstellungsdatei main.dat");
    app.add_option("--program-dir", context.programDir,
                   "Programmordner (Vorlagen, Beispiele, Städte-Indexe)");
    app.add_flag("--yes", context.answerYes, "Rückfragen mit Ja beantworten");
    app.parse_complete_callback([&] {
        // The paths reach the core through the environment, the same door the window program uses.
        if (!context.settingsDir.empty()) ::setenv("PINFORGE_SETTINGS_DIR", context.settingsDir.c_str(), 1);
        if (!context.programDir.empty()) ::setenv("PINFORGE_PROGRAM_DIR", context.programDir.c_str(), 1);
        context.desktop = pinforge::CliDesktop(pinforge::CliDesktop::Options{context.answerYes, false});
    });

    addSettingsCommands(app, context, status);
    addConfigCommands(app, context, status);
    addGenerateCommand(app, context, status);
    addCityCommands(app, context, status);
    addIndexCommands(app, context, status);
    addImportCommand(app, context, status);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "%s\n%s", e.what(), app.help("", CLI::AppFormatMode::Normal).c_str());
        return kExitUsage;
    }
    return status;
}
