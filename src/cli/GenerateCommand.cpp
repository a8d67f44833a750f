// pinforge-cli generate: what "&Erzeugen" does in the window, on a stored configuration.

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
#include "settings/ConfigurationSession.h"
#include "settings/HeadlessControls.h"

namespace pinforge::cli {
namespace {

constexpr std::string_view kFirstConfigurationName = "Neue Einstellung";

struct GenerateOptions {
    std::optional<std::string> config;  // UTF-8
    bool noUpload = false;
    bool open = false;
};

// Whether the name is in the configuration list, ignoring the case of A-Z as the window's list does.
// Reads without creating keys, so a mistyped name changes nothing in the store.
bool isListedConfiguration(const SettingsStore& store, std::string_view name) {
    const SettingsEntry* count = store.find("MAIN", "NUM_CONFIGS");
    const int listed = count ? truncateToInt<int>(parseLeadingNumber(count->value)) : 0;
    for (int i = 0; i < listed; ++i) {
        const SettingsEntry* entry = store.find("MAIN", "CONFIG_NAME_" + std::to_string(i));
        if (entry && equalsIgnoreAsciiCase(entry->value, name)) return true;
    }
    return false;
}

int runGenerate(CliContext& context, const GenerateOptions& options) {
    SettingsStore& store = context.store();
    std::string name;
    if (options.config) {
        const std::optional<std::string> converted = utf8ToCp1252(*options.config);
        if (!converted) return context.fail("Der Name der Einstellung ist kein g\u00FCltiger Text.");
        name = *converted;
        if (!isListedConfiguration(store, name))
            return context.fail("Die Einstellung '" + *options.config + "' gibt es nicht.");
    } else {
        // As the window starts: the configuration selected last, else the first one's name.
        name = store.get("MAIN", "DEFAULT_CONFIG", "");
        if (name.empty()) name = std::string(kFirstConfigurationName);
    }

    context.desktop.setOpenUrls(options.open);
    HeadlessControls controls(context.desktop);
    MarkerList markers;
    ConfigurationSession session(store, markers, controls);
    session.setCurrentName(name);
    session.loadCurrent();

    CurlFtpClient ftp;
    GenerationContext generation{session, context.desktop, ftp, {}, {}, {}, options.noUpload};
    const GenerationResult result = generatePage(generation);
    if (!result.pageFile.empty()) std::printf("%s\n", cp1252ToUtf8(result.pageFile).c_str());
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
