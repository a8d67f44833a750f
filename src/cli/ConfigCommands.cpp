#include "cli/Commands.h"

namespace pinforge::cli {

void addConfigCommands(CLI::App&, CliContext&, int&) {}

}  // namespace pinforge::cli
