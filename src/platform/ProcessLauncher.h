#pragma once
// Starts a program without a shell and without waiting for it, so no text from a setting can become part
// of a command line and a slow program (a browser starting) never holds up the caller.

#include <string>
#include <vector>

namespace pinforge {

// argv[0] is looked up on PATH. True once the program has started; false when it could not be started.
// Whatever the program does afterwards is not reported. A thread of its own reaps it when it ends, so no
// zombie stays behind.
bool launchDetached(const std::vector<std::string>& argv);

}  // namespace pinforge
