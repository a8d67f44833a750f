#include "cli/Commands.h"

namespace pinforge::cli {

void addIndexCommands(CLI::App&, CliContext&, int&) {}

}  // namespace pinforge::cli
