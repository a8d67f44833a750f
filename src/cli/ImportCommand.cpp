#include "cli/Commands.h"

namespace pinforge::cli {

void addImportCommand(CLI::App&, CliContext&, int&) {}

}  // namespace pinforge::cli
