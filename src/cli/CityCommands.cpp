#include "cli/Commands.h"

namespace pinforge::cli {

void addCityCommands(CLI::App&, CliContext&, int&) {}

}  // namespace pinforge::cli
