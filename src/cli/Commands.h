#pragma once
// Each group of pinforge-cli commands registers its sub-commands on the application. A command's callback
// stores its exit status in `status`.

#include <CLI/CLI.hpp>

#include "cli/CliContext.h"

namespace pinforge::cli {

void addSettingsCommands(CLI::App& app, CliContext& context, int& status);
void addConfigCommands(CLI::App& app, CliContext& context, int& status);
void addGenerateCommand(CLI::App& app, CliContext& context, int& status);
void addCityCommands(CLI::App& app, CliContext& context, int& status);
void addIndexCommands(CLI::App& app, CliContext& context, int& status);
void addImportCommand(CLI::App& app, CliContext& context, int& status);

}  // namespace pinforge::cli
