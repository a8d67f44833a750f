#pragma once
// Starts a program without a shell and without waiting for it, so no text from a setting can become part
// of a command line.

#include <string>
#include <vector>

namespace pinforge {

// argv[0] is looked up on PATH. False when the program could not be started.
bool launchDetached(const std::vector<std::string>& argv);

}  // namespace pinforge
