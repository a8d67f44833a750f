#include "cli/Commands.h"

namespace pinforge::cli {

void addGenerateCommand(CLI::App&, CliContext&, int&) {}

}  // namespace pinforge::cli
