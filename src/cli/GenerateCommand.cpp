// pinforge-cli generate: what "&Erzeugen" does in the window, on a stored configuration.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "cli/Commands.h"
#include "generator/CurlFtpClient.h"
#include "generator/PageGenerator.h"
#include "markers/MarkerList.h"
#include "platform/AsciiFold.h"
#include "platform/Cp1252.h"
#include "platform/Cp1252Literal.h"
#include "settings/ConfigurationList.h"
#include "settings/ConfigurationSession.h"
#include "settings/HeadlessControls.h"

namespace pinforge::cli {
namespace {

struct GenerateOptions {
    std::optional<std::string> config;  // UTF-8
    bool noUpload = false;
    bool open = false;
};

int runGenerate(CliContext& context, const GenerateOptions& options) {
    SettingsStore* opened = context.openStore(StoreAccess::Write);
    if (!opened) return kExitFailed;
    SettingsStore& store = *opened;
    // As the window starts: the list is ensured and the entry of the configuration selected last chosen.
    const ListedConfigurations listed = ensureConfigurationList(store);
    std::string name = listed.defaultSelection ? listed.names[*listed.defaultSelection]
                                               : std::string(kFirstConfigurationName);
    if (options.config) {
        const std::optional<std::string> converted = utf8ToCp1252(*options.config);
        if (!converted) return context.fail("Der Name der Einstellung ist kein g\u00FCltiger Text.");
        // A mistyped name must not create a configuration that then uploads to the example server.
        const auto match = std::find_if(listed.names.begin(), listed.names.end(), [&](const std::string& n) {
            return equalsIgnoreAsciiCase(n, *converted);
        });
        if (match == listed.names.end())
            return context.fail("Die Einstellung '" + *options.config + "' gibt es nicht.");
        name = *match;
    }
    store.set(kListSection, "DEFAULT_CONFIG", name);  // as a selection in the window records it

    context.desktop.setOpenUrls(options.open);
    HeadlessControls controls(context.desktop);
    MarkerList markers;
    ConfigurationSession session(store, markers, controls, context.locations);
    session.setCurrentName(name);
    session.loadCurrent();

    CurlFtpClient ftp(context.ftpOptions);
    GenerationContext generation{session,
                                 context.desktop,
                                 ftp,
                                 {},
                                 context.locations.templateFolder(),
                                 context.locations.settingsFolder,
                                 options.noUpload,
                                 /*unloadStoreAfterSave=*/true};
    const GenerationResult result = generatePage(generation);
    if (!result.pageFile.empty()) std::printf("%s\n", result.pageFile.c_str());  // a path: already UTF-8
    return result.completed && result.settingsSaved ? kExitOk : kExitFailed;
}

}  // namespace

void addGenerateCommand(CLI::App& app, CliContext& context, int& status) {
    CLI::App* command = app.add_subcommand(
        "generate", "Erzeugt die Karten-Seite einer gespeicherten Einstellung wie \"&Erzeugen\" im Fenster");
    auto options = std::make_shared<GenerateOptions>();
    command->add_option("--config", options->config,
                        "Name der Einstellung (sonst DEFAULT_CONFIG, sonst \"Neue Einstellung\")");
    command->add_flag("--no-upload", options->noUpload,
                      "Diesmal nicht per FTP \u00FCbertragen (die gespeicherte Einstellung bleibt)");
    command->add_flag("--open", options->open, "Die Browser-Adresse wirklich \u00F6ffnen");
    command->callback([&context, &status, options] { status = runGenerate(context, *options); });
}

}  // namespace pinforge::cli
