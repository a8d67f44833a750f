// pinforge-cli config list: the configuration names after "ensure the list", sorted as the window lists
// them, one a line, UTF-8. It only reads: a list that ensuring had to create is shown, not written (the
// window and generate write it when they save).

#include <cstdio>
#include <string>

#include "cli/Commands.h"
#include "platform/Cp1252.h"
#include "settings/ConfigurationList.h"

namespace pinforge::cli {
namespace {

int listConfigurations(CliContext& context) {
    SettingsStore* store = context.openStore(StoreAccess::Read);
    if (!store) return kExitFailed;
    const ListedConfigurations listed = ensureConfigurationList(*store);
    std::string out;
    for (const std::string& name : listed.names) {
        out += cp1252ToUtf8(name);
        out += '\n';
    }
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0)
        return context.fail("Die Namen konnten nicht ausgegeben werden.");
    return kExitOk;
}

}  // namespace

void addConfigCommands(CLI::App& app, CliContext& context, int& status) {
    CLI::App* config = app.add_subcommand("config", "Die gespeicherten Einstellungen");
    config->require_subcommand(1);
    CLI::App* list = config->add_subcommand("list", "Die Namen der Einstellungen, einer je Zeile");
    list->callback([&] { status = listConfigurations(context); });
}

}  // namespace pinforge::cli
